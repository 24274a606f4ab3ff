#include "ui/controls/CompactEdit.h"

#include <wx/textctrl.h>

#include <gtk/gtk.h>

void MakeEditCompact(wxTextCtrl* pEdit)
{
	if (!pEdit || pEdit->IsMultiLine())
		return;
	GtkWidget* pWidget = static_cast<GtkWidget*>(pEdit->GetHandle());
	if (!pWidget || !GTK_IS_ENTRY(pWidget))
		return;
	// One provider for all such edits, kept for the program's life.
	static GtkCssProvider* s_pProvider = nullptr;
	if (!s_pProvider) {
		s_pProvider = gtk_css_provider_new();
		gtk_css_provider_load_from_data(
			s_pProvider, "entry { padding: 0 1px; min-height: 0; }", -1, nullptr);
	}
	gtk_style_context_add_provider(gtk_widget_get_style_context(pWidget), GTK_STYLE_PROVIDER(s_pProvider),
		GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
}
