// The timeline's right button: the waveform menu, the layer list's menus,
// the layer, effect and gizmo row menus and the Insert Effect menu.
#include <algorithm>
#include <memory>

#include <wx/defs.h>

#include "app/CAppServices.h"
#include "app/CDocumentHost.h"
#include "app/CUndoStack.h"
#include "app/CVilkoretDoc.h"
#include "app/EditScope.h"
#include "sdk/ClassDescC.h"
#include "sdk/DeviceContextC.h"
#include "sdk/EffectC.h"
#include "sdk/GizmoC.h"
#include "sdk/LayerC.h"
#include "sdk/ParamC.h"
#include "sdk/PluginClassRegistryC.h"
#include "sdk/SceneC.h"
#include "sdk/UndoC.h"
#include "ui/menu/MenuModel.h"
#include "ui/timeline/TimelineInput.h"
#include "ui/timeline/TimelineMenuArt.h"

namespace {

// Ids of items that stand for an entry of a list: its index with one of
// these bits.
const uint32_t kShownBit = 0x80000000u;
const uint32_t kHiddenBit = 0x40000000u;
const uint32_t kClassBit = 0x20000000u;
// The three marker bits lie above kIndexMask, so an index up to 0x0FFFFFFF survives the round
// trip. For example, list_id(kHiddenBit, 5) is 0x40000005, and masking it gives back 5.
const int32_t kIndexMask = 0x0FFFFFFF;

// ShowMenu returns 0 when nothing is picked, so every fixed id starts at 1. They are far below the
// marker bits, so list ids never collide with them.
enum
{
	WAVE_MONO = 1,
	WAVE_LEFT = 2,
	WAVE_RIGHT = 3,
	WAVE_STEREO = 4,
	WAVE_SMALL = 5,
	WAVE_NORMAL = 6,
	WAVE_LARGE = 7,
	WAVE_SHOW = 8,
	WAVE_RULER_START = 11
};

enum
{
	ALL_ON = 1,
	ALL_OFF = 2,
	ALL_INVERT = 3
};

enum
{
	ROW_INSERT_LAYER = 1,
	ROW_DELETE = 2,
	ROW_RENAME = 3,
	ROW_CUT = 4,
	ROW_COPY = 5,
	ROW_PASTE = 6,
	ROW_HELP = 7
};

int32_t list_id(uint32_t ui32Bit, int32_t i)
{
	// With kShownBit the result is negative as an int32_t; has_bit casts back to unsigned, so its
	// test still works.
	return (int32_t)(ui32Bit | (uint32_t)i);
}

bool has_bit(int32_t i32Id, uint32_t ui32Bit)
{
	return ((uint32_t)i32Id & ui32Bit) != 0;
}

uint32_t bold_if(bool b)
{
	return b ? MENU_BOLD : 0;
}

uint32_t greyed_unless(bool b)
{
	return b ? 0 : MENU_GREYED;
}

bool contains(const PaintRect& r, int32_t x, int32_t y)
{
	return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

// A shown entry (the hidden bit clear) as an item that hides it, a hidden
// one as an item that shows it.
void add_show_hide_item(MenuModel& rMenu, const char* szName, int32_t i, bool bHidden, int32_t i32ShownIcon,
	int32_t i32HiddenIcon)
{
	// Only the flag bit differs between the two cases, so show_hide_child can tell from the id
	// alone which way to flip the child.
	rMenu.AddItem(0, MenuLiteral(szName ? szName : ""), list_id(bHidden ? kHiddenBit : kShownBit, i),
		bHidden ? i32HiddenIcon : i32ShownIcon);
}

void add_clipboard_items(MenuModel& rMenu, CVilkoretDoc& rDoc)
{
	// Cut and Copy share the CanCut state; Paste has its own test.
	const uint32_t ui32Cut = greyed_unless(rDoc.CanCut());
	rMenu.AddItem(ui32Cut, "Cu&t", ROW_CUT, 4);
	rMenu.AddItem(ui32Cut, "&Copy", ROW_COPY, 5);
	rMenu.AddItem(greyed_unless(rDoc.CanPaste()), "&Paste", ROW_PASTE, 6);
}

// True when it was one of them.
bool run_clipboard_item(CVilkoretDoc& rDoc, int32_t i32Id)
{
	switch (i32Id) {
	case ROW_CUT: rDoc.Cut(); return true;
	case ROW_COPY: rDoc.Copy(); return true;
	case ROW_PASTE: rDoc.Paste(); return true;
	default: return false;
	}
}

// A menu's edit is pushed at once.
void push_edit(CVilkoretDoc& rDoc, UndoC* pRecord, int32_t i32Hint)
{
	// The record goes to the undo stack first. The rows are invalidated before UpdateMainFrame, so
	// the frame's update works from rebuilt rows.
	rDoc.GetUndoStack()->Push(pRecord);
	rDoc.SetModifiedFlag(true);
	rDoc.UpdateFileReferences();
	rDoc.InvalidateRows();
	rDoc.UpdateMainFrame(i32Hint, 0);
}

PluginClassRegistryC* registry(const CVilkoretDoc& rDoc)
{
	// Null when the document has no services; BuildInsertEffectMenu then adds no classes, and
	// InsertEffectOfClass fails.
	return rDoc.GetServices() ? rDoc.GetServices()->GetPluginRegistry() : nullptr;
}

}

// ---------------------------------------------------------------------------
// The right button

bool TimelineInputController::RightButton(const TimelineMouseS& rMouse)
{
	// A right click while a rename is open only cancels the rename, and no menu opens.
	if (m_rHost.IsRenameOpen()) {
		m_rHost.CancelRename();
		return true;
	}
	m_rHost.TakeFocus();
	m_eCursor = TimelineCursorArrow;
	m_rHost.ShowCursor(TimelineCursorArrow);
	bool bHandled = true;
	// The waveform band is tested first. Elsewhere the key area menu reports false when the click
	// hit none of the list, the keys or the ruler.
	if (contains(m_rHost.Geometry().m_rWaveform, rMouse.x, rMouse.y))
		ShowWaveformMenu(rMouse);
	else
		bHandled = ShowKeyAreaMenu(rMouse);
	// Focus is taken again after the menu, but not when the chosen command opened the rename
	// editor, which must keep it.
	if (!m_rHost.IsRenameOpen())
		m_rHost.TakeFocus();
	return bHandled;
}

bool TimelineInputController::ShowKeyAreaMenu(const TimelineMouseS& rMouse)
{
	const int32_t x = rMouse.x, y = rMouse.y;
	TimelineRow rRow;
	// The part is found before the list test because list_menu needs it. The row is passed only
	// when y falls on a visible row.
	const uint32_t ui32Part = HitTestRowPart(x, y, &rRow);
	if (in_list(x, y)) {
		list_menu(rMouse, ui32Part, visible_row_at(y) ? &rRow : nullptr);
		return true;
	}
	if (in_keys(x, y))
		return ShowKeyMenu(rMouse, ui32Part, rRow);
	if (contains(m_rHost.Geometry().m_rRuler, x, y))
		return ShowRulerMenu(rMouse);
	return false;
}

void TimelineInputController::EnsureRowVisible(const TimelineRow& rRow)
{
	const int32_t i32ListHeight = m_rHost.Geometry().m_rList.Height();
	int32_t v = v_offset();
	// Scrolls as little as needed. With a list 100 high and offset 0, a row at top 120 and height
	// 16 ends at 136 > 100, so the offset becomes 36. A row at top 10 with offset 30 makes the
	// offset 10.
	if (rRow.m_i32Top < v)
		v = rRow.m_i32Top;
	if (rRow.m_i32Top + rRow.m_i32Height - v > i32ListHeight)
		v = rRow.m_i32Top + rRow.m_i32Height - i32ListHeight;
	set_v_offset(v);
	m_rHost.UpdateScrollBars();
	m_rHost.Repaint();
}

// ---------------------------------------------------------------------------
// The waveform band

void TimelineInputController::ShowWaveformMenu(const TimelineMouseS& rMouse)
{
	const bool bStereo = m_rDoc.IsWaveformStereo();
	const int32_t i32Channel = m_rDoc.GetWaveformChannel(), h = m_rHost.WaveformHeight();
	const bool bShown = m_rDoc.GetShowWaveform();
	MenuModel rMenu;
	// Greyed while the current scene is the main scene.
	rMenu.AddItem(greyed_unless(scene() != m_rDoc.GetMainScene()), "Time Ruler Start...", WAVE_RULER_START, 11);
	rMenu.AddItem(0, "Show/Hide Waveform", WAVE_SHOW, bShown ? 7 : 8);
	MenuModel& rChannel = rMenu.AddSubmenu(0, "Channel", 9);
	// Stored channel values: Mono 0, Stereo 1, Left 2, Right 3. DrawWaveform reads the same
	// numbers. Bold marks the current value. The three stereo choices are greyed for mono music.
	rChannel.AddItem(bold_if(i32Channel == 0), "Mono", WAVE_MONO, 0);
	rChannel.AddItem(bold_if(i32Channel == 2) | greyed_unless(bStereo), "Left", WAVE_LEFT, 1);
	rChannel.AddItem(bold_if(i32Channel == 3) | greyed_unless(bStereo), "Right", WAVE_RIGHT, 2);
	rChannel.AddItem(bold_if(i32Channel == 1) | greyed_unless(bStereo), "Stereo", WAVE_STEREO, 3);
	MenuModel& rView = rMenu.AddSubmenu(0, "View", 10);
	// Only an exact height of 32, 48 or 64 gets a bold item.
	rView.AddItem(bold_if(h == 32), "Small View", WAVE_SMALL, 4);
	rView.AddItem(bold_if(h == 48), "Normal View", WAVE_NORMAL, 5);
	rView.AddItem(bold_if(h == 64), "Large View", WAVE_LARGE, 6);

	const int32_t i32Id = m_rHost.ShowMenu(rMenu, rMouse.x, rMouse.y, IDB_MENU_WAVEFORM);
	switch (i32Id) {
	// Nothing picked: no repaint.
	case 0: return;
	case WAVE_MONO: m_rDoc.SetWaveformChannel(0); break;
	case WAVE_LEFT: m_rDoc.SetWaveformChannel(2); break;
	case WAVE_RIGHT: m_rDoc.SetWaveformChannel(3); break;
	case WAVE_STEREO: m_rDoc.SetWaveformChannel(1); break;
	case WAVE_SMALL: m_rHost.SetWaveformHeight(32); break;
	case WAVE_NORMAL: m_rHost.SetWaveformHeight(48); break;
	case WAVE_LARGE: m_rHost.SetWaveformHeight(64); break;
	case WAVE_SHOW: m_rDoc.SetShowWaveform(!bShown); break;
	case WAVE_RULER_START: music_start(); break;
	default: break;
	}
	m_rHost.Repaint();
}

void TimelineInputController::music_start()
{
	SceneC* pScene = scene();
	const SceneC* pMain = m_rDoc.GetMainScene();
	// Times are kept in ticks and the dialog works in frames. k converts between them, and a k of
	// zero or less stops the command.
	const int32_t k = ticks_per_frame();
	if (!pScene || !pMain || k <= 0)
		return;
	MusicStartTimeS rIo;
	rIo.m_i32BeatsPerMinute = pScene->get_bpm();
	rIo.m_i32QuarterNotesPerBeat = pScene->get_quarter_notes_per_beat();
	rIo.m_i32EditAccuracy = pScene->get_edit_accuracy();
	// Integer division truncates, so a start of 250 ticks with k 100 shows as frame 2.
	rIo.m_i32Start = pScene->get_time_ruler_start() / k;
	for (int32_t i = 0; i < pMain->get_marker_count(); i++) {
		const char* szName = pMain->get_marker_name(i);
		// The marker list comes from the main scene, whichever scene is current.
		rIo.m_rMarkers.emplace_back(szName ? szName : "", pMain->get_marker_time(i) / k);
	}
	if (m_pDialogs->MusicStartTime(rIo) != wxID_OK)
		return;
	// Scaled back to ticks in 64 bits and clamped. For example, k 100 and frame 30,000,000 give
	// 3,000,000,000, which becomes INT32_MAX.
	const int32_t i32Start = (int32_t)std::clamp<int64_t>((int64_t)k * rIo.m_i32Start, INT32_MIN, INT32_MAX);
	// An unchanged start leaves the document unmodified.
	if (i32Start == pScene->get_time_ruler_start())
		return;
	pScene->set_time_ruler_start(i32Start);
	// Saved with the scene, though no step can take it back.
	m_rDoc.SetModifiedFlag(true);
}

// ---------------------------------------------------------------------------
// The layer list

void TimelineInputController::list_menu(const TimelineMouseS& rMouse, uint32_t ui32Part, const TimelineRow* pRow)
{
	m_rDoc.SetEditFocus(4);
	if (pRow)
		EnsureRowVisible(*pRow);
	const int32_t x = rMouse.x, y = rMouse.y;
	// The eye and lock columns get one menu that acts on every layer and effect at once, not on
	// the clicked row.
	if (pRow && (ui32Part == RowPartVisible || ui32Part == RowPartLock)) {
		const bool bEye = ui32Part == RowPartVisible;
		MenuModel rMenu;
		rMenu.AddItem(0, bEye ? "&Show All" : "&Lock All", ALL_ON, 0);
		rMenu.AddItem(0, bEye ? "&Hide All" : "&Unlock All", ALL_OFF, 1);
		rMenu.AddSeparator();
		rMenu.AddItem(0, "&Invert", ALL_INVERT, 2);
		const int32_t i32Id = m_rHost.ShowMenu(rMenu, x, y, bEye ? IDB_MENU_VISIBLE : IDB_MENU_LOCK);
		const uint32_t ui32Levels = ITEM_LAYER | ITEM_EFFECT, ui32Bit = bEye ? ITEM_VISIBLE : ITEM_LOCKED;
		switch (i32Id) {
		case ALL_ON: m_rDoc.AddFlagsAll(ui32Levels, ui32Bit); break;
		case ALL_OFF: m_rDoc.RemoveFlagsAll(ui32Levels, ui32Bit); break;
		case ALL_INVERT: m_rDoc.ToggleFlagsAll(ui32Levels, ui32Bit); break;
		// Any other id, including 0, changes nothing and does not mark the document modified.
		default: return;
		}
		// The flags are saved with the scene, though no step takes them back.
		m_rDoc.SetModifiedFlag(true);
		m_rDoc.InvalidateRows();
		// Visibility goes through refresh(); a lock change only repaints the bar.
		if (bEye)
			refresh();
		else
			m_rHost.Repaint();
		return;
	}
	// A click below the rows, or on a part other than the body, gets the layer menu with no row,
	// so its row items are greyed.
	if (!pRow || ui32Part != RowPartBody) {
		ShowLayerRowMenu(x, y, nullptr);
		return;
	}
	TimelineRow rRow(*pRow);
	// Right-clicking an unselected row makes it the only selection, so the commands act on it.
	// Clicking a selected row keeps the whole selection.
	if (!rRow.is_selected()) {
		deselect_all();
		rRow.m_ui32Flags = object_flags(rRow) | ITEM_SELECTED;
		m_rDoc.SetRowFlags(rRow, rRow.m_ui32Flags);
		m_rHost.Repaint();
	}
	// Gizmo rows offer their parameters; parameter rows match none of the branches and get no
	// menu.
	if (rRow.is_layer_row())
		ShowLayerRowMenu(x, y, &rRow);
	else if (rRow.is_effect_row())
		ShowEffectRowMenu(x, y, rRow);
	else if (rRow.m_ui32Flags & ITEM_GIZMO)
		ShowParamRowMenu(x, y, rRow);
}

// ---------------------------------------------------------------------------
// Row menus

void TimelineInputController::BuildInsertEffectMenu(MenuModel& rMenu) const
{
	PluginClassRegistryC* pRegistry = registry(m_rDoc);
	DeviceContextC* pDevices = m_rDoc.GetDeviceContext();
	if (!pRegistry)
		return;
	std::vector<std::pair<std::string, int32_t>> rClasses;
	for (int i = 0; i < pRegistry->get_classdesc_count(); i++) {
		PluginClass::ClassDescC* pDesc = pRegistry->get_classdesc(i);
		if (!pDesc || pDesc->get_classtype() != CLASS_TYPE_EFFECT)
			continue;
		bool bRunnable = true;
		// A class is listed when each of its required interfaces is found in the device context.
		// Without a device context, only classes that require nothing are listed.
		for (int r = 0; bRunnable && r < pDesc->get_required_count(); r++) {
			const ClassIdC* pRequired = pDesc->get_required(r);
			bRunnable = pRequired && pDevices && pDevices->find_interface_by_class(*pRequired);
		}
		if (bRunnable)
			rClasses.emplace_back(pDesc->get_name() ? pDesc->get_name() : "", i);
	}
	// Byte-wise, a name before the longer names it begins.
	std::stable_sort(rClasses.begin(), rClasses.end(),
		[](const auto& a, const auto& b) { return a.first.compare(b.first) < 0; });
	// The id carries the registry index, not the sorted position, so InsertEffectOfClass can look
	// the class up again.
	for (const auto& rClass : rClasses)
		rMenu.AddItem(0, MenuLiteral(rClass.first), list_id(kClassBit, rClass.second));
}

bool TimelineInputController::InsertEffectOfClass(const TimelineRow& rRow, int32_t i32Index)
{
	PluginClassRegistryC* pRegistry = registry(m_rDoc);
	PluginClass::ClassDescC* pDesc = pRegistry ? pRegistry->get_classdesc(i32Index) : nullptr;
	LayerC* pLayer = m_rDoc.GetRowLayer(rRow);
	if (!pDesc || !pLayer)
		return false;
	const std::string sName = std::string("New ") + (pDesc->get_name() ? pDesc->get_name() : "");
	if (!m_rDoc.AddNewEffect(pDesc->get_class_id(), sName.c_str(), pLayer, current_frame(), nullptr))
		return false;
	// The rebuild happens only after AddNewEffect succeeds.
	m_rDoc.UpdateMainFrame(HINT_REBUILD, 0);
	return true;
}

void TimelineInputController::insert_effect_command(const TimelineRow* pRow, int32_t i32Id)
{
	// Ids without the class bit, such as 0 or the row command ids, are ignored, as is any id when
	// there is no row.
	if (pRow && has_bit(i32Id, kClassBit))
		InsertEffectOfClass(*pRow, i32Id & kIndexMask);
}

void TimelineInputController::ShowLayerRowMenu(int32_t x, int32_t y, const TimelineRow* pRow)
{
	// With no row, the Insert Effect submenu, Rename and Delete are greyed, while Insert Layer and
	// the clipboard items stay enabled.
	const uint32_t ui32Row = greyed_unless(pRow != nullptr);
	MenuModel rMenu;
	rMenu.AddItem(0, "&Insert Layer", ROW_INSERT_LAYER, 0);
	BuildInsertEffectMenu(rMenu.AddSubmenu(ui32Row, "&Insert Effect", 3));
	rMenu.AddSeparator();
	rMenu.AddItem(ui32Row, "&Rename Layer", ROW_RENAME, 2);
	rMenu.AddSeparator();
	add_clipboard_items(rMenu, m_rDoc);
	rMenu.AddItem(ui32Row, "&Delete", ROW_DELETE, 1);

	const int32_t i32Id = m_rHost.ShowMenu(rMenu, x, y, IDB_MENU_ROW);
	// Clipboard ids are handled before the switch; 0 means the menu was dismissed.
	if (i32Id == 0 || run_clipboard_item(m_rDoc, i32Id))
		return;
	switch (i32Id) {
	case ROW_INSERT_LAYER:
		m_rDoc.AddNewLayer(current_frame());
		m_rHost.UpdateScrollBars();
		refresh();
		break;
	case ROW_RENAME:
		if (pRow)
			m_rHost.BeginLabelEdit(*pRow);
		break;
	case ROW_DELETE:
		if (!pRow)
			break;
		// pRow only gates the command; DeleteLayers itself is given no row.
		m_rDoc.DeleteLayers(false);
		m_rHost.UpdateScrollBars();
		m_rDoc.UpdateMainFrame(HINT_REBUILD, 0);
		break;
	// The default branch receives the class ids of the Insert Effect submenu.
	default: insert_effect_command(pRow, i32Id); break;
	}
}

void TimelineInputController::ShowEffectRowMenu(int32_t x, int32_t y, const TimelineRow& rRow)
{
	EffectC* pEffect = m_rDoc.GetRowEffect(rRow);
	if (!pEffect)
		return;
	MenuModel rMenu;
	BuildInsertEffectMenu(rMenu.AddSubmenu(0, "&Insert Effect", 3));
	rMenu.AddItem(0, "&Rename Effect", ROW_RENAME, 2);
	rMenu.AddSeparator();
	MenuModel& rGizmos = rMenu.AddSubmenu(0, "&Show/Hide Gizmo", 7);
	for (int32_t i = 0; i < pEffect->get_gizmo_count(); i++) {
		const GizmoC* pGizmo = pEffect->get_gizmo(i);
		if (pGizmo)
			add_show_hide_item(rGizmos, pGizmo->get_name(), i, (pGizmo->get_flags() & ITEM_HIDDEN) != 0, 7, 8);
	}
	rMenu.AddSeparator();
	add_clipboard_items(rMenu, m_rDoc);
	rMenu.AddItem(0, "&Delete", ROW_DELETE, 1);
	rMenu.AddSeparator();
	rMenu.AddItem(0, "&Help...", ROW_HELP);

	const int32_t i32Id = m_rHost.ShowMenu(rMenu, x, y, IDB_MENU_ROW);
	if (i32Id == 0 || run_clipboard_item(m_rDoc, i32Id))
		return;
	// Show/hide ids carry high bits, so they are tested before the switch on the small fixed ids.
	if (has_bit(i32Id, kShownBit | kHiddenBit)) {
		show_hide_child(rRow, i32Id, true);
		return;
	}
	switch (i32Id) {
	case ROW_RENAME:
		m_rHost.BeginLabelEdit(rRow);
		m_rDoc.SetModifiedFlag(true);
		m_rDoc.InvalidateRows();
		refresh();
		break;
	case ROW_DELETE: delete_effects(rRow); break;
	case ROW_HELP: m_rHost.ShowPluginHelp(pEffect->get_class_id()); break;
	default: insert_effect_command(&rRow, i32Id); break;
	}
}

void TimelineInputController::ShowParamRowMenu(int32_t x, int32_t y, const TimelineRow& rRow)
{
	GizmoC* pGizmo = m_rDoc.GetRowGizmo(rRow);
	if (!pGizmo)
		return;
	MenuModel rMenu;
	MenuModel& rParams = rMenu.AddSubmenu(0, "&Hide/Show Param", 0);
	for (int32_t i = 0; i < pGizmo->get_param_count(); i++) {
		const ParamC* pParam = pGizmo->get_param(i);
		if (pParam)
			add_show_hide_item(rParams, pParam->get_name(), i, (pParam->get_flags() & ITEM_HIDDEN) != 0, 0, 1);
	}
	const int32_t i32Id = m_rHost.ShowMenu(rMenu, x, y, IDB_MENU_GIZMO);
	// 0 has none of the bits, so a dismissed menu does nothing.
	if (has_bit(i32Id, kShownBit | kHiddenBit))
		show_hide_child(rRow, i32Id, false);
}

void TimelineInputController::show_hide_child(const TimelineRow& rRow, int32_t i32Id, bool bGizmo)
{
	// kShownBit marks an item built for a shown child, so picking it hides that child.
	const bool bHide = has_bit(i32Id, kShownBit);
	const int32_t i = i32Id & kIndexMask;
	EditableC* pObject = nullptr;
	if (bGizmo) {
		EffectC* pEffect = m_rDoc.GetRowEffect(rRow);
		// The index is checked against the current count before the child is used.
		pObject = pEffect && i < pEffect->get_gizmo_count() ? pEffect->get_gizmo(i) : nullptr;
	} else {
		GizmoC* pGizmo = m_rDoc.GetRowGizmo(rRow);
		pObject = pGizmo && i < pGizmo->get_param_count() ? pGizmo->get_param(i) : nullptr;
	}
	if (!pObject)
		return;
	const char* szName = bGizmo ? (bHide ? "Hide Gizmo" : "Show Gizmo") : (bHide ? "Hide Parameter" : "Show Parameter");
	UndoC* pRecord = new UndoC(szName);
	{
		// The flag change happens while rEdit is alive; push_edit runs only after the block has
		// closed it.
		EditScope rEdit(pObject, pRecord);
		if (bGizmo) {
			GizmoC* pGizmo = static_cast<GizmoC*>(pObject);
			bHide ? pGizmo->add_flags(ITEM_HIDDEN) : pGizmo->clear_flags(ITEM_HIDDEN);
		} else {
			ParamC* pParam = static_cast<ParamC*>(pObject);
			bHide ? pParam->add_flags(ITEM_HIDDEN) : pParam->clear_flags(ITEM_HIDDEN);
		}
	}
	push_edit(m_rDoc, pRecord, HINT_REPAINT);
}

void TimelineInputController::delete_effects(const TimelineRow& rRow)
{
	LayerC* pLayer = m_rDoc.GetRowLayer(rRow);
	if (!pLayer)
		return;
	UndoC* pRecord = new UndoC("Delete Effect(s)");
	{
		EditScope rEdit(pLayer, pRecord);
		// Walks back to front, so removing effect e does not shift the effects still to be
		// visited.
		for (int32_t e = pLayer->get_effect_count() - 1; e >= 0; e--) {
			const EffectC* pEffect = pLayer->get_effect(e);
			if (pEffect && (pEffect->get_flags() & ITEM_SELECTED))
				pLayer->remove_effect(e);
		}
	}
	push_edit(m_rDoc, pRecord, HINT_REBUILD);
}

// ---------------------------------------------------------------------------
// The Create Effect button

void TimelineInputController::CreateEffect()
{
	const TimelineRow* pTarget = nullptr;
	// Targets the first selected layer row in row order.
	for (int32_t i = 0; !pTarget && i < m_rDoc.GetRowCount(); i++) {
		const TimelineRow* p = m_rDoc.GetRow(i);
		if (p && p->is_layer_row() && p->is_selected())
			pTarget = p;
	}
	if (!pTarget) {
		if (CDocumentHost* pHost = m_rDoc.GetHost())
			pHost->MessageBox("Select the Layer to insert Effect to.", "Creation Error", wxOK | wxICON_WARNING);
		return;
	}
	// The rows may be rebuilt by the insertion.
	const TimelineRow rTarget(*pTarget);
	MenuModel rMenu;
	BuildInsertEffectMenu(rMenu);
	const TimelineChildRect& rButton = m_rHost.Geometry().m_aChildren[TimelineGeometry::CHILD_CREATE_EFFECT];
	// The menu opens just below the Create Effect button.
	const int32_t i32Id = m_rHost.ShowMenu(rMenu, rButton.x, rButton.y + rButton.cy, IDB_MENU_INSERT_EFFECT);
	insert_effect_command(&rTarget, i32Id);
}
