// The main window's keys around the in-place edits, typed on the keyboard:
// once an edit closes, the window that opened it has the keyboard again.
#include <functional>
#include <string>

#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include "AppSession.h"
#include "app/CUndoStack.h"
#include "app/TimelineRow.h"
#include "common/SceneFiles.h"
#include "common/TestEffectC.h"
#include "sdk/ItemFlags.h"
#include "sdk/LayerC.h"
#include "sdk/SceneC.h"
#include "ui/controls/CFlatButton.h"
#include "ui/inspector/CFileInspectorBar.h"
#include "ui/timeline/CTimelineBar.h"

class InPlaceEditKeys : public AppSession
{
protected:
	// A layer, open, with a test effect in it.
	void add_layer_with_effect()
	{
		m_pLayer = add_back_layer(doc()->GetMainScene());
		m_pLayer->set_name("Layer");
		m_pLayer->set_flags(m_pLayer->get_flags() | ITEM_EXPANDED);
		m_pEffect = add_back_effect(m_pLayer, new TestEffectC);
		m_pEffect->set_name("Effect");
		doc()->InvalidateRows();
		frame()->Refresh(HINT_REPAINT, 0);
	}
	// The bar has the keyboard, as after the right-click that opens its menu.
	bool focus_bar()
	{
		wxWindow* pClient = frame()->GetTimelineBar()->GetClientWindow();
		frame()->Raise();
		pClient->SetFocus();
		return pump_until([pClient] { return IsActiveOnScreen(frame()) && wxWindow::FindFocus() == pClient; });
	}

	LayerC* m_pLayer = nullptr;
	TestEffectC* m_pEffect = nullptr;
};

// A rename closed by Enter or Escape: Ctrl+Z takes back the last step and a
// tool letter picks its tool, with no click first.
TEST_F(InPlaceEditKeys, AfterARenameTheShortcutsActAtOnce)
{
	ASSERT_TRUE(start());
	CTimelineBar* pBar = frame()->GetTimelineBar();
	ASSERT_NE(pBar, nullptr);
	add_layer_with_effect();
	CUndoStack* pStack = doc()->GetUndoStack();
	struct CaseS
	{
		const char* m_szName;
		bool m_bLayer;
		int m_iCloseKey;
		const char* m_szClosedName;
		// The step Ctrl+Z takes back.
		const char* m_szUndone;
		int m_iToolKey;
		int32_t m_i32Tool;
	};
	const CaseS aCases[] = {
		{ "layer, Enter", true, WXK_RETURN, "Renamed", "Rename Layer", 'R', LayoutToolRotate },
		{ "effect, Enter", false, WXK_RETURN, "Renamed", "Rename Effect", 'S', LayoutToolScale },
		// Nothing renamed: Ctrl+Z takes back the step before.
		{ "effect, Escape", false, WXK_ESCAPE, "Effect", "Add New Layer", 'H', LayoutToolHand },
	};
	wxUIActionSimulator rKeys;
	for (const CaseS& c : aCases) {
		SCOPED_TRACE(c.m_szName);
		doc()->AddNewLayer(0);
		doc()->SetTool(LayoutToolArrow);
		EditableC* pObject = c.m_bLayer ? static_cast<EditableC*>(m_pLayer) : m_pEffect;
		auto name = [&c, this] { return std::string(c.m_bLayer ? m_pLayer->get_name() : m_pEffect->get_name()); };
		const TimelineRow* pRow = nullptr;
		ASSERT_TRUE(pump_until([&] {
			for (int32_t i = 0; i < doc()->GetRowCount() && !pRow; i++) {
				TimelineRow* p = doc()->GetRow(i);
				EditableC* pRowObject =
					c.m_bLayer ? static_cast<EditableC*>(doc()->GetRowLayer(*p)) : doc()->GetRowEffect(*p);
				if (pRowObject == pObject && p->is_layer_row() == c.m_bLayer)
					pRow = p;
			}
			return pRow != nullptr;
		}));
		ASSERT_TRUE(focus_bar());
		pBar->BeginLabelEdit(*pRow);
		wxTextCtrl* pEdit = pBar->GetRenameEdit();
		ASSERT_NE(pEdit, nullptr);
		ASSERT_TRUE(pump_until([pEdit] { return wxWindow::FindFocus() == pEdit; }));
		rKeys.Text("Renamed");
		ASSERT_TRUE(pump_until([pEdit] { return pEdit->GetValue() == "Renamed"; }));
		rKeys.Char(c.m_iCloseKey);
		ASSERT_TRUE(pump_until([pBar] { return !pBar->IsRenameOpen(); }));
		EXPECT_EQ(name(), c.m_szClosedName);

		rKeys.Char('Z', wxMOD_CONTROL);
		EXPECT_TRUE(
			pump_until([&] { return pStack->CanRedo() && std::string(pStack->GetRedoName()) == c.m_szUndone; }));
		rKeys.Char(c.m_iToolKey);
		EXPECT_TRUE(pump_until([&] { return doc()->GetTool() == c.m_i32Tool; }));
		if (c.m_iCloseKey == WXK_RETURN) {
			EXPECT_NE(name(), c.m_szClosedName);
		}
	}
	doc()->Modify(false);
}

// A click on a file inspector button whose dialog is answered leaves the
// keyboard on the timeline: Right steps a frame and a tool letter picks its
// tool, with no click first.
TEST_F(InPlaceEditKeys, AfterAnInspectorButtonTheTimelineKeysAct)
{
	ASSERT_TRUE(start());
	CTimelineBar* pBar = frame()->GetTimelineBar();
	CFileInspectorBar* pInspector = frame()->GetInspectorBar();
	ASSERT_NE(pBar, nullptr);
	ASSERT_NE(pInspector, nullptr);
	struct CaseS
	{
		const char* m_szName;
		int32_t m_i32Button;
		const char* m_szDialog;
		int m_iAnswer;
		int m_iToolKey;
		int32_t m_i32Tool;
	};
	const CaseS aCases[] = {
		{ "Create Folder, OK", ID_INSPECTOR_CREATE_FOLDER, "Folder", wxID_OK, 'R', LayoutToolRotate },
		{ "Create Scene, Cancel", ID_INSPECTOR_CREATE_SCENE, "Scene Properties", wxID_CANCEL, 'S', LayoutToolScale },
	};
	wxUIActionSimulator rInput;
	for (const CaseS& c : aCases) {
		SCOPED_TRACE(c.m_szName);
		doc()->SetTool(LayoutToolArrow);
		ASSERT_TRUE(focus_bar());
		const wxRect rButton = pInspector->GetButton(c.m_i32Button)->GetScreenRect();
		ASSERT_TRUE(rInput.MouseMove(rButton.x + rButton.width / 2, rButton.y + rButton.height / 2));
		settle();
		const int iShown = m_rAnswers.count(c.m_szDialog);
		m_rAnswers.m_rAnswers.push_back(c.m_iAnswer);
		ASSERT_TRUE(rInput.MouseClick());
		ASSERT_TRUE(pump_until([&] { return m_rAnswers.count(c.m_szDialog) == iShown + 1; }));

		const int32_t i32Frame = pBar->GetCurrentFrame();
		rInput.Char(WXK_RIGHT);
		EXPECT_TRUE(pump_until([&] { return pBar->GetCurrentFrame() == i32Frame + 1; }));
		rInput.Char(c.m_iToolKey);
		EXPECT_TRUE(pump_until([&] { return doc()->GetTool() == c.m_i32Tool; }));
	}
	doc()->Modify(false);
}
