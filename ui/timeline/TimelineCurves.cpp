/*
 * Paints the content of parameter rows in the timeline's key area and lays out the numbers behind
 * it. DrawParamContent checks its inputs, works out the frame span [b, c] a row covers and clips
 * it to the view. It sends number parameters to draw_curves (a value box with grid, curves from
 * the row's curve cache, key dots and labels) and file parameters to draw_file_row (a bar per file
 * strip, with a file time ruler when expanded). Frames carries the view's numbers widened to 64
 * bits for the frame and pixel products. ValueGridLines, FileRulerLayout and KeyValueLabel are
 * window-free layout helpers.
 */
#include "ui/timeline/TimelineCurves.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include <wx/imaglist.h>

#include "app/CVilkoretDoc.h"
#include "sdk/ControllerC.h"
#include "sdk/FileHandleC.h"
#include "sdk/FileKeyC.h"
#include "sdk/FileParamC.h"
#include "sdk/FloatKeyC.h"
#include "sdk/ImportableC.h"
#include "sdk/IntParamC.h"
#include "sdk/MathUtil.h"
#include "sdk/TimeContextC.h"
#include "ui/RulerSteps.h"
#include "ui/timeline/ParamChannels.h"
#include "ui/timeline/RowCurveCache.h"
#include "ui/timeline/TimelinePaint.h"

namespace {

const ColorRef kBoxFill = 0xE1E1E1;
const ColorRef kFramePen = 0x808080;
const ColorRef kRaisedLight = 0xC4C4C4;
const ColorRef kInk = 0x101010;
const ColorRef kGridText = 0x505050;
const ColorRef kGridPen = 0xC4C4C4;
const ColorRef kLabelPen = 0xBEBEBE;
const ColorRef kLabelBrush = 0xFFFFFF;
const ColorRef kBarBrush = 0xC4C4C4;
const ColorRef kRulerPen = 0xBEBEBE;

// Cells of the glyph strip for file keys.
enum { GLYPH_FILE_KEY = 6 };  // +1 selected

// -floor of a base-10 logarithm gives the digits after the point, clamped to 0..6. For example,
// log10(0.25) = -0.60 gives 1 and log10(5) gives 0. A step of 0 has a logarithm of minus infinity
// and gives 6, and a NaN logarithm gives 0.
int32_t clamp_decimals(double dLog)
{
	const double d = -std::floor(dLog);
	if (std::isnan(d))
		return 0;
	return (int32_t)std::min(6.0, std::max(0.0, d));
}

std::string fixed(double d, int32_t i32Decimals)
{
	return std::string(wxString::FromCDouble(d, i32Decimals).utf8_str());
}

wxString utf8(const std::string& s)
{
	return wxString::FromUTF8(s.c_str());
}

int32_t to_i32(double d)
{
	return trunc_to_i32(d);
}

// A null file, or one with no importable behind it, reads "<Empty>". Otherwise the label is the
// part of the file name after the last slash or backslash, or the whole name when it has none.
std::string file_label(FileHandleC* pFile)
{
	ImportableC* pImportable = pFile ? pFile->get_importable() : nullptr;
	if (!pImportable)
		return "<Empty>";
	std::string s = pImportable->get_filename() ? pImportable->get_filename() : "";
	const size_t i = s.find_last_of("/\\");
	return i == std::string::npos ? s : s.substr(i + 1);
}

// Heights of values in a content box: y(v) is a key glyph's top, the curve
// runs 3 pixels lower.
struct ValueScale
{
	// d is the box's height, and values map onto d - 10 pixels. Equal min and max keep a positive
	// scale, with the min value sitting at the bottom.
	ValueScale(int32_t i32Top, int32_t d, double dMin, double dMax)
		: m_i32Top(i32Top), m_i32Height(d), m_dMin(dMin), m_dScale(dMax != dMin ? (d - 10) / (dMax - dMin) : d - 10)
	{
	}
	int32_t y(double v) const
	{
		// For top 100, d 50, min 0 and max 1, the scale is 40, so y(0) = 142 and y(1) = 102. The
		// curve's extra 3 gives 145 and 105, the same heights ValueGridLines gives its lines,
		// since both end up subtracting 5.
		return clamp_to_i32((int64_t)m_i32Top + m_i32Height - to_i32((v - m_dMin) * m_dScale) - 8);
	}

	int32_t m_i32Top;
	int32_t m_i32Height;
	double m_dMin;
	double m_dScale;
};

// The frames and pixels of one paint, worked out wide.
struct Frames
{
	explicit Frames(const KeyAreaView& v)
		: F(v.m_i32FirstFrame), w(v.m_i32FrameWidth), T(v.m_i32TicksPerFrame), K(v.Width()), n(v.VisibleFrames())
	{
	}
	// Integer division truncates toward zero, so negative tick counts round up toward frame 0, not
	// down.
	int64_t frame(int64_t i64Ticks) const { return i64Ticks / T; }
	int64_t x(int64_t f) const { return (f - F) * w; }
	// Pixel columns far outside the key area are kept just outside it, so
	// that nothing huge reaches the device.
	int32_t px(int64_t x) const { return (int32_t)std::min<int64_t>(std::max<int64_t>(x, -2 * w - 2), K + 2 * w + 2); }

	// F is the first visible frame, w the pixels per frame, T the ticks per frame, K the key
	// area's width and n the visible frames. T must be positive for frame(); DrawParamContent
	// checks that.
	const int64_t F, w, T, K, n;
};

void set_small_font(Painter& p, const KeyAreaView& v)
{
	if (v.m_pSmallFont)
		p.SetFont(*v.m_pSmallFont);
}

void draw_grid(Painter& p, const Frames& rF, int64_t b, int64_t c, int32_t i32Top, int32_t d,
	double dMin, double dMax)
{
	// The grid spans frames b to c. Its left edge is never nearer than half a frame to the key
	// area's left, and its right edge never more than half a frame past the area's width.
	const int64_t i64Left = std::max<int64_t>(rF.w * (b - rF.F), rF.w / 2);
	const int64_t i64Right = std::min<int64_t>(rF.w * (c - rF.F + 1), rF.K + rF.w / 2);
	for (const ValueGridLine& rLine : ValueGridLines(i32Top, d, (float)dMin, (float)dMax)) {
		const wxString s = utf8(rLine.m_sText);
		// Each line's value is written at its left with the baseline 3 pixels below the line, and
		// the line begins 2 pixels after the text ends.
		p.Text((int)i64Left + 4, rLine.m_i32Y + 3, s, kGridText, Painter::TEXT_BASELINE);
		const int32_t tw = p.TextExtent(s).GetWidth();
		p.Line((int)i64Left + tw + 6, rLine.m_i32Y, (int)i64Right - 2, rLine.m_i32Y, kGridPen);
	}
}

void key_label(Painter& p, int32_t x, int32_t yv, const std::string& sText)
{
	const wxString s = utf8(sText);
	const wxSize rSize = p.TextExtent(s);
	// A framed box starting at the right edge of the 6-pixel dot and 4 pixels wider than the text,
	// which sits 2 pixels in.
	p.Rectangle(PaintRect(x + 6, yv + 8 - rSize.GetHeight(), x + 10 + rSize.GetWidth(), yv + 9), kLabelPen, kLabelBrush);
	p.Text(x + 8, yv + 6, s, kInk, Painter::TEXT_BASELINE);
}

std::string int_label(const ParamC* pParam, float fValue)
{
	// pParam must be an IntParamC. The value is truncated and named by the first label with that
	// value. A label with a null name gives an empty string, and a value with no label is written
	// as a decimal.
	const int32_t i = trunc_to_i32(fValue);
	const IntParamC* pInt = static_cast<const IntParamC*>(pParam);
	for (int32_t l = 0; l < pInt->get_label_count(); l++) {
		if (pInt->get_label_value(l) == i)
			return pInt->get_label_name(l) ? pInt->get_label_name(l) : "";
	}
	char sz[16];
	std::snprintf(sz, sizeof(sz), "%d", (int)i);
	return sz;
}

void draw_curves(Painter& p, const KeyAreaView& v, const ParamRowPaint& r, const Frames& rF, int64_t b, int64_t c)
{
	const TimelineRow& rRow = *r.m_pRow;
	const int32_t y = rRow.m_i32Top;
	const int32_t h = v.m_i32RowHeight;
	// d is the content box under the row's header: the row's full height minus the header height
	// h.
	const int32_t d = rRow.m_i32Height - h;
	CurveFrames rFrames;
	rFrames.m_i32FirstFrame = v.m_i32FirstFrame;
	rFrames.m_i32Frames = (int32_t)rF.n;
	rFrames.m_i32TicksPerFrame = v.m_i32TicksPerFrame;
	const RowCurveCache* pCache =
		BuildRowCurve(*r.m_pRow, r.m_pParam, r.m_pController, r.m_i32Offset, rFrames, v.m_ePressMode);
	// No curve cache means nothing at all is drawn, not even the box.
	if (!pCache)
		return;

	const int32_t i32Type = r.m_pParam->get_type();
	const int32_t i32Style = r.m_pParam->get_style();
	const bool bColor = i32Type == PARAM_TYPE_COLOR;
	// The percent style scales reals and vectors by 100 for display, but never ints or colours.
	// Colour curves keep factor 1 because their samples are fractions, while their grid is
	// labelled in 0..255 further down.
	const double m = (i32Type != PARAM_TYPE_INT && !bColor && (i32Style & PARAM_STYLE_PERCENT)) ? 100 : 1;
	const double dCurveM = bColor ? 1 : m;
	const ValueScale rScale(y + h, d, pCache->m_fMin * dCurveM, pCache->m_fMax * dCurveM);
	const int32_t i32Channels = pCache->GetChannelCount();
	// A colour strip reads red, green, blue and alpha from every sample.
	if (bColor && i32Channels < 4)
		return;

	const PaintRect rBox((int)rF.x(b), y + h + 1, (int)rF.x(c), y + rRow.m_i32Height);
	p.PushClip(rBox);
	set_small_font(p, v);
	if (bColor) {
		// One column per frame from b to c, with index i counted from the first visible frame.
		// Each column takes the red, green and blue samples times 255; alpha is drawn as a curve
		// afterwards.
		for (int64_t i = b - rF.F; i <= c - rF.F; i++) {
			const float* s = pCache->GetSamples((uint32_t)i);
			auto byte = [](float f) { return (uint8_t)trunc_to_i32(f * 255); };
			p.FillRect(PaintRect((int)(rF.w * i), y + h + 1, (int)(rF.w * i + rF.w), y + rRow.m_i32Height),
				MakeColorRef(byte(s[0]), byte(s[1]), byte(s[2])));
		}
	} else {
		p.FillRect(rBox, kBoxFill);
	}
	const IntParamC* pInt = i32Type == PARAM_TYPE_INT ? static_cast<const IntParamC*>(r.m_pParam) : nullptr;
	// Integer parameters with labels show each label's name at its value's height in place of a
	// numeric grid.
	if (pInt && pInt->get_label_count() > 0) {
		for (int32_t l = 0; l < pInt->get_label_count(); l++) {
			const char* sz = pInt->get_label_name(l);
			p.Text(std::max<int>(rBox.left + 3, v.m_i32FrameWidth / 2), rScale.y(pInt->get_label_value(l)) + 6,
				utf8(sz ? sz : ""), kGridText, Painter::TEXT_BASELINE);
		}
	} else {
		const double dGridM = bColor ? 255 : m;
		draw_grid(p, rF, b, c, y + h, d, pCache->m_fMin * dGridM, pCache->m_fMax * dGridM);
	}
	if (pInt)
		p.Rectangle(rBox, kFramePen, kColorNone);
	else
		p.Draw3dRect(rBox, kRaisedLight, kFramePen);

	std::vector<wxPoint> rPoints;
	// Colour rows draw only channel 3, their alpha; other rows draw one curve per channel. Points
	// sit one pixel right of each frame column's centre.
	for (int32_t ch = bColor ? 3 : 0; ch < i32Channels; ch++) {
		rPoints.clear();
		for (int64_t i = b - rF.F; i <= c - rF.F; i++) {
			const int x = (int)(rF.w * i + rF.w / 2 + 1);
			float fValue = pCache->GetSamples((uint32_t)i)[ch];
			if (pInt) {
				fValue = (float)trunc_to_i32(fValue);
				// Integer curves are stepped: each sample after the first adds a point at its own
				// x but the previous height first. Values 2 then 5 give the points (x0, y2), (x1,
				// y2), (x1, y5), so the line runs flat, then jumps.
				if (!rPoints.empty())
					rPoints.push_back(wxPoint(x, rPoints.back().y));
			}
			rPoints.push_back(wxPoint(x, rScale.y(fValue * dCurveM) + 3));
		}
		p.Polyline(rPoints.data(), (int)rPoints.size(), kInk);
	}
	p.PopClip();

	// The keys' dots, and the labels of selected keys.
	const ControllerC* pController = r.m_pController;
	const float fIncrement = r.m_pParam->get_increment();
	for (int32_t k = 0; k < pController->get_key_count(); k++) {
		const KeyC* pKey = pController->get_key(k);
		const int64_t f = rF.frame((int64_t)r.m_i32Offset + pKey->get_time());
		// Only keys in frames F through F + n are marked.
		if (f < rF.F || f >= rF.F + rF.n + 1)
			continue;
		float afValues[ControllerC::MAX_CHANNELS] = { 0, 0, 0, 0 };
		// Up to MAX_CHANNELS values, zeroed first. DrawParamContent turns away file and empty
		// controllers before this, so these keys are read as float keys.
		static_cast<const FloatKeyC*>(pKey)->get_value(afValues);
		const bool bSelected = (pKey->get_flags() & KeyC::Selected) != 0;
		const int32_t x = (int32_t)(rF.x(f) + rF.w / 2 - 3);
		for (int32_t ch = 0; ch < i32Channels; ch++) {
			const int32_t yv = rScale.y(afValues[ch] * dCurveM);
			// The dots strip holds a pair of images per channel, the second of each pair black. An
			// unselected key therefore shows its channel's colour, and a selected one a black 6 x
			// 6 dot centred on the column.
			if (v.m_pDots)
				p.Glyph(*v.m_pDots, 2 * ch + (bSelected ? 1 : 0), x, yv, 6, 6);
			if (!bSelected)
				continue;
			std::string sText;
			if (pInt) {
				sText = int_label(r.m_pParam, afValues[ch]);
			} else if (bColor) {
				char sz[16];
				// Colour channels are labelled 0..255, right-aligned in three places.
				std::snprintf(sz, sizeof(sz), "%3d", (int)trunc_to_i32(afValues[ch] * 255.0f));
				sText = sz;
			} else {
				// Only a real's increment is shown scaled.
				sText = i32Type == PARAM_TYPE_FLOAT
					? KeyValueLabel(afValues[ch], fIncrement, (float)m, i32Style)
					: KeyValueLabel(afValues[ch] * (float)m, fIncrement, 1, i32Style);
			}
			key_label(p, x, yv, sText);
		}
	}
}

// The file's time ruler under a strip: the file of the parameter at t
// (parameter time), laid from the strip's start.
void draw_file_ruler(Painter& p, const KeyAreaView& v, const Frames& rF, const FileParamC* pFile, int32_t t,
	int64_t i64Start, const PaintRect& rBox, int32_t y, CVilkoretDoc* pDoc)
{
	if (!pDoc)
		return;
	TimeContextC rTime(pDoc->GetBeatsPerMinute(), pDoc->GetQuarterNotesPerBeat(), pDoc->GetEditAccuracy());
	// The file's length in ticks when read at t; a negative length means no ruler.
	const int32_t i32Length = pFile->get_duration(t, &rTime);
	if (i32Length < 0)
		return;
	// x1 and x2 are the column centres of the file's first and end frames, so one play of the file
	// spans x2 - x1 pixels.
	const int64_t i64X1 = rF.w * (rF.frame(i64Start) - rF.F) + rF.w / 2;
	const int64_t i64X2 = rF.w * (rF.frame(i64Start + i32Length) - rF.F) + rF.w / 2;
	FileRulerInput rIn;
	rIn.m_i64X1 = i64X1;
	rIn.m_i64Span = i64X2 - i64X1;
	rIn.m_fStart = pFile->get_start_label(t, &rTime);
	rIn.m_fEnd = pFile->get_end_label(t, &rTime);
	rIn.m_i32BoxLeft = rBox.left;
	rIn.m_i32BoxRight = rBox.right;
	rIn.m_i32Width = (int32_t)rF.K;
	const int32_t h = v.m_i32RowHeight;
	const int32_t d = rBox.bottom - rBox.top;
	const int32_t i32Span = (int32_t)rIn.m_i64Span;
	// Each repeat is one play laid after the previous. Ticks hang from y + h + 4 down a quarter of
	// the box, and the first value's tick is 4 pixels longer.
	for (const FileRulerRepeat& rRepeat : FileRulerLayout(rIn)) {
		if (rRepeat.m_bBaseLine)
			p.Line(rRepeat.m_i32X, y + h + 4, rRepeat.m_i32X + i32Span - 3, y + h + 4, kRulerPen);
		for (const FileRulerTick& rTick : rRepeat.m_rTicks) {
			p.Line(rTick.m_i32X, y + h + 4, rTick.m_i32X, y + h + d / 4 + (rTick.m_bFirst ? 4 : 0), kRulerPen);
			p.Text(rTick.m_i32X, y + h + d / 4, utf8(rTick.m_sText), kInk, Painter::TEXT_TOP_LEFT);
		}
	}
}

// One strip of a file row: the bar over [first, end) frames with its
// ticks, the name, and for an expanded row the box and the file's ruler.
struct FileStrip
{
	int64_t m_i64From;  // the bar's first frame
	int64_t m_i64To;    // the frame it ends at
	// The absolute tick where the ruler's first play begins.
	int64_t m_i64RulerStart;
	int32_t m_i32Time;  // parameter time the file is read at
	int32_t m_i32TextX;
	std::string m_sText;
	int m_iGlyph;  // -1 for none
	int32_t m_i32GlyphX;
};

void draw_file_strip(Painter& p, const KeyAreaView& v, const ParamRowPaint& r, const Frames& rF, const FileStrip& s,
	CVilkoretDoc* pDoc)
{
	const TimelineRow& rRow = *r.m_pRow;
	const int32_t y = rRow.m_i32Top;
	const int32_t h = v.m_i32RowHeight;
	// The bar's ends pass through px, so a strip far off screen still gives a rectangle just
	// outside the key area.
	const PaintRect rBar(rF.px(rF.x(s.m_i64From)), y + 2, rF.px(rF.x(s.m_i64To)), y + h);
	p.Rectangle(rBar, kInk, kBarBrush);
	const PaintRect rInner(rBar.left + 1, rBar.top + 1, rBar.right - 1, rBar.bottom - 1);
	// Ticks are limited to the frames from one before the view through one past its end, at most n
	// + 3 lines for any strip length. Each is 4 pixels tall and drawn only inside the bar's inner
	// rectangle.
	const int64_t i64First = std::max(s.m_i64From, rF.F - 1);
	const int64_t i64Last = std::min(s.m_i64To - 1, rF.F + rF.n + 1);
	for (int64_t f = i64First; f <= i64Last; f++) {
		const int64_t x = rF.x(f);
		if (x >= rInner.left && x < rInner.right)
			p.Line((int)x, rInner.bottom, (int)x, rInner.bottom - 4, kFramePen);
	}
	if (s.m_iGlyph >= 0 && v.m_pGlyphs)
		p.Glyph(*v.m_pGlyphs, s.m_iGlyph, s.m_i32GlyphX, y, 9, 16);

	// The name and the expanded box are clipped to the bar's width and the row's full height.
	p.PushClip(PaintRect(rBar.left, y, rBar.right, y + rRow.m_i32Height));
	p.Text(s.m_i32TextX, y + 3, utf8(s.m_sText), kInk, Painter::TEXT_TOP_LEFT);
	if (rRow.m_ui32Flags & ITEM_EXPANDED) {
		const PaintRect rBox(rBar.left, y + h, rBar.right, y + rRow.m_i32Height);
		p.FillRect(rBox, kBoxFill);
		p.Draw3dRect(rBox, kRaisedLight, kFramePen);
		draw_file_ruler(p, v, rF, static_cast<const FileParamC*>(r.m_pParam), s.m_i32Time, s.m_i64RulerStart, rBox, y,
			pDoc);
	}
	p.PopClip();
}

void draw_file_row(Painter& p, const KeyAreaView& v, const ParamRowPaint& r, const Frames& rF, int64_t b, int64_t c,
	CVilkoretDoc* pDoc)
{
	const FileParamC* pFile = static_cast<const FileParamC*>(r.m_pParam);
	const ControllerC* pController = r.m_pController;
	const int64_t o = r.m_i32Offset;
	set_small_font(p, v);
	const int32_t i32Keys = pController->get_key_count();
	// An animated file parameter with file keys draws one strip per key; every other case draws a
	// single strip over the whole span.
	if ((pFile->get_flags() & PARAM_ANIMATED) && pController->get_type() == ControllerC::TYPE_FILE && i32Keys > 0) {
		for (int32_t k = 0; k < i32Keys; k++) {
			const FileKeyC* pKey = static_cast<const FileKeyC*>(pController->get_key(k));
			const int64_t fk = rF.frame(o + pKey->get_time());
			// A strip runs to the next key's frame, and the last one runs to c. The first strip is
			// stretched left to b when the span begins before its key, and strips wholly outside
			// the view are skipped.
			const int64_t i64End = k + 1 < i32Keys ? rF.frame(o + pController->get_key(k + 1)->get_time()) : c;
			if (i64End < rF.F || fk >= rF.F + rF.n + 1)
				continue;
			FileStrip s;
			s.m_i64From = (k == 0 && b < fk) ? b : fk;
			s.m_i64To = i64End;
			s.m_i32Time = pKey->get_time();
			// The ruler starts at the key's time minus the file's time offset there, shifted by
			// the row's offset into absolute ticks.
			s.m_i64RulerStart = o + pKey->get_time() - pFile->get_time_offset(pKey->get_time());
			s.m_i32GlyphX = rF.px(rF.x(fk) + rF.w / 2 - 4);
			s.m_iGlyph = GLYPH_FILE_KEY + ((pKey->get_flags() & KeyC::Selected) ? 1 : 0);
			s.m_i32TextX = s.m_i32GlyphX + 10;
			s.m_sText = file_label(pKey->get_file());
			draw_file_strip(p, v, r, rF, s, pDoc);
		}
		return;
	}
	// Without keys the file is read at the document's current time relative to the row's offset,
	// or at 0 without a document.
	const int32_t i32Now = pDoc ? clamp_to_i32((int64_t)pDoc->GetCurrentTime() - o) : 0;
	FileStrip s;
	s.m_i64From = b;
	s.m_i64To = c;
	s.m_i32Time = i32Now;
	s.m_i64RulerStart = o - pFile->get_time_offset(i32Now);
	s.m_iGlyph = -1;
	s.m_i32GlyphX = 0;
	// With no glyph, the name starts half a frame plus 6 pixels into the bar.
	s.m_i32TextX = rF.px(rF.x(b)) + (int32_t)rF.w / 2 + 6;
	s.m_sText = file_label(pFile->get_file(i32Now));
	draw_file_strip(p, v, r, rF, s, pDoc);
}

}

int32_t StepDecimals(double dStep)
{
	// Taken in single precision, as the steps are made: 0.01 gives 2.
	return clamp_decimals(std::log10((float)dStep));
}

std::vector<ValueGridLine> ValueGridLines(int32_t i32Top, int32_t d, float fMin, float fMax)
{
	std::vector<ValueGridLine> r;
	// Needs a box of at least 14 pixels, giving one grid line per 14 pixels, and a range of at
	// least 0.00001. The negated test also turns away a NaN range.
	if (d < 10 || d / 14 < 1 || !(fMax - fMin >= 0.00001f))
		return r;
	// The range is rounded to a nice number and divided by the count of 14-pixel bands; the result
	// is then rounded to a nice step.
	const float s = NiceNumber(NiceNumber(fMax - fMin, false) / (float)(d / 14), true);
	if (!(s > 0) || !std::isfinite(s))
		return r;
	const double dFirst = std::floor((double)fMin / s);
	const double dEnd = std::ceil((double)fMax / s);
	if (!std::isfinite(dFirst) || !std::isfinite(dEnd))
		return r;
	// Counted, and never more lines than the box has pixels.
	const int64_t i64Count = std::min<int64_t>((int64_t)std::max(0.0, dEnd - dFirst), d);
	const double dScale = (d - 10) / ((double)fMax - fMin);
	const int32_t i32Decimals = StepDecimals(s);
	// Lines run from the multiple of s at or below min. With s = 0.25, min 0 and max 1, dFirst 0
	// and dEnd 4 give lines at 0, 0.25, 0.5 and 0.75, and none at 1.
	for (int64_t k = 0; k < i64Count; k++) {
		const double v = (dFirst + (double)k) * s;
		const int32_t y = clamp_to_i32((int64_t)i32Top + d - trunc_to_i32((v - fMin) * dScale) - 5);
		r.push_back(ValueGridLine{ v, y, fixed(v, i32Decimals) });
	}
	return r;
}

std::vector<FileRulerRepeat> FileRulerLayout(const FileRulerInput& rIn)
{
	std::vector<FileRulerRepeat> r;
	const int64_t i64Span = rIn.m_i64Span;
	// About one label per 25 pixels of one play. A span under 25 gives no labels and returns
	// empty, which also keeps the repeat period below at 24 or more.
	const int64_t i64Labels = i64Span / 25;
	// Equal label values would divide by zero; a step that is no number
	// places nothing.
	if (i64Labels < 1 || i64Span < 1 || !(rIn.m_fEnd != rIn.m_fStart))
		return r;
	const float s = NiceNumber(NiceNumber(rIn.m_fEnd - rIn.m_fStart, false) / (float)i64Labels, true);
	if (!(s > 0) || !std::isfinite(s))
		return r;
	const double dFirst = std::floor((double)rIn.m_fStart / s);
	const double dEnd = std::ceil((double)rIn.m_fEnd / s);
	if (!std::isfinite(dFirst) || !std::isfinite(dEnd))
		return r;
	// No more values than the file has pixels.
	const int64_t i64Values = std::min<int64_t>((int64_t)std::max(0.0, dEnd - dFirst), i64Span + 2);
	const int32_t i32Decimals = StepDecimals(s);
	const double dRange = (double)rIn.m_fEnd - rIn.m_fStart;

	// The repetition over the box's left edge, then every one starting
	// left of its right edge.
	const int64_t i64Period = i64Span - 1;
	// Repeats are span - 1 pixels apart, so each play's last pixel is the next one's first. j
	// starts as the floor of (box left - x1) / period: the repeat holding the box's left edge.
	const int64_t i64Back = rIn.m_i32BoxLeft - rIn.m_i64X1;
	// For x1 0, span 101 and box left 250, the period is 100 and j starts at 2. Repeat 1 ends at
	// 201, within 50 of 250, so j becomes 1. Repeat 0 ends at 101 and stops the loop. Repeats then
	// start at 100, 200, 300 and so on while left of the box's right edge.
	int64_t j = i64Back >= 0 ? i64Back / i64Period : -((-i64Back + i64Period - 1) / i64Period);
	// And those further left whose last texts may still reach into it.
	while (rIn.m_i64X1 + (j - 1) * i64Period + i64Span + 50 >= rIn.m_i32BoxLeft)
		j--;
	for (int64_t x = rIn.m_i64X1 + j * i64Period; x < rIn.m_i32BoxRight; x += i64Period) {
		FileRulerRepeat rRepeat;
		rRepeat.m_i32X = clamp_to_i32(x);
		// The base line is drawn only for repeats that overlap 0 through the key area's width.
		rRepeat.m_bBaseLine = x <= rIn.m_i32Width && x + i64Span >= 0;
		for (int64_t k = 0; k < i64Values; k++) {
			const double v = (dFirst + (double)k) * s;
			// Ticks up to 50 pixels left of the box are kept, as their text may reach into it. The
			// first tick past the box's right edge ends the repeat, and k == 0 marks the lowest
			// value, which gets the longer tick.
			const double px = (double)x + (v - rIn.m_fStart) * (double)i64Span / dRange;
			if (px + 50 < rIn.m_i32BoxLeft)
				continue;
			if (px > rIn.m_i32BoxRight)
				break;
			rRepeat.m_rTicks.push_back(FileRulerTick{ trunc_to_i32(px), k == 0, fixed(v, i32Decimals) });
		}
		r.push_back(std::move(rRepeat));
	}
	return r;
}

std::string KeyValueLabel(float fValue, float fIncrement, float fFactor, int32_t i32Style)
{
	// The decimals come from the increment and factor. Trailing zeros are trimmed before the
	// percent or angle suffix is added, and percent wins when both styles are set.
	std::string s = fixed((double)(fValue * fFactor), ValueDecimals(fIncrement, fFactor));
	TrimTrailingZeros(s);
	if (i32Style & PARAM_STYLE_PERCENT)
		s += "%";
	else if (i32Style & PARAM_STYLE_ANGLE)
		s += "\xC2\xB0";
	return s;
}

void DrawParamContent(Painter& rPainter, const KeyAreaView& rView, const ParamRowPaint& rPaint, CVilkoretDoc* pDoc)
{
	// A zero or negative frame width or ticks per frame draws nothing, which also keeps
	// Frames::frame from dividing by zero.
	if (!rPaint.m_pRow || !rPaint.m_pParam || !rPaint.m_pController || rView.m_i32FrameWidth <= 0 ||
		rView.m_i32TicksPerFrame <= 0)
		return;
	const Frames rF(rView);
	const ControllerC* pController = rPaint.m_pController;
	const int64_t o = rPaint.m_i32Offset;
	// The span is widened to cover the controller's first and last keys, as frames after the row's
	// offset. It must be non-empty and overlap frames F through F + n + 1, and is then clipped to
	// them.
	int64_t b = std::min<int64_t>(rPaint.m_i32SpanStart, rF.frame(o + pController->get_min_time()));
	int64_t c = std::max<int64_t>(rPaint.m_i32SpanEnd, rF.frame(o + pController->get_max_time()));
	if (!(b < c && c >= rF.F && b <= rF.F + rF.n + 1))
		return;
	b = std::max(b, rF.F);
	c = std::min(c, rF.F + rF.n + 1);

	const TimelineRow& rRow = *rPaint.m_pRow;
	switch (rPaint.m_pParam->get_type()) {
	case PARAM_TYPE_INT:
	case PARAM_TYPE_FLOAT:
	case PARAM_TYPE_VECTOR2:
	case PARAM_TYPE_VECTOR3:
	case PARAM_TYPE_COLOR:
		// Number rows draw only when expanded, with at least 10 pixels under the header and at
		// least one visible frame.
		if (!(rRow.m_ui32Flags & ITEM_EXPANDED) || rRow.m_i32Height - rView.m_i32RowHeight < 10 || rF.n == 0)
			return;
		// Keys of numbers are float keys; any other kind has no values.
		if (pController->get_type() == ControllerC::TYPE_FILE || pController->get_type() == ControllerC::TYPE_NONE)
			return;
		draw_curves(rPainter, rView, rPaint, rF, b, c);
		break;
	case PARAM_TYPE_FILE:
		// File rows draw their bars collapsed too; only the box and ruler need the row expanded.
		draw_file_row(rPainter, rView, rPaint, rF, b, c, pDoc);
		break;
	default:
		break;
	}
}
