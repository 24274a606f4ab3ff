#include "XDisplay.h"

#include <algorithm>

#include <sys/select.h>

#include <chrono>

#include <X11/Xlib.h>
#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <gdk/gdkx.h>
#include <gtk/gtk.h>

namespace {

// The topmost shown window on the root.
Window topmost(Display* pDisplay)
{
	Window rRoot = 0, rParent = 0, rTop = 0;
	Window* pChildren = nullptr;
	unsigned int uiCount = 0;
	if (!XQueryTree(pDisplay, DefaultRootWindow(pDisplay), &rRoot, &rParent, &pChildren, &uiCount))
		return 0;
	// Children come bottom first.
	for (unsigned int i = uiCount; i-- > 0 && !rTop;) {
		XWindowAttributes rAttributes;
		if (XGetWindowAttributes(pDisplay, pChildren[i], &rAttributes) && rAttributes.map_state == IsViewable)
			rTop = pChildren[i];
	}
	if (pChildren)
		XFree(pChildren);
	return rTop;
}

Window own_window(void* pTopLevelWidget)
{
	GdkWindow* pGdkWindow = gtk_widget_get_window(static_cast<GtkWidget*>(pTopLevelWidget));
	return pGdkWindow ? GDK_WINDOW_XID(pGdkWindow) : 0;
}

}

void RaiseTopLevel(void* pTopLevelWidget)
{
	const Window rOwn = own_window(pTopLevelWidget);
	Display* pDisplay = rOwn ? XOpenDisplay(nullptr) : nullptr;
	if (!pDisplay)
		return;
	XRaiseWindow(pDisplay, rOwn);
	XSync(pDisplay, False);
	XCloseDisplay(pDisplay);
}

bool ReadScreenPixel(void* pTopLevelWidget, int x, int y, unsigned char* pRgb)
{
	std::vector<unsigned char> rRgb;
	if (!ReadScreenRect(pTopLevelWidget, x, y, 1, 1, rRgb))
		return false;
	std::copy(rRgb.begin(), rRgb.end(), pRgb);
	return true;
}

bool ReadScreenRect(void* pTopLevelWidget, int x, int y, int iWidth, int iHeight, std::vector<unsigned char>& rRgb)
{
	gdk_display_sync(gdk_display_get_default());
	const Window rOwn = own_window(pTopLevelWidget);
	Display* pDisplay = rOwn ? XOpenDisplay(nullptr) : nullptr;
	if (!pDisplay)
		return false;
	bool bRead = false;
	if (topmost(pDisplay) == rOwn) {
		if (XImage* pImage = XGetImage(pDisplay, DefaultRootWindow(pDisplay), x, y, (unsigned)iWidth,
				(unsigned)iHeight, AllPlanes, ZPixmap)) {
			rRgb.clear();
			for (int j = 0; j < iHeight; j++) {
				for (int i = 0; i < iWidth; i++) {
					const unsigned long ulPixel = XGetPixel(pImage, i, j);
					rRgb.push_back((unsigned char)(ulPixel >> 16));
					rRgb.push_back((unsigned char)(ulPixel >> 8));
					rRgb.push_back((unsigned char)ulPixel);
				}
			}
			XDestroyImage(pImage);
			bRead = topmost(pDisplay) == rOwn;
		}
	}
	XCloseDisplay(pDisplay);
	return bRead;
}

namespace {

// The process a window says it belongs to, -1 when it does not say.
long window_process(Display* pDisplay, Window rWindow)
{
	const Atom rPid = XInternAtom(pDisplay, "_NET_WM_PID", True);
	Atom rType = 0;
	int iFormat = 0;
	unsigned long ulItems = 0, ulAfter = 0;
	unsigned char* pData = nullptr;
	long lProcess = -1;
	if (rPid != 0 && XGetWindowProperty(pDisplay, rWindow, rPid, 0, 1, False, XA_CARDINAL, &rType, &iFormat,
						 &ulItems, &ulAfter, &pData) == 0 && pData) {
		if (ulItems == 1 && iFormat == 32)
			lProcess = *reinterpret_cast<long*>(pData);
		XFree(pData);
	}
	return lProcess;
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
		if (window_process(pDisplay, pChildren[i]) != lProcess)
			continue;
		// Names change after the window shows: watch them too.
		XSelectInput(pDisplay, pChildren[i], PropertyChangeMask);
		char* szName = nullptr;
		if (XFetchName(pDisplay, pChildren[i], &szName) && szName) {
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

std::string WaitForTopLevelWindow(const std::vector<std::string>& rNames, long lProcess, int iMilliseconds)
{
	Display* pDisplay = XOpenDisplay(nullptr);
	if (!pDisplay)
		return std::string();
	XSelectInput(pDisplay, DefaultRootWindow(pDisplay), SubstructureNotifyMask);
	const auto rEnd = std::chrono::steady_clock::now() + std::chrono::milliseconds(iMilliseconds);
	std::string sFound = shown_window(pDisplay, rNames, lProcess);
	while (sFound.empty()) {
		const auto rLeft = std::chrono::duration_cast<std::chrono::microseconds>(rEnd - std::chrono::steady_clock::now());
		if (rLeft.count() <= 0)
			break;
		// Wait for the display to report something, then look again.
		if (!XPending(pDisplay)) {
			const int iFd = ConnectionNumber(pDisplay);
			fd_set rFds;
			FD_ZERO(&rFds);
			FD_SET(iFd, &rFds);
			timeval rTimeout = { (time_t)(rLeft.count() / 1000000), (suseconds_t)(rLeft.count() % 1000000) };
			if (select(iFd + 1, &rFds, nullptr, nullptr, &rTimeout) <= 0)
				continue;
		}
		while (XPending(pDisplay)) {
			XEvent rEvent;
			XNextEvent(pDisplay, &rEvent);
		}
		sFound = shown_window(pDisplay, rNames, lProcess);
	}
	XCloseDisplay(pDisplay);
	return sFound;
}
