#include "ui/dock/ToolbarPresses.h"

#include <wx/window.h>

#include <gtk/gtk.h>

namespace {

struct HookS
{
	ToolbarPressF m_fPress;
	gulong m_ulSignal = 0;
};

GtkWidget* toolbar_widget(wxWindow* pToolbar)
{
	GtkWidget* pWidget = pToolbar ? static_cast<GtkWidget*>(pToolbar->GetHandle()) : nullptr;
	if (pWidget && !GTK_IS_TOOLBAR(pWidget) && GTK_IS_BIN(pWidget))
		pWidget = gtk_bin_get_child(GTK_BIN(pWidget));
	return pWidget && GTK_IS_TOOLBAR(pWidget) ? pWidget : nullptr;
}

// A press that a button took never comes here: what reaches the toolbar
// itself is beside the buttons.
gboolean on_press(GtkWidget*, GdkEventButton* pEvent, gpointer pData)
{
	if (pEvent->button != 1)
		return FALSE;
	if (pEvent->type != GDK_BUTTON_PRESS && pEvent->type != GDK_2BUTTON_PRESS)
		return TRUE;
	const wxPoint rScreen((int)pEvent->x_root, (int)pEvent->y_root);
	static_cast<HookS*>(pData)->m_fPress(rScreen, pEvent->type == GDK_2BUTTON_PRESS);
	return TRUE;
}

void free_hook(gpointer pData, GClosure*)
{
	delete static_cast<HookS*>(pData);
}

}

void* HookToolbarPresses(wxWindow* pToolbar, ToolbarPressF fPress)
{
	GtkWidget* pWidget = toolbar_widget(pToolbar);
	if (!pWidget)
		return nullptr;
	// The other buttons' presses go on to the toolbar, which must not move
	// the window with them either. One provider for all toolbars.
	static GtkCssProvider* s_pProvider = nullptr;
	if (!s_pProvider) {
		s_pProvider = gtk_css_provider_new();
		gtk_css_provider_load_from_data(s_pProvider, "toolbar { -GtkWidget-window-dragging: false; }", -1, nullptr);
	}
	gtk_style_context_add_provider(gtk_widget_get_style_context(pWidget), GTK_STYLE_PROVIDER(s_pProvider),
		GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
	HookS* pHook = new HookS;
	pHook->m_fPress = std::move(fPress);
	pHook->m_ulSignal = g_signal_connect_data(
		pWidget, "button-press-event", G_CALLBACK(on_press), pHook, free_hook, GConnectFlags(0));
	return pHook;
}

void UnhookToolbarPresses(wxWindow* pToolbar, void* pHook)
{
	GtkWidget* pWidget = toolbar_widget(pToolbar);
	if (pWidget && pHook)
		g_signal_handler_disconnect(pWidget, static_cast<HookS*>(pHook)->m_ulSignal);
}
