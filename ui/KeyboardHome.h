#pragma once
#include <functional>

class wxTopLevelWindow;
class wxWindow;
struct _GtkWidget;

// GTK's own focus widget of a top-level window, which it keeps while the
// window is inactive (wx then tells no focus at all); null for none.
_GtkWidget* TopLevelFocusWidget(wxWindow* pTopLevel);

// Keeps a top-level window's keyboard in one of its own windows. GTK leaves
// a top-level window with no focused window when the one that had the
// keyboard is hidden, destroyed or moved into another top-level window, and
// then no key reaches the window's shortcuts. Whenever that happens, and
// whenever the window is activated with none focused, the home window takes
// the keyboard: after what caused it is done (a window that gives the
// keyboard to another one on its way out keeps that choice), before the next
// input is handled.
class KeyboardHome
{
public:
	// fHome names the home window at the time (null while there is none).
	KeyboardHome(wxTopLevelWindow* pTop, std::function<wxWindow*()> fHome);
	~KeyboardHome();
	KeyboardHome(const KeyboardHome&) = delete;
	KeyboardHome& operator=(const KeyboardHome&) = delete;

private:
	static void on_set_focus(void* pWindow, void* pFocus, void* pData);
	static void on_active(void* pWindow, void* pSpec, void* pData);
	static int on_idle(void* pData);
	void schedule();
	void take_home();

	wxTopLevelWindow* m_pTop;
	std::function<wxWindow*()> m_fHome;
	unsigned long m_ulSetFocus;
	unsigned long m_ulActive;
	unsigned m_uIdle;
};
