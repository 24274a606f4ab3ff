#include "ui/controls/InPlaceEdit.h"

#include <wx/toplevel.h>
#include <wx/window.h>

#include "ui/KeyboardHome.h"

namespace {

// Whether the edit has the keyboard. Its top-level window keeps its focus
// widget while another window is active, when wx tells no focus at all.
bool holds_keyboard(wxWindow* pEdit)
{
	for (wxWindow* p = wxWindow::FindFocus(); p; p = p->GetParent()) {
		if (p == pEdit)
			return true;
	}
	return IsWidgetInWindow(TopLevelFocusWidget(wxGetTopLevelParent(pEdit)), pEdit);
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
