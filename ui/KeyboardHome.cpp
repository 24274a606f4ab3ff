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

}

GtkWidget* TopLevelFocusWidget(wxWindow* pTopLevel)
{
	GtkWindow* pWindow = gtk_top(pTopLevel);
	return pWindow ? gtk_window_get_focus(pWindow) : nullptr;
}

KeyboardHome::KeyboardHome(wxTopLevelWindow* pTop, std::function<wxWindow*()> fHome)
	: m_pTop(pTop), m_fHome(std::move(fHome)), m_ulSetFocus(0), m_ulActive(0), m_uIdle(0)
{
	if (GtkWindow* pWindow = gtk_top(m_pTop)) {
		m_ulSetFocus = g_signal_connect_after(pWindow, "set-focus", G_CALLBACK(on_set_focus), this);
		m_ulActive = g_signal_connect_after(pWindow, "notify::is-active", G_CALLBACK(on_active), this);
	}
}

KeyboardHome::~KeyboardHome()
{
	if (m_uIdle)
		g_source_remove(m_uIdle);
	if (GtkWindow* pWindow = gtk_top(m_pTop)) {
		if (m_ulSetFocus)
			g_signal_handler_disconnect(pWindow, m_ulSetFocus);
		if (m_ulActive)
			g_signal_handler_disconnect(pWindow, m_ulActive);
	}
}

void KeyboardHome::on_set_focus(void*, void* pFocus, void* pData)
{
	if (!pFocus)
		static_cast<KeyboardHome*>(pData)->schedule();
}

void KeyboardHome::on_active(void* pWindow, void*, void* pData)
{
	if (gtk_window_is_active(GTK_WINDOW(pWindow)))
		static_cast<KeyboardHome*>(pData)->schedule();
}

// Ahead of the input already queued: a key typed right after the window
// lost its keyboard finds the home window holding it.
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

void KeyboardHome::take_home()
{
	if (!gtk_top(m_pTop) || m_pTop->IsBeingDeleted() || !m_pTop->IsShown() || TopLevelFocusWidget(m_pTop))
		return;
	wxWindow* pHome = m_fHome ? m_fHome() : nullptr;
	if (!pHome || pHome->IsBeingDeleted() || !pHome->IsShownOnScreen() || wxGetTopLevelParent(pHome) != m_pTop)
		return;
	pHome->SetFocus();
}
