#pragma once
#include <cstdint>
#include <string>

// The update rules of the main frame's commands, decided without a window
// from what the frame and the document show.
struct FrameStateS
{
	bool m_bCanUndo = false;
	std::string m_sUndoName;
	bool m_bCanRedo = false;
	std::string m_sRedoName;
	bool m_bCanCut = false;
	bool m_bCanPaste = false;
	int32_t m_i32Tool = 0;
	bool m_bGrid = false;
	bool m_bSnap = false;
	bool m_bRulers = false;
	bool m_bStandardBar = false;
	bool m_bToolsBar = false;
	bool m_bPlayBar = false;
	bool m_bStatusBar = false;
	bool m_bTimelineShown = false;
	bool m_bInspectorShown = false;
	bool m_bTransformShown = false;
	bool m_bAlignShown = false;
	// The class name of the document's graphics device, empty without one.
	std::string m_sDeviceName;
};

struct CommandUiS
{
	// False: the frame has no rule for the command and leaves it alone.
	bool m_bRule = false;
	bool m_bEnable = true;
	bool m_bSetCheck = false;
	bool m_bCheck = false;
	bool m_bSetText = false;
	// A "\t" separates the shown shortcut, which binds no key.
	std::string m_sText;
};

CommandUiS CommandUpdateRule(int32_t i32Id, const FrameStateS& rState);

