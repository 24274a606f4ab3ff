/*
 * Implements a colour picker dialog that edits either a document parameter's value at m_i32Time
 * or, without a parameter, the plain colour m_rColor. The working colour lives in m_rRgb and
 * m_fAlpha (and m_rHsb in HSB mode). Every input reaches it one of two ways. Bar drags write into
 * the channel edits, whose text events run read_values and apply_working_color. Spectrum and
 * swatch picks go through set_rgb_bytes. The swatch grid draws m_rCache, a byte copy of the
 * document's swatch set, which must be rebuilt after each change to that set. Popup menus pass
 * through TrackMenu, and the RGB/HSB mode is saved in the config on destruction.
 */
#include "ui/color/CColorPickerDlg.h"

#include <algorithm>

#include <wx/config.h>
#include <wx/dcbuffer.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/scrolbar.h>
#include <wx/settings.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "app/CAppServices.h"
#include "app/ColorSwatchSet.h"
#include "app/CommandIds.h"
#include "app/CVilkoretDoc.h"
#include "sdk/ColorParamC.h"
#include "ui/controls/CFlatButton.h"
#include "ui/controls/CompactEdit.h"
#include "ui/controls/MappedBitmap.h"
#include "ui/dialogs/CFileDialogEx.h"

namespace {

// Ordered like m_apEdits and m_arBars: three channels, then alpha.
const int kaEditIds[4] = { CColorPickerDlg::IDC_EDIT_1, CColorPickerDlg::IDC_EDIT_2, CColorPickerDlg::IDC_EDIT_3,
	CColorPickerDlg::IDC_EDIT_ALPHA };

// A bar's pointer area reaches this far below it.
const int kBelowBar = 8;
const int kPointerWidth = 11;
const int kPointerHeight = 6;

// One pixel per SpectrumPixel value; built once, in OnInitDialog.
wxBitmap make_spectrum()
{
	wxImage rImage(SPECTRUM_WIDTH, SPECTRUM_HEIGHT, false);
	for (int y = 0; y < SPECTRUM_HEIGHT; y++)
		for (int x = 0; x < SPECTRUM_WIDTH; x++) {
			const ColorRef c = SpectrumPixel(x, y);
			rImage.SetRGB(x, y, (unsigned char)ColorRefRed(c), (unsigned char)ColorRefGreen(c),
				(unsigned char)ColorRefBlue(c));
		}
	return wxBitmap(rImage);
}

wxBitmap make_pointer()
{
	wxImage rImage = ButtonArt(IDB_PICKER_POINTER);
	if (!rImage.IsOk())
		return wxBitmap();
	// Pixels of this colour in the pointer art are drawn transparent.
	rImage.SetMaskColour(0xFF, 0x00, 0xFF);
	return wxBitmap(rImage);
}

void fill(wxDC& dc, const wxRect& r, ColorRef c)
{
	dc.SetPen(*wxTRANSPARENT_PEN);
	dc.SetBrush(wxBrush(FromColorRef(c)));
	dc.DrawRectangle(r);
}

void frame(wxDC& dc, const wxRect& r, const wxColour& rColour)
{
	dc.SetPen(wxPen(rColour));
	dc.SetBrush(*wxTRANSPARENT_BRUSH);
	dc.DrawRectangle(r);
}

// A copy shrunk by d on each side (grown for a negative d).
wxRect inset(const wxRect& r, int d)
{
	// Example: inset of (0, 0, 10, 10) by 1 gives (1, 1, 8, 8); by -1 it gives (-1, -1, 12, 12).
	return wxRect(r.x + d, r.y + d, r.width - 2 * d, r.height - 2 * d);
}

// Shadow top-left, highlight bottom-right, one pixel outside the rectangle.
void sunken_edge(wxDC& dc, const wxRect& r)
{
	const wxRect rEdge = inset(r, -1);
	dc.SetPen(wxPen(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNSHADOW)));
	dc.DrawLine(rEdge.GetLeft(), rEdge.GetBottom(), rEdge.GetLeft(), rEdge.GetTop());
	dc.DrawLine(rEdge.GetLeft(), rEdge.GetTop(), rEdge.GetRight() + 1, rEdge.GetTop());
	dc.SetPen(wxPen(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNHIGHLIGHT)));
	dc.DrawLine(rEdge.GetRight(), rEdge.GetTop() + 1, rEdge.GetRight(), rEdge.GetBottom());
	dc.DrawLine(rEdge.GetLeft(), rEdge.GetBottom(), rEdge.GetRight() + 1, rEdge.GetBottom());
}

ColorRef face()
{
	return ToColorRef(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE));
}

}

const char* const CColorPickerDlg::kszModeKey = "/Settings/ColorPickerMode";

// place_controls must run before the Bind calls, because it creates m_pScroll. The paint
// background style goes with the buffered paint DC in on_paint, which clears the whole area
// itself.
CColorPickerDlg::CColorPickerDlg(wxWindow* pParent)
	: CFormDialog(pParent, "Color Picker", 171, 211), m_rColor(0, 0, 0, 1), m_pParam(nullptr), m_i32Time(0),
	  m_fAlpha(1), m_rRgb{ 0, 0, 0 }, m_rHsb{ 0, 0, 0 }, m_iMode(MODE_RGB), m_rGridModel(2, 0), m_iScroll(0),
	  m_iDrag(0), m_bPickCursor(false), m_iFocusCell(-1), m_rPickCursor(wxCURSOR_CROSS), m_apEdits(),
	  m_apLetters(), m_pScroll(nullptr)
{
	SetFont(wxFont(7, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, false, "Arial"));
	SetClientSize(ConvertDialogToPixels(wxSize(171, 211)));
	SetBackgroundStyle(wxBG_STYLE_PAINT);
	place_controls();

	for (int iId : kaEditIds)
		Bind(wxEVT_TEXT, &CColorPickerDlg::on_edit, this, iId);
	Bind(wxEVT_BUTTON, &CColorPickerDlg::on_menu_button, this, IDC_MENU_BUTTON);
	m_pScroll->Bind(wxEVT_SCROLL_LINEUP, &CColorPickerDlg::on_scroll, this);
	m_pScroll->Bind(wxEVT_SCROLL_LINEDOWN, &CColorPickerDlg::on_scroll, this);
	m_pScroll->Bind(wxEVT_SCROLL_PAGEUP, &CColorPickerDlg::on_scroll, this);
	m_pScroll->Bind(wxEVT_SCROLL_PAGEDOWN, &CColorPickerDlg::on_scroll, this);
	m_pScroll->Bind(wxEVT_SCROLL_THUMBTRACK, &CColorPickerDlg::on_scroll, this);
	m_pScroll->Bind(wxEVT_SCROLL_THUMBRELEASE, &CColorPickerDlg::on_scroll, this);
	m_pScroll->Bind(wxEVT_SCROLL_TOP, &CColorPickerDlg::on_scroll, this);
	m_pScroll->Bind(wxEVT_SCROLL_BOTTOM, &CColorPickerDlg::on_scroll, this);
	Bind(wxEVT_PAINT, &CColorPickerDlg::on_paint, this);
	Bind(wxEVT_LEFT_DOWN, &CColorPickerDlg::on_left_down, this);
	Bind(wxEVT_MOTION, &CColorPickerDlg::on_motion, this);
	Bind(wxEVT_LEFT_UP, &CColorPickerDlg::on_left_up, this);
	Bind(wxEVT_RIGHT_DOWN, &CColorPickerDlg::on_right_down, this);
	Bind(wxEVT_MOUSE_CAPTURE_LOST, &CColorPickerDlg::on_capture_lost, this);
	Bind(wxEVT_SET_CURSOR, &CColorPickerDlg::on_set_cursor, this);
}

// A drag still holding the mouse at destruction gives it back here.
CColorPickerDlg::~CColorPickerDlg()
{
	if (HasCapture())
		ReleaseMouse();
	// The mode is kept however the dialog ended.
	if (wxConfigBase* pConfig = wxConfigBase::Get())
		pConfig->Write(kszModeKey, (long)m_iMode);
}

void CColorPickerDlg::place_controls()
{
	AddStatic(wxID_ANY, "Color", 5, 5, 24, 8);
	AddLine(30, 9, 120);
	CFlatButton* pMenu = new CFlatButton;
	pMenu->Create(this, IDC_MENU_BUTTON, wxEmptyString, ConvertDialogToPixels(wxPoint(155, 4)),
		ConvertDialogToPixels(wxSize(10, 10)));
	const wxBitmap rMenuBitmap = LoadMappedBitmap(IDB_PICKER_MENU);
	if (rMenuBitmap.IsOk())
		pMenu->SetBitmaps(rMenuBitmap);

	m_rPreview = wxRect(ConvertDialogToPixels(wxPoint(5, 20)), ConvertDialogToPixels(wxSize(30, 20)));
	const int aiLetterIds[3] = { IDC_LETTER_1, IDC_LETTER_2, IDC_LETTER_3 };
	// Four rows, 15 dialog units apart. The fourth row is alpha, with a fixed "A" label that is
	// not kept in m_apLetters, so set_letters renames only three.
	for (int i = 0; i < 4; i++) {
		const int y = 20 + 15 * i;
		if (i < 3)
			m_apLetters[i] = AddStatic(aiLetterIds[i], "", 45, y, 8, 8);
		else
			AddStatic(wxID_ANY, "A", 45, y, 8, 8);
		m_arBars[i] = wxRect(ConvertDialogToPixels(wxPoint(55, y)), ConvertDialogToPixels(wxSize(80, 5)));
		m_apEdits[i] = AddEdit(kaEditIds[i], 140, y, 25);
		// Laid out for a thin edit frame; never narrower than a channel's
		// widest value needs in the dialog's font.
		MakeEditCompact(m_apEdits[i]);
		const int iNeed = EditWidthFor(m_apEdits[i], "255");
		if (m_apEdits[i]->GetSize().x < iNeed)
			m_apEdits[i]->SetSize(wxSize(iNeed, m_apEdits[i]->GetSize().y));
	}
	// Sized in pixels, not dialog units, so it matches the spectrum bitmap exactly.
	m_rSpectrum = wxRect(ConvertDialogToPixels(wxPoint(5, 80)), wxSize(SPECTRUM_WIDTH, SPECTRUM_HEIGHT));
	AddStatic(wxID_ANY, "Swatches", 5, 100, 40, 8);
	AddLine(45, 104, 120);
	m_rGrid = wxRect(ConvertDialogToPixels(wxPoint(5, 110)), ConvertDialogToPixels(wxSize(150, 80)));
	m_pScroll = new wxScrollBar(this, IDC_GRID_SCROLL, ConvertDialogToPixels(wxPoint(155, 110)),
		ConvertDialogToPixels(wxSize(10, 80)), wxSB_VERTICAL);
	AddButton(wxID_OK, "Apply", 85, 195, 39, 14, true);
	AddButton(wxID_CANCEL, "Cancel", 130, 195, 35, 14, false);
}

bool CColorPickerDlg::OnInitDialog()
{
	m_rPointer = make_pointer();
	wxConfigBase* pConfig = wxConfigBase::Get();
	// A stored 1 means HSB; any other value, or no config, means RGB.
	m_iMode = pConfig && pConfig->ReadLong(kszModeKey, 0) == 1 ? MODE_HSB : MODE_RGB;
	ColorC rStart = m_rColor;
	// With a parameter, the start colour is its value at m_i32Time, overriding m_rColor.
	if (m_pParam)
		m_pParam->get_val(m_i32Time, &rStart);
	m_rRgb = RgbS{ rStart.m_fR, rStart.m_fG, rStart.m_fB };
	m_fAlpha = rStart.m_fA;
	show_values();
	m_rSpectrumImage = make_spectrum();
	set_letters();
	m_iScroll = 0;
	rebuild_cache();
	if (!m_sCaption.empty())
		SetTitle(wxString::FromUTF8(m_sCaption));
	// The dialog fails to initialise when the pointer art cannot be loaded.
	return m_rPointer.IsOk();
}

int CColorPickerDlg::ShowModal()
{
	if (!m_sCaption.empty())
		SetTitle(wxString::FromUTF8(m_sCaption));
	return CFormDialog::ShowModal();
}

void CColorPickerDlg::set_letters()
{
	const char* const aszRgb[3] = { "R", "G", "B" };
	const char* const aszHsb[3] = { "H", "S", "B" };
	for (int i = 0; i < 3; i++)
		m_apLetters[i]->SetLabel(m_iMode == MODE_HSB ? aszHsb[i] : aszRgb[i]);
}

bool CColorPickerDlg::TransferDataToWindow()
{
	show_values();
	return true;
}

// With a parameter, each edit has already been written through apply_working_color, so only the
// plain colour is stored here.
bool CColorPickerDlg::TransferDataFromWindow()
{
	read_values();
	if (!m_pParam)
		m_rColor = ColorC(m_rRgb.m_fRed, m_rRgb.m_fGreen, m_rRgb.m_fBlue, m_fAlpha);
	return true;
}

void CColorPickerDlg::show_values()
{
	// ChangeValue sends no text event, so showing values does not loop back into on_edit.
	const ChannelEditsC::TextsT aTexts = m_rEdits.Show(m_rRgb, m_fAlpha, m_iMode == MODE_HSB, m_rHsb);
	// Alpha first, as the values are read back.
	m_apEdits[3]->ChangeValue(wxString::FromUTF8(aTexts[3]));
	for (int i = 0; i < 3; i++)
		m_apEdits[i]->ChangeValue(wxString::FromUTF8(aTexts[(size_t)i]));
}

void CColorPickerDlg::read_values()
{
	ChannelEditsC::TextsT aTexts;
	for (int i = 0; i < 4; i++)
		aTexts[(size_t)i] = std::string(m_apEdits[i]->GetValue().utf8_str());
	m_rEdits.Read(aTexts, m_iMode == MODE_HSB, m_rRgb, m_rHsb, m_fAlpha);
}

void CColorPickerDlg::apply_working_color()
{
	const ColorC rWorking(m_rRgb.m_fRed, m_rRgb.m_fGreen, m_rRgb.m_fBlue, m_fAlpha);
	if (!m_pParam) {
		m_rColor = rWorking;
		return;
	}
	// The set_val result and a repaint hint (HINT_REPAINT, no skip flags) go to the document, so
	// the rest of the program shows the change as it is made.
	const int32_t i32Result = m_pParam->set_val(m_i32Time, &rWorking);
	if (CVilkoretDoc* pDoc = Doc()) {
		pDoc->OnParamChanged(i32Result);
		pDoc->UpdateMainFrame(HINT_REPAINT, 0);
	}
}

void CColorPickerDlg::repaint(bool bPreview)
{
	// The bars are stacked, so the union of the first and last covers all four. The rectangle is
	// widened 4 pixels for the edges and the pointers' overhang, and extended 2 pixels up and a
	// pointer height down.
	wxRect rSliders = m_arBars[0];
	rSliders.Union(m_arBars[3]);
	// The 3-D edge, and the pointers below.
	rSliders.Inflate(4, 0);
	rSliders.height += kPointerHeight + 2;
	rSliders.y -= 2;
	RefreshRect(rSliders, false);
	if (bPreview)
		RefreshRect(m_rPreview, false);
}

void CColorPickerDlg::on_edit(wxCommandEvent& rEvent)
{
	read_values();
	apply_working_color();
	// The preview fills only red, green and blue, so an alpha change leaves it alone.
	repaint(rEvent.GetId() != IDC_EDIT_ALPHA);
}

void CColorPickerDlg::set_rgb_bytes(ColorRef c)
{
	// Bytes become 0..1 floats, for example 255 -> 1.0 and 51 -> 0.2. Alpha is kept.
	m_rRgb = RgbS{ (float)ColorRefRed(c) / 255.0f, (float)ColorRefGreen(c) / 255.0f, (float)ColorRefBlue(c) / 255.0f };
	show_values();
	apply_working_color();
	repaint(true);
}

ColorSwatchSet* CColorPickerDlg::swatches() const
{
	CVilkoretDoc* pDoc = Doc();
	return pDoc ? pDoc->GetSwatchSet() : nullptr;
}

void CColorPickerDlg::rebuild_cache()
{
	m_rCache.clear();
	if (ColorSwatchSet* pSet = swatches()) {
		for (int i = 0; i < pSet->GetCount(); i++) {
			const ColorC& c = pSet->GetItem(i).m_rColor;
			// The cache keeps only RGB bytes; a swatch's alpha is not drawn.
			m_rCache.push_back(MakeColorRef(ChannelByte(c.m_fR), ChannelByte(c.m_fG), ChannelByte(c.m_fB)));
		}
	}
	m_rGridModel = SwatchGridS(m_rGrid.width, (int)m_rCache.size());
	// The scroll is clamped again, because fewer rows after a delete or clear can leave the old
	// position past the end. The scroll bar's page is one grid height.
	m_iScroll = m_rGridModel.LimitScroll(m_iScroll, m_rGrid.height);
	m_pScroll->SetScrollbar(m_iScroll, m_rGrid.height, m_rGridModel.ScrollMax(), m_rGrid.height);
	RefreshRect(m_rGrid, false);
}

void CColorPickerDlg::on_scroll(wxScrollEvent& rEvent)
{
	const wxEventType eType = rEvent.GetEventType();
	int iPos = m_iScroll;
	// Line and page steps move relative to the current position; a thumb drag takes the bar's
	// position. Every result is clamped, so paging past either end stops there.
	if (eType == wxEVT_SCROLL_LINEUP)
		iPos -= SWATCH_LINE_STEP;
	else if (eType == wxEVT_SCROLL_LINEDOWN)
		iPos += SWATCH_LINE_STEP;
	else if (eType == wxEVT_SCROLL_PAGEUP)
		iPos -= m_rGrid.height;
	else if (eType == wxEVT_SCROLL_PAGEDOWN)
		iPos += m_rGrid.height;
	else if (eType == wxEVT_SCROLL_TOP)
		iPos = 0;
	else if (eType == wxEVT_SCROLL_BOTTOM)
		iPos = m_rGridModel.ScrollMax();
	else
		iPos = rEvent.GetPosition();
	m_iScroll = m_rGridModel.LimitScroll(iPos, m_rGrid.height);
	m_pScroll->SetThumbPosition(m_iScroll);
	RefreshRect(m_rGrid, false);
}

void CColorPickerDlg::on_paint(wxPaintEvent&)
{
	wxAutoBufferedPaintDC dc(this);
	dc.SetBackground(wxBrush(FromColorRef(face())));
	dc.Clear();
	Paint(dc);
}

void CColorPickerDlg::Paint(wxDC& dc)
{
	// The preview and the grid sit in sunken frames.
	sunken_edge(dc, m_rPreview);
	sunken_edge(dc, m_rGrid);
	// The preview: black frame, white frame, the colour.
	frame(dc, inset(m_rPreview, 1), *wxBLACK);
	frame(dc, inset(m_rPreview, 2), *wxWHITE);
	fill(dc, inset(m_rPreview, 3), MakeColorRef(ChannelByte(m_rRgb.m_fRed), ChannelByte(m_rRgb.m_fGreen), ChannelByte(m_rRgb.m_fBlue)));

	// Pointer positions as channel bytes; in HSB mode, the first three bars show hue, saturation
	// and brightness.
	const int aiValues[4] = {
		ChannelByte(m_iMode == MODE_HSB ? m_rHsb.m_fHue : m_rRgb.m_fRed),
		ChannelByte(m_iMode == MODE_HSB ? m_rHsb.m_fSaturation : m_rRgb.m_fGreen),
		ChannelByte(m_iMode == MODE_HSB ? m_rHsb.m_fBrightness : m_rRgb.m_fBlue),
		ChannelByte(m_fAlpha),
	};
	for (int iBar = 1; iBar <= 4; iBar++) {
		const wxRect& rBar = m_arBars[iBar - 1];
		// Only the first bar in HSB mode gets a hue strip layout; the others share the normal one.
		const SliderStripsS rStrips = SliderStrips(rBar.width, iBar == 1 && m_iMode == MODE_HSB);
		for (int i = 0; i < rStrips.m_iCount; i++)
			fill(dc, wxRect(rBar.x + 1 + i * rStrips.m_iWidth, rBar.y + 1, rStrips.m_iWidth, rBar.height - 2),
				StripColor(iBar, m_iMode, i, rStrips.m_iCount, m_rRgb, m_rHsb));
		// The 3-D edge one pixel outside, the black frame on the bar.
		sunken_edge(dc, rBar);
		frame(dc, rBar, *wxBLACK);
		const int y = rBar.GetBottom() + 1;
		// Clears the pointer strip a few pixels wider than the bar before drawing, because a
		// pointer at either end overhangs the bar and the old pointer must vanish.
		fill(dc, wxRect(rBar.x - 3, y, rBar.width + 7, kPointerHeight), face());
		if (m_rPointer.IsOk())
			dc.DrawBitmap(m_rPointer, PointerX(rBar.x, rBar.width, aiValues[iBar - 1]), y, true);
	}
	if (m_rSpectrumImage.IsOk())
		dc.DrawBitmap(m_rSpectrumImage, m_rSpectrum.GetTopLeft());
	PaintGrid(dc);
}

void CColorPickerDlg::PaintGrid(wxDC& dc)
{
	const wxRect rInside = inset(m_rGrid, 1);
	wxDCClipper rClip(dc, rInside);
	fill(dc, rInside, face());
	const int iPitch = m_rGridModel.m_iPitch;
	const int iCount = (int)m_rCache.size();
	// Only the rows that show; the clip would drop the rest.
	const int iFirstRow = std::max(0, m_iScroll / iPitch - 1);
	const int iLastRow = (m_iScroll + rInside.height) / iPitch + 1;
	for (int k = iFirstRow * SWATCH_COLUMNS; k < iCount && k / SWATCH_COLUMNS <= iLastRow; k++) {
		// Cells are one pixel larger than the pitch, so neighbouring borders overlap into a single
		// line.
		const wxRect rCell(m_rGrid.x + iPitch * (k % SWATCH_COLUMNS), m_rGrid.y + iPitch * (k / SWATCH_COLUMNS) - m_iScroll,
			iPitch + 1, iPitch + 1);
		dc.SetPen(*wxBLACK_PEN);
		dc.SetBrush(wxBrush(FromColorRef(m_rCache[k])));
		dc.DrawRectangle(rCell);
	}
	// The focus cell, set only while the swatch menu is open, gets a dotted frame one pixel
	// outside its cell.
	if (m_iFocusCell >= 0) {
		const wxRect rCell(m_rGrid.x + iPitch * (m_iFocusCell % SWATCH_COLUMNS),
			m_rGrid.y + iPitch * (m_iFocusCell / SWATCH_COLUMNS) - m_iScroll, iPitch + 1, iPitch + 1);
		wxPen rDots(*wxBLACK, 1, wxPENSTYLE_DOT);
		dc.SetPen(rDots);
		dc.SetBrush(*wxTRANSPARENT_BRUSH);
		dc.DrawRectangle(inset(rCell, -1));
	}
}

bool CColorPickerDlg::in_bar(int iBar, const wxPoint& p) const
{
	const wxRect& r = m_arBars[iBar - 1];
	// The hit area also covers kBelowBar pixels under the bar, where its pointer sits.
	return p.x >= r.x && p.x < r.GetRight() + 1 && p.y >= r.y && p.y <= r.GetBottom() + kBelowBar;
}

void CColorPickerDlg::drag_bar(int iBar, int x)
{
	const wxRect& r = m_arBars[iBar - 1];
	// In HSB mode the first bar is read on the hue scale.
	const int v = ValueUnderPointer(x, r.x, r.width, iBar == 1 && m_iMode == MODE_HSB);
	// Through the edit, so its change path applies the value.
	m_apEdits[iBar - 1]->SetValue(wxString::Format("%d", v));
}

void CColorPickerDlg::pick_at(const wxPoint& p)
{
	if (m_rSpectrum.Contains(p)) {
		ColorRef c = 0;
		if (SpectrumPick(p.x - m_rSpectrum.x, p.y - m_rSpectrum.y, c))
			set_rgb_bytes(c);
		return;
	}
	// With false, only an existing swatch is returned; a free cell gives a negative index and
	// picks nothing.
	const int iCell = m_rGridModel.CellAt(p.x - m_rGrid.x, p.y - m_rGrid.y, m_iScroll, false);
	if (iCell >= 0)
		set_rgb_bytes(m_rCache[iCell]);
}

void CColorPickerDlg::on_left_down(wxMouseEvent& rEvent)
{
	const wxPoint p = rEvent.GetPosition();
	// Picks need no capture, but bar drags capture the mouse, so motion outside the dialog keeps
	// moving the pointer until release.
	if (m_rSpectrum.Contains(p) || m_rGrid.Contains(p)) {
		pick_at(p);
		return;
	}
	for (int iBar = 1; iBar <= 4; iBar++) {
		if (!in_bar(iBar, p))
			continue;
		drag_bar(iBar, p.x);
		if (!HasCapture())
			CaptureMouse();
		m_iDrag = iBar;
		return;
	}
	rEvent.Skip();
}

void CColorPickerDlg::on_motion(wxMouseEvent& rEvent)
{
	const wxPoint p = rEvent.GetPosition();
	m_bPickCursor = m_rSpectrum.Contains(p) || m_rGrid.Contains(p);
	SetCursor(m_bPickCursor ? m_rPickCursor : wxNullCursor);
	// Holding the button over the spectrum or grid keeps picking, unless a bar drag started the
	// press.
	if (m_bPickCursor && rEvent.LeftIsDown() && !m_iDrag)
		pick_at(p);
	if (m_iDrag)
		drag_bar(m_iDrag, p.x);
}

void CColorPickerDlg::on_left_up(wxMouseEvent&)
{
	if (HasCapture()) {
		ReleaseMouse();
		m_bPickCursor = false;
		SetCursor(wxNullCursor);
	}
	m_iDrag = 0;
}

// Capture is already gone here, so the drag only ends.
void CColorPickerDlg::on_capture_lost(wxMouseCaptureLostEvent&)
{
	m_iDrag = 0;
}

void CColorPickerDlg::on_set_cursor(wxSetCursorEvent& rEvent)
{
	if (m_bPickCursor)
		rEvent.SetCursor(m_rPickCursor);
	else
		rEvent.Skip();
}

void CColorPickerDlg::on_right_down(wxMouseEvent& rEvent)
{
	const wxPoint p = rEvent.GetPosition();
	if (!m_rGrid.Contains(p)) {
		rEvent.Skip();
		return;
	}
	// With true, a free cell past the last swatch is allowed, so its index is at least the cache
	// size, and replace and delete are greyed there.
	const int iIndex = m_rGridModel.CellAt(p.x - m_rGrid.x, p.y - m_rGrid.y, m_iScroll, true);
	const bool bFree = iIndex >= (int)m_rCache.size();
	m_iFocusCell = iIndex;
	RefreshRect(m_rGrid, false);
	// Painting the focus frame now shows it while the popup menu runs.
	Update();
	const std::vector<PickerMenuItemS> rItems = {
		{ 0, "Add Swatch", MENU_ADD_SWATCH },
		{ bFree ? PickerMenuItemS::GREY : 0, "Replace Swatch", MENU_REPLACE_SWATCH },
		{ bFree ? PickerMenuItemS::GREY : 0, "Delete Swatch", MENU_DELETE_SWATCH },
	};
	const int iId = TrackMenu(rItems);
	m_iFocusCell = -1;
	// The menu returns 0 when dismissed, and OnSwatchCommand ignores 0.
	OnSwatchCommand(iId, iIndex);
	RefreshRect(m_rGrid, false);
}

void CColorPickerDlg::OnSwatchCommand(int iId, int iIndex)
{
	ColorSwatchSet* pSet = swatches();
	if (!pSet)
		return;
	const ColorC rWorking(m_rRgb.m_fRed, m_rRgb.m_fGreen, m_rRgb.m_fBlue, m_fAlpha);
	const bool bExisting = iIndex >= 0 && iIndex < pSet->GetCount();
	switch (iId) {
	case MENU_ADD_SWATCH:
		// An index at or past the end is passed as -1.
		pSet->Insert(rWorking, iIndex >= pSet->GetCount() ? -1 : iIndex);
		break;
	case MENU_REPLACE_SWATCH:
		if (!bExisting)
			return;
		pSet->Replace(iIndex, rWorking);
		break;
	case MENU_DELETE_SWATCH:
		if (!bExisting)
			return;
		pSet->Delete(iIndex);
		break;
	default:
		// Unknown ids, including 0 from a dismissed menu, return before rebuild_cache.
		return;
	}
	rebuild_cache();
}

void CColorPickerDlg::on_menu_button(wxCommandEvent&)
{
	const std::vector<PickerMenuItemS> rItems = {
		{ m_iMode == MODE_RGB ? PickerMenuItemS::CHECKED : 0, "RGB", MENU_RGB },
		{ m_iMode == MODE_HSB ? PickerMenuItemS::CHECKED : 0, "HSB", MENU_HSB },
		{ PickerMenuItemS::SEPARATOR, "", 0 },
		{ 0, "Load Swatches...", MENU_LOAD },
		{ 0, "Append Swatches...", MENU_APPEND },
		{ 0, "Save Swatches...", MENU_SAVE },
		{ 0, "Clear All", MENU_CLEAR },
	};
	OnMenuCommand(TrackMenu(rItems));
}

void CColorPickerDlg::OnMenuCommand(int iId)
{
	switch (iId) {
	case MENU_RGB:
	case MENU_HSB:
		// Switching modes redisplays the same working colour in the new channels; the colour
		// itself does not change.
		m_iMode = iId == MENU_HSB ? MODE_HSB : MODE_RGB;
		set_letters();
		show_values();
		repaint(true);
		break;
	case MENU_LOAD:
	case MENU_APPEND:
		load_swatches(iId == MENU_APPEND);
		break;
	case MENU_SAVE:
		save_swatches();
		break;
	case MENU_CLEAR:
		if (ColorSwatchSet* pSet = swatches()) {
			pSet->Clear();
			rebuild_cache();
		}
		break;
	default:
		break;
	}
}

void CColorPickerDlg::show_error(const char* szCaption)
{
	wxMessageDialog rBox(this, wxString::FromUTF8(swatches()->GetLastError()), wxString::FromUTF8(szCaption),
		wxOK | wxICON_ERROR);
	rBox.ShowModal();
}

bool CColorPickerDlg::save_swatches()
{
	ColorSwatchSet* pSet = swatches();
	CVilkoretDoc* pDoc = Doc();
	if (!pSet || !pDoc)
		return false;
	std::string sPath = pDoc->GetServices()->GetCurrentDir(CAppServices::DIR_SWATCH);
	// The chooser starts at the current swatch folder. On a cancel, this returns false, as on a
	// failed save.
	if (!PromptFile(true, "", sPath))
		return false;
	if (!pSet->Save(sPath.c_str())) {
		show_error("Color Swatches not saved");
		return false;
	}
	// The folder is remembered only after a successful save.
	pDoc->GetServices()->SetCurrentDir(CAppServices::DIR_SWATCH, sPath.c_str());
	return true;
}

void CColorPickerDlg::load_swatches(bool bAppend)
{
	ColorSwatchSet* pSet = swatches();
	CVilkoretDoc* pDoc = Doc();
	if (!pSet || !pDoc)
		return;
	// The save prompt appears only when a load replaces the set; appending keeps the current
	// swatches.
	if (!bAppend && pSet->IsModified()) {
		wxMessageDialog rBox(this, "The color swatch set has been changed.\n\nSave changes?", "Color Swatches not saved",
			wxYES_NO | wxCANCEL | wxICON_QUESTION);
		const int iAnswer = rBox.ShowModal();
		if (iAnswer == wxID_CANCEL)
			return;
		// Loading over swatches the user meant to keep but could not save
		// would lose them.
		if (iAnswer == wxID_YES && !save_swatches())
			return;
	}
	std::string sPath;
	if (!PromptFile(false, bAppend ? "" : "Merge", sPath))
		return;
	if (!pSet->Load(sPath.c_str(), bAppend)) {
		// The load error is shown with the dialog's title as caption.
		show_error(GetTitle().utf8_str());
		return;
	}
	rebuild_cache();
	// Only a replacing load moves the remembered swatch folder.
	if (!bAppend)
		pDoc->GetServices()->SetCurrentDir(CAppServices::DIR_SWATCH, sPath.c_str());
}

int CColorPickerDlg::TrackMenu(const std::vector<PickerMenuItemS>& rItems)
{
	wxMenu rMenu;
	for (const PickerMenuItemS& rItem : rItems) {
		if (rItem.m_iFlags & PickerMenuItemS::SEPARATOR) {
			rMenu.AppendSeparator();
			continue;
		}
		// Checked items are appended as check items, so the tick shows; greyed items are added but
		// disabled.
		wxMenuItem* pItem = (rItem.m_iFlags & PickerMenuItemS::CHECKED)
			? rMenu.AppendCheckItem(rItem.m_iId, wxString::FromUTF8(rItem.m_sText))
			: rMenu.Append(rItem.m_iId, wxString::FromUTF8(rItem.m_sText));
		if (rItem.m_iFlags & PickerMenuItemS::CHECKED)
			pItem->Check(true);
		if (rItem.m_iFlags & PickerMenuItemS::GREY)
			pItem->Enable(false);
	}
	const int iId = GetPopupMenuSelectionFromUser(rMenu);
	// wxID_NONE, the result of a dismissed menu, becomes 0, which no command uses.
	return iId == wxID_NONE ? 0 : iId;
}

bool CColorPickerDlg::PromptFile(bool bSave, const char* szTitle, std::string& rPath)
{
	FileChooserS rChooser;
	rChooser.m_sTitle = *szTitle ? szTitle : std::string(wxString(wxFileSelectorPromptStr).utf8_str());
	rChooser.m_sName = rPath;
	rChooser.m_sFilter = ColorSwatchSet::kszFileFilter;
	rChooser.m_lStyle = bSave ? wxFD_SAVE | wxFD_OVERWRITE_PROMPT : wxFD_OPEN | wxFD_FILE_MUST_EXIST;
	if (!ShowFileChooser(this, rChooser))
		return false;
	// Only the first chosen path is used.
	rPath = rChooser.m_rPaths.front();
	return true;
}
