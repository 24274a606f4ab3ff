#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "sdk/ColorC.h"
#include "sdk/EditableC.h"
#include "sdk/OwnedListC.h"

class DeviceContextC;
class LayerC;
class TimeContextC;

// One composition: timing, layout size and colour, markers and layers.
// Duration, width and height are changed outside the undo protocol, so
// copy and restore leave them alone.
class SceneC : public EditableC
{
public:
	SceneC();
	explicit SceneC(EditableC* pSnapshotSource);
	~SceneC() override;

	static SceneC* create_new();

	DataBlockC* create() override;
	EditableC* create(EditableC* pSource) override;
	void copy(EditableC* pSource) override;
	void restore(EditableC* pSource) override;
	uint32_t save(SaveC* pSave) override;
	uint32_t load(LoadC* pLoad) override;

	void set_name(const char* szName);
	const char* get_name() const;
	int32_t get_layer_count() const;
	// Null when i is outside the list.
	LayerC* get_layer(int32_t i) const;
	// A new layer at the front, registered as added with the scene's record.
	LayerC* add_layer();
	// With an undo record the layer goes to it as removed; without one it
	// belongs to the caller.
	void delete_layer(int32_t i);
	void move_layer(int32_t i32From, int32_t i32To);

	int32_t get_bpm() const { return m_i32Bpm; }
	void set_bpm(int32_t i32Bpm) { m_i32Bpm = i32Bpm; }
	int32_t get_edit_accuracy() const { return m_i32EditAccuracy; }
	void set_edit_accuracy(int32_t i32Accuracy) { m_i32EditAccuracy = i32Accuracy; }
	int32_t get_beats_per_measure() const { return m_i32BeatsPerMeasure; }
	void set_beats_per_measure(int32_t i32Beats) { m_i32BeatsPerMeasure = i32Beats; }
	int32_t get_quarter_notes_per_beat() const { return m_i32QuarterNotesPerBeat; }
	void set_quarter_notes_per_beat(int32_t i32Notes) { m_i32QuarterNotesPerBeat = i32Notes; }
	int32_t get_duration() const { return m_i32Duration; }
	void set_duration(int32_t i32Duration) { m_i32Duration = i32Duration; }
	int32_t get_width() const { return m_i32Width; }
	void set_width(int32_t i32Width) { m_i32Width = i32Width; }
	int32_t get_height() const { return m_i32Height; }
	void set_height(int32_t i32Height) { m_i32Height = i32Height; }
	int32_t get_current_time() const { return m_i32CurrentTime; }
	void set_current_time(int32_t i32Time) { m_i32CurrentTime = i32Time; }
	int32_t get_time_ruler_start() const { return m_i32TimeRulerStart; }
	void set_time_ruler_start(int32_t i32Time) { m_i32TimeRulerStart = i32Time; }
	ColorC* get_layout_color() { return &m_rLayoutColor; }
	void set_layout_color(const ColorC& rColor) { m_rLayoutColor = rColor; }

	int32_t get_marker_count() const;
	// 0 when i is outside the list.
	int32_t get_marker_time(int32_t i) const;
	// Null when i is outside the list.
	const char* get_marker_name(int32_t i) const;
	// Nothing when i is outside; the list is not sorted again.
	void set_marker_time(int32_t i, int32_t i32Time);
	void set_marker_name(int32_t i, const char* szName);
	// Replaces every marker at that time; appended unsorted.
	void add_marker(int32_t i32Time, const char* szName);
	void delete_marker(int32_t i);
	void sort_markers();

	// initialize of every effect of every layer, in list order.
	void initialize_effects(uint32_t ui32Reason, DeviceContextC* pDevice, TimeContextC* pTime);
	// With bKeepSettings (a merge) the stored name, size, duration, tempo
	// and accuracy are passed over.
	uint32_t load_ex(LoadC* pLoad, bool bKeepSettings);

private:
	struct MarkerS
	{
		int32_t m_i32Time;
		std::string m_sName;
	};

	void take_values(const SceneC* pSource);
	// add_marker of each, in order.
	void add_markers(const std::vector<MarkerS>& rNew);

	std::vector<MarkerS> m_rMarkers;
	std::string m_sName;
	OwnedListC<LayerC> m_rLayers;
	int32_t m_i32Bpm;
	int32_t m_i32EditAccuracy;
	int32_t m_i32BeatsPerMeasure;
	int32_t m_i32QuarterNotesPerBeat;
	int32_t m_i32Duration;
	int32_t m_i32Width;
	int32_t m_i32Height;
	int32_t m_i32CurrentTime;
	int32_t m_i32TimeRulerStart;
	ColorC m_rLayoutColor;
};
