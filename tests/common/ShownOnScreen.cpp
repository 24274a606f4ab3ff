/*
 * Checks through X11 and GTK whether a wxWidgets window really is on screen: mapped, and under a
 * window manager placed inside its frame at the edges that manager published. It also checks that
 * the window is sized as wxWidgets believes, that every child has been given its own size, and
 * whether it holds focus. IsMappedOnScreen, IsShownAtItsSize and IsActiveOnScreen start from the
 * top-level parent's GdkWindow and return false when the display is not X11 or an X call fails.
 * ReadScreen reads screen pixels back into an RGB wxImage.
 */
#include "common/ShownOnScreen.h"

#include <algorithm>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <gdk/gdkx.h>
#include <gtk/gtk.h>
#include <wx/toplevel.h>
#include <wx/window.h>

namespace {

GdkWindow* top_gdk_window(wxWindow* pWindow)
{
	// A null window, or one without a native handle, yields null through the chain.
	wxWindow* pTop = pWindow ? wxGetTopLevelParent(pWindow) : nullptr;
	GtkWidget* pWidget = pTop ? static_cast<GtkWidget*>(pTop->GetHandle()) : nullptr;
	return pWidget ? gtk_widget_get_window(pWidget) : nullptr;
}

// The window manager's frame edges around the window, once it has said them.
bool frame_extents(Display* pDisplay, Window rWindow, long* pLeftRightTopBottom)
{
	// With only_if_exists True, an atom that nobody has created yet comes back as 0 and counts as
	// not found.
	const Atom rExtents = XInternAtom(pDisplay, "_NET_FRAME_EXTENTS", True);
	Atom rType = 0;
	int iFormat = 0;
	unsigned long ulItems = 0, ulAfter = 0;
	unsigned char* pData = nullptr;
	bool bFound = false;
	// Format-32 properties arrive on the client side as an array of long, even where long is 64
	// bits, hence the long* cast.
	if (rExtents != 0 && XGetWindowProperty(pDisplay, rWindow, rExtents, 0, 4, False, XA_CARDINAL, &rType, &iFormat,
							 &ulItems, &ulAfter, &pData) == Success && pData) {
		// Any other shape, such as a property not yet set (0 items), leaves bFound false; the data
		// is still freed.
		if (ulItems == 4 && iFormat == 32) {
			for (int i = 0; i < 4; i++)
				pLeftRightTopBottom[i] = reinterpret_cast<long*>(pData)[i];
			bFound = true;
		}
		XFree(pData);
	}
	return bFound;
}

bool has_window_manager(Display* pDisplay)
{
	const Atom rCheck = XInternAtom(pDisplay, "_NET_SUPPORTING_WM_CHECK", True);
	Atom rType = 0;
	int iFormat = 0;
	unsigned long ulItems = 0, ulAfter = 0;
	unsigned char* pData = nullptr;
	// A _NET_SUPPORTING_WM_CHECK property on the root window shows that a window manager is
	// running; if it is missing, ulItems is 0.
	const bool bFound = rCheck != 0
		&& XGetWindowProperty(pDisplay, DefaultRootWindow(pDisplay), rCheck, 0, 1, False, AnyPropertyType, &rType,
			   &iFormat, &ulItems, &ulAfter, &pData) == Success
		&& ulItems > 0;
	if (pData)
		XFree(pData);
	return bFound;
}

}

unsigned long OutermostXWindow(Display* pDisplay, unsigned long ulWindow)
{
	Window rWindow = ulWindow;
	for (;;) {
		Window rRoot = 0, rParent = 0;
		Window* pChildren = nullptr;
		unsigned int uiCount = 0;
		// The walk climbs until the parent is the root. The window just below the root is the
		// frame a reparenting manager adds, or the window itself if it was not reparented. A
		// failed query returns 0.
		if (!XQueryTree(pDisplay, rWindow, &rRoot, &rParent, &pChildren, &uiCount))
			return 0;
		if (pChildren)
			XFree(pChildren);
		if (rParent == rRoot || rParent == 0)
			return rWindow;
		rWindow = rParent;
	}
}

bool IsMappedOnScreen(wxWindow* pWindow)
{
	GdkWindow* pGdk = top_gdk_window(pWindow);
	// IsShownOnScreen is wxWidgets' view of the window; X must then report IsViewable, which
	// requires the window and all its ancestors to be mapped.
	if (!pWindow || !pWindow->IsShownOnScreen() || !pGdk || !GDK_IS_X11_WINDOW(pGdk))
		return false;
	Display* pDisplay = GDK_WINDOW_XDISPLAY(pGdk);
	const Window rOwn = GDK_WINDOW_XID(pGdk);
	XWindowAttributes rAttributes;
	if (!XGetWindowAttributes(pDisplay, rOwn, &rAttributes) || rAttributes.map_state != IsViewable)
		return false;
	// With no manager, no frame is expected, so being viewable is enough.
	if (!has_window_manager(pDisplay))
		return true;
	// Framed: the window sits inside the frame's edges, as the manager said.
	long alExtents[4];
	const Window rFrame = OutermostXWindow(pDisplay, rOwn);
	// A frame equal to the window itself means the manager has not reparented it yet, so it does
	// not count as shown.
	if (rFrame == 0 || rFrame == rOwn || !frame_extents(pDisplay, rOwn, alExtents))
		return false;
	Window rChild = 0;
	int x = 0, y = 0;
	XWindowAttributes rFrameAttributes;
	// Translating the window's origin into frame coordinates gives its offset inside the frame:
	// with extents left 2 and top 30 and a border of 0, x must be 2 and y must be 30.
	if (!XGetWindowAttributes(pDisplay, rFrame, &rFrameAttributes)
		|| !XTranslateCoordinates(pDisplay, rOwn, rFrame, 0, 0, &x, &y, &rChild))
		return false;
	// The frame's own border counts as its edge too.
	return x + rFrameAttributes.border_width == alExtents[0] && y + rFrameAttributes.border_width == alExtents[2];
}

bool IsShownAtItsSize(wxWindow* pWindow)
{
	if (!IsMappedOnScreen(pWindow))
		return false;
	GdkWindow* pGdk = top_gdk_window(pWindow);
	Display* pDisplay = GDK_WINDOW_XDISPLAY(pGdk);
	const Window rOwn = GDK_WINDOW_XID(pGdk);
	XWindowAttributes rAttributes;
	long alExtents[4] = { 0, 0, 0, 0 };
	// With no manager the extents stay zero, so the window's own size must equal the wxWidgets
	// size.
	if (!XGetWindowAttributes(pDisplay, rOwn, &rAttributes)
		|| (has_window_manager(pDisplay) && !frame_extents(pDisplay, rOwn, alExtents)))
		return false;
	// The program's size of a top-level window holds its frame's edges.
	const wxSize rSize = wxGetTopLevelParent(pWindow)->GetSize();
	// Example: an 800x600 window with extents 1, 1, 30, 1 must have a wxWidgets size of 802x631.
	return rAttributes.width + alExtents[0] + alExtents[1] == rSize.GetWidth()
		&& rAttributes.height + alExtents[2] + alExtents[3] == rSize.GetHeight();
}

bool IsLaidOut(wxWindow* pWindow)
{
	// The check recurses through the children. Top-level children and hidden or zero-sized
	// children are skipped; every other child's GTK allocation must equal its wxWidgets size. A
	// window with no children is laid out.
	for (wxWindow* pChild : pWindow->GetChildren()) {
		const wxSize rSize = pChild->GetSize();
		if (pChild->IsTopLevel() || !pChild->IsShown() || rSize.x <= 0 || rSize.y <= 0)
			continue;
		GtkAllocation rGiven;
		gtk_widget_get_allocation(static_cast<GtkWidget*>(pChild->GetHandle()), &rGiven);
		if (rGiven.width != rSize.x || rGiven.height != rSize.y || !IsLaidOut(pChild))
			return false;
	}
	return true;
}

bool IsActiveOnScreen(wxWindow* pWindow)
{
	wxWindow* pTop = pWindow ? wxGetTopLevelParent(pWindow) : nullptr;
	GtkWidget* pWidget = pTop ? static_cast<GtkWidget*>(pTop->GetHandle()) : nullptr;
	// gtk_window_is_active reports whether GTK considers this top-level window to hold the focus.
	return IsMappedOnScreen(pWindow) && pWidget && GTK_IS_WINDOW(pWidget) && gtk_window_is_active(GTK_WINDOW(pWidget));
}

wxImage ReadScreen(const wxRect& rRect)
{
	GdkDisplay* pGdk = gdk_display_get_default();
	// A non-X11 display or an empty rectangle gives an invalid, empty wxImage.
	if (!pGdk || !GDK_IS_X11_DISPLAY(pGdk) || rRect.IsEmpty())
		return wxImage();
	// What this process asked of the server is drawn before it is read.
	gdk_display_sync(pGdk);
	Display* pDisplay = GDK_DISPLAY_XDISPLAY(pGdk);
	// The image is read from the root window, so the rectangle is in screen coordinates and
	// captures whatever is drawn there.
	XImage* pImage = XGetImage(pDisplay, DefaultRootWindow(pDisplay), rRect.x, rRect.y, (unsigned)rRect.width,
		(unsigned)rRect.height, AllPlanes, ZPixmap);
	if (!pImage)
		return wxImage();
	std::vector<unsigned char> rRgb;
	XImageRgb(pImage, rRect.width, rRect.height, rRgb);
	wxImage rImage(rRect.width, rRect.height);
	// rRgb holds width*height*3 bytes in rows of RGB with no padding, the same layout as wxImage
	// data.
	std::copy(rRgb.begin(), rRgb.end(), rImage.GetData());
	XDestroyImage(pImage);
	return rImage;
}

void XImageRgb(XImage* pImage, int iWidth, int iHeight, std::vector<unsigned char>& rRgb)
{
	rRgb.clear();
	// The reserve is exact, since each pixel adds three bytes.
	rRgb.reserve((size_t)iWidth * iHeight * 3);
	for (int y = 0; y < iHeight; y++) {
		for (int x = 0; x < iWidth; x++) {
			// Red comes from bits 16–23, green from 8–15 and blue from 0–7: pixel 0x00FF8040 gives
			// FF 80 40.
			const unsigned long ulPixel = XGetPixel(pImage, x, y);
			rRgb.push_back((unsigned char)(ulPixel >> 16));
			rRgb.push_back((unsigned char)(ulPixel >> 8));
			rRgb.push_back((unsigned char)ulPixel);
		}
	}
}
