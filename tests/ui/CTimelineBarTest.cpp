// The timeline bar on a document: creation, stored settings, zoom, the
// current time and its text, stepping and scrolling, and the scene tabs.
#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/imaglist.h>
#include <wx/scrolbar.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "UiTestSupport.h"
#include "app/SceneImportC.h"
#include "sdk/FileHandleC.h"
#include "sdk/FileListC.h"
#include "ui/controls/CFlatButton.h"
#include "ui/dock/DockTypes.h"
#include "ui/tabs/CImageTabCtrl.h"
#include "ui/timeline/CTimelineBar.h"
#include "ui/timeline/TimeMath.h"

namespace {

// Window style passed to every Create call in this file, so the fixture's bars and the
// document-less bar are built the same way.
const uint32_t kBarStyle = WS_CHILD | WS_VISIBLE | CBRS_TOP;

}

// Runs without the document fixture, so no document is active. Create must then return false and
// leave the bar uncreated and without a parent.
TEST(TimelineBarCreation, WithoutADocumentTheBarIsNotBuilt)
{
	// Asserted rather than expected: if a document were left active, the checks below would be
	// testing the wrong case.
	ASSERT_EQ(GetActiveDoc(), nullptr);
	wxFrame* pFrame = new wxFrame(nullptr, wxID_ANY, "timeline");
	CTimelineBar* pBar = new CTimelineBar;
	EXPECT_FALSE(pBar->Create("Timeline", pFrame, wxSize(600, 300), true, ID_TIMELINE_BAR, kBarStyle));
	EXPECT_FALSE(pBar->IsCreated());
	EXPECT_EQ(pBar->GetParent(), nullptr);
	// The bar never got a parent, so no window owns it and a plain delete frees it. The top-level
	// frame goes through Destroy.
	delete pBar;
	pFrame->Destroy();
}

// Adds a frame to host the bar, plus helpers for settings, layout and scenes, on top of the
// document ViewDocTest provides. Each test builds its bar with make_bar, and the destructor
// destroys any bar still alive before the frame.
class TimelineBarTest : public ViewDocTest
{
protected:
	// A fixed 900x500 frame keeps every layout-dependent number the same from run to run.
	TimelineBarTest() { m_pFrame = new wxFrame(nullptr, wxID_ANY, "timeline", wxPoint(0, 0), wxSize(900, 500)); }
	~TimelineBarTest() override
	{
		// The bar goes before its parent frame. destroy_bar nulls m_pBar, so a bar a test already
		// destroyed is not destroyed twice.
		destroy_bar();
		m_pFrame->Destroy();
	}

	// Settings live under "/Settings/" in the global wxConfig. The tests show the bar reading them
	// on Create and writing them back when it is destroyed.
	void write(const char* szKey, long lValue) { wxConfigBase::Get()->Write(wxString("/Settings/") + szKey, lValue); }
	long stored(const char* szKey)
	{
		// wxConfigBase::Read leaves the value untouched when the key is missing, so -12345 coming
		// back means nothing was stored.
		long l = -12345;
		wxConfigBase::Get()->Read(wxString("/Settings/") + szKey, &l);
		return l;
	}

	CTimelineBar* make_bar()
	{
		m_pBar = new CTimelineBar;
		// A failed Create frees the bar and returns nullptr, which is why every test asserts on
		// make_bar's result before using m_pBar.
		if (!m_pBar->Create("Timeline", m_pFrame, wxSize(600, 300), true, ID_TIMELINE_BAR, kBarStyle)) {
			delete m_pBar;
			m_pBar = nullptr;
		}
		return m_pBar;
	}
	// The client window at a size, laid out.
	void lay_out(int iWidth, int iHeight)
	{
		// Sizes the client window directly. LayoutChildren then recomputes the child rectangles
		// from that size. The geometry rectangles the tests read (m_rKeys, m_rList, m_rRuler) come
		// from this call.
		m_pBar->GetClientWindow()->SetSize(0, 0, iWidth, iHeight);
		m_pBar->LayoutChildren();
	}
	void destroy_bar()
	{
		// Destroy rather than delete, since a created bar is a child window of the frame. A null
		// m_pBar is skipped.
		if (m_pBar)
			m_pBar->Destroy();
		m_pBar = nullptr;
	}
	std::string zoom_label() { return std::string(m_pBar->GetZoomLabel()->GetLabel().utf8_str()); }
	std::string time_text() { return std::string(m_pBar->GetTimeEdit()->GetValue().utf8_str()); }
	// 8 frames a second: 120 beats a minute, a quarter-note a beat, 4 steps
	// a quarter-note (64 ticks a frame).
	void eight_frames_a_second()
	{
		scene()->set_bpm(120);
		scene()->set_quarter_notes_per_beat(1);
		// Every test that uses this calls it before make_bar, so the bar is built on a scene that
		// already has these rates.
		scene()->set_edit_accuracy(4);
	}
	SceneC* add_scene(const char* szName)
	{
		// The new scene's import is appended to the document's file list. The tests call
		// RebuildViewStates after every change to that list and before syncing the tabs.
		SceneImportC* pFile = new SceneImportC;
		pFile->get_scene()->set_name(szName);
		m_pDoc->GetFileList()->add_file(pFile, nullptr);
		m_pDoc->RebuildViewStates();
		return pFile->get_scene();
	}
	std::vector<std::string> tab_texts()
	{
		std::vector<std::string> r;
		CImageTabCtrl* pTabs = m_pBar->GetSceneTabs();
		// Captions in tab order, so one comparison checks both names and order.
		for (int i = 0; i < pTabs->GetItemCount(); i++)
			r.push_back(std::string(pTabs->GetItemText(i).utf8_str()));
		return r;
	}

	wxFrame* m_pFrame;
	CTimelineBar* m_pBar = nullptr;
};

TEST_F(TimelineBarTest, BuildsItsChildrenWithTheirIdsAndFirstTexts)
{
	ASSERT_NE(make_bar(), nullptr);
	EXPECT_TRUE(m_pBar->IsCreated());
	// Before any stepping or scrolling, the view starts five frames before time zero.
	EXPECT_EQ(m_pBar->GetFirstVisibleFrame(), -5);
	// The five transport buttons keep their command ids as window ids and are raised, not flat.
	// The editing and zoom buttons checked next are flat.
	for (int32_t i32Id : { ID_TIMELINE_PLAY, ID_TIMELINE_PREV_FRAME, ID_TIMELINE_NEXT_MARKER, ID_TIMELINE_PREV_MARKER,
			 ID_TIMELINE_NEXT_FRAME }) {
		ASSERT_NE(m_pBar->GetButton(i32Id), nullptr) << i32Id;
		EXPECT_EQ(m_pBar->GetButton(i32Id)->GetId(), i32Id);
		EXPECT_FALSE(m_pBar->GetButton(i32Id)->IsFlat()) << i32Id;
	}
	for (int32_t i32Id : { ID_TIMELINE_CREATE_LAYER, ID_TIMELINE_CREATE_EFFECT, ID_TIMELINE_DELETE,
			 ID_TIMELINE_ZOOM_IN, ID_TIMELINE_ZOOM_OUT }) {
		ASSERT_NE(m_pBar->GetButton(i32Id), nullptr) << i32Id;
		EXPECT_TRUE(m_pBar->GetButton(i32Id)->IsFlat()) << i32Id;
	}
	EXPECT_EQ(m_pBar->GetButton(ID_TIMELINE_PLAY)->GetToolTipText(), "Play");
	EXPECT_EQ(m_pBar->GetButton(ID_TIMELINE_PREV_MARKER)->GetToolTipText(), "Back");
	EXPECT_EQ(m_pBar->GetTimeEdit()->GetId(), ID_TIMELINE_TIME_EDIT);
	EXPECT_EQ(time_text(), "0:00:00:00");
	EXPECT_EQ(m_pBar->GetSceneTabs()->GetId(), ID_SCENE_TABS);
	EXPECT_EQ(m_pBar->GetSceneTabs()->GetDrawMode(), 2);
	EXPECT_EQ(m_pBar->GetVScrollBar()->GetId(), ID_TIMELINE_VSCROLL);
	EXPECT_EQ(m_pBar->GetHScrollBar()->GetId(), ID_TIMELINE_HSCROLL);
	// The image counts and glyph size are pinned, so any change to these image lists shows up
	// here.
	EXPECT_EQ(m_pBar->GetGlyphs()->GetImageCount(), 31);
	EXPECT_EQ(m_pBar->GetGlyphs()->GetSize(), wxSize(12, 16));
	EXPECT_EQ(m_pBar->GetDots()->GetImageCount(), 8);
	EXPECT_EQ(m_pBar->GetSceneTabs()->GetImageList()->GetImageCount(), 2);
	// The fonts are measured to their cell heights: as high as fits (whole
	// pixel sizes may step over the height itself).
	wxBitmap rBitmap(1, 1);
	// The 1x1 bitmap only gives the memory DC something to select. Text is measured here, never
	// drawn.
	wxMemoryDC rDC(rBitmap);
	rDC.SetFont(m_pBar->GetFont(CTimelineBar::FONT_NORMAL));
	EXPECT_LE(rDC.GetTextExtent("Xg").GetHeight(), 14);
	EXPECT_GE(rDC.GetTextExtent("Xg").GetHeight(), 13);
	rDC.SetFont(m_pBar->GetFont(CTimelineBar::FONT_SMALL));
	EXPECT_LE(rDC.GetTextExtent("Xg").GetHeight(), 12);
	EXPECT_GE(rDC.GetTextExtent("Xg").GetHeight(), 11);
	// The face name is compared lower-cased and as a substring.
	EXPECT_TRUE(m_pBar->GetFont(CTimelineBar::FONT_NORMAL).GetFaceName().Lower().Contains("arial"));
	EXPECT_EQ(m_pBar->GetFont(CTimelineBar::FONT_BOLD).GetWeight(), wxFONTWEIGHT_BOLD);
	EXPECT_EQ(m_pBar->GetFont(CTimelineBar::FONT_ITALIC).GetStyle(), wxFONTSTYLE_ITALIC);
}

TEST_F(TimelineBarTest, StoredFrameWidthsLoadClampedAndOnlyTableWidthsZoom)
{
	// Worked cases. Stored 2 loads as 3 with label "30%", zooms in to 5 and back out to 3. Stored
	// 20 loads as 15 with "200%", zooms in but stays at 15, then goes out to 7. Stored 8 loads
	// unchanged with an empty label and zooming leaves it at 8.
	struct
	{
		long m_lStored;
		int32_t m_i32Width;
		const char* m_szLabel;
		int32_t m_i32AfterIn, m_i32AfterOut;
	} const aCases[] = {
		{ 2, 3, "30%", 5, 3 },
		{ 20, 15, "200%", 15, 7 },
		{ 8, 8, "", 8, 8 },
	};
	for (const auto& c : aCases) {
		write("TimelineFrameWidthPx", c.m_lStored);
		ASSERT_NE(make_bar(), nullptr);
		EXPECT_EQ(m_pBar->GetFrameWidth(), c.m_i32Width) << c.m_lStored;
		EXPECT_EQ(zoom_label(), c.m_szLabel);
		// Cleared so that only the hints from the zoom calls below are counted.
		m_rHost.m_rHints.clear();
		m_pBar->OnZoomIn();
		EXPECT_EQ(m_pBar->GetFrameWidth(), c.m_i32AfterIn) << c.m_lStored;
		EXPECT_EQ(zoom_label(), TimeMath::ZoomLabel(c.m_i32AfterIn));
		// SetCurrentTime with false adds no hint here: the three hints expected come from the one
		// zoom in and the two zoom outs.
		m_pBar->SetCurrentTime(0, false);
		m_pBar->OnZoomOut();
		m_pBar->OnZoomOut();
		EXPECT_EQ(m_pBar->GetFrameWidth(), c.m_i32AfterOut) << c.m_lStored;
		// Refreshed even when nothing changed.
		EXPECT_EQ(m_rHost.m_rHints, (std::vector<int32_t> { 16, 16, 16 }));
		destroy_bar();
		// The width in effect when the bar is destroyed is written back, the unchanged 8 included.
		EXPECT_EQ(stored("TimelineFrameWidthPx"), c.m_i32AfterOut);
	}
}

TEST_F(TimelineBarTest, SettingsRoundTripAndDamagedOnesKeepEveryChildSized)
{
	write("LayerValueSize", 140);
	write("LayerListWidth", 420);
	write("WaveformHeight", 48);
	ASSERT_NE(make_bar(), nullptr);
	EXPECT_EQ(m_pBar->GetValueWidth(), 140);
	EXPECT_EQ(m_pBar->GetListRight(), 420);
	EXPECT_EQ(m_pBar->GetWaveformHeight(), 48);
	destroy_bar();
	EXPECT_EQ(stored("LayerValueSize"), 140);
	EXPECT_EQ(stored("LayerListWidth"), 420);
	EXPECT_EQ(stored("WaveformHeight"), 48);
	EXPECT_EQ(stored("TimelineFrameWidthPx"), 7);

	// Negative stored sizes must not give empty children. After an 800x400 layout they read back
	// as 12, 250 and 32, and every child rectangle has positive width and height.
	write("LayerValueSize", -300);
	write("LayerListWidth", -500);
	write("WaveformHeight", -80);
	ASSERT_NE(make_bar(), nullptr);
	lay_out(800, 400);
	EXPECT_EQ(m_pBar->GetValueWidth(), 12);
	EXPECT_EQ(m_pBar->GetListRight(), 250);
	EXPECT_EQ(m_pBar->GetWaveformHeight(), 32);
	for (int i = 0; i < TimelineGeometry::CHILD_COUNT; i++) {
		const wxRect r = m_pBar->GetChildWindow((TimelineGeometry::Child)i)->GetRect();
		EXPECT_GT(r.width, 0) << "child " << i;
		EXPECT_GT(r.height, 0) << "child " << i;
	}
}

TEST_F(TimelineBarTest, TheTimeTextFollowsTheCurrentTimeUnlessTheEditIsBeingTyped)
{
	eight_frames_a_second();
	ASSERT_NE(make_bar(), nullptr);
	// With eight_frames_a_second in force, a frame is 64 ticks.
	ASSERT_EQ(m_pBar->GetTicksPerFrame(), 64);
	// The bool picks the unit. With false the value is a frame: frame 16 becomes 16*64 = 1024
	// ticks, i.e. 2 s at 8 frames a second, so the text reads "0:00:02:00".
	m_pBar->SetCurrentTime(16, false);
	EXPECT_EQ(m_pDoc->GetCurrentTime(), 16 * 64);
	EXPECT_EQ(time_text(), "0:00:02:00");
	// With true the value is taken as ticks. 17*64+5 ticks lies inside frame 17, which is 2 s and
	// 1 frame, so the text reads "0:00:02:01".
	m_pBar->SetCurrentTime(17 * 64 + 5, true);
	EXPECT_EQ(m_pDoc->GetCurrentTime(), 17 * 64 + 5);
	EXPECT_EQ(m_pBar->GetCurrentFrame(), 17);
	EXPECT_EQ(time_text(), "0:00:02:01");
	// Frame 480 at 8 frames a second is 60 s, so the minutes field becomes 1.
	m_pBar->SetCurrentTime(480, false);
	EXPECT_EQ(time_text(), "0:01:00:00");
	EXPECT_FALSE(m_pBar->GetInputState().m_bSuppressTimeEdit);

	// While this flag is set, the current frame still moves but the text keeps its old value.
	// SetCurrentTime does not clear the flag.
	m_pBar->GetInputState().m_bSuppressTimeEdit = true;
	m_pBar->SetCurrentTime(3, false);
	EXPECT_EQ(m_pBar->GetCurrentFrame(), 3);
	EXPECT_EQ(time_text(), "0:01:00:00");
	EXPECT_TRUE(m_pBar->GetInputState().m_bSuppressTimeEdit);
}

TEST_F(TimelineBarTest, StepsMoveTheTimeAndScrollAQuarterViewOnlyWhenLeavingIt)
{
	eight_frames_a_second();
	// 256/4*400 = 25600 ticks, which is 400 frames at 64 ticks a frame. The expectations below
	// show the scene end (400) and start (0) acting as stops for marker stepping.
	scene()->set_duration(256 / 4 * 400);
	// The marker sits at frame 200.
	scene()->add_marker(64 * 200, "far");
	ASSERT_NE(make_bar(), nullptr);
	lay_out(800, 400);
	// How many whole frames the key area shows. The assert makes sure the view is wide enough for
	// the quarter-view checks.
	const int32_t i32Frames = m_pBar->GetGeometry().m_rKeys.Width() / m_pBar->GetFrameWidth();
	ASSERT_GT(i32Frames, 20);

	// Single steps near zero stay inside the view that starts at -5, so it does not scroll.
	// Stepping back past zero gives frame -1.
	m_pBar->OnNextFrame();
	EXPECT_EQ(m_pBar->GetCurrentFrame(), 1);
	EXPECT_EQ(m_pBar->GetFirstVisibleFrame(), -5);
	m_pBar->OnPrevFrame();
	m_pBar->OnPrevFrame();
	EXPECT_EQ(m_pBar->GetCurrentFrame(), -1);
	EXPECT_EQ(m_pBar->GetFirstVisibleFrame(), -5);

	// Frame 200 is outside the view, so the view scrolls to put the current frame a quarter of the
	// view in. For example, if 101 frames fit, the first visible frame becomes 200 - 25 = 175.
	m_pBar->OnNextMarker();
	EXPECT_EQ(m_pBar->GetCurrentFrame(), 200);
	EXPECT_EQ(m_pBar->GetFirstVisibleFrame(), 200 - (i32Frames - 1) / 4);
	m_pBar->OnNextMarker();
	EXPECT_EQ(m_pBar->GetCurrentFrame(), 400);
	m_pBar->OnPrevMarker();
	EXPECT_EQ(m_pBar->GetCurrentFrame(), 200);
	m_pBar->OnPrevMarker();
	EXPECT_EQ(m_pBar->GetCurrentFrame(), 0);
	// The same quarter placement around frame 0 gives a negative first frame.
	EXPECT_EQ(m_pBar->GetFirstVisibleFrame(), -((i32Frames - 1) / 4));
}

TEST_F(TimelineBarTest, TheScrollBarsCoverTheRowsAndAThirdOfAViewAroundTheScene)
{
	eight_frames_a_second();
	scene()->set_duration(64 * 100);
	ASSERT_NE(make_bar(), nullptr);
	// An offset set before any rows exist; the layout below clamps it back to 0.
	m_pBar->SetVScrollPos(50);
	lay_out(800, 400);
	const TimelineGeometry& g = m_pBar->GetGeometry();
	wxScrollBar* pV = m_pBar->GetVScrollBar();
	// No rows, nothing to scroll: disabled, not hidden, and the offset the
	// bar clamped read back.
	EXPECT_FALSE(pV->IsEnabled());
	EXPECT_TRUE(pV->IsShown());
	EXPECT_EQ(m_pBar->GetVScrollPos(), 0);

	for (int i = 0; i < 40; i++)
		add_layer();
	// Rows are invalidated after adding layers and before laying out again.
	m_pDoc->InvalidateRows();
	m_pBar->LayoutChildren();
	// The range is the rows' height plus half a list plus one, and the thumb is one list height.
	// So at the end of the scroll, half a list of empty space shows below the last row. For
	// example, rows 800 and list 300 give range 951, thumb 300 and maximum position 651.
	EXPECT_EQ(pV->GetRange(), m_pDoc->GetRowsHeight() + g.m_rList.Height() / 2 + 1);
	EXPECT_EQ(pV->GetThumbSize(), g.m_rList.Height());
	EXPECT_TRUE(pV->IsEnabled());
	// A stored offset beyond the end is clamped by the bar and read back.
	m_pBar->SetVScrollPos(100000);
	m_pBar->UpdateScrollBars();
	// The largest position is range minus thumb.
	EXPECT_EQ(m_pBar->GetVScrollPos(), pV->GetRange() - pV->GetThumbSize());

	// The number of whole frames the ruler shows.
	const int32_t n = g.m_rRuler.Width() / m_pBar->GetFrameWidth();
	wxScrollBar* pH = m_pBar->GetHScrollBar();
	// A 100-frame scene with a third of a view on each side, plus one. Since n / -3 truncates
	// toward zero, subtracting it adds n/3. With n = 90 the range is 100 + 30 + 30 + 1 = 161.
	EXPECT_EQ(pH->GetRange(), 100 + n / 3 - n / -3 + 1);
	EXPECT_EQ(pH->GetThumbSize(), n);
	// Frame -5 sits 5 positions after the range's start.
	EXPECT_EQ(pH->GetThumbPosition(), -5 - n / -3);
	// Outside the range: kept, never read back.
	m_pBar->SetHScrollPos(-1000);
	m_pBar->UpdateScrollBars();
	EXPECT_EQ(m_pBar->GetFirstVisibleFrame(), -1000);
}

TEST_F(TimelineBarTest, SceneTabsKeepTheirOrderAndFollowTheScenes)
{
	ASSERT_NE(make_bar(), nullptr);
	scene()->set_name("Main");
	// Each add_scene appends a file. The tabs list the main scene first, then the scenes in
	// file-list order.
	SceneC* pA = add_scene("A");
	SceneC* pB = add_scene("B");
	m_pBar->SyncSceneTabs();
	EXPECT_EQ(tab_texts(), (std::vector<std::string> { "Main", "A", "B" }));
	// The tab for B uses image 1 of the two-image list.
	EXPECT_EQ(m_pBar->GetSceneTabs()->GetItemImage(2), 1);
	EXPECT_EQ(m_pBar->GetSceneTabs()->GetCurSel(), 0);

	m_pBar->GetSceneTabs()->SetCurSel(2);
	// The handler is called directly after SetCurSel, and it makes the selected tab's scene
	// current.
	m_pBar->OnSceneTabChange();
	EXPECT_EQ(m_pDoc->GetCurrentScene(), pB);

	// A goes and B is renamed: B keeps its place and its selection.
	FileHandleC* pHandleA = m_pDoc->GetFileList()->get_file(0);
	// The handle at index 0 holds A's import. The assert ties it to A before the removal.
	SceneImportC* pFileA = static_cast<SceneImportC*>(pHandleA->get_importable());
	ASSERT_EQ(pFileA->get_scene(), pA);
	m_pDoc->GetFileList()->remove_file_at(0);
	m_pDoc->RebuildViewStates();
	pB->set_name("B2");
	m_pBar->SyncSceneTabs();
	EXPECT_EQ(tab_texts(), (std::vector<std::string> { "Main", "B2" }));
	EXPECT_EQ(m_pBar->GetSceneTabs()->GetCurSel(), 1);
	// Removed without a record: the test owns them.
	pFileA->release();
	pHandleA->release();
	// A new scene comes last.
	add_scene("C");
	m_pBar->SyncSceneTabs();
	EXPECT_EQ(tab_texts(), (std::vector<std::string> { "Main", "B2", "C" }));
	// Appending C leaves the selection on B2 at index 1.
	EXPECT_EQ(m_pBar->GetSceneTabs()->GetCurSel(), 1);
}

TEST_F(TimelineBarTest, CreateLayerAndDeleteChangeTheSceneWithARecord)
{
	eight_frames_a_second();
	ASSERT_NE(make_bar(), nullptr);
	// Frame 12 is current when the layer is created.
	m_pBar->SetCurrentTime(12, false);
	m_pBar->OnCreateLayer();
	ASSERT_EQ(scene()->get_layer_count(), 1);
	EXPECT_TRUE(m_pDoc->GetUndoStack()->CanUndo());
	// Marked selected so that OnDeleteSelected has something to remove.
	scene()->get_layer(0)->add_flags(ITEM_SELECTED);
	m_pBar->OnDeleteSelected();
	EXPECT_EQ(scene()->get_layer_count(), 0);
}
