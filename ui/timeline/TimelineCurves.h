#pragma once
// The content of an expanded parameter row below its row line: the value
// curves of numbers, vectors and colours over a value grid, and the strips
// of file parameters with the referenced files' own time rulers. The grid
// and ruler values are worked out without a window; the drawing goes
// through a Painter.
#include <cstdint>
#include <string>
#include <vector>

#include "ui/paint/Painter.h"
#include "ui/timeline/TimelineKeyArea.h"

class CVilkoretDoc;

// Decimals shown for a step: −floor(log10 step), kept within 0 … 6 as in
// the value column; 0 for a step that is no positive number.
int32_t StepDecimals(double dStep);

// One line of the value grid: its value, height and text.
struct ValueGridLine
{
	double m_dValue;
	int32_t m_i32Y;
	std::string m_sText;
};

// The value grid of a content box of height d whose top is yt, over the
// values min … max: nice steps about 14 pixels apart. None when d < 10,
// d ÷ 14 < 1 or the range is under 0.00001. The lines are counted, and
// never more than the box has pixels, so steps lost to rounding cannot hang
// the paint.
std::vector<ValueGridLine> ValueGridLines(int32_t i32Top, int32_t d, float fMin, float fMax);

// A file's time ruler laid over a content box: the file runs from x1 over
// span pixels and its label values go from vs to ve; the ruler repeats
// every span − 1 pixels, as the file loops.
struct FileRulerInput
{
	int64_t m_i64X1 = 0;
	int64_t m_i64Span = 0;
	float m_fStart = 0;  // vs
	float m_fEnd = 0;    // ve
	// The content box's columns, and the key area's width K.
	int32_t m_i32BoxLeft = 0;
	int32_t m_i32BoxRight = 0;
	int32_t m_i32Width = 0;
};

struct FileRulerTick
{
	int32_t m_i32X;
	bool m_bFirst;  // the first value of its repetition: a longer tick
	std::string m_sText;
};

struct FileRulerRepeat
{
	int32_t m_i32X;
	bool m_bBaseLine;
	std::vector<FileRulerTick> m_rTicks;
};

// The repetitions over the box, left to right. None when the span gives
// fewer than one label (span ÷ 25 < 1), or the label values do not make a
// step (equal values, no numbers).
std::vector<FileRulerRepeat> FileRulerLayout(const FileRulerInput& rIn);

// A selected key's label of a number: value × m with the value column's
// decimals for the increment × m (trailing zeros dropped), then "%" for
// percent or "°" for angles. Both products in single precision, as the
// value column takes them, so the two agree.
std::string KeyValueLabel(float fValue, float fIncrement, float fFactor, int32_t i32Style);

// Everything an expanded row draws between its range bar and its keys, in
// row coordinates (the row's top at its content y). The document gives the
// scene's timing for file durations and the current time.
void DrawParamContent(Painter& rPainter, const KeyAreaView& rView, const ParamRowPaint& rPaint, CVilkoretDoc* pDoc);
