// The rollup control's layout and commands, and the path bar over it.
#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/tglbtn.h>

#include "UiTestSupport.h"
#include "sdk/LayerC.h"
#include "ui/dock/DockTypes.h"
#include "ui/panes/CPathBar.h"
#include "ui/panes/CRollupCtrl.h"
#include "ui/panes/RollupLayout.h"

TEST(RollupLayout, PagesStackUnderTheirHeadersAndTheOffsetStaysInTheContent)
{
	struct CaseS
	{
		// Each page is given as its height, whether it is expanded and whether it is enabled, in
		// that order.
		std::vector<RollupPageS> m_rPages;
		int32_t m_i32ClientHeight;
		int32_t m_i32Offset;
		int32_t m_i32Content;
		int32_t m_i32ClampedOffset;
		std::vector<int32_t> m_rHeaderTops;
	} aCases[] = {
		// All collapsed: headers 21 apart.
		{ { { 50, false, true }, { 30, false, true }, { 40, false, true } }, 200, 0, 60, 0, { 0, 21, 42 } },
		// The middle page open.
		{ { { 50, false, true }, { 30, true, true }, { 40, false, true } }, 200, 0, 90, 0, { 0, 21, 72 } },
		// A disabled page shows no window even when expanded.
		{ { { 50, true, false }, { 30, false, true } }, 200, 0, 39, 0, { 0, 21 } },
		// Taller than the client: scrolled no further than the bottom.
		{ { { 100, true, true }, { 100, true, true } }, 100, -500, 239, -139, { -139, -18 } },
		// Never below the top.
		{ { { 100, true, true }, { 100, true, true } }, 100, 40, 239, 0, { 0, 121 } },
		// Shorter than the client: no scrolling.
		{ { { 10, true, true } }, 100, -20, 28, 0, { 0 } },
		{ {}, 100, -20, 0, 0, {} },
	};
	// Trace of the open middle page: its header is at 21, its 30-pixel window runs from 39 to 69,
	// and the next header follows 3 below at 72. The content is then 60 + 30 = 90.
	for (const CaseS& c : aCases) {
		const RollupLayoutS r = LayoutRollup(c.m_rPages, 300, c.m_i32ClientHeight, c.m_i32Offset);
		// The x and width come from the 300-pixel control width alone, so they are the same in
		// every case.
		EXPECT_EQ(6, r.m_i32X);
		EXPECT_EQ(282, r.m_i32Width);
		EXPECT_EQ(c.m_i32Content, r.m_i32Content);
		EXPECT_EQ(c.m_i32ClampedOffset, r.m_i32Offset) << c.m_i32Offset;
		std::vector<int32_t> rTops;
		for (const RollupPlaceS& rPlace : r.m_rPlaces)
			rTops.push_back(rPlace.m_i32HeaderTop);
		EXPECT_EQ(c.m_rHeaderTops, rTops);
	}
	// The thumb shows the visible share.
	const RollupLayoutS r = LayoutRollup({ { 182, true, true } }, 300, 100, -50);
	// Content 18 + 182 = 200 with a client of 100. The thumb is 100 × 100 / 200 = 50 tall, and it
	// sits 50 × 100 / 200 = 25 down for the offset of −50.
	EXPECT_EQ(200, r.m_i32Content);
	EXPECT_EQ(25, r.m_i32ThumbTop);
	EXPECT_EQ(50, r.m_i32ThumbHeight);
}

// Builds a 200 × 100 rollup of three expanded pages, 40, 50 and 60 tall. Only the middle page is
// linked to gizmo 0 of a test effect.
class RollupWindowTest : public ViewDocTest
{
protected:
	RollupWindowTest()
	{
		m_pFrame = new wxFrame(nullptr, wxID_ANY, "rollup", wxPoint(0, 0), wxSize(300, 200));
		m_pRollup = new CRollupCtrl;
		// The later SetSize gives the rollup its 200 × 100 size after the pages are in.
		EXPECT_TRUE(m_pRollup->Create(0, wxRect(0, 0, 200, 100), m_pFrame, 61237));
		EXPECT_EQ("RollupCtrl", m_pRollup->GetName());
		m_pEffect = new TestEffectC;
		for (int i = 0; i < 3; i++) {
			wxWindow* pPage = new wxWindow(m_pRollup, wxID_ANY, wxDefaultPosition, wxSize(100, 40 + 10 * i));
			m_pRollup->InsertPage(kaszNames[i], pPage, true, i == 1 ? m_pEffect->get_gizmo(0) : nullptr);
		}
		m_pRollup->SetSize(0, 0, 200, 100);
	}
	~RollupWindowTest() override
	{
		// Destroying the frame also takes its child rollup and the pages. The effect is released
		// separately because the test holds its own reference.
		m_pFrame->Destroy();
		m_pEffect->release();
	}
	// Returns each header's y within the rollup, so the result shows the current scroll offset.
	std::vector<int32_t> header_tops()
	{
		std::vector<int32_t> r;
		for (int32_t i = 0; i < m_pRollup->GetPageCount(); i++)
			r.push_back(m_pRollup->GetHeader(i)->GetPosition().y);
		return r;
	}

	static constexpr const char* kaszNames[3] = { "Transform", "Attributes", "Extra" };
	wxFrame* m_pFrame;
	CRollupCtrl* m_pRollup;
	TestEffectC* m_pEffect;
};

TEST_F(RollupWindowTest, CommandsCollapseAndExpandAndKeepTheOffsetInTheContent)
{
	// Three 18-pixel headers, the three pages and two 3-pixel gaps make 210 pixels.
	EXPECT_EQ(18 * 3 + 40 + 50 + 60 + 6, m_pRollup->GetContentHeight());
	// Putting header 2 at the top would need an offset of −132, so it is clamped to 100 − 210.
	m_pRollup->ScrollToPage(2);
	// Page 2's header is 132 pixels down; the content ends 110 below the client.
	EXPECT_EQ(-110, m_pRollup->GetOffset()) << "scrolled no further than the content's end";
	EXPECT_TRUE(m_pRollup->OnCommand(ROLLUP_COLLAPSE_ALL));
	EXPECT_EQ((std::vector<int32_t>{ 0, 21, 42 }), header_tops());
	// Collapsed, the content is 60 pixels, which is shorter than the client, so the offset returns
	// to 0.
	EXPECT_EQ(0, m_pRollup->GetOffset());
	for (int32_t i = 0; i < 3; i++) {
		EXPECT_FALSE(m_pRollup->GetPage(i)->IsShown());
		// The headers are toggle buttons, and their value follows the page's expanded state.
		EXPECT_FALSE(m_pRollup->GetHeader(i)->GetValue());
	}
	EXPECT_TRUE(m_pRollup->OnCommand(ROLLUP_EXPAND_ALL));
	EXPECT_EQ(18 * 3 + 40 + 50 + 60 + 6, m_pRollup->GetContentHeight());
	EXPECT_LE(m_pRollup->GetOffset(), 0);
	EXPECT_GE(m_pRollup->GetOffset(), 100 - m_pRollup->GetContentHeight());
	for (int32_t i = 0; i < 3; i++)
		EXPECT_TRUE(m_pRollup->GetPage(i)->IsShown());

	EXPECT_TRUE(m_pRollup->OnCommand(ROLLUP_TOGGLE_FIRST + 2));
	EXPECT_FALSE(m_pRollup->IsPageExpanded(2));
	// Only three pages exist, so a toggle command for a fourth is not handled.
	EXPECT_FALSE(m_pRollup->OnCommand(ROLLUP_TOGGLE_FIRST + 3));

	wxMenu* pMenu = m_pRollup->BuildContextMenu();
	EXPECT_EQ("Expand all", pMenu->GetLabelText(ROLLUP_EXPAND_ALL));
	EXPECT_EQ("Collapse all", pMenu->GetLabelText(ROLLUP_COLLAPSE_ALL));
	EXPECT_EQ("Extra", pMenu->GetLabelText(ROLLUP_TOGGLE_FIRST + 2));
	// The toggle items are checked by expanded state: page 0 is still open, and page 2 was just
	// collapsed.
	EXPECT_TRUE(pMenu->IsChecked(ROLLUP_TOGGLE_FIRST));
	EXPECT_FALSE(pMenu->IsChecked(ROLLUP_TOGGLE_FIRST + 2));
	// The caller owns the menu that BuildContextMenu returns.
	delete pMenu;
}

TEST_F(RollupWindowTest, ALinkedPageKeepsItsGizmosOpenFlagAndRefreshesTheTimeline)
{
	GizmoC* pGizmo = m_pEffect->get_gizmo(0);
	// Flag bit 1 on the linked gizmo mirrors whether page 1 is expanded. Changing it posts
	// HINT_REPAINT to the test host.
	pGizmo->add_flags(1);
	m_rHost.m_rHints.clear();
	m_pRollup->ExpandPage(1, false);
	EXPECT_EQ(0, pGizmo->get_flags() & 1);
	EXPECT_EQ((std::vector<int32_t>{ HINT_REPAINT }), m_rHost.m_rHints);
	// A header click toggles its page.
	wxCommandEvent rClick(wxEVT_TOGGLEBUTTON, m_pRollup->GetHeader(1)->GetId());
	rClick.SetEventObject(m_pRollup->GetHeader(1));
	// A toggle-button event is a command event, so it travels up from the header to the rollup.
	m_pRollup->GetHeader(1)->HandleWindowEvent(rClick);
	EXPECT_TRUE(m_pRollup->IsPageExpanded(1));
	EXPECT_EQ(1, pGizmo->get_flags() & 1);
	// Pages without a link leave the document alone.
	m_rHost.m_rHints.clear();
	m_pRollup->ExpandPage(0, false);
	EXPECT_TRUE(m_rHost.m_rHints.empty());
}

TEST_F(RollupWindowTest, TheWheelScrollsByAQuarterOfItsDeltaAndTakesTheEditFocus)
{
	m_pDoc->SetEditFocus(1);
	wxMouseEvent rWheel(wxEVT_MOUSEWHEEL);
	// One wheel notch, a rotation of −120 over a delta of 120, moves the offset by 120 / 4 = 30.
	rWheel.m_wheelRotation = -120;
	rWheel.m_wheelDelta = 120;
	m_pRollup->HandleWindowEvent(rWheel);
	EXPECT_EQ(-30, m_pRollup->GetOffset());
	// Wheeling moves the document's edit focus to 5.
	EXPECT_EQ(5, m_pDoc->GetEditFocus());
	m_pRollup->HandleWindowEvent(rWheel);
	m_pRollup->HandleWindowEvent(rWheel);
	m_pRollup->HandleWindowEvent(rWheel);
	m_pRollup->HandleWindowEvent(rWheel);
	m_pRollup->HandleWindowEvent(rWheel);
	m_pRollup->HandleWindowEvent(rWheel);
	// Seven notches would reach −210, but the offset stops at 100 − 210 = −110 from the fourth
	// notch on.
	EXPECT_EQ(100 - m_pRollup->GetContentHeight(), m_pRollup->GetOffset());
}

TEST_F(RollupWindowTest, ThePathBarNamesTheEffectOverItsRollup)
{
	CPathBar* pBar = new CPathBar;
	// The path bar creates its own rollup as a child, below the caption.
	ASSERT_TRUE(pBar->Create("Path", m_pFrame, wxSize(250, 200), true, 61300, WS_CHILD | WS_VISIBLE | CBRS_TOP));
	pBar->SetSize(0, 0, 250, 200);
	pBar->UpdateNonClient();
	ASSERT_NE(nullptr, pBar->GetRollup());
	EXPECT_EQ(CPathBar::ID_ROLLUP, pBar->GetRollup()->GetId());
	EXPECT_EQ(CPathBar::CAPTION_HEIGHT, pBar->GetRollup()->GetPosition().y);
	EXPECT_EQ(pBar->GetClientWindow()->GetClientSize().x, pBar->GetRollup()->GetSize().x);
	// With no effect set, the caption shows dashes.
	EXPECT_EQ("---", pBar->CaptionText());

	LayerC* pLayer = add_layer();
	pLayer->set_name("Back");
	TestEffectC* pEffect = add_effect(pLayer, Vector2C(0, 0), Vector2C(1, 1), false);
	pEffect->set_name("Glow");
	scene()->set_name("Main");
	pBar->SetEffect(pEffect);
	// The caption joins the scene, layer and effect names with " / ".
	EXPECT_EQ("Main / Back / Glow", pBar->CaptionText());
}
