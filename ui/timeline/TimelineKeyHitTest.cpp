/*
 * Finds what lies under the pointer in a key-area row and picks the pointer shape for it.
 * ResolveSegmentRow and ResolveParamRow look up the document objects behind a row, along with the
 * tick offset its key times count from. HitTestSegmentKey and HitTestCurveKey use those objects.
 * Both map key times to pixels through the view's first frame, frame width and ticks per frame.
 * HitTestCurveKey reads, and may rebuild, the row's curve cache. KeyAreaPointerAt runs the test
 * that suits the row and passes the results to KeyAreaPointer.
 */
#include "ui/timeline/TimelineKeyHitTest.h"

#include <algorithm>

#include "app/CVilkoretDoc.h"
#include "sdk/ControllerC.h"
#include "sdk/EffectC.h"
#include "sdk/FloatKeyC.h"
#include "sdk/KeyC.h"
#include "sdk/LayerC.h"
#include "sdk/MathUtil.h"
#include "sdk/ParamC.h"
#include "sdk/TimeSegmentC.h"
#include "ui/timeline/RowCurveCache.h"
#include "ui/timeline/TimeMath.h"

namespace {

// A parameter row's curve area starts below its title line and a 6 px gap
// and ends 4 px above the row's bottom.
const int32_t kCurveTop = 16 + 6;
// The title line, the gap and the bottom margin together: the row height minus this is the curve
// height hc.
const int32_t kCurveMargin = 16 + 10;
const int32_t kMinCurveHeight = 10;
// A channel point takes hits from 3 px above its curve height to 2 px below it.
const int32_t kPointReach = 3;
// Width of a segment key's hit box, which sits beside the key's frame line.
const int32_t kKeyBox = 9;

// Both values are used as a scale or a divisor. When either is zero or negative, no key can be
// placed, and both tests report outside.
bool can_place(const KeyAreaView& rView)
{
	return rView.m_i32FrameWidth > 0 && rView.m_i32TicksPerFrame > 0;
}

int32_t frame_under(const KeyAreaView& rView, int32_t x)
{
	return TimeMath::XToFrame(x, rView.m_i32FirstFrame, rView.m_i32FrameWidth, rView.m_rKeys.left);
}

}

bool ResolveSegmentRow(const CVilkoretDoc& rDoc, const TimelineRow& rRow, SegmentRowObjects& rOut)
{
	// rOut is reset first, but a failure after the layer lookup still leaves m_pLayer set.
	rOut = SegmentRowObjects();
	if (!rRow.is_layer_row() && !rRow.is_effect_row())
		return false;
	rOut.m_pLayer = rDoc.GetRowLayer(rRow);
	TimeSegmentC* pLayerSegment = rOut.m_pLayer ? rOut.m_pLayer->get_time_segment() : nullptr;
	if (!pLayerSegment)
		return false;
	if (rRow.is_layer_row()) {
		rOut.m_pSegment = pLayerSegment;
		return true;
	}
	rOut.m_pEffect = rDoc.GetRowEffect(rRow);
	rOut.m_pSegment = rOut.m_pEffect ? rOut.m_pEffect->get_time_segment() : nullptr;
	// An effect's key times count from its layer's start.
	rOut.m_i32Offset = pLayerSegment->get_segment_start();
	return rOut.m_pSegment != nullptr;
}

bool ResolveParamRow(const CVilkoretDoc& rDoc, const TimelineRow& rRow, ParamRowObjects& rOut)
{
	rOut = ParamRowObjects();
	if (!rRow.is_param_row())
		return false;
	rOut.m_pLayer = rDoc.GetRowLayer(rRow);
	rOut.m_pEffect = rDoc.GetRowEffect(rRow);
	rOut.m_pParam = rDoc.GetRowParam(rRow);
	const TimeSegmentC* pLayerSegment = rOut.m_pLayer ? rOut.m_pLayer->get_time_segment() : nullptr;
	const TimeSegmentC* pEffectSegment = rOut.m_pEffect ? rOut.m_pEffect->get_time_segment() : nullptr;
	rOut.m_pController = rOut.m_pParam ? rOut.m_pParam->get_controller() : nullptr;
	if (!pLayerSegment || !pEffectSegment || !rOut.m_pController)
		return false;
	// The sum is taken in 64 bits and then clamped, so two large starts cannot overflow.
	rOut.m_i32Offset =
		clamp_to_i32((int64_t)pLayerSegment->get_segment_start() + pEffectSegment->get_segment_start());
	return true;
}

int32_t HitTestSegmentKey(const CVilkoretDoc& rDoc, const KeyAreaView& rView, int32_t x, const TimelineRow& rRow,
	SegmentKeyHit& rHit)
{
	rHit = SegmentKeyHit();
	if (!ResolveSegmentRow(rDoc, rRow, rHit.m_rObjects))
		return rHit.m_i32Result = KEY_HIT_NONE;
	if (!can_place(rView))
		return rHit.m_i32Result = KEY_HIT_OUTSIDE;
	const TimeSegmentC* pSegment = rHit.m_rObjects.m_pSegment;
	const int64_t o = rHit.m_rObjects.m_i32Offset;
	const int64_t K = rView.m_i32TicksPerFrame;
	for (int32_t i = 0; i < pSegment->get_key_count(); i++) {
		// The key's tick time plus the offset, divided by K, gives its frame, which is then placed
		// in pixels. For example, left 100, first frame 10, width 7, K 100, offset 0 and key time
		// 1500: frame 15, so xi = 100 + 5·7 = 135.
		const int64_t xi =
			rView.m_rKeys.left + ((o + pSegment->get_key_time(i)) / K - rView.m_i32FirstFrame) * rView.m_i32FrameWidth;
		// An even key's box spans [xi-9, xi) and an odd key's box spans [xi, xi+9). In the
		// example, that is 126…134 or 135…143.
		const int64_t i64Left = i % 2 == 0 ? xi - kKeyBox : xi;
		if (x >= i64Left && x < i64Left + kKeyBox) {
			rHit.m_i32Key = i;
			rHit.m_pKey = pSegment->get_key(i);
			return rHit.m_i32Result = KEY_HIT_KEY;
		}
	}
	// The tick at the start of the frame under x, brought back into the segment's local time.
	const int64_t tp = K * frame_under(rView, x) - o;
	rHit.m_i32Result = pSegment->is_active(clamp_to_i32(tp)) ? KEY_HIT_INSIDE : KEY_HIT_OUTSIDE;
	return rHit.m_i32Result;
}

int32_t HitTestCurveKey(const CVilkoretDoc& rDoc, const KeyAreaView& rView, int32_t x, int32_t y, TimelineRow& rRow,
	bool bRebuild, CurveKeyHit& rHit)
{
	rHit = CurveKeyHit();
	if (!(rRow.m_ui32Flags & PARAM_ANIMATABLE) || !ResolveParamRow(rDoc, rRow, rHit.m_rObjects))
		return rHit.m_i32Result = KEY_HIT_NONE;
	const ControllerC* pController = rHit.m_rObjects.m_pController;
	if (pController->get_key_count() <= 0 || !can_place(rView))
		return rHit.m_i32Result = KEY_HIT_OUTSIDE;

	const int64_t K = rView.m_i32TicksPerFrame;
	const int64_t tp = K * frame_under(rView, x) - rHit.m_rObjects.m_i32Offset;
	const int32_t hc = rRow.m_i32Height - kCurveMargin;
	// a is y measured from the top of the curve area, in scrolled list pixels; the -1 and +1
	// cancel.
	const int32_t yr = (y - rView.m_rKeys.top) + rView.m_i32VOffset - 1;
	const int32_t a = yr + 1 - rRow.m_i32Top - kCurveTop;
	// A rebuild samples the visible frames into the cache; a cache of another type also forces
	// one.
	if (bRebuild || !dynamic_cast<const RowCurveCache*>(rRow.get_cache())) {
		CurveFrames rFrames;
		rFrames.m_i32FirstFrame = rView.m_i32FirstFrame;
		rFrames.m_i32Frames = rView.VisibleFrames();
		rFrames.m_i32TicksPerFrame = rView.m_i32TicksPerFrame;
		BuildRowCurve(rRow, rHit.m_rObjects.m_pParam, pController, rHit.m_rObjects.m_i32Offset, rFrames,
			rView.m_ePressMode);
	}
	const RowCurveCache* pCache = dynamic_cast<const RowCurveCache*>(rRow.get_cache());
	// These cases skip the value test, and the first key in the frame is hit. a below -5 means the
	// pointer is on the title line.
	const bool bWholeFrame = !(rRow.m_ui32Flags & ITEM_EXPANDED) || hc < kMinCurveHeight || a < -5 || !pCache;

	for (int32_t i = 0; i < pController->get_key_count(); i++) {
		KeyC* pKey = pController->get_key(i);
		const int64_t tk = pKey->get_time();
		// A key owns the K ticks of its frame, counted from its own time.
		if (!(tk <= tp && tp < tk + K))
			continue;
		if (bWholeFrame) {
			rHit.m_i32Key = i;
			rHit.m_pKey = pKey;
			return rHit.m_i32Result = KEY_HIT_KEY;
		}
		const FloatKeyC* pFloat = dynamic_cast<const FloatKeyC*>(pKey);
		if (!pFloat || (pKey->get_flags() & KeyC::FileKey))
			continue;
		const double dRange = (double)pCache->m_fMax - pCache->m_fMin;
		// s maps the cache's minimum value to hc, at the bottom, and its maximum to 0. For
		// example, hc 40, range 0…10 and value 5 give s 4 and yi 20, so a hit needs 17 ≤ a < 23. A
		// flat range uses a scale of 1.
		const double s = dRange != 0 ? hc / dRange : 1.0;
		float afValues[FloatKeyC::MAX_CHANNELS] = { 0, 0, 0, 0 };
		pFloat->get_value(afValues);
		const int32_t i32Channels = std::min<int32_t>(pFloat->get_channel_count(), FloatKeyC::MAX_CHANNELS);
		for (int32_t c = 0; c < i32Channels; c++) {
			const int32_t yi = hc - trunc_to_i32(s * ((double)afValues[c] - pCache->m_fMin));
			if ((int64_t)yi - kPointReach <= a && a < (int64_t)yi + kPointReach) {
				rHit.m_i32Key = i;
				rHit.m_pKey = pKey;
				rHit.m_i32Channel = c;
				return rHit.m_i32Result = KEY_HIT_INSIDE;
			}
		}
	}
	return rHit.m_i32Result = KEY_HIT_OUTSIDE;
}

int32_t KeyAreaPointer(int32_t i32RowPart, int32_t i32SegmentResult, int32_t i32CurveResult)
{
	int32_t i32Pointer = POINTER_NONE;
	// Bit 8 marks the row body; a key hit outranks a segment interval, and an interval outranks a
	// channel point.
	if (i32RowPart & 8) {
		if (i32SegmentResult == KEY_HIT_KEY || i32CurveResult == KEY_HIT_KEY)
			i32Pointer = POINTER_KEY;
		else if (i32SegmentResult == KEY_HIT_INSIDE)
			i32Pointer = POINTER_MOVE;
		else if (i32CurveResult == KEY_HIT_INSIDE)
			i32Pointer = POINTER_ADJUST;
	}
	// Part 24 also carries bit 8, but the resize pointer replaces whatever the body chose.
	if (i32RowPart == 24)
		i32Pointer = POINTER_RESIZE_ROW;
	return i32Pointer;
}

int32_t KeyAreaPointerAt(const CVilkoretDoc& rDoc, const KeyAreaView& rView, int32_t x, int32_t y, TimelineRow& rRow,
	int32_t i32RowPart)
{
	int32_t i32Segment = KEY_HIT_NONE, i32Curve = KEY_HIT_NONE;
	if (rRow.is_layer_row() || rRow.is_effect_row()) {
		SegmentKeyHit rHit;
		i32Segment = HitTestSegmentKey(rDoc, rView, x, rRow, rHit);
	} else if (rRow.is_param_row() && (rRow.m_ui32Flags & PARAM_ANIMATED)) {
		CurveKeyHit rHit;
		// This never rebuilds, so the curve test reads the cache that painting left.
		i32Curve = HitTestCurveKey(rDoc, rView, x, y, rRow, false, rHit);
	}
	return KeyAreaPointer(i32RowPart, i32Segment, i32Curve);
}
