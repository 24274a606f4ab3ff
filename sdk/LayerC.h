#pragma once
#include <cstdint>
#include <string>

#include "sdk/EditableC.h"
#include "sdk/ItemFlags.h"
#include "sdk/OwnedListC.h"

class EffectC;
class SceneC;
class TimeSegmentC;

// An ordered list of effects (index 0 is the front) with a name, item
// flags and a time segment in scene time.
class LayerC : public EditableC
{
public:
	LayerC();
	explicit LayerC(SceneC* pScene);
	explicit LayerC(EditableC* pSnapshotSource);
	~LayerC() override;

	static LayerC* create_new(SceneC* pScene);

	DataBlockC* create() override;
	EditableC* create(EditableC* pSource) override;
	void copy(EditableC* pSource) override;
	void restore(EditableC* pSource) override;
	uint32_t save(SaveC* pSave) override;
	// A layer naming an effect class that cannot be created keeps the
	// effects read before it, adds a message to the stream and returns 5.
	uint32_t load(LoadC* pLoad) override;

	void set_name(const char* szName);
	const char* get_name() const;
	int32_t get_effect_count() const;
	// Null when i is outside the list.
	EffectC* get_effect(int32_t i) const;
	// Inserts at the front, registered as added with the layer's record.
	void add_effect(EffectC* pEffect);
	// Inserts at i (appends when i is past the end); no undo registration.
	void insert_effect(int32_t i, EffectC* pEffect);
	// With an undo record the effect goes to it as removed; without one it
	// belongs to the caller.
	void remove_effect(int32_t i);
	// Takes effect i out and returns it; no undo registration.
	EffectC* detach_effect(int32_t i);
	void set_flags(int32_t i32Flags);
	void add_flags(int32_t i32Flags);
	void clear_flags(int32_t i32Flags);
	void toggle_flags(int32_t i32Flags);
	int32_t get_flags() const;
	TimeSegmentC* get_time_segment() const;
	// The scene the layer belongs to; not owned.
	void set_scene(SceneC* pScene) { m_pScene = pScene; }
	SceneC* get_scene() const { return m_pScene; }

private:
	std::string m_sName;
	OwnedListC<EffectC> m_rEffects;
	int32_t m_i32Flags;
	TimeSegmentC* m_pTimeSegment;
	SceneC* m_pScene;
};
