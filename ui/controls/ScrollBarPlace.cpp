#include "ui/controls/ScrollBarPlace.h"

#include <wx/scrolbar.h>

#include <gtk/gtk.h>

wxSize ScrollBarLeast(wxScrollBar* pBar)
{
	// Measured on a bar of our own, kept for the program's life: GTK
	// measures a hidden bar as nothing, and the bar's own measure counts the
	// size wx asked for last.
	static GtkWidget* s_apBars[2] = { nullptr, nullptr };
	const int iIndex = pBar->IsVertical() ? 1 : 0;
	if (!s_apBars[iIndex]) {
		s_apBars[iIndex] = gtk_scrollbar_new(iIndex ? GTK_ORIENTATION_VERTICAL : GTK_ORIENTATION_HORIZONTAL, nullptr);
		g_object_ref_sink(s_apBars[iIndex]);
		gtk_widget_show(s_apBars[iIndex]);
	}
	GtkRequisition rLeast, rNatural;
	gtk_widget_get_preferred_size(s_apBars[iIndex], &rLeast, &rNatural);
	return wxSize(rLeast.width, rLeast.height);
}

void PlaceScrollBar(wxScrollBar* pBar, const wxRect& rRect)
{
	const wxSize rLeast = ScrollBarLeast(pBar);
	const bool bFits = rRect.width >= rLeast.x && rRect.height >= rLeast.y;
	if (bFits)
		pBar->SetSize(rRect, wxSIZE_ALLOW_MINUS_ONE);
	pBar->Show(bFits);
}
