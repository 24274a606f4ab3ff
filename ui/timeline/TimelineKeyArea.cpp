/*
 * Paints the timeline's key area from a KeyAreaView snapshot that KeyAreaViewOf takes of the bar
 * and its document. DrawKeyArea fills the background and clips to the area's inner rectangle. It
 * then shifts the origin so rows draw at their content y, and hands each visible row to one
 * painter. That painter is the interval bars of a layer or effect row, the summary of a gizmo row,
 * or the range bar, content and key glyphs of a parameter row. Positions come from the Frames
 * helper, where x is (frame - first frame) * frame width. Each painter returns early when there is
 * no frame width or ticks per frame.
 */
#include "ui/timeline/TimelineKeyArea.h"

#include <algorithm>
#include <vector>

#include "app/CVilkoretDoc.h"
#include "sdk/ControllerC.h"
#include "sdk/EffectC.h"
#include "sdk/GizmoC.h"
#include "sdk/KeyC.h"
#include "sdk/LayerC.h"
#include "sdk/MathUtil.h"
#include "sdk/ParamC.h"
#include "sdk/TimeSegmentC.h"
#include "ui/timeline/CTimelineBar.h"
#include "ui/timeline/TimelineCurves.h"

namespace {

// Cells of the timeline's glyph strip.
enum
{
	GLYPH_SMOOTH_KEY = 4,  // +1 selected
	GLYPH_HOLD_KEY = 6,    // +1 selected
	GLYPH_LINEAR_KEY = 8,  // +1 selected
	GLYPH_GIZMO_DOT = 12,
	GLYPH_SEGMENT_START = 17,
	GLYPH_INTERVAL_START = 26,  // +1 selected
	GLYPH_INTERVAL_END = 28     // +1 selected
};

const ColorRef kBackground = 0xFFFFFF;
const ColorRef kGridPen = 0xBEBEBE;
const ColorRef kMeasure = 0xD2D2F0;
const ColorRef kBeat = 0xF0F0F0;
const ColorRef kLayerInterval = 0xA080C4;
const ColorRef kEffectInterval = 0xC4A080;
const ColorRef kSummaryPen = 0x808080;
const ColorRef kBarBrush = 0xC4C4C4;
const ColorRef kRangePen = 0x101010;
const ColorRef kRangeTick = 0x808080;

// The outline of a filled interval: each channel two thirds, in integers.
ColorRef two_thirds(ColorRef c)
{
	// Integer division rounds each channel down, so a channel of 200 becomes 133.
	return MakeColorRef(ColorRefRed(c) * 2 / 3, ColorRefGreen(c) * 2 / 3, ColorRefBlue(c) * 2 / 3);
}

// The frames and pixels of one paint. Times are ticks, frames truncate
// toward zero, and pixel positions are worked out wide so that far-away
// keys cannot overflow before they are clamped.
class Frames
{
public:
	// Copies the view's first frame, frame width, ticks per frame, area width and visible frame
	// count into 64-bit fields, so products like (frame - F) * w cannot overflow.
	explicit Frames(const KeyAreaView& rView)
		: F(rView.m_i32FirstFrame), w(rView.m_i32FrameWidth), T(rView.m_i32TicksPerFrame), K(rView.Width()),
		  n(rView.VisibleFrames())
	{
	}

	// Needs T > 0; every caller returns early when the view's ticks per frame is not positive.
	int64_t frame(int64_t i64Ticks) const { return i64Ticks / T; }
	// With F = 10 and w = 12, frame 13 starts at x = 36 and frame 8 at x = -24.
	int64_t x(int64_t i64Frame) const { return (i64Frame - F) * w; }
	// [F, F + n + 1): the frames whose keys get a glyph.
	bool shows(int64_t i64Frame) const { return i64Frame >= F && i64Frame < (int64_t)F + n + 1; }

	const int64_t F, w, T, K, n;
};

// Draws nothing without a glyph strip; the wide coordinates are clamped to 32 bits before they
// reach the painter.
void glyph(Painter& rPainter, const KeyAreaView& rView, int i, int64_t x, int64_t y, int cx = 0, int cy = 0)
{
	if (rView.m_pGlyphs)
		rPainter.Glyph(*rView.m_pGlyphs, i, clamp_to_i32(x), clamp_to_i32(y), cx, cy);
}

// A bar from left to right over [top, bottom): nothing when it lies wholly
// left or right of the key area, else clamped to 0 … K and drawn.
bool clamped_bar(Painter& rPainter, const Frames& rF, int64_t i64Left, int64_t i64Right, int32_t i32Top,
	int32_t i32Bottom, ColorRef cPen, ColorRef cBrush, PaintRect& rDrawn)
{
	// With K = 400, a bar from -50 to 30 is drawn from 0 to 30, and one from 420 to 500 is
	// skipped.
	if (i64Left > rF.K || i64Right < 0)
		return false;
	int64_t l = std::min(std::max<int64_t>(i64Left, 0), rF.K);
	int64_t r = std::min(std::max<int64_t>(i64Right, 0), rF.K);
	// Reversed ends are swapped so the rectangle always runs left to right.
	if (l > r)
		std::swap(l, r);
	rDrawn = PaintRect((int)l, i32Top, (int)r, i32Bottom);
	rPainter.Rectangle(rDrawn, cPen, cBrush);
	return true;
}

// Draws one column per frame starting at the first visible frame. The column is shaded within the
// first row-height band and ends in a short tick rising a fifth of that band. It also draws a line
// under the band and, for a taller row, another at the row's full height.
void draw_grid(Painter& rPainter, const KeyAreaView& rView, const Frames& rF, const TimelineRow& rRow)
{
	const int32_t y = rRow.m_i32Top;
	const int32_t h = rView.m_i32RowHeight;
	const int32_t K = (int32_t)rF.K;
	rPainter.Line(0, y + h, K - 2, y + h, kGridPen);
	if (rRow.m_i32Height > h)
		rPainter.Line(0, y + rRow.m_i32Height, K - 2, y + rRow.m_i32Height, kGridPen);
	// Frames per beat and per measure count from frame 0. With A = 4 and B = 16, frame 32 gets the
	// measure shade and frame 36 the beat shade; a measure frame never also gets the beat shade.
	const int32_t A = rView.m_i32FramesPerBeat;
	const int32_t B = rView.m_i32FramesPerMeasure;
	const int32_t w = (int32_t)rF.w;
	int64_t f = rF.F;
	for (int32_t x = 0; x < K; x += w, f++) {
		if (B > 0 && f % B == 0)
			rPainter.FillRect(PaintRect(x, y + 1, x + w, y + h), kMeasure);
		else if (A > 0 && f % A == 0)
			rPainter.FillRect(PaintRect(x, y + 1, x + w, y + h), kBeat);
		rPainter.Line(x, y + h, x, y + h * 4 / 5, kGridPen);
	}
}

// Layer and effect rows always get a grid; parameter rows only when animated.
bool has_grid(uint32_t ui32Flags)
{
	if (ui32Flags & (ITEM_LAYER | ITEM_EFFECT))
		return true;
	return (ui32Flags & ITEM_PARAM) && (ui32Flags & PARAM_ANIMATED);
}

// A bar from the frame of the controller's first key to that of its last, 5 to 16 pixels below the
// row's top.
void draw_range_bar(Painter& rPainter, const Frames& rF, const ControllerC& rController, int64_t i64Offset, int32_t y)
{
	const int32_t i32Keys = rController.get_key_count();
	if (i32Keys <= 0)
		return;
	int64_t fr0 = rF.frame(i64Offset + rController.get_key(0)->get_time());
	int64_t fr1 = rF.frame(i64Offset + rController.get_key(i32Keys - 1)->get_time());
	const int64_t i64End = rF.F + rF.n + 1;
	// Skipped when all keys share one frame, or when the range lies wholly after or before the
	// visible frames.
	if (fr1 - fr0 <= 0 || fr0 >= i64End || fr1 <= rF.F)
		return;
	// Ends are clamped to one frame before the view and one past its end, so an off-screen end
	// still reaches past the edge and is clipped.
	fr0 = std::min(std::max(fr0, rF.F - 1), i64End);
	fr1 = std::min(std::max(fr1, rF.F - 1), i64End);
	// The bar runs from the middle of the first key's frame to one pixel past the middle of the
	// last one's.
	const PaintRect r((int)(rF.x(fr0) + rF.w / 2), y + 5, (int)(rF.x(fr1) + rF.w / 2 + 1), y + 16);
	rPainter.Rectangle(r, kRangePen, kBarBrush);
	// The boundary after each frame of the range, where it lies inside.
	const PaintRect rInner(r.left + 1, r.top + 1, r.right - 1, r.bottom - 1);
	// A tick at each frame boundary the range crosses, drawn only where it falls inside the bar's
	// border.
	for (int64_t f = fr0; f < fr1; f++) {
		const int64_t x = rF.x(f + 1);
		if (x >= rInner.left && x < rInner.right)
			rPainter.Line((int)x, rInner.bottom, (int)x, rInner.bottom - 4, kRangeTick);
	}
}

void draw_param_glyphs(Painter& rPainter, const KeyAreaView& rView, const Frames& rF, const ControllerC& rController,
	int64_t i64Offset, int32_t y)
{
	for (int32_t i = 0; i < rController.get_key_count(); i++) {
		const KeyC* pKey = rController.get_key(i);
		const int64_t f = rF.frame(i64Offset + pKey->get_time());
		if (!rF.shows(f))
			continue;
		const int32_t i32Flags = pKey->get_flags();
		// Linear wins over smooth when both flags are set; a key with neither shows the hold
		// glyph.
		int i32Glyph = (i32Flags & KeyC::Linear) ? GLYPH_LINEAR_KEY
			: (i32Flags & KeyC::Smooth)          ? GLYPH_SMOOTH_KEY
												 : GLYPH_HOLD_KEY;
		if (i32Flags & KeyC::Selected)
			i32Glyph++;
		// The 9-pixel glyph is centred on its frame: x + w/2 - 4.
		glyph(rPainter, rView, i32Glyph, rF.x(f) + rF.w / 2 - 4, y, 9, 16);
	}
}

}

// Without a document, the row height, beat and measure frames and rows height keep the KeyAreaView
// defaults. The parameter content callback stays empty, so DrawParamKeys skips it. The callback
// holds the document pointer, so the view must not outlive the document.
KeyAreaView KeyAreaViewOf(CTimelineBar& rBar)
{
	KeyAreaView v;
	v.m_rKeys = rBar.GetGeometry().m_rKeys;
	v.m_i32FirstFrame = rBar.GetFirstVisibleFrame();
	v.m_i32FrameWidth = rBar.GetFrameWidth();
	v.m_i32TicksPerFrame = rBar.GetTicksPerFrame();
	v.m_i32VOffset = rBar.GetVScrollPos();
	v.m_i32FirstRow = rBar.GetFirstVisibleRow();
	v.m_i32LastRow = rBar.GetLastVisibleRow();
	v.m_ePressMode = rBar.GetInputState().m_ePressMode;
	v.m_pGlyphs = rBar.GetGlyphs();
	v.m_pDots = rBar.GetDots();
	v.m_pSmallFont = &rBar.GetFont(CTimelineBar::FONT_SMALL);
	if (CVilkoretDoc* pDoc = rBar.GetDocument()) {
		v.m_fnParamContent = [pDoc](Painter& rPainter, const KeyAreaView& rView, const ParamRowPaint& rPaint) {
			DrawParamContent(rPainter, rView, rPaint, pDoc);
		};
		const TimeBase rTime = pDoc->GetTimeBase();
		// With 1 quarter note per beat and an edit accuracy of 4, a beat is 4 frames; with 4 beats
		// per measure a measure is 16.
		const int32_t i32PerBeat = rTime.GetQuarterNotesPerBeat() * rTime.GetEditAccuracy();
		v.m_i32RowHeight = pDoc->GetRowHeight();
		v.m_i32FramesPerBeat = i32PerBeat;
		v.m_i32FramesPerMeasure = i32PerBeat * rTime.GetBeatsPerMeasure();
		v.m_i32RowsHeight = pDoc->GetRowsHeight();
	}
	return v;
}

void DrawKeyArea(Painter& rPainter, const KeyAreaView& rView, CVilkoretDoc& rDoc)
{
	const PaintRect& rKeys = rView.m_rKeys;
	// One pixel inside the key rectangle, leaving its border untouched.
	const PaintRect rInner(rKeys.left + 1, rKeys.top + 1, rKeys.right - 1, rKeys.bottom - 1);
	rPainter.FillRect(rInner, kBackground);
	// Without a frame width or ticks per frame (no scene) there is no time
	// to place anything at.
	if (rView.m_i32FrameWidth <= 0 || rView.m_i32TicksPerFrame <= 0)
		return;
	rPainter.PushClip(rInner);
	const wxPoint rOrigin = rPainter.GetOrigin();
	// Rows keep their top in content pixels, so the origin moves to the area's corner plus one,
	// minus the vertical scroll.
	rPainter.SetOrigin(rOrigin.x + rKeys.left, rOrigin.y + rKeys.top + 1 - rView.m_i32VOffset);

	const Frames rF(rView);
	// Rows [first, last) are painted; an index the document has no row for is skipped.
	for (int32_t i = rView.m_i32FirstRow; i < rView.m_i32LastRow; i++) {
		TimelineRow* pRow = rDoc.GetRow(i);
		if (!pRow)
			continue;
		if (has_grid(pRow->m_ui32Flags))
			draw_grid(rPainter, rView, rF, *pRow);
		// When a row carries several kinds of flags, layer or effect wins over gizmo, and gizmo
		// over parameter.
		if (pRow->m_ui32Flags & (ITEM_LAYER | ITEM_EFFECT))
			DrawSegmentRow(rPainter, rView, rDoc, *pRow);
		else if (pRow->m_ui32Flags & ITEM_GIZMO)
			DrawGizmoSummary(rPainter, rView, rDoc, *pRow);
		else if (pRow->m_ui32Flags & ITEM_PARAM)
			DrawParamKeys(rPainter, rView, rDoc, *pRow);
	}
	// Closes the last row with a line at the total rows height.
	if (rView.m_i32FirstRow < rView.m_i32LastRow)
		rPainter.Line(0, rView.m_i32RowsHeight, (int)rF.K - 2, rView.m_i32RowsHeight, kGridPen);

	// The origin is restored and the clip popped in the reverse order of their setup.
	rPainter.SetOrigin(rOrigin.x, rOrigin.y);
	rPainter.PopClip();
}

void DrawSegmentRow(Painter& rPainter, const KeyAreaView& rView, CVilkoretDoc& rDoc, const TimelineRow& rRow)
{
	if (rView.m_i32FrameWidth <= 0 || rView.m_i32TicksPerFrame <= 0)
		return;
	const LayerC* pLayer = rDoc.GetRowLayer(rRow);
	const TimeSegmentC* pLayerSegment = pLayer ? pLayer->get_time_segment() : nullptr;
	if (!pLayerSegment)
		return;
	const TimeSegmentC* pSegment = pLayerSegment;
	int64_t i64Offset = 0;
	ColorRef cFill = kLayerInterval;
	// An effect's segment start is relative to its layer's, so the layer start becomes the offset;
	// key times are relative to the segment start in both cases.
	if (rRow.is_effect_row()) {
		const EffectC* pEffect = rDoc.GetRowEffect(rRow);
		pSegment = pEffect ? pEffect->get_time_segment() : nullptr;
		if (!pSegment)
			return;
		i64Offset = pLayerSegment->get_segment_start();
		cFill = kEffectInterval;
	}

	const Frames rF(rView);
	const int32_t y = rRow.m_i32Top;
	const int32_t i32Bottom = y + rRow.m_i32Height;
	const int64_t i64Start = i64Offset + pSegment->get_segment_start();
	glyph(rPainter, rView, GLYPH_SEGMENT_START, rF.x(rF.frame(i64Start)) + 1, y);

	const int32_t i32Keys = pSegment->get_key_count();
	auto key_frame = [&](int32_t i) { return rF.frame(i64Start + pSegment->get_key(i)->get_time()); };
	const ColorRef cPen = two_thirds(cFill);
	// Keys pair up as intervals (0,1), (2,3) and so on. An odd last key gets its glyph but no bar.
	// The bar's right edge is one pixel past the end key's frame start.
	for (int32_t i = 0; i + 1 < i32Keys; i += 2) {
		PaintRect r;
		if (!clamped_bar(rPainter, rF, rF.x(key_frame(i)), rF.x(key_frame(i + 1)) + 1, i32Bottom - 11, i32Bottom, cPen,
				cFill, r))
			continue;
		const PaintRect rInner(r.left + 1, r.top + 1, r.right - 1, r.bottom - 1);
		// Ticks follow the frame grid: the first is at the multiple of the frame width at or left
		// of the bar's inner left edge.
		for (int64_t x = rF.w * (rInner.left / rF.w); x < rInner.right; x += rF.w)
			rPainter.Line((int)x, rInner.bottom, (int)x, rInner.bottom - 4, cPen);
	}
	for (int32_t i = 0; i < i32Keys; i++) {
		const int64_t f = key_frame(i);
		if (!rF.shows(f))
			continue;
		const bool bSelected = (pSegment->get_key(i)->get_flags() & KeyC::Selected) != 0;
		// Starts sit left of their frame's edge, ends right of it.
		if (i % 2 == 0)
			glyph(rPainter, rView, GLYPH_INTERVAL_START + (bSelected ? 1 : 0), rF.x(f) - 8, i32Bottom - 11, 9, 11);
		else
			glyph(rPainter, rView, GLYPH_INTERVAL_END + (bSelected ? 1 : 0), rF.x(f), i32Bottom - 11, 9, 11);
	}
}

// Sums up every parameter of the gizmo: one dot at each distinct key time and one bar from the
// earliest first key to the latest last key. Times are relative to the layer start plus the effect
// start.
void DrawGizmoSummary(Painter& rPainter, const KeyAreaView& rView, CVilkoretDoc& rDoc, const TimelineRow& rRow)
{
	if (rView.m_i32FrameWidth <= 0 || rView.m_i32TicksPerFrame <= 0)
		return;
	const LayerC* pLayer = rDoc.GetRowLayer(rRow);
	const EffectC* pEffect = rDoc.GetRowEffect(rRow);
	const GizmoC* pGizmo = rDoc.GetRowGizmo(rRow);
	if (!pLayer || !pEffect || !pGizmo || !pLayer->get_time_segment() || !pEffect->get_time_segment())
		return;
	const int64_t i64Offset =
		(int64_t)pLayer->get_time_segment()->get_segment_start() + pEffect->get_time_segment()->get_segment_start();

	std::vector<int32_t> rTimes;
	int32_t i32Lowest = 0, i32Highest = 0;
	bool bAny = false;
	for (int32_t p = 0; p < pGizmo->get_param_count(); p++) {
		const ParamC* pParam = pGizmo->get_param(p);
		const ControllerC* pController = pParam ? pParam->get_controller() : nullptr;
		const int32_t i32Keys = pController ? pController->get_key_count() : 0;
		if (i32Keys <= 0)
			continue;
		for (int32_t k = 0; k < i32Keys; k++) {
			const int32_t t = pController->get_key(k)->get_time();
			// A linear search keeps each time once; parameters without a controller or keys add
			// nothing.
			if (std::find(rTimes.begin(), rTimes.end(), t) == rTimes.end())
				rTimes.push_back(t);
		}
		const int32_t i32First = pController->get_key(0)->get_time();
		const int32_t i32Last = pController->get_key(i32Keys - 1)->get_time();
		// The first parameter with keys seeds the lowest and highest times; later ones only widen
		// them.
		i32Lowest = bAny ? std::min(i32Lowest, i32First) : i32First;
		i32Highest = bAny ? std::max(i32Highest, i32Last) : i32Last;
		bAny = true;
	}
	if (!bAny)
		return;

	const Frames rF(rView);
	const int32_t y = rRow.m_i32Top;
	PaintRect r;
	// The right edge is the start of the frame after the latest key, plus one, so the bar covers
	// that whole frame.
	clamped_bar(rPainter, rF, rF.x(rF.frame(i32Lowest + i64Offset)) + 1, rF.x(rF.frame(i32Highest + i64Offset) + 1) + 1,
		y + 5, y + rRow.m_i32Height, kSummaryPen, kBarBrush, r);
	for (int32_t t : rTimes) {
		const int64_t f = rF.frame(t + i64Offset);
		if (rF.shows(f))
			glyph(rPainter, rView, GLYPH_GIZMO_DOT, rF.x(f) + rF.w / 2 - 1, y + 8, 5, 5);
	}
}

void DrawParamKeys(Painter& rPainter, const KeyAreaView& rView, CVilkoretDoc& rDoc, TimelineRow& rRow)
{
	if (!(rRow.m_ui32Flags & ITEM_PARAM) || rView.m_i32FrameWidth <= 0 || rView.m_i32TicksPerFrame <= 0)
		return;
	const LayerC* pLayer = rDoc.GetRowLayer(rRow);
	const EffectC* pEffect = rDoc.GetRowEffect(rRow);
	ParamC* pParam = rDoc.GetRowParam(rRow);
	const TimeSegmentC* pLayerSegment = pLayer ? pLayer->get_time_segment() : nullptr;
	const TimeSegmentC* pEffectSegment = pEffect ? pEffect->get_time_segment() : nullptr;
	if (!pParam || !pLayerSegment || !pEffectSegment)
		return;

	const Frames rF(rView);
	const int64_t i64LayerStart = pLayerSegment->get_segment_start();
	ParamRowPaint rPaint;
	rPaint.m_pRow = &rRow;
	rPaint.m_pParam = pParam;
	rPaint.m_pController = pParam->get_controller();
	// Parameter key times are relative to the layer start plus the effect start.
	rPaint.m_i32Offset = clamp_to_i32(i64LayerStart + pEffectSegment->get_segment_start());
	const int32_t i32EffectKeys = pEffectSegment->get_key_count();
	// The span is the effect's first to last key frame, relative to the layer start. With fewer
	// than two effect keys it keeps the ParamRowPaint defaults.
	if (i32EffectKeys >= 2) {
		rPaint.m_i32SpanStart = clamp_to_i32(rF.frame(i64LayerStart + pEffectSegment->get_key_time(0)));
		rPaint.m_i32SpanEnd = clamp_to_i32(rF.frame(i64LayerStart + pEffectSegment->get_key_time(i32EffectKeys - 1)));
	}

	// For numeric types the range bar is drawn first, then the content callback, then the key
	// glyphs on top. File parameters get only the callback, and any other type draws nothing.
	switch (pParam->get_type()) {
	case PARAM_TYPE_INT:
	case PARAM_TYPE_FLOAT:
	case PARAM_TYPE_VECTOR2:
	case PARAM_TYPE_VECTOR3:
	case PARAM_TYPE_COLOR:
		if (rPaint.m_pController)
			draw_range_bar(rPainter, rF, *rPaint.m_pController, rPaint.m_i32Offset, rRow.m_i32Top);
		if (rView.m_fnParamContent)
			rView.m_fnParamContent(rPainter, rView, rPaint);
		if (rPaint.m_pController)
			draw_param_glyphs(rPainter, rView, rF, *rPaint.m_pController, rPaint.m_i32Offset, rRow.m_i32Top);
		break;
	case PARAM_TYPE_FILE:
		if (rView.m_fnParamContent)
			rView.m_fnParamContent(rPainter, rView, rPaint);
		break;
	default:
		break;
	}
}
