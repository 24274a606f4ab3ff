// The timeline bar's painting, read back from a recording: the ruler's
// ticks, labels and marker flags, the waveform strip, the layer list with
// its value column; and under the display the inverted time cursor.
#include <algorithm>

#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>

#include "UiTestSupport.h"
#include "Vector3TestParam.h"
#include "sdk/ColorParamC.h"
#include "sdk/FloatParamC.h"
#include "sdk/GizmoC.h"
#include "sdk/IntParamC.h"
#include "ui/dock/DockTypes.h"
#include "ui/paint/RecordingPainter.h"
#include "ui/timeline/CTimelineBar.h"
#include "ui/timeline/TimelinePaint.h"

namespace {

// Style the fixture's bar is created with; if Create refuses it, the bar pointer stays null and
// every test stops at its first assert.
const uint32_t kBarStyle = WS_CHILD | WS_VISIBLE | CBRS_TOP;
// Colour the waveform bars are painted in: the waveform tests count LINE ops of this colour as
// bars and require that none appear when nothing is shown.
const ColorRef kWave = 0x101010;

// One recorded text operation, flattened so tests can compare its text as a std::string and its
// position in device pixels.
struct TextOp
{
	std::string m_sText;
	wxPoint m_rAt;  // device position
	ColorRef m_cColor;
	Painter::TextAnchor m_eAnchor;
};

// Keeps only TEXT ops, in recording order, which tests depend on when they index r[0] and r[1];
// the position is the op's first point plus its origin, so it is in the same coordinates as the
// geometry rectangles.
std::vector<TextOp> texts(const RecordingPainter& p)
{
	std::vector<TextOp> r;
	for (const PaintOp& rOp : p.GetOps()) {
		if (rOp.m_eKind == PaintOp::TEXT)
			r.push_back(TextOp{ std::string(rOp.m_sText.utf8_str()), rOp.m_rPoints[0] + rOp.m_rOrigin, rOp.m_cColor,
				rOp.m_eAnchor });
	}
	return r;
}

// Turns the stored UTF-8 back into a wxString so TextExtent measures the characters that were
// painted, not their bytes read in another encoding.
wxString utf8_text(const TextOp& r)
{
	return wxString::FromUTF8(r.m_sText.c_str());
}

// Returns the first op whose text matches exactly, or null; the pointer points into r and is only
// valid while r lives.
const TextOp* find_text(const std::vector<TextOp>& r, const std::string& s)
{
	for (const TextOp& rOp : r) {
		if (rOp.m_sText == s)
			return &rOp;
	}
	return nullptr;
}

// Builds a real timeline bar in a borderless 900x400 frame and paints single parts of it into a
// RecordingPainter, with the first visible frame and the frame width set by the test rather than
// by the bar's scroll and zoom.
class TimelinePaintTest : public ViewDocTest
{
protected:
	TimelinePaintTest()
	{
		m_pFrame = new wxFrame(nullptr, wxID_ANY, "timeline paint", wxPoint(40, 40), wxSize(900, 400),
			wxFRAME_NO_TASKBAR | wxBORDER_NONE);
		m_pBar = new CTimelineBar;
		if (!m_pBar->Create("Timeline", m_pFrame, wxSize(900, 400), true, ID_TIMELINE_BAR, kBarStyle)) {
			delete m_pBar;
			m_pBar = nullptr;
			return;
		}
		// A fixed palette keeps the exact colours the tests compare the same from run to run.
		m_pBar->SetPalette(UiPalette::Classic());
		// The client window is sized before LayoutChildren so the ruler, waveform and list
		// rectangles are computed for the full 900x400.
		m_pBar->GetClientWindow()->SetSize(0, 0, 900, 400);
		m_pBar->LayoutChildren();
		// 8 frames a second, a beat 4 frames, a measure 16, a minute 480.
		scene()->set_bpm(120);
		scene()->set_quarter_notes_per_beat(1);
		scene()->set_edit_accuracy(4);
		scene()->set_beats_per_measure(4);
	}
	// The bar is only destroyed if Create succeeded; the frame always exists, because the
	// constructor creates it before anything can fail.
	~TimelinePaintTest() override
	{
		if (m_pBar)
			m_pBar->Destroy();
		m_pFrame->Destroy();
	}

	// Rows are updated before the paint state is copied so the list part matches the document;
	// then only the time mapping is overridden.
	TimelinePaintState state(int32_t i32First, int32_t i32Width)
	{
		m_pBar->UpdateVisibleRows();
		TimelinePaintState s = m_pBar->GetPaintState();
		s.m_i32FirstVisibleFrame = i32First;
		s.m_i32FrameWidth = i32Width;
		return s;
	}
	// Clearing first leaves only this ruler's ops in the recording, which later loops over GetOps
	// rely on.
	std::vector<TextOp> ruler(int32_t i32First, int32_t i32Width)
	{
		m_rPainter.Clear();
		DrawTimeRuler(m_rPainter, state(i32First, i32Width));
		return texts(m_rPainter);
	}
	// A reference into the bar's geometry, valid while the bar lives and recomputed by
	// LayoutChildren.
	const PaintRect& ruler_rect() { return m_pBar->GetGeometry().m_rRuler; }

	wxFrame* m_pFrame;
	CTimelineBar* m_pBar = nullptr;
	// Reused for every paint and also for TextExtent measurements after SetFont, so a measurement
	// must come after the paint it checks.
	RecordingPainter m_rPainter;
};

}

// Worked case: first frame 10, width 7, frame 16 (one measure, two seconds) lies at R.left + 6*7 =
// R.left + 42; its "2" must start 3 px to the right of it, on a baseline 6 px above the ruler's
// bottom.
TEST_F(TimelinePaintTest, MeasuresReadTheirTimeWithFramesBehind)
{
	ASSERT_NE(m_pBar, nullptr);
	const int32_t W = 7;
	const PaintRect& R = ruler_rect();
	struct Case
	{
		int32_t m_i32First, m_i32Frame;
		const char* m_szMain;
	};
	// Before zero a time reads as its distance: a minute before is one
	// minute and no frames.
	for (const Case& c : { Case{ 10, 16, "2" }, Case{ 470, 480, "1:00" }, Case{ -490, -480, "1:00" },
			 Case{ 28790, 28800, "1:00:00" } }) {
		SCOPED_TRACE(c.m_szMain);
		std::vector<TextOp> r = ruler(c.m_i32First, W);
		// Pixel x of the measure's frame line, counted from the ruler's left edge.
		const int32_t x = R.left + (c.m_i32Frame - c.m_i32First) * W;
		const TextOp* pMain = find_text(r, c.m_szMain);
		ASSERT_NE(pMain, nullptr);
		EXPECT_EQ(pMain->m_rAt, wxPoint(x + 3, R.bottom - 6));
		EXPECT_EQ(pMain->m_eAnchor, Painter::TEXT_BASELINE);
		// The main label is measured in the bold font because the ":00" frames part is expected 2
		// px after its right end.
		m_rPainter.SetFont(m_pBar->GetFont(CTimelineBar::FONT_BOLD));
		const int32_t i32MainWidth = m_rPainter.TextExtent(c.m_szMain).GetWidth();
		bool bFrames = false;
		for (const TextOp& rOp : r)
			bFrames = bFrames || (rOp.m_sText == ":00" && rOp.m_rAt == wxPoint(x + i32MainWidth + 2, R.bottom - 6));
		EXPECT_TRUE(bFrames);
		// The measure's 22-pixel tick in the text colour.
		bool bTick = false;
		// Any LINE op starting at the measure's x, 22 px above the ruler's bottom and in black
		// counts as the measure tick.
		for (const PaintOp& rOp : m_rPainter.GetOps())
			bTick = bTick
				|| (rOp.m_eKind == PaintOp::LINE && rOp.m_rPoints[0] == wxPoint(x, R.bottom - 22)
					&& rOp.m_cColor == 0x000000);
		EXPECT_TRUE(bTick);
	}
	// A beat before zero shows its distance too.
	std::vector<TextOp> r = ruler(-10, 15);
	// Frame -4 is one beat before zero, so its label is the distance "4" and no "-4" may appear.
	EXPECT_NE(find_text(r, "4"), nullptr);
	EXPECT_EQ(find_text(r, "-4"), nullptr);
}

TEST_F(TimelinePaintTest, NarrowFramesDropBeatLabelsNeverMeasures)
{
	ASSERT_NE(m_pBar, nullptr);
	const PaintRect& R = ruler_rect();
	// At width 3 the beat after a measure falls inside the measure's time label and must lose its
	// label; at width 15 there is room, so every such beat keeps it.
	for (int32_t W : { 3, 15 }) {
		SCOPED_TRACE(W);
		std::vector<TextOp> r = ruler(0, W);
		int32_t i32Measures = 0, i32MeasureLabels = 0, i32FirstBeats = 0, i32FirstBeatLabels = 0;
		// Walks every frame whose line starts inside the ruler; labels start 3 px to the right of
		// the line.
		for (int32_t f = 0; R.left + f * W < R.right; f++) {
			const int32_t x = R.left + f * W + 3;
			bool bLabel = false;
			for (const TextOp& rOp : r)
				bLabel = bLabel || rOp.m_rAt.x == x;
			if (f % 16 == 0) {
				i32Measures++;
				i32MeasureLabels += bLabel;
			} else if (f % 16 == 4) {
				// The beat right after a measure: 12 pixels on at width 3,
				// where the time label still runs.
				i32FirstBeats++;
				i32FirstBeatLabels += bLabel;
			}
		}
		EXPECT_GT(i32Measures, 1);
		EXPECT_EQ(i32MeasureLabels, i32Measures);
		// Measures are always labelled; first beats are labelled only when frames are wide.
		EXPECT_EQ(i32FirstBeatLabels, W == 3 ? 0 : i32FirstBeats);
		// No beat label starts inside the time label before it.
		m_rPainter.SetFont(m_pBar->GetFont(CTimelineBar::FONT_SMALL));
		// The start value lies far to the left, so beats drawn before any time label pass the
		// check.
		int32_t i32End = -1000;
		for (const TextOp& rOp : r) {
			// A text starting with ':' is the frames part of a time label; its right end is where
			// the next beat label may start, so it must be recorded before the beats that follow
			// it.
			if (rOp.m_sText[0] == ':') {
				i32End = rOp.m_rAt.x + m_rPainter.TextExtent(utf8_text(rOp)).GetWidth();
			} else if ((rOp.m_rAt.x - 3 - R.left) / W % 16 != 0) {
				EXPECT_GT(rOp.m_rAt.x - 3, i32End) << rOp.m_sText;
			}
		}
	}
}

TEST_F(TimelinePaintTest, MarkersInsideTheViewGetAFlag)
{
	ASSERT_NE(m_pBar, nullptr);
	// Markers are placed in units of 64 per frame, so F*K is frame F; n is the number of whole
	// frames that fit in the ruler.
	const int32_t F = 20, W = 7, K = 64;
	const int32_t n = ruler_rect().Width() / W;
	// Frames F and F+n are the first and last inside the view; F+n+1 and F-1 lie just outside it
	// and must get neither a flag nor a label.
	scene()->add_marker(F * K, "first");
	scene()->add_marker((F + n) * K, "last");
	scene()->add_marker((F + n + 1) * K, "after");
	scene()->add_marker((F - 1) * K, "before");
	std::vector<TextOp> r = ruler(F, W);
	EXPECT_EQ(find_text(r, "after"), nullptr);
	EXPECT_EQ(find_text(r, "before"), nullptr);
	ASSERT_NE(find_text(r, "last"), nullptr);
	const TextOp* pFirst = find_text(r, "first");
	ASSERT_NE(pFirst, nullptr);
	// A marker's flag is anchored at the middle of its frame column: here ruler.left + 3.
	const int32_t x0 = ruler_rect().left + W / 2;
	int32_t i32Flags = 0;
	for (const PaintOp& rOp : m_rPainter.GetOps()) {
		if (rOp.m_eKind != PaintOp::POLYGON)
			continue;
		i32Flags++;
		// For the flag at frame F, its fifth point must reach one pixel above the ruler's bottom,
		// and the "first" label must start 3 px to the right of the anchor, one pixel below the
		// flag's top.
		if (rOp.m_rPoints[0].x == x0) {
			EXPECT_EQ(rOp.m_rPoints[4], wxPoint(x0, ruler_rect().bottom - 1));
			EXPECT_EQ(pFirst->m_rAt, wxPoint(x0 + 3, rOp.m_rPoints[0].y + 1));
		}
	}
	// Only the two markers inside the view draw a polygon.
	EXPECT_EQ(i32Flags, 2);
}

TEST_F(TimelinePaintTest, OnlyARulerPanLightsTheLowerBand)
{
	ASSERT_NE(m_pBar, nullptr);
	const PaintRect& R = ruler_rect();
	// The lower band is the ruler inset by one pixel on each side, starting 15 px below its top;
	// it must be the first op painted.
	const PaintRect rLower(R.left + 1, R.top + 15, R.right - 1, R.bottom - 1);
	for (TimelinePressMode e : { PressNone, PressRulerPan, PressCurrentTime, PressRubberBand }) {
		m_pBar->GetInputState().m_ePressMode = e;
		ruler(0, 7);
		const PaintOp& rFill = m_rPainter.GetOps().front();
		ASSERT_EQ(rFill.m_eKind, PaintOp::FILL);
		EXPECT_EQ(rFill.m_rRect, rLower);
		EXPECT_EQ(rFill.m_cColor, e == PressRulerPan ? 0xFFFFFFu : 0xC0C0C0u) << e;
	}
	// Puts the bar's shared input state back to idle so nothing else painted in this fixture sees
	// a pan.
	m_pBar->GetInputState().m_ePressMode = PressNone;
}

// ---------------------------------------------------------------------------
// Waveform

TEST(TimelineWaveformFold, ColumnsFoldWhatLiesAfterTheirPredecessor)
{
	// Mono entries: (min, max); entry 1 is a spike.
	const uint8_t aTable[] = { 128, 128, 0, 255, 128, 128, 128, 128, 128, 128 };
	WaveformPass rPass;
	rPass.m_pData = aTable;
	rPass.m_i64ChannelSize = sizeof(aTable);
	rPass.m_i32Height = 256;
	// Ten bytes are five mono (min, max) entries. With height 256 a byte value maps to the same
	// row, so a column showing entry 1 runs from 0 to 255. With start -3 and step 1, columns 3..7
	// read entries 0..4, and column 8 would read entry 5, past the end.
	rPass.m_i32Columns = 20;
	struct Case
	{
		double m_dStart, m_dStep;
		std::vector<int32_t> m_rColumns;  // x of the columns drawn
		std::vector<int32_t> m_rSpike;    // x of those that show the spike
	};
	for (const Case& c : {
			 // Before the music nothing; past its end the pass stops.
			 Case{ -3, 1, { 3, 4, 5, 6, 7 }, { 4 } },
			 // Two entries a column: the column on entry 2 folds entry 1.
			 Case{ 0, 2, { 0, 1, 2 }, { 1 } },
			 // Half an entry a column: one on its predecessor's entry
			 // shows that entry again.
			 Case{ 0, 0.5, { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9 }, { 2, 3 } },
		 }) {
		rPass.m_dStart = c.m_dStart;
		rPass.m_dStep = c.m_dStep;
		std::vector<int32_t> rColumns, rSpike;
		// With step 2, column 1 lies on entry 2 and folds in entry 1 after column 0's entry 0;
		// with step 0.5, columns 2 and 3 both lie on entry 1, and column 3 still shows it.
		for (const WaveformColumn& r : FoldWaveform(rPass)) {
			rColumns.push_back(r.m_i32X);
			// A full-range column is how a column that shows the spike entry is recognised.
			if (r.m_i32Top == 0 && r.m_i32Bottom == 255)
				rSpike.push_back(r.m_i32X);
		}
		EXPECT_EQ(rColumns, c.m_rColumns) << c.m_dStep;
		EXPECT_EQ(rSpike, c.m_rSpike) << c.m_dStep;
	}
}

TEST_F(TimelinePaintTest, StripShowsTheChosenChannels)
{
	ASSERT_NE(m_pBar, nullptr);
	// Two seconds of stereo: left full scale at its low side only, right
	// at its high side only.
	std::vector<uint8_t> rTable;
	for (int i = 0; i < 16000; i++) {
		for (uint8_t b : { 0, 128, 128, 255 })
			rTable.push_back(b);
	}
	TimelinePaintState s = state(0, 7);
	const PaintRect& WF = s.m_rGeometry.m_rWaveform;
	// The expected rows scale a byte b to top + b*o/256 inside the strip's one-pixel border, with
	// 1 added because the bar's bottom row is excluded: the left channel's 0..128 fills the upper
	// half, the right channel's 128..255 the lower half, and M spans both.
	const int32_t top = WF.top + 1, o = WF.Height() - 2;
	struct Case
	{
		int32_t m_i32Mode;
		const char* m_szLetter;
		int32_t m_i32Top, m_i32Bottom;  // the bars' rows (bottom excluded)
	};
	for (const Case& c : { Case{ 0, "M", top, top + 255 * o / 256 + 1 }, Case{ 2, "L", top, top + o / 2 + 1 },
			 Case{ 3, "R", top + o / 2, top + 255 * o / 256 + 1 } }) {
		SCOPED_TRACE(c.m_szLetter);
		WaveformSource rSource;
		rSource.m_pData = rTable.data();
		rSource.m_i64Size = (int64_t)rTable.size();
		rSource.m_bShow = true;
		rSource.m_bStereo = true;
		rSource.m_i32Mode = c.m_i32Mode;
		m_rPainter.Clear();
		DrawWaveform(m_rPainter, s, rSource);
		std::vector<TextOp> r = texts(m_rPainter);
		ASSERT_EQ(r.size(), 1u);
		EXPECT_EQ(r[0].m_sText, c.m_szLetter);
		int32_t i32Bars = 0, i32Top = 1 << 20, i32Bottom = -1, i32First = 1 << 20;
		for (const PaintOp& rOp : m_rPainter.GetOps()) {
			// Only lines in the waveform colour are bars; the first x, the highest top and the
			// lowest bottom among them are checked.
			if (rOp.m_eKind != PaintOp::LINE || rOp.m_cColor != kWave)
				continue;
			i32Bars++;
			i32First = std::min(i32First, rOp.m_rPoints[0].x);
			i32Top = std::min(i32Top, rOp.m_rPoints[0].y);
			i32Bottom = std::max(i32Bottom, rOp.m_rPoints[1].y);
		}
		// Two seconds are 16 frames of 7 pixels; the half frame before 0
		// and anything past the table stay empty.
		EXPECT_EQ(i32Bars, 16 * 7);
		// The one-pixel border plus the empty half frame before frame 0 put the first bar 5 px in.
		EXPECT_EQ(i32First, WF.left + 1 + 4);
		EXPECT_EQ(i32Top, c.m_i32Top);
		EXPECT_EQ(i32Bottom, c.m_i32Bottom);
	}
	// Stacked: the right channel's bars stay in the lower half.
	WaveformSource rStacked;
	rStacked.m_pData = rTable.data();
	rStacked.m_i64Size = (int64_t)rTable.size();
	rStacked.m_bShow = true;
	rStacked.m_bStereo = true;
	rStacked.m_i32Mode = 1;
	m_rPainter.Clear();
	DrawWaveform(m_rPainter, s, rStacked);
	std::vector<TextOp> r = texts(m_rPainter);
	ASSERT_EQ(r.size(), 2u);
	EXPECT_EQ(r[0].m_sText, "L");
	EXPECT_EQ(r[1].m_sText, "R");
	// In stacked mode the R letter sits at the top of the lower half.
	EXPECT_EQ(r[1].m_rAt.y, WF.top + o / 2);
}

TEST_F(TimelinePaintTest, WithoutMusicOrHiddenOnlyTheMiddleLineAndM)
{
	ASSERT_NE(m_pBar, nullptr);
	const uint8_t aTable[] = { 0, 255, 0, 255 };
	TimelinePaintState s = state(0, 7);
	const PaintRect& WF = s.m_rGeometry.m_rWaveform;
	WaveformSource rHidden;
	rHidden.m_pData = aTable;
	rHidden.m_i64Size = sizeof(aTable);
	// The first source has data but leaves m_bShow at its default; the second has no data at all.
	// Both must paint only the M letter and one white horizontal line across the middle.
	for (const WaveformSource& rSource : { rHidden, WaveformSource() }) {
		m_rPainter.Clear();
		DrawWaveform(m_rPainter, s, rSource);
		std::vector<TextOp> r = texts(m_rPainter);
		ASSERT_EQ(r.size(), 1u);
		EXPECT_EQ(r[0].m_sText, "M");
		int32_t i32White = 0;
		for (const PaintOp& rOp : m_rPainter.GetOps()) {
			EXPECT_FALSE(rOp.m_eKind == PaintOp::LINE && rOp.m_cColor == kWave);
			if (rOp.m_eKind == PaintOp::LINE && rOp.m_cColor == 0xFFFFFF && rOp.m_rPoints[0].y == rOp.m_rPoints[1].y) {
				i32White++;
				EXPECT_EQ(rOp.m_rPoints[0].y, WF.top + (WF.Height() - 2) / 2);
			}
		}
		EXPECT_EQ(i32White, 1);
	}
}

// ---------------------------------------------------------------------------
// Layer list

TEST(TimelineValueDecimals, FollowTheIncrementWithinLimits)
{
	struct Case
	{
		float m_fIncrement, m_fFactor;
		int32_t m_i32Decimals;
	};
	// The number of decimals follows increment times factor: 0.01*100 = 1 gives 0, 0.001 gives 3.
	// Zero or tiny increments are capped at 6, and a negative increment gives 0.
	for (const Case& c : { Case{ 0.01f, 100, 0 }, Case{ 0.1f, 1, 1 }, Case{ 0.5f, 1, 1 }, Case{ 0.001f, 1, 3 },
			 Case{ 5, 1, 0 }, Case{ 0, 1, 6 }, Case{ 1e-9f, 1, 6 }, Case{ -1, 1, 0 } })
		EXPECT_EQ(ValueDecimals(c.m_fIncrement, c.m_fFactor), c.m_i32Decimals) << c.m_fIncrement;
}

namespace {

class TimelineListTest : public TimelinePaintTest
{
protected:
	// A selected, expanded layer with one key at frame 2, holding an
	// expanded test effect with both gizmos open.
	void SetUp() override
	{
		// The fixture constructor runs before SetUp, so a bar that failed to create stops each
		// list test here.
		ASSERT_NE(m_pBar, nullptr);
		m_pLayer = scene()->add_layer();
		m_pLayer->set_name("Backdrop");
		// Tick 128 is frame 2 at 64 per frame, which is why the row later reads "Start: 2".
		m_pLayer->get_time_segment()->add_key(128);
		m_pLayer->add_flags(ITEM_SELECTED | ITEM_EXPANDED);
		m_pEffect = new TestEffectC;
		switch_on(m_pEffect->get_time_segment());
		m_pEffect->set_name("Glow");
		m_pEffect->add_flags(ITEM_EXPANDED);
		m_pLayer->add_effect(m_pEffect);
		// Gizmo 1 is the effect's Attributes gizmo; gizmo 0 is the Transform gizmo, as the
		// hidden-children test shows.
		m_pAttributes = m_pEffect->get_gizmo(1);
		m_pAttributes->add_flags(ITEM_EXPANDED);
	}
	// Adds the parameter to the Attributes gizmo and returns it with its own type, so a parameter
	// can be created and added in one expression.
	template <class T> T* add(T* pParam)
	{
		m_pAttributes->add_param(pParam);
		return pParam;
	}
	std::vector<TextOp> list()
	{
		// Rows are rebuilt so parameters added after SetUp get rows. The last visible row is set
		// to the row count so every row paints, whatever the window's height.
		m_pDoc->InvalidateRows();
		m_pDoc->UpdateRows();
		m_pBar->UpdateVisibleRows();
		m_rPainter.Clear();
		TimelinePaintState s = m_pBar->GetPaintState();
		s.m_i32LastVisibleRow = m_pDoc->GetRowCount();
		DrawLayerList(m_rPainter, s);
		return texts(m_rPainter);
	}
	// The list's rows start one pixel inside it.
	wxPoint row_origin() const
	{
		const PaintRect& L = m_pBar->GetGeometry().m_rList;
		return wxPoint(L.left + 1, L.top + 1);
	}
	// Left edge of the value column in row coordinates: the list width minus its one-pixel border
	// minus the value width.
	int32_t vl() const { return m_pBar->GetGeometry().m_rList.Width() - 1 - m_pBar->GetValueWidth(); }
	// Top of the first row whose displayed name matches exactly, or -1 when no row has that name.
	int32_t row_top(const char* szName)
	{
		for (int32_t i = 0; i < m_pDoc->GetRowCount(); i++) {
			if (m_pBar->GetRowName(*m_pDoc->GetRow(i)) == szName)
				return m_pDoc->GetRow(i)->m_i32Top;
		}
		return -1;
	}

	LayerC* m_pLayer = nullptr;
	TestEffectC* m_pEffect = nullptr;
	GizmoC* m_pAttributes = nullptr;
};

}

TEST_F(TimelineListTest, ASelectedLayerRowIsLitWithItsButtonAndSegment)
{
	std::vector<TextOp> r = list();
	const wxPoint o = row_origin();
	const int32_t W = m_pBar->GetGeometry().m_rList.Width() - 1;
	const int32_t y = row_top("Backdrop");
	ASSERT_GE(y, 0);
	const TextOp* pName = find_text(r, "Backdrop");
	ASSERT_NE(pName, nullptr);
	// The name starts 79 px in (20 + 59), two pixels below the row top, drawn in white on the
	// selection highlight.
	EXPECT_EQ(pName->m_rAt, o + wxPoint(20 + 59, y + 2));
	EXPECT_EQ(pName->m_cColor, 0xFFFFFFu);
	// One key: it starts and ends at frame 2.
	const TextOp* pStart = find_text(r, "Start: 2");
	ASSERT_NE(pStart, nullptr);
	EXPECT_EQ(pStart->m_rAt, o + wxPoint(vl() + 4, y + 4));
	EXPECT_EQ(pStart->m_cColor, 0x000000u);
	const TextOp* pLen = find_text(r, "Len: 0");
	ASSERT_NE(pLen, nullptr);
	// "Len" is centred between the value column's left and the 13 px taken by the button at the
	// right edge.
	EXPECT_EQ(pLen->m_rAt, o + wxPoint(vl() + (W - 13 - vl()) / 2 + 4, y + 4));
	bool bHighlight = false, bButton = false;
	for (const PaintOp& rOp : m_rPainter.GetOps()) {
		if (rOp.m_eKind != PaintOp::FILL)
			continue;
		// The highlight spans from x 60 to the value column over the row's 16 px; the button is
		// the last 12 px of the row.
		bHighlight = bHighlight || (rOp.m_rRect == PaintRect(60, y, vl(), y + 16) && rOp.m_cColor == 0x800000);
		bButton = bButton || (rOp.m_rRect == PaintRect(W - 12, y, W, y + 16) && rOp.m_cColor == 0xC0C0C0);
	}
	EXPECT_TRUE(bHighlight);
	EXPECT_TRUE(bButton);
	// The effect's segment runs from 0 with two keys.
	EXPECT_NE(find_text(r, "Start: 0"), nullptr);
}

TEST_F(TimelineListTest, ValuesReadAsTheirTypeAndStyle)
{
	IntParamC* pMode = static_cast<IntParamC*>(m_pAttributes->get_param(0));
	const int32_t i32One = 1;
	// With the label for 1 removed, the value 1 is expected as the plain number.
	pMode->remove_label(1);
	pMode->set_val(0, &i32One);
	const ColorC rColor(0.5f, 1, 0, 1);
	add(ColorParamC::create(m_pAttributes, "Tint", &rColor, 20, 0, true));
	add(FloatParamC::create(m_pAttributes, "Amount", 0.25f, 21, PARAM_STYLE_PERCENT, true, 0, 1, 0.01f));
	add(FloatParamC::create(m_pAttributes, "Turn", 45, 22, PARAM_STYLE_ANGLE, true, 0, 360, 0.5f));
	// An increment truncated to 0 does not ask for endless decimals.
	add(FloatParamC::create(m_pAttributes, "Fine", 0.125f, 23, 0, true, 0, 1, 0));
	add(new Vector3TestParamC(m_pAttributes, "Axis"));
	std::vector<TextOp> r = list();
	const wxPoint o = row_origin();
	struct Case
	{
		const char* m_szRow;
		const char* m_szValue;
		int32_t m_i32Dx;  // from the value column's left
	};
	// The colour reads 0.5 as 127 and 1 as 255, each field padded to three characters and starting
	// 24 px into the cell. The angle shows one decimal for its 0.5 increment, plus a degree sign.
	// The zero-increment float shows 6 decimals.
	for (const Case& c : { Case{ "Mode", "1", 4 }, Case{ "Count", "1", 4 }, Case{ "Tint", "R127 G255 B  0 A255", 24 },
			 Case{ "Amount", "25%", 4 }, Case{ "Turn", "45.0\xC2\xB0", 4 }, Case{ "Fine", "0.125000", 4 } }) {
		SCOPED_TRACE(c.m_szRow);
		const int32_t y = row_top(c.m_szRow);
		ASSERT_GE(y, 0);
		const TextOp* pValue = nullptr;
		for (const TextOp& rOp : r)
			pValue = pValue ? pValue : (rOp.m_rAt.y == o.y + y + 4 && rOp.m_rAt.x >= o.x + vl() ? &rOp : nullptr);
		ASSERT_NE(pValue, nullptr);
		EXPECT_EQ(pValue->m_sText, c.m_szValue);
		EXPECT_EQ(pValue->m_rAt.x, o.x + vl() + c.m_i32Dx);
	}
	// A 3-D vector shows all three components, one a third of the cell.
	const int32_t y = row_top("Axis");
	// The value cell is split into thirds; each component starts 4 px into its third.
	const int32_t i32Third = (m_pBar->GetGeometry().m_rList.Width() - 1 - vl()) / 3;
	std::vector<int32_t> rX;
	for (const TextOp& rOp : r) {
		if (rOp.m_rAt.y == o.y + y + 4 && rOp.m_sText == "0.0")
			rX.push_back(rOp.m_rAt.x - o.x);
	}
	EXPECT_EQ(rX, (std::vector<int32_t>{ vl() + 4, vl() + i32Third + 4, vl() + 2 * i32Third + 4 }));
}

TEST_F(TimelineListTest, HiddenChildrenAreHintedAfterTheName)
{
	// A hidden gizmo removes its row and adds " ..." to the effect's name; a hidden parameter
	// moves the hint to its gizmo, and the effect reads plain again.
	m_pEffect->get_gizmo(0)->add_flags(ITEM_HIDDEN);
	std::vector<TextOp> r = list();
	EXPECT_NE(find_text(r, "Glow ..."), nullptr);
	EXPECT_EQ(find_text(r, "Transform"), nullptr);
	EXPECT_NE(find_text(r, "Attributes"), nullptr);
	m_pEffect->get_gizmo(0)->clear_flags(ITEM_HIDDEN);
	m_pAttributes->get_param(1)->add_flags(ITEM_HIDDEN);
	r = list();
	EXPECT_NE(find_text(r, "Glow"), nullptr);
	EXPECT_NE(find_text(r, "Attributes ..."), nullptr);
}

TEST_F(TimelineListTest, MovedRowsShowWhereTheyWouldGo)
{
	list();
	const int32_t W = m_pBar->GetGeometry().m_rList.Width() - 1;
	const int32_t yLayer = row_top("Backdrop"), yEffect = row_top("Glow");
	const int32_t hLayer = m_pDoc->GetRow(0)->m_i32Height;
	TimelineInputState& rInput = m_pBar->GetInputState();
	struct Case
	{
		TimelinePressMode m_eMode;
		int32_t m_i32Effect;
		bool m_bBelow;
		PaintRect m_rFill;
		ColorRef m_cColor;
	};
	// A layer move puts its bar over or under the layer; an effect move
	// lights the layer it would go to, or puts its bar by the effect.
	for (const Case& c : { Case{ PressDragLayer, -1, false, PaintRect(40, yLayer - 1, W, yLayer + 2), 0x101010 },
			 Case{ PressDragLayer, -1, true, PaintRect(40, yLayer + hLayer - 1, W, yLayer + hLayer + 2), 0x101010 },
			 Case{ PressDragEffect, -1, false, PaintRect(60, yLayer, vl(), yLayer + 16), 0x800000 },
			 Case{ PressDragEffect, 0, false, PaintRect(60, yEffect - 1, W, yEffect + 2), 0x101010 } }) {
		SCOPED_TRACE(c.m_eMode * 10 + c.m_bBelow);
		rInput.m_ePressMode = c.m_eMode;
		rInput.m_rDragPath = TimelineRow(0, c.m_i32Effect, -1, -1, 0, 0, 0, 0);
		rInput.m_bInsertBelow = c.m_bBelow;
		// The selection is cleared so the layer's own 0x800000 highlight cannot be counted as the
		// effect-move highlight, which has the same rectangle and colour.
		m_pLayer->clear_flags(ITEM_SELECTED);
		list();
		int32_t i32Found = 0;
		for (const PaintOp& rOp : m_rPainter.GetOps())
			i32Found += rOp.m_eKind == PaintOp::FILL && rOp.m_rRect == c.m_rFill && rOp.m_cColor == c.m_cColor;
		EXPECT_EQ(i32Found, 1);
	}
	rInput.m_ePressMode = PressNone;
}

TEST_F(TimelinePaintTest, AKeptRubberBandIsAFocusFrameInsideTheKeys)
{
	ASSERT_NE(m_pBar, nullptr);
	TimelineInputState& rInput = m_pBar->GetInputState();
	// The band was dragged backwards: from frame 12 and y 40 to frame 4 and y 10. At width 7 the
	// expected rectangle runs from 4*7 = 28 to 13*7 = 91, so frame 12 is included, and from y 10
	// to 40. No shape is returned until the band is marked to be drawn after paint.
	rInput.m_i32BandStartFrame = 12;
	rInput.m_i32BandFrame = 4;
	rInput.m_i32BandStartY = 40;
	rInput.m_i32BandY = 10;
	TimelinePaintState s = state(0, 7);
	EXPECT_TRUE(KeyRubberBandShapes(s).empty());
	rInput.m_bDrawBandAfterPaint = true;
	const std::vector<InvertShape> r = KeyRubberBandShapes(s);
	const PaintRect& K = s.m_rGeometry.m_rKeys;
	ASSERT_EQ(r.size(), 1u);
	EXPECT_EQ(r[0].m_eKind, InvertShape::FOCUS);
	EXPECT_EQ(r[0].m_rRect, PaintRect(K.left + 28, K.top + 10, K.left + 91, K.top + 40));
	rInput.m_bDrawBandAfterPaint = false;
}
