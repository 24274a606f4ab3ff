#include "ui/controls/InPlaceEdit.h"

#include <wx/toplevel.h>
#include <wx/window.h>

#include <gtk/gtk.h>

namespace {

// Whether the edit has the keyboard. Its top-level window keeps its focus
// widget while another window is active, when wx tells no focus at all.
bool holds_keyboard(wxWindow* pEdit)
{
	for (wxWindow* p = wxWindow::FindFocus(); p; p = p->GetParent()) {
		if (p == pEdit)
			return true;
	}
	wxWindow* pTop = wxGetTopLevelParent(pEdit);
	GtkWidget* pTopWidget = pTop ? static_cast<GtkWidget*>(pTop->GetHandle()) : nullptr;
	GtkWidget* pFocus =
		pTopWidget && GTK_IS_WINDOW(pTopWidget) ? gtk_window_get_focus(GTK_WINDOW(pTopWidget)) : nullptr;
	GtkWidget* pWidget = static_cast<GtkWidget*>(pEdit->GetHandle());
	return pFocus && pWidget && (pFocus == pWidget || gtk_widget_is_ancestor(pFocus, pWidget));
}

}

void CloseInPlaceEdit(wxWindow* pEdit)
{
	if (!pEdit)
		return;
	wxWindow* pOpener = pEdit->GetParent();
	if (holds_keyboard(pEdit))
		pOpener->SetFocus();
	pEdit->Hide();
	// Queued on the parent: a call still waiting when the parent goes is
	// dropped with it, and the edit goes with its parent.
	pOpener->CallAfter([pEdit] { pEdit->Destroy(); });
}
