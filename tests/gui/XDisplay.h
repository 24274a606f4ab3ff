#pragma once
// What the window tests read from the display through an X connection of
// their own, kept apart from the tests' other code: the X headers' names
// clash with the test framework's.
#include <string>
#include <vector>

// Windows of other programs come and go on the test display: a top-level
// window (a GtkWidget*) is raised, and its pixels are read from the screen
// only while it is the topmost window.
void RaiseTopLevel(void* pTopLevelWidget);
// The screen's pixel at (x, y), once the program's drawing has reached the
// display (the window system's own readers cache the screen); false when the
// window was not the topmost throughout or the display cannot be read.
bool ReadScreenPixel(void* pTopLevelWidget, int x, int y, unsigned char* pRgb);
// The same for a rectangle: its pixels row by row, three bytes each.
bool ReadScreenRect(void* pTopLevelWidget, int x, int y, int iWidth, int iHeight, std::vector<unsigned char>& rRgb);

// A window's own pixels (a widget's X window, not the screen under it), so
// what another window of the display covers does not matter; and where the
// window lies on the root and the screen's size. False when they cannot be
// read.
bool ReadWindowRect(void* pWidget, int x, int y, int iWidth, int iHeight, std::vector<unsigned char>& rRgb);
struct WindowPlaceS
{
	int m_iX = 0, m_iY = 0, m_iWidth = 0, m_iHeight = 0;
	int m_iScreenWidth = 0, m_iScreenHeight = 0;
};
bool WindowPlace(void* pWidget, WindowPlaceS& rPlace);

// The shown pop-up of the process that lies topmost: an override-redirect
// window on the root, such as an open menu's; where it lies and its size as
// the display has it. False when none is shown.
bool ShownPopupWindow(long lProcess, WindowPlaceS& rPlace);

// Waits for a top-level window of the process whose name is one of the names
// to be shown, handling the display's events as they come; its name, or
// empty when none came within the time.
std::string WaitForTopLevelWindow(const std::vector<std::string>& rNames, long lProcess, int iMilliseconds);

// Whether the first top-level window (a GtkWidget*) lies above the second in
// the screen's stacking order, as the window manager stacked their frames;
// false when either is not on the screen.
bool IsStackedAbove(void* pUpperTopLevel, void* pLowerTopLevel);
