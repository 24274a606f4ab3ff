// An expanded parameter row's content: the value grid and the file ruler as
// numbers, and the curves, labels and file strips as the painter records
// them.
#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "common/TestImportableC.h"
#include "sdk/ColorC.h"
#include "sdk/ColorParamC.h"
#include "sdk/ControllerC.h"
#include "sdk/FileHandleC.h"
#include "sdk/FileKeyC.h"
#include "sdk/FileParamC.h"
#include "sdk/FloatKeyC.h"
#include "sdk/FloatParamC.h"
#include "sdk/IntParamC.h"
#include "ui/paint/ImageStrip.h"
#include "ui/paint/RecordingPainter.h"
#include "ui/timeline/TimelineArt.h"
#include "ui/timeline/TimelineCurves.h"
#include "ui/timeline/TimelinePaint.h"

TEST(ValueGridTest, StepsDecimalsAndHeights)
{
	struct Case
	{
		float fMin, fMax;
		int32_t d;
		std::vector<std::string> rTexts;
	};
	const Case kCases[] = {
		{ 0, 1, 140, { "0.0", "0.1", "0.2", "0.3", "0.4", "0.5", "0.6", "0.7", "0.8", "0.9" } },
		{ -5, 5, 140, { "-5", "-4", "-3", "-2", "-1", "0", "1", "2", "3", "4" } },
		{ 0, 100, 70, { "0", "20", "40", "60", "80" } },
		{ 0, 0.05f, 28, { "0.00", "0.02", "0.04" } },
		// Too low a box, or no range: no grid.
		{ 0, 1, 9, {} },
		{ 0, 1, 13, {} },
		{ 2, 2.000001f, 140, {} },
	};
	for (const Case& c : kCases) {
		SCOPED_TRACE(c.rTexts.empty() ? std::string("none") : c.rTexts.front());
		const std::vector<ValueGridLine> r = ValueGridLines(16, c.d, c.fMin, c.fMax);
		std::vector<std::string> rTexts;
		for (const ValueGridLine& l : r)
			rTexts.push_back(l.m_sText);
		EXPECT_EQ(rTexts, c.rTexts);
		// yt + d − (v − min) × scale − 5
		const double dScale = (c.d - 10) / ((double)c.fMax - c.fMin);
		for (const ValueGridLine& l : r)
			EXPECT_EQ(l.m_i32Y, 16 + c.d - (int32_t)((l.m_dValue - c.fMin) * dScale) - 5) << l.m_sText;
	}
}

TEST(ValueGridTest, AStepLostInRoundingStillEnds)
{
	// Float samples around 1000 differ by less than the steps a tall box
	// asks for: counted lines end, rising, at most one a pixel.
	const float fMin = 1000.0f, fMax = 1000.0001f;
	ASSERT_GT(fMax, fMin);
	const std::vector<ValueGridLine> r = ValueGridLines(0, 1400, fMin, fMax);
	ASSERT_FALSE(r.empty());
	EXPECT_LE(r.size(), 1400u);
	for (size_t i = 1; i < r.size(); i++)
		EXPECT_GT(r[i].m_dValue, r[i - 1].m_dValue);
}

TEST(FileRulerTest, RepeatsOverTheBoxWithTicksAndTexts)
{
	FileRulerInput rIn;
	rIn.m_i64X1 = 0;
	rIn.m_i64Span = 100;
	rIn.m_fStart = 0;
	rIn.m_fEnd = 2;
	rIn.m_i32BoxLeft = 0;
	rIn.m_i32BoxRight = 300;
	rIn.m_i32Width = 300;
	const std::vector<FileRulerRepeat> r = FileRulerLayout(rIn);

	// Every span − 1 pixels, from the one reaching into the box on the left.
	std::vector<int32_t> rStarts;
	for (const FileRulerRepeat& rRepeat : r)
		rStarts.push_back(rRepeat.m_i32X);
	EXPECT_EQ(rStarts, (std::vector<int32_t>{ -99, 0, 99, 198, 297 }));
	// Four labels in 100 pixels: steps of 0.5.
	ASSERT_EQ(r[1].m_rTicks.size(), 4u);
	const char* kTexts[] = { "0.0", "0.5", "1.0", "1.5" };
	for (size_t i = 0; i < 4; i++) {
		EXPECT_EQ(r[1].m_rTicks[i].m_i32X, (int32_t)(25 * i));
		EXPECT_EQ(r[1].m_rTicks[i].m_sText, kTexts[i]);
		EXPECT_EQ(r[1].m_rTicks[i].m_bFirst, i == 0);
	}
	// Left of the box only the values whose text may reach into it; past
	// its right edge the repetition ends.
	ASSERT_EQ(r[0].m_rTicks.size(), 2u);
	EXPECT_EQ(r[0].m_rTicks[0].m_i32X, -49);
	EXPECT_EQ(r[4].m_rTicks.size(), 1u);
	EXPECT_TRUE(r[0].m_bBaseLine);
}

TEST(FileRulerTest, NoRulerWithoutRoomOrWithoutARange)
{
	struct Case
	{
		const char* szWhat;
		int64_t i64Span;
		float fStart, fEnd;
	};
	const Case kCases[] = {
		{ "under one label", 24, 0, 1 },
		{ "equal label values", 100, 3, 3 },
		{ "no numbers", 100, 0, std::nanf("") },
	};
	for (const Case& c : kCases) {
		SCOPED_TRACE(c.szWhat);
		FileRulerInput rIn;
		rIn.m_i64Span = c.i64Span;
		rIn.m_fStart = c.fStart;
		rIn.m_fEnd = c.fEnd;
		rIn.m_i32BoxRight = 300;
		rIn.m_i32Width = 300;
		EXPECT_TRUE(FileRulerLayout(rIn).empty());
	}
}


namespace {

const int32_t T = 32;  // ticks per frame
const int32_t W = 10;  // frame width
const int32_t H = 16;  // row line
const int32_t D = 140; // content height

struct ReleaseDeleter
{
	void operator()(DataBlockC* p) const { release_block(p); }
};

class ParamContentTest : public ViewDocTest
{
protected:
	ParamContentTest()
	{
		m_pDots = MakeMaskedImageList(TimelineStrip(IDB_TIMELINE_DOTS), DOT_CELL);
		m_pGlyphs = MakeMaskedImageList(TimelineStrip(IDB_TIMELINE_GLYPHS), GLYPH_CELL_WIDTH);
		m_rView.m_rKeys = PaintRect(0, 0, 30 * W, 300);
		m_rView.m_i32FrameWidth = W;
		m_rView.m_i32TicksPerFrame = T;
		m_rView.m_i32RowHeight = H;
		m_rView.m_pDots = m_pDots.get();
		m_rView.m_pGlyphs = m_pGlyphs.get();
		m_rRow = TimelineRow(0, 0, 0, 0, 80, 0, H + D, ITEM_PARAM | ITEM_EXPANDED);
	}

	template <class P> P* own(P* pParam)
	{
		m_rParams.emplace_back(pParam);
		return pParam;
	}
	// A linear key at the frame with its channel values.
	static KeyC* key(ParamC* pParam, int32_t i32Frame, std::vector<float> rValues, int32_t i32Flags = 0)
	{
		rValues.resize(ControllerC::MAX_CHANNELS, 0.0f);
		ControllerC* pController = pParam->get_controller();
		KeyC* pKey = pController->add_key(i32Frame * T);
		static_cast<FloatKeyC*>(pKey)->set_value(rValues.data());
		pKey->set_flags(KeyC::Linear | i32Flags);
		pController->compute_tangents();
		return pKey;
	}
	RecordingPainter& paint(ParamC* pParam, int32_t i32SpanStart = 0, int32_t i32SpanEnd = 0)
	{
		ParamRowPaint rPaint;
		rPaint.m_pRow = &m_rRow;
		rPaint.m_pParam = pParam;
		rPaint.m_pController = pParam->get_controller();
		rPaint.m_i32SpanStart = i32SpanStart;
		rPaint.m_i32SpanEnd = i32SpanEnd;
		m_rRec.Clear();
		DrawParamContent(m_rRec, m_rView, rPaint, m_pDoc.get());
		return m_rRec;
	}
	std::vector<const PaintOp*> ops(PaintOp::Kind eKind, ColorRef c = kColorNone) const
	{
		std::vector<const PaintOp*> r;
		for (const PaintOp& rOp : m_rRec.GetOps()) {
			if (rOp.m_eKind == eKind && (c == kColorNone || rOp.m_cColor == c))
				r.push_back(&rOp);
		}
		return r;
	}
	std::vector<std::string> texts(ColorRef c) const
	{
		std::vector<std::string> r;
		for (const PaintOp* pOp : ops(PaintOp::TEXT, c))
			r.push_back(std::string(pOp->m_sText.utf8_str()));
		return r;
	}
	// y(v) with the range min … max: a glyph's top.
	static int32_t y_of(double v, double dMin, double dMax)
	{
		return H + D - (int32_t)((v - dMin) * (D - 10) / (dMax - dMin)) - 8;
	}

	std::unique_ptr<wxImageList> m_pDots;
	std::unique_ptr<wxImageList> m_pGlyphs;
	KeyAreaView m_rView;
	TimelineRow m_rRow;
	RecordingPainter m_rRec;
	std::vector<std::unique_ptr<ParamC, ReleaseDeleter>> m_rParams;
};

}

TEST_F(ParamContentTest, AConstantCurveRunsThroughTheMiddleOverItsGrid)
{
	FloatParamC* pReal = own(FloatParamC::create(nullptr, "Real", 0, 0, 0, true, 0, 0, 0.1f));
	key(pReal, 2, { 0.5f });
	key(pReal, 20, { 0.5f });
	paint(pReal);

	// The box from frame 0 to the last key, filled and clipped to.
	const PaintRect rBox(0, H + 1, 20 * W, H + D);
	ASSERT_FALSE(ops(PaintOp::PUSH_CLIP).empty());
	EXPECT_EQ(ops(PaintOp::PUSH_CLIP)[0]->m_rRect, rBox);
	ASSERT_EQ(ops(PaintOp::FILL, 0xE1E1E1).size(), 1u);
	EXPECT_EQ(ops(PaintOp::FILL, 0xE1E1E1)[0]->m_rRect, rBox);
	// 0.5 ± 0.5: the curve 3 px under y(0.5), level over every column.
	const std::vector<const PaintOp*> rCurves = ops(PaintOp::POLYLINE, 0x101010);
	ASSERT_EQ(rCurves.size(), 1u);
	ASSERT_EQ(rCurves[0]->m_rPoints.size(), 21u);
	for (size_t i = 0; i < 21; i++)
		EXPECT_EQ(rCurves[0]->m_rPoints[i], wxPoint(W * (int)i + W / 2 + 1, y_of(0.5, 0, 1) + 3));
	EXPECT_EQ(y_of(0.5, 0, 1) + 3, (H + 1 + H + D) / 2);
	// The grid of 0 … 1 and its lines from the text to the box's end.
	EXPECT_EQ(texts(0x505050),
		(std::vector<std::string>{ "0.0", "0.1", "0.2", "0.3", "0.4", "0.5", "0.6", "0.7", "0.8", "0.9" }));
	const std::vector<const PaintOp*> rLines = ops(PaintOp::LINE, 0xC4C4C4);
	ASSERT_EQ(rLines.size(), 10u);
	EXPECT_EQ(rLines[0]->m_rPoints[1], wxPoint(21 * W - 2, H + D - 5));
	EXPECT_EQ(m_rRec.GetClipDepth(), 0);
}

// As the value column shows it: 0.255 in percent with an increment of 0.01.
TEST_F(ParamContentTest, APercentRealLabelsItsSelectedKey)
{
	FloatParamC* pReal =
		own(FloatParamC::create(nullptr, "Opacity", 0, 0, PARAM_STYLE_PERCENT, true, 0, 0, 0.01f));
	key(pReal, 5, { 0.255f }, KeyC::Selected);
	key(pReal, 15, { 0.5f });
	paint(pReal);

	EXPECT_EQ(texts(0x101010), std::vector<std::string>{ "26%" });
	// The label's white box with its grey outline beside the dot.
	const std::vector<const PaintOp*> rWhite = ops(PaintOp::FILL, 0xFFFFFF);
	ASSERT_EQ(rWhite.size(), 1u);
	EXPECT_EQ(rWhite[0]->m_rRect.left, 5 * W + W / 2 - 3 + 7);
	EXPECT_EQ(ops(PaintOp::FILL, 0xBEBEBE).size(), 4u);
	std::vector<int> rDots;
	for (const PaintOp* pOp : ops(PaintOp::GLYPH))
		rDots.push_back(pOp->m_iImage);
	EXPECT_EQ(rDots, (std::vector<int>{ 1, 0 }));
}

TEST_F(ParamContentTest, IntegerLabelsReplaceTheGridAndNameTheSelectedKey)
{
	IntParamC* pMode = own(IntParamC::create(nullptr, "Render Mode", 0, 0, PARAM_STYLE_LABELS, true, 0, 1, 1));
	pMode->add_label(0, "Normal");
	pMode->add_label(1, "Add");
	key(pMode, 2, { 0 });
	key(pMode, 10, { 1 }, KeyC::Selected);
	paint(pMode);

	EXPECT_EQ(texts(0x505050), (std::vector<std::string>{ "Normal", "Add" }));
	const std::vector<const PaintOp*> rLabels = ops(PaintOp::TEXT, 0x505050);
	// max(box left + 3, w ÷ 2)
	EXPECT_EQ(rLabels[0]->m_rPoints[0], wxPoint(W / 2, y_of(0, 0, 1) + 6));
	EXPECT_EQ(rLabels[1]->m_rPoints[0], wxPoint(W / 2, y_of(1, 0, 1) + 6));
	EXPECT_TRUE(ops(PaintOp::LINE, 0xC4C4C4).empty());
	EXPECT_EQ(texts(0x101010), std::vector<std::string>{ "Add" });
	// A staircase: each step level, then straight up or down.
	const std::vector<const PaintOp*> rCurves = ops(PaintOp::POLYLINE, 0x101010);
	ASSERT_EQ(rCurves.size(), 1u);
	const std::vector<wxPoint>& p = rCurves[0]->m_rPoints;
	ASSERT_EQ(p.size(), 2u * 10 + 1);
	for (size_t i = 1; i < p.size(); i++)
		EXPECT_TRUE(p[i].x == p[i - 1].x || p[i].y == p[i - 1].y) << i;
	EXPECT_EQ(p.front().y, y_of(0, 0, 1) + 3);
	EXPECT_EQ(p.back().y, y_of(1, 0, 1) + 3);
}

TEST_F(ParamContentTest, AColourRowShowsItsColourAndOnlyTheAlphaCurve)
{
	const ColorC rOrange(1, 0.5f, 0, 1);
	ColorParamC* pColor = own(ColorParamC::create(nullptr, "Color", &rOrange, 0, 0, true));
	key(pColor, 0, { 1, 0.5f, 0, 0 });
	key(pColor, 8, { 1, 0.5f, 0, 1 });
	paint(pColor);

	// A column of the sampled colour for every frame of the span.
	EXPECT_EQ(ops(PaintOp::FILL, MakeColorRef(255, 127, 0)).size(), 9u);
	EXPECT_TRUE(ops(PaintOp::FILL, 0xE1E1E1).empty());
	ASSERT_EQ(ops(PaintOp::POLYLINE).size(), 1u);
	// Alpha from 0 to 1 over the cache's own range.
	EXPECT_EQ(ops(PaintOp::POLYLINE)[0]->m_rPoints.front().y, y_of(0, 0, 1) + 3);
	std::vector<int> rDots;
	for (const PaintOp* pOp : ops(PaintOp::GLYPH))
		rDots.push_back(pOp->m_iImage);
	// Red, green, blue and cyan for each key.
	EXPECT_EQ(rDots, (std::vector<int>{ 0, 2, 4, 6, 0, 2, 4, 6 }));
}

TEST_F(ParamContentTest, NothingForACollapsedOrLowRowOrAnEmptySpan)
{
	FloatParamC* pReal = own(FloatParamC::create(nullptr, "Real", 0, 0, 0, true, 0, 0, 0.1f));
	key(pReal, 2, { 0 });
	key(pReal, 20, { 1 });
	struct Case
	{
		const char* szWhat;
		uint32_t ui32Flags;
		int32_t i32Height;
		int32_t i32First;
	};
	const Case kCases[] = {
		{ "collapsed", ITEM_PARAM, H + D, 0 },
		{ "under 10 pixels of content", ITEM_PARAM | ITEM_EXPANDED, H + 9, 0 },
		{ "span left of the view", ITEM_PARAM | ITEM_EXPANDED, H + D, 21 },
	};
	for (const Case& c : kCases) {
		SCOPED_TRACE(c.szWhat);
		m_rRow.m_ui32Flags = c.ui32Flags;
		m_rRow.m_i32Height = c.i32Height;
		m_rView.m_i32FirstFrame = c.i32First;
		EXPECT_TRUE(paint(pReal).GetOps().empty());
	}
}

namespace {

class FileStripTest : public ParamContentTest
{
protected:
	FileStripTest()
	{
		m_pImportable = new TestImportableC;
		m_pImportable->set_filename("/pictures/logo.jpg");
		m_pImportable->m_fStartLabel = 0;
		m_pImportable->m_fEndLabel = 1;
		m_pHandle.reset(new FileHandleC);
		m_pHandle->set_importable(m_pImportable);
		m_pFile = own(FileParamC::create(nullptr, "Image", SuperClassIdC(0), ClassIdC(0, 0), 0, 0, true));
		m_pFile->set_file(0, m_pHandle.get());
	}
	~FileStripTest() override { release_block(m_pImportable); }

	TestImportableC* m_pImportable;
	std::unique_ptr<FileHandleC, ReleaseDeleter> m_pHandle;
	FileParamC* m_pFile;
};

}

TEST_F(FileStripTest, AFileWithoutDurationHasBarAndNameButNoRuler)
{
	m_pImportable->m_i32Duration = -1;
	paint(m_pFile, 0, 20);

	const std::vector<const PaintOp*> rBar = ops(PaintOp::FILL, 0xC4C4C4);
	ASSERT_FALSE(rBar.empty());
	EXPECT_EQ(rBar[0]->m_rRect, PaintRect(1, 3, 20 * W - 1, H - 1));
	EXPECT_EQ(texts(0x101010), std::vector<std::string>{ "logo.jpg" });
	EXPECT_EQ(ops(PaintOp::TEXT, 0x101010)[0]->m_rPoints[0], wxPoint(W / 2 + 6, 3));
	EXPECT_EQ(ops(PaintOp::FILL, 0xE1E1E1).size(), 1u);
	EXPECT_TRUE(ops(PaintOp::LINE, 0xBEBEBE).empty());
}

TEST_F(FileStripTest, AFileShorterThanItsBarRepeatsItsRuler)
{
	// Five frames: 50 pixels, two labels of 0 … 1.
	m_pImportable->m_i32Duration = 5 * T;
	paint(m_pFile, 0, 20);

	std::vector<int> rBases;
	for (const PaintOp* pOp : ops(PaintOp::LINE, 0xBEBEBE)) {
		if (pOp->m_rPoints[0].y == H + 4 && pOp->m_rPoints[1].y == H + 4)
			rBases.push_back(pOp->m_rPoints[0].x);
	}
	ASSERT_GE(rBases.size(), 4u);
	for (size_t i = 1; i < rBases.size(); i++)
		EXPECT_EQ(rBases[i] - rBases[i - 1], 49);
	const std::vector<std::string> rTexts = texts(0x101010);
	EXPECT_GE(std::count(rTexts.begin(), rTexts.end(), "0.5"), 4);

	// Collapsed: the bar and the name only.
	m_rRow.m_ui32Flags = ITEM_PARAM;
	paint(m_pFile, 0, 20);
	EXPECT_TRUE(ops(PaintOp::LINE, 0xBEBEBE).empty());
	EXPECT_EQ(texts(0x101010), std::vector<std::string>{ "logo.jpg" });
}

TEST_F(FileStripTest, FileKeysGetABarEachFromTheirFrame)
{
	m_pFile->add_flags(PARAM_ANIMATED);
	m_pImportable->m_i32Duration = -1;
	ControllerC* pController = m_pFile->get_controller();
	static_cast<FileKeyC*>(pController->add_key(4 * T))->set_file(m_pHandle.get());
	KeyC* pSecond = pController->add_key(12 * T);
	pSecond->add_flags(KeyC::Selected);
	static_cast<FileKeyC*>(pSecond)->set_file(nullptr);
	paint(m_pFile, 0, 20);

	// The first bar starts at the span's start, the last ends at its end.
	std::vector<PaintRect> rBars;
	for (const PaintOp* pOp : ops(PaintOp::FILL, 0xC4C4C4)) {
		if (pOp->m_rRect.top == 3)  // not the boxes' raised frames
			rBars.push_back(pOp->m_rRect);
	}
	EXPECT_EQ(rBars, (std::vector<PaintRect>{ PaintRect(1, 3, 12 * W - 1, H - 1), PaintRect(12 * W + 1, 3, 20 * W - 1, H - 1) }));
	std::vector<std::pair<int, int>> rGlyphs;
	for (const PaintOp* pOp : ops(PaintOp::GLYPH))
		rGlyphs.emplace_back(pOp->m_iImage, pOp->m_rPoints[0].x);
	EXPECT_EQ(rGlyphs, (std::vector<std::pair<int, int>>{ { 6, 4 * W + W / 2 - 4 }, { 7, 12 * W + W / 2 - 4 } }));
	EXPECT_EQ(texts(0x101010), (std::vector<std::string>{ "logo.jpg", "<Empty>" }));
}

// The label of a key and the value column read a value alike: 0.255 in
// percent with an increment of 0.01 is "26%" in both, not 25.5 beside 26.
TEST(KeyValueLabelTest, DecimalsAsTheValueColumnWithTheStylesSign)
{
	struct Case
	{
		float fValue, fIncrement;
		int32_t i32Style;
		const char* szLabel;
		const char* szColumn;  // the same decimals, zeros kept
	};
	const Case kCases[] = {
		{ 0.255f, 0.01f, PARAM_STYLE_PERCENT, "26%", "26%" },
		{ 0.5f, 0.01f, 0, "0.5", "0.500" },
		{ 0.125f, 0.001f, PARAM_STYLE_PERCENT, "12.5%", "12.5%" },
		{ 90, 1, PARAM_STYLE_ANGLE, "90\xC2\xB0", "90\xC2\xB0" },
		{ 1.0f / 3, 1e-9f, 0, "0.333333", "0.333333" },  // at most six decimals
	};
	for (const Case& c : kCases) {
		SCOPED_TRACE(c.szLabel);
		const float fFactor = (c.i32Style & PARAM_STYLE_PERCENT) ? 100.0f : 1.0f;
		EXPECT_EQ(KeyValueLabel(c.fValue, c.fIncrement, fFactor, c.i32Style), c.szLabel);
		std::unique_ptr<FloatParamC, ReleaseDeleter> pParam(
			FloatParamC::create(nullptr, "Value", c.fValue, 0, c.i32Style, false, 0, 0, c.fIncrement));
		EXPECT_EQ(ParamValueTexts(pParam.get(), 0), std::vector<std::string>{ c.szColumn });
	}
}
