// The Align and Transform windows' edits of the selected effects: which
// effects they reach, the arithmetic of each command, one record per
// command, and no record for a command that changes nothing.
#include <string>
#include <vector>

#include "DialogTestSupport.h"
#include "EventPump.h"
#include "UiTestSupport.h"
#include "app/CUndoStack.h"
#include "sdk/ControllerC.h"
#include "sdk/FloatParamC.h"
#include "ui/dialogs/AlignCommands.h"
#include "ui/dialogs/CAlignDlg.h"
#include "ui/dialogs/CTransformTypeInDlg.h"
#include "ui/dialogs/TransformCommands.h"
#include "ui/controls/CSpinnerCtrl.h"

#include <gtk/gtk.h>
#include <wx/bmpbuttn.h>
#include <wx/tglbtn.h>
#include <wx/checkbox.h>
#include <wx/notebook.h>
#include <wx/textctrl.h>

namespace {

// A test effect that also has a rotation, in degrees.
class TurningEffectC : public TestEffectC
{
public:
	TurningEffectC()
	{
		// Adds a parameter with id 7, which get_default_param hands out for the rotation kind. On
		// a plain test effect without it, ApplyRotate changes nothing, as
		// CommandsThatChangeNothingLeaveNoStep shows.
		m_pTransform->add_param(FloatParamC::create(m_pTransform, "Rotation", 0, 7, 0x81, true, 0, 0, 1));
	}
	ParamC* get_default_param(int32_t i32Kind) const override
	{
		if (i32Kind == DEFAULT_PARAM_ROTATION)
			return m_pTransform->get_param_by_id(7);
		return TestEffectC::get_default_param(i32Kind);
	}
	float angle(int32_t i32Time = 0) const
	{
		float f = 0;
		// Reads the rotation at i32Time through the same default-param lookup the commands use.
		static_cast<FloatParamC*>(get_default_param(DEFAULT_PARAM_ROTATION))->get_val(i32Time, &f);
		return f;
	}
};

// A click on a page's button.
void click(wxWindow* pPage, int iId)
{
	wxCommandEvent rEvent(wxEVT_BUTTON, iId);
	// The button is set as the event's source, so handlers that compare the source see the button
	// and not the page.
	rEvent.SetEventObject(pPage->FindWindow(iId));
	// The event is dispatched at the button; as a command event it propagates up to the page's
	// handlers.
	pPage->FindWindow(iId)->ProcessWindowEvent(rEvent);
}

class ToolWindowEdits : public ViewDocTest
{
protected:
	ToolWindowEdits()
	{
		// m_pLayer holds the effects the tests normally act on. m_pLocked is a locked layer whose
		// effects must never be moved or count as targets.
		m_pLayer = add_layer();
		m_pLocked = add_layer();
		m_pLocked->add_flags(ITEM_LOCKED);
	}

	// An effect whose box spans [x0, x1] x [y0, y1] once drawn.
	TestEffectC* box(float x0, float x1, float y0 = 0, float y1 = 10, LayerC* pLayer = nullptr)
	{
		// The position is the box's centre, and the second vector is its half extent, the same
		// value that scale() later reads and writes. For example, box(10, 50) gives position (30,
		// 5) and half size (20, 5).
		TestEffectC* p = add_effect(pLayer ? pLayer : m_pLayer, Vector2C((x0 + x1) / 2, (y0 + y1) / 2),
			Vector2C((x1 - x0) / 2, (y1 - y0) / 2), true);
		// get_bbox only reflects the position after a render, so each new box is drawn once before
		// any command reads its edges.
		draw(p);
		return p;
	}
	// The boxes follow the positions when the effects are drawn again.
	static void draw(TestEffectC* p) { p->render(0, nullptr, nullptr); }
	static Vector2C pos(TestEffectC* p, int32_t i32Time = 0)
	{
		Vector2C v;
		p->position()->get_val(i32Time, &v);
		return v;
	}
	static Vector2C scale_of(TestEffectC* p)
	{
		Vector2C v;
		p->scale()->get_val(0, &v);
		return v;
	}
	static void set_vector(Vector2ParamC* p, const Vector2C& v) { p->set_val(0, &v); }
	// An empty name stands for "nothing to undo", so a comparison with an expected record name
	// fails cleanly instead of asking an empty stack for its name.
	std::string undo_name() { return m_pDoc->GetUndoStack()->CanUndo() ? m_pDoc->GetUndoStack()->GetUndoName() : ""; }
	bool can_undo() { return m_pDoc->GetUndoStack()->CanUndo(); }

	LayerC* m_pLayer;
	LayerC* m_pLocked;
};

TEST_F(ToolWindowEdits, AlignRightMovesTheTargetsInOneStepThatUndoesAtOnce)
{
	TestEffectC* pA = box(10, 50);
	TestEffectC* pB = box(100, 160);
	TestEffectC* pC = box(0, 300, 0, 10, m_pLocked);
	// Clearing the flag first lets the later IsModified check prove that the command itself marked
	// the document.
	m_pDoc->SetModifiedFlag(false);

	// The right edge is the largest among targets only: 160 from B, not 300 from the locked C. A's
	// box [10, 50] moves by 110 to [120, 160], so its centre goes from 30 to 140.
	EXPECT_TRUE(RunAlignCommand(*m_pDoc, ALIGN_RIGHT, false));
	// A is drawn again so that its box follows the moved position before the edges are read.
	draw(pA);
	EXPECT_FLOAT_EQ(pA->get_bbox().min.x, 120);
	EXPECT_FLOAT_EQ(pA->get_bbox().max.x, 160);
	EXPECT_FLOAT_EQ(pos(pB).x, 130);
	// The locked layer's effect neither moved nor set the right edge.
	EXPECT_FLOAT_EQ(pos(pC).x, 150);
	EXPECT_EQ(undo_name(), "Align Right");
	EXPECT_TRUE(m_pDoc->IsModified());

	// One Undo restores A and empties the stack, so the move was a single record.
	m_pDoc->GetUndoStack()->Undo();
	EXPECT_FLOAT_EQ(pos(pA).x, 30);
	EXPECT_FLOAT_EQ(pos(pB).x, 130);
	EXPECT_FALSE(can_undo());
}

TEST_F(ToolWindowEdits, AlignCommandsToTheSelectionAndToThePage)
{
	struct CaseS
	{
		int32_t i32Command;
		bool bToPage;
		Vector2C rA, rB;  // positions after the command
		const char* szRecord;
	};
	// A spans [10, 50] x [0, 20] at (30, 10); B [100, 160] x [40, 100] at (130, 70);
	// the layout is 641 x 481.
	const CaseS aCases[] = {
		{ ALIGN_LEFT, false, { 30, 10 }, { 40, 70 }, "Align Left" },
		{ ALIGN_CENTER_H, false, { 80, 10 }, { 80, 70 }, "Align Center" },
		{ ALIGN_RIGHT, false, { 140, 10 }, { 130, 70 }, "Align Right" },
		{ ALIGN_TOP, false, { 30, 90 }, { 130, 70 }, "Align Top" },
		{ ALIGN_CENTER_V, false, { 30, 40 }, { 130, 40 }, "Align Center" },
		{ ALIGN_BOTTOM, false, { 30, 10 }, { 130, 30 }, "Align Bottom" },
		{ ALIGN_LEFT, true, { 20, 10 }, { 30, 70 }, "Align Left" },
		{ ALIGN_CENTER_H, true, { 320, 10 }, { 320, 70 }, "Align Center" },
		{ ALIGN_RIGHT, true, { 621, 10 }, { 611, 70 }, "Align Right" },
		{ ALIGN_TOP, true, { 30, 471 }, { 130, 451 }, "Align Top" },
		{ ALIGN_CENTER_V, true, { 30, 240 }, { 130, 240 }, "Align Center" },
		{ ALIGN_BOTTOM, true, { 30, 10 }, { 130, 30 }, "Align Bottom" },
	};
	scene()->set_width(641);
	scene()->set_height(481);
	TestEffectC* pA = box(10, 50, 0, 20);
	TestEffectC* pB = box(100, 160, 40, 100);
	// Each case is undone before the next, so every case starts from the same two boxes. The
	// checks after Undo confirm that the restore happened.
	for (const CaseS& c : aCases) {
		SCOPED_TRACE(testing::Message() << c.i32Command << (c.bToPage ? " to page" : ""));
		EXPECT_TRUE(RunAlignCommand(*m_pDoc, c.i32Command, c.bToPage));
		EXPECT_FLOAT_EQ(pos(pA).x, c.rA.x);
		EXPECT_FLOAT_EQ(pos(pA).y, c.rA.y);
		EXPECT_FLOAT_EQ(pos(pB).x, c.rB.x);
		EXPECT_FLOAT_EQ(pos(pB).y, c.rB.y);
		EXPECT_EQ(undo_name(), c.szRecord);
		m_pDoc->GetUndoStack()->Undo();
		EXPECT_FLOAT_EQ(pos(pA).x, 30);
		EXPECT_FLOAT_EQ(pos(pB).y, 70);
	}
}

TEST_F(ToolWindowEdits, DistributeSpreadsEdgesCentresAndGaps)
{
	// Centres 10, 40, 100: the middle one goes halfway.
	TestEffectC* pA = box(5, 15);
	TestEffectC* pB = box(35, 45);
	TestEffectC* pC = box(95, 105);
	EXPECT_TRUE(RunAlignCommand(*m_pDoc, DISTRIBUTE_CENTER_H, false));
	EXPECT_EQ(undo_name(), "Distribute Centers");
	EXPECT_FLOAT_EQ(pos(pA).x, 10);
	// B's centre goes to 55, halfway between the outer centres 10 and 100. The outer effects stay
	// put.
	EXPECT_FLOAT_EQ(pos(pB).x, 55);
	EXPECT_FLOAT_EQ(pos(pC).x, 100);
	// The distribution is undone so that the width case starts from an empty stack.
	m_pDoc->GetUndoStack()->Undo();

	// Widths 10, 20, 30 over 0 to 100: gaps of 20, left edges 0, 30, 70,
	// whatever their list order.
	set_vector(pA->position(), Vector2C(85, 5));
	set_vector(pA->scale(), Vector2C(15, 5));
	set_vector(pB->position(), Vector2C(5, 5));
	set_vector(pB->scale(), Vector2C(5, 5));
	set_vector(pC->position(), Vector2C(50, 5));
	set_vector(pC->scale(), Vector2C(10, 5));
	for (TestEffectC* p : { pA, pB, pC })
		draw(p);
	EXPECT_TRUE(RunAlignCommand(*m_pDoc, DISTRIBUTE_WIDTHS, false));
	EXPECT_EQ(undo_name(), "Distribute Widths");
	EXPECT_FLOAT_EQ(pos(pB).x, 5);
	EXPECT_FLOAT_EQ(pos(pC).x, 40);
	EXPECT_FLOAT_EQ(pos(pA).x, 85);
}

TEST_F(ToolWindowEdits, DistributeSortsByExchangeSoEqualEdgesMayTradePlaces)
{
	// Left edges 5, 5, 1 in list order A, B, C sort as C, B, A: B, not A,
	// takes the middle place.
	TestEffectC* pA = box(5, 15);
	TestEffectC* pB = box(5, 15);
	TestEffectC* pC = box(1, 11);
	// The outer left edges are 1 and 5, so the middle place gets 3. C's centre stays 6, B's
	// becomes 3 + 5 = 8 and A's stays 10. An order-keeping sort would have put A in the middle
	// instead.
	EXPECT_TRUE(RunAlignCommand(*m_pDoc, DISTRIBUTE_LEFT, false));
	EXPECT_EQ(undo_name(), "Distribute Lefts");
	EXPECT_FLOAT_EQ(pos(pC).x, 6);
	EXPECT_FLOAT_EQ(pos(pB).x, 8);
	EXPECT_FLOAT_EQ(pos(pA).x, 10);
}

TEST_F(ToolWindowEdits, OnlySelectedVisibleUnlockedEffectsOnNowAreTargets)
{
	TestEffectC* pTarget = box(0, 10);
	TestEffectC* pUnselected = box(50, 60);
	pUnselected->clear_flags(ITEM_SELECTED);
	TestEffectC* pHidden = box(50, 60);
	pHidden->clear_flags(ITEM_VISIBLE);
	TestEffectC* pLocked = box(50, 60);
	pLocked->add_flags(ITEM_LOCKED);
	TestEffectC* pLater = box(50, 60);
	// Starting at 5000, this effect is not on at the current time, so it is not a target.
	pLater->get_time_segment()->set_segment_start(5000);
	LayerC* pHiddenLayer = add_layer();
	pHiddenLayer->clear_flags(ITEM_VISIBLE);
	TestEffectC* pInHidden = box(50, 60, 0, 10, pHiddenLayer);
	TestEffectC* pInLocked = box(50, 60, 0, 10, m_pLocked);

	// Only pTarget moves, by 1, from 5 to 6; each of the others stays at 55.
	EXPECT_TRUE(ApplyMove(*m_pDoc, 1, 0));
	EXPECT_FLOAT_EQ(pos(pTarget).x, 6);
	for (TestEffectC* p : { pUnselected, pHidden, pLocked, pLater, pInHidden, pInLocked })
		EXPECT_FLOAT_EQ(pos(p).x, 55);
}

TEST_F(ToolWindowEdits, AnimatedPositionsGetTheirKeyAtTheEffectsOwnTime)
{
	m_pLayer->get_time_segment()->set_segment_start(100);
	TestEffectC* pA = box(0, 10);
	pA->get_time_segment()->set_segment_start(50);
	// With the position animated, the move writes a key rather than changing the static value.
	pA->position()->add_flags(PARAM_ANIMATED);
	const Vector2C rStart(5, 5);
	pA->position()->set_val(0, &rStart);
	m_pDoc->SetCurrentTime(1000);
	// The document time 1000, less the layer's start 100 and the effect's start 50, is the
	// effect's own time 850. The key lands there with x = 5 + 4 = 9, while x at time 0 stays 5.
	EXPECT_TRUE(ApplyMove(*m_pDoc, 4, 0));
	ControllerC* pKeys = pA->position()->get_controller();
	ASSERT_NE(pKeys, nullptr);
	bool bKeyAtU = false;
	for (int32_t i = 0; i < pKeys->get_key_count(); i++)
		bKeyAtU = bKeyAtU || pKeys->get_key(i)->get_time() == 850;
	EXPECT_TRUE(bKeyAtU);
	EXPECT_FLOAT_EQ(pos(pA, 850).x, 9);
	EXPECT_FLOAT_EQ(pos(pA, 0).x, 5);
}

TEST_F(ToolWindowEdits, TransformMovesRotatesAndScalesRelatively)
{
	TestEffectC* pA = box(-1, 1, -1, 1);
	TestEffectC* pB = box(99, 101, 99, 101);
	// Moves are relative and add up: two moves of (10, -5) take A from (0, 0) to (20, -10) and B
	// from (100, 100) to (120, 90).
	EXPECT_TRUE(ApplyMove(*m_pDoc, 10, -5));
	EXPECT_TRUE(ApplyMove(*m_pDoc, 10, -5));
	EXPECT_EQ(undo_name(), "Transform Move");
	EXPECT_FLOAT_EQ(pos(pA).x, 20);
	EXPECT_FLOAT_EQ(pos(pA).y, -10);
	EXPECT_FLOAT_EQ(pos(pB).x, 120);
	EXPECT_FLOAT_EQ(pos(pB).y, 90);

	// Scale multiplies the current scale: A's half size (1, 1) becomes (2, 0.5).
	EXPECT_TRUE(ApplyScale(*m_pDoc, 2.0f, 0.5f));
	EXPECT_EQ(undo_name(), "Transform Scale");
	EXPECT_FLOAT_EQ(scale_of(pA).x, 2);
	EXPECT_FLOAT_EQ(scale_of(pA).y, 0.5f);

	TurningEffectC* pTurning = new TurningEffectC;
	// The effect is added directly to the layer, so it is switched on and selected by hand to make
	// it a target.
	switch_on(pTurning->get_time_segment());
	pTurning->add_flags(ITEM_SELECTED);
	m_pLayer->add_effect(pTurning);
	EXPECT_TRUE(ApplyRotate(*m_pDoc, 90));
	EXPECT_EQ(undo_name(), "Transform Rotate");
	EXPECT_FLOAT_EQ(pTurning->angle(), 90);
	// Undoing the rotation leaves the scale record on top, so the rotation was a single record.
	m_pDoc->GetUndoStack()->Undo();
	EXPECT_FLOAT_EQ(pTurning->angle(), 0);
	EXPECT_EQ(undo_name(), "Transform Scale");
}

TEST_F(ToolWindowEdits, CommandsThatChangeNothingLeaveNoStep)
{
	TestEffectC* pA = box(0, 10);
	struct CaseS
	{
		const char* szWhat;
		bool (*fRun)(CVilkoretDoc&);
	};
	const CaseS aCases[] = {
		{ "move by 0", [](CVilkoretDoc& d) { return ApplyMove(d, 0, 0); } },
		{ "rotate without a rotation", [](CVilkoretDoc& d) { return ApplyRotate(d, 90); } },
		{ "scale by 1", [](CVilkoretDoc& d) { return ApplyScale(d, 1, 1); } },
		{ "align one effect to itself", [](CVilkoretDoc& d) { return RunAlignCommand(d, ALIGN_LEFT, false); } },
		{ "distribute one effect", [](CVilkoretDoc& d) { return RunAlignCommand(d, DISTRIBUTE_LEFT, false); } },
	};
	m_pDoc->SetModifiedFlag(false);
	// The document starts unmodified with an empty stack. Each case must return false and leave
	// both that way, and A stays at 5.
	for (const CaseS& c : aCases) {
		SCOPED_TRACE(c.szWhat);
		EXPECT_FALSE(c.fRun(*m_pDoc));
		EXPECT_FALSE(can_undo());
		EXPECT_FALSE(m_pDoc->IsModified());
	}
	EXPECT_FLOAT_EQ(pos(pA).x, 5);
	// Nothing selected: nothing to align.
	pA->clear_flags(ITEM_SELECTED);
	// With nothing selected, even alignment to the page has nothing to move.
	EXPECT_FALSE(RunAlignCommand(*m_pDoc, ALIGN_LEFT, true));
	EXPECT_FALSE(can_undo());
}

// The windows, driven by their controls.

using ToolWindows = ToolWindowEdits;

TEST_F(ToolWindows, AlignButtonsRunTheirCommandAndReadAlignToPageWhenClicked)
{
	ASSERT_EQ(GetActiveDoc(), m_pDoc.get());
	TestEffectC* pA = box(10, 50);
	CAlignDlg* pDialog = new CAlignDlg;
	ASSERT_TRUE(pDialog->Create(nullptr));
	wxWindow* pLeft = pDialog->FindWindow(ALIGN_LEFT);
	ASSERT_NE(pLeft, nullptr);
	EXPECT_EQ(pLeft->GetToolTipText(), "Align Left");
	EXPECT_EQ(pDialog->FindWindow(DISTRIBUTE_TOP)->GetToolTipText(), "Distribute Top");
	EXPECT_FALSE(pDialog->IsAlignToPage());
	// The toggle is set without an event. The click still aligns to the page, so the dialog reads
	// the toggle when the button is pressed: box [10, 50] goes left to 0, centre 20.
	static_cast<wxBitmapToggleButton*>(pDialog->FindWindow(CAlignDlg::IDC_ALIGN_TO_PAGE))->SetValue(true);
	EXPECT_EQ(press(pDialog, ALIGN_LEFT), wxID_NONE);
	EXPECT_FLOAT_EQ(pos(pA).x, 20);
	EXPECT_EQ(undo_name(), "Align Left");

	// Closing hides it, with its toggle kept.
	pDialog->Show();
	// Close only hides the window, so Destroy is still needed afterwards.
	pDialog->Close();
	EXPECT_FALSE(pDialog->IsShown());
	EXPECT_TRUE(pDialog->IsAlignToPage());
	pDialog->Destroy();

	// Without the icon strip the buttons are blank and say nothing.
	CAlignDlg* pBlank = new CAlignDlg;
	// An empty image means there is no icon strip.
	ASSERT_TRUE(pBlank->Create(nullptr, wxImage()));
	EXPECT_EQ(pBlank->FindWindow(ALIGN_LEFT)->GetToolTipText(), "");
	pBlank->Destroy();
}

TEST_F(ToolWindows, TransformPagesApplyTheirFieldsAndKeepThem)
{
	ASSERT_EQ(GetActiveDoc(), m_pDoc.get());
	TestEffectC* pA = box(-1, 1, -1, 1);
	CTransformTypeInDlg* pDialog = new CTransformTypeInDlg;
	ASSERT_TRUE(pDialog->Create(nullptr));
	wxNotebook* pTabs = pDialog->GetTabs();
	ASSERT_EQ(pTabs->GetPageCount(), 3u);
	EXPECT_EQ(pTabs->GetPageText(0), "Move");
	// The tabs carry images 2, 0 and 1 for Move, Rotate and Scale.
	EXPECT_EQ(pTabs->GetPageImage(0), 2);
	EXPECT_EQ(pTabs->GetPageText(1), "Rotate");
	EXPECT_EQ(pTabs->GetPageImage(1), 0);
	EXPECT_EQ(pTabs->GetPageImage(2), 1);

	CTransformPage* pMove = pDialog->GetPage(CTransformTypeInDlg::PAGE_MOVE);
	EXPECT_EQ(pMove->GetEdit(CTransformPage::IDC_X)->GetValue(), "0");
	type_into(pMove->GetEdit(CTransformPage::IDC_X), "10");
	type_into(pMove->GetEdit(CTransformPage::IDC_Y), "-5");
	// Enter applies; the amounts stay, so Apply repeats the change.
	wxKeyEvent rEnter(wxEVT_CHAR_HOOK);
	// Enter reaches the page through the char hook and applies (10, -5) while leaving the fields
	// filled, so the following Apply moves A to (20, -10).
	rEnter.m_keyCode = WXK_RETURN;
	pMove->GetEdit(CTransformPage::IDC_X)->ProcessWindowEvent(rEnter);
	EXPECT_EQ(pMove->GetEdit(CTransformPage::IDC_X)->GetValue(), "10");
	click(pMove, CTransformPage::IDC_APPLY);
	EXPECT_FLOAT_EQ(pos(pA).x, 20);
	EXPECT_FLOAT_EQ(pos(pA).y, -10);
	// Esc is swallowed by the page: nothing applies, nothing closes.
	pDialog->Show();
	wxKeyEvent rEscape(wxEVT_CHAR_HOOK);
	rEscape.m_keyCode = WXK_ESCAPE;
	pMove->GetEdit(CTransformPage::IDC_X)->ProcessWindowEvent(rEscape);
	EXPECT_TRUE(pDialog->IsShown());
	EXPECT_FLOAT_EQ(pos(pA).x, 20);

	// Scale: Uniform shows 0 in Y and halves both axes by X.
	pDialog->SelectPage(CTransformTypeInDlg::PAGE_SCALE);
	CTransformScaleDlg* pScale =
		static_cast<CTransformScaleDlg*>(pDialog->GetPage(CTransformTypeInDlg::PAGE_SCALE));
	// In percent: with Uniform on, 50 in X halves both axes, so (1, 1) becomes (0.5, 0.5). Y is
	// shown as 0 and is disabled along with its spinner.
	type_into(pScale->GetEdit(CTransformPage::IDC_X), "50");
	pScale->GetUniform()->SetValue(true);
	pScale->OnUniform();
	EXPECT_EQ(pScale->GetEdit(CTransformPage::IDC_Y)->GetValue(), "0");
	EXPECT_FALSE(pScale->GetEdit(CTransformPage::IDC_Y)->IsEnabled());
	EXPECT_FALSE(pScale->GetSpinner(CTransformPage::IDC_SPINNER_2)->IsEnabled());
	EXPECT_TRUE(pScale->OnApply());
	EXPECT_FLOAT_EQ(scale_of(pA).x, 0.5f);
	EXPECT_FLOAT_EQ(scale_of(pA).y, 0.5f);
	// Unchecking copies X % into Y %.
	type_into(pScale->GetEdit(CTransformPage::IDC_X), "150");
	pScale->GetUniform()->SetValue(false);
	pScale->OnUniform();
	EXPECT_EQ(pScale->GetEdit(CTransformPage::IDC_Y)->GetValue(), "150");
	EXPECT_TRUE(pScale->GetEdit(CTransformPage::IDC_Y)->IsEnabled());
	// The axes scale separately: 0.5 × 200% = 1 and 0.5 × 50% = 0.25.
	type_into(pScale->GetEdit(CTransformPage::IDC_X), "200");
	type_into(pScale->GetEdit(CTransformPage::IDC_Y), "50");
	EXPECT_TRUE(pScale->OnApply());
	EXPECT_FLOAT_EQ(scale_of(pA).x, 1.0f);
	EXPECT_FLOAT_EQ(scale_of(pA).y, 0.25f);

	// Hiding and showing keeps the values and the tab.
	pDialog->Close();
	EXPECT_FALSE(pDialog->IsShown());
	pDialog->Show();
	EXPECT_EQ(pTabs->GetSelection(), CTransformTypeInDlg::PAGE_SCALE);
	EXPECT_EQ(pScale->GetEdit(CTransformPage::IDC_X)->GetValue(), "200");
	EXPECT_EQ(pMove->GetEdit(CTransformPage::IDC_Y)->GetValue(), "-5");
	pDialog->Destroy();
}

// GTK's tabs, with their icons, are wider than the dialog units the window
// was drawn in: the window grows to show the three side by side, none of
// them scrolled away behind the strip's arrows.
TEST_F(ToolWindows, TransformShowsItsThreeTabsSideBySide)
{
	CTransformTypeInDlg* pDialog = new CTransformTypeInDlg;
	ASSERT_TRUE(pDialog->Create(nullptr));
	pDialog->Show();
	GtkNotebook* pNotebook = GTK_NOTEBOOK(pDialog->GetTabs()->GetHandle());
	auto tab = [pNotebook](int i) {
		return gtk_notebook_get_tab_label(pNotebook, gtk_notebook_get_nth_page(pNotebook, i));
	};
	// The strip is laid out at once, before its first tab is mapped.
	ASSERT_TRUE(PumpUntil([&] { return pDialog->IsShownOnScreen() && gtk_widget_get_mapped(tab(0)); }));
	GtkAllocation rStrip;
	gtk_widget_get_allocation(GTK_WIDGET(pNotebook), &rStrip);
	int iLeft = rStrip.x;
	// Each tab must be shown and lie within the strip, starting at or after the previous tab's
	// right end, so no two overlap.
	for (int i = 0; i < 3; i++) {
		SCOPED_TRACE(i);
		EXPECT_TRUE(gtk_widget_get_child_visible(tab(i)) && gtk_widget_get_mapped(tab(i)));
		GtkAllocation rTab;
		gtk_widget_get_allocation(tab(i), &rTab);
		EXPECT_GE(rTab.x, iLeft);
		EXPECT_LE(rTab.x + rTab.width, rStrip.x + rStrip.width);
		iLeft = rTab.x + rTab.width;
	}
	pDialog->Destroy();
}

TEST_F(ToolWindows, AFieldThatIsNoNumberStopsApply)
{
	ASSERT_EQ(GetActiveDoc(), m_pDoc.get());
	TestEffectC* pA = box(-1, 1, -1, 1);
	BoxHostC rBoxes;
	ScriptedDialogsC rAnswers;
	// The scripted answer closes the expected message box with OK, so the test does not block on
	// it.
	rAnswers.Expect("Vilkoret", wxID_OK);
	CTransformTypeInDlg* pDialog = new CTransformTypeInDlg;
	ASSERT_TRUE(pDialog->Create(nullptr));
	CTransformPage* pMove = pDialog->GetPage(CTransformTypeInDlg::PAGE_MOVE);
	type_into(pMove->GetEdit(CTransformPage::IDC_X), "7");
	type_into(pMove->GetEdit(CTransformPage::IDC_Y), "seven");
	// Apply is refused as a whole: the valid X of 7 is not applied either, and no record is made.
	EXPECT_FALSE(pMove->OnApply());
	ASSERT_EQ(rAnswers.m_rShown.size(), 1u);
	EXPECT_EQ(rAnswers.m_rShown[0].m_sMessage, "Please enter a number.");
	EXPECT_FLOAT_EQ(pos(pA).x, 0);
	EXPECT_FALSE(can_undo());
	pDialog->Destroy();
}

}
