/*
 * Decides how each main-frame command should look, using only a FrameStateS snapshot: whether the
 * frame touches the command, and its enabled state, check and text. Three small builders produce a
 * CommandUiS with m_bRule set, and CommandUpdateRule picks one for each command id. An id with no
 * case gets a default CommandUiS whose m_bRule is false. IsCommandPending only tests whether an id
 * is in a fixed list.
 */
#include "ui/CommandRules.h"

#include "app/CommandIds.h"

namespace {

// Base of every rule. It marks the command as handled and keeps the struct's defaults: enabled,
// with no check or text set.
CommandUiS enabled()
{
	CommandUiS r;
	r.m_bRule = true;
	return r;
}

// Sets the check state only. The command stays enabled whatever bCheck is.
CommandUiS checked_if(bool bCheck)
{
	CommandUiS r = enabled();
	r.m_bSetCheck = true;
	r.m_bCheck = bCheck;
	return r;
}

// Enabled with name "Move", the text is "Undo Move". Disabled, only the verb shows, so a stale
// name never appears. An empty name still gets the trailing space.
CommandUiS named_step(bool bCan, const char* szVerb, const std::string& sName)
{
	CommandUiS r = enabled();
	r.m_bEnable = bCan;
	r.m_bSetText = true;
	r.m_sText = bCan ? std::string(szVerb) + " " + sName : std::string(szVerb);
	return r;
}

// Order does not matter: IsCommandPending scans the whole array linearly.
const int32_t kaPending[] = {
	ID_EDIT_DEMO_PROPERTIES,     // the demo properties sheet
	ID_VIEW_GRID_SETTINGS,       // the grid settings dialog
	ID_APP_ABOUT                 // the about box
};

}

CommandUiS CommandUpdateRule(int32_t i32Id, const FrameStateS& s)
{
	switch (i32Id) {
	case ID_EDIT_UNDO:
		return named_step(s.m_bCanUndo, "Undo", s.m_sUndoName);
	case ID_EDIT_REDO:
		return named_step(s.m_bCanRedo, "Redo", s.m_sRedoName);
	case ID_EDIT_CUT:
	// Copy is gated by the same flag as cut.
	case ID_EDIT_COPY: {
		CommandUiS r = enabled();
		r.m_bEnable = s.m_bCanCut;
		return r;
	}
	case ID_EDIT_PASTE: {
		CommandUiS r = enabled();
		r.m_bEnable = s.m_bCanPaste;
		return r;
	}
	// These are always enabled and never checked, and their text is left as it is.
	case ID_HELP_PLUGINS:
	case ID_PURGE_UNDO_STACK:
	case ID_FILE_IMPORT:
	case ID_EDIT_DEMO_PROPERTIES:
	case ID_VIEW_GRID_SETTINGS:
	case ID_PLAY_PREVIEW:
	case ID_FILE_MERGE:
	case ID_VIEW_HELP_DIALOG:
	case ID_EDIT_COMMON_DIRECTORIES:
	case ID_FILE_EXPORT_AVI:
	case ID_ZOOM_50:
	case ID_ZOOM_100:
	case ID_ZOOM_200:
	case ID_ZOOM_300:
	case ID_ZOOM_400:
		return enabled();
	case ID_VIEW_TIMELINE:
		return checked_if(s.m_bTimelineShown);
	case ID_VIEW_FILE_INSPECTOR:
		return checked_if(s.m_bInspectorShown);
	case ID_VIEW_GRID:
		return checked_if(s.m_bGrid);
	case ID_VIEW_SNAP_TO_GRID:
		return checked_if(s.m_bSnap);
	case ID_VIEW_LAYOUT_RULERS:
		return checked_if(s.m_bRulers);
	// The text is set on every update, so the tab-separated shortcut always shows beside Play.
	case ID_PLAY: {
		CommandUiS r = enabled();
		r.m_bSetText = true;
		r.m_sText = "Play\tEnter";
		return r;
	}
	// Only the tool command equal to m_i32Tool is checked. A tool value that matches none of these
	// leaves all of them unchecked.
	case ID_TOOL_ARROW:
		return checked_if(s.m_i32Tool == LayoutToolArrow);
	case ID_TOOL_ROTATE:
		return checked_if(s.m_i32Tool == LayoutToolRotate);
	case ID_TOOL_SCALE:
		return checked_if(s.m_i32Tool == LayoutToolScale);
	case ID_TOOL_KEY_ADJUST_ARROW:
		return checked_if(s.m_i32Tool == LayoutToolKeyAdjustArrow);
	case ID_TOOL_HAND:
		return checked_if(s.m_i32Tool == LayoutToolHand);
	case ID_TOOL_ZOOM:
		return checked_if(s.m_i32Tool == LayoutToolZoom);
	case ID_VIEW_TOOLS_TOOLBAR:
		return checked_if(s.m_bToolsBar);
	case ID_VIEW_PLAY_TOOLBAR:
		return checked_if(s.m_bPlayBar);
	case ID_VIEW_TOOLBAR:
		return checked_if(s.m_bStandardBar);
	case ID_VIEW_STATUS_BAR:
		return checked_if(s.m_bStatusBar);
	case ID_VIEW_TRANSFORM_DIALOG:
		return checked_if(s.m_bTransformShown);
	case ID_VIEW_ALIGN_DIALOG:
		return checked_if(s.m_bAlignShown);
	case ID_INDICATOR_DEVICE: {
		CommandUiS r = enabled();
		r.m_bSetText = true;
		// With no device, the indicator shows "---" instead of an empty pane.
		r.m_sText = s.m_sDeviceName.empty() ? "---" : s.m_sDeviceName;
		return r;
	}
	// No rule: the frame leaves the command alone.
	default:
		return CommandUiS();
	}
}

bool IsCommandPending(int32_t i32Id)
{
	for (int32_t i32Pending : kaPending) {
		if (i32Pending == i32Id)
			return true;
	}
	return false;
}
