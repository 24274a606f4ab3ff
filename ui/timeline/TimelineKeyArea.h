#pragma once
// The timeline's key area, right of the layer list: for every visible row
// the beat and measure grid, the on/off intervals of layer and effect time
// segments with their keys, a gizmo's key summary and a parameter's key
// range and keys. Drawn through a Painter from a plain view of the bar, so
// the same code paints the bar and the tests' recordings.
#include <cstdint>
#include <functional>

#include "ui/paint/Painter.h"
#include "ui/timeline/TimelineInputState.h"

class CTimelineBar;
class CVilkoretDoc;
class ControllerC;
class ParamC;
class wxImageList;

// A parameter row as the key area resolved it, for the content an expanded
// row draws between its range bar and its keys.
struct ParamRowPaint
{
	TimelineRow* m_pRow = nullptr;
	ParamC* m_pParam = nullptr;
	ControllerC* m_pController = nullptr;
	// Layer segment start + effect segment start, in ticks.
	int32_t m_i32Offset = 0;
	// The effect's active span in frames; 0, 0 for an effect segment of
	// fewer than two keys.
	int32_t m_i32SpanStart = 0;
	int32_t m_i32SpanEnd = 0;
};

struct KeyAreaView
{
	// The key area in client pixels.
	PaintRect m_rKeys;
	int32_t m_i32FirstFrame = 0;     // F
	int32_t m_i32FrameWidth = 0;     // w, pixels
	int32_t m_i32TicksPerFrame = 0;  // T
	int32_t m_i32VOffset = 0;        // s, the rows' vertical scroll
	// The rows painted: [first, last).
	int32_t m_i32FirstRow = 0;
	int32_t m_i32LastRow = 0;
	int32_t m_i32RowHeight = 16;        // h, the row line
	int32_t m_i32FramesPerBeat = 0;     // A
	int32_t m_i32FramesPerMeasure = 0;  // B
	// The bottom of the document's last row, in content pixels.
	int32_t m_i32RowsHeight = 0;
	TimelinePressMode m_ePressMode = PressNone;
	wxImageList* m_pGlyphs = nullptr;
	wxImageList* m_pDots = nullptr;
	// The small font of value texts and file names; the painter's own when
	// none.
	const wxFont* m_pSmallFont = nullptr;
	// Draws an expanded parameter row's content (curves, file strips); none
	// when empty.
	std::function<void(Painter&, const KeyAreaView&, const ParamRowPaint&)> m_fnParamContent;

	// K, the key area's width, and n, the whole frames it shows.
	int32_t Width() const { return m_rKeys.Width(); }
	int32_t VisibleFrames() const { return m_i32FrameWidth > 0 ? Width() / m_i32FrameWidth : 0; }
};

// The view of the bar as it stands: its geometry, scroll positions, rows,
// press mode and glyphs, and its document's timing.
KeyAreaView KeyAreaViewOf(CTimelineBar& rBar);

// The background, the grid and every visible row, clipped to the key area
// shrunk by 1; origin and clipping are as before afterwards.
void DrawKeyArea(Painter& rPainter, const KeyAreaView& rView, CVilkoretDoc& rDoc);

// One row, in row coordinates: x = 0 at the key area's left edge, the row's
// top at its content y. Rows whose objects do not resolve draw nothing.
void DrawSegmentRow(Painter& rPainter, const KeyAreaView& rView, CVilkoretDoc& rDoc, const TimelineRow& rRow);
void DrawGizmoSummary(Painter& rPainter, const KeyAreaView& rView, CVilkoretDoc& rDoc, const TimelineRow& rRow);
void DrawParamKeys(Painter& rPainter, const KeyAreaView& rView, CVilkoretDoc& rDoc, TimelineRow& rRow);
