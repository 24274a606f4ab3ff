/*
 * Gives the window tests a view of the X display through Xlib connections of their own; every
 * public function opens one with XOpenDisplay and closes it before returning. A GTK widget's X
 * window is found through GDK, and its frame through OutermostXWindow. XQueryTree lists the root's
 * children bottom first, and topmost, ShownPopupWindow and IsStackedAbove read the stacking order
 * from that list. Screen reads check that the frame is topmost before and after the grab. The
 * waits select notifications on the root and let wait_on_display drain events until a condition
 * holds or time runs out, and a window's process comes from its _NET_WM_PID property.
 */
#include "XDisplay.h"

#include "common/ShownOnScreen.h"

#include <algorithm>

#include <sys/select.h>

#include <chrono>
#include <functional>

#include <X11/Xlib.h>
#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <gdk/gdkx.h>
#include <gtk/gtk.h>

namespace {

// The topmost shown window on the root over the rectangle (a window
// manager keeps small windows of its own off the screen).
Window topmost(Display* pDisplay, int x, int y, int iWidth, int iHeight)
{
	Window rRoot = 0, rParent = 0, rTop = 0;
	Window* pChildren = nullptr;
	unsigned int uiCount = 0;
	// Only the root's direct children are searched, so the answer is a frame or an unframed
	// window, never a client inside a frame; 0 when the query fails or nothing viewable overlaps.
	if (!XQueryTree(pDisplay, DefaultRootWindow(pDisplay), &rRoot, &rParent, &pChildren, &uiCount))
		return 0;
	// Children come bottom first.
	for (unsigned int i = uiCount; i-- > 0 && !rTop;) {
		// Counting down visits the highest child first, and the loop stops at the first overlap,
		// so rTop is the highest viewable window over the rectangle.
		XWindowAttributes a;
		if (!XGetWindowAttributes(pDisplay, pChildren[i], &a) || a.map_state != IsViewable)
			continue;
		// The border counts on both sides, and the overlap test is strict: a window ending at x =
		// 100 does not overlap a rectangle starting at x = 100, since 100 < 100 fails.
		const int iRight = a.x + a.width + 2 * a.border_width, iBottom = a.y + a.height + 2 * a.border_width;
		if (a.x < x + iWidth && x < iRight && a.y < y + iHeight && y < iBottom)
			rTop = pChildren[i];
	}
	// XQueryTree may leave the list null when the root has no children, so it is freed only when
	// given.
	if (pChildren)
		XFree(pChildren);
	return rTop;
}

Window own_window(void* pTopLevelWidget)
{
	GdkWindow* pGdkWindow = gtk_widget_get_window(static_cast<GtkWidget*>(pTopLevelWidget));
	// 0 when the widget has no GdkWindow yet; the public functions then open no display and give
	// up.
	return pGdkWindow ? GDK_WINDOW_XID(pGdkWindow) : 0;
}

// Whether the window's frame is the topmost over the rectangle; over the
// whole frame when the rectangle is empty.
bool is_topmost(Display* pDisplay, Window rOwn, int x = 0, int y = 0, int iWidth = 0, int iHeight = 0)
{
	// The root lists the frame, not the client window, so the frame is what is compared with
	// topmost's answer.
	const Window rFrame = OutermostXWindow(pDisplay, rOwn);
	XWindowAttributes a;
	if (rFrame == 0 || !XGetWindowAttributes(pDisplay, rFrame, &a))
		return false;
	// With the default empty rectangle, the frame's own position and size from its attributes are
	// used.
	if (iWidth <= 0 || iHeight <= 0)
		return topmost(pDisplay, a.x, a.y, a.width, a.height) == rFrame;
	return topmost(pDisplay, x, y, iWidth, iHeight) == rFrame;
}

// Handles the display's events (those selected by the caller) until the
// condition holds or the time is up; the condition's last answer.
bool wait_on_display(Display* pDisplay, const std::function<bool()>& fDone, int iMilliseconds)
{
	const auto rEnd = std::chrono::steady_clock::now() + std::chrono::milliseconds(iMilliseconds);
	// The condition is checked before any waiting, so one that already holds returns at once, and
	// a zero time still gets one answer.
	bool bDone = fDone();
	while (!bDone) {
		const auto rLeft = std::chrono::duration_cast<std::chrono::microseconds>(rEnd - std::chrono::steady_clock::now());
		if (rLeft.count() <= 0)
			break;
		// Wait for the display to report something, then look again.
		if (!XPending(pDisplay)) {
			const int iFd = ConnectionNumber(pDisplay);
			fd_set rFds;
			FD_ZERO(&rFds);
			FD_SET(iFd, &rFds);
			// The remaining time is split for select: for example, 1500000 µs left becomes 1 s and
			// 500000 µs.
			timeval rTimeout = { (time_t)(rLeft.count() / 1000000), (suseconds_t)(rLeft.count() % 1000000) };
			// On a timeout or an interrupted select, control goes back to the top of the loop,
			// where the deadline ends it.
			if (select(iFd + 1, &rFds, nullptr, nullptr, &rTimeout) <= 0)
				continue;
		}
		// The events are read and dropped; their arrival only shows that something changed, and
		// fDone asks the server afresh.
		while (XPending(pDisplay)) {
			XEvent rEvent;
			XNextEvent(pDisplay, &rEvent);
		}
		bDone = fDone();
	}
	return bDone;
}

}

void RaiseTopLevel(void* pTopLevelWidget)
{
	const Window rOwn = own_window(pTopLevelWidget);
	Display* pDisplay = rOwn ? XOpenDisplay(nullptr) : nullptr;
	if (!pDisplay)
		return;
	const Window rRootWindow = DefaultRootWindow(pDisplay);
	// Root substructure notifications report the mapping and restacking of its children, which
	// wakes wait_on_display.
	XSelectInput(pDisplay, rRootWindow, SubstructureNotifyMask);
	// A frame that is already topmost over itself gets no request and no wait.
	if (!is_topmost(pDisplay, rOwn)) {
		XRaiseWindow(pDisplay, rOwn);
		// A window manager raises a window on a pager's request to activate it.
		XEvent rEvent = {};
		rEvent.xclient.type = ClientMessage;
		rEvent.xclient.window = rOwn;
		rEvent.xclient.message_type = XInternAtom(pDisplay, "_NET_ACTIVE_WINDOW", False);
		rEvent.xclient.format = 32;
		// Source indication 2 marks the activation as a pager's in the EWMH convention, and
		// CurrentTime serves as the timestamp.
		rEvent.xclient.data.l[0] = 2;
		rEvent.xclient.data.l[1] = CurrentTime;
		// The message goes to the root with the redirect mask, where the window manager listens
		// for such requests.
		XSendEvent(pDisplay, rRootWindow, False, SubstructureRedirectMask | SubstructureNotifyMask, &rEvent);
		// XSync pushes the raise and the message to the server before the wait starts.
		XSync(pDisplay, False);
		// The wait lasts up to two seconds, and its answer is not returned, so callers check the
		// stacking themselves.
		wait_on_display(pDisplay, [&] { return is_topmost(pDisplay, rOwn); }, 2000);
	}
	XCloseDisplay(pDisplay);
}

bool ReadScreenPixel(void* pTopLevelWidget, int x, int y, unsigned char* pRgb)
{
	std::vector<unsigned char> rRgb;
	// pRgb receives the three bytes that a 1×1 read yields and must have room for them.
	if (!ReadScreenRect(pTopLevelWidget, x, y, 1, 1, rRgb))
		return false;
	std::copy(rRgb.begin(), rRgb.end(), pRgb);
	return true;
}

bool ReadWindowRect(void* pWidget, int x, int y, int iWidth, int iHeight, std::vector<unsigned char>& rRgb)
{
	// Syncing GTK's own connection makes its drawing reach the server before this separate
	// connection reads.
	gdk_display_sync(gdk_display_get_default());
	const Window rOwn = own_window(pWidget);
	Display* pDisplay = rOwn ? XOpenDisplay(nullptr) : nullptr;
	if (!pDisplay)
		return false;
	bool bRead = false;
	// x and y are relative to the widget's X window, whose own contents are read, not the screen
	// above it.
	if (XImage* pImage = XGetImage(pDisplay, rOwn, x, y, (unsigned)iWidth, (unsigned)iHeight, AllPlanes, ZPixmap)) {
		XImageRgb(pImage, iWidth, iHeight, rRgb);
		XDestroyImage(pImage);
		bRead = true;
	}
	XCloseDisplay(pDisplay);
	return bRead;
}

bool WindowPlace(void* pWidget, WindowPlaceS& rPlace)
{
	gdk_display_sync(gdk_display_get_default());
	const Window rOwn = own_window(pWidget);
	Display* pDisplay = rOwn ? XOpenDisplay(nullptr) : nullptr;
	if (!pDisplay)
		return false;
	const Window rRoot = DefaultRootWindow(pDisplay);
	XWindowAttributes rOwnAttributes, rRootAttributes;
	Window rChild = 0;
	// The window's origin (0, 0) is translated to root coordinates to give its place; the root's
	// size is the screen's. Width, height and screen size are filled in only when all three calls
	// succeed.
	const bool bFound = XGetWindowAttributes(pDisplay, rOwn, &rOwnAttributes)
		&& XGetWindowAttributes(pDisplay, rRoot, &rRootAttributes)
		&& XTranslateCoordinates(pDisplay, rOwn, rRoot, 0, 0, &rPlace.m_iX, &rPlace.m_iY, &rChild);
	if (bFound) {
		rPlace.m_iWidth = rOwnAttributes.width;
		rPlace.m_iHeight = rOwnAttributes.height;
		rPlace.m_iScreenWidth = rRootAttributes.width;
		rPlace.m_iScreenHeight = rRootAttributes.height;
	}
	XCloseDisplay(pDisplay);
	return bFound;
}

bool ReadScreenRect(void* pTopLevelWidget, int x, int y, int iWidth, int iHeight, std::vector<unsigned char>& rRgb)
{
	gdk_display_sync(gdk_display_get_default());
	const Window rOwn = own_window(pTopLevelWidget);
	Display* pDisplay = rOwn ? XOpenDisplay(nullptr) : nullptr;
	if (!pDisplay)
		return false;
	bool bRead = false;
	// Reading the root gives what is on screen, so the frame must be topmost over the rectangle,
	// or nothing is grabbed.
	if (is_topmost(pDisplay, rOwn, x, y, iWidth, iHeight)) {
		if (XImage* pImage = XGetImage(pDisplay, DefaultRootWindow(pDisplay), x, y, (unsigned)iWidth,
				(unsigned)iHeight, AllPlanes, ZPixmap)) {
			XImageRgb(pImage, iWidth, iHeight, rRgb);
			XDestroyImage(pImage);
			// The frame is checked again after the grab, so the read counts only if no window came
			// over the rectangle in the meantime; rRgb is filled either way.
			bRead = is_topmost(pDisplay, rOwn, x, y, iWidth, iHeight);
		}
	}
	XCloseDisplay(pDisplay);
	return bRead;
}

namespace {

// The process a window says it belongs to, -1 when it does not say.
long window_process(Display* pDisplay, Window rWindow)
{
	// With True, an atom that was never interned yields 0, and then no window can have the
	// property.
	const Atom rPid = XInternAtom(pDisplay, "_NET_WM_PID", True);
	Atom rType = 0;
	int iFormat = 0;
	unsigned long ulItems = 0, ulAfter = 0;
	unsigned char* pData = nullptr;
	long lProcess = -1;
	// One 32-bit CARDINAL is requested; Xlib hands format-32 data back as longs, hence the long
	// read.
	if (rPid != 0 && XGetWindowProperty(pDisplay, rWindow, rPid, 0, 1, False, XA_CARDINAL, &rType, &iFormat,
						 &ulItems, &ulAfter, &pData) == 0 && pData) {
		if (ulItems == 1 && iFormat == 32)
			lProcess = *reinterpret_cast<long*>(pData);
		XFree(pData);
	}
	return lProcess;
}

// The window under the root's child that a program made: the child itself,
// or a window inside the window manager's frame; 0 when there is none.
Window client_of(Display* pDisplay, Window rWindow, int iDepth)
{
	// The first window carrying a PID is taken as the client; otherwise the search goes depth
	// first through the children until iDepth reaches 0.
	if (window_process(pDisplay, rWindow) >= 0)
		return rWindow;
	if (iDepth == 0)
		return 0;
	Window rRoot = 0, rParent = 0, rFound = 0;
	Window* pChildren = nullptr;
	unsigned int uiCount = 0;
	if (!XQueryTree(pDisplay, rWindow, &rRoot, &rParent, &pChildren, &uiCount))
		return 0;
	for (unsigned int i = 0; i < uiCount && !rFound; i++)
		rFound = client_of(pDisplay, pChildren[i], iDepth - 1);
	if (pChildren)
		XFree(pChildren);
	return rFound;
}

// The name of a shown top-level window of the process that is one of the
// names, or empty.
std::string shown_window(Display* pDisplay, const std::vector<std::string>& rNames, long lProcess)
{
	Window rRoot = 0, rParent = 0;
	Window* pChildren = nullptr;
	unsigned int uiCount = 0;
	std::string sFound;
	if (!XQueryTree(pDisplay, DefaultRootWindow(pDisplay), &rRoot, &rParent, &pChildren, &uiCount))
		return sFound;
	for (unsigned int i = 0; i < uiCount && sFound.empty(); i++) {
		XWindowAttributes rAttributes;
		if (!XGetWindowAttributes(pDisplay, pChildren[i], &rAttributes) || rAttributes.map_state != IsViewable)
			continue;
		// A depth of 3 looks up to three levels below the root's child for the client.
		const Window rClient = client_of(pDisplay, pChildren[i], 3);
		if (!rClient || window_process(pDisplay, rClient) != lProcess)
			continue;
		// Names change after the window shows: watch them too.
		XSelectInput(pDisplay, rClient, PropertyChangeMask);
		char* szName = nullptr;
		// XFetchName reads WM_NAME, and a window without a name is passed over; names must match
		// exactly.
		if (XFetchName(pDisplay, rClient, &szName) && szName) {
			for (const std::string& sName : rNames) {
				if (sName == szName)
					sFound = sName;
			}
			XFree(szName);
		}
	}
	if (pChildren)
		XFree(pChildren);
	return sFound;
}

}

bool ShownPopupWindow(long lProcess, WindowPlaceS& rPlace)
{
	gdk_display_sync(gdk_display_get_default());
	Display* pDisplay = XOpenDisplay(nullptr);
	if (!pDisplay)
		return false;
	Window rRoot = 0, rParent = 0;
	Window* pChildren = nullptr;
	unsigned int uiCount = 0;
	bool bFound = false;
	XWindowAttributes rRootAttributes;
	if (XGetWindowAttributes(pDisplay, DefaultRootWindow(pDisplay), &rRootAttributes)
		&& XQueryTree(pDisplay, DefaultRootWindow(pDisplay), &rRoot, &rParent, &pChildren, &uiCount)) {
		// Children come bottom first.
		for (unsigned int i = uiCount; i-- > 0 && !bFound;) {
			XWindowAttributes a;
			// Override-redirect windows bypass the window manager and sit unframed on the root, as
			// menus do. The highest viewable one owned by the process is taken.
			if (!XGetWindowAttributes(pDisplay, pChildren[i], &a) || a.map_state != IsViewable
				|| !a.override_redirect || window_process(pDisplay, pChildren[i]) != lProcess)
				continue;
			rPlace.m_iX = a.x;
			rPlace.m_iY = a.y;
			rPlace.m_iWidth = a.width;
			rPlace.m_iHeight = a.height;
			rPlace.m_iScreenWidth = rRootAttributes.width;
			rPlace.m_iScreenHeight = rRootAttributes.height;
			bFound = true;
		}
	}
	if (pChildren)
		XFree(pChildren);
	XCloseDisplay(pDisplay);
	return bFound;
}

std::string WaitForTopLevelWindow(const std::vector<std::string>& rNames, long lProcess, int iMilliseconds)
{
	Display* pDisplay = XOpenDisplay(nullptr);
	if (!pDisplay)
		return std::string();
	// Mapping on the root wakes the wait, and shown_window adds property watches on the clients it
	// finds, so a later rename wakes it too.
	XSelectInput(pDisplay, DefaultRootWindow(pDisplay), SubstructureNotifyMask);
	std::string sFound;
	wait_on_display(pDisplay, [&] {
		sFound = shown_window(pDisplay, rNames, lProcess);
		return !sFound.empty();
	}, iMilliseconds);
	XCloseDisplay(pDisplay);
	return sFound;
}

bool IsStackedAbove(void* pUpperTopLevel, void* pLowerTopLevel)
{
	const Window rUpper = own_window(pUpperTopLevel), rLower = own_window(pLowerTopLevel);
	Display* pDisplay = rUpper && rLower ? XOpenDisplay(nullptr) : nullptr;
	if (!pDisplay)
		return false;
	const Window rUpperFrame = OutermostXWindow(pDisplay, rUpper), rLowerFrame = OutermostXWindow(pDisplay, rLower);
	Window rRoot = 0, rParent = 0;
	Window* pChildren = nullptr;
	unsigned int uiCount = 0;
	long lUpper = -1, lLower = -1;
	if (XQueryTree(pDisplay, DefaultRootWindow(pDisplay), &rRoot, &rParent, &pChildren, &uiCount)) {
		// Children come bottom first; only shown frames count.
		for (unsigned int i = 0; i < uiCount; i++) {
			XWindowAttributes a;
			if (!XGetWindowAttributes(pDisplay, pChildren[i], &a) || a.map_state != IsViewable)
				continue;
			if (pChildren[i] == rUpperFrame)
				lUpper = i;
			if (pChildren[i] == rLowerFrame)
				lLower = i;
		}
	}
	if (pChildren)
		XFree(pChildren);
	XCloseDisplay(pDisplay);
	// The higher index in the bottom-first list lies above: upper at 5 and lower at 2 gives true.
	// A frame that is not viewable keeps -1, and the answer is false.
	return lUpper >= 0 && lLower >= 0 && lUpper > lLower;
}
