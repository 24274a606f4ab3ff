/*
 * Paints each part of the timeline bar through a Painter from one TimelinePaintState: the faces
 * and frame, the time ruler with its ticks, labels and markers, the time-cursor band, the waveform
 * strip and the layer list. The time cursor and the key rubber band are not drawn here; they are
 * returned as lists of shapes to invert. Frames map to x as ruler left + (frame - first visible
 * frame) × frame width, and tick times become frames by dividing by GetTicksPerEditTick.
 * ParamValueTexts, ValueDecimals, RulerMeasureLabel and FoldWaveform compute values without
 * painting, so they can be used on their own.
 */
#include "ui/timeline/TimelinePaint.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include <wx/imaglist.h>

#include "app/CVilkoretDoc.h"
#include "sdk/ClassIdC.h"
#include "sdk/ColorParamC.h"
#include "sdk/ControllerC.h"
#include "sdk/EffectC.h"
#include "sdk/FileHandleC.h"
#include "sdk/FileParamC.h"
#include "sdk/GizmoC.h"
#include "sdk/ImportableC.h"
#include "sdk/IntParamC.h"
#include "sdk/KeyC.h"
#include "sdk/LayerC.h"
#include "sdk/SceneC.h"
#include "sdk/TimeSegmentC.h"
#include "sdk/Vector3C.h"
#include "ui/ParamValues.h"

namespace {

const ColorRef kStripColor = 0xF0F0F0;
const ColorRef kWaveColor = 0x101010;
const ColorRef kWhite = 0xFFFFFF;
const ColorRef kGridPen = 0xBEBEBE;
const ColorRef kInsertColor = 0x101010;
// Text and glyphs are centred on this fixed height, while the lines under a row use the row's own
// m_i32Height.
const int32_t kRowH = 16;

// Glyphs of the bar's list.
enum
{
	GL_EXPANDED = 0,
	GL_COLLAPSED = 1,
	GL_EYE = 10,
	GL_LOCK = 11,
	GL_DOT = 12,
	GL_THUMB = 13,
	GL_GREY_WAVE = 14,
	GL_DARK_WAVE = 15,
	GL_DOCUMENT = 16,
	GL_START = 17,
	GL_END = 18,
	GL_FLAG = 19,
	GL_LAYER = 20,
	GL_EFFECT = 21,
	GL_SCENE_EFFECT = 22,
	GL_UP_DOWN = 24,
	GL_DOWN = 25
};

// The scene's frames per beat, per measure and per minute.
struct RulerTiming
{
	int64_t A = 0, B = 0, C = 0;
};

RulerTiming ruler_timing(const CVilkoretDoc* pDoc)
{
	RulerTiming r;
	if (!pDoc)
		return r;
	const TimeBase t = pDoc->GetTimeBase();
	const int64_t q = t.GetQuarterNotesPerBeat(), a = t.GetEditAccuracy();
	// For example, 1 quarter note per beat, accuracy 4, 4 beats per measure and 120 bpm give A 4,
	// B 16 and C 480.
	r.A = q * a;
	r.B = q * t.GetBeatsPerMeasure() * a;
	r.C = q * a * t.GetBeatsPerMinute();
	return r;
}

const wxFont& font(const TimelinePaintState& s, TimelinePaintState::Font e)
{
	static const wxFont rNone;
	// A missing font falls back to a default-constructed wxFont.
	return s.m_apFonts[e] ? *s.m_apFonts[e] : rNone;
}

void glyph(Painter& p, const TimelinePaintState& s, int i, int x, int y, int cx, int cy)
{
	// A missing list or an out-of-range index draws nothing.
	if (s.m_pGlyphs && i >= 0 && i < s.m_pGlyphs->GetImageCount())
		p.Glyph(*s.m_pGlyphs, i, x, y, cx, cy);
}

std::string name_without_folder(const char* szPath)
{
	std::string s = szPath ? szPath : "";
	// Cuts at the last slash of either kind; "a\b/c.png" gives "c.png".
	const size_t i = s.find_last_of("/\\");
	return i == std::string::npos ? s : s.substr(i + 1);
}

wxString utf8(const std::string& s)
{
	return wxString::FromUTF8(s.c_str());
}

std::string format_int(int32_t i)
{
	char a[16];
	std::snprintf(a, sizeof(a), "%d", (int)i);
	return a;
}

// "%.Nf" whatever the numeric locale.
std::string fixed(double d, int32_t i32Decimals)
{
	// FromCDouble formats in the C locale, so the decimal point is always a period.
	return std::string(wxString::FromCDouble(d, i32Decimals).utf8_str());
}

// A real or a vector component with its style's factor and sign.
std::string styled_real(float fValue, float fIncrement, int32_t i32Style)
{
	// For example, a percent style with value 0.25 and increment 0.01 gives a step of 1, so 0
	// decimals and the text "25%".
	const float m = (i32Style & PARAM_STYLE_PERCENT) ? 100.0f : 1.0f;
	std::string s = fixed((double)(fValue * m), ValueDecimals(fIncrement, m));
	if (i32Style & PARAM_STYLE_PERCENT)
		s += "%";
	else if (i32Style & PARAM_STYLE_ANGLE)
		s += "\xC2\xB0";
	return s;
}

int32_t segment_start(const TimeSegmentC* pSegment)
{
	return pSegment ? pSegment->get_segment_start() : 0;
}

}

// ---------------------------------------------------------------------------
// Shared values

int32_t TimelinePaintState::VisibleFrames() const
{
	// Integer division, so a partly shown frame at the right edge is not counted. A frame width of
	// 0 gives 0.
	return m_i32FrameWidth > 0 ? m_rGeometry.m_rRuler.Width() / m_i32FrameWidth : 0;
}

WaveformSource WaveformSource::FromDocument(const CVilkoretDoc* pDoc)
{
	WaveformSource r;
	if (!pDoc)
		return r;
	r.m_pData = pDoc->GetWaveform();
	r.m_i64Size = pDoc->GetWaveformSize();
	r.m_bShow = pDoc->GetShowWaveform();
	r.m_bStereo = pDoc->IsWaveformStereo();
	r.m_i32Mode = pDoc->GetWaveformChannel();
	return r;
}

void RulerMeasureLabel(int32_t f, int64_t C, std::string& sMain, std::string& sFrames)
{
	sMain.clear();
	sFrames.clear();
	if (C <= 0)
		return;
	// From the distance to zero: the frames would otherwise come out of a
	// negative remainder.
	const int64_t a = std::llabs((long long)f);
	// With C 1500 (25 frames a second) and f 93080: h = 1551 / 1500 = 1, m = 62 % 60 = 2, sec =
	// 3723 % 60 = 3, and fr = 93080 - 3723 × 25 = 5. That yields "1:02:03" and ":05". A negative f
	// gives the same text.
	const int64_t h = (a / 60) / C, m = (a / C) % 60, sec = (a * 60 / C) % 60;
	const int64_t fr = a - (h * 3600 + m * 60 + sec) * C / 60;
	char sz[64];
	if (h != 0)
		std::snprintf(sz, sizeof(sz), "%lld:%02lld:%02lld", (long long)h, (long long)m, (long long)sec);
	else if (m != 0)
		std::snprintf(sz, sizeof(sz), "%lld:%02lld", (long long)m, (long long)sec);
	else
		std::snprintf(sz, sizeof(sz), "%lld", (long long)sec);
	sMain = sz;
	std::snprintf(sz, sizeof(sz), ":%02lld", (long long)fr);
	sFrames = sz;
}

int32_t ValueDecimals(float fIncrement, float fFactor)
{
	// The product in single precision, as the value is kept: 0.01 x 100
	// makes exactly 1 there.
	const float fStep = fIncrement * fFactor;
	const double d = -std::floor(std::log10((double)fStep));
	// An increment of 0 gives infinity, a negative one no number at all.
	if (std::isnan(d))
		return 0;
	// A zero increment's infinity clamps to 6 decimals. A step of 20 gives -1, which is raised to
	// 0. An increment of 0.05 gives floor(-1.3) = -2, so 2 decimals.
	return (int32_t)std::min(6.0, std::max(0.0, d));
}

std::vector<std::string> ParamValueTexts(const ParamC* pParam, int32_t t)
{
	std::vector<std::string> r;
	if (!pParam)
		return r;
	const int32_t i32Style = pParam->get_style();
	switch (pParam->get_type()) {
	case PARAM_TYPE_INT: {
		const IntParamC* pInt = static_cast<const IntParamC*>(pParam);
		int32_t v = 0;
		pInt->get_val(t, &v);
		std::string s = format_int(v);
		// Labels are used only when the style equals PARAM_STYLE_LABELS exactly. When no label
		// matches the value, the number stays.
		if (i32Style == PARAM_STYLE_LABELS) {
			for (int32_t i = 0; i < pInt->get_label_count(); i++) {
				if (pInt->get_label_value(i) == v) {
					s = pInt->get_label_name(i) ? pInt->get_label_name(i) : "";
					break;
				}
			}
		}
		r.push_back(s);
		break;
	}
	case PARAM_TYPE_FLOAT:
		r.push_back(styled_real(RealAt(pParam, t), pParam->get_increment(), i32Style));
		break;
	case PARAM_TYPE_VECTOR2: {
		const Vector2C v = Vector2At(pParam, t);
		r.push_back(styled_real(v.x, pParam->get_increment(), i32Style));
		r.push_back(styled_real(v.y, pParam->get_increment(), i32Style));
		break;
	}
	case PARAM_TYPE_VECTOR3: {
		// No 3-D vector class is built in: the value comes from its keys.
		Vector3C v(0, 0, 0);
		if (ControllerC* pController = pParam->get_controller())
			pController->get_vector3_value(&v, t);
		// A 3-D vector yields three texts, a 2-D vector two, and the other types one. A null
		// parameter or an unknown type yields none.
		for (float f : { v.x, v.y, v.z })
			r.push_back(styled_real(f, pParam->get_increment(), i32Style));
		break;
	}
	case PARAM_TYPE_COLOR: {
		ColorC c(0, 0, 0, 0);
		static_cast<const ColorParamC*>(pParam)->get_val(t, &c);
		char sz[48];
		// Each component is scaled to 0..255 and truncated, so 0.5 shows as 127.
		std::snprintf(sz, sizeof(sz), "R%3d G%3d B%3d A%3d", (int)(c.m_fR * 255), (int)(c.m_fG * 255),
			(int)(c.m_fB * 255), (int)(c.m_fA * 255));
		r.push_back(sz);
		break;
	}
	case PARAM_TYPE_FILE: {
		FileHandleC* pFile = static_cast<const FileParamC*>(pParam)->get_file(t);
		ImportableC* pImportable = pFile ? pFile->get_importable() : nullptr;
		// "<Empty>" when there is no file or it has no importable.
		r.push_back(pImportable ? name_without_folder(pImportable->get_filename()) : "<Empty>");
		break;
	}
	default: break;
	}
	return r;
}

std::string TimelineRowName(const CVilkoretDoc* pDoc, const TimelineRow& rRow)
{
	// A row whose layer cannot be found has no name.
	if (!pDoc || !pDoc->GetRowLayer(rRow))
		return std::string();
	const char* sz = nullptr;
	// The deepest level whose index is not -1 names the row, checked in the order parameter,
	// gizmo, effect, layer.
	if (rRow.m_i32Param != -1) {
		const ParamC* pParam = pDoc->GetRowParam(rRow);
		sz = pParam ? pParam->get_name() : nullptr;
	} else if (rRow.m_i32Gizmo != -1) {
		const GizmoC* pGizmo = pDoc->GetRowGizmo(rRow);
		sz = pGizmo ? pGizmo->get_name() : nullptr;
	} else if (rRow.m_i32Effect != -1) {
		const EffectC* pEffect = pDoc->GetRowEffect(rRow);
		sz = pEffect ? pEffect->get_name() : nullptr;
	} else {
		sz = pDoc->GetRowLayer(rRow)->get_name();
	}
	return sz ? sz : "";
}

// ---------------------------------------------------------------------------
// Faces and frame

void DrawTimelineFaces(Painter& p, const TimelinePaintState& s)
{
	const TimelineGeometry& g = s.m_rGeometry;
	const UiPalette& c = s.m_rPalette;
	const int32_t H = c.m_iHScrollHeight;
	// Wider than the layout's bottom band on purpose: the corner fills
	// reach under the scroll bar's edge.
	const int32_t Hb2 = std::max(H, 20);
	auto fill = [&](int x, int y, int cx, int cy) { p.FillRect(PaintRect(x, y, x + cx, y + cy), c.m_cButtonFace); };
	fill(0, 0, s.m_i32ClientWidth, g.m_rList.top);
	fill(0, g.m_rList.bottom, g.m_rList.Width() + 82, Hb2);
	fill(g.m_rKeys.right, g.m_rKeys.bottom, H, Hb2);
	fill(g.m_rKeys.left, s.m_i32ClientHeight - Hb2 + H, g.m_rKeys.Width(), Hb2 - H);
	// A scroll bar with too little room is hidden: its place shows the face.
	for (const TimelineGeometry::Child eBar : { TimelineGeometry::CHILD_VSCROLL, TimelineGeometry::CHILD_HSCROLL }) {
		const TimelineChildRect& r = g.m_aChildren[eBar];
		fill(r.x, r.y, r.cx, r.cy);
	}
	// A sunken frame around the list and the key area together.
	p.Draw3dRect(PaintRect(g.m_rList.left, g.m_rList.top, g.m_rKeys.right, g.m_rList.bottom), c.m_cButtonShadow,
		c.m_cButtonHighlight);
}

// ---------------------------------------------------------------------------
// Ruler

void DrawTimeRuler(Painter& p, const TimelinePaintState& s)
{
	const PaintRect& R = s.m_rGeometry.m_rRuler;
	const UiPalette& c = s.m_rPalette;
	// The ruler part below the 15-pixel cursor band.
	const PaintRect rLower(R.left + 1, R.top + 15, R.right - 1, R.bottom - 1);
	p.FillRect(rLower, s.PressMode() == PressRulerPan ? c.m_cButtonHighlight : c.m_cButtonFace);
	p.Line(R.right - 1, R.top, R.right - 1, R.bottom, c.m_cButtonHighlight);
	p.PushClip(rLower);

	const RulerTiming t = ruler_timing(s.m_pDoc);
	const SceneC* pScene = s.m_pDoc ? s.m_pDoc->GetCurrentScene() : nullptr;
	const int32_t K = s.m_pDoc ? s.m_pDoc->GetTicksPerEditTick() : 0;
	const int32_t W = s.m_i32FrameWidth;
	const int32_t b = R.bottom;
	if (t.A > 0 && t.B > 0 && t.C > 0 && K > 0 && W > 0 && pScene) {
		// The ruler start, in ticks, is turned into frames and added, so ruler labels count from
		// that start rather than from frame 0.
		int32_t f = s.m_i32FirstVisibleFrame + pScene->get_time_ruler_start() / K;
		int32_t i32LabelEnd = -1000;
		std::string sMain, sFrames;
		for (int32_t x = R.left; x < R.right; x += W, f++) {
			// Every frame gets a 5-pixel tick, each multiple of A (a beat) a 15-pixel tick with
			// its number, and each multiple of B (a measure) a 22-pixel line with a time label.
			// With A 4 and B 16, frame 4 is a beat and frame 16 a measure. A negative multiple
			// still has remainder 0.
			if (f % t.A != 0) {
				p.Line(x, b - 5, x, b, c.m_cButtonShadow);
			} else if (f % t.B != 0) {
				// A beat is numbered only past the end of the last measure label, so the texts
				// never overlap. The start value of -1000 lets the first beat be labelled.
				if (x > i32LabelEnd) {
					p.Line(x, b - 15, x, b, c.m_cButtonShadow);
					p.SetFont(font(s, TimelinePaintState::FONT_SMALL));
					// The sign is dropped, as RulerMeasureLabel also does.
					p.Text(x + 3, b - 6, utf8(format_int(std::abs(f))), c.m_cButtonText, Painter::TEXT_BASELINE);
				} else {
					p.Line(x, b - 7, x, b, c.m_cButtonShadow);
				}
			} else {
				RulerMeasureLabel(f, t.C, sMain, sFrames);
				p.SetFont(font(s, TimelinePaintState::FONT_BOLD));
				const int32_t i32Main = p.TextExtent(utf8(sMain)).GetWidth();
				p.Text(x + 3, b - 6, utf8(sMain), c.m_cButtonText, Painter::TEXT_BASELINE);
				p.SetFont(font(s, TimelinePaintState::FONT_SMALL));
				const int32_t i32Frames = p.TextExtent(utf8(sFrames)).GetWidth();
				p.Text(x + i32Main + 2, b - 6, utf8(sFrames), c.m_cButtonText, Painter::TEXT_BASELINE);
				i32LabelEnd = x + 3 + i32Main + i32Frames;
				p.Line(x, b - 22, x, b, c.m_cButtonText);
			}
		}
	}

	// Markers, last to first: earlier ones cover later ones.
	if (pScene && K > 0 && W > 0) {
		p.SetFont(font(s, TimelinePaintState::FONT_SMALL));
		// The visible span in ticks, one frame wider than VisibleFrames so that a partly shown
		// last frame still gets its markers.
		const int64_t i64From = (int64_t)s.m_i32FirstVisibleFrame * K;
		const int64_t i64To = ((int64_t)s.m_i32FirstVisibleFrame + s.VisibleFrames() + 1) * K;
		for (int32_t i = pScene->get_marker_count() - 1; i >= 0; i--) {
			const int64_t i64Time = pScene->get_marker_time(i);
			if (i64Time < i64From || i64Time >= i64To)
				continue;
			// Integer division snaps a marker to its frame, and the flag stands at the frame's
			// centre. With K 10, W 8 and first frame 100, a marker at 1037 ticks is 3 frames in,
			// so x0 = left + 24 + 4.
			const int32_t x0 = (int32_t)(W * ((i64Time - i64From) / K) + W / 2 + R.left);
			const wxString sName = wxString::FromUTF8(pScene->get_marker_name(i));
			const wxSize rSize = p.TextExtent(sName);
			const int32_t yt = b - rSize.GetHeight() - 7;
			// A box to the right of x0, with a point down to the ruler's bottom at x0.
			const wxPoint aFlag[5] = { wxPoint(x0, yt), wxPoint(x0 + rSize.GetWidth() + 4, yt),
				wxPoint(x0 + rSize.GetWidth() + 4, b - 5), wxPoint(x0 + 4, b - 5), wxPoint(x0, b - 1) };
			p.Polygon(aFlag, 5, c.m_cButtonShadow, kStripColor);
			p.Text(x0 + 3, yt + 1, sName, c.m_cButtonText);
		}
	}
	p.PopClip();
}

// ---------------------------------------------------------------------------
// Time cursor

PaintRect TimeCursorBandRect(const TimelinePaintState& s)
{
	const PaintRect& R = s.m_rGeometry.m_rRuler;
	return PaintRect(R.left, R.top, R.right, R.top + 15);
}

namespace {

PaintRect cursor_clip(const TimelinePaintState& s)
{
	const TimelineGeometry& g = s.m_rGeometry;
	// Spans from the waveform top to the key area's bottom, one pixel inside the key area's left
	// and right, so the cursor never paints over the list or the frame.
	return PaintRect(g.m_rKeys.left + 1, g.m_rWaveform.top, g.m_rKeys.right - 1, g.m_rKeys.bottom - 1);
}

int32_t cursor_left(const TimelinePaintState& s, int32_t i32Frame)
{
	// One pixel in from the frame's left edge.
	return s.m_rGeometry.m_rRuler.left + (i32Frame - s.m_i32FirstVisibleFrame) * s.m_i32FrameWidth + 1;
}

PaintRect intersect(const PaintRect& a, const PaintRect& b)
{
	return PaintRect(std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
		std::min(a.bottom, b.bottom));
}

void add_clipped(std::vector<InvertShape>& r, const PaintRect& rShape, const PaintRect& rClip)
{
	const PaintRect rIn = intersect(rShape, rClip);
	if (!rIn.IsEmpty())
		r.push_back(InvertShape::Solid(rIn));
}

}

void DrawTimeCursorBand(Painter& p, const TimelinePaintState& s)
{
	const PaintRect& R = s.m_rGeometry.m_rRuler;
	const UiPalette& c = s.m_rPalette;
	p.FillRect(TimeCursorBandRect(s), c.m_cButtonFace);
	p.Draw3dRect(PaintRect(R.left, R.top + 5, R.right, R.top + 8), c.m_cButtonHighlight, c.m_cButtonShadow);
	p.Draw3dRect(TimeCursorBandRect(s), c.m_cButtonShadow, c.m_cButtonHighlight);
	if (!s.m_pDoc)
		return;
	const int32_t F = s.m_i32FirstVisibleFrame, W = s.m_i32FrameWidth;
	p.PushClip(cursor_clip(s));
	glyph(p, s, GL_START, R.left - F * W, R.top, 10, 10);
	glyph(p, s, GL_END, R.left + (s.m_pDoc->GetDuration() - F) * W, R.top, 10, 10);
	const int32_t K = s.m_pDoc->GetTicksPerEditTick();
	// The current time in ticks becomes a frame.
	const int32_t i32Current = K > 0 ? s.m_pDoc->GetCurrentTime() / K : 0;
	glyph(p, s, GL_THUMB, cursor_left(s, i32Current) + W / 2 - 4, R.top, 12, 16);
	p.PopClip();
}

std::vector<InvertShape> TimeCursorShapes(const TimelinePaintState& s, int32_t i32Frame)
{
	std::vector<InvertShape> r;
	const TimelineGeometry& g = s.m_rGeometry;
	const PaintRect rClip = cursor_clip(s);
	const int32_t W = s.m_i32FrameWidth;
	const int32_t xc = cursor_left(s, i32Frame);
	// The cursor line runs through the middle of the frame's cell.
	const int32_t x = xc + W / 2;
	add_clipped(r, PaintRect(x, g.m_rWaveform.top, x + 1, g.m_rWaveform.bottom), rClip);
	// The ruler is skipped: the line runs through the waveform and then from the ruler's bottom
	// down through the keys.
	add_clipped(r, PaintRect(x, g.m_rRuler.bottom, x + 1, g.m_rKeys.bottom), rClip);
	CVilkoretDoc* pDoc = s.m_pDoc;
	for (int32_t i = s.m_i32FirstVisibleRow; pDoc && i < s.m_i32LastVisibleRow; i++) {
		const TimelineRow* pRow = pDoc->GetRow(i);
		if (!pRow || !pRow->is_selected())
			continue;
		int32_t yt = g.m_rKeys.top + pRow->m_i32Top - s.m_i32VOffset;
		int32_t h = kRowH;
		// A row partly scrolled above the keys is cut at their top. For example, with keys top 100
		// and yt 94, h becomes 10 and yt becomes 100.
		if (yt < g.m_rKeys.top) {
			h -= g.m_rKeys.top - yt;
			yt = g.m_rKeys.top;
		}
		// The cell of each selected row is inverted to the left and right of the line, leaving the
		// line's own pixel column alone, since that column is already inverted by the line shapes.
		add_clipped(r, PaintRect(xc, yt + 1, x, yt + h + 2), rClip);
		add_clipped(r, PaintRect(x + 1, yt + 1, xc + W, yt + h + 2), rClip);
	}
	return r;
}

std::vector<InvertShape> KeyRubberBandShapes(const TimelinePaintState& s)
{
	std::vector<InvertShape> r;
	// Shapes are produced only while the input state asks for the band.
	if (!s.m_pInput || !s.m_pInput->m_bDrawBandAfterPaint)
		return r;
	const TimelineInputState& in = *s.m_pInput;
	const PaintRect& K = s.m_rGeometry.m_rKeys;
	const int32_t F = s.m_i32FirstVisibleFrame, W = s.m_i32FrameWidth;
	// The corners come from frames and from row y values taken into key coordinates. The right
	// side reaches one frame width past the later frame, so the end frame's cell is included. For
	// example, frames 10 and 7 span from frame 7's left to frame 10's right.
	const int32_t x1 = K.left + (in.m_i32BandStartFrame - F) * W, x2 = K.left + (in.m_i32BandFrame - F) * W;
	const int32_t y1 = K.top + in.m_i32BandStartY - s.m_i32VOffset, y2 = K.top + in.m_i32BandY - s.m_i32VOffset;
	const PaintRect rBand(std::min(x1, x2), std::min(y1, y2), std::max(x1, x2) + W, std::max(y1, y2));
	const PaintRect rIn = intersect(rBand, PaintRect(K.left + 1, K.top + 1, K.right - 1, K.bottom - 1));
	if (!rIn.IsEmpty())
		r.push_back(InvertShape::Focus(rIn));
	return r;
}

// ---------------------------------------------------------------------------
// Waveform

std::vector<WaveformColumn> FoldWaveform(const WaveformPass& rPass)
{
	std::vector<WaveformColumn> r;
	if (!rPass.m_pData || rPass.m_i64ChannelSize <= 0 || rPass.m_i32Columns <= 0)
		return r;
	r.reserve((size_t)rPass.m_i32Columns);
	// Each entry holds one min byte and one max byte per channel. In stereo the left pair (bytes
	// 0, 1) and right pair (bytes 2, 3) are interleaved into 4-byte entries.
	const int64_t i64Stride = rPass.m_bStereo ? 4 : 2;
	const int64_t o = rPass.m_i32Height;
	// The previous column starts at the middle, so the first column is joined to the centre line.
	int32_t i32PrevMin = (int32_t)(o / 2), i32PrevMax = (int32_t)(o / 2);
	int64_t i64PrevEntry = -1;
	bool bHavePrev = false;
	double dPos = rPass.m_dStart;
	for (int32_t x = 0; x < rPass.m_i32Columns; x++, dPos += rPass.m_dStep) {
		const int64_t e = (int64_t)dPos;
		// Columns before the data start produce nothing, so the result may begin at an x above 0.
		if (dPos < 0 || e < 0)
			continue;
		// An entry is 2 bytes of a channel, so the channel holds m_i64ChannelSize / 2 entries.
		// Columns stop at the first entry beyond them.
		if (e * 2 >= rPass.m_i64ChannelSize)
			break;
		// A column folds what lies after its predecessor's entry; on the
		// same entry it shows that entry.
		int64_t i64From = bHavePrev && i64PrevEntry < e ? i64PrevEntry + 1 : e;
		i64From = std::max<int64_t>(i64From, 0);
		int32_t i32Min = 255, i32Max = 0;
		for (int64_t k = i64From; k <= e; k++) {
			const uint8_t* pEntry = rPass.m_pData + k * i64Stride;
			int32_t i32EntryMin, i32EntryMax;
			// Channel -1 in stereo merges both channels, taking the lower min and the higher max.
			// Mono data always reads bytes 0 and 1.
			if (rPass.m_i32Channel < 0 && rPass.m_bStereo) {
				i32EntryMin = std::min(pEntry[0], pEntry[2]);
				i32EntryMax = std::max(pEntry[1], pEntry[3]);
			} else {
				const int64_t i64Channel = rPass.m_bStereo && rPass.m_i32Channel == 1 ? 2 : 0;
				i32EntryMin = pEntry[i64Channel];
				i32EntryMax = pEntry[i64Channel + 1];
			}
			i32Min = std::min(i32Min, i32EntryMin);
			i32Max = std::max(i32Max, i32EntryMax);
		}
		// Bytes 0..255 are scaled to the height. With height 30, a min of 64 gives 7 and a max of
		// 192 gives 22.
		const int32_t y0 = (int32_t)(i32Min * o / 256), y1 = (int32_t)(i32Max * o / 256);
		// Each column is stretched toward the previous one so that neighbours touch. With the
		// previous span at 5..10 and this one at 14..20, the top becomes min(14, 10) = 10 and the
		// bottom max(20, 5) = 20.
		r.push_back(WaveformColumn{ x, std::min(y0, i32PrevMax), std::max(y1, i32PrevMin) });
		i32PrevMin = y0;
		i32PrevMax = y1;
		i64PrevEntry = e;
		bHavePrev = true;
	}
	return r;
}

void DrawWaveform(Painter& p, const TimelinePaintState& s, const WaveformSource& rSource)
{
	const PaintRect& WF = s.m_rGeometry.m_rWaveform;
	const UiPalette& c = s.m_rPalette;
	const PaintRect rStrip(WF.left + 1, WF.top, WF.right - 1, WF.bottom);
	p.FillRect(rStrip, kStripColor);
	p.Line(WF.left, WF.top, WF.left, WF.bottom, c.m_cButtonShadow);
	p.Line(WF.left, WF.top, WF.right, WF.top, c.m_cButtonShadow);
	p.Line(WF.right - 1, WF.top, WF.right - 1, WF.bottom, c.m_cButtonHighlight);
	p.SetFont(font(s, TimelinePaintState::FONT_SMALL));

	int32_t o = rStrip.Height() - 2;
	const int32_t top = rStrip.top, left = rStrip.left;
	auto middle = [&](int32_t y) { p.Line(left, y, rStrip.right, y, kWhite); };
	// Hidden or missing data gets only the middle line and an "M".
	if (!rSource.m_bShow || !rSource.m_pData || rSource.m_i64Size <= 0) {
		middle(top + o / 2);
		p.Text(left + 2, top, "M", kWaveColor);
		return;
	}
	const bool bStereo = rSource.m_bStereo;
	// In stereo the size covers both channels, so it is halved per channel.
	const int64_t i64ChannelSize = bStereo ? rSource.m_i64Size / 2 : rSource.m_i64Size;
	// Mono music has one channel to show, whatever mode was stored.
	const int32_t i32Mode = bStereo ? rSource.m_i32Mode : 0;
	// Mode 1, the Stereo item, stacks the two channels in halves of the strip; modes 2 and 3 show
	// one channel, and 0 shows both merged.
	const bool bStacked = i32Mode == 1;
	if (bStacked) {
		o /= 2;
		middle(top + o / 2);
		middle(top + o / 2 + o);
		p.Line(left, top + o, rStrip.right, top + o, c.m_cButtonShadow);
		p.Text(left + 2, top, "L", kWaveColor);
		p.Text(left + 2, top + o, "R", kWaveColor);
	} else {
		middle(top + o / 2);
		p.Text(left + 2, top, i32Mode == 2 ? "L" : i32Mode == 3 ? "R" : "M", kWaveColor);
	}

	const CVilkoretDoc* pDoc = s.m_pDoc;
	const SceneC* pScene = pDoc ? pDoc->GetCurrentScene() : nullptr;
	const int32_t K = pDoc ? pDoc->GetTicksPerEditTick() : 0;
	// Frames per minute over 60 gives frames per second.
	const double fps = (double)ruler_timing(pDoc).C / 60.0;
	if (!pScene || K <= 0 || fps <= 0 || s.m_i32FrameWidth <= 0)
		return;
	// The same frame offset as the ruler, so the wave lines up with its labels.
	const int32_t f0 = s.m_i32FirstVisibleFrame + pScene->get_time_ruler_start() / K;
	WaveformPass rPass;
	rPass.m_pData = rSource.m_pData;
	rPass.m_i64ChannelSize = i64ChannelSize;
	rPass.m_bStereo = bStereo;
	rPass.m_i32Height = o;
	rPass.m_i32Columns = rStrip.Width();
	// Positions count entries at 8000 per second of music, and column 0 starts half a frame before
	// f0. For example, at 25 fps and 4 pixels per frame, each column advances 80 entries.
	rPass.m_dStart = ((double)f0 - 0.5) / fps * 8000.0;
	rPass.m_dStep = 8000.0 / fps / s.m_i32FrameWidth;
	auto draw = [&](int32_t i32Channel, int32_t i32Top) {
		rPass.m_i32Channel = i32Channel;
		for (const WaveformColumn& rColumn : FoldWaveform(rPass))
			p.Line(left + rColumn.m_i32X, i32Top + rColumn.m_i32Top, left + rColumn.m_i32X,
				i32Top + rColumn.m_i32Bottom + 1, kWaveColor);
	};
	if (bStacked) {
		draw(0, top + 1);
		draw(1, top + 1 + o);
	} else {
		// Left reads channel 0 and Right channel 1; Mono passes -1, which merges both channels in
		// stereo and reads the only channel otherwise.
		draw(i32Mode == 2 ? 0 : i32Mode == 3 ? 1 : -1, top + 1);
	}
}

// ---------------------------------------------------------------------------
// Layer list

namespace {

// Holds what every row of one list paint needs. Its coordinates are the list's own, with the
// origin moved so that each row draws at its m_i32Top.
struct ListRowPaint
{
	Painter& p;
	const TimelinePaintState& s;
	CVilkoretDoc* pDoc;
	int32_t W;   // list width in row coordinates
	int32_t vl;  // the value column's left
	int32_t i32Rows;
	int32_t K;
	int32_t i32Current;

	void name(int32_t x, int32_t y, const std::string& sName, TimelinePaintState::Font eFont, ColorRef cText)
	{
		p.SetFont(font(s, eFont));
		// The name is clipped at the value column's left.
		p.PushClip(PaintRect(0, y, vl, y + kRowH));
		p.Text(x, y + kRowH / 2 - 6, utf8(sName), cText);
		p.PopClip();
	}

	// The row being renamed draws no name, so the editor stands alone.
	bool renamed(const TimelineRow& rRow) const { return s.m_pRenamedRow && s.m_pRenamedRow->same_path(rRow); }

	// The row's name, with " ..." when one of its n children is hidden.
	template <class FlagsF> std::string hinted_name(const TimelineRow& rRow, int32_t n, FlagsF fFlags)
	{
		std::string sName = TimelineRowName(pDoc, rRow);
		for (int32_t k = 0; k < n; k++) {
			if (fFlags(k) & ITEM_HIDDEN)
				return sName + " ...";
		}
		return sName;
	}

	void segment_value(const TimeSegmentC* pSegment, int32_t i32Base, int32_t y, int32_t R)
	{
		const int32_t ty = y + kRowH / 2 - 4;
		const ColorRef cText = s.m_rPalette.m_cButtonText;
		p.SetFont(font(s, TimelinePaintState::FONT_SMALL));
		const int32_t n = pSegment ? pSegment->get_key_count() : 0;
		// A segment without keys, or a K of zero or less, shows "No Keys".
		if (n <= 0 || K <= 0) {
			p.Text(vl + 4, ty, "No Keys", cText);
			return;
		}
		const int32_t i32Start = segment_start(pSegment);
		// Key times are offset by the segment's start and by i32Base (the layer's start, for an
		// effect), then turned into frames. Keys at 0 and 500 with start 1000 and K 10 show
		// "Start: 100" and "Len: 50".
		const int32_t i32First = (pSegment->get_key(0)->get_time() + i32Start + i32Base) / K;
		const int32_t i32Last = (pSegment->get_key(n - 1)->get_time() + i32Start + i32Base) / K;
		// The value cell is split in half, with a grid line between Start and Len.
		const int32_t i32Half = (R - vl) / 2;
		char sz[32];
		std::snprintf(sz, sizeof(sz), "Start: %d", (int)i32First);
		p.Text(vl + 4, ty, sz, cText);
		p.Line(vl + i32Half, y, vl + i32Half, y + kRowH, kGridPen);
		std::snprintf(sz, sizeof(sz), "Len: %d", (int)(i32Last - i32First));
		p.Text(vl + i32Half + 4, ty, sz, cText);
	}

	void insertion_bar(const TimelineRow& rRow)
	{
		// The drag's insertion bar goes at the row's top or bottom edge, depending on
		// m_bInsertBelow.
		const int32_t y = s.m_pInput && s.m_pInput->m_bInsertBelow ? rRow.m_i32Top + rRow.m_i32Height - 1
																	: rRow.m_i32Top - 1;
		p.FillRect(PaintRect(rRow.m_i32Indent + 20, y, W, y + 3), kInsertColor);
	}

	void param_value(const ParamC* pParam, const TimelineRow& rRow, int32_t R)
	{
		const int32_t y = rRow.m_i32Top, i = rRow.m_i32Indent, ty = y + kRowH / 2 - 4;
		const ColorRef cText = s.m_rPalette.m_cButtonText;
		const LayerC* pLayer = pDoc->GetRowLayer(rRow);
		const EffectC* pEffect = pDoc->GetRowEffect(rRow);
		// The current frame is turned into ticks and both segment starts are taken off, giving the
		// effect's own time. For example, frame 100 with K 10, a layer start of 200 and an effect
		// start of 300 gives 500.
		const int32_t t = i32Current * K - (segment_start(pLayer->get_time_segment())
												+ segment_start(pEffect->get_time_segment()));
		const std::vector<std::string> rTexts = ParamValueTexts(pParam, t);
		p.SetFont(font(s, TimelinePaintState::FONT_SMALL));
		const int32_t iType = pParam->get_type();
		if (iType == PARAM_TYPE_INT || iType == PARAM_TYPE_FLOAT) {
			p.PushClip(PaintRect(vl, y, R - 11, y + kRowH));
			// ParamValueTexts always returns one text for these two types, so rTexts[0] exists.
			p.Text(vl + 4, ty, utf8(rTexts[0]), cText);
			p.PopClip();
			const IntParamC* pInt = iType == PARAM_TYPE_INT ? static_cast<const IntParamC*>(pParam) : nullptr;
			// A labelled int with at least one label gets a drop-down arrow; other int and float
			// values get the up/down spinner.
			if (pInt && pInt->get_style() == PARAM_STYLE_LABELS && pInt->get_label_count() > 0)
				glyph(p, s, GL_DOWN, R - 8, y + kRowH / 2 - 2, 5, 3);
			else
				glyph(p, s, GL_UP_DOWN, R - 9, y + kRowH / 2 - 3, 5, 7);
		} else if (iType == PARAM_TYPE_VECTOR2 || iType == PARAM_TYPE_VECTOR3) {
			// One part a component: thirds for three.
			const int32_t n = (int32_t)rTexts.size();
			// Equal parts, so halves for two components.
			const int32_t i32Part = (R - vl) / n;
			for (int32_t k = 0; k < n; k++) {
				const int32_t i32Left = vl + k * i32Part, i32Right = i32Left + i32Part;
				if (k > 0)
					p.Line(i32Left, y, i32Left, y + kRowH, kGridPen);
				p.PushClip(PaintRect(i32Left, y, i32Right - 11, y + kRowH));
				p.Text(i32Left + 4, ty, utf8(rTexts[k]), cText);
				p.PopClip();
				glyph(p, s, GL_UP_DOWN, i32Right - 11 + 3, y + kRowH / 2 - 3, 5, 7);
			}
		} else if (iType == PARAM_TYPE_COLOR) {
			ColorC c(0, 0, 0, 0);
			static_cast<const ColorParamC*>(pParam)->get_val(t, &c);
			p.Text(vl + 24, ty, utf8(rTexts[0]), cText);
			p.Rectangle(PaintRect(vl + 4, ty - 1, vl + 20, ty + 10), kGridPen,
				MakeColorRef((int)(c.m_fR * 255), (int)(c.m_fG * 255), (int)(c.m_fB * 255)));
		} else if (iType == PARAM_TYPE_FILE) {
			glyph(p, s, GL_DOCUMENT, i + 58, y + kRowH / 2 - 4, 12, 12);
			p.Text(vl + 24, ty, utf8(rTexts[0]), cText);
			glyph(p, s, GL_DOWN, R - 9, y + kRowH / 2 - 2, 5, 3);
		}
	}

	void row(int32_t iRow, const TimelineRow& rRow)
	{
		const UiPalette& c = s.m_rPalette;
		const int32_t i = rRow.m_i32Indent, y = rRow.m_i32Top, hgt = rRow.m_i32Height;
		const uint32_t fl = rRow.m_ui32Flags;
		const bool bSelected = (fl & ITEM_SELECTED) != 0;
		// A selected layer or effect row, or a selected animated parameter, gets a 12-pixel button
		// at the right, and its value cell ends 13 pixels earlier.
		const bool bShortCell = bSelected && ((fl & (ITEM_LAYER | ITEM_EFFECT)) || (fl & PARAM_ANIMATED));
		const int32_t R = bShortCell ? W - 13 : W;
		const TimelinePressMode eMode = s.PressMode();
		const TimelineRow* pPath = s.m_pInput ? &s.m_pInput->m_rDragPath : nullptr;
		ColorRef cText = c.m_cButtonText;
		if (bSelected) {
			p.FillRect(PaintRect(i + 40, y, vl, y + kRowH), c.m_cHighlight);
			cText = c.m_cHighlightText;
		}
		bool bHasKeys = false;
		if (fl & ITEM_LAYER) {
			const LayerC* pLayer = pDoc->GetRowLayer(rRow);
			// During an effect drag, the layer the effect would go to is highlighted as though
			// selected.
			if (eMode == PressDragEffect && pPath && pPath->m_i32Layer == rRow.m_i32Layer) {
				// The layer a moved effect would go to.
				p.FillRect(PaintRect(i + 40, y, vl, y + kRowH), c.m_cHighlight);
				cText = c.m_cHighlightText;
			}
			if (!renamed(rRow))
				name(i + 59, y, TimelineRowName(pDoc, rRow), TimelinePaintState::FONT_NORMAL, cText);
			p.Line(0, y, W, y, kGridPen);
			p.Line(vl, y + hgt, W, y + hgt, kGridPen);
			glyph(p, s, GL_LAYER, i + 43, y + kRowH / 2 - 4, 12, 9);
			if (eMode == PressDragLayer && pPath && pPath->m_i32Layer == rRow.m_i32Layer)
				insertion_bar(rRow);
			if (pLayer) {
				segment_value(pLayer->get_time_segment(), 0, y, R);
				bHasKeys = pLayer->get_time_segment() && pLayer->get_time_segment()->get_key_count() > 0;
			}
		} else if (fl & ITEM_EFFECT) {
			const LayerC* pLayer = pDoc->GetRowLayer(rRow);
			const EffectC* pEffect = pDoc->GetRowEffect(rRow);
			const std::string sName = hinted_name(rRow, pEffect ? pEffect->get_gizmo_count() : 0,
				[pEffect](int32_t k) { return pEffect->get_gizmo(k) ? pEffect->get_gizmo(k)->get_flags() : 0; });
			if (!renamed(rRow))
				name(i + 56, y, sName, TimelinePaintState::FONT_ITALIC, cText);
			p.Line(i + 40, y + hgt, W, y + hgt, kGridPen);
			p.Line(vl, y + hgt, W, y + hgt, kGridPen);
			const bool bScene = pEffect && pEffect->get_class_id() == CLASS_SCENE_EFFECT;
			glyph(p, s, bScene ? GL_SCENE_EFFECT : GL_EFFECT, i + 43, y + kRowH / 2 - 4, 9, 9);
			if (eMode == PressDragEffect && pPath && pPath->m_i32Layer == rRow.m_i32Layer
				&& pPath->m_i32Effect == rRow.m_i32Effect)
				insertion_bar(rRow);
			if (pLayer && pEffect) {
				segment_value(pEffect->get_time_segment(), segment_start(pLayer->get_time_segment()), y, R);
				bHasKeys = pEffect->get_time_segment() && pEffect->get_time_segment()->get_key_count() > 0;
			}
		} else if (fl & ITEM_GIZMO) {
			const GizmoC* pGizmo = pDoc->GetRowGizmo(rRow);
			const std::string sName = hinted_name(rRow, pGizmo ? pGizmo->get_param_count() : 0,
				[pGizmo](int32_t k) { return pGizmo->get_param(k) ? pGizmo->get_param(k)->get_flags() : 0; });
			name(i + 43, y, sName, TimelinePaintState::FONT_NORMAL, cText);
			// An expanded gizmo row, or the last row, gets a line under the value column only;
			// otherwise the line starts at indent + 40.
			if ((fl & ITEM_EXPANDED) || iRow == i32Rows - 1)
				p.Line(vl, y + hgt, W, y + hgt, kGridPen);
			else
				p.Line(i + 40, y + hgt, W, y + hgt, kGridPen);
		} else if (fl & ITEM_PARAM) {
			// At the end of a run of parameter rows, the line goes at the next row's top from
			// indent + 20; inside the run it goes under this row from indent + 40.
			const TimelineRow* pNext = pDoc->GetRow(iRow + 1);
			if (pNext && !pNext->is_param_row())
				p.Line(i + 20, pNext->m_i32Top, W, pNext->m_i32Top, kGridPen);
			else
				p.Line(i + 40, y + hgt, W, y + hgt, kGridPen);
			const LayerC* pLayer = pDoc->GetRowLayer(rRow);
			const EffectC* pEffect = pDoc->GetRowEffect(rRow);
			const ParamC* pParam = pDoc->GetRowParam(rRow);
			// A parameter row's name, value and wave glyph are drawn only when the layer, the
			// effect with its time segment and the parameter are all found.
			if (pLayer && pEffect && pEffect->get_time_segment() && pParam) {
				const bool bFile = pParam->get_type() == PARAM_TYPE_FILE;
				name(bFile ? i + 72 : i + 58, y, TimelineRowName(pDoc, rRow), TimelinePaintState::FONT_NORMAL, cText);
				param_value(pParam, rRow, R);
				if (fl & PARAM_ANIMATED)
					glyph(p, s, GL_DARK_WAVE, i + 43, y + kRowH / 2 - 4, 12, 12);
				else if (fl & PARAM_ANIMATABLE)
					glyph(p, s, GL_GREY_WAVE, i + 43, y + kRowH / 2 - 4, 12, 12);
				const ControllerC* pController = pParam->get_controller();
				bHasKeys = pController && pController->get_key_count() > 0;
			}
		}
		if (bShortCell) {
			const PaintRect rButton(W - 12, y, W, y + kRowH);
			p.FillRect(rButton, c.m_cButtonFace);
			p.Draw3dRect(rButton, c.m_cButtonHighlight, c.m_cButtonShadow);
			// The button shows a flag when the row has keys and a dot when it has none.
			glyph(p, s, bHasKeys ? GL_FLAG : GL_DOT, W - 8, y + kRowH / 2 - 3, 5, 5);
		}
		// Every row but a parameter row gets the expand glyph; a parameter row gets it only when
		// it is animated or a file parameter.
		if (!(fl & ITEM_PARAM) || (fl & (PARAM_ANIMATED | PARAM_FILEPARAM)))
			glyph(p, s, (fl & ITEM_EXPANDED) ? GL_EXPANDED : GL_COLLAPSED, i + 25, y + kRowH / 2 - 5, 12, 12);
		// Only layer and effect rows have the eye and lock boxes; each glyph appears when its flag
		// is set.
		if (fl & (ITEM_LAYER | ITEM_EFFECT)) {
			p.Draw3dRect(PaintRect(3, y + kRowH / 2 - 6, 17, y + kRowH / 2 + 7), c.m_cButtonShadow,
				c.m_cButtonHighlight);
			if (fl & ITEM_VISIBLE)
				glyph(p, s, GL_EYE, 5, y + kRowH / 2 - 4, 0, 0);
			p.Draw3dRect(PaintRect(23, y + kRowH / 2 - 6, 37, y + kRowH / 2 + 7), c.m_cButtonShadow,
				c.m_cButtonHighlight);
			if (fl & ITEM_LOCKED)
				glyph(p, s, GL_LOCK, 25, y + kRowH / 2 - 4, 0, 0);
		}
	}
};

}

void DrawLayerList(Painter& p, const TimelinePaintState& s)
{
	const PaintRect& L = s.m_rGeometry.m_rList;
	const UiPalette& c = s.m_rPalette;
	const PaintRect r(L.left + 1, L.top + 1, L.right, L.bottom - 1);
	const int32_t W = r.Width();
	const int32_t vl = W - s.m_i32ValueWidth;
	p.FillRect(r, kStripColor);

	// Header.
	const int32_t cx = r.right - s.m_i32ValueWidth;
	p.SetFont(font(s, TimelinePaintState::FONT_SMALL));
	glyph(p, s, GL_EYE, r.left + 4, r.top - 16, 12, 12);
	glyph(p, s, GL_LOCK, r.left + 25, r.top - 16, 12, 12);
	p.PushClip(PaintRect(r.left + 40, r.top - 20, cx, r.top));
	p.Text(r.left + 45, r.top - 16, "Scene", c.m_cButtonText);
	p.PopClip();
	p.PushClip(PaintRect(cx, r.top - 20, r.right, r.top));
	p.Text(cx + 5, r.top - 16, "Value", c.m_cButtonText);
	p.PopClip();
	// The header cells' edges: eye, lock, names and values.
	const int32_t aEdges[5] = { L.left, L.left + 21, L.left + 41, cx + 1, L.right + 1 };
	for (int32_t k = 0; k < 4; k++)
		p.Draw3dRect(PaintRect(aEdges[k], L.top - 22, aEdges[k + 1], L.top + 1), c.m_cButtonHighlight,
			c.m_cButtonShadow);

	CVilkoretDoc* pDoc = s.m_pDoc;
	if (pDoc) {
		const wxPoint rOrigin = p.GetOrigin();
		p.PushClip(r);
		// The vertical offset is taken off the origin, so rows painted at their m_i32Top scroll
		// with it.
		p.SetOrigin(rOrigin.x + r.left, rOrigin.y + r.top - s.m_i32VOffset);
		const int32_t K = pDoc->GetTicksPerEditTick();
		// The current frame is worked out once for all rows.
		ListRowPaint rPaint{ p, s, pDoc, W, vl, pDoc->GetRowCount(), K, K > 0 ? pDoc->GetCurrentTime() / K : 0 };
		for (int32_t i = s.m_i32FirstVisibleRow; i < s.m_i32LastVisibleRow; i++) {
			if (const TimelineRow* pRow = pDoc->GetRow(i))
				rPaint.row(i, *pRow);
		}
		// A closing line under the last row, drawn even when that row is scrolled out; the clip
		// hides it then.
		if (const TimelineRow* pLast = pDoc->GetRow(rPaint.i32Rows - 1)) {
			const int32_t y = pLast->m_i32Top + pLast->m_i32Height;
			p.Line(0, y, W, y, kGridPen);
		}
		p.SetOrigin(rOrigin.x, rOrigin.y);
		p.PopClip();
	}
	// The column lines are drawn after the rows, so they run unbroken over them.
	for (int32_t x : { L.left, L.left + 20, L.left + 40, r.right - s.m_i32ValueWidth, r.right })
		p.Line(x, r.top, x, L.bottom, kGridPen);
}
