#include "ui/KeyboardHome.h"

#include <wx/toplevel.h>
#include <wx/window.h>

#include <gtk/gtk.h>

namespace {

GtkWindow* gtk_top(wxWindow* pTop)
{
	GtkWidget* pWidget = pTop ? static_cast<GtkWidget*>(pTop->GetHandle()) : nullptr;
	return pWidget && GTK_IS_WINDOW(pWidget) ? GTK_WINDOW(pWidget) : nullptr;
}

// Whether the widget is the window's own, not one of a child window's.
bool owns(wxWindow* pWindow, GtkWidget* pWidget)
{
	if (!IsWidgetInWindow(pWidget, pWindow))
		return false;
	for (wxWindow* pChild : pWindow->GetChildren()) {
		if (!pChild->IsTopLevel() && IsWidgetInWindow(pWidget, pChild))
			return false;
	}
	return true;
}

// A press or release of a button or key in the top-level window: the user
// gives the keyboard to where they click or type.
bool by_user_input(GtkWindow* pTop)
{
	GdkEvent* pEvent = gtk_get_current_event();
	if (!pEvent)
		return false;
	bool bInput = false;
	switch (pEvent->type) {
	case GDK_BUTTON_PRESS:
	case GDK_2BUTTON_PRESS:
	case GDK_3BUTTON_PRESS:
	case GDK_BUTTON_RELEASE:
	case GDK_KEY_PRESS:
	case GDK_KEY_RELEASE:
	case GDK_TOUCH_BEGIN:
	case GDK_TOUCH_END:
		bInput = pEvent->any.window
			&& gdk_window_get_toplevel(pEvent->any.window) == gtk_widget_get_window(GTK_WIDGET(pTop));
		break;
	default:
		break;
	}
	gdk_event_free(pEvent);
	return bInput;
}

}

GtkWidget* TopLevelFocusWidget(wxWindow* pTopLevel)
{
	GtkWindow* pWindow = gtk_top(pTopLevel);
	return pWindow ? gtk_window_get_focus(pWindow) : nullptr;
}

bool IsWidgetInWindow(GtkWidget* pWidget, wxWindow* pWindow)
{
	GtkWidget* pHandle = pWindow ? static_cast<GtkWidget*>(pWindow->GetHandle()) : nullptr;
	return pWidget && pHandle && (pWidget == pHandle || gtk_widget_is_ancestor(pWidget, pHandle));
}

KeyboardHome::KeyboardHome(wxTopLevelWindow* pTop, std::function<wxWindow*()> fHome)
	: m_pTop(pTop), m_fHome(std::move(fHome)), m_pChosen(nullptr), m_bPlacing(false), m_ulSetFocus(0), m_ulActive(0),
	  m_ulSensitive(0), m_ulMoveFocus(0), m_uIdle(0)
{
	if (GtkWindow* pWindow = gtk_top(m_pTop)) {
		m_ulSetFocus = g_signal_connect_after(pWindow, "set-focus", G_CALLBACK(on_set_focus), this);
		m_ulActive = g_signal_connect_after(pWindow, "notify::is-active", G_CALLBACK(on_state), this);
		m_ulSensitive = g_signal_connect_after(pWindow, "notify::sensitive", G_CALLBACK(on_state), this);
		m_ulMoveFocus = g_signal_connect(pWindow, "move-focus", G_CALLBACK(on_move_focus), this);
	}
}

KeyboardHome::~KeyboardHome()
{
	if (m_uIdle)
		g_source_remove(m_uIdle);
	remember(nullptr);
	if (GtkWindow* pWindow = gtk_top(m_pTop)) {
		for (unsigned long ulHandler : { m_ulSetFocus, m_ulActive, m_ulSensitive, m_ulMoveFocus })
			if (ulHandler)
				g_signal_handler_disconnect(pWindow, ulHandler);
	}
}

// A window the user clicked or typed in, or the one our own code asked for
// (wx tells it as the focus while the request is carried out). GTK's own
// choices, and a request for the top-level window itself, are not kept:
// the keyboard then goes where it was chosen last.
bool KeyboardHome::chosen(GtkWidget* pFocus) const
{
	if (by_user_input(gtk_top(m_pTop)))
		return true;
	wxWindow* pAsked = wxWindow::FindFocus();
	return pAsked && pAsked != m_pTop && wxGetTopLevelParent(pAsked) == m_pTop && owns(pAsked, pFocus);
}

void KeyboardHome::on_set_focus(void*, void* pFocus, void* pData)
{
	KeyboardHome* pHome = static_cast<KeyboardHome*>(pData);
	GtkWidget* pWidget = static_cast<GtkWidget*>(pFocus);
	// Where a placing of ours lands is kept as it is: a window that passes
	// the keyboard on to another one is not asked again and again.
	if (pWidget && (pHome->m_bPlacing || pHome->chosen(pWidget)))
		pHome->remember(pWidget);
	else if (!pHome->m_bPlacing)
		pHome->schedule();
}

void KeyboardHome::on_state(void* pWindow, void*, void* pData)
{
	GtkWidget* pWidget = GTK_WIDGET(pWindow);
	if (gtk_widget_is_sensitive(pWidget) && gtk_window_is_active(GTK_WINDOW(pWidget)))
		static_cast<KeyboardHome*>(pData)->schedule();
}

// Ahead of the window's own handler, which would move the keyboard.
void KeyboardHome::on_move_focus(void* pWindow, int, void*)
{
	g_signal_stop_emission_by_name(pWindow, "move-focus");
}

void KeyboardHome::remember(GtkWidget* pWidget)
{
	if (m_pChosen == pWidget)
		return;
	if (m_pChosen)
		g_object_remove_weak_pointer(G_OBJECT(m_pChosen), reinterpret_cast<gpointer*>(&m_pChosen));
	m_pChosen = pWidget;
	if (m_pChosen)
		g_object_add_weak_pointer(G_OBJECT(m_pChosen), reinterpret_cast<gpointer*>(&m_pChosen));
}

// Ahead of the input already queued: a key typed right after the window
// lost its keyboard finds the right window holding it.
void KeyboardHome::schedule()
{
	if (!m_uIdle)
		m_uIdle = g_idle_add_full(G_PRIORITY_HIGH, reinterpret_cast<GSourceFunc>(on_idle), this, nullptr);
}

int KeyboardHome::on_idle(void* pData)
{
	KeyboardHome* pHome = static_cast<KeyboardHome*>(pData);
	pHome->m_uIdle = 0;
	pHome->take_home();
	return G_SOURCE_REMOVE;
}

// Still in this window, shown and able to take the keyboard.
bool KeyboardHome::usable(GtkWidget* pWidget) const
{
	return pWidget && gtk_widget_get_toplevel(pWidget) == GTK_WIDGET(gtk_top(m_pTop))
		&& gtk_widget_is_visible(pWidget) && gtk_widget_is_sensitive(pWidget) && gtk_widget_get_can_focus(pWidget);
}

void KeyboardHome::take_home()
{
	// While the window is insensitive no window of it can take the
	// keyboard; it is placed once the window is usable again.
	GtkWindow* pWindow = gtk_top(m_pTop);
	if (!pWindow || m_pTop->IsBeingDeleted() || !m_pTop->IsShown() || !gtk_widget_is_sensitive(GTK_WIDGET(pWindow)))
		return;
	GtkWidget* pFocus = gtk_window_get_focus(pWindow);
	if (pFocus && pFocus == m_pChosen)
		return;
	const bool bChosen = usable(m_pChosen);
	wxWindow* pHome = bChosen || !m_fHome ? nullptr : m_fHome();
	if (!bChosen
		&& (!pHome || pHome->IsBeingDeleted() || !pHome->IsShownOnScreen() || wxGetTopLevelParent(pHome) != m_pTop))
		return;
	m_bPlacing = true;
	if (bChosen)
		gtk_widget_grab_focus(m_pChosen);
	else
		pHome->SetFocus();
	m_bPlacing = false;
}
