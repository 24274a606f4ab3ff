// The main frame's tool windows (Transform, Align, help) and the plug-in
// information.
#include "ui/CMainFrame.h"

#include "app/CAppServices.h"
#include "app/CommandIds.h"
#include "sdk/ClassDescC.h"
#include "sdk/PluginClassRegistryC.h"
#include "ui/dialogs/CAlignDlg.h"
#include "ui/dialogs/CHelpBrowserDlg.h"
#include "ui/dialogs/CPluginInfoDlg.h"
#include "ui/dialogs/CTransformTypeInDlg.h"
#include "ui/dialogs/HelpPages.h"

namespace {

// Maps each tool-window command to its index in m_apToolWindows and any other command to -1, which
// every caller checks before indexing.
int slot_of(int32_t i32Command)
{
	switch (i32Command) {
	case ID_VIEW_TRANSFORM_DIALOG:
		return 0;
	case ID_VIEW_ALIGN_DIALOG:
		return 1;
	case ID_VIEW_HELP_DIALOG:
		return 2;
	default:
		return -1;
	}
}

// The window made through its own Create without a parent; null, and the
// window gone, when that failed.
template <class T> wxDialog* created(T* pWindow)
{
	if (pWindow->Create(nullptr))
		return pWindow;
	// A window whose Create failed after it got a native handle goes through Destroy so wx deletes
	// it later; one without a handle is deleted at once.
	if (pWindow->GetHandle())
		pWindow->Destroy();
	else
		delete pWindow;
	return nullptr;
}

wxDialog* make_tool_window(int32_t i32Command)
{
	switch (i32Command) {
	case ID_VIEW_TRANSFORM_DIALOG:
		return created(new CTransformTypeInDlg);
	case ID_VIEW_ALIGN_DIALOG:
		return created(new CAlignDlg);
	case ID_VIEW_HELP_DIALOG:
		return created(new CHelpBrowserDlg);
	default:
		return nullptr;
	}
}

}

wxDialog* CMainFrame::GetToolWindow(int32_t i32Command) const
{
	const int iSlot = slot_of(i32Command);
	// The slots are weak references, so a window destroyed elsewhere reads back as null here.
	return iSlot < 0 ? nullptr : m_apToolWindows[iSlot].get();
}

void CMainFrame::show_tool_window(int32_t i32Command, bool bToggle)
{
	const int iSlot = slot_of(i32Command);
	if (iSlot < 0)
		return;
	wxDialog* pWindow = m_apToolWindows[iSlot].get();
	// The first command both creates and shows the window, whatever bToggle is.
	if (!pWindow) {
		// A failed window is forgotten; the next command tries again.
		m_apToolWindows[iSlot] = pWindow = make_tool_window(i32Command);
		if (pWindow)
			pWindow->Show();
		return;
	}
	// With bToggle a visible window is hidden; in every other case it is shown, so the help path,
	// which passes false, never hides it.
	if (pWindow->IsShown() && bToggle)
		pWindow->Hide();
	else
		pWindow->Show();
}

void CMainFrame::destroy_tool_windows()
{
	// Destroy is called only on windows still alive, and every slot is cleared so that a later
	// command builds its window afresh.
	for (wxWeakRef<wxDialog>& r : m_apToolWindows) {
		if (wxDialog* p = r.get())
			p->Destroy();
		r = nullptr;
	}
}

void CMainFrame::OnToolWindow(wxCommandEvent& rEvent)
{
	show_tool_window(rEvent.GetId(), true);
}

void CMainFrame::OnPluginInfo(wxCommandEvent&)
{
	CPluginInfoDlg rDialog(this);
	rDialog.ShowModal();
}

void CMainFrame::ShowPluginHelp(const ClassIdC* pClassId)
{
	PluginClassRegistryC* pRegistry = CAppServices::GetApplicationServices()->GetPluginRegistry();
	if (!pClassId || !pRegistry)
		return;
	// Linear search for the first description whose class id matches; its index i, not the id,
	// picks the help address. With no match nothing is shown.
	for (int i = 0; i < pRegistry->get_classdesc_count(); i++) {
		PluginClass::ClassDescC* pDesc = pRegistry->get_classdesc(i);
		if (!pDesc || pDesc->get_class_id() != *pClassId)
			continue;
		const std::string sAddress = ResolveHelpUrl(i);
		// Shown first so the window exists; GetToolWindow then returns null only when creating it
		// failed.
		show_tool_window(ID_VIEW_HELP_DIALOG, false);
		if (CHelpBrowserDlg* pHelp = static_cast<CHelpBrowserDlg*>(GetToolWindow(ID_VIEW_HELP_DIALOG)))
			pHelp->Navigate(sAddress);
		return;
	}
}
