/*
 * A push button that paints itself and keeps its look in a few flags: hovered, selected (held
 * down) and checked. The mouse, keyboard, focus, enable and top-level activation handlers change
 * those flags and call Refresh(). OnPaint() then runs Render(), which turns GetState() into a look
 * through FlatButtonLook(), places the image and caption with FlatButtonPlace(), and draws them
 * with the ControlPaint helpers. Create() must run before anything else: it binds every handler
 * and hooks the top-level window's activate event, and the destructor undoes that hook. A press
 * with the mouse or the space bar ends in click(), which toggles the check and sends wxEVT_BUTTON.
 */
#include "ui/controls/CFlatButton.h"

#include <vector>

#include <wx/dcbuffer.h>
#include <wx/settings.h>
#include <wx/textwrapper.h>
#include <wx/toplevel.h>

#include "ui/controls/ControlPaint.h"

namespace {

// Collects the wrapped caption instead of drawing it: wxTextWrapper::Wrap() hands each finished
// line to OnOutputLine().
class CaptionLines : public wxTextWrapper
{
public:
	std::vector<wxString> m_rLines;

protected:
	void OnOutputLine(const wxString& sLine) override { m_rLines.push_back(sLine); }
};

// Shorthand for a system colour, read afresh at each paint so a theme change shows on the next
// repaint.
wxColour system(wxSystemColour eColour)
{
	return wxSystemSettings::GetColour(eColour);
}

}

// Only defaults are set here; the window itself, the styles and the event bindings come with
// Create().
CFlatButton::CFlatButton()
	: m_bFlat(true), m_bHovered(false), m_bSelected(false), m_bDefault(false), m_bCheckMode(false), m_bChecked(false),
	  m_bTakesFocus(true), m_pTopLevel(nullptr)
{
}

// The activate handler is bound on another window that can outlive this one, so it is unbound
// here; otherwise that window would call into a destroyed button.
CFlatButton::~CFlatButton()
{
	if (m_pTopLevel)
		m_pTopLevel->Unbind(wxEVT_ACTIVATE, &CFlatButton::OnActivate, this);
	if (HasCapture())
		ReleaseMouse();
}

bool CFlatButton::Create(
	wxWindow* pParent, wxWindowID id, const wxString& sCaption, const wxPoint& rPos, const wxSize& rSize, long lStyle)
{
	m_bDefault = (lStyle & FLAT_BUTTON_DEFAULT) != 0;
	m_bCheckMode = (lStyle & FLAT_BUTTON_CHECKBOX) != 0;
	// Set before the window is made: AcceptsFocus() may be asked from then on.
	m_bTakesFocus = (lStyle & FLAT_BUTTON_NO_FOCUS) == 0;
	// Render() covers every pixel, so wx erases nothing first, and wxAutoBufferedPaintDC expects
	// this style.
	SetBackgroundStyle(wxBG_STYLE_PAINT);
	// These mode bits belong to this class; they are removed from the style passed to wxControl so
	// they cannot act as window style bits.
	const long lModes = FLAT_BUTTON_DEFAULT | FLAT_BUTTON_CHECKBOX | FLAT_BUTTON_NO_FOCUS;
	// wx refuses ids above 32767 at creation, not afterwards.
	const bool bLateId = id > 32767;
	if (!wxControl::Create(pParent, bLateId ? wxID_ANY : id, rPos, rSize, (lStyle & ~lModes) | wxBORDER_NONE,
			wxDefaultValidator, "FlatButton"))
		return false;
	if (bLateId)
		SetId(id);
	SetLabel(sCaption);
	Bind(wxEVT_PAINT, &CFlatButton::OnPaint, this);
	Bind(wxEVT_ENTER_WINDOW, &CFlatButton::OnEnter, this);
	Bind(wxEVT_LEAVE_WINDOW, &CFlatButton::OnLeave, this);
	Bind(wxEVT_LEFT_DOWN, &CFlatButton::OnLeftDown, this);
	// Quick clicks all count: the second press of a pair comes as a
	// double-click.
	Bind(wxEVT_LEFT_DCLICK, &CFlatButton::OnLeftDown, this);
	Bind(wxEVT_MOTION, &CFlatButton::OnMotion, this);
	Bind(wxEVT_LEFT_UP, &CFlatButton::OnLeftUp, this);
	Bind(wxEVT_MOUSE_CAPTURE_LOST, &CFlatButton::OnCaptureLost, this);
	Bind(wxEVT_KILL_FOCUS, &CFlatButton::OnKillFocus, this);
	Bind(wxEVT_SET_FOCUS, &CFlatButton::OnSetFocus, this);
	Bind(wxEVT_KEY_DOWN, &CFlatButton::OnKeyDown, this);
	Bind(wxEVT_KEY_UP, &CFlatButton::OnKeyUp, this);
	// Null when the button has no top-level ancestor; then the hover is only cleared by leave
	// events.
	m_pTopLevel = wxGetTopLevelParent(this);
	if (m_pTopLevel)
		m_pTopLevel->Bind(wxEVT_ACTIVATE, &CFlatButton::OnActivate, this);
	return true;
}

void CFlatButton::SetFlat(bool bFlat)
{
	m_bFlat = bFlat;
	Refresh();
}

// Shows the UTF-8 text as the tooltip, or removes the tooltip when bActivate is false; a null text
// leaves the current tooltip in place.
int CFlatButton::SetTooltipText(const char* szText, bool bActivate)
{
	if (!szText)
		return 0;
	if (bActivate)
		SetToolTip(wxString::FromUTF8(szText));
	else
		UnsetToolTip();
	return 0;
}

int CFlatButton::SetBitmaps(const wxBitmap& rImage1, const wxBitmap* pImage2)
{
	// Clearing both images first means a failed call leaves the button with no image rather than
	// an old one.
	m_rImage1 = wxNullBitmap;
	m_rImage2 = wxNullBitmap;
	if (!rImage1.IsOk() || (pImage2 && !pImage2->IsOk()))
		return 1;
	m_rImage1 = rImage1;
	if (pImage2)
		m_rImage2 = *pImage2;
	Refresh();
	// Update() repaints at once instead of waiting for the next idle paint.
	Update();
	return 0;
}

// Focus and the enabled state are asked of the window at each call; the rest is copied from the
// members.
FlatButtonStateS CFlatButton::GetState() const
{
	FlatButtonStateS rState;
	rState.m_bFlat = m_bFlat;
	rState.m_bHovered = m_bHovered;
	rState.m_bSelected = m_bSelected;
	rState.m_bCheckMode = m_bCheckMode;
	rState.m_bChecked = m_bChecked;
	rState.m_bFocused = HasFocus();
	rState.m_bDefault = m_bDefault;
	rState.m_bEnabled = IsEnabled();
	rState.m_bHasImage1 = m_rImage1.IsOk();
	rState.m_bHasImage2 = m_rImage2.IsOk();
	return rState;
}

// Drawing goes in this order: frame, face, edge, image, caption. For example, a 40 x 20 client
// area with a frame draws the black lines on its border and then works inside (1, 1, 38, 18).
void CFlatButton::Render(wxDC& dc)
{
	UseCrispPixels(dc);
	const FlatButtonLookS rLook = FlatButtonLook(GetState());
	wxRect rItem(GetClientSize());
	if (rLook.m_bFrame) {
		DrawEdgeLines(dc, rItem, *wxBLACK, *wxBLACK);
		rItem.Deflate(1);
	}
	// Both colour pairs are the system's face and text colours; nothing
	// sets others.
	FillPixels(dc, rItem, system(wxSYS_COLOUR_BTNFACE));
	if (rLook.m_eEdge == FLAT_EDGE_RAISED)
		DrawEdgeLines(dc, rItem, system(wxSYS_COLOUR_BTNHIGHLIGHT), system(wxSYS_COLOUR_BTNSHADOW));
	else if (rLook.m_eEdge == FLAT_EDGE_SUNKEN)
		DrawEdgeLines(dc, rItem, system(wxSYS_COLOUR_BTNSHADOW), system(wxSYS_COLOUR_BTNHIGHLIGHT));

	// With no image (0), rImage still refers to image 1 but is never drawn, and the zero size
	// leaves the caption the whole width.
	const wxBitmap& rImage = rLook.m_iImage == 2 ? m_rImage2 : m_rImage1;
	const wxString sCaption = GetLabelText();
	const wxSize rImageSize = rLook.m_iImage ? rImage.GetSize() : wxSize(0, 0);
	const FlatButtonPlacementS rPlace = FlatButtonPlace(rItem, rImageSize, !sCaption.empty(), rLook.m_iOffset);
	if (rLook.m_iImage)
		dc.DrawBitmap(rImage, rPlace.m_rImage, true);
	if (sCaption.empty())
		return;
	dc.SetFont(GetFont());
	dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
	// A disabled caption is drawn twice: once in the highlight colour moved one pixel right and
	// down, then in the shadow colour on top.
	if (rLook.m_bEmbossed) {
		draw_caption(dc, wxRect(rPlace.m_rCaption.GetPosition() + wxPoint(1, 1), rPlace.m_rCaption.GetSize()),
			system(wxSYS_COLOUR_BTNHIGHLIGHT));
		draw_caption(dc, rPlace.m_rCaption, system(wxSYS_COLOUR_BTNSHADOW));
	} else {
		draw_caption(dc, rPlace.m_rCaption, system(wxSYS_COLOUR_BTNTEXT));
	}
}

// The caption is wrapped to the rectangle's width. The block of lines is then centred vertically
// and each line horizontally. For example, with a height of 20, a line height of 13 and 2 lines,
// iY = y + (20 - 26) / 2 = y - 3, so a block taller than the area overhangs it evenly at both
// ends.
void CFlatButton::draw_caption(wxDC& dc, const wxRect& rRect, const wxColour& rColour)
{
	CaptionLines rLines;
	rLines.Wrap(this, GetLabelText(), rRect.width);
	const int iLineHeight = dc.GetCharHeight();
	int iY = rRect.y + (rRect.height - iLineHeight * (int)rLines.m_rLines.size()) / 2;
	dc.SetTextForeground(rColour);
	for (const wxString& sLine : rLines.m_rLines) {
		const int iWidth = dc.GetTextExtent(sLine).x;
		dc.DrawText(sLine, rRect.x + (rRect.width - iWidth) / 2, iY);
		iY += iLineHeight;
	}
}

void CFlatButton::OnPaint(wxPaintEvent&)
{
	// Painting into a buffer first avoids flicker when the face, edge and text are drawn over each
	// other.
	wxAutoBufferedPaintDC dc(this);
	Render(dc);
}

// Enter and leave can repeat, so the repaint happens only when the value actually changes.
void CFlatButton::set_hovered(bool bHovered)
{
	if (m_bHovered == bHovered)
		return;
	m_bHovered = bHovered;
	Refresh();
}

// The check is toggled before the event is sent, so the handler reads the new state from
// IsChecked() or from GetInt(). A button that is not in check mode never changes m_bChecked, so it
// always sends 0.
void CFlatButton::click()
{
	if (m_bCheckMode) {
		m_bChecked = !m_bChecked;
		Refresh();
	}
	wxCommandEvent rClick(wxEVT_BUTTON, GetId());
	rClick.SetEventObject(this);
	rClick.SetInt(m_bChecked ? 1 : 0);
	// Command events travel on to the parent.
	HandleWindowEvent(rClick);
}

void CFlatButton::OnEnter(wxMouseEvent& rEvent)
{
	// Hover belongs to flat buttons, and not to a drag coming in from
	// elsewhere.
	if (!m_bFlat || (rEvent.LeftIsDown() && !m_bHovered))
		return;
	set_hovered(true);
}

void CFlatButton::OnLeave(wxMouseEvent&)
{
	set_hovered(false);
}

// CaptureMouse() pushes onto wx's capture stack, so it is called only once and a single release in
// OnLeftUp() ends it.
void CFlatButton::OnLeftDown(wxMouseEvent&)
{
	if (m_bTakesFocus)
		SetFocus();
	m_bSelected = true;
	if (!HasCapture())
		CaptureMouse();
	Refresh();
}

// Motion is tracked only during a mouse press. For example, on a 40 x 20 button a pointer at (45,
// 10) lifts the button, and moving back inside presses it again.
void CFlatButton::OnMotion(wxMouseEvent& rEvent)
{
	if (!HasCapture())
		return;
	// Held down only while the pointer stays on the button.
	const bool bInside = wxRect(GetClientSize()).Contains(rEvent.GetPosition());
	if (bInside != m_bSelected) {
		m_bSelected = bInside;
		Refresh();
	}
}

// Only a release while the button is still shown held down (pointer inside) counts as a click. The
// press state is cleared before click(), so the handler sees the button up.
void CFlatButton::OnLeftUp(wxMouseEvent&)
{
	if (!HasCapture())
		return;
	ReleaseMouse();
	const bool bClick = m_bSelected;
	m_bSelected = false;
	Refresh();
	if (bClick)
		click();
}

// Without the capture no release will arrive, so the press ends here without a click.
void CFlatButton::OnCaptureLost(wxMouseCaptureLostEvent&)
{
	m_bSelected = false;
	m_bHovered = false;
	Refresh();
}

// A mouse press in progress keeps its capture and may still end in a click, so only a press
// without the capture (a held space bar) is dropped.
void CFlatButton::OnKillFocus(wxFocusEvent& rEvent)
{
	if (!HasCapture())
		m_bSelected = false;
	m_bHovered = false;
	Refresh();
	rEvent.Skip();
}

void CFlatButton::OnSetFocus(wxFocusEvent& rEvent)
{
	Refresh();
	rEvent.Skip();
}

// Keys other than space are skipped so navigation and dialog keys still work; an auto-repeated
// space only presses once.
void CFlatButton::OnKeyDown(wxKeyEvent& rEvent)
{
	if (rEvent.GetKeyCode() != WXK_SPACE) {
		rEvent.Skip();
		return;
	}
	if (!m_bSelected) {
		m_bSelected = true;
		Refresh();
	}
}

// While the mouse holds the capture, the press belongs to the mouse. A space release with no
// matching press, for example one held before the focus came, is passed on without a click.
void CFlatButton::OnKeyUp(wxKeyEvent& rEvent)
{
	if (rEvent.GetKeyCode() != WXK_SPACE || HasCapture() || !m_bSelected) {
		rEvent.Skip();
		return;
	}
	m_bSelected = false;
	Refresh();
	click();
}

// A window that goes inactive may send no leave event, so the hover is cleared here. Skip() lets
// the top-level window's own handling go on.
void CFlatButton::OnActivate(wxActivateEvent& rEvent)
{
	if (!rEvent.GetActive())
		set_hovered(false);
	rEvent.Skip();
}

// A disabled window gets no mouse release, so the hover, the press and the capture are dropped
// here to leave nothing stuck pressed.
void CFlatButton::DoEnable(bool bEnable)
{
	wxControl::DoEnable(bEnable);
	if (!bEnable) {
		m_bHovered = false;
		m_bSelected = false;
		if (HasCapture())
			ReleaseMouse();
	}
	Refresh();
}
