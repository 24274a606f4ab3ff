// The tab controls: the shaded painting read from a recording painter, the
// draw mode and style, the tab strip's bookkeeping, and a real click.
#include <vector>

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/imaglist.h>
#include <wx/uiaction.h>

#include "app/CommandIds.h"
#include "common/ShownOnScreen.h"
#include "ui/EventPump.h"
#include "ui/paint/RecordingPainter.h"
#include "ui/tabs/CImageTabCtrl.h"

namespace {

// One tab as painted in draw mode 2: its fill (the first band of a
// gradient), its caption and its edges.
struct PaintedTab
{
	std::vector<PaintOp> m_rFills;
	PaintOp m_rText = PaintOp(PaintOp::TEXT, wxPoint());
	std::vector<PaintOp> m_rEdges;
	const PaintOp* m_pGlyph = nullptr;
};

class TabCtrlTest : public ::testing::Test
{
protected:
	void SetUp() override
	{
		m_iOldStyle = CImageTabCtrl::GetDrawStyle();
		CImageTabCtrl::SetDrawStyle(true, 0x11);
		m_pFrame = new wxFrame(nullptr, wxID_ANY, "tabs", wxPoint(0, 0), wxSize(400, 100));
		m_pTabs = new CImageTabCtrl;
		ASSERT_TRUE(m_pTabs->Create(m_pFrame, ID_SCENE_TABS, wxPoint(0, 0), wxSize(400, 23)));
		m_pTabs->SetPalette(UiPalette::Classic());
		ASSERT_TRUE(m_pTabs->SetDrawMode(2));
		m_pTabs->InsertItem(0, "One");
		m_pTabs->InsertItem(1, "Two");
		m_pTabs->InsertItem(2, "Three");
		m_pTabs->SetCurSel(1);
	}
	void TearDown() override
	{
		m_pFrame->Destroy();
		CImageTabCtrl::SetDrawStyle(true, m_iOldStyle);
	}

	// The tabs in painting order, read from the operations after the main
	// border: each tab's fills, then its caption, then its three or two edges.
	std::vector<PaintedTab> PaintTabs()
	{
		m_rPainter.Clear();
		m_pTabs->Render(m_rPainter);
		std::vector<PaintedTab> rTabs;
		PaintedTab rTab;
		bool bInTabs = false;
		for (const PaintOp& rOp : m_rPainter.GetOps()) {
			if (rOp.m_eKind == PaintOp::TEXT) {
				rTab.m_rText = rOp;
				bInTabs = true;
			} else if (rOp.m_eKind == PaintOp::LINE) {
				rTab.m_rEdges.push_back(rOp);
			} else if (rOp.m_eKind == PaintOp::GLYPH) {
				rTab.m_pGlyph = &rOp;
			} else if (rOp.m_eKind == PaintOp::FILL) {
				if (!rTab.m_rEdges.empty()) {
					rTabs.push_back(rTab);
					rTab = PaintedTab();
				}
				rTab.m_rFills.push_back(rOp);
			}
		}
		if (bInTabs)
			rTabs.push_back(rTab);
		return rTabs;
	}

	int m_iOldStyle = 0;
	wxFrame* m_pFrame = nullptr;
	CImageTabCtrl* m_pTabs = nullptr;
	RecordingPainter m_rPainter;
};

}

TEST_F(TabCtrlTest, TimelineStyleShadesUnselectedTabsAndRaisesTheSelectedOneLast)
{
	std::vector<PaintedTab> rTabs = PaintTabs();
	ASSERT_EQ(3u, rTabs.size());
	// The main border's fills came first and are not a tab.
	rTabs.front().m_rFills.erase(rTabs.front().m_rFills.begin(), rTabs.front().m_rFills.end() - 1);

	struct Expected
	{
		const char* szCaption;
		ColorRef cFill, cText, cDark;
		int iItem;
	};
	const Expected kOrder[] = {
		{ "Three", 0xACACAC, 0x606060, 0x818181, 2 },
		{ "One", 0xACACAC, 0x606060, 0x818181, 0 },
		{ "Two", 0xC0C0C0, 0x000000, 0x909090, 1 },
	};
	for (int i = 0; i < 3; i++) {
		const PaintedTab& rTab = rTabs[i];
		const Expected& rExpected = kOrder[i];
		SCOPED_TRACE(rExpected.szCaption);
		ASSERT_EQ(1u, rTab.m_rFills.size());
		EXPECT_EQ(rExpected.cFill, rTab.m_rFills[0].m_cColor);
		EXPECT_EQ(rExpected.szCaption, rTab.m_rText.m_sText);
		EXPECT_EQ(rExpected.cText, rTab.m_rText.m_cColor);
		ASSERT_EQ(3u, rTab.m_rEdges.size());
		EXPECT_EQ(0xFFFFFFu, rTab.m_rEdges[0].m_cColor);
		EXPECT_EQ(0xFFFFFFu, rTab.m_rEdges[1].m_cColor);
		EXPECT_EQ(rExpected.cDark, rTab.m_rEdges[2].m_cColor);
		// Left, top and right edges of the tab's place.
		PaintRect rItem = m_pTabs->GetItemRect(rExpected.iItem);
		EXPECT_EQ(rItem.left, rTab.m_rEdges[0].m_rPoints[0].x);
		EXPECT_EQ(rItem.right - 1, rTab.m_rEdges[2].m_rPoints[0].x);
		// The caption stays inside its tab.
		EXPECT_GE(rTab.m_rText.m_rPoints[0].x, rItem.left + 3);
		EXPECT_LE(rTab.m_rText.m_rPoints[0].x + m_rPainter.TextExtent(rTab.m_rText.m_sText).x, rItem.right - 3);
	}
	// The selected tab reaches 2 pixels higher and its caption 1 pixel lower
	// than its top allows the others.
	EXPECT_EQ(rTabs[0].m_rFills[0].m_rRect.top - 2, rTabs[2].m_rFills[0].m_rRect.top);
	EXPECT_EQ(rTabs[0].m_rText.m_rPoints[0].y - 1, rTabs[2].m_rText.m_rPoints[0].y);
	EXPECT_EQ(rTabs[0].m_rFills[0].m_rRect.bottom + 1, rTabs[2].m_rFills[0].m_rRect.bottom);
}

TEST_F(TabCtrlTest, MainBorderRunsTwoPixelsAboveTheDisplayArea)
{
	m_pTabs->DeleteAllItems();
	PaintTabs();
	const std::vector<PaintOp>& rOps = m_rPainter.GetOps();
	ASSERT_FALSE(rOps.empty());
	// The last fill is the dark bottom of the one-pixel 3-D line.
	const PaintOp& rLast = rOps.back();
	EXPECT_EQ(PaintOp::FILL, rLast.m_eKind);
	EXPECT_EQ(0x818181u, rLast.m_cColor);
	int iLine = m_pTabs->GetDisplayRect().top - 2;
	EXPECT_EQ(PaintRect(0, iLine, 400, iLine + 1), rLast.m_rRect);
}

TEST_F(TabCtrlTest, ErasingFillsTheFaceAroundTheTabs)
{
	PaintTabs();
	const std::vector<PaintOp>& rOps = m_rPainter.GetOps();
	ASSERT_GE(rOps.size(), 4u);
	// The union of the three tabs, then the bands above it, left of the
	// first tab and right of the last (from the widened union's width − 2).
	PaintRect rFirst = m_pTabs->GetItemRect(0);
	PaintRect rLast = m_pTabs->GetItemRect(2);
	int iHeight = rFirst.Height();
	int iWideWidth = rLast.right - rFirst.left + 4;
	wxSize rClient = m_pTabs->GetClientSize();
	const PaintRect kBands[] = { PaintRect(0, 0, rClient.x, rClient.y), PaintRect(0, 0, rClient.x, rFirst.top),
		PaintRect(0, 0, 2, iHeight + 2), PaintRect(iWideWidth - 2, 0, rClient.x, iHeight + 2) };
	for (int i = 0; i < 4; i++) {
		SCOPED_TRACE(i);
		EXPECT_EQ(PaintOp::FILL, rOps[i].m_eKind);
		EXPECT_EQ(kBands[i], rOps[i].m_rRect);
		EXPECT_EQ(0xC0C0C0u, rOps[i].m_cColor);
	}
}

TEST_F(TabCtrlTest, CaptionsAreEllipsisedShiftedByTheImageAndKeepTheirAmpersand)
{
	m_pTabs->SetItemText(0, "A caption far too long for a tab of ninety-six pixels");
	m_pTabs->SetItemText(2, "Rock & Roll");
	std::vector<PaintedTab> rTabs = PaintTabs();
	ASSERT_EQ(3u, rTabs.size());
	const PaintOp& rLong = rTabs[1].m_rText;
	EXPECT_TRUE(rLong.m_sText.EndsWith("...")) << rLong.m_sText;
	wxString sKept = rLong.m_sText.Left(rLong.m_sText.length() - 3);
	EXPECT_FALSE(sKept.empty());
	EXPECT_TRUE(wxString("A caption far too long").StartsWith(sKept)) << sKept;
	PaintRect rItem = m_pTabs->GetItemRect(0);
	EXPECT_LE(m_rPainter.TextExtent(rLong.m_sText).x, rItem.Width() - 6);
	EXPECT_EQ("Rock & Roll", rTabs[0].m_rText.m_sText);

	// With an image list the image sits at the text area's corner and the
	// caption is centred in what is left 19 pixels further right.
	wxImageList rImages(16, 16, true);
	rImages.Add(wxBitmap(32, 16, 24), wxColour(0xFF, 0x00, 0xFF));
	m_pTabs->SetItemImage(2, 1);
	m_pTabs->SetImageList(&rImages);
	rTabs = PaintTabs();
	ASSERT_EQ(3u, rTabs.size());
	rItem = m_pTabs->GetItemRect(2);
	ASSERT_NE(nullptr, rTabs[0].m_pGlyph);
	EXPECT_EQ(1, rTabs[0].m_pGlyph->m_iImage);
	EXPECT_EQ(wxPoint(rItem.left + 3, rItem.top + 3), rTabs[0].m_pGlyph->m_rPoints[0]);
	int iLeft = rItem.left + 3 + 19;
	int iRight = rItem.right - 3;
	int iWidth = m_rPainter.TextExtent(rTabs[0].m_rText.m_sText).x;
	EXPECT_EQ(iLeft + (iRight - iLeft - iWidth) / 2, rTabs[0].m_rText.m_rPoints[0].x);
	m_pTabs->SetImageList(nullptr);
}

TEST_F(TabCtrlTest, GradientComesInBandsOfTwoRowsOnDeepDisplaysOnly)
{
	CImageTabCtrl::SetDrawStyle(true, 0x19);
	std::vector<PaintedTab> rTabs = PaintTabs();
	ASSERT_EQ(3u, rTabs.size());
	// An unselected tab: from 0xACACAC down towards ScaleColor(face, 0.7) =
	// 0x868686 over the tab's height, each step truncated toward zero.
	const std::vector<PaintOp>& rBands = rTabs[1].m_rFills;
	PaintRect rItem = m_pTabs->GetItemRect(0);
	int iHeight = rItem.Height();
	ASSERT_EQ((size_t)(iHeight + 1) / 2, rBands.size());
	for (size_t i = 0; i < rBands.size(); i++) {
		int iRow = 2 * (int)i;
		EXPECT_EQ(PaintRect(rItem.left, rItem.top + iRow, rItem.right, rItem.top + iRow + 2), rBands[i].m_rRect);
		int iChannel = 0xAC - (iRow * (0xAC - 0x86)) / iHeight;
		EXPECT_EQ(MakeColorRef(iChannel, iChannel, iChannel), rBands[i].m_cColor) << "band " << i;
	}

	UiPalette rShallow = UiPalette::Classic();
	rShallow.m_iDisplayDepth = 8;
	m_pTabs->SetPalette(rShallow);
	rTabs = PaintTabs();
	ASSERT_EQ(3u, rTabs.size());
	EXPECT_EQ(1u, rTabs[1].m_rFills.size());
}

TEST_F(TabCtrlTest, TabColoursFollowTheDrawStyle)
{
	UiPalette rPalette = UiPalette::Classic();
	rPalette.m_cButtonFace = 0x808080;
	m_pTabs->SetPalette(rPalette);
	struct Case
	{
		int iStyle;
		bool bSelected;
		ColorRef cExpected;
	};
	const Case kCases[] = {
		{ 0x00, false, 0x737373 },
		{ 0x01, false, 0x808080 },
		{ 0x11, false, 0x737373 },
		{ 0x10, false, 0x737373 },
		{ 0x00, true, 0x808080 },
		{ 0x04, true, 0xB3B3B3 },
		{ 0x15, true, 0xB3B3B3 },
	};
	for (const Case& r : kCases) {
		CImageTabCtrl::SetDrawStyle(true, r.iStyle);
		EXPECT_EQ(r.cExpected, m_pTabs->GetTabColor(r.bSelected)) << "style " << r.iStyle << " " << r.bSelected;
	}
	CImageTabCtrl::SetDrawStyle(false, 0x11);
	EXPECT_EQ(0, CImageTabCtrl::GetDrawStyle());
	EXPECT_EQ(0x000000u, m_pTabs->GetTabTextColor(true));
	EXPECT_EQ(0x404040u, m_pTabs->GetTabTextColor(false));
}

TEST_F(TabCtrlTest, DrawModeOutsideZeroToTwoIsRefused)
{
	EXPECT_FALSE(m_pTabs->SetDrawMode(3));
	EXPECT_FALSE(m_pTabs->SetDrawMode(-1));
	EXPECT_EQ(2, m_pTabs->GetDrawMode());
	EXPECT_TRUE(m_pTabs->IsOwnerDraw());

	// Mode 0: plain tabs, every caption in window text.
	EXPECT_TRUE(m_pTabs->SetDrawMode(0));
	EXPECT_FALSE(m_pTabs->IsOwnerDraw());
	PaintTabs();
	for (const PaintOp& rOp : m_rPainter.GetOps()) {
		if (rOp.m_eKind == PaintOp::TEXT) {
			EXPECT_EQ(0x000000u, rOp.m_cColor) << rOp.m_sText;
		}
	}

	// Mode 1: plain frames, the insides through DrawItem.
	EXPECT_TRUE(m_pTabs->SetDrawMode(1));
	EXPECT_TRUE(m_pTabs->IsOwnerDraw());
	PaintTabs();
	int iShaded = 0;
	for (const PaintOp& rOp : m_rPainter.GetOps())
		iShaded += rOp.m_eKind == PaintOp::TEXT && rOp.m_cColor == 0x606060;
	EXPECT_EQ(2, iShaded);

	// A control made while a draw style is set draws its owner's way even in
	// mode 0.
	CImageTabCtrl rLater;
	ASSERT_TRUE(rLater.Create(m_pFrame, wxID_ANY));
	EXPECT_EQ(0, rLater.GetDrawMode());
	EXPECT_TRUE(rLater.IsOwnerDraw());
}

TEST(TabStrip, KeepsTheSelectionOnItsTabAndHitsFixedWidthTabs)
{
	TabStrip rStrip;
	EXPECT_EQ(-1, rStrip.GetSelection());
	EXPECT_EQ(0, rStrip.Insert(0, "a", -1, 10));
	EXPECT_EQ(0, rStrip.GetSelection());
	EXPECT_EQ(1, rStrip.Insert(99, "c", -1, 30));
	EXPECT_EQ(1, rStrip.Insert(1, "b", -1, 20));
	EXPECT_EQ(0, rStrip.Insert(0, "z", -1, 0));
	EXPECT_EQ(1, rStrip.GetSelection());  // still "a"
	EXPECT_EQ(1, rStrip.SetSelection(3));
	EXPECT_EQ(-1, rStrip.SetSelection(4));
	EXPECT_EQ(3, rStrip.GetSelection());
	EXPECT_TRUE(rStrip.Remove(1));
	EXPECT_EQ(2, rStrip.GetSelection());
	EXPECT_EQ(30u, rStrip.GetItem(2)->m_uData);
	EXPECT_TRUE(rStrip.Remove(2));
	EXPECT_EQ(-1, rStrip.GetSelection());
	EXPECT_FALSE(rStrip.Remove(2));
	EXPECT_EQ(nullptr, rStrip.GetItem(2));

	rStrip.SetTabHeight(18);
	PaintRect rSecond = rStrip.GetItemRect(1);
	EXPECT_EQ(PaintRect(2 + 96, 2, 2 + 192, 20), rSecond);
	EXPECT_EQ(1, rStrip.HitTest(rSecond.left, rSecond.top));
	EXPECT_EQ(0, rStrip.HitTest(rSecond.left - 1, rSecond.bottom - 1));
	EXPECT_EQ(-1, rStrip.HitTest(rSecond.left, rSecond.bottom));
	EXPECT_EQ(-1, rStrip.HitTest(rSecond.right, 5));
	EXPECT_EQ(22, rStrip.GetDisplayRect(300, 40).top);
}

TEST_F(TabCtrlTest, AClickSelectsItsTabAndTellsTheParentOnce)
{
	// Away from where other windows open, and over any that another test
	// left there.
	m_pFrame->SetPosition(wxPoint(860, 880));
	m_pFrame->Show();
	m_pFrame->Raise();
	ASSERT_TRUE(PumpUntil([this] { return IsActiveOnScreen(m_pTabs); }));
	std::vector<int> rChanges;
	m_pFrame->Bind(VK_EVT_TAB_SELCHANGE, [&](wxCommandEvent& e) {
		EXPECT_EQ(ID_SCENE_TABS, e.GetId());
		rChanges.push_back(e.GetInt());
	});
	int iUps = 0;
	m_pTabs->Bind(wxEVT_LEFT_UP, [&](wxMouseEvent& e) {
		iUps++;
		e.Skip();
	});

	PaintRect rThird = m_pTabs->GetItemRect(2);
	wxUIActionSimulator rSim;
	for (int iClick = 1; iClick <= 2; iClick++) {
		rSim.MouseMove(m_pTabs->ClientToScreen(wxPoint(rThird.left + 20, rThird.top + 5)));
		rSim.MouseClick();
		ASSERT_TRUE(PumpUntil([&] { return iUps == iClick; }));
		// The second click hits the tab already selected.
		EXPECT_EQ(std::vector<int>{ 2 }, rChanges);
		EXPECT_EQ(2, m_pTabs->GetCurSel());
	}
}
