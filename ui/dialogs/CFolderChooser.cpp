/*
 * Puts wxDirDialog behind FolderChooserI; SystemFactory makes such choosers with no extra style
 * bits, for dialogs that take a chooser factory.
 */
#include "ui/dialogs/CFolderChooser.h"

#include <wx/dirdlg.h>

CFolderChooser::CFolderChooser(const char* szInitial, long lFlags, wxWindow* pParent)
	: m_sInitial(szInitial ? szInitial : ""), m_lFlags(lFlags), m_pParent(pParent)
{
}

int CFolderChooser::DoModal()
{
	// Reset on each run, so a cancelled dialog, or one that returns an empty path, leaves
	// GetFolder at the initial folder.
	m_sFolder = m_sInitial;
	wxDirDialog rDialog(m_pParent, "Choose folder", wxString::FromUTF8(m_sInitial),
		wxDD_DEFAULT_STYLE | wxDD_DIR_MUST_EXIST | m_lFlags);
	if (rDialog.ShowModal() != wxID_OK || rDialog.GetPath().empty())
		return wxID_CANCEL;
	m_sFolder = rDialog.GetPath().utf8_str();
	return wxID_OK;
}

FolderChooserFactory CFolderChooser::SystemFactory()
{
	return [](const char* szInitial, wxWindow* pParent) -> std::unique_ptr<FolderChooserI> {
		return std::make_unique<CFolderChooser>(szInitial, 0, pParent);
	};
}
