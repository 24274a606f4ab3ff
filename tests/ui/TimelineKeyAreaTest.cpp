// The key area paints rows, segments, gizmo summaries and parameter keys
// through the painter; the recordings show where everything lands.
#include <algorithm>
#include <vector>

#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/image.h>

#include "UiTestSupport.h"
#include "sdk/ControllerC.h"
#include "sdk/FileParamC.h"
#include "ui/dock/DockTypes.h"
#include "ui/paint/DcPainter.h"
#include "ui/paint/ImageStrip.h"
#include "ui/paint/RecordingPainter.h"
#include "ui/timeline/CTimelineBar.h"
#include "ui/timeline/TimelineArt.h"
#include "ui/timeline/TimelineKeyArea.h"

namespace {

// A text parameter: the key area shows nothing for it.
class TextParamStub : public TypedParamC<TextParamStub, PARAM_TYPE_TEXT>
{
public:
	TextParamStub() {}
	explicit TextParamStub(EditableC* pSource) : TypedParamC(pSource) {}
	void copy(EditableC*) override {}
	void restore(EditableC*) override {}
	uint32_t save(SaveC*) override { return 0; }
	uint32_t load(LoadC*) override { return 0; }
	void set_increment(float) override {}
	float get_increment() const override { return 0; }
	bool get_min_max(float*, float*) const override { return false; }
};

// Ticks, frame width and first frame together place a frame's column: with F = 2 and W = 7, frame
// 10 starts at x = (10 − 2) × 7 = 56.
const int32_t T = 32;  // ticks per frame
const int32_t W = 7;   // frame width
const int32_t F = 2;   // first visible frame

// One recorded glyph op reduced to its image index and the first point it was drawn at, so whole
// glyph sequences compare with a single EXPECT_EQ.
struct GlyphAt
{
	int m_iImage;
	int x, y;
	bool operator==(const GlyphAt& r) const { return m_iImage == r.m_iImage && x == r.x && y == r.y; }
};

// Lets gtest print a readable glyph when a sequence comparison fails.
std::ostream& operator<<(std::ostream& os, const GlyphAt& g)
{
	return os << "glyph " << g.m_iImage << " at (" << g.x << ", " << g.y << ")";
}

// Each test gets a document from ViewDocTest, a fresh layer with one TestEffectC, and a view laid
// over a 30-frame, 200-pixel key area.
class KeyAreaTest : public ViewDocTest
{
protected:
	KeyAreaTest()
	{
		// The image list is owned by m_pGlyphs; the view only borrows the raw pointer, so the
		// fixture must outlive every draw call.
		m_pGlyphs = MakeMaskedImageList(TimelineStrip(IDB_TIMELINE_GLYPHS), GLYPH_CELL_WIDTH);
		m_rView.m_rKeys = PaintRect(0, 0, 30 * W, 200);
		m_rView.m_i32FirstFrame = F;
		m_rView.m_i32FrameWidth = W;
		m_rView.m_i32TicksPerFrame = T;
		// Row height comes from the document, so the view and the rows agree on 16-pixel rows.
		m_rView.m_i32RowHeight = m_pDoc->GetRowHeight();
		m_rView.m_pGlyphs = m_pGlyphs.get();

		// The new layer is found again by layer_index, since rows address layers by their index in
		// the scene.
		m_pLayer = scene()->add_layer();
		m_pEffect = new TestEffectC;
		m_pLayer->add_effect(m_pEffect);
		// Parameter keys count from layer start + effect start: 3 frames.
		m_pLayer->get_time_segment()->set_segment_start(2 * T);
		// Layer start 2 frames plus effect start 1 frame gives the 3-frame offset that param_key
		// subtracts and ParamRowPaint reports as 3 × T.
		m_pEffect->get_time_segment()->set_segment_start(T);
	}

	// Linear search over the scene's layers; returns -1 if the fixture's layer is not in the
	// current scene.
	int32_t layer_index() const
	{
		for (int32_t i = 0; i < scene()->get_layer_count(); i++) {
			if (scene()->get_layer(i) == m_pLayer)
				return i;
		}
		return -1;
	}
	SceneC* scene() const { return m_pDoc->GetCurrentScene(); }
	// Rows at content y 0, as the document would list them.
	TimelineRow layer_row() const { return TimelineRow(layer_index(), -1, -1, -1, 20, 0, 16, ITEM_LAYER); }
	// Gizmo and parameter rows below all name effect 0, the only effect the fixture adds.
	TimelineRow effect_row() const { return TimelineRow(layer_index(), 0, -1, -1, 40, 0, 16, ITEM_EFFECT); }
	TimelineRow gizmo_row(int32_t g) const { return TimelineRow(layer_index(), 0, g, -1, 60, 0, 16, ITEM_GIZMO); }
	TimelineRow param_row(int32_t g, int32_t p) const
	{
		return TimelineRow(layer_index(), 0, g, p, 80, 0, 16, ITEM_PARAM);
	}

	// A key at the frame (scene time), counted back to the parameter's time.
	KeyC* param_key(ParamC* pParam, int32_t i32Frame, int32_t i32Flags)
	{
		// Example: frame 10 becomes (10 − 3) × 32 = 224 ticks in the parameter's own time.
		KeyC* pKey = pParam->get_controller()->add_key((i32Frame - 3) * T);
		pKey->set_flags(i32Flags);
		// Runs after set_flags, so the computation sees the key's final flags.
		pParam->get_controller()->compute_tangents();
		return pKey;
	}

	// Keeps recording order, so expectations check the order of painting as well as positions.
	std::vector<GlyphAt> glyphs(const RecordingPainter& rRec) const
	{
		std::vector<GlyphAt> r;
		for (const PaintOp& rOp : rRec.GetOps()) {
			if (rOp.m_eKind == PaintOp::GLYPH)
				r.push_back(GlyphAt{ rOp.m_iImage, rOp.m_rPoints[0].x, rOp.m_rPoints[0].y });
		}
		return r;
	}
	// Matches the colour exactly; a fill in any other colour is ignored.
	static std::vector<PaintRect> fills(const RecordingPainter& rRec, ColorRef c)
	{
		std::vector<PaintRect> r;
		for (const PaintOp& rOp : rRec.GetOps()) {
			if (rOp.m_eKind == PaintOp::FILL && rOp.m_cColor == c)
				r.push_back(rOp.m_rRect);
		}
		return r;
	}
	// The x of every vertical line of the colour.
	static std::vector<int> vertical_lines(const RecordingPainter& rRec, ColorRef c)
	{
		std::vector<int> r;
		for (const PaintOp& rOp : rRec.GetOps()) {
			if (rOp.m_eKind == PaintOp::LINE && rOp.m_cColor == c && rOp.m_rPoints[0].x == rOp.m_rPoints[1].x)
				r.push_back(rOp.m_rPoints[0].x);
		}
		return r;
	}

	std::unique_ptr<wxImageList> m_pGlyphs;
	KeyAreaView m_rView;
	// The effect keeps its derived type so tests reach count() and mode() directly.
	LayerC* m_pLayer = nullptr;
	TestEffectC* m_pEffect = nullptr;
};

}

TEST_F(KeyAreaTest, ParameterKeysShowTheirKindAndSelectionAtTheirFrame)
{
	// Three keys on Count with three different flag sets; each is expected to draw its own image
	// index.
	param_key(m_pEffect->count(), 10, KeyC::Linear);
	param_key(m_pEffect->count(), 20, KeyC::Smooth | KeyC::Selected);
	param_key(m_pEffect->count(), 25, KeyC::Hold);
	TimelineRow rRow = param_row(1, TestEffectC::PARAM_COUNT);
	RecordingPainter rRec;
	DrawParamKeys(rRec, m_rView, *m_pDoc, rRow);

	// (f − F) × w + w ÷ 2 − 4
	const std::vector<GlyphAt> rExpected = { { 8, 8 * W + W / 2 - 4, 0 }, { 5, 18 * W + W / 2 - 4, 0 },
		{ 6, 23 * W + W / 2 - 4, 0 } };
	// Frame 10: (10 − 2) × 7 + 3 − 4 = 55, the glyph's left edge 4 pixels left of the column
	// middle.
	EXPECT_EQ(glyphs(rRec), rExpected);
	for (const PaintOp& rOp : rRec.GetOps()) {
		if (rOp.m_eKind == PaintOp::GLYPH) {
			EXPECT_EQ(rOp.m_rGlyphSize, wxSize(9, 16));
		}
	}

	// The range bar from the middle of the first key's column to the middle
	// of the last's, with a tick at every frame boundary inside it.
	const std::vector<PaintRect> rBar = fills(rRec, 0xC4C4C4);
	ASSERT_EQ(rBar.size(), 1u);
	// First key at frame 10 gives left 8 × 7 + 3 + 1 = 60; last at frame 25 gives right 23 × 7 + 3
	// = 164, spanning y 6 to 15.
	EXPECT_EQ(rBar[0], PaintRect(8 * W + W / 2 + 1, 6, 23 * W + W / 2, 15));
	std::vector<int> rTicks;
	// Right edges of frames 10 to 24: x = 63, 70, … 161, fifteen ticks in all.
	for (int f = 10; f < 25; f++)
		rTicks.push_back((f + 1 - F) * W);
	EXPECT_EQ(vertical_lines(rRec, 0x808080), rTicks);
}

TEST_F(KeyAreaTest, KeysOutsideTheViewGetNoGlyphAndTheRangeBarIsClamped)
{
	const int32_t n = m_rView.VisibleFrames();
	param_key(m_pEffect->count(), F - 5, KeyC::Linear);
	param_key(m_pEffect->count(), F, KeyC::Linear);
	param_key(m_pEffect->count(), F + n, KeyC::Linear);
	param_key(m_pEffect->count(), F + n + 1, KeyC::Linear);
	param_key(m_pEffect->count(), F + n + 40, KeyC::Linear);
	TimelineRow rRow = param_row(1, TestEffectC::PARAM_COUNT);
	RecordingPainter rRec;
	DrawParamKeys(rRec, m_rView, *m_pDoc, rRow);

	// Only the keys at F and F + n get glyphs: x = 3 − 4 = −1 and n × 7 − 1.
	const std::vector<GlyphAt> rExpected = { { 8, W / 2 - 4, 0 }, { 8, n * W + W / 2 - 4, 0 } };
	EXPECT_EQ(glyphs(rRec), rExpected);
	const std::vector<PaintRect> rBar = fills(rRec, 0xC4C4C4);
	ASSERT_EQ(rBar.size(), 1u);
	// Clamped to F − 1 … F + n + 1.
	EXPECT_EQ(rBar[0].left, -W + W / 2 + 1);
	EXPECT_EQ(rBar[0].right, (n + 1) * W + W / 2);
}

TEST_F(KeyAreaTest, EachParameterTypeDrawsItsOwnParts)
{
	TextParamStub* pText = new TextParamStub;
	m_pEffect->get_gizmo(1)->add_param(pText);
	FileParamC* pFile =
		FileParamC::create(m_pEffect->get_gizmo(1), "Image", SuperClassIdC(0), ClassIdC(0, 0), 9, 0, true);
	m_pEffect->get_gizmo(1)->add_param(pFile);
	param_key(m_pEffect->count(), 10, KeyC::Linear);
	param_key(m_pEffect->count(), 20, KeyC::Linear);
	// Mode gets a single key, the case that shows a glyph without a range bar.
	param_key(m_pEffect->mode(), 12, KeyC::Linear);

	struct Case
	{
		const char* szWhat;
		int32_t i32Param;
		bool bBar;
		size_t iGlyphs;
		bool bContent;
	};
	const Case kCases[] = {
		{ "an integer with two keys: bar, content, keys", TestEffectC::PARAM_COUNT, true, 2, true },
		{ "one key: no range bar but its glyph", TestEffectC::PARAM_MODE, false, 1, true },
		{ "text: nothing", 2, false, 0, false },
		{ "file: its strip only", 3, false, 0, true },
	};
	for (const Case& c : kCases) {
		SCOPED_TRACE(c.szWhat);
		TimelineRow rRow = param_row(1, c.i32Param);
		RecordingPainter rRec;
		std::vector<std::string> rOrder;
		// A fresh copy of the view per case, so the callback captures this iteration's row and
		// order list.
		KeyAreaView rView = m_rView;
		// Records "late" if any key glyph was already painted, so a wrong draw order shows as a
		// mismatch.
		rView.m_fnParamContent = [&](Painter& rPainter, const KeyAreaView&, const ParamRowPaint& rPaint) {
			// The offset passed to the content is the 3-frame layer plus effect start in ticks.
			EXPECT_EQ(rPaint.m_i32Offset, 3 * T);
			EXPECT_EQ(rPaint.m_pRow, &rRow);
			rOrder.push_back(glyphs(static_cast<RecordingPainter&>(rPainter)).empty() ? "content" : "late");
		};
		DrawParamKeys(rRec, rView, *m_pDoc, rRow);
		EXPECT_EQ(fills(rRec, 0xC4C4C4).size(), c.bBar ? 1u : 0u);
		EXPECT_EQ(glyphs(rRec).size(), c.iGlyphs);
		// The content comes before the key glyphs.
		EXPECT_EQ(rOrder, c.bContent ? std::vector<std::string>{ "content" } : std::vector<std::string>{});
		// The content callback paints nothing into rRec, so a row with neither bar nor glyphs must
		// leave the recording empty.
		if (!c.bBar && !c.iGlyphs) {
			EXPECT_TRUE(rRec.GetOps().empty());
		}
	}
}

TEST_F(KeyAreaTest, TheContentGetsTheEffectsActiveSpan)
{
	TimeSegmentC* pSegment = m_pEffect->get_time_segment();
	param_key(m_pEffect->count(), 10, KeyC::Linear);
	TimelineRow rRow = param_row(1, TestEffectC::PARAM_COUNT);
	std::vector<std::pair<int32_t, int32_t>> rSpans;
	m_rView.m_fnParamContent = [&](Painter&, const KeyAreaView&, const ParamRowPaint& rPaint) {
		rSpans.emplace_back(rPaint.m_i32SpanStart, rPaint.m_i32SpanEnd);
	};
	RecordingPainter rRec;
	pSegment->add_key(4 * T);
	// With only one segment key the content gets the empty span {0, 0}.
	DrawParamKeys(rRec, m_rView, *m_pDoc, rRow);
	pSegment->add_key(9 * T);
	pSegment->add_key(20 * T);
	// Keys at 4, 9 and 20 frames: the span is 4 + 2 = 6 to 20 + 2 = 22.
	DrawParamKeys(rRec, m_rView, *m_pDoc, rRow);
	// One key gives no span; with more, the first and last key's time in
	// the layer, plus the layer's start (2 frames).
	const std::vector<std::pair<int32_t, int32_t>> rExpected = { { 0, 0 }, { 6, 22 } };
	EXPECT_EQ(rSpans, rExpected);
}

namespace {

// A segment key at the frame (scene time); i32Before is the start of the
// segment above (the layer's, for an effect).
void segment_key(TimeSegmentC* pSegment, int32_t i32Frame, int32_t i32Before, int32_t i32Flags = 0)
{
	// Example: an effect key at frame 6 with i32Before = 2 × T becomes 6 × 32 − 64 = 128 ticks,
	// frame 4 in the layer's time.
	KeyC* pKey = pSegment->add_key(i32Frame * T - i32Before);
	// Zero flags leave the new key's flags as add_key set them.
	if (i32Flags)
		pKey->set_flags(i32Flags);
}

}

TEST_F(KeyAreaTest, LayerKeysPairIntoIntervalsWithTheirGlyphs)
{
	TimeSegmentC* pSegment = m_pLayer->get_time_segment();
	// Layer keys are placed in scene time with i32Before 0; the layer's own 2-frame start is not
	// subtracted.
	segment_key(pSegment, 4, 0);
	segment_key(pSegment, 8, 0, KeyC::Selected);
	segment_key(pSegment, 12, 0);
	RecordingPainter rRec;
	DrawSegmentRow(rRec, m_rView, *m_pDoc, layer_row());

	// The start mark, then three key glyphs; the odd last key has no
	// interval.
	const std::vector<GlyphAt> rExpected = { { 17, 1, 0 }, { 26, 2 * W - 8, 5 }, { 29, 6 * W, 5 },
		{ 26, 10 * W - 8, 5 } };
	// The start mark sits at (2 − F) × W + 1 = 1 for the layer's start frame 2; a pair's first key
	// draws 8 pixels left of its frame line, its second key on the line.
	EXPECT_EQ(glyphs(rRec), rExpected);
	// Keys at frames 4 and 8 give the fill from 2 × 7 + 1 = 15 to 6 × 7 = 42.
	EXPECT_EQ(fills(rRec, 0xA080C4), std::vector<PaintRect>{ PaintRect(2 * W + 1, 6, 6 * W, 15) });
	// The outline and the ticks in two thirds of the fill.
	const ColorRef cPen = MakeColorRef(0xC4 * 2 / 3, 0x80 * 2 / 3, 0xA0 * 2 / 3);
	EXPECT_EQ(fills(rRec, cPen).size(), 4u);
	EXPECT_EQ(vertical_lines(rRec, cPen), (std::vector<int>{ 14, 21, 28, 35 }));
}

TEST_F(KeyAreaTest, IntervalsOutsideTheViewAreSkippedAndOverItsEdgeClamped)
{
	const int32_t n = m_rView.VisibleFrames();
	TimeSegmentC* pSegment = m_pLayer->get_time_segment();
	// Keys pair as (−20, −10), (−5, 5) and (F + n + 5, F + n + 9); only the middle pair reaches
	// the view.
	for (int32_t f : { -20, -10, -5, 5, F + n + 5, F + n + 9 })
		segment_key(pSegment, f, 0);
	RecordingPainter rRec;
	DrawSegmentRow(rRec, m_rView, *m_pDoc, layer_row());

	// Only the interval reaching into the view, from x = 0.
	EXPECT_EQ(fills(rRec, 0xA080C4), std::vector<PaintRect>{ PaintRect(1, 6, 3 * W, 15) });
	const std::vector<GlyphAt> rExpected = { { 17, 1, 0 }, { 28, 3 * W, 5 } };
	EXPECT_EQ(glyphs(rRec), rExpected);
}

TEST_F(KeyAreaTest, EffectKeysCountFromTheLayerStart)
{
	TimeSegmentC* pSegment = m_pEffect->get_time_segment();
	segment_key(pSegment, 6, 2 * T);
	segment_key(pSegment, 10, 2 * T);
	RecordingPainter rRec;
	DrawSegmentRow(rRec, m_rView, *m_pDoc, effect_row());

	EXPECT_EQ(fills(rRec, 0xC4A080), std::vector<PaintRect>{ PaintRect(4 * W + 1, 6, 8 * W, 15) });
	// The effect's start mark uses layer start 2 plus effect start 1 = frame 3: (3 − 2) × 7 + 1 =
	// 8.
	const std::vector<GlyphAt> rExpected = { { 17, W + 1, 0 }, { 26, 4 * W - 8, 5 }, { 28, 8 * W, 5 } };
	EXPECT_EQ(glyphs(rRec), rExpected);
}

TEST_F(KeyAreaTest, AGizmoSummarisesTheKeyTimesOfItsParameters)
{
	param_key(m_pEffect->mode(), 10, KeyC::Linear);
	param_key(m_pEffect->mode(), 14, KeyC::Linear);
	param_key(m_pEffect->count(), 10, KeyC::Linear);
	param_key(m_pEffect->count(), 20, KeyC::Linear);
	param_key(m_pEffect->count(), 23, KeyC::Linear);
	RecordingPainter rRec;
	DrawGizmoSummary(rRec, m_rView, *m_pDoc, gizmo_row(1));

	// One dot for the shared time.
	const std::vector<GlyphAt> rExpected = { { 12, 8 * W + W / 2 - 1, 8 }, { 12, 12 * W + W / 2 - 1, 8 },
		{ 12, 18 * W + W / 2 - 1, 8 }, { 12, 21 * W + W / 2 - 1, 8 } };
	// Mode and Count both key frame 10, which draws once; dots sit at the column middle minus 1, y
	// 8.
	EXPECT_EQ(glyphs(rRec), rExpected);
	// From the lowest first key to one frame past the highest last key.
	EXPECT_EQ(fills(rRec, 0xC4C4C4), std::vector<PaintRect>{ PaintRect(8 * W + 2, 6, 22 * W, 15) });
	EXPECT_EQ(fills(rRec, 0x808080).size(), 4u);

	RecordingPainter rEmpty;
	// Gizmo 0 has no keyed parameter, so its summary paints nothing at all.
	DrawGizmoSummary(rEmpty, m_rView, *m_pDoc, gizmo_row(0));
	EXPECT_TRUE(rEmpty.GetOps().empty());
}

TEST_F(KeyAreaTest, TheGridShadesWholeColumnsOnLayerEffectAndAnimatedRows)
{
	m_pLayer->add_flags(ITEM_EXPANDED);
	m_pEffect->add_flags(ITEM_EXPANDED);
	m_pEffect->get_gizmo(1)->add_flags(ITEM_EXPANDED);
	m_pEffect->mode()->add_flags(PARAM_ANIMATED);
	// Rebuilds the row list after the expand and animate flags change, before GetRowCount is read.
	m_pDoc->InvalidateRows();
	// Layer 0, effect 16, the gizmos 32 and 48, Mode 64, Count 80.
	ASSERT_EQ(m_pDoc->GetRowCount(), 6);
	m_rView.m_rKeys = PaintRect(100, 50, 100 + 210, 250);
	m_rView.m_i32VOffset = 4;
	m_rView.m_i32FrameWidth = 3;
	m_rView.m_i32FirstFrame = -4;
	m_rView.m_i32FramesPerBeat = 4;
	m_rView.m_i32FramesPerMeasure = 16;
	m_rView.m_i32FirstRow = 0;
	m_rView.m_i32LastRow = 6;
	m_rView.m_i32RowsHeight = m_pDoc->GetRowsHeight();
	RecordingPainter rRec;
	DrawKeyArea(rRec, m_rView, *m_pDoc);

	const std::vector<PaintOp>& rOps = rRec.GetOps();
	ASSERT_GE(rOps.size(), 3u);
	EXPECT_EQ(rOps[0].m_eKind, PaintOp::FILL);
	// The background is inset one pixel from each side of the key rectangle.
	EXPECT_EQ(rOps[0].m_rRect, PaintRect(101, 51, 309, 249));
	EXPECT_EQ(rOps[0].m_cColor, 0xFFFFFFu);
	EXPECT_EQ(rOps[1].m_eKind, PaintOp::PUSH_CLIP);
	EXPECT_EQ(rOps[1].m_rRect, PaintRect(101, 51, 309, 249));
	EXPECT_EQ(rOps[2].m_eKind, PaintOp::SET_ORIGIN);
	// Origin y = top 50 + 1 − vertical offset 4 = 47, so row content y counts from the scrolled
	// top.
	EXPECT_EQ(rOps[2].m_rPoints[0], wxPoint(100, 50 + 1 - 4));
	EXPECT_EQ(rRec.GetClipDepth(), 0);
	// Every pushed clip and origin is undone by the end of the draw.
	EXPECT_EQ(rRec.GetOrigin(), wxPoint(0, 0));

	// Row lines under the grid rows and under the last row.
	std::vector<int> rRowLines;
	for (const PaintOp& rOp : rOps) {
		// 208 is the inner width, 309 − 101; only full-width grey lines count as row lines.
		if (rOp.m_eKind == PaintOp::LINE && rOp.m_cColor == 0xBEBEBE && rOp.m_rPoints[0].x == 0 &&
			rOp.m_rPoints[1] == wxPoint(208, rOp.m_rPoints[0].y))
			rRowLines.push_back(rOp.m_rPoints[0].y);
	}
	// Lines under the layer (16), effect (32), Mode (80) and Count (96); the gizmo rows at 32 and
	// 48 get none.
	EXPECT_EQ(rRowLines, (std::vector<int>{ 16, 32, 80, 96 }));

	// The layer row: measures (f mod 16 = 0) and beats (f mod 4 = 0) fill
	// whole 3-pixel columns, and every column has its tick.
	std::vector<int> rMeasures, rBeats, rTicks;
	for (const PaintOp& rOp : rOps) {
		if (rOp.m_eKind == PaintOp::FILL && rOp.m_rRect.top == 1) {
			EXPECT_EQ(rOp.m_rRect.Width(), 3);
			EXPECT_EQ(rOp.m_rRect.bottom, 16);
			(rOp.m_cColor == 0xD2D2F0 ? rMeasures : rBeats).push_back(rOp.m_rRect.left);
		}
		if (rOp.m_eKind == PaintOp::LINE && rOp.m_rPoints[0].y == 16 && rOp.m_rPoints[1].y == 12)
			rTicks.push_back(rOp.m_rPoints[0].x);
	}
	// With first frame −4 and 3-pixel columns, frame f starts at (f + 4) × 3: frames 0, 16, 32,
	// 48, 64 give 12 … 204.
	EXPECT_EQ(rMeasures, (std::vector<int>{ 12, 60, 108, 156, 204 }));
	ASSERT_GE(rBeats.size(), 4u);
	// Beats at frames −4, 4, 8, 12 give 0, 24, 36, 48; frame 0 is a measure, not a beat.
	EXPECT_EQ(std::vector<int>(rBeats.begin(), rBeats.begin() + 4), (std::vector<int>{ 0, 24, 36, 48 }));
	// The 208-pixel width holds 70 columns of 3 pixels, ticked from y 16 up to 12 at x = 0 … 207.
	ASSERT_EQ(rTicks.size(), 70u);
	for (size_t i = 0; i < rTicks.size(); i++)
		EXPECT_EQ(rTicks[i], (int)i * 3);
}

TEST_F(KeyAreaTest, WithoutTicksPerFrameOnlyTheBackgroundIsDrawn)
{
	m_pDoc->InvalidateRows();
	m_rView.m_i32FirstRow = 0;
	m_rView.m_i32LastRow = m_pDoc->GetRowCount();
	// Zero ticks per frame leaves no frame to map keys onto; only the background fill is expected.
	m_rView.m_i32TicksPerFrame = 0;
	segment_key(m_pLayer->get_time_segment(), 4, 0);
	RecordingPainter rRec;
	DrawKeyArea(rRec, m_rView, *m_pDoc);
	ASSERT_EQ(rRec.GetOps().size(), 1u);
	EXPECT_EQ(rRec.GetOps()[0].m_cColor, 0xFFFFFFu);
}

TEST_F(KeyAreaTest, IntervalsAndMeasuresShowTheirColoursOnScreen)
{
	m_pLayer->add_flags(ITEM_EXPANDED);
	segment_key(m_pLayer->get_time_segment(), 4, 0);
	segment_key(m_pLayer->get_time_segment(), 20, 0);
	segment_key(m_pEffect->get_time_segment(), 6, 2 * T);
	segment_key(m_pEffect->get_time_segment(), 18, 2 * T);
	m_pDoc->InvalidateRows();
	ASSERT_EQ(m_pDoc->GetRowCount(), 2);
	m_rView.m_rKeys = PaintRect(0, 0, 320, 120);
	m_rView.m_i32FirstFrame = 0;
	m_rView.m_i32FramesPerBeat = 4;
	m_rView.m_i32FramesPerMeasure = 16;
	m_rView.m_i32FirstRow = 0;
	m_rView.m_i32LastRow = 2;
	m_rView.m_i32RowsHeight = m_pDoc->GetRowsHeight();

	// Drawn through a real wxMemoryDC to check the colours reach actual pixels.
	wxBitmap rBitmap(320, 120, 24);
	{
		// Scoped so the memory DC releases the bitmap before ConvertToImage reads it.
		wxMemoryDC rDC(rBitmap);
		DcPainter rPainter(rDC);
		DrawKeyArea(rPainter, m_rView, *m_pDoc);
	}
	const wxImage rImage = rBitmap.ConvertToImage();
	// Packs red in the high byte, so expected colours read as 0xRRGGBB, the reverse of the
	// ColorRef constants.
	auto rgb = [&rImage](int x, int y) {
		return (rImage.GetRed(x, y) << 16) | (rImage.GetGreen(x, y) << 8) | rImage.GetBlue(x, y);
	};
	// Row y lies one pixel below the key area's top.
	EXPECT_EQ(rgb(12 * W + 3, 1 + 8), 0xC480A0) << "layer interval";
	EXPECT_EQ(rgb(12 * W + 3, 1 + 16 + 8), 0x80A0C4) << "effect interval";
	// Frame 16 is a measure at 16 frames a measure; frame 13 is neither beat nor measure.
	EXPECT_EQ(rgb(16 * W + 2, 1 + 2), 0xF0D2D2) << "measure column";
	EXPECT_EQ(rgb(13 * W + 2, 1 + 2), 0xFFFFFF) << "plain column";
}

TEST_F(KeyAreaTest, TheViewReadsTheBarAndTheScenesTiming)
{
	// Two quarter-notes a beat, three beats a measure, 4 frames a
	// quarter-note: 8 frames a beat, 24 a measure, 64 ticks a frame.
	scene()->set_quarter_notes_per_beat(2);
	scene()->set_beats_per_measure(3);
	scene()->set_edit_accuracy(4);
	// A real frame hosts the bar, since KeyAreaViewOf reads the bar's geometry, fonts and glyphs.
	wxFrame* pFrame = new wxFrame(nullptr, wxID_ANY, "timeline", wxPoint(0, 0), wxSize(900, 500));
	CTimelineBar* pBar = new CTimelineBar;
	ASSERT_TRUE(
		pBar->Create("Timeline", pFrame, wxSize(600, 300), true, ID_TIMELINE_BAR, WS_CHILD | WS_VISIBLE | CBRS_TOP));
	pBar->GetClientWindow()->SetSize(0, 0, 600, 300);
	// Sizing the client and laying out children gives the bar a non-empty key rectangle.
	pBar->LayoutChildren();
	// A horizontal scroll position of 12 becomes the view's first frame.
	pBar->SetHScrollPos(12);

	const KeyAreaView v = KeyAreaViewOf(*pBar);
	EXPECT_EQ(v.m_rKeys, pBar->GetGeometry().m_rKeys);
	EXPECT_FALSE(v.m_rKeys.IsEmpty());
	EXPECT_EQ(v.m_i32FirstFrame, 12);
	EXPECT_EQ(v.m_i32FrameWidth, pBar->GetFrameWidth());
	EXPECT_EQ(v.m_i32TicksPerFrame, 64);
	EXPECT_EQ(v.m_i32FramesPerBeat, 8);
	EXPECT_EQ(v.m_i32FramesPerMeasure, 24);
	EXPECT_EQ(v.m_i32RowHeight, 16);
	EXPECT_EQ(v.m_pGlyphs, pBar->GetGlyphs());
	// Expanded rows draw their content in the bar's small font.
	EXPECT_TRUE(bool(v.m_fnParamContent));
	EXPECT_EQ(v.m_pSmallFont, &pBar->GetFont(CTimelineBar::FONT_SMALL));
	// and an expanded row of the document shows its curve through it.
	param_key(m_pEffect->count(), 10 * 2, KeyC::Linear);
	param_key(m_pEffect->count(), 30 * 2, KeyC::Linear);
	TimelineRow rRow = param_row(1, TestEffectC::PARAM_COUNT);
	rRow.m_ui32Flags |= ITEM_EXPANDED;
	// An expanded row 60 pixels taller than a plain one, so the content has room to draw a curve.
	rRow.m_i32Height = 16 + 60;
	RecordingPainter rRec;
	DrawParamKeys(rRec, v, *m_pDoc, rRow);
	// Exactly one polyline: the Count curve drawn by the bar's content callback.
	EXPECT_EQ(std::count_if(rRec.GetOps().begin(), rRec.GetOps().end(),
				  [](const PaintOp& rOp) { return rOp.m_eKind == PaintOp::POLYLINE; }),
		1);
	// The bar is destroyed before the frame that hosts it.
	pBar->Destroy();
	pFrame->Destroy();
}
