// The right button's menus of the time ruler and the key area.
#include "ui/timeline/TimelineKeyMenus.h"

#include <cstdio>
#include <functional>
#include <memory>

#include <wx/defs.h>

#include "app/CUndoStack.h"
#include "app/CVilkoretDoc.h"
#include "app/EditScope.h"
#include "app/KeySelectionC.h"
#include "sdk/ControllerC.h"
#include "sdk/KeyC.h"
#include "sdk/MathUtil.h"
#include "sdk/ParamC.h"
#include "sdk/SceneC.h"
#include "sdk/UndoC.h"
#include "ui/timeline/TimelineInput.h"
#include "ui/timeline/TimelineKeyEdits.h"
#include "ui/timeline/TimelineKeyHitTest.h"

namespace {

// The scale item's width doubles as its menu id and is compared with the view's frame width to
// choose the bold item.
struct ScaleItemS
{
	const char* m_szText;
	int32_t m_i32Width;
	int32_t m_i32Icon;
};

// The widths must stay apart from the marker ids and from RULER_GO_TO, because the ruler menu's
// default case matches ids against them.
const ScaleItemS kaScale[] = {
	{ "30%", 3, 0 },
	{ "50%", 5, -1 },
	{ "100%", 7, -1 },
	{ "150%", 9, -1 },
	{ "200%", 15, 2 },
};

const char* const kszNewMarker = "New Marker";
// The value items are 0, 5 … 50; item i has id base + i.
const int32_t kValueItems = 11;

uint32_t bold_if(bool b)
{
	return b ? MENU_BOLD : 0;
}

uint32_t greyed_if(bool b)
{
	return b ? MENU_GREYED : 0;
}

// Pushes a finished record onto the undo stack and marks the document modified.
void push(CVilkoretDoc& rDoc, UndoC* pRecord)
{
	rDoc.GetUndoStack()->Push(pRecord);
	rDoc.SetModifiedFlag(true);
}

// One command on the key selection under its own record, pushed at once.
void edit_selection(CVilkoretDoc& rDoc, const char* szRecord, const std::function<void(KeySelectionC&)>& fChange)
{
	KeySelectionC* pSelection = rDoc.GetKeySelection();
	if (!pSelection)
		return;
	UndoC* pRecord = new UndoC(szRecord);
	{
		// The scope closes before the push, so the record is complete when the stack receives it.
		EditScope rEdit(pSelection, pRecord);
		fChange(*pSelection);
	}
	push(rDoc, pRecord);
}

// A right-click on a key that is not selected makes it the only one.
void select_only_key(CVilkoretDoc& rDoc, const TimelineRow& rRow, const KeyC& rKey)
{
	// A right-click on a key that is already selected keeps the whole selection, so menu commands
	// act on all of it.
	if (rKey.get_flags() & KeyC::Selected)
		return;
	// The time is read before the edit so the lambda selects the key by row and time.
	const int32_t i32Time = rKey.get_time();
	edit_selection(rDoc, "Key Selection Change", [&](KeySelectionC& r) {
		r.clear();
		r.select_key(rRow, i32Time);
	});
}

void add_value_submenu(MenuModel& rMenu, const char* szText, int32_t i32Base, int32_t i32Bold)
{
	MenuModel& rSub = rMenu.AddSubmenu(0, szText);
	for (int32_t i = 0; i < kValueItems; i++) {
		char szItem[16];
		std::snprintf(szItem, sizeof szItem, "%d", 5 * i);
		// Only the item whose index equals i32Bold is bold; a value outside 0…10 leaves none bold.
		rSub.AddItem(bold_if(i == i32Bold), szItem, i32Base + i);
	}
}

void add_range_submenu(MenuModel& rMenu, const char* szText, int32_t i32Base, int32_t i32Mode)
{
	MenuModel& rSub = rMenu.AddSubmenu(0, szText);
	const char* const aszModes[3] = { "&Constant", "&Repeat", "&Loop" };
	for (int32_t i = 0; i < 3; i++)
		rSub.AddItem(bold_if(i32Mode == i + 1), aszModes[i], i32Base + i + 1, i);
}

// Every key is snapshotted: the new mode recomputes all tangents.
void set_out_of_range(CVilkoretDoc& rDoc, ControllerC& rController, bool bStart, int32_t i32Mode)
{
	UndoC* pRecord = new UndoC(bStart ? "Set Start Out of Range" : "Set End Out of Range");
	{
		// The controller's own scope covers the mode change; each per-key scope only records that
		// key's state before the tangents are recomputed.
		EditScope rEdit(&rController, pRecord);
		for (int32_t i = 0; i < rController.get_key_count(); i++)
			EditScope(rController.get_key(i), pRecord).end();
		if (bStart)
			rController.set_start_ort(i32Mode);
		else
			rController.set_end_ort(i32Mode);
		rController.compute_tangents();
	}
	push(rDoc, pRecord);
}

bool add_marker(CVilkoretDoc& rDoc, SceneC& rScene, const MarkerTypeInS& rIn, int32_t K)
{
	UndoC* pRecord = new UndoC("Add Marker");
	{
		EditScope rEdit(&rScene, pRecord);
		// The dialog works in frames, and the marker is stored in ticks, clamped to 32 bits.
		rScene.add_marker(clamp_to_i32((int64_t)K * rIn.m_i32Time), rIn.m_sName.c_str());
		// The list is sorted again after each insert.
		rScene.sort_markers();
	}
	push(rDoc, pRecord);
	return true;
}

void delete_marker(CVilkoretDoc& rDoc, SceneC& rScene, int32_t i32Marker)
{
	// This also rejects the -1 that a ruler click off any marker leaves, so no empty record is
	// pushed.
	if (i32Marker < 0 || i32Marker >= rScene.get_marker_count())
		return;
	UndoC* pRecord = new UndoC("Delete Marker");
	{
		EditScope rEdit(&rScene, pRecord);
		rScene.delete_marker(i32Marker);
	}
	push(rDoc, pRecord);
}

// Gives the marker dialog the document's tempo and edit accuracy for showing times, together with
// the frame and name to edit.
MarkerTypeInS marker_dialog_input(const CVilkoretDoc& rDoc, int32_t i32Time, const std::string& sName)
{
	MarkerTypeInS r;
	r.m_i32BeatsPerMinute = rDoc.GetBeatsPerMinute();
	r.m_i32QuarterNotesPerBeat = rDoc.GetQuarterNotesPerBeat();
	r.m_i32EditAccuracy = rDoc.GetEditAccuracy();
	r.m_i32Time = i32Time;
	r.m_sName = sName;
	return r;
}

}

// ---------------------------------------------------------------------------
// Menus

MenuModel BuildRulerMenu(const SceneC& rScene, int32_t i32FrameWidth, bool bOnMarker)
{
	MenuModel rMenu;
	// The trailing numbers on this menu's entries are icon indices in the strip passed to
	// ShowMenu.
	MenuModel& rScale = rMenu.AddSubmenu(0, "Time Ruler Scale", 0);
	for (const ScaleItemS& r : kaScale)
		rScale.AddItem(bold_if(r.m_i32Width == i32FrameWidth), r.m_szText, r.m_i32Width, r.m_i32Icon);
	MenuModel& rMarker = rMenu.AddSubmenu(0, "Marker", 1);
	rMarker.AddItem(0, "Add ...", RULER_ADD_MARKER, 0);
	rMarker.AddItem(greyed_if(!bOnMarker), "Delete", RULER_DELETE_MARKER, 1);
	rMarker.AddItem(greyed_if(!bOnMarker), "Edit ...", RULER_EDIT_MARKER, 2);
	const int32_t n = rScene.get_marker_count();
	MenuModel& rGoTo = rMenu.AddSubmenu(greyed_if(n <= 0), "Go To", 2);
	for (int32_t i = 0; i < n; i++) {
		const char* szName = rScene.get_marker_name(i);
		// The flag bit keeps go-to ids clear of the scale widths and of ids 101 to 103; a null
		// name becomes an empty item.
		rGoTo.AddItem(0, MenuLiteral(szName ? szName : ""), i | RULER_GO_TO);
	}
	return rMenu;
}

MenuModel BuildSegmentKeyMenu(bool bOnKey)
{
	MenuModel rMenu;
	// Add is greyed on a key and Delete is greyed off one, so each click position offers only one
	// of them.
	rMenu.AddItem(greyed_if(bOnKey), "&Add New Key", KEY_MENU_ADD, 0);
	rMenu.AddItem(greyed_if(!bOnKey), "&Del Selected Key(s)", KEY_MENU_DELETE, 1);
	rMenu.AddSeparator();
	rMenu.AddItem(0, "&Select All Keys", KEY_MENU_SELECT_ROW);
	return rMenu;
}

MenuModel BuildCurveKeyMenu(bool bOnKey, const KeySummary& rSummary, const ControllerC& rController)
{
	MenuModel rMenu;
	rMenu.AddItem(greyed_if(bOnKey), "&Add New Key", KEY_MENU_ADD, 0);
	rMenu.AddItem(greyed_if(!bOnKey), "&Del Selected Key(s)", KEY_MENU_DELETE, 1);
	if (bOnKey) {
		const int32_t n = rSummary.m_i32Count;
		rMenu.AddSeparator();
		// A type is bold only when every summarised key has it. With n equal to 0, nothing is
		// bold.
		rMenu.AddItem(bold_if(n > 0 && rSummary.m_i32Smooth == n), "S&mooth", KEY_MENU_SMOOTH, 2);
		rMenu.AddItem(bold_if(n > 0 && rSummary.m_i32Linear == n), "&Linear", KEY_MENU_LINEAR, 4);
		rMenu.AddItem(bold_if(n > 0 && rSummary.m_i32Hold == n), "&Hold", KEY_MENU_HOLD, 3);
		// Tension, continuity and bias are offered only when at least one smooth key is in the
		// summary.
		if (rSummary.m_i32Smooth > 0) {
			rMenu.AddSeparator();
			add_value_submenu(rMenu, "&Tension", KEY_MENU_TENSION, rSummary.m_i32Tension);
			add_value_submenu(rMenu, "&Continuity", KEY_MENU_CONTINUITY, rSummary.m_i32Continuity);
			add_value_submenu(rMenu, "&Bias", KEY_MENU_BIAS, rSummary.m_i32Bias);
		}
		add_value_submenu(rMenu, "Ease &In", KEY_MENU_EASE_IN, rSummary.m_i32EaseIn);
		add_value_submenu(rMenu, "Ease &Out", KEY_MENU_EASE_OUT, rSummary.m_i32EaseOut);
	} else {
		rMenu.AddSeparator();
		add_range_submenu(rMenu, "Out of Range &Start", KEY_MENU_START_ORT, rController.get_start_ort());
		add_range_submenu(rMenu, "Out of Range &End", KEY_MENU_END_ORT, rController.get_end_ort());
	}
	rMenu.AddSeparator();
	rMenu.AddItem(0, "Select All &Keys", KEY_MENU_SELECT_ALL);
	return rMenu;
}

// ---------------------------------------------------------------------------
// The controller's side

bool TimelineInputController::ShowRulerMenu(const TimelineMouseS& rMouse)
{
	SceneC* pScene = scene();
	const int32_t K = ticks_per_frame();
	// K is a divisor below, so without a scene or a positive tick rate the ruler shows no menu.
	if (!pScene || K <= 0)
		return false;
	int32_t i32Marker = -1, i32MarkerTime = 0;
	// i32Marker stays -1 when no marker is under the pointer, which greys Delete and Edit.
	HitTestMarker(rMouse.x, rMouse.y, &i32Marker, &i32MarkerTime);
	const MenuModel rMenu = BuildRulerMenu(*pScene, m_rHost.FrameWidth(), i32Marker >= 0);
	const int32_t i32Id = m_rHost.ShowMenu(rMenu, rMouse.x, rMouse.y, RULER_MENU_STRIP);
	// A dismissed menu returns 0. CanChoose also refuses greyed entries, so a greyed Delete or
	// Edit runs nothing.
	if (i32Id == 0 || !rMenu.CanChoose(i32Id))
		return true;

	if (i32Id & RULER_GO_TO) {
		// The flag is stripped to recover the marker index, which is checked against the current
		// count.
		const int32_t i = i32Id & ~RULER_GO_TO;
		if (i >= pScene->get_marker_count())
			return true;
		// The marker's tick time is divided by K to give the frame to jump to; the view is then
		// scrolled, seeked and refreshed in that order.
		m_rHost.SetCurrentFrame(pScene->get_marker_time(i) / K);
		BringTimeIntoView();
		m_rHost.SeekView(current_frame());
		refresh();
		return true;
	}
	switch (i32Id) {
	case RULER_ADD_MARKER: {
		MarkerTypeInS rIo = marker_dialog_input(m_rDoc, frame_under(rMouse.x), kszNewMarker);
		if (m_pDialogs->MarkerTypeIn(rIo) == wxID_OK)
			add_marker(m_rDoc, *pScene, rIo, K);
		break;
	}
	case RULER_DELETE_MARKER: delete_marker(m_rDoc, *pScene, i32Marker); break;
	case RULER_EDIT_MARKER: {
		const char* szName = pScene->get_marker_name(i32Marker);
		// The dialog is given the marker's frame, which is its tick time divided by K.
		MarkerTypeInS rIo = marker_dialog_input(m_rDoc, i32MarkerTime / K, szName ? szName : "");
		if (m_pDialogs->MarkerTypeIn(rIo) == wxID_OK)
			EditMarker(m_rDoc, i32Marker, rIo.m_i32Time, rIo.m_sName.c_str(), K);
		break;
	}
	default:
		// Any other chosen id is a scale width.
		for (const ScaleItemS& r : kaScale) {
			if (r.m_i32Width == i32Id)
				m_rHost.SetFrameWidth(r.m_i32Width, r.m_szText);
		}
		break;
	}
	m_rHost.Repaint();
	return true;
}

bool TimelineInputController::ShowKeyMenu(const TimelineMouseS& rMouse, uint32_t ui32Part, const TimelineRow& rRow)
{
	m_rDoc.SetEditFocus(3);
	// Only the row body has a key menu; other parts return false.
	if (ui32Part != RowPartBody)
		return false;
	// The document's own row: the curve test reads its cache.
	TimelineRow* pRow = listed_row(rRow);
	if (!pRow)
		return false;
	const KeyAreaView v = key_view();
	const int32_t K = ticks_per_frame();
	// The frame is taken at the click, before the menu opens, so Add New Key lands where the user
	// clicked.
	const int32_t i32Frame = frame_under(rMouse.x);

	if (pRow->is_layer_row() || pRow->is_effect_row()) {
		SegmentKeyHit rHit;
		// NONE means the row's objects could not be resolved.
		if (HitTestSegmentKey(m_rDoc, v, rMouse.x, *pRow, rHit) == KEY_HIT_NONE)
			return false;
		const bool bOnKey = rHit.m_i32Result == KEY_HIT_KEY && rHit.m_pKey;
		if (bOnKey && !(rHit.m_pKey->get_flags() & KeyC::Selected)) {
			select_only_key(m_rDoc, *pRow, *rHit.m_pKey);
			m_rHost.Repaint();
		}
		// The menu commands use this copy of the row rather than the listed row.
		const TimelineRow rKeyRow = *pRow;
		const MenuModel rMenu = BuildSegmentKeyMenu(bOnKey);
		const int32_t i32Id = m_rHost.ShowMenu(rMenu, rMouse.x, rMouse.y, SEGMENT_KEY_MENU_STRIP);
		if (i32Id != 0 && rMenu.CanChoose(i32Id)) {
			switch (i32Id) {
			case KEY_MENU_ADD:
				CreateKeyAtFrame(m_rDoc, rKeyRow, i32Frame, K);
				refresh();
				break;
			case KEY_MENU_DELETE:
				edit_selection(m_rDoc, "Delete Key(s)", [](KeySelectionC& r) { r.delete_selected(); });
				refresh();
				break;
			case KEY_MENU_SELECT_ROW:
				edit_selection(m_rDoc, "Select All Keys", [&](KeySelectionC& r) { r.select_row_keys(rKeyRow); });
				m_rHost.Repaint();
				break;
			default: break;
			}
		}
		// The rows are refreshed and repainted even when the menu was dismissed, because the
		// selection may have changed before it opened.
		m_rDoc.InvalidateRows();
		m_rHost.Repaint();
		return true;
	}

	if (!pRow->is_param_row() || !(pRow->m_ui32Flags & PARAM_ANIMATED))
		return false;
	CurveKeyHit rHit;
	// No rebuild here: the cache from the last paint decides the hit.
	const int32_t i32Result = HitTestCurveKey(m_rDoc, v, rMouse.x, rMouse.y, *pRow, false, rHit);
	// A channel point is the value drag's; it has no menu.
	if (i32Result == KEY_HIT_NONE || i32Result == KEY_HIT_INSIDE || !rHit.m_rObjects.m_pController)
		return false;
	const bool bOnKey = i32Result == KEY_HIT_KEY && rHit.m_pKey;
	const TimelineRow rKeyRow = *pRow;
	if (bOnKey && !(rHit.m_pKey->get_flags() & KeyC::Selected)) {
		select_only_key(m_rDoc, rKeyRow, *rHit.m_pKey);
		m_rHost.Repaint();
	}
	KeySummary rSummary = KeySummary();
	// The summary of the selection, taken after any click selection above, sets the bold entries.
	if (KeySelectionC* pSelection = m_rDoc.GetKeySelection())
		pSelection->get_key_summary(&rSummary);
	ControllerC& rController = *rHit.m_rObjects.m_pController;
	const MenuModel rMenu = BuildCurveKeyMenu(bOnKey, rSummary, rController);
	const int32_t i32Id = m_rHost.ShowMenu(rMenu, rMouse.x, rMouse.y, CURVE_KEY_MENU_STRIP);
	if (i32Id == 0 || !rMenu.CanChoose(i32Id))
		return true;

	auto set_type = [&](const char* szRecord, int32_t i32Type) {
		edit_selection(m_rDoc, szRecord, [i32Type](KeySelectionC& r) { r.set_key_type(i32Type); });
	};
	auto set_value = [&](const char* szRecord, int32_t i32Which, float fValue) {
		edit_selection(m_rDoc, szRecord, [=](KeySelectionC& r) { r.set_key_value(i32Which, fValue); });
	};
	// Tension, continuity and bias run from -1 to 1, the eases from 0 to 1.
	const int32_t i = i32Id % 100;
	// i is the item index of a value submenu. For example, id 305 gives i 5 and bias 0.0, and id
	// 410 gives i 10 and ease in 1.0. For ids below 100, i is computed but not used.
	const float fSigned = (float)(i * 0.2 - 1.0), fEase = (float)(i * 0.1);
	// Value ids are reduced to their submenu base; lower ids are matched as they are.
	switch (i32Id < 100 ? i32Id : i32Id - i) {
	case KEY_MENU_ADD: CreateKeyAtFrame(m_rDoc, rKeyRow, i32Frame, K); break;
	case KEY_MENU_DELETE:
		edit_selection(m_rDoc, "Delete Key(s)", [](KeySelectionC& r) { r.delete_selected(); });
		break;
	case KEY_MENU_SMOOTH: set_type("Set Smooth Interpolation", KeyC::Smooth); break;
	case KEY_MENU_LINEAR: set_type("Set Linear Interpolation", KeyC::Linear); break;
	case KEY_MENU_HOLD: set_type("Set Hold Interpolation", KeyC::Hold); break;
	case KEY_MENU_SELECT_ALL:
		edit_selection(m_rDoc, "Select All Keys", [&](KeySelectionC& r) { r.select_row_keys(rKeyRow); });
		break;
	case KEY_MENU_START_ORT + 1:
	case KEY_MENU_START_ORT + 2:
	// The mode is the offset from the base: 11 gives start mode 2, which is Repeat in the submenu
	// order.
	case KEY_MENU_START_ORT + 3: set_out_of_range(m_rDoc, rController, true, i32Id - KEY_MENU_START_ORT); break;
	case KEY_MENU_END_ORT + 1:
	case KEY_MENU_END_ORT + 2:
	case KEY_MENU_END_ORT + 3: set_out_of_range(m_rDoc, rController, false, i32Id - KEY_MENU_END_ORT); break;
	case KEY_MENU_TENSION: set_value("Set Tension", KeySelectionC::VALUE_TENSION, fSigned); break;
	case KEY_MENU_CONTINUITY: set_value("Set Continuity", KeySelectionC::VALUE_CONTINUITY, fSigned); break;
	case KEY_MENU_BIAS: set_value("Set Bias", KeySelectionC::VALUE_BIAS, fSigned); break;
	case KEY_MENU_EASE_IN: set_value("Set Ease In", KeySelectionC::VALUE_EASE_IN, fEase); break;
	case KEY_MENU_EASE_OUT: set_value("Set Ease Out", KeySelectionC::VALUE_EASE_OUT, fEase); break;
	// Unmatched ids return without invalidating the rows.
	default: return true;
	}
	m_rDoc.InvalidateRows();
	refresh();
	return true;
}
