#pragma once
#include <functional>

class wxTopLevelWindow;
class wxWindow;
struct _GtkWidget;

// GTK's own focus widget of a top-level window, which it keeps while the
// window is inactive (wx then tells no focus at all); null for none.
_GtkWidget* TopLevelFocusWidget(wxWindow* pTopLevel);

// Whether the GTK widget is the window's own widget or inside it.
bool IsWidgetInWindow(_GtkWidget* pWidget, wxWindow* pWindow);

// Keeps a top-level window's keyboard in a window that acts on keys: the one
// the user last clicked or typed in (or our code gave it to), while it is
// still in this window and usable, otherwise the home window.
//
// GTK breaks that in three ways, all caught here. It leaves the window with
// no focused window when the one that had the keyboard is hidden, destroyed,
// moved into another top-level window or made insensitive (every window is
// while a progress window or a dialog holds the program up). It gives the
// keyboard to the first window that takes it, a bar's row, when the window
// is first shown. And a focus set while the window is insensitive is lost.
// So the keyboard is checked after every focus change, whenever the window
// is activated and whenever it becomes usable again: after what caused it is
// done (a window that gives the keyboard to another one on its way out keeps
// that choice), before the next input is handled.
//
// A key no window acts on leaves the keyboard where it is: GTK's default
// handling of an arrow or Tab that no window took moves it to a neighbour,
// which the desktop the program follows never does. Alt with a menu's letter
// and F10 still open the menus.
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
	static void on_state(void* pWindow, void* pSpec, void* pData);
	static void on_move_focus(void* pWindow, int iDirection, void* pData);
	static int on_idle(void* pData);
	bool chosen(_GtkWidget* pFocus) const;
	bool usable(_GtkWidget* pWidget) const;
	void remember(_GtkWidget* pWidget);
	void schedule();
	void take_home();

	wxTopLevelWindow* m_pTop;
	std::function<wxWindow*()> m_fHome;
	// The window last given the keyboard on purpose; cleared when it is freed.
	_GtkWidget* m_pChosen;
	bool m_bPlacing;
	unsigned long m_ulSetFocus;
	unsigned long m_ulActive;
	unsigned long m_ulSensitive;
	unsigned long m_ulMoveFocus;
	unsigned m_uIdle;
};
