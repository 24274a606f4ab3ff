#pragma once
// Closes the GTK menus shown, as Escape would: for tests that open a real
// popup and close it from inside its loop.
#include <gtk/gtk.h>

// True when a shown menu was closed.
inline bool PopDownShownMenus()
{
	bool bClosed = false;
	GList* pList = gtk_window_list_toplevels();
	for (GList* p = pList; p; p = p->next) {
		GtkWidget* pChild = gtk_bin_get_child(GTK_BIN(p->data));
		if (pChild && GTK_IS_MENU(pChild) && gtk_widget_get_visible(pChild)) {
			gtk_menu_popdown(GTK_MENU(pChild));
			bClosed = true;
		}
	}
	g_list_free(pList);
	return bClosed;
}
