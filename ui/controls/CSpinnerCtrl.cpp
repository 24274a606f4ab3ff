/*
 * A two-arrow control that drives a SpinnerModel, which holds the value, the step, the range and
 * the gesture. Mouse events and a repeat timer become model calls: a press starts the timer and
 * calls Press(), a move stops it and calls Drag(), a release calls Release() and then writes the
 * value into the buddy, and a lost capture calls CancelGesture(). The control serves as the
 * model's buddy interface itself, but buddy() passes it only while an edit is attached, so the
 * model gets null otherwise. Render() paints each arrow raised, or sunken while the model reports
 * it pressed.
 */
#include "ui/controls/CSpinnerCtrl.h"

#include <wx/dcbuffer.h>
#include <wx/settings.h>

#include "ui/controls/ControlPaint.h"

// The timer names this window as its owner and REPEAT_TIMER_ID as its id, so its ticks arrive as
// wxEVT_TIMER with that id here.
CSpinnerCtrl::CSpinnerCtrl() : m_pBuddy(nullptr), m_rRepeatTimer(this, REPEAT_TIMER_ID)
{
}

// The timer is stopped so that no tick reaches a destroyed window.
CSpinnerCtrl::~CSpinnerCtrl()
{
	m_rRepeatTimer.Stop();
	if (HasCapture())
		ReleaseMouse();
}

bool CSpinnerCtrl::Create(long lStyle, const wxRect& rRect, wxWindow* pParent, wxWindowID id)
{
	// The spinner's own style bits go to the model and are removed from the window style below.
	m_rModel.SetStyle((uint32_t)(lStyle & SPINNER_STYLE_MASK));
	SetBackgroundStyle(wxBG_STYLE_PAINT);
	// wx refuses ids above 32767 at creation, not afterwards.
	const bool bLateId = id > 32767;
	if (!wxControl::Create(pParent, bLateId ? wxID_ANY : id, rRect.GetPosition(), rRect.GetSize(),
			(lStyle & ~(long)SPINNER_STYLE_MASK) | wxBORDER_NONE, wxDefaultValidator, "Spinner"))
		return false;
	if (bLateId)
		SetId(id);
	Bind(wxEVT_PAINT, &CSpinnerCtrl::OnPaint, this);
	Bind(wxEVT_SIZE, &CSpinnerCtrl::OnSize, this);
	Bind(wxEVT_LEFT_DOWN, &CSpinnerCtrl::OnLeftDown, this);
	// Quick clicks each step: the second press of a pair comes as a
	// double-click.
	Bind(wxEVT_LEFT_DCLICK, &CSpinnerCtrl::OnLeftDown, this);
	Bind(wxEVT_MOTION, &CSpinnerCtrl::OnMotion, this);
	Bind(wxEVT_LEFT_UP, &CSpinnerCtrl::OnLeftUp, this);
	Bind(wxEVT_MOUSE_CAPTURE_LOST, &CSpinnerCtrl::OnCaptureLost, this);
	Bind(wxEVT_TIMER, &CSpinnerCtrl::OnTimer, this, REPEAT_TIMER_ID);
	return true;
}

// A null edit detaches the buddy and moves nothing. The edit's rectangle is turned into edges for
// SpinnerPlacement(): an edit at (10, 5) sized 60 x 20 gives {10, 5, 70, 25}. When
// SpinnerPlacement() returns false, the spinner stays where it is.
wxTextCtrl* CSpinnerCtrl::SetBuddy(wxTextCtrl* pEdit, int iPlacement)
{
	wxTextCtrl* pPrevious = m_pBuddy;
	m_pBuddy = pEdit;
	if (!pEdit)
		return pPrevious;
	const wxRect rEdit = pEdit->GetRect();
	const SpinRectS rBuddy{ rEdit.x, rEdit.y, rEdit.x + rEdit.width, rEdit.y + rEdit.height };
	SpinRectS rPlace;
	if (SpinnerPlacement(rBuddy, iPlacement, rPlace)) {
		SetSize(rPlace.m_i32Left, rPlace.m_i32Top, rPlace.width(), rPlace.height());
		Refresh();
	}
	return pPrevious;
}

// Reached only through buddy(), which is non-null only while m_pBuddy is set.
std::string CSpinnerCtrl::GetBuddyText() const
{
	return m_pBuddy->GetValue().utf8_string();
}

void CSpinnerCtrl::SetBuddyText(const std::string& sText)
{
	// SetValue, not ChangeValue: the owning dialog acts on the edit's
	// change event.
	m_pBuddy->SetValue(wxString::FromUTF8(sText));
}

void CSpinnerCtrl::UpdateBuddy(bool bSave)
{
	m_rModel.UpdateBuddy(buddy(), bSave);
}

SpinnerLayoutS CSpinnerCtrl::layout() const
{
	const wxSize rSize = GetClientSize();
	return SpinnerLayout(rSize.x, rSize.y);
}

// The loop paints the up arrow first (i == 0), then the down arrow. An area narrower or lower than
// 2 pixels has no room for an edge and is skipped.
void CSpinnerCtrl::Render(wxDC& dc)
{
	UseCrispPixels(dc);
	const wxSize rSize = GetClientSize();
	FillPixels(dc, wxRect(rSize), wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE));
	const SpinnerLayoutS rLayout = SpinnerLayout(rSize.x, rSize.y);
	const wxColour rText = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNTEXT);
	for (int i = 0; i < 2; i++) {
		const bool bUp = i == 0;
		const bool bPressed = bUp ? m_rModel.IsUpPressed() : m_rModel.IsDownPressed();
		const SpinRectS& rArea = bUp ? rLayout.m_rUp : rLayout.m_rDown;
		const wxRect rRect(rArea.m_i32Left, rArea.m_i32Top, rArea.width(), rArea.height());
		if (rRect.width < 2 || rRect.height < 2)
			continue;
		if (bPressed)
			DrawEdgeLines(dc, rRect, wxSystemSettings::GetColour(wxSYS_COLOUR_3DDKSHADOW),
				wxSystemSettings::GetColour(wxSYS_COLOUR_3DLIGHT));
		else
			DrawEdgeLines(dc, rRect, wxSystemSettings::GetColour(wxSYS_COLOUR_BTNHIGHLIGHT),
				wxSystemSettings::GetColour(wxSYS_COLOUR_BTNSHADOW));
		// The model supplies the triangle's three corners, which are drawn filled in the text
		// colour.
		SpinPointS aArrow[3];
		SpinnerArrow(rLayout, bUp, bPressed, aArrow);
		wxPoint aPoints[3];
		for (int j = 0; j < 3; j++)
			aPoints[j] = wxPoint(aArrow[j].m_i32X, aArrow[j].m_i32Y);
		dc.SetPen(wxPen(rText));
		dc.SetBrush(wxBrush(rText));
		dc.DrawPolygon(3, aPoints);
	}
}

void CSpinnerCtrl::OnPaint(wxPaintEvent&)
{
	wxAutoBufferedPaintDC dc(this);
	Render(dc);
}

void CSpinnerCtrl::OnSize(wxSizeEvent& rEvent)
{
	Refresh();
	rEvent.Skip();
}

// A press above m_i32Half goes to the up arrow, anything lower to the down arrow. The timer starts
// before the press so that holding repeats.
void CSpinnerCtrl::OnLeftDown(wxMouseEvent& rEvent)
{
	const int iY = rEvent.GetY();
	m_rRepeatTimer.Start(REPEAT_MS);
	m_rModel.Press(iY < layout().m_i32Half, iY, buddy());
	Refresh();
	if (!HasCapture())
		CaptureMouse();
}

// Any move during a hold stops the repeat. When Drag() returns true, the current cursor is saved
// and the up-down cursor is shown; end_drag_cursor() restores the saved one.
void CSpinnerCtrl::OnMotion(wxMouseEvent& rEvent)
{
	if (!rEvent.LeftIsDown() || !HasCapture() || !m_rModel.InGesture())
		return;
	m_rRepeatTimer.Stop();
	if (m_rModel.Drag(rEvent.GetY(), rEvent.ControlDown(), buddy())) {
		m_rSavedCursor = GetCursor();
		SetCursor(wxCursor(wxCURSOR_SIZENS));
	}
	Refresh();
}

void CSpinnerCtrl::end_drag_cursor(bool bWasDragging)
{
	if (bWasDragging)
		SetCursor(m_rSavedCursor);
}

// The timer stops even without the capture. The drag state is read before Release(), which ends
// the gesture.
void CSpinnerCtrl::OnLeftUp(wxMouseEvent& rEvent)
{
	m_rRepeatTimer.Stop();
	if (!HasCapture())
		return;
	const bool bWasDragging = m_rModel.IsDragging();
	const bool bChanged = m_rModel.Release(rEvent.ControlDown());
	end_drag_cursor(bWasDragging);
	Refresh();
	ReleaseMouse();
	// The focus passes through the buddy so that its dialog sees the edit
	// lose it after a new text; GTK moves the focus later, so nothing here
	// depends on where it is.
	if (bChanged && m_pBuddy)
		m_pBuddy->SetFocus();
	// The value is written into the buddy after every release, changed or not, while the focus
	// sits on the edit.
	UpdateBuddy(true);
	if (bChanged && m_pBuddy)
		SetFocus();
}

// The saved cursor is restored only if a drag was running; a plain hold has none to undo.
void CSpinnerCtrl::OnCaptureLost(wxMouseCaptureLostEvent&)
{
	// Without the capture no release will come: the hold or drag ends here,
	// without a step.
	m_rRepeatTimer.Stop();
	const bool bWasDragging = m_rModel.IsDragging();
	m_rModel.CancelGesture();
	end_drag_cursor(bWasDragging);
	Refresh();
}

void CSpinnerCtrl::OnTimer(wxTimerEvent&)
{
	OnRepeatTick();
}

// Public, so one repeat step can also be run without the timer.
void CSpinnerCtrl::OnRepeatTick()
{
	m_rModel.Tick(buddy());
}
