#pragma once
// What lies under the pointer in a row of the key area: a time segment's
// switch key or active interval, a parameter's key or one of its channel
// points, and the pointer shape that goes with it.
#include <cstdint>

#include "ui/timeline/TimelineKeyArea.h"

class CVilkoretDoc;
class ControllerC;
class EffectC;
class KeyC;
class LayerC;
class ParamC;
class TimeSegmentC;
class TimelineRow;

// Results of the two key tests.
enum
{
	KEY_HIT_NONE = 0,      // the row's objects are missing (or not animatable)
	KEY_HIT_KEY = 1,       // a key
	KEY_HIT_INSIDE = 2,    // segments: inside an active interval; curves: a channel point
	KEY_HIT_OUTSIDE = 4
};

// The pointers of the key area (cursor resources).
enum
{
	POINTER_NONE = 0,
	POINTER_MOVE = 148,
	POINTER_KEY = 149,
	POINTER_RESIZE_ROW = 160,
	POINTER_ADJUST = 161
};

// A layer or effect row's segment and the offset its key times count from
// (0 for a layer, the layer's start for an effect).
struct SegmentRowObjects
{
	LayerC* m_pLayer = nullptr;
	EffectC* m_pEffect = nullptr;
	TimeSegmentC* m_pSegment = nullptr;
	int32_t m_i32Offset = 0;
};
// False when the row is no layer or effect row or a segment is missing.
bool ResolveSegmentRow(const CVilkoretDoc& rDoc, const TimelineRow& rRow, SegmentRowObjects& rOut);

// A parameter row's objects; its key times are local to the layer start plus
// the effect start (the offset).
struct ParamRowObjects
{
	LayerC* m_pLayer = nullptr;
	EffectC* m_pEffect = nullptr;
	ParamC* m_pParam = nullptr;
	ControllerC* m_pController = nullptr;
	int32_t m_i32Offset = 0;
};
// False when the row is no parameter row or any of its objects, the two
// segments and the controller included, is missing.
bool ResolveParamRow(const CVilkoretDoc& rDoc, const TimelineRow& rRow, ParamRowObjects& rOut);

struct SegmentKeyHit
{
	int32_t m_i32Result = KEY_HIT_NONE;
	int32_t m_i32Key = -1;
	KeyC* m_pKey = nullptr;
	SegmentRowObjects m_rObjects;
};
// Key boxes of 9 px: left of an even (switch-on) key's frame line, right of
// an odd one's; the first box holding x wins. Else inside or outside an
// active interval at the frame under x. Only x counts.
int32_t HitTestSegmentKey(const CVilkoretDoc& rDoc, const KeyAreaView& rView, int32_t x, const TimelineRow& rRow,
	SegmentKeyHit& rHit);

struct CurveKeyHit
{
	int32_t m_i32Result = KEY_HIT_NONE;
	int32_t m_i32Key = -1;
	KeyC* m_pKey = nullptr;
	int32_t m_i32Channel = -1;
	ParamRowObjects m_rObjects;
};
// The keys in the frame under x, in key order. A collapsed row, a curve
// area under 10 px, the title line or a row without a curve cache hits the
// first such key; else a key is hit on a channel point within 3 px of its
// curve height, and a key missed on every channel is passed over. With
// bRebuild the row's curve cache is sampled first (presses do; pointer
// feedback and menus use what painting left). y is in client pixels.
int32_t HitTestCurveKey(const CVilkoretDoc& rDoc, const KeyAreaView& rView, int32_t x, int32_t y, TimelineRow& rRow,
	bool bRebuild, CurveKeyHit& rHit);

// The pointer over a row of the key area, from its row part (8 body, 24 the
// bottom edge of an expanded parameter row) and the two tests' results (0
// where a test was not made): segment key 149, inside an interval 148,
// curve key 149, channel point 161, and the bottom edge 160 over all.
int32_t KeyAreaPointer(int32_t i32RowPart, int32_t i32SegmentResult, int32_t i32CurveResult);

// The same with the tests made here, without rebuilding a curve cache:
// layer and effect rows take the segment test, animated parameter rows the
// curve test.
int32_t KeyAreaPointerAt(const CVilkoretDoc& rDoc, const KeyAreaView& rView, int32_t x, int32_t y, TimelineRow& rRow,
	int32_t i32RowPart);
