/*
 * Splits a menu text at its first tab into a label and a shortcut. The label is set on the item
 * only when it differs from the current one. On GTK the shortcut text is parsed as an accelerator
 * and written onto the item's accel label for display only; on other platforms it is dropped.
 */
#include "ui/MenuText.h"

#include <cctype>

#include <wx/accel.h>
#include <wx/menu.h>

#ifdef __WXGTK__
#include <gtk/gtk.h>
#endif

namespace {

#ifdef __WXGTK__
// The GDK key of a wx key code; 0 for one the menus do not show.
guint gdk_key(int iKeyCode)
{
	// Letters go through their lower-case character, so 'S' gives the keyval of 's'.
	if (iKeyCode >= 'A' && iKeyCode <= 'Z')
		return gdk_unicode_to_keyval((guint32)std::tolower(iKeyCode));
	if (iKeyCode >= '0' && iKeyCode <= '9')
		return gdk_unicode_to_keyval((guint32)iKeyCode);
	if (iKeyCode >= WXK_F1 && iKeyCode <= WXK_F12)
		return GDK_KEY_F1 + (guint)(iKeyCode - WXK_F1);
	switch (iKeyCode) {
	case WXK_RETURN:
		return GDK_KEY_Return;
	case WXK_INSERT:
		return GDK_KEY_Insert;
	case WXK_DELETE:
		return GDK_KEY_Delete;
	case WXK_BACK:
		return GDK_KEY_BackSpace;
	default:
		return 0;
	}
}

void show_shortcut(wxMenuItem* pItem, const wxString& sShortcut)
{
	GtkWidget* pWidget = pItem->GetMenuItem();
	GtkWidget* pLabel = (pWidget && GTK_IS_BIN(pWidget)) ? gtk_bin_get_child(GTK_BIN(pWidget)) : nullptr;
	if (!pLabel || !GTK_IS_ACCEL_LABEL(pLabel))
		return;
	guint uiKey = 0;
	int iModifiers = 0;
	wxAcceleratorEntry rEntry;
	// An empty shortcut, or one FromString rejects, leaves the key at 0, which clears the label's
	// accelerator.
	if (!sShortcut.empty() && rEntry.FromString(sShortcut)) {
		uiKey = gdk_key(rEntry.GetKeyCode());
		if (rEntry.GetFlags() & wxACCEL_CTRL)
			iModifiers |= GDK_CONTROL_MASK;
		if (rEntry.GetFlags() & wxACCEL_SHIFT)
			iModifiers |= GDK_SHIFT_MASK;
		if (rEntry.GetFlags() & wxACCEL_ALT)
			iModifiers |= GDK_MOD1_MASK;
	}
	// Modifiers are dropped when the key maps to nothing, so "Ctrl+Home" shows no shortcut at all.
	const GdkModifierType eModifiers = (GdkModifierType)(uiKey ? iModifiers : 0);
	guint uiShownKey = 0;
	GdkModifierType eShownModifiers = (GdkModifierType)0;
	gtk_accel_label_get_accel(GTK_ACCEL_LABEL(pLabel), &uiShownKey, &eShownModifiers);
	// Written only on a change, so repeated menu updates do not touch an unchanged label.
	if (uiShownKey != uiKey || eShownModifiers != eModifiers)
		gtk_accel_label_set_accel(GTK_ACCEL_LABEL(pLabel), uiKey, eModifiers);
}
#else
void show_shortcut(wxMenuItem*, const wxString&)
{
}
#endif

}

wxString MenuLabelPart(const wxString& sText)
{
	// The whole text when it has no tab.
	return sText.BeforeFirst('\t');
}

void SetMenuItemText(wxMenuItem* pItem, const wxString& sText)
{
	if (!pItem)
		return;
	const wxString sLabel = MenuLabelPart(sText);
	if (pItem->GetItemLabel() != sLabel)
		pItem->SetItemLabel(sLabel);
	show_shortcut(pItem, sText.AfterFirst('\t'));
}
