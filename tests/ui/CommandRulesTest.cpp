/*
 * These tests feed CommandUpdateRule a FrameStateS snapshot and a command id and read back the
 * CommandUiS it decides: whether the item is enabled, checked or relabelled, and whether any rule
 * applies at all. Each case starts from a default-constructed state and sets only the fields under
 * test, so the defaults themselves are part of what is checked. IsCommandPending is tested on its
 * own, against two lists of ids.
 */
#include <gtest/gtest.h>

#include "app/CommandIds.h"
#include "ui/CommandRules.h"

TEST(CommandRules, UndoAndRedoNameTheirStepOrAreDisabled)
{
	// A default state can neither undo nor redo, so both items come back disabled and keep their
	// bare labels.
	FrameStateS s;
	CommandUiS r = CommandUpdateRule(ID_EDIT_UNDO, s);
	EXPECT_FALSE(r.m_bEnable);
	EXPECT_EQ(r.m_sText, "Undo");
	r = CommandUpdateRule(ID_EDIT_REDO, s);
	EXPECT_FALSE(r.m_bEnable);
	EXPECT_EQ(r.m_sText, "Redo");

	// Once steps are named, each label is built as verb, space and step name, e.g. "Undo" + " " +
	// "Move Effect(s)".
	s.m_bCanUndo = true;
	s.m_sUndoName = "Move Effect(s)";
	s.m_bCanRedo = true;
	s.m_sRedoName = "Nudge Position";
	r = CommandUpdateRule(ID_EDIT_UNDO, s);
	EXPECT_TRUE(r.m_bEnable);
	EXPECT_TRUE(r.m_bSetText);
	// No shortcut shown after an update.
	EXPECT_EQ(r.m_sText, "Undo Move Effect(s)");
	r = CommandUpdateRule(ID_EDIT_REDO, s);
	EXPECT_TRUE(r.m_bEnable);
	EXPECT_EQ(r.m_sText, "Redo Nudge Position");
}

TEST(CommandRules, ToolsAndTogglesAreCheckedByTheirState)
{
	// The order matters: button k must be the tool whose m_i32Tool value is k, since the check
	// expected is k == i32Tool.
	const int32_t aiTools[] = { ID_TOOL_ARROW, ID_TOOL_ROTATE, ID_TOOL_SCALE, ID_TOOL_KEY_ADJUST_ARROW,
		ID_TOOL_HAND, ID_TOOL_ZOOM };
	FrameStateS s;
	// Every pairing of the six tool states with the six buttons is tried, so each state must check
	// exactly its own button and leave all six enabled.
	for (int32_t i32Tool = 0; i32Tool < 6; i32Tool++) {
		s.m_i32Tool = i32Tool;
		for (int32_t k = 0; k < 6; k++) {
			const CommandUiS r = CommandUpdateRule(aiTools[k], s);
			EXPECT_TRUE(r.m_bEnable && r.m_bSetCheck);
			EXPECT_EQ(r.m_bCheck, k == i32Tool) << "tool " << i32Tool << " button " << k;
		}
	}

	struct CaseS
	{
		int32_t m_i32Id;
		// A pointer to member lets one loop set any single toggle through t.*c.m_pFlag.
		bool FrameStateS::*m_pFlag;
	};
	const CaseS aCases[] = {
		{ ID_VIEW_GRID, &FrameStateS::m_bGrid },
		{ ID_VIEW_SNAP_TO_GRID, &FrameStateS::m_bSnap },
		{ ID_VIEW_LAYOUT_RULERS, &FrameStateS::m_bRulers },
		{ ID_VIEW_TOOLBAR, &FrameStateS::m_bStandardBar },
		{ ID_VIEW_TOOLS_TOOLBAR, &FrameStateS::m_bToolsBar },
		{ ID_VIEW_PLAY_TOOLBAR, &FrameStateS::m_bPlayBar },
		{ ID_VIEW_STATUS_BAR, &FrameStateS::m_bStatusBar },
		{ ID_VIEW_TIMELINE, &FrameStateS::m_bTimelineShown },
		{ ID_VIEW_FILE_INSPECTOR, &FrameStateS::m_bInspectorShown },
		{ ID_VIEW_TRANSFORM_DIALOG, &FrameStateS::m_bTransformShown },
		{ ID_VIEW_ALIGN_DIALOG, &FrameStateS::m_bAlignShown },
	};
	for (const CaseS& c : aCases) {
		for (bool bOn : { false, true }) {
			// A fresh state for each case means only the flag under test differs from the
			// defaults, and the check must follow it both off and on.
			FrameStateS t;
			t.*c.m_pFlag = bOn;
			const CommandUiS r = CommandUpdateRule(c.m_i32Id, t);
			EXPECT_TRUE(r.m_bSetCheck) << c.m_i32Id;
			EXPECT_EQ(r.m_bCheck, bOn) << c.m_i32Id;
		}
	}
}

TEST(CommandRules, PlayTextDevicePaneAndCommandsWithoutRule)
{
	FrameStateS s;
	CommandUiS r = CommandUpdateRule(ID_PLAY, s);
	EXPECT_TRUE(r.m_bEnable);
	// Unlike the updated Undo and Redo texts, Play keeps its shortcut after a tab.
	EXPECT_EQ(r.m_sText, "Play\tEnter");

	// With no device name the pane shows "---"; once a name is set, it is shown as it stands.
	EXPECT_EQ(CommandUpdateRule(ID_INDICATOR_DEVICE, s).m_sText, "---");
	s.m_sDeviceName = "OpenGL Device Driver";
	EXPECT_EQ(CommandUpdateRule(ID_INDICATOR_DEVICE, s).m_sText, "OpenGL Device Driver");

	// Export and Parameters keep their items enabled with no rule at all.
	EXPECT_FALSE(CommandUpdateRule(ID_FILE_EXPORT, s).m_bRule);
	EXPECT_FALSE(CommandUpdateRule(ID_VIEW_PARAMETERS, s).m_bRule);
	// These ids are enabled even in a default state.
	for (int32_t i32Id : { ID_ZOOM_50, ID_ZOOM_100, ID_ZOOM_200, ID_ZOOM_300, ID_ZOOM_400, ID_PURGE_UNDO_STACK })
		EXPECT_TRUE(CommandUpdateRule(i32Id, s).m_bEnable) << i32Id;
}

TEST(CommandRules, TheClipboardFollowsTheDocument)
{
	FrameStateS s;
	for (int32_t i32Id : { ID_EDIT_CUT, ID_EDIT_COPY, ID_EDIT_PASTE })
		EXPECT_FALSE(CommandUpdateRule(i32Id, s).m_bEnable) << i32Id;
	// Cut and copy both follow m_bCanCut, while paste follows only m_bCanPaste.
	s.m_bCanCut = true;
	EXPECT_TRUE(CommandUpdateRule(ID_EDIT_CUT, s).m_bEnable);
	EXPECT_TRUE(CommandUpdateRule(ID_EDIT_COPY, s).m_bEnable);
	EXPECT_FALSE(CommandUpdateRule(ID_EDIT_PASTE, s).m_bEnable);
	s.m_bCanCut = false;
	s.m_bCanPaste = true;
	EXPECT_FALSE(CommandUpdateRule(ID_EDIT_COPY, s).m_bEnable);
	EXPECT_TRUE(CommandUpdateRule(ID_EDIT_PASTE, s).m_bEnable);
}

TEST(CommandRules, CommandsOfLaterWindowsArePending)
{
	// The first list must report pending and the second must not.
	for (int32_t i32Id : { ID_EDIT_DEMO_PROPERTIES, ID_VIEW_GRID_SETTINGS, ID_APP_ABOUT })
		EXPECT_TRUE(IsCommandPending(i32Id)) << i32Id;
	for (int32_t i32Id : { ID_FILE_NEW, ID_FILE_OPEN, ID_FILE_SAVE, ID_EDIT_UNDO, ID_EDIT_REDO, ID_PLAY, ID_LOOP,
			 ID_VIEW_GRID, ID_ZOOM_100, ID_TOOL_HAND, ID_FILE_EXPORT, ID_FILE_EXPORT_AVI, ID_PLAY_PREVIEW, ID_EDIT_CUT, ID_EDIT_COPY, ID_EDIT_PASTE, ID_VIEW_TIMELINE, ID_VIEW_FILE_INSPECTOR,
			 ID_HELP_PLUGINS, ID_VIEW_TRANSFORM_DIALOG, ID_VIEW_ALIGN_DIALOG, ID_VIEW_HELP_DIALOG, ID_FILE_IMPORT,
			 ID_FILE_MERGE, ID_EDIT_COMMON_DIRECTORIES })
		EXPECT_FALSE(IsCommandPending(i32Id)) << i32Id;
}
