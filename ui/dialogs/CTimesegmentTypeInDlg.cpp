/*
 * Edits one time segment as it is typed: the segment start and the time of one key, both shown in
 * steps of ticks_per_step ticks, along with a painted strip of the keys. OnInitDialog needs
 * m_pSegment and the tempo fields set first, and returns false without a segment. It loads the
 * strip images, adds spinners and fills every field under m_bGuard, so the text events this causes
 * do nothing. Each change handler reads the fields, writes the segment at once, refreshes the
 * derived texts and repaints. The m_bTyping flags keep DoDataExchange from rewriting the field
 * being typed in. LayoutSegmentStrip is the pure layout that Render draws.
 */
#include "ui/dialogs/CTimesegmentTypeInDlg.h"

#include <algorithm>
#include <climits>

#include <wx/dcclient.h>
#include <wx/settings.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "app/CVilkoretDoc.h"
#include "sdk/KeyC.h"
#include "sdk/TimeSegmentC.h"
#include "ui/controls/CSpinnerCtrl.h"
#include "ui/controls/MappedBitmap.h"
#include "ui/dialogs/DialogTime.h"

namespace {

const int32_t kImageWidth = 8;
const int32_t kImageHeight = 12;

// Narrows a 64-bit result back to 32 bits by saturating, e.g. 3000000000 becomes INT32_MAX.
int32_t clamp_i32(int64_t i64Value)
{
	return (int32_t)std::clamp<int64_t>(i64Value, INT32_MIN, INT32_MAX);
}

// Only digits go into the key number.
void digits_only(wxKeyEvent& rEvent)
{
	const int iKey = rEvent.GetKeyCode();
	// Printable non-digits are swallowed; control keys below WXK_SPACE (Backspace, Tab) and keys
	// from WXK_DELETE up (Delete, arrows) pass on.
	if (iKey >= WXK_SPACE && iKey < WXK_DELETE && !(iKey >= '0' && iKey <= '9'))
		return;
	rEvent.Skip();
}

}

SegmentStripS LayoutSegmentStrip(int32_t i32Left, int32_t i32Right, int32_t i32Start,
	const std::vector<int32_t>& rKeyTimes, int32_t i32CurrentKey)
{
	SegmentStripS r;
	if (rKeyTimes.empty())
		return r;
	// The scale runs from the earlier of the start and the first key to the later of the start and
	// the last key, so the start mark always lies on the strip.
	const int64_t e = std::min<int64_t>(i32Start, rKeyTimes.front());
	const int64_t g = std::max<int64_t>(i32Start, rKeyTimes.back());
	// A zero span leaves m_bDrawn false rather than divide by zero.
	if (g == e)
		return r;
	r.m_bDrawn = true;
	const int64_t x0 = (int64_t)i32Left + 6;
	const int64_t w = (int64_t)i32Right - i32Left - 11;
	// Example: left 10, right 170, start 0, keys {100, 300}: x0 = 16 and w = 149, so x(0) = 16,
	// x(100) = 16 + 14900 / 300 = 65 and x(300) = 165.
	auto x = [&](int64_t k) { return clamp_i32(x0 + (k - e) * w / (g - e)); };
	r.m_i32StartX = x(i32Start);
	// Keys pair up as on/off, (0,1), (2,3) and so on; an odd last key has no interval.
	for (size_t j = 0; j + 1 < rKeyTimes.size(); j += 2)
		r.m_rIntervals.emplace_back(x(rKeyTimes[j]), x(rKeyTimes[j + 1]));
	for (size_t i = 0; i < rKeyTimes.size(); i++) {
		// Image 1 or 3 by parity, plus one for the current key: in the example with key 0 current,
		// the images are 2 and 3.
		const int32_t i32Image = (i % 2 == 0 ? CTimesegmentTypeInDlg::IMAGE_EVEN_KEY : CTimesegmentTypeInDlg::IMAGE_ODD_KEY)
			+ ((int32_t)i == i32CurrentKey ? 1 : 0);
		r.m_rKeys.emplace_back(x(rKeyTimes[i]), i32Image);
	}
	return r;
}

CTimesegmentTypeInDlg::CTimesegmentTypeInDlg(wxWindow* pParent)
	: CFormDialog(pParent, "Timesegment Type In", 170, 171)
{
	AddStatic(wxID_ANY, "Origo:", 25, 7, 21, 8, wxALIGN_RIGHT);
	m_pOrigo = AddEdit(IDC_ORIGO, 50, 5, 40);
	AddStatic(IDC_ORIGO_TIME, "00:00:00:123", 110, 7, 50, 8);
	AddLine(5, 25, 162);
	AddStatic(wxID_ANY, "Segments:", 5, 31, 37, 8);
	m_pStrip = AddStatic(IDC_STRIP, "", 5, 41, 160, 10);
	m_pStrip->Hide();
	AddStatic(IDC_FIRST, "123\n00:00:00:123", 5, 55, 50, 15);
	AddStatic(IDC_LAST, "400\n00:00:00:123", 115, 55, 50, 15, wxALIGN_RIGHT);
	AddLine(5, 81, 160);
	AddStatic(wxID_ANY, "Duration:", 5, 91, 31, 8, wxALIGN_RIGHT);
	AddStatic(IDC_SPAN, "0123", 55, 91, 50, 8);
	AddStatic(IDC_SPAN_TIME, "00:00:00:123", 115, 91, 50, 8);
	AddLine(5, 105, 163);
	AddStatic(wxID_ANY, "Key:", 25, 117, 20, 8, wxALIGN_RIGHT);
	m_pKeyNumber = AddEdit(IDC_KEY_NUMBER, 50, 115, 40);
	m_pKeyNumber->Bind(wxEVT_CHAR, digits_only);
	AddStatic(IDC_KEY_COUNT, "/ 12", 110, 117, 45, 8);
	AddStatic(wxID_ANY, "Time:", 25, 132, 20, 8, wxALIGN_RIGHT);
	m_pKeyTime = AddEdit(IDC_KEY_TIME, 50, 130, 40);
	AddStatic(IDC_KEY_TIME_TEXT, "00:00:00:123", 110, 132, 50, 8);
	AddLine(5, 150, 162);
	AddButton(wxID_OK, "Apply", 85, 155, 39, 14, false);
	AddButton(wxID_CANCEL, "Cancel", 130, 155, 35, 14, false);

	Bind(wxEVT_TEXT, &CTimesegmentTypeInDlg::OnChangeOrigo, this, IDC_ORIGO);
	Bind(wxEVT_TEXT, &CTimesegmentTypeInDlg::OnChangeKeyTime, this, IDC_KEY_TIME);
	Bind(wxEVT_TEXT, &CTimesegmentTypeInDlg::OnChangeKeyNumber, this, IDC_KEY_NUMBER);
	Bind(wxEVT_PAINT, &CTimesegmentTypeInDlg::OnPaint, this);
}

int32_t CTimesegmentTypeInDlg::ticks_per_step() const
{
	// Fields show steps; ticks = steps * ticks_per_step, and the divisions below truncate toward
	// zero.
	return DialogTime(m_i32BeatsPerMinute, m_i32QuarterNotesPerBeat, m_i32EditAccuracy).TicksPerStep();
}

std::string CTimesegmentTypeInDlg::FormatTime(int64_t i64Ticks) const
{
	return DialogTime(m_i32BeatsPerMinute, m_i32QuarterNotesPerBeat, m_i32EditAccuracy).Text(i64Ticks);
}

void CTimesegmentTypeInDlg::show(int iId, const std::string& sText)
{
	if (wxStaticText* pStatic = GetStatic(iId))
		pStatic->SetLabel(wxString::FromUTF8(sText.c_str()));
}

void CTimesegmentTypeInDlg::DoDataExchange(DataExchange& rDx)
{
	// A field being typed in is neither read back nor overwritten, so a refresh cannot move its
	// text under the caret.
	if (!m_bTypingKeyNumber)
		DDX_IntText(rDx, m_pKeyNumber, m_i32KeyNumber);
	if (!m_bTypingStart)
		DDX_IntText(rDx, m_pOrigo, m_i32Start);
	if (!m_bTypingKeyTime)
		DDX_IntText(rDx, m_pKeyTime, m_i32KeyTime);
}

bool CTimesegmentTypeInDlg::OnInitDialog()
{
	if (!m_pSegment)
		return false;
	// Set before any field is written so the text events from filling them are ignored; cleared at
	// the end.
	m_bGuard = true;
	const wxImage rArt = ButtonArt(IDB_SEGMENT_MARKS);
	if (!rArt.IsOk())
		return false;
	m_rImages.Create(kImageWidth, kImageHeight, true, 6);
	wxImage rMasked = rArt.Copy();
	// Magenta pixels become transparent; the strip holds width / 8 images, and Render needs at
	// least five of them.
	rMasked.SetMaskColour(0xFF, 0x00, 0xFF);
	const wxBitmap rStrip(rMasked);
	for (int i = 0; i < rArt.GetWidth() / kImageWidth; i++)
		m_rImages.Add(rStrip.GetSubBitmap(wxRect(i * kImageWidth, 0, kImageWidth, kImageHeight)));

	const int32_t i32Count = m_pSegment->get_key_count();
	CSpinnerCtrl* pStartSpinner = AddSpinner(IDC_SPINNER_1, SPINNER_INTEGER, m_pOrigo, 1);
	CSpinnerCtrl* pNumberSpinner = AddSpinner(IDC_SPINNER_2, SPINNER_INTEGER | SPINNER_CLAMP, m_pKeyNumber, 1);
	CSpinnerCtrl* pTimeSpinner = AddSpinner(IDC_SPINNER_3, SPINNER_INTEGER, m_pKeyTime, 1);
	if (!pStartSpinner || !pNumberSpinner || !pTimeSpinner)
		return false;
	pNumberSpinner->SetRange(1, i32Count);

	show(IDC_KEY_COUNT, "/ " + std::to_string(i32Count));
	const int32_t k = ticks_per_step();
	// Example: 1234 ticks at 10 ticks per step shows as 123 steps.
	m_i32Start = m_pSegment->get_segment_start() / k;
	show(IDC_ORIGO_TIME, FormatTime(m_pSegment->get_segment_start()));
	m_i32KeyNumber = 1;
	m_pCurrentKey = i32Count > 0 ? m_pSegment->get_key(0) : nullptr;

	UpdateData(false);
	UpdateDuration();
	UpdateKeyTime();
	UpdateRangeTexts();
	Refresh();
	m_bGuard = false;
	return true;
}

void CTimesegmentTypeInDlg::UpdateKeyTime()
{
	const int32_t k = ticks_per_step();
	m_i32KeyTime = m_pSegment->get_key_count() > 0 ? m_pSegment->get_key_time(m_i32KeyNumber - 1) / k : 0;
	UpdateData(false);
	show(IDC_KEY_TIME_TEXT, FormatTime((int64_t)m_i32KeyTime * k));
}

void CTimesegmentTypeInDlg::UpdateRangeTexts()
{
	const int32_t k = ticks_per_step();
	int32_t i32First = m_pSegment->get_segment_start();
	int32_t i32Last = i32First;
	const int32_t i32Count = m_pSegment->get_key_count();
	// With fewer than two keys, first and last both show the segment start.
	if (i32Count >= 2) {
		i32First = m_pSegment->get_key_time(0);
		i32Last = m_pSegment->get_key_time(i32Count - 1);
	}
	show(IDC_FIRST, std::to_string(i32First / k) + "\n" + FormatTime(i32First));
	show(IDC_LAST, std::to_string(i32Last / k) + "\n" + FormatTime(i32Last));
}

void CTimesegmentTypeInDlg::UpdateDuration()
{
	const int32_t i32Count = m_pSegment->get_key_count();
	const int64_t i64Span =
		i32Count >= 2 ? (int64_t)m_pSegment->get_key_time(i32Count - 1) - m_pSegment->get_key_time(0) : 0;
	show(IDC_SPAN, std::to_string(i64Span / ticks_per_step()));
	show(IDC_SPAN_TIME, FormatTime(i64Span));
}

void CTimesegmentTypeInDlg::OnChangeOrigo(wxCommandEvent&)
{
	if (m_bGuard || !m_pSegment)
		return;
	UpdateData(true);
	// Steps back to ticks: typing 123 at 10 ticks per step sets the start to 1230, clamped to 32
	// bits.
	const int64_t i64Start = (int64_t)m_i32Start * ticks_per_step();
	show(IDC_ORIGO_TIME, FormatTime(i64Start));
	m_pSegment->set_segment_start(clamp_i32(i64Start));
	// Set after reading and before UpdateKeyTime's UpdateData(false), so only the origo field
	// keeps its typed text.
	m_bTypingStart = true;
	UpdateKeyTime();
	UpdateRangeTexts();
	Refresh();
	if (CVilkoretDoc* pDoc = Doc())
		pDoc->UpdateMainFrame(HINT_REPAINT, 0);
	m_bTypingStart = false;
}

void CTimesegmentTypeInDlg::OnChangeKeyTime(wxCommandEvent&)
{
	if (m_bGuard || !m_pSegment)
		return;
	UpdateData(true);
	const int64_t i64Ticks = (int64_t)ticks_per_step() * m_i32KeyTime;
	show(IDC_KEY_TIME_TEXT, FormatTime(i64Ticks));
	if (m_pCurrentKey) {
		// The record that begin_edit returns is handed back through set_undo after the change and
		// the sort.
		UndoC* pPrevious = m_pCurrentKey->begin_edit(m_pSegment->get_undo());
		// The field holds an absolute time; the key stores its time relative to the segment start,
		// e.g. step 50 at 10 ticks per step with start 200 gives 300.
		m_pCurrentKey->set_time(clamp_i32(i64Ticks - m_pSegment->get_segment_start()));
		// Sorting can change the key's index, so its number is looked up again below.
		m_pSegment->sort_keys();
		m_pCurrentKey->set_undo(pPrevious);
	}
	m_bGuard = true;
	m_bTypingKeyTime = true;
	int32_t i32Number = 1;
	for (int32_t i = 0; i < m_pSegment->get_key_count(); i++)
		if (m_pSegment->get_key(i) == m_pCurrentKey)
			i32Number = i + 1;
	if (i32Number != m_i32KeyNumber) {
		m_i32KeyNumber = i32Number;
		UpdateData(false);
	}
	m_bGuard = false;
	m_bTypingKeyTime = false;
	UpdateDuration();
	UpdateRangeTexts();
	Refresh();
	if (CVilkoretDoc* pDoc = Doc())
		pDoc->UpdateMainFrame(HINT_REPAINT, 0);
}

void CTimesegmentTypeInDlg::OnChangeKeyNumber(wxCommandEvent&)
{
	if (m_bGuard || !m_pSegment)
		return;
	UpdateData(true);
	m_bTypingKeyNumber = true;
	const int32_t i32Count = m_pSegment->get_key_count();
	// Clamped to 1..count: typing 0 gives 1, and typing 99 with 12 keys gives 12; with no keys the
	// number stays 1 and no key is current.
	m_i32KeyNumber = std::max(1, std::min(m_i32KeyNumber, i32Count));
	m_pCurrentKey = i32Count > 0 ? m_pSegment->get_key(m_i32KeyNumber - 1) : nullptr;
	// The clamped number is not written back while the user types, so the field may keep showing
	// 99.
	UpdateKeyTime();
	UpdateRangeTexts();
	Refresh();
	m_bTypingKeyNumber = false;
}

wxColour CTimesegmentTypeInDlg::StripColour() const
{
	return (m_ui32RowFlags & ROW_LAYER) ? wxColour(196, 128, 160) : wxColour(128, 160, 196);
}

SegmentStripS CTimesegmentTypeInDlg::StripLayout() const
{
	if (!m_pSegment)
		return SegmentStripS();
	const wxRect rBand = m_pStrip->GetRect();
	std::vector<int32_t> rKeys;
	int32_t i32Current = -1;
	for (int32_t i = 0; i < m_pSegment->get_key_count(); i++) {
		rKeys.push_back(m_pSegment->get_key_time(i));
		if (m_pSegment->get_key(i) == m_pCurrentKey)
			i32Current = i;
	}
	// GetRight() + 1 makes the right edge exclusive; a current index of -1 highlights no key.
	return LayoutSegmentStrip(rBand.GetLeft(), rBand.GetRight() + 1, m_pSegment->get_segment_start(), rKeys, i32Current);
}

void CTimesegmentTypeInDlg::Render(wxDC& dc)
{
	if (!m_pSegment || m_pSegment->get_key_count() == 0)
		return;
	const wxRect rFrame = m_pStrip->GetRect();
	// The band is a fixed 16 pixels tall from the strip's top, not the static's height.
	const wxRect rBand(rFrame.GetLeft(), rFrame.GetTop(), rFrame.GetWidth(), 16);
	// The sunken edge, then the window colour inside it.
	dc.SetPen(wxPen(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNSHADOW)));
	// Shadow on the top and left with highlight on the bottom and right gives the sunken look; the
	// +1 ends reach the corner pixel that DrawLine leaves out.
	dc.DrawLine(rBand.GetLeft(), rBand.GetBottom(), rBand.GetLeft(), rBand.GetTop());
	dc.DrawLine(rBand.GetLeft(), rBand.GetTop(), rBand.GetRight() + 1, rBand.GetTop());
	dc.SetPen(wxPen(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNHIGHLIGHT)));
	dc.DrawLine(rBand.GetLeft(), rBand.GetBottom(), rBand.GetRight(), rBand.GetBottom());
	dc.DrawLine(rBand.GetRight(), rBand.GetTop(), rBand.GetRight(), rBand.GetBottom() + 1);
	dc.SetPen(*wxTRANSPARENT_PEN);
	dc.SetBrush(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW)));
	dc.DrawRectangle(wxRect(rBand).Deflate(1));

	const SegmentStripS rStrip = StripLayout();
	if (!rStrip.m_bDrawn)
		return;
	const int32_t y0 = rBand.GetTop() + 2;
	const wxColour c = StripColour();
	// The outline is two thirds of the fill: (128,160,196) gives (85,106,130).
	dc.SetPen(wxPen(wxColour(c.Red() * 2 / 3, c.Green() * 2 / 3, c.Blue() * 2 / 3)));
	dc.SetBrush(wxBrush(c));
	// Key images go up to index 4 (odd key, current), so with fewer than five images only the
	// intervals are drawn.
	const bool bImages = m_rImages.GetImageCount() >= 5;
	if (bImages)
		m_rImages.Draw(IMAGE_START, dc, rStrip.m_i32StartX - 4, y0, wxIMAGELIST_DRAW_TRANSPARENT);
	for (const auto& rInterval : rStrip.m_rIntervals)
		dc.DrawRectangle(rInterval.first, y0 + 4, rInterval.second - rInterval.first, 8);
	if (bImages)
		for (const auto& rKey : rStrip.m_rKeys)
			m_rImages.Draw(rKey.second, dc, rKey.first - 4, y0, wxIMAGELIST_DRAW_TRANSPARENT);
}

void CTimesegmentTypeInDlg::OnPaint(wxPaintEvent&)
{
	wxPaintDC dc(this);
	Render(dc);
}
