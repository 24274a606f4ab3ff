// The dialogs that type times in edit steps: the time segment dialog with
// its key strip, the marker type-in and the music start time.
#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/listctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "DialogTestSupport.h"
#include "UiTestSupport.h"
#include "app/CUndoStack.h"
#include "sdk/KeyC.h"
#include "sdk/TimeSegmentC.h"
#include "ui/dialogs/CTimesegmentTypeInDlg.h"
#include "ui/dialogs/MarkerDialogs.h"
#include "ui/dialogs/ParamTypeIn.h"

namespace {

}

// With 120 beats a minute and 4 quarter-notes a beat, 480 steps are 15 seconds, 32 steps a second,
// so 60 steps show as 1 second and 28 steps; one quarter-note a beat gives 8 a second, and 724 =
// 90 × 8 + 4 is 1 minute 30 seconds and 4 steps.
TEST(DialogTime, StepsShowAsHoursMinutesSecondsAndSteps)
{
	struct CaseS
	{
		int32_t m_i32Bpm, m_i32Quarters, m_i32Accuracy;
		int64_t m_i64Steps;
		const char* m_szText;
	} aCases[] = {
		{ 120, 4, 4, 480, "0:00:15:00" },
		{ 120, 4, 4, 30, "0:00:00:30" },
		{ 120, 4, 4, 60, "0:00:01:28" },
		{ 120, 1, 4, 724, "0:01:30:04" },
	};
	for (const CaseS& c : aCases) {
		CMarkerTypeInDlg* pDialog = new CMarkerTypeInDlg(nullptr);
		pDialog->m_i32BeatsPerMinute = c.m_i32Bpm;
		pDialog->m_i32QuarterNotesPerBeat = c.m_i32Quarters;
		pDialog->m_i32EditAccuracy = c.m_i32Accuracy;
		// The field is 32 bits wide; every case's step count fits in it.
		pDialog->m_i32Time = (int32_t)c.m_i64Steps;
		// InitDialog fills the controls from the fields, so all of them are set before it.
		pDialog->InitDialog();
		EXPECT_EQ(c.m_szText, label(pDialog, CMarkerTypeInDlg::IDC_TIME_TEXT)) << c.m_i64Steps;
		pDialog->Destroy();
	}
}

// Each test gets its own segment; its keys are in ticks, and the dialog shows them divided by 64.
class SegmentDialogTest : public ViewDocTest
{
protected:
	// Accuracy 4 (64 ticks a step), keys at 256, 512 and 1024.
	SegmentDialogTest()
	{
		m_pSegment = new TimeSegmentC;
		for (int32_t i32Time : { 256, 512, 1024 })
			m_pSegment->add_key(i32Time);
	}
	~SegmentDialogTest() override
	{
		// Only a dialog still held in m_pDialog is destroyed here, so a test that destroys its own
		// must clear the pointer.
		if (m_pDialog)
			m_pDialog->Destroy();
		// The segment made with new is ended through release(), not delete.
		m_pSegment->release();
	}
	// Opening again overwrites m_pDialog without destroying the dialog it held; the strip-colour
	// test destroys and clears it on each round.
	CTimesegmentTypeInDlg* open(uint32_t ui32Flags = CTimesegmentTypeInDlg::ROW_EFFECT)
	{
		m_pDialog = new CTimesegmentTypeInDlg(nullptr);
		fill(m_pDialog, ui32Flags);
		m_pDialog->InitDialog();
		return m_pDialog;
	}
	// Fills the same fields for dialogs made here and for those shown modally by the undo test.
	void fill(CTimesegmentTypeInDlg* pDialog, uint32_t ui32Flags)
	{
		pDialog->m_pSegment = m_pSegment;
		pDialog->m_i32BeatsPerMinute = 120;
		pDialog->m_i32QuarterNotesPerBeat = 4;
		pDialog->m_i32EditAccuracy = 4;
		pDialog->m_ui32RowFlags = ui32Flags;
	}
	// Reads the key times in index order, so the result also shows whether the keys were resorted.
	std::vector<int32_t> key_times()
	{
		std::vector<int32_t> r;
		for (int32_t i = 0; i < m_pSegment->get_key_count(); i++)
			r.push_back(m_pSegment->get_key_time(i));
		return r;
	}

	TimeSegmentC* m_pSegment;
	CTimesegmentTypeInDlg* m_pDialog = nullptr;
};

// With the start at 512 ticks the start shows as 8 steps; the keys at 256 and 1024 show as (512 +
// 256) / 64 = 12 and (512 + 1024) / 64 = 24, and the span is 24 − 12 = 12.
TEST_F(SegmentDialogTest, OpeningShowsTheStartTheKeysAndTheirSpan)
{
	m_pSegment->set_segment_start(512);
	CTimesegmentTypeInDlg* pDialog = open();
	ASSERT_TRUE(pDialog->IsInitialised());
	EXPECT_EQ("Timesegment Type In", pDialog->GetTitle());
	EXPECT_EQ("8", text(pDialog, CTimesegmentTypeInDlg::IDC_ORIGO));
	EXPECT_EQ(pDialog->FormatTime(512), label(pDialog, CTimesegmentTypeInDlg::IDC_ORIGO_TIME));
	EXPECT_EQ("/ 3", label(pDialog, CTimesegmentTypeInDlg::IDC_KEY_COUNT));
	EXPECT_EQ("1", text(pDialog, CTimesegmentTypeInDlg::IDC_KEY_NUMBER));
	EXPECT_EQ("12", text(pDialog, CTimesegmentTypeInDlg::IDC_KEY_TIME));
	EXPECT_EQ("12\n" + pDialog->FormatTime(768), label(pDialog, CTimesegmentTypeInDlg::IDC_FIRST));
	EXPECT_EQ("24\n" + pDialog->FormatTime(1536), label(pDialog, CTimesegmentTypeInDlg::IDC_LAST));
	EXPECT_EQ("12", label(pDialog, CTimesegmentTypeInDlg::IDC_SPAN));
}

TEST_F(SegmentDialogTest, AMovedKeyIsResortedAndItsNumberFollowsIt)
{
	CTimesegmentTypeInDlg* pDialog = open();
	m_rHost.m_rHints.clear();
	// Choosing key 2 only shows its time, 512 / 64 = 8, and sends no hint to the document.
	type_into(edit(pDialog, CTimesegmentTypeInDlg::IDC_KEY_NUMBER), "2");
	EXPECT_EQ("8", text(pDialog, CTimesegmentTypeInDlg::IDC_KEY_TIME));
	EXPECT_TRUE(m_rHost.m_rHints.empty()) << "choosing a key changes nothing in the document";

	KeyC* pMoved = pDialog->GetCurrentKey();
	// Key 2 typed as 20 steps becomes 1280 ticks, after the key at 1024, so it is resorted last;
	// the key number follows it to 3 and the span grows to 20 − 4 = 16.
	type_into(edit(pDialog, CTimesegmentTypeInDlg::IDC_KEY_TIME), "20");
	EXPECT_EQ((std::vector<int32_t>{ 256, 1024, 1280 }), key_times());
	EXPECT_EQ(3, pDialog->GetKeyNumber());
	EXPECT_EQ("3", text(pDialog, CTimesegmentTypeInDlg::IDC_KEY_NUMBER));
	EXPECT_EQ(pMoved, pDialog->GetCurrentKey());
	EXPECT_EQ("20", text(pDialog, CTimesegmentTypeInDlg::IDC_KEY_TIME));
	EXPECT_EQ("16", label(pDialog, CTimesegmentTypeInDlg::IDC_SPAN));
	EXPECT_EQ(pDialog->FormatTime(1280), label(pDialog, CTimesegmentTypeInDlg::IDC_KEY_TIME_TEXT));
	EXPECT_EQ(HINT_REPAINT, m_rHost.m_rHints.back());
	// The strip marks the moved key as current: the last, an even one.
	const SegmentStripS rStrip = pDialog->StripLayout();
	ASSERT_EQ(3u, rStrip.m_rKeys.size());
	// The current key's image is its index's image plus one: index 2 takes IMAGE_EVEN_KEY + 1,
	// while index 1 keeps plain IMAGE_ODD_KEY.
	EXPECT_EQ(CTimesegmentTypeInDlg::IMAGE_EVEN_KEY + 1, rStrip.m_rKeys[2].second);
	EXPECT_EQ(CTimesegmentTypeInDlg::IMAGE_ODD_KEY, rStrip.m_rKeys[1].second);
}

TEST_F(SegmentDialogTest, AKeyNumberOutOfRangePicksTheNearestKeyAndKeepsItsText)
{
	CTimesegmentTypeInDlg* pDialog = open();
	struct CaseS
	{
		const char* m_szTyped;
		int32_t m_i32Number;
		const char* m_szKeyTime;
	} aCases[] = { { "0", 1, "4" }, { "9", 3, "16" }, { "", 1, "4" }, { "2", 2, "8" } };
	for (const CaseS& c : aCases) {
		type_into(edit(pDialog, CTimesegmentTypeInDlg::IDC_KEY_NUMBER), c.m_szTyped);
		EXPECT_EQ(c.m_i32Number, pDialog->GetKeyNumber()) << c.m_szTyped;
		EXPECT_EQ(c.m_szTyped, text(pDialog, CTimesegmentTypeInDlg::IDC_KEY_NUMBER));
		EXPECT_EQ(c.m_szKeyTime, text(pDialog, CTimesegmentTypeInDlg::IDC_KEY_TIME)) << c.m_szTyped;
	}
}

TEST_F(SegmentDialogTest, ANewStartMovesTheKeysButNotTheSpan)
{
	CTimesegmentTypeInDlg* pDialog = open();
	// A start of 10 steps is 640 ticks; the first key then shows as (640 + 256) / 64 = 14, and the
	// span stays 12 because every key shifts alike.
	type_into(edit(pDialog, CTimesegmentTypeInDlg::IDC_ORIGO), "10");
	EXPECT_EQ(640, m_pSegment->get_segment_start());
	EXPECT_EQ("10", text(pDialog, CTimesegmentTypeInDlg::IDC_ORIGO));
	EXPECT_EQ("14", text(pDialog, CTimesegmentTypeInDlg::IDC_KEY_TIME));
	EXPECT_EQ("14\n" + pDialog->FormatTime(896), label(pDialog, CTimesegmentTypeInDlg::IDC_FIRST));
	EXPECT_EQ("12", label(pDialog, CTimesegmentTypeInDlg::IDC_SPAN));
	// Unreadable text is a start of 0.
	type_into(edit(pDialog, CTimesegmentTypeInDlg::IDC_ORIGO), "x");
	EXPECT_EQ(0, m_pSegment->get_segment_start());
}

TEST_F(SegmentDialogTest, CancelRestoresTheSegmentThroughTheCallersRecord)
{
	ScriptedDialogsC rDialogs;
	auto run = [&](int iButton) {
		// RunUndoableDialog wraps the modal run for this segment under the name "Change
		// Timesegment" and returns the dialog's code.
		return RunUndoableDialog(m_pDoc.get(), m_pSegment, "Change Timesegment", [&] {
			CTimesegmentTypeInDlg* pDialog = new CTimesegmentTypeInDlg(nullptr);
			fill(pDialog, CTimesegmentTypeInDlg::ROW_LAYER);
			// The scripted answer types a key time of 30 and a start of 2 before pressing the
			// button it was given.
			rDialogs.Expect("Timesegment Type In", [iButton](wxDialog* p) {
				type_into(edit(p, CTimesegmentTypeInDlg::IDC_KEY_TIME), "30");
				type_into(edit(p, CTimesegmentTypeInDlg::IDC_ORIGO), "2");
				return press(p, iButton);
			});
			const int iCode = pDialog->ShowModal();
			pDialog->Destroy();
			return iCode;
		});
	};
	// Cancel leaves the keys and the start as they were and leaves nothing to redo.
	EXPECT_EQ(wxID_CANCEL, run(wxID_CANCEL));
	EXPECT_EQ((std::vector<int32_t>{ 256, 512, 1024 }), key_times());
	EXPECT_EQ(0, m_pSegment->get_segment_start());
	EXPECT_FALSE(m_pDoc->GetUndoStack()->CanRedo());

	// OK keeps both edits: key 1 typed as 30 steps is 1920 ticks, resorted last, and every key
	// ends 128 ticks (2 steps) later; one Undo brings back the original times.
	EXPECT_EQ(wxID_OK, run(wxID_OK));
	EXPECT_EQ((std::vector<int32_t>{ 512 + 128, 1024 + 128, 1920 + 128 }), key_times());
	m_pDoc->GetUndoStack()->Undo();
	EXPECT_EQ((std::vector<int32_t>{ 256, 512, 1024 }), key_times());
}

// Key positions scale linearly over the band from the earliest to the latest of the start and the
// keys, so a start of 200 after keys at 0 and 100 puts them at 6 and 56 and the start at 106.
TEST(SegmentStrip, KeysAndIntervalsArePlacedAcrossTheBand)
{
	struct CaseS
	{
		int32_t m_i32Start;
		std::vector<int32_t> m_rKeys;
		bool m_bDrawn;
		int32_t m_i32StartX;
		std::vector<int32_t> m_rKeyX;
	} aCases[] = {
		// Band 0..111: x0 6, width 100.
		{ 0, { 0, 100 }, true, 6, { 6, 106 } },
		{ 0, { 50, 100 }, true, 6, { 56, 106 } },
		// A start after the keys stretches the strip to it.
		{ 200, { 0, 100 }, true, 106, { 6, 56 } },
		// Nothing spans: nothing is drawn.
		{ 40, { 40 }, false, 0, {} },
		{ 0, {}, false, 0, {} },
		// A long segment: its product with the width needs 64 bits.
		{ 0, { 0, 0x40000000, 0x7FFFFFFF }, true, 6, { 6, 56, 106 } },
	};
	for (const CaseS& c : aCases) {
		// The last argument makes key 1 the current one, which every drawn case checks.
		const SegmentStripS r = LayoutSegmentStrip(0, 111, c.m_i32Start, c.m_rKeys, 1);
		EXPECT_EQ(c.m_bDrawn, r.m_bDrawn) << c.m_i32Start;
		if (!c.m_bDrawn)
			continue;
		EXPECT_EQ(c.m_i32StartX, r.m_i32StartX);
		std::vector<int32_t> rKeyX;
		for (const auto& rKey : r.m_rKeys)
			rKeyX.push_back(rKey.first);
		EXPECT_EQ(c.m_rKeyX, rKeyX) << c.m_i32Start;
		// There is one interval for each pair of keys, so three keys give one.
		EXPECT_EQ(c.m_rKeys.size() / 2, r.m_rIntervals.size());
		EXPECT_EQ(CTimesegmentTypeInDlg::IMAGE_ODD_KEY + 1, r.m_rKeys[1].second) << "key 1 is the current one";
	}
}

TEST_F(SegmentDialogTest, TheStripIsPaintedInTheRowsColour)
{
	struct CaseS
	{
		uint32_t m_ui32Flags;
		wxColour m_rColour;
	} aCases[] = { { CTimesegmentTypeInDlg::ROW_LAYER, wxColour(196, 128, 160) },
		{ CTimesegmentTypeInDlg::ROW_EFFECT, wxColour(128, 160, 196) } };
	for (const CaseS& c : aCases) {
		CTimesegmentTypeInDlg* pDialog = open(c.m_ui32Flags);
		EXPECT_EQ(c.m_rColour, pDialog->StripColour());
		const wxSize rSize = pDialog->GetClientSize();
		wxBitmap rBitmap(rSize.x, rSize.y, 24);
		{
			wxMemoryDC dc(rBitmap);
			dc.SetBackground(*wxBLACK_BRUSH);
			dc.Clear();
			pDialog->Render(dc);
		}
		const wxImage rImage = rBitmap.ConvertToImage();
		const SegmentStripS rStrip = pDialog->StripLayout();
		ASSERT_FALSE(rStrip.m_rIntervals.empty());
		const wxRect rBand = pDialog->FindWindow(CTimesegmentTypeInDlg::IDC_STRIP)->GetRect();
		// Inside the first on-interval, between its frame lines.
		const int x = (rStrip.m_rIntervals[0].first + rStrip.m_rIntervals[0].second) / 2;
		// The sampled pixel lies 10 rows below the band's top and halfway along the first
		// interval.
		const int y = rBand.GetTop() + 2 + 8;
		EXPECT_EQ(c.m_rColour, wxColour(rImage.GetRed(x, y), rImage.GetGreen(x, y), rImage.GetBlue(x, y)));
		// Destroyed and cleared here so the next open and the fixture's destructor do not destroy
		// it a second time.
		m_pDialog->Destroy();
		m_pDialog = nullptr;
	}
}

TEST(MarkerTypeIn, TheTimeTextFollowsTypingAndABadTimeIsPrompted)
{
	ScriptedDialogsC rDialogs;
	BoxHostC rBoxes;
	CMarkerTypeInDlg* pDialog = new CMarkerTypeInDlg(nullptr);
	pDialog->m_i32BeatsPerMinute = 120;
	pDialog->m_i32QuarterNotesPerBeat = 4;
	pDialog->m_i32EditAccuracy = 4;
	pDialog->m_sName = "New Marker";
	pDialog->m_i32Time = 30;
	pDialog->InitDialog();
	EXPECT_EQ("New Marker", text(pDialog, CMarkerTypeInDlg::IDC_NAME));
	EXPECT_EQ("30", text(pDialog, CMarkerTypeInDlg::IDC_TIME));
	type_into(edit(pDialog, CMarkerTypeInDlg::IDC_TIME), "480");
	// 480 steps show as 15 seconds, as in the first table.
	EXPECT_EQ("0:00:15:00", label(pDialog, CMarkerTypeInDlg::IDC_TIME_TEXT));

	// The answer for the next box with this title is registered before the box appears.
	rDialogs.Expect("Vilkoret", wxID_OK);
	type_into(edit(pDialog, CMarkerTypeInDlg::IDC_TIME), "");
	// The prompt for the empty time is checked only after run_pending().
	run_pending();
	EXPECT_EQ("Please enter an integer.", rDialogs.m_rShown.back().m_sMessage);
	EXPECT_EQ("0:00:15:00", label(pDialog, CMarkerTypeInDlg::IDC_TIME_TEXT)) << "the last good time stays";
	rDialogs.Expect("Vilkoret", wxID_OK);
	// OK with an unreadable time prompts again and returns wxID_NONE, leaving the dialog open.
	EXPECT_EQ(wxID_NONE, press(pDialog, wxID_OK)) << "Apply with a bad time keeps the dialog open";

	type_into(edit(pDialog, CMarkerTypeInDlg::IDC_NAME), "Drop");
	type_into(edit(pDialog, CMarkerTypeInDlg::IDC_TIME), "64");
	// A good OK copies the name and the time back into the dialog's fields.
	EXPECT_EQ(wxID_OK, press(pDialog, wxID_OK));
	EXPECT_EQ("Drop", pDialog->m_sName);
	EXPECT_EQ(64, pDialog->m_i32Time);
	pDialog->Destroy();
}

class MusicStartTest : public ViewDocTest
{
protected:
	// 120 beats a minute, 4 quarter-notes a beat, accuracy 4; demo markers
	// at 1920 and 3840 ticks.
	MusicStartTest()
	{
		// The main scene and scene() get the same timing, so marker times and the ruler start are
		// shown in the same steps.
		for (SceneC* pScene : { m_pDoc->GetMainScene(), scene() }) {
			pScene->set_bpm(120);
			pScene->set_quarter_notes_per_beat(4);
			pScene->set_edit_accuracy(4);
		}
		m_pDoc->GetMainScene()->add_marker(1920, "Intro");
		m_pDoc->GetMainScene()->add_marker(3840, "Drop");
	}
	// Gives a row's first two columns, the marker name and its time, as UTF-8.
	static std::vector<std::string> row(wxListCtrl* pList, long lRow)
	{
		return { std::string(pList->GetItemText(lRow, 0).utf8_str()), std::string(pList->GetItemText(lRow, 1).utf8_str()) };
	}
};

TEST_F(MusicStartTest, MarkersAreOfferedAndAClickedOneBecomesTheStart)
{
	ScriptedDialogsC rDialogs;
	// 640 ticks show as 10 steps in the start edit.
	scene()->set_time_ruler_start(640);
	std::vector<std::vector<std::string>> rRows;
	std::string sStartBefore;
	rDialogs.Expect("Music Start Time", [&](wxDialog* p) {
		CMusicStartTimeDlg* pDialog = static_cast<CMusicStartTimeDlg*>(p);
		wxListCtrl* pList = pDialog->GetList();
		for (long l = 0; l < pList->GetItemCount(); l++)
			rRows.push_back(row(pList, l));
		sStartBefore = text(p, CMusicStartTimeDlg::IDC_START);
		// A click where no row is selected changes nothing.
		pDialog->OnClickMarker();
		EXPECT_EQ("10", text(p, CMusicStartTimeDlg::IDC_START));
		pList->SetItemState(1, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
		// Row 1 is "Drop" at 3840 ticks, which is 60 steps, shown as 1 second and 28 steps.
		pDialog->OnClickMarker();
		EXPECT_EQ("60", text(p, CMusicStartTimeDlg::IDC_START));
		EXPECT_EQ("0:00:01:28", label(p, CMusicStartTimeDlg::IDC_START_TEXT));
		return press(p, wxID_OK);
	});
	EXPECT_EQ(wxID_OK, EditMusicStartTime(m_pDoc.get(), nullptr));
	EXPECT_EQ("10", sStartBefore);
	EXPECT_EQ((std::vector<std::vector<std::string>>{ { "Intro", "0:00:00:30" }, { "Drop", "0:00:01:28" } }), rRows);
	// OK stores the chosen marker's 3840 ticks as the ruler start.
	EXPECT_EQ(3840, scene()->get_time_ruler_start());

	rDialogs.Expect("Music Start Time", [](wxDialog* p) {
		type_into(edit(p, CMusicStartTimeDlg::IDC_START), "junk");
		// Unreadable text shows as zero time, and the Cancel that follows leaves the ruler start
		// at 3840.
		EXPECT_EQ("0:00:00:00", label(p, CMusicStartTimeDlg::IDC_START_TEXT)) << "unreadable text is 0";
		return press(p, wxID_CANCEL);
	});
	EXPECT_EQ(wxID_CANCEL, EditMusicStartTime(m_pDoc.get(), nullptr));
	EXPECT_EQ(3840, scene()->get_time_ruler_start()) << "Cancel changes nothing";
}
