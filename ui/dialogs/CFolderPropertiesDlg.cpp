/*
 * Builds the folder dialog: a name edit, and a colour combo of the eight folder colours whose
 * swatches are computed against the system button-face colour. DoDataExchange moves m_sName and
 * m_i32ColorIndex into the controls when the dialog opens and back out when OK is pressed.
 */
#include "ui/dialogs/CFolderPropertiesDlg.h"

#include <wx/settings.h>
#include <wx/textctrl.h>

#include "ui/controls/CColorComboBox.h"
#include "ui/dialogs/FolderDialogLogic.h"

CFolderPropertiesDlg::CFolderPropertiesDlg(wxWindow* pParent) : CFormDialog(pParent, "Folder", 167, 59)
{
	AddStatic(wxID_ANY, "Name:", 7, 9, 30, 8);
	m_pName = AddEdit(IDC_NAME, 40, 7, 120);
	AddStatic(wxID_ANY, "Color:", 7, 25, 30, 8);
	m_pColors = new CColorComboBox(this, IDC_COLOR, ConvertDialogToPixels(wxPoint(40, 23)),
		ConvertDialogToPixels(wxSize(120, 12)));
	const ColorRef cFace = ToColorRef(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE));
	for (int i = 0; i < 8; i++)
		m_pColors->AddColor(kaFolderColors[i].m_szName, FolderSwatchColor(i, cFace));
	AddButton(wxID_OK, "OK", 56, 40, 50, 14, true);
	AddButton(wxID_CANCEL, "Cancel", 110, 40, 50, 14, false);
}

void CFolderPropertiesDlg::DoDataExchange(DataExchange& rDx)
{
	DDX_Text(rDx, m_pName, m_sName);
	DDX_ListIndex(rDx, m_pColors, m_i32ColorIndex);
}
