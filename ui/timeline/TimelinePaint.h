#pragma once
// Painting of the timeline bar apart from its key area: the faces and frame,
// the time ruler with its marker flags, the time-cursor band, the waveform
// strip and the layer list with its value column. Everything goes through a
// Painter and reads a TimelinePaintState, so it draws the same into the
// bar's cached picture and into a recording.
//
// The time cursor line and the selected rows' frame cells were drawn by
// inverting pixels: they are overlay shapes (InvertOverlay), never part of
// the cached picture.
#include <cstdint>
#include <string>
#include <vector>

#include "ui/paint/InvertOverlay.h"
#include "ui/paint/Painter.h"
#include "ui/paint/UiPalette.h"
#include "ui/timeline/TimelineGeometry.h"
#include "ui/timeline/TimelineInputState.h"

class CVilkoretDoc;
class ParamC;
class TimelineRow;
class wxImageList;

// The bar's fonts, by the names the bar and its painting share.
struct TimelineFonts
{
	enum Font
	{
		FONT_NORMAL,
		FONT_BOLD,
		FONT_ITALIC,
		FONT_SMALL,
		FONT_COUNT
	};
};

// What a paint reads: the bar's geometry, scroll and zoom state, fonts,
// glyphs and input state, and the document.
struct TimelinePaintState : TimelineFonts
{
	CVilkoretDoc* m_pDoc = nullptr;
	UiPalette m_rPalette = UiPalette::Classic();
	TimelineGeometry m_rGeometry;
	const wxFont* m_apFonts[FONT_COUNT] = {};
	wxImageList* m_pGlyphs = nullptr;
	const TimelineInputState* m_pInput = nullptr;
	// The row being renamed in place: its name is left to the rename edit,
	// which may be narrower than the name. Null while no rename is open.
	const TimelineRow* m_pRenamedRow = nullptr;
	int32_t m_i32FirstVisibleFrame = 0;
	int32_t m_i32FrameWidth = 7;
	int32_t m_i32ValueWidth = 150;
	int32_t m_i32FirstVisibleRow = 0;
	int32_t m_i32LastVisibleRow = 0;
	int32_t m_i32VOffset = 0;
	// Client size.
	int32_t m_i32ClientWidth = 0;
	int32_t m_i32ClientHeight = 0;

	// The frames the ruler shows.
	int32_t VisibleFrames() const;
	TimelinePressMode PressMode() const { return m_pInput ? m_pInput->m_ePressMode : PressNone; }
};

// The music's peak table as the waveform strip reads it.
struct WaveformSource
{
	const uint8_t* m_pData = nullptr;
	int64_t m_i64Size = 0;
	bool m_bShow = false;
	bool m_bStereo = false;
	// 0 mix, 1 left over right, 2 left, 3 right.
	int32_t m_i32Mode = 0;

	static WaveformSource FromDocument(const CVilkoretDoc* pDoc);
};

// One fold of the peak table over the strip's columns.
struct WaveformPass
{
	const uint8_t* m_pData = nullptr;
	// Bytes per channel: the whole table for mono, half of it for stereo.
	int64_t m_i64ChannelSize = 0;
	bool m_bStereo = false;
	// 0 left (or mono), 1 right, -1 both joined.
	int32_t m_i32Channel = 0;
	// The drawing height.
	int32_t m_i32Height = 0;
	int32_t m_i32Columns = 0;
	// Peak position of the first column and its step per column.
	double m_dStart = 0;
	double m_dStep = 0;
};

// A column's bar: rows m_i32Top … m_i32Bottom inclusive, relative to the
// pass's top; columns with no entry are not listed.
struct WaveformColumn
{
	int32_t m_i32X;
	int32_t m_i32Top;
	int32_t m_i32Bottom;
};
std::vector<WaveformColumn> FoldWaveform(const WaveformPass& rPass);

// The ruler's label of a measure at label frame f: the main text and the
// small ":%02d" frames behind it. Times before zero read as their distance.
void RulerMeasureLabel(int32_t f, int64_t i64FramesPerMinute, std::string& sMain, std::string& sFrames);

// Decimals of a real shown with the increment, times m: kept within 0 … 6.
int32_t ValueDecimals(float fIncrement, float fFactor);

// The texts of a parameter's value column at local time t, one a part; the
// file name, colour or integer as one part.
std::vector<std::string> ParamValueTexts(const ParamC* pParam, int32_t i32Time);

// The object name of a row: layer, effect, gizmo or parameter by the deepest
// index that is set; empty without a layer.
std::string TimelineRowName(const CVilkoretDoc* pDoc, const TimelineRow& rRow);

void DrawTimelineFaces(Painter& p, const TimelinePaintState& s);
void DrawTimeRuler(Painter& p, const TimelinePaintState& s);
void DrawWaveform(Painter& p, const TimelinePaintState& s, const WaveformSource& rSource);
void DrawLayerList(Painter& p, const TimelinePaintState& s);
// The band, the scene's start and end marks and the thumb; the line and the
// cells are TimeCursorShapes.
void DrawTimeCursorBand(Painter& p, const TimelinePaintState& s);

// The band's rectangle: what moving the cursor paints again.
PaintRect TimeCursorBandRect(const TimelinePaintState& s);
// The inverted cursor line at the frame, and the frame cells of the visible
// selected rows either side of it.
std::vector<InvertShape> TimeCursorShapes(const TimelinePaintState& s, int32_t i32Frame);
// The key rubber band's focus frame, in client pixels, or none while no band
// is kept.
std::vector<InvertShape> KeyRubberBandShapes(const TimelinePaintState& s);
