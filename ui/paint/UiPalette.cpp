/*
 * Builds a UiPalette either from the desktop's current system colours and metrics or from fixed
 * constants that do not depend on the machine. Scroll-bar sizes the system cannot report are
 * replaced by a default.
 */
#include "ui/paint/UiPalette.h"

#include <wx/gdicmn.h>
#include <wx/settings.h>

namespace {

ColorRef system_colour(wxSystemColour eIndex)
{
	return ToColorRef(wxSystemSettings::GetColour(eIndex));
}

// Any metric of zero or less is replaced by the fallback, so the returned size is always positive
// as long as the fallback is.
int system_size(wxSystemMetric eIndex, int iFallback)
{
	int i = wxSystemSettings::GetMetric(eIndex);
	return i > 0 ? i : iFallback;
}

}

UiPalette UiPalette::FromSystem()
{
	UiPalette r;
	r.m_cButtonFace = system_colour(wxSYS_COLOUR_BTNFACE);
	r.m_cButtonShadow = system_colour(wxSYS_COLOUR_BTNSHADOW);
	r.m_cButtonHighlight = system_colour(wxSYS_COLOUR_BTNHIGHLIGHT);
	r.m_cHighlight = system_colour(wxSYS_COLOUR_HIGHLIGHT);
	r.m_cHighlightText = system_colour(wxSYS_COLOUR_HIGHLIGHTTEXT);
	r.m_cButtonText = system_colour(wxSYS_COLOUR_BTNTEXT);
	r.m_cWindow = system_colour(wxSYS_COLOUR_WINDOW);
	r.m_cWindowText = system_colour(wxSYS_COLOUR_WINDOWTEXT);
	// GTK may not know a size before a scroll bar was shown; these are the
	// classic ones.
	r.m_iVScrollWidth = system_size(wxSYS_VSCROLL_X, 16);
	r.m_iHScrollHeight = system_size(wxSYS_HSCROLL_Y, 16);
	// wxDisplayDepth gives the display's bits per pixel; it has no fallback, unlike the sizes.
	r.m_iDisplayDepth = wxDisplayDepth();
	return r;
}

UiPalette UiPalette::Classic()
{
	UiPalette r;
	// Every field gets a constant, so a test sees the same palette on any desktop or theme.
	r.m_cButtonFace = 0xC0C0C0;
	r.m_cButtonShadow = 0x808080;
	r.m_cButtonHighlight = 0xFFFFFF;
	r.m_cHighlight = 0x800000;
	r.m_cHighlightText = 0xFFFFFF;
	r.m_cButtonText = 0x000000;
	r.m_cWindow = 0xFFFFFF;
	r.m_cWindowText = 0x000000;
	r.m_iVScrollWidth = 16;
	r.m_iHScrollHeight = 16;
	r.m_iDisplayDepth = 24;
	return r;
}
