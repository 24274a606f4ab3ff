// The parameter list pane: its cells and texts, and its edits, each one
// undo step when it changed something.
#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/textctrl.h>

#include "DialogTestSupport.h"
#include "UiTestSupport.h"
#include "app/CUndoStack.h"
#include "sdk/FloatParamC.h"
#include "ui/panes/CParamListPane.h"
#include "ui/panes/ParamPaneLayout.h"

// The rows fit x = width/4 + 33 and w = width - x, capped at 75 and floored at 0: width 100 gives
// x 58 and w 42, width 20 gives x 38 and w 0; channel cells stack 21 pixels apart from a top of
// 10.
TEST(ParamPaneLayout, CellsSitRightOfTheNameQuarterAndChannelsStack)
{
	struct CaseS
	{
		int32_t m_i32Width;
		int32_t m_i32Channels;
		int32_t m_i32X;
		int32_t m_i32W;
	} aCases[] = { { 400, 1, 133, 75 }, { 160, 2, 73, 75 }, { 100, 3, 58, 42 }, { 20, 1, 38, 0 } };
	for (const CaseS& c : aCases) {
		const std::vector<PaneRectS> r = PaneCells(c.m_i32Width, 10, c.m_i32Channels);
		ASSERT_EQ((size_t)c.m_i32Channels, r.size());
		for (int32_t i = 0; i < c.m_i32Channels; i++) {
			EXPECT_EQ(c.m_i32X, r[i].x) << c.m_i32Width;
			EXPECT_EQ(c.m_i32W, r[i].w) << c.m_i32Width;
			EXPECT_EQ(10 + 21 * i, r[i].y);
		}
	}
	// For this 75 by 17 cell at x 100, x 170 falls in the spin column, y 3 on its up half and y 12
	// on its down half; x 175 is one past the cell and x 99 one before it, so both hit nothing.
	const PaneRectS rCell{ 100, 0, 75, 17 };
	struct PartS
	{
		int32_t m_i32Kind, x, y, m_i32Part;
	} aParts[] = {
		{ PANE_CELL_SPIN, 110, 5, PANE_PART_TEXT }, { PANE_CELL_SPIN, 170, 3, PANE_PART_UP },
		{ PANE_CELL_SPIN, 170, 12, PANE_PART_DOWN }, { PANE_CELL_SPIN, 175, 5, PANE_PART_NONE },
		{ PANE_CELL_DROPDOWN, 110, 5, PANE_PART_DROPDOWN }, { PANE_CELL_SWATCH, 110, 5, PANE_PART_SWATCH },
		{ PANE_CELL_TEXT, 99, 5, PANE_PART_NONE },
	};
	for (const PartS& c : aParts)
		EXPECT_EQ(c.m_i32Part, PaneCellPart(rCell, c.m_i32Kind, c.x, c.y)) << c.x << "," << c.y;
}

class ParamPaneTest : public ViewDocTest
{
protected:
	ParamPaneTest()
	{
		// The effect and its added Glow exist before SetEffect, so the pane builds a row for each
		// of them.
		m_pEffect = new TestEffectC;
		GizmoC* pGizmo = m_pEffect->get_gizmo(TransformEffectC::GIZMO_ATTRIBUTES);
		// Percent style makes the stored 0.25 show as 25%.
		m_pGlow = FloatParamC::create(pGizmo, "Glow", 0.25f, 10, PARAM_STYLE_PERCENT, true, 0, 1, 0.01f);
		pGizmo->add_param(m_pGlow);
		m_pFrame = new wxFrame(nullptr, wxID_ANY, "pane", wxPoint(0, 0), wxSize(420, 300));
		m_pPane = new CParamListPane(m_pFrame, wxID_ANY);
		m_pPane->SetSize(0, 0, 400, 280);
		m_pPane->SetEffect(m_pEffect, 0);
		// The document starts unmodified, so a test sees only the changes its own edits make.
		m_pDoc->SetModifiedFlag(false);
	}
	~ParamPaneTest() override
	{
		// Destroying the frame takes the pane with it; the effect is freed with release.
		m_pFrame->Destroy();
		m_pEffect->release();
	}
	// Returns the row showing the parameter; on a miss it records a failure and returns the first
	// row so the caller still gets a reference.
	const CParamListPane::RowS& row(const ParamC* pParam)
	{
		for (const CParamListPane::RowS& r : m_pPane->GetRows())
			if (r.m_pParam == pParam)
				return r;
		ADD_FAILURE() << "no row";
		return m_pPane->GetRows().front();
	}
	// A press on a cell's text area, its spin halves or its drop-down.
	void press_text(const ParamC* pParam, int c = 0)
	{
		const PaneRectS& r = row(pParam).m_rCells[c];
		// Two pixels into the cell from its top left lands on the text part.
		m_pPane->Press(r.x + 2, r.y + 2);
	}
	void press_up(const ParamC* pParam)
	{
		const PaneRectS& r = row(pParam).m_rCells[0];
		// Three pixels in from the right edge and two down lands on the spin's up half.
		m_pPane->Press(r.x + r.w - 3, r.y + 2);
	}
	int32_t int_at(IntParamC* pParam)
	{
		int32_t i = 0;
		pParam->get_val(0, &i);
		return i;
	}
	CUndoStack* undo() { return m_pDoc->GetUndoStack(); }

	TestEffectC* m_pEffect;
	FloatParamC* m_pGlow;
	wxFrame* m_pFrame;
	CParamListPane* m_pPane;
};

TEST_F(ParamPaneTest, CellsShowTheValuesAsTheTypeInsDo)
{
	const int32_t i32Add = 1;
	// Mode 1 shows its label "Add" rather than the number.
	m_pEffect->mode()->set_val(0, &i32Add);
	EXPECT_EQ("Add", PaneValueText(m_pEffect->mode(), 0, 0));
	const int32_t i32Other = 7;
	m_pEffect->count()->set_val(0, &i32Other);
	EXPECT_EQ("7", PaneValueText(m_pEffect->count(), 0, 0));
	EXPECT_EQ("25%", PaneValueText(m_pGlow, 0, 0));
	// The edit text is the percentage without its sign, what the in-place edit opens with.
	EXPECT_EQ("25", PaneEditText(m_pGlow, 0, 0));
	const Vector2C rScale(0.5f, 1.25f);
	m_pEffect->scale()->set_val(0, &rScale);
	// Channel 1 of scale holds 1.25, shown as 125%.
	EXPECT_EQ("125%", PaneValueText(m_pEffect->scale(), 0, 1));
	EXPECT_EQ(2u, row(m_pEffect->position()).m_rCells.size());
	// Position has two channels, and its second cell sits 21 pixels below the first.
	EXPECT_EQ(row(m_pEffect->position()).m_rCells[0].y + 21, row(m_pEffect->position()).m_rCells[1].y);
}

TEST_F(ParamPaneTest, ASpinHalfStepsAndRepeatsAsOneStep)
{
	IntParamC* pCount = m_pEffect->count();
	// Count starts at 1; the press steps it once to 2 and starts repeating, and each repeat steps
	// it again.
	press_up(pCount);
	EXPECT_EQ(2, int_at(pCount));
	EXPECT_TRUE(m_pPane->IsRepeating());
	m_pPane->RepeatStep();
	EXPECT_EQ(3, int_at(pCount));
	m_pPane->Release();
	EXPECT_FALSE(m_pPane->IsRepeating());
	// Press, repeats and release form a single undo step, so one Undo brings the count back to 1.
	ASSERT_TRUE(undo()->CanUndo());
	EXPECT_STREQ("Edit Parameter", undo()->GetUndoName());
	EXPECT_TRUE(m_pDoc->IsModified());
	undo()->Undo();
	EXPECT_EQ(1, int_at(pCount));
}

TEST_F(ParamPaneTest, TheInPlaceEditSetsWhatIsTypedAndAnUntouchedEditLeavesNoStep)
{
	press_text(m_pGlow);
	ASSERT_NE(nullptr, m_pPane->GetEdit());
	EXPECT_EQ(CParamListPane::ID_LABEL_EDIT, m_pPane->GetEdit()->GetId());
	EXPECT_EQ("25", m_pPane->GetEdit()->GetValue());
	m_pPane->CloseEdit();
	EXPECT_FALSE(undo()->CanUndo()) << "nothing changed, nothing to undo";
	EXPECT_FALSE(m_pDoc->IsModified());

	press_text(m_pGlow);
	// The typed value applies at once: 60 per cent stores 0.6 before the edit is closed.
	type_into(m_pPane->GetEdit(), "60");
	float f = 0;
	m_pGlow->get_val(0, &f);
	EXPECT_FLOAT_EQ(0.6f, f);
	m_pPane->CloseEdit();
	EXPECT_EQ(nullptr, m_pPane->GetEdit());
	EXPECT_TRUE(undo()->CanUndo());
}

TEST_F(ParamPaneTest, ADropDownSetsThePickedLabelAndADismissedOneChangesNothing)
{
	IntParamC* pMode = m_pEffect->mode();
	std::vector<std::string> rShown;
	int iPick = -1;  // the item's position, -1 to dismiss
	// Stands in for the shown menu: records each label and returns the id of the item at iPick, or
	// wxID_NONE, which acts as a dismissal.
	m_pPane->SetPopupChooser([&](wxMenu& rMenu) {
		for (wxMenuItem* pItem : rMenu.GetMenuItems())
			rShown.push_back(std::string(pItem->GetItemLabelText().utf8_str()));
		return iPick < 0 ? wxID_NONE : rMenu.FindItemByPosition((size_t)iPick)->GetId();
	});
	press_text(pMode);
	EXPECT_EQ((std::vector<std::string>{ "Normal", "Add", "Mult" }), rShown);
	// The dismissed drop-down left no undo step.
	EXPECT_FALSE(undo()->CanUndo());
	iPick = 2;
	press_text(pMode);
	// Picking position 2, "Mult", stores 2.
	EXPECT_EQ(2, int_at(pMode));
	EXPECT_STREQ("Edit Parameter", undo()->GetUndoName());
}
