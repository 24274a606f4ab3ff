// The timeline bar's in-place rename, keys, scroll bars and time edit: the
// windows around the window-free rename and keyboard.
#include <string>

#include <wx/scrolbar.h>
#include <wx/textctrl.h>

#include "app/CVilkoretDoc.h"
#include "ui/ExportCommands.h"
#include "ui/controls/CompactEdit.h"
#include "ui/controls/InPlaceEdit.h"
#include "ui/timeline/CTimelineBar.h"
#include "ui/timeline/TimelineBarInput.h"

namespace {

class BarTransport : public TimelineTransportC
{
public:
	explicit BarTransport(CTimelineBar& rBar) : m_rBar(rBar) {}

	void PlayStop() override { m_rBar.OnPlayStop(); }
	void PrevFrame() override { m_rBar.OnPrevFrame(); }
	void NextFrame() override { m_rBar.OnNextFrame(); }
	void PrevMarker() override { m_rBar.OnPrevMarker(); }
	void NextMarker() override { m_rBar.OnNextMarker(); }
	void FullscreenPreview(int32_t i32Start, int32_t i32End, bool bStopAtEnd) override
	{
		::FullscreenPreview(i32Start, i32End, bStopAtEnd);
	}
	void SeekView(int32_t i32Frame) override { m_rBar.SeekView(i32Frame); }

private:
	CTimelineBar& m_rBar;
};

const wxEventTypeTag<wxScrollEvent> kaScrollEvents[] = { wxEVT_SCROLL_TOP, wxEVT_SCROLL_BOTTOM, wxEVT_SCROLL_LINEUP,
	wxEVT_SCROLL_LINEDOWN, wxEVT_SCROLL_PAGEUP, wxEVT_SCROLL_PAGEDOWN, wxEVT_SCROLL_THUMBTRACK,
	wxEVT_SCROLL_THUMBRELEASE, wxEVT_SCROLL_CHANGED };

TimelineScrollCode scroll_code(wxEventType eType)
{
	if (eType == wxEVT_SCROLL_TOP)
		return ScrollTop;
	if (eType == wxEVT_SCROLL_BOTTOM)
		return ScrollBottom;
	if (eType == wxEVT_SCROLL_LINEUP)
		return ScrollLineBack;
	if (eType == wxEVT_SCROLL_LINEDOWN)
		return ScrollLineForward;
	if (eType == wxEVT_SCROLL_PAGEUP)
		return ScrollPageBack;
	if (eType == wxEVT_SCROLL_PAGEDOWN)
		return ScrollPageForward;
	if (eType == wxEVT_SCROLL_THUMBTRACK || eType == wxEVT_SCROLL_THUMBRELEASE)
		return ScrollThumb;
	return ScrollEnd;
}

}

void CTimelineBar::build_editing()
{
	wxWindow* pClient = GetClientWindow();
	// Enter, the arrows and Escape are the bar's own keys.
	pClient->SetWindowStyleFlag(pClient->GetWindowStyleFlag() | wxWANTS_CHARS);
	m_pRename.reset(new TimelineRename(*m_pDoc));
	m_pTransport.reset(new BarTransport(*this));
	m_pKeyboard.reset(new TimelineKeyboard(*m_pDoc, m_rInput, *m_pInputController, *m_pInputHost, *m_pTransport));
	for (const wxEventTypeTag<wxScrollEvent>& eType : kaScrollEvents) {
		m_pHScroll->Bind(eType, &CTimelineBar::on_scroll, this);
		m_pVScroll->Bind(eType, &CTimelineBar::on_scroll, this);
	}
	m_pTimeEdit->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { OnTimeEditChange(); });
}

// ---------------------------------------------------------------------------
// Rename

wxSize CTimelineBar::MeasureText(wxTextCtrl* pEdit, const wxString& sText)
{
	return EditTextExtent(pEdit, sText);
}

void CTimelineBar::BeginLabelEdit(const TimelineRow& rRow)
{
	CancelRename();
	if (!m_bCreated || !m_pRename->Begin(rRow))
		return;
	// Repainted without the row's name, which the edit shows.
	m_pDoc->InvalidateRows();
	Repaint();
	const wxString sName = wxString::FromUTF8(GetRowName(rRow));
	// Placed once it has its font, in which it is measured.
	wxTextCtrl* pEdit = new wxTextCtrl(
		GetClientWindow(), wxID_ANY, sName, wxDefaultPosition, wxDefaultSize, wxTE_PROCESS_ENTER | wxBORDER_SIMPLE);
	pEdit->SetId(ID_TIMELINE_RENAME_EDIT);
	pEdit->SetFont(m_aFonts[FONT_NORMAL]);
	// As low as the font, as the classic edit was.
	MakeEditCompact(pEdit);
	// Measured as GTK lays the name out in the edit.
	const wxSize rText = MeasureText(pEdit, sName);
	const PaintRect& rList = m_rGeometry.m_rList;
	const RenameEditRectS r = RenameEditRect(
		rList.left, rList.top, rRow.m_i32Indent, rRow.m_i32Top, GetVScrollPos(), rText.GetWidth(), rText.GetHeight());
	pEdit->SetSize(r.x, r.y, r.cx, r.cy);
	pEdit->Bind(wxEVT_TEXT, &CTimelineBar::on_rename_text, this);
	pEdit->Bind(wxEVT_TEXT_ENTER, [this](wxCommandEvent& rEvent) {
		if (rEvent.GetEventObject() == m_pRenameEdit)
			commit_rename();
	});
	pEdit->Bind(wxEVT_KEY_DOWN, &CTimelineBar::on_rename_key, this);
	pEdit->Bind(wxEVT_KILL_FOCUS, &CTimelineBar::on_rename_focus, this);
	m_pRenameEdit = pEdit;
	pEdit->SelectAll();
	pEdit->ShowPosition(pEdit->GetLastPosition());
	pEdit->SetFocus();
}

void CTimelineBar::close_rename_edit()
{
	wxTextCtrl* pEdit = m_pRenameEdit;
	if (!pEdit)
		return;
	// Cleared before the edit goes: closing it moves the focus, and the
	// focus loss then finds no rename to cancel.
	m_pRenameEdit = nullptr;
	CloseInPlaceEdit(pEdit);
}

void CTimelineBar::CancelRename()
{
	if (!m_pRenameEdit)
		return;
	close_rename_edit();
	m_pRename->Cancel();
	if (m_pDoc)
		m_pDoc->InvalidateRows();
	Repaint();
}

void CTimelineBar::commit_rename()
{
	if (!m_pRenameEdit)
		return;
	const std::string sName(m_pRenameEdit->GetValue().utf8_str());
	close_rename_edit();
	m_pRename->Commit(sName);
	m_pDoc->InvalidateRows();
	Repaint();
}

void CTimelineBar::on_rename_text(wxCommandEvent& rEvent)
{
	if (rEvent.GetEventObject() != m_pRenameEdit || !m_pRenameEdit)
		return;
	const wxSize rText = MeasureText(m_pRenameEdit, m_pRenameEdit->GetValue());
	const PaintRect& rList = m_rGeometry.m_rList;
	const int32_t i32Width = RenameEditWidth(rText.GetWidth(), rText.GetHeight(), rList.left, rList.right,
		m_i32ValueWidth, m_pRename->Row().m_i32Indent);
	m_pRenameEdit->SetSize(wxSize(i32Width, m_pRenameEdit->GetSize().GetHeight()));
}

void CTimelineBar::on_rename_key(wxKeyEvent& rEvent)
{
	if (rEvent.GetEventObject() == m_pRenameEdit && rEvent.GetKeyCode() == WXK_ESCAPE)
		CancelRename();
	else
		rEvent.Skip();
}

void CTimelineBar::on_rename_focus(wxFocusEvent& rEvent)
{
	// The window system finishes its own focus change either way.
	rEvent.Skip();
	if (rEvent.GetEventObject() == m_pRenameEdit)
		CancelRename();
}

// ---------------------------------------------------------------------------
// Scroll bars and the time edit

void CTimelineBar::on_scroll(wxScrollEvent& rEvent)
{
	const TimelineScrollCode eCode = scroll_code(rEvent.GetEventType());
	// The bars' positions count from 0; the horizontal one's first position
	// is the frame a third of a view before frame 0.
	if (rEvent.GetEventObject() == m_pHScroll)
		OnHScroll(eCode, rEvent.GetPosition() + horizontal_min());
	else if (rEvent.GetEventObject() == m_pVScroll)
		OnVScroll(eCode, rEvent.GetPosition());
	else
		rEvent.Skip();
}

void CTimelineBar::OnHScroll(TimelineScrollCode eCode, int32_t i32ThumbFrame)
{
	if (IsRenameOpen()) {
		CancelRename();
		// GTK moved the thumb already: back to where the view stays.
		SetHScrollPos(m_i32FirstVisibleFrame);
		return;
	}
	if (!m_bCreated)
		return;
	const TimeMath::HRange rBar =
		TimeMath::HorizontalRange(m_rGeometry.m_rRuler.Width(), m_i32FrameWidth, m_pDoc->GetDuration());
	int32_t i32Frame = 0;
	if (!HorizontalScrollTarget(eCode, m_i32FirstVisibleFrame, GetVisibleFrames(), i32ThumbFrame, rBar, i32Frame))
		return;
	SetHScrollPos(i32Frame);
	Repaint();
}

void CTimelineBar::OnVScroll(TimelineScrollCode eCode, int32_t i32ThumbOffset)
{
	if (IsRenameOpen()) {
		CancelRename();
		if (m_bCreated)
			m_pVScroll->SetThumbPosition(GetVScrollPos());
		return;
	}
	if (!m_bCreated)
		return;
	const int32_t i32ListHeight = m_rGeometry.m_rList.Height();
	const TimeMath::HRange rBar = TimeMath::VerticalRange(m_pDoc->GetRowsHeight(), i32ListHeight);
	int32_t i32Offset = 0;
	if (!VerticalScrollTarget(eCode, GetVScrollPos(), i32ListHeight, i32ThumbOffset, rBar, i32Offset))
		return;
	SetVScrollPos(i32Offset);
	m_pVScroll->SetThumbPosition(i32Offset);
	UpdateVisibleRows();
	Repaint();
}

void CTimelineBar::OnTimeEditChange()
{
	if (m_pKeyboard && m_pTimeEdit)
		m_pKeyboard->TimeEditChanged(std::string(m_pTimeEdit->GetValue().utf8_str()));
}
