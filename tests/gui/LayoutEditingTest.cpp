// Editing in the layout view of the running program: keys typed on the
// keyboard, the mouse through the device's window.
#include <wx/menu.h>
#include <wx/toolbar.h>
#include <wx/uiaction.h>

#include "AppSession.h"
#include "app/CUndoStack.h"
#include "common/SceneFiles.h"
#include "common/TestEffectC.h"
#include "sdk/GraphicsDeviceC.h"
#include "sdk/LayerC.h"
#include "sdk/SceneC.h"
#include "sdk/ViewportInterfaceC.h"

namespace {

Vector2C position_of(TestEffectC* pEffect)
{
	Vector2C v;
	pEffect->position()->get_val(0, &v);
	return v;
}

}

class LayoutEditing : public AppSession
{
protected:
	// A selected test effect in the middle of the layout.
	void add_effect()
	{
		LayerC* pLayer = add_back_layer(doc()->GetMainScene());
		m_pEffect = add_back_effect(pLayer, new TestEffectC);
		set_vector(m_pEffect->position(), 320, 240);
		set_vector(m_pEffect->scale(), 20, 20);
		ASSERT_TRUE(redrawn());
		ViewportInterfaceC* pViewport =
			static_cast<ViewportInterfaceC*>(doc()->GetGraphicsDevice()->get_interface(&SUPERCLASS_VIEWPORT));
		const Vector2C rCentre(320, 240);
		Vector2C rPixel;
		pViewport->layout_to_client(&rPixel, &rCentre);
		m_rAt = wxPoint((int)rPixel.x, pViewport->get_height() - (int)rPixel.y);
	}
	// A mouse message on the device's window, which passes it to the view.
	void mouse(wxEventType eType)
	{
		wxWindow* pDevice = device_window();
		wxMouseEvent rEvent(eType);
		rEvent.SetPosition(m_rAt);
		rEvent.m_leftDown = eType != wxEVT_LEFT_UP;
		rEvent.SetEventObject(pDevice);
		pDevice->GetEventHandler()->ProcessEvent(rEvent);
	}
	bool tool_checked(int iId)
	{
		wxToolBar* pTools = frame()->GetToolbar(ID_TOOLBAR_TOOLS);
		pTools->UpdateWindowUI(wxUPDATE_UI_RECURSE);
		return pTools->GetToolState(iId);
	}

	TestEffectC* m_pEffect = nullptr;
	wxPoint m_rAt;
};

TEST_F(LayoutEditing, KeysActOnTheViewAndChordsOnTheFrame)
{
	ASSERT_TRUE(start());
	add_effect();
	mouse(wxEVT_LEFT_DOWN);
	mouse(wxEVT_LEFT_UP);
	ASSERT_TRUE(m_pEffect->get_flags() & ITEM_SELECTED);
	CUndoStack* pStack = doc()->GetUndoStack();
	// A click changes nothing: no step.
	EXPECT_FALSE(pStack->CanUndo());

	wxWindow* pCanvas = view()->GetCanvas();
	frame()->Raise();
	pCanvas->SetFocus();
	ASSERT_TRUE(pump_until([&] { return wxWindow::FindFocus() == pCanvas; }));
	wxUIActionSimulator rKeys;

	rKeys.Char('Z');
	ASSERT_TRUE(pump_until([] { return doc()->GetTool() == LayoutToolZoom; }));
	EXPECT_TRUE(tool_checked(ID_TOOL_ZOOM));
	rKeys.Char('V');
	ASSERT_TRUE(pump_until([] { return doc()->GetTool() == LayoutToolArrow; }));

	// Up nudges up; Ctrl+Z takes back that one step and leaves the tool.
	rKeys.Char(WXK_UP);
	ASSERT_TRUE(pump_until([&] { return position_of(m_pEffect) == Vector2C(320, 241); }));
	rKeys.Char(WXK_UP);
	ASSERT_TRUE(pump_until([&] { return position_of(m_pEffect) == Vector2C(320, 242); }));
	rKeys.Char('Z', wxMOD_CONTROL);
	ASSERT_TRUE(pump_until([&] { return position_of(m_pEffect) == Vector2C(320, 241); }));
	settle();
	EXPECT_EQ(position_of(m_pEffect), Vector2C(320, 241));
	EXPECT_EQ(doc()->GetTool(), LayoutToolArrow);
	ASSERT_TRUE(pStack->CanUndo());
	EXPECT_STREQ(pStack->GetUndoName(), "Nudge Position");

	// Mid-drag, Delete, Ctrl+Z and Ctrl+N wait; the tool letters still act.
	// (Unmodified, New would not ask first.)
	doc()->Modify(false);
	mouse(wxEVT_LEFT_DOWN);
	ASSERT_EQ(view()->GetState().m_i32DragMode, DRAG_MOVE);
	rKeys.Char(WXK_DELETE);
	rKeys.Char('Z', wxMOD_CONTROL);
	rKeys.Char('N', wxMOD_CONTROL);
	rKeys.Char('H');
	ASSERT_TRUE(pump_until([] { return doc()->GetTool() == LayoutToolHand; }));
	settle();
	ASSERT_EQ(doc()->GetMainScene()->get_layer_count(), 1);
	EXPECT_EQ(doc()->GetMainScene()->get_layer(0)->get_effect_count(), 1);
	EXPECT_EQ(position_of(m_pEffect), Vector2C(320, 241));
	frame()->DoMenuUpdates();
	for (int iId : { ID_EDIT_UNDO, ID_EDIT_CUT, ID_FILE_NEW, ID_FILE_OPEN })
		EXPECT_FALSE(frame()->GetMenuBar()->IsEnabled(iId)) << iId;
	mouse(wxEVT_LEFT_UP);
	EXPECT_EQ(view()->GetState().m_i32DragMode, DRAG_NONE);
	EXPECT_FALSE(pCanvas->HasCapture());
	EXPECT_STREQ(pStack->GetUndoName(), "Nudge Position");
	frame()->DoMenuUpdates();
	EXPECT_TRUE(frame()->GetMenuBar()->IsEnabled(ID_EDIT_UNDO));
	EXPECT_TRUE(frame()->GetMenuBar()->IsEnabled(ID_FILE_NEW));

	// Shift+Delete is the frame's Cut: the effect goes to the clipboard.
	rKeys.Char(WXK_DELETE, wxMOD_SHIFT);
	ASSERT_TRUE(pump_until([] { return doc()->GetMainScene()->get_layer(0)->get_effect_count() == 0; }));
	ASSERT_EQ(doc()->GetClipboard().get_effects().size(), 1u);
	EXPECT_STREQ(doc()->GetClipboard().get_effects()[0]->get_class_name(), TestEffectC::class_name());
	EXPECT_EQ(doc()->GetTool(), LayoutToolHand);
	EXPECT_TRUE(m_rAnswers.m_rShown.empty());
	doc()->Modify(false);
}
