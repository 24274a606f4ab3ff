#pragma once
// Under a window manager a shown top-level window is framed, mapped and
// focused later, when the manager gets to it: the mouse capture, pixels
// read back, positions and keys need it to be there. Tests wait for it on
// events. (The X headers stay in the source: their names clash with the
// test framework's.)
#include <wx/gdicmn.h>
#include <wx/image.h>

#include <vector>

class wxWindow;
struct _XDisplay;
struct _XImage;

// True once the window's top-level window is viewable on the display and,
// when a window manager runs, sits in the manager's frame where it stays.
bool IsMappedOnScreen(wxWindow* pWindow);
// True once the window's top-level window is mapped and the display has it,
// in its frame, at the size the program gave it: the window manager has done
// what the program asked, and the places of its children on the screen hold.
bool IsShownAtItsSize(wxWindow* pWindow);
// True once GTK has laid the window out as wx sized it: every shown child
// with an area got the size wx gave it. (GTK lays out on its own clock,
// after wx sized the windows; a child without an area is left alone by
// GTK, and so are its children.)
bool IsLaidOut(wxWindow* pWindow);
// True once the window's top-level window is mapped and has the keyboard
// focus on the display.
bool IsActiveOnScreen(wxWindow* pWindow);
// The root's child that holds the X window: a window manager's frame, or
// the window itself; 0 when the window is gone.
unsigned long OutermostXWindow(_XDisplay* pDisplay, unsigned long ulWindow);
// The screen's pixels in the rectangle as the display shows them now, read
// from the server. (A screen device context reads the root through a cairo
// surface that keeps its first picture: every later read in the process
// hands that back, windows long gone and all.) An empty image when the
// rectangle is not on the screen.
wxImage ReadScreen(const wxRect& rRect);
// An image read from the display, row by row, three bytes (red, green,
// blue) a pixel.
void XImageRgb(_XImage* pImage, int iWidth, int iHeight, std::vector<unsigned char>& rRgb);
