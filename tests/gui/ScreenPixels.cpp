// Reading the screen apart from the tests' other code: the X headers' names
// clash with the test framework's.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <gdk/gdk.h>

bool ReadScreenPixel(int x, int y, unsigned char* pRgb)
{
	gdk_display_sync(gdk_display_get_default());
	Display* pDisplay = XOpenDisplay(nullptr);
	if (!pDisplay)
		return false;
	XImage* pImage = XGetImage(pDisplay, DefaultRootWindow(pDisplay), x, y, 1, 1, AllPlanes, ZPixmap);
	if (pImage) {
		const unsigned long ulPixel = XGetPixel(pImage, 0, 0);
		pRgb[0] = (unsigned char)(ulPixel >> 16);
		pRgb[1] = (unsigned char)(ulPixel >> 8);
		pRgb[2] = (unsigned char)ulPixel;
		XDestroyImage(pImage);
	}
	XCloseDisplay(pDisplay);
	return pImage != nullptr;
}
