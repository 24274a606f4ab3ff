// The timeline bar in the running program: its children where the geometry
// puts them, the scene tabs and the play button.
#include <algorithm>
#include <set>

#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/settings.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>

#include <gtk/gtk.h>

#include "AppSession.h"
#include "app/SceneImportC.h"
#include "sdk/FileListC.h"
#include "sdk/LayerC.h"
#include "sdk/SceneC.h"
#include "ui/controls/CFlatButton.h"
#include "ui/controls/MappedBitmap.h"
#include "ui/paint/ColorRef.h"
#include "ui/paint/ComposedPainting.h"
#include "ui/tabs/CImageTabCtrl.h"
#include "ui/timeline/CTimelineBar.h"
#include "ui/timeline/TimelineSettings.h"

namespace {

CTimelineBar* timeline()
{
	return frame() ? frame()->GetTimelineBar() : nullptr;
}

// The pixels a flat button paints.
wxImage painted(CFlatButton* pButton)
{
	const wxSize rSize = pButton->GetSize();
	wxBitmap rBitmap(rSize.GetWidth(), rSize.GetHeight(), 24);
	{
		wxMemoryDC rDC(rBitmap);
		pButton->Render(rDC);
	}
	return rBitmap.ConvertToImage();
}

bool same_pixels(const wxImage& a, const wxImage& b)
{
	return a.GetSize() == b.GetSize()
		&& std::equal(a.GetData(), a.GetData() + a.GetWidth() * a.GetHeight() * 3, b.GetData());
}

}

class TimelineBarWindow : public AppSession
{
protected:
	// Shows rows just added to the document: the bar repaints its picture.
	bool show_new_rows(CTimelineBar* pBar)
	{
		ComposedPainting* pPainting = pBar->GetPainting();
		// The picture made before the rows came in is already there: wait
		// for a paint after the refresh.
		const int iPaints = pPainting->GetPaintCount();
		doc()->InvalidateRows();
		frame()->Refresh(HINT_REPAINT, 0);
		const bool bShown = pump_until([&] {
			return pBar->GetClientWindow()->IsShownOnScreen() && pPainting->GetCache().IsOk()
				&& pPainting->GetPaintCount() > iPaints;
		});
		settle();
		return bShown;
	}
};

TEST_F(TimelineBarWindow, ChildrenSitWhereTheGeometryPutsThemAfterARealLayout)
{
	ASSERT_TRUE(start());
	CTimelineBar* pBar = timeline();
	ASSERT_NE(pBar, nullptr);
	ASSERT_TRUE(pBar->IsCreated());
	EXPECT_EQ(frame()->GetDockingBar(ID_TIMELINE_BAR), pBar);
	wxWindow* pClient = pBar->GetClientWindow();
	ASSERT_TRUE(pump_until([&] {
		return pClient->IsShownOnScreen() && pClient->GetClientSize().GetWidth() > 600
			&& pBar->GetChildWindow(TimelineGeometry::CHILD_TABS)->GetSize().GetWidth()
			== pClient->GetClientSize().GetWidth();
	}));
	settle();

	const wxSize rSize = pClient->GetClientSize();
	TimelineGeometryInput rIn;
	rIn.m_rClient = PaintRect(0, 0, rSize.GetWidth(), rSize.GetHeight());
	rIn.m_i32ScrollV = wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, pClient);
	rIn.m_i32ScrollH = wxSystemSettings::GetMetric(wxSYS_HSCROLL_Y, pClient);
	rIn.m_i32ListRight = TimelineSettings().m_i32ListWidth;
	const TimelineGeometry g = ComputeTimelineGeometry(rIn);
	// The defaults: list 380 wide under a 32-pixel waveform.
	EXPECT_EQ(pBar->GetGeometry().m_rList, g.m_rList);
	EXPECT_EQ(g.m_rList.top, 90);
	EXPECT_EQ(g.m_rList.right, 380);
	for (int i = 0; i < TimelineGeometry::CHILD_COUNT; i++) {
		const TimelineChildRect& r = g.m_aChildren[i];
		EXPECT_EQ(pBar->GetChildWindow((TimelineGeometry::Child)i)->GetRect(), wxRect(r.x, r.y, r.cx, r.cy))
			<< "child " << i;
	}
	EXPECT_EQ(pBar->GetChildWindow(TimelineGeometry::CHILD_ZOOM_LABEL)->GetPosition().x, 400);
	EXPECT_EQ(pBar->GetChildWindow(TimelineGeometry::CHILD_HSCROLL)->GetPosition().x, 462);
}

TEST_F(TimelineBarWindow, ATabClickMakesItsSceneCurrent)
{
	ASSERT_TRUE(start());
	CTimelineBar* pBar = timeline();
	ASSERT_NE(pBar, nullptr);
	SceneImportC* pFile = new SceneImportC;
	pFile->get_scene()->set_name("Second");
	doc()->GetFileList()->add_file(pFile, nullptr);
	doc()->RebuildViewStates();
	frame()->Refresh(HINT_RELOAD, 0);
	CImageTabCtrl* pTabs = pBar->GetSceneTabs();
	ASSERT_EQ(pTabs->GetItemCount(), 2);
	EXPECT_EQ(pTabs->GetItemText(1), "Second");
	ASSERT_TRUE(pump_until([&] { return pTabs->IsShownOnScreen() && !pTabs->GetItemRect(1).IsEmpty(); }));

	const PaintRect r = pTabs->GetItemRect(1);
	wxMouseEvent rPress(wxEVT_LEFT_DOWN);
	rPress.SetPosition(wxPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2));
	rPress.SetLeftDown(true);
	rPress.SetEventObject(pTabs);
	pTabs->HandleWindowEvent(rPress);
	EXPECT_EQ(pTabs->GetCurSel(), 1);
	EXPECT_EQ(doc()->GetCurrentScene(), pFile->get_scene());
}

TEST_F(TimelineBarWindow, PlaySwapsTheGlyphAndTheViewPlays)
{
	ASSERT_TRUE(start());
	CTimelineBar* pBar = timeline();
	ASSERT_NE(pBar, nullptr);
	doc()->GetMainScene()->set_duration(4096);
	CFlatButton* pPlay = pBar->GetButton(ID_TIMELINE_PLAY);
	ASSERT_TRUE(pump_until([&] { return pPlay->IsShownOnScreen() && pPlay->GetSize() == wxSize(40, 20); }));
	const wxImage rPlayGlyph = painted(pPlay);
	// A button like it showing the pause glyph, for comparison; in a frame
	// of its own, which it leaves with the frame.
	wxFrame* pOther = new wxFrame(nullptr, wxID_ANY, "reference");
	CFlatButton* pPause = new CFlatButton;
	ASSERT_TRUE(pPause->Create(pOther, wxID_ANY, wxString(), wxPoint(0, 0), wxSize(40, 20)));
	pPause->SetFlat(false);
	const wxBitmap rPauseBitmap = LoadMappedBitmap(IDB_PAUSE);
	pPause->SetBitmaps(rPauseBitmap);
	const wxImage rPauseGlyph = painted(pPause);
	pOther->Destroy();
	ASSERT_FALSE(same_pixels(rPlayGlyph, rPauseGlyph));

	m_rClock.set_milliseconds(1000);
	wxCommandEvent rClick(wxEVT_BUTTON, ID_TIMELINE_PLAY);
	rClick.SetEventObject(pPlay);
	pPlay->ProcessWindowEvent(rClick);
	EXPECT_TRUE(view()->IsPlaying());
	EXPECT_TRUE(same_pixels(painted(pPlay), rPauseGlyph));
	// 16 frames of 128 ticks a second: half a second on, frame 8, and the
	// time text follows.
	m_rClock.set_milliseconds(1500);
	ASSERT_TRUE(pump_until([] { return doc()->GetCurrentTime() == 1024; }));
	EXPECT_EQ(pBar->GetTimeEdit()->GetValue(), "0:00:00:08");

	// The frame's Play command stops through the same toggle.
	command(ID_PLAY);
	EXPECT_FALSE(view()->IsPlaying());
	EXPECT_TRUE(same_pixels(painted(pPlay), rPlayGlyph));
}

namespace {

// The columns of a client row of the bar whose screen pixels are the
// composed picture's inverted; null when the screen could not be read.
std::unique_ptr<std::set<int>> inverted_columns(
	CTimelineBar* pBar, int y, int x0, int x1, const std::function<void()>& fSettle)
{
	wxWindow* pClient = pBar->GetClientWindow();
	void* pTop = wxGetTopLevelParent(pClient)->GetHandle();
	const wxPoint rAt = pClient->ClientToScreen(wxPoint(x0, y));
	std::vector<unsigned char> rRgb;
	bool bRead = false;
	for (int iTry = 0; iTry < 20 && !bRead; iTry++) {
		RaiseTopLevel(pTop);
		fSettle();
		bRead = ReadScreenRect(pTop, rAt.x, rAt.y, x1 - x0, 1, rRgb);
	}
	if (!bRead)
		return nullptr;
	const wxImage rCache = pBar->GetPainting()->GetCache().ConvertToImage();
	std::unique_ptr<std::set<int>> r(new std::set<int>);
	for (int x = x0; x < x1; x++) {
		const unsigned char* p = &rRgb[(size_t)(x - x0) * 3];
		const unsigned char a[3] = { rCache.GetRed(x, y), rCache.GetGreen(x, y), rCache.GetBlue(x, y) };
		if (p[0] == 255 - a[0] && p[1] == 255 - a[1] && p[2] == 255 - a[2])
			r->insert(x);
	}
	return r;
}

}

TEST_F(TimelineBarWindow, EachPlayStepShowsOneCursorAndTheSelectedCell)
{
	ASSERT_TRUE(start());
	CTimelineBar* pBar = timeline();
	ASSERT_NE(pBar, nullptr);
	// A selected layer over a plain one.
	LayerC* pSelected = doc()->GetMainScene()->add_layer();
	pSelected->add_flags(ITEM_SELECTED);
	doc()->GetMainScene()->add_layer();
	ASSERT_TRUE(show_new_rows(pBar));
	ComposedPainting* pPainting = pBar->GetPainting();
	ASSERT_GE(doc()->GetRowCount(), 2);

	const TimelineGeometry& g = pBar->GetGeometry();
	const int W = pBar->GetFrameWidth();
	const int K = pBar->GetTicksPerFrame();
	const int n = pBar->GetVisibleFrames();
	const int i32Left = g.m_rKeys.left + 1, i32Right = g.m_rKeys.right - 1;
	auto row_y = [&](int i) { return g.m_rKeys.top + doc()->GetRow(i)->m_i32Top - pBar->GetVScrollPos() + 8; };
	const int ySelected = doc()->GetRow(0)->is_selected() ? row_y(0) : row_y(1);
	const int yPlain = doc()->GetRow(0)->is_selected() ? row_y(1) : row_y(0);
	for (int i = 0; i < 10; i++) {
		// The last steps leave the view: the bar scrolls.
		const int i32Frame = i * (n / 8);
		SCOPED_TRACE(i32Frame);
		const int iPaints = pPainting->GetPaintCount();
		pBar->SetPlayTime(i32Frame * K);
		ASSERT_TRUE(pump_until([&] { return pPainting->GetPaintCount() > iPaints; }));
		settle();
		const int F = pBar->GetFirstVisibleFrame();
		ASSERT_LE(F, i32Frame);
		ASSERT_GT(F + n, i32Frame);
		const int xc = g.m_rRuler.left + (i32Frame - F) * W + 1;
		const int x = xc + W / 2;
		// The cursor is clipped to the key area less its edges: the last
		// visible frame's cell may reach the edge, which stays as it is.
		auto clipped = [&](int x0, int x1) {
			std::set<int> r;
			for (int k = std::max(x0, i32Left); k < std::min(x1, i32Right); k++)
				r.insert(k);
			return r;
		};
		const std::set<int> rLine = clipped(x, x + 1), rCell = clipped(xc, xc + W);
		ASSERT_FALSE(rLine.empty());
		struct Case
		{
			int m_iY;
			std::set<int> m_rColumns;
		};
		for (const Case& c : { Case{ g.m_rWaveform.top + 3, rLine }, Case{ g.m_rRuler.bottom - 3, {} },
				 Case{ yPlain, rLine }, Case{ ySelected, rCell } }) {
			std::unique_ptr<std::set<int>> pColumns = inverted_columns(pBar, c.m_iY, i32Left, i32Right, [this] { settle(); });
			ASSERT_NE(pColumns, nullptr);
			EXPECT_EQ(*pColumns, c.m_rColumns) << "row " << c.m_iY;
		}
	}
}

TEST_F(TimelineBarWindow, ANewDocumentShowsItsMainSceneTabAndAllOfTheTime)
{
	ASSERT_TRUE(start());
	CTimelineBar* pBar = timeline();
	ASSERT_NE(pBar, nullptr);
	ComposedPainting* pPainting = pBar->GetPainting();
	ASSERT_TRUE(pump_until([&] { return pPainting->GetPaintCount() > 0; }));
	CImageTabCtrl* pTabs = pBar->GetSceneTabs();
	ASSERT_EQ(pTabs->GetItemCount(), 1);
	EXPECT_EQ(pTabs->GetItemText(0), "Main Scene");
	EXPECT_EQ(pTabs->GetCurSel(), 0);

	// The widest time the edit shows in the minutes a demo runs.
	wxTextCtrl* pEdit = pBar->GetTimeEdit();
	ASSERT_EQ(pEdit->GetSize().GetWidth(), 75);
	pBar->SetCurrentTime(8 * 3600 * 16 - 1, false);
	settle();
	GtkEntry* pEntry = GTK_ENTRY(pEdit->GetHandle());
	int iWidth = 0, iHeight = 0;
	pango_layout_get_pixel_size(gtk_entry_get_layout(pEntry), &iWidth, &iHeight);
	GdkRectangle rArea;
	gtk_entry_get_text_area(pEntry, &rArea);
	EXPECT_LE(iWidth, rArea.width) << pEdit->GetValue();
	EXPECT_LE(iHeight, rArea.height + 2) << pEdit->GetValue();
}

// The bar's paint draws the key area: a layer row carries the measure
// fill in its frame columns; the space under the last row stays white.
TEST_F(TimelineBarWindow, TheKeyAreaShowsALayerRowsMeasures)
{
	ASSERT_TRUE(start());
	CTimelineBar* pBar = timeline();
	ASSERT_NE(pBar, nullptr);
	doc()->GetMainScene()->add_layer();
	ASSERT_TRUE(show_new_rows(pBar));
	ComposedPainting* pPainting = pBar->GetPainting();
	ASSERT_GE(doc()->GetRowCount(), 1);
	const TimelineGeometry& g = pBar->GetGeometry();
	const wxImage rCache = pPainting->GetCache().ConvertToImage();
	auto count = [&](int y, unsigned char r, unsigned char gr, unsigned char b) {
		int n = 0;
		for (int x = g.m_rKeys.left + 1; x < g.m_rKeys.right - 1 && x < rCache.GetWidth(); x++)
			n += rCache.GetRed(x, y) == r && rCache.GetGreen(x, y) == gr && rCache.GetBlue(x, y) == b;
		return n;
	};
	const int yRow = g.m_rKeys.top + doc()->GetRow(0)->m_i32Top - pBar->GetVScrollPos() + 4;
	const ColorRef kMeasure = 0xD2D2F0;
	EXPECT_GT(count(yRow, ColorRefRed(kMeasure), ColorRefGreen(kMeasure), ColorRefBlue(kMeasure)), 0);
	const int yBelow = g.m_rKeys.bottom - 3;
	ASSERT_GT(yBelow, yRow + doc()->GetRow(0)->m_i32Height);
	EXPECT_EQ(count(yBelow, 255, 255, 255), g.m_rKeys.right - 1 - (g.m_rKeys.left + 1));
}

TEST_F(TimelineBarWindow, EachControlTellsWhatItDoesInTheStatusBarWhileThePointerIsOverIt)
{
	ASSERT_TRUE(start());
	CTimelineBar* pBar = timeline();
	ASSERT_NE(pBar, nullptr);
	wxStatusBar* pStatus = frame()->GetStatusBar();
	ASSERT_NE(pStatus, nullptr);
	// The pointer the last test left where a control came up has given that
	// control's text: it is taken back before the text to restore is set.
	frame()->DoGiveHelp(wxString(), false);
	pStatus->SetStatusText("before", 0);
	auto pointer = [](wxWindow* pControl, wxEventType eType) {
		wxMouseEvent rEvent(eType);
		rEvent.SetEventObject(pControl);
		pControl->GetEventHandler()->ProcessEvent(rEvent);
	};
	const struct
	{
		int32_t m_i32Id;
		const char* m_szText;
	} aCases[] = { { ID_TIMELINE_PLAY, "Play/Stop" }, { ID_TIMELINE_PREV_FRAME, "Previous Frame" },
		{ ID_TIMELINE_NEXT_MARKER, "Next Marker" }, { ID_TIMELINE_PREV_MARKER, "Previous Marker" },
		{ ID_TIMELINE_NEXT_FRAME, "Next Frame" }, { ID_TIMELINE_CREATE_LAYER, "Create a Layer" },
		{ ID_TIMELINE_CREATE_EFFECT, "Create an Effect" }, { ID_TIMELINE_DELETE, "Delete Selected" },
		{ ID_TIMELINE_ZOOM_IN, "Zoom In (In Time)" }, { ID_TIMELINE_ZOOM_OUT, "Zoom Out (In Time)" },
		{ ID_TIMELINE_VSCROLL, "Layer list scrollbar" }, { ID_TIMELINE_HSCROLL, "Timeline scroll" },
		{ ID_TIMELINE_TIME_EDIT, "Frame" }, { ID_SCENE_TABS, "Select Scene" } };
	for (const auto& c : aCases) {
		wxWindow* pControl = pBar->GetClientWindow()->FindWindow(c.m_i32Id);
		ASSERT_NE(pControl, nullptr) << c.m_szText;
		pointer(pControl, wxEVT_ENTER_WINDOW);
		EXPECT_EQ(pStatus->GetStatusText(0), c.m_szText);
		pointer(pControl, wxEVT_LEAVE_WINDOW);
		EXPECT_EQ(pStatus->GetStatusText(0), "before") << c.m_szText;
	}
}
