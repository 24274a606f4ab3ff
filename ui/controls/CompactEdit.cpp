#include "ui/controls/CompactEdit.h"

#include <wx/textctrl.h>

#include <gtk/gtk.h>

namespace {

GtkWidget* entry_of(wxTextCtrl* pEdit)
{
	if (!pEdit || pEdit->IsMultiLine())
		return nullptr;
	GtkWidget* pWidget = static_cast<GtkWidget*>(pEdit->GetHandle());
	return pWidget && GTK_IS_ENTRY(pWidget) ? pWidget : nullptr;
}

}

void MakeEditCompact(wxTextCtrl* pEdit)
{
	GtkWidget* pWidget = entry_of(pEdit);
	if (!pWidget)
		return;
	// One provider for all such edits, kept for the program's life. The
	// theme eases an entry's padding in: the edit would show its text cut
	// while it shrinks.
	static GtkCssProvider* s_pProvider = nullptr;
	if (!s_pProvider) {
		s_pProvider = gtk_css_provider_new();
		gtk_css_provider_load_from_data(
			s_pProvider, "entry { padding: 0 1px; min-height: 0; transition: none; }", -1, nullptr);
	}
	gtk_style_context_add_provider(gtk_widget_get_style_context(pWidget), GTK_STYLE_PROVIDER(s_pProvider),
		GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
}

wxSize EditTextExtent(wxTextCtrl* pEdit, const wxString& sText)
{
	GtkWidget* pWidget = entry_of(pEdit);
	if (!pWidget)
		return pEdit ? pEdit->GetTextExtent(sText) : wxSize(0, 0);
	// The entry's pango context carries GTK's font options; its font is
	// brought up to date only when GTK next lays the edit out, so the font
	// is read from the edit's style as it is now (wx sets a font through it).
	PangoLayout* pLayout = gtk_widget_create_pango_layout(pWidget, sText.utf8_str());
	GtkStyleContext* pStyle = gtk_widget_get_style_context(pWidget);
	PangoFontDescription* pFont = nullptr;
	gtk_style_context_get(pStyle, gtk_style_context_get_state(pStyle), GTK_STYLE_PROPERTY_FONT, &pFont, nullptr);
	if (pFont) {
		pango_layout_set_font_description(pLayout, pFont);
		pango_font_description_free(pFont);
	}
	int iWidth = 0, iHeight = 0;
	pango_layout_get_pixel_size(pLayout, &iWidth, &iHeight);
	g_object_unref(pLayout);
	return wxSize(iWidth, iHeight);
}

int EditWidthFor(wxTextCtrl* pEdit, const wxString& sText)
{
	const int iText = EditTextExtent(pEdit, sText).GetWidth();
	GtkWidget* pWidget = entry_of(pEdit);
	if (!pWidget)
		return iText;
	GtkStyleContext* pStyle = gtk_widget_get_style_context(pWidget);
	const GtkStateFlags eState = gtk_style_context_get_state(pStyle);
	GtkBorder rPadding, rBorder, rMargin;
	gtk_style_context_get_padding(pStyle, eState, &rPadding);
	gtk_style_context_get_border(pStyle, eState, &rBorder);
	gtk_style_context_get_margin(pStyle, eState, &rMargin);
	return iText + rPadding.left + rPadding.right + rBorder.left + rBorder.right + rMargin.left + rMargin.right;
}
