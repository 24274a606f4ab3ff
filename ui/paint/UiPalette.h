#pragma once
// The system colours and sizes the custom-drawn windows use. Windows take
// one of these instead of asking the system while they draw, so tests can
// give fixed values and not depend on the desktop theme.
#include "ui/paint/ColorRef.h"

struct UiPalette
{
	ColorRef m_cButtonFace;
	ColorRef m_cButtonShadow;
	ColorRef m_cButtonHighlight;  // the light edge of 3-D frames
	ColorRef m_cHighlight;        // selected items
	ColorRef m_cHighlightText;
	ColorRef m_cButtonText;
	ColorRef m_cWindow;
	ColorRef m_cWindowText;
	int m_iVScrollWidth;   // width of a vertical scroll bar
	int m_iHScrollHeight;  // height of a horizontal scroll bar
	int m_iDisplayDepth;   // bits per pixel of the display

	// The desktop's values.
	static UiPalette FromSystem();
	// Classic grey values, for tests.
	static UiPalette Classic();
};
