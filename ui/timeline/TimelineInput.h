#pragma once
// The timeline bar's left mouse button without a window: hit tests, what a
// press, a drag, a release and the autoscroll timer do in the layer list,
// the value column, the ruler and the waveform band, and the pointer shape
// a move chooses. The bar forwards its events; everything it owns (capture,
// timer, focus, scrolling, layout, dialogs and popups) is reached through
// the interfaces below, so tests play the events on a fake bar.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "app/TimelineRow.h"
#include "ui/timeline/TimelineGeometry.h"
#include "ui/timeline/TimelineInputState.h"

class ClassIdC;
class CVilkoretDoc;
class KeyAreaDrag;
class MenuModel;
struct KeyAreaView;
class ParamC;
class SceneC;
class TimeSegmentC;
class UndoC;

// Parts of a row under a point.
enum TimelineRowPart : uint32_t
{
	RowPartNone = 0,
	RowPartVisible = 1,
	RowPartLock = 2,
	RowPartExpand = 4,
	RowPartBody = 8,
	RowPartBottomEdge = 24,  // the body bit with 16
	RowPartAnimate = 128,
	RowPartValueCell = 256,
	RowPartNextKey = 512,
	RowPartDrag0 = 1024,
	RowPartDrag1 = 2048,
	RowPartDrag2 = 4096,
	RowPartFileButton = 8192,
	RowPartLabelButton = 16384
};

enum TimelineSplitter : uint32_t
{
	SplitterNone = 0,
	SplitterValue = 32,
	SplitterList = 64
};

// The pointers a move chooses; the numbers are the program's cursor ids.
enum TimelineCursor : int32_t
{
	TimelineCursorNone = 0,
	TimelineCursorArrow = 1,
	TimelineCursorSplitter = 146,
	TimelineCursorMove = 148,
	TimelineCursorKey = 149,
	TimelineCursorRowHeight = 160,
	TimelineCursorAdjust = 161,
	TimelineCursorHand = 183,
	TimelineCursorValueCell = 184,
	TimelineCursorRowDrag = 185,
	TimelineCursorValueDrag = 292
};

// A mouse message in the bar's client pixels, with the modifiers it carries.
struct TimelineMouseS
{
	int32_t x = 0;
	int32_t y = 0;
	bool m_bShift = false;
	bool m_bCtrl = false;
};

// What the time segment dialog is given.
struct TimesegmentTypeInS
{
	TimeSegmentC* m_pSegment = nullptr;
	uint32_t m_ui32RowFlags = 0;
	int32_t m_i32BeatsPerMinute = 0;
	int32_t m_i32EditAccuracy = 0;
	int32_t m_i32QuarterNotesPerBeat = 0;
	// The layer's start for an effect's segment, else 0.
	int32_t m_i32ParentStart = 0;
	// The current time relative to the segment's parent.
	int32_t m_i32Time = 0;
};

// What the marker dialog shows and, ended with OK, what was entered.
struct MarkerTypeInS
{
	int32_t m_i32BeatsPerMinute = 0;
	int32_t m_i32QuarterNotesPerBeat = 0;
	int32_t m_i32EditAccuracy = 0;
	// In edit steps.
	int32_t m_i32Time = 0;
	std::string m_sName;
};

// What the music start dialog shows and, ended with OK, what was entered.
struct MusicStartTimeS
{
	int32_t m_i32BeatsPerMinute = 0;
	int32_t m_i32QuarterNotesPerBeat = 0;
	int32_t m_i32EditAccuracy = 0;
	// In edit steps.
	int32_t m_i32Start = 0;
	// The main scene's markers: name and time in edit steps.
	std::vector<std::pair<std::string, int32_t>> m_rMarkers;
};

// The modal dialogs and popups the list opens; tests answer them.
class TimelineDialogsC
{
public:
	virtual ~TimelineDialogsC() {}
	// The end code (wxID_OK when the values were taken).
	virtual int TimesegmentTypeIn(const TimesegmentTypeInS& rIn) = 0;
	virtual int ParamTypeIn(ParamC* pParam, int32_t x, int32_t y, int32_t i32Time) = 0;
	// The popups set the parameter at t themselves; the chosen id, 0 when
	// dismissed. The point is the popup's top left in client pixels.
	virtual int32_t FilePopup(int32_t x, int32_t y, ParamC* pParam, int32_t i32Time) = 0;
	virtual int32_t LabelPopup(int32_t x, int32_t y, ParamC* pParam, int32_t i32Time) = 0;
	// The end code; the entered values are written back into rIo.
	virtual int MarkerTypeIn(MarkerTypeInS& rIo) = 0;
	// The end code; the entered start is written back into rIo.
	virtual int MusicStartTime(MusicStartTimeS& rIo) = 0;
};

// The bar as the input side sees it: its view state and window.
class TimelineInputHostC
{
public:
	virtual ~TimelineInputHostC() {}

	virtual const TimelineGeometry& Geometry() const = 0;
	virtual int32_t ClientRight() const = 0;
	virtual int32_t FirstVisibleFrame() const = 0;
	// Scrolls horizontally; the scroll bar follows.
	virtual void SetFirstVisibleFrame(int32_t i32Frame) = 0;
	virtual int32_t FrameWidth() const = 0;
	virtual int32_t ValueWidth() const = 0;
	virtual void SetValueWidth(int32_t i32Width) = 0;
	// Moves the list's right edge; the key area, ruler and waveform follow.
	virtual void SetListRight(int32_t i32Right) = 0;
	// The rows that meet the list: [first, last).
	virtual int32_t FirstVisibleRow() const = 0;
	virtual int32_t LastVisibleRow() const = 0;
	// The current time in frames; the time text follows.
	virtual void SetCurrentFrame(int32_t i32Frame) = 0;
	virtual void UpdateScrollBars() = 0;
	virtual void Repaint() = 0;
	// The list and its header band.
	virtual void RepaintList() = 0;
	virtual void UpdateTimeCursor() = 0;

	virtual bool HasCapture() const = 0;
	virtual void CaptureMouse() = 0;
	virtual void ReleaseMouse() = 0;
	virtual void TakeFocus() = 0;
	// The autoscroll timer: every 50 ms with a direction code.
	virtual void StartTimer(int32_t i32Code) = 0;
	virtual void StopTimer() = 0;
	// Shows the pointer at once (while the mouse is captured).
	virtual void ShowCursor(TimelineCursor eCursor) = 0;
	// The in-place rename.
	virtual bool IsRenameOpen() const = 0;
	virtual void CancelRename() = 0;
	// Opens the in-place rename of a layer or effect row.
	virtual void BeginLabelEdit(const TimelineRow& rRow) = 0;
	// Shows a context menu with its top left at the client point, modally;
	// the chosen item's id, 0 when dismissed. The strip is the program's
	// bitmap id of the menu's icons.
	virtual int32_t ShowMenu(const MenuModel& rMenu, int32_t x, int32_t y, int32_t i32IconStrip) = 0;
	// The width of a marker's name in the marker font.
	virtual int32_t MarkerTextWidth(const std::string& sName) = 0;
	// The ruler menu's scale: the frame width and the zoom label's text; the
	// scroll bars stay as they are, the caller repaints.
	virtual void SetFrameWidth(int32_t i32Width, const std::string& sLabel) = 0;
	// The document's first view seeks to the frame.
	virtual void SeekView(int32_t i32Frame) = 0;
	// Shows the key rubber band where the input state has it, or takes it
	// away once the state no longer draws it; nothing else is repainted.
	virtual void DrawKeyBand() = 0;
	// The waveform band's height; a new one lays the bar out again.
	virtual int32_t WaveformHeight() const = 0;
	virtual void SetWaveformHeight(int32_t i32Height) = 0;
	// The help page of a plug-in class.
	virtual void ShowPluginHelp(const ClassIdC& rClass) = 0;
};

class TimelineInputController
{
public:
	TimelineInputController(CVilkoretDoc& rDoc, TimelineInputState& rState, TimelineInputHostC& rHost,
		TimelineDialogsC& rDialogs);
	~TimelineInputController();

	// Each returns false where the bar's own (sizing bar) handling runs.
	bool Press(const TimelineMouseS& rMouse);
	bool DoubleClick(const TimelineMouseS& rMouse);
	bool Move(const TimelineMouseS& rMouse);
	bool Release(const TimelineMouseS& rMouse);
	// The mouse went elsewhere: released where it was last seen.
	void CaptureLost();
	// One autoscroll step of the running timer.
	void Tick();
	// The space bar, from the bar's key messages.
	void SetSpaceHeld(bool bHeld) { m_bSpaceHeld = bHeld; }
	bool IsSpaceHeld() const { return m_bSpaceHeld; }

	// Other dialogs and popups (tests answer them).
	void SetDialogs(TimelineDialogsC& rDialogs) { m_pDialogs = &rDialogs; }

	// The pointer chosen by the last move; none for the default.
	TimelineCursor GetCursor() const { return m_eCursor; }
	// The keyboard's choice (the hand while the space bar is held).
	void ChooseCursor(TimelineCursor eCursor) { m_eCursor = eCursor; }

	// Hit tests in client pixels.
	uint32_t HitTestRowPart(int32_t x, int32_t y, TimelineRow* pRow);
	uint32_t HitTestColumnSplitter(int32_t x, int32_t y) const;
	// 1 on a marker label (x only), else 0 and index -1.
	int32_t HitTestMarker(int32_t x, int32_t y, int32_t* pIndex, int32_t* pTime);
	// Scrolls the current frame into view by the quarter-view rule when it
	// is outside the visible frames.
	void BringTimeIntoView();
	// The ruler band's menu, for a click outside the key area.
	bool ShowRulerMenu(const TimelineMouseS& rMouse);
	// The key area's menus for the row part under the point; false when no menu applies.
	bool ShowKeyMenu(const TimelineMouseS& rMouse, uint32_t ui32Part, const TimelineRow& rRow);

	// The right button and the context menus it opens; false where the
	// bar's own handling runs.
	bool RightButton(const TimelineMouseS& rMouse);
	bool ShowKeyAreaMenu(const TimelineMouseS& rMouse);
	void ShowWaveformMenu(const TimelineMouseS& rMouse);
	// A null row: the menu of the list without a row.
	void ShowLayerRowMenu(int32_t x, int32_t y, const TimelineRow* pRow);
	void ShowEffectRowMenu(int32_t x, int32_t y, const TimelineRow& rRow);
	void ShowParamRowMenu(int32_t x, int32_t y, const TimelineRow& rRow);
	// The effect classes the document's devices can run, sorted by name.
	void BuildInsertEffectMenu(MenuModel& rMenu) const;
	// A new effect of the registry's class on the row's layer at the
	// current frame; false when none was made.
	bool InsertEffectOfClass(const TimelineRow& rRow, int32_t i32Index);
	// The Create Effect button: the Insert Effect menu for the first
	// selected layer.
	void CreateEffect();
	void EnsureRowVisible(const TimelineRow& rRow);

private:
	TimelineInputController(const TimelineInputController&) = delete;
	TimelineInputController& operator=(const TimelineInputController&) = delete;

	int32_t ticks_per_frame() const;
	int32_t current_frame() const;
	int32_t frame_under(int32_t x) const;
	int32_t visible_frames() const;
	int32_t row_space_y(int32_t y) const;
	int32_t v_offset() const;
	void set_v_offset(int32_t i32Offset);
	bool in_list(int32_t x, int32_t y) const;
	bool in_keys(int32_t x, int32_t y) const;
	SceneC* scene() const;
	// The parameter's time offset of a row: layer start + effect start.
	int32_t row_offset(const TimelineRow& rRow) const;
	uint32_t object_flags(const TimelineRow& rRow) const;
	bool row_exists(const TimelineRow& rRow) const;
	void refresh();
	void capture();
	void kill_timer();
	void deselect_all();
	void select_only(const TimelineRow& rRow);

	// What a press and a double-click share first: the drag before ended,
	// the moved flag cleared.
	void begin_click(const TimelineMouseS& rMouse);
	// What a press and a double-click share: focus, edit focus, the hand
	// scroll and the splitters; true when one of those started.
	bool begin_press(const TimelineMouseS& rMouse);
	bool press_list(const TimelineMouseS& rMouse, uint32_t ui32Part, const TimelineRow& rRow);
	bool press_key_area(const TimelineMouseS& rMouse, uint32_t ui32Part, const TimelineRow& rRow);
	bool press_ruler(const TimelineMouseS& rMouse);
	// The key area's view as the host shows it now.
	KeyAreaView key_view() const;
	// The document's own row of a path (its curve cache), null when gone.
	// The visible row under y in client coordinates, or null.
	TimelineRow* visible_row_at(int32_t y) const;
	TimelineRow* listed_row(const TimelineRow& rRow) const;
	void start_key_band(const KeyAreaView& rView, int32_t x, int32_t y);
	void start_timer(int32_t i32Code);
	bool drag_key_area(const TimelineMouseS& rMouse);
	void release_key_area(const TimelineMouseS& rMouse);
	void double_click_list(uint32_t ui32Part, const TimelineRow& rRow);
	void double_click_keys(const TimelineMouseS& rMouse, uint32_t ui32Part, const TimelineRow& rRow);
	void double_click_marker(const TimelineMouseS& rMouse);
	void scroll_key_area(int32_t i32Code);
	void toggle_paint(const TimelineRow& rRow, uint32_t ui32Bit, TimelinePressMode eMode);
	void toggle_expand(const TimelineRow& rRow);
	void toggle_animation(const TimelineRow& rRow);
	void start_row_drag(const TimelineMouseS& rMouse, const TimelineRow& rRow);
	void value_cell(const TimelineMouseS& rMouse, const TimelineRow& rRow);
	void next_key(const TimelineRow& rRow);
	void start_value_drag(const TimelineMouseS& rMouse, const TimelineRow& rRow, int32_t i32Channel);
	void value_popup(const TimelineRow& rRow, uint32_t ui32Part);
	// The context menus' actions.
	void list_menu(const TimelineMouseS& rMouse, uint32_t ui32Part, const TimelineRow* pRow);
	void music_start();
	void delete_effects(const TimelineRow& rRow);
	void show_hide_child(const TimelineRow& rRow, int32_t i32Id, bool bGizmo);
	// An item of the Insert Effect menu chosen for the row.
	void insert_effect_command(const TimelineRow* pRow, int32_t i32Id);

	// The drags of the modes that are not the list's splitters or scrolls;
	// false for a mode that is none of them.
	bool drag(const TimelineMouseS& rMouse);
	void drag_rows(int32_t yr, bool bEffects);
	void drag_time(const TimelineMouseS& rMouse);
	void choose_cursor(const TimelineMouseS& rMouse);
	void release_mode(const TimelineMouseS& rMouse);
	// Pushes the pending record when bChanged, else undoes and drops it.
	void finish_pending(bool bChanged);
	// Ends the update batch a value drag opened.
	void close_batch();

	CVilkoretDoc& m_rDoc;
	TimelineInputState& m_rState;
	TimelineInputHostC& m_rHost;
	TimelineDialogsC* m_pDialogs;

	bool m_bSpaceHeld = false;
	bool m_bMoved = false;
	int32_t m_i32LastX = 0;
	int32_t m_i32LastY = 0;
	TimelineCursor m_eCursor = TimelineCursorNone;
	// A record made at a press and pushed, or dropped, at the release.
	std::unique_ptr<UndoC> m_pPending;
	bool m_bModifiedBefore = false;
	bool m_bBatchOpen = false;
	TimelineRow m_rDragRow;
	TimelineRow m_rDragSource;
	int32_t m_i32DragChannel = 0;
	float m_fStartValue = 0;
	int32_t m_i32EditTime = 0;
	int32_t m_i32MarkerIndex = -1;
	int32_t m_i32MarkerStartTime = 0;
	bool m_bPaintSet = false;
	// The view at the press of a scroll or a splitter drag.
	int32_t m_i32SavedFrame = 0;
	int32_t m_i32SavedOffset = 0;
	int32_t m_i32SavedValueWidth = 0;
	PaintRect m_rSavedList;
	int32_t m_i32PreviousFrame = 0;
	std::unordered_map<std::string, int32_t> m_rMarkerWidths;
	// The key area's key, segment and value drags with their pending record.
	std::unique_ptr<KeyAreaDrag> m_pKeyDrag;
};
