/*
 * Writes the grid values into a document only when they differ, and builds the "Grid Settings"
 * form. Its size edit and snap check box exchange with the public members through DoDataExchange.
 */
#include "ui/dialogs/CGridSettingsDlg.h"

#include <wx/checkbox.h>
#include <wx/textctrl.h>

#include "app/CVilkoretDoc.h"

bool ApplyGridSettings(CVilkoretDoc& rDoc, int32_t i32Size, bool bSnap)
{
	// Unchanged values leave the modified flag alone, and false tells the caller that nothing was
	// set.
	if (rDoc.GetGridSize() == i32Size && rDoc.GetSnapToGrid() == bSnap)
		return false;
	rDoc.SetGridSize(i32Size);
	rDoc.SetSnapToGrid(bSnap);
	rDoc.SetModifiedFlag();
	return true;
}

CGridSettingsDlg::CGridSettingsDlg(wxWindow* pParent) : CFormDialog(pParent, "Grid Settings", 167, 65)
{
	AddStatic(wxID_ANY, "Gridline every:", 7, 11, 55, 8);
	m_pSize = AddEdit(IDC_SIZE, 65, 9, 40);
	AddStatic(wxID_ANY, "pixels", 110, 11, 40, 8);
	// Its text on the left of the box.
	m_pSnap = new wxCheckBox(this, IDC_SNAP, "Snap to Grid:", ConvertDialogToPixels(wxPoint(7, 26)),
		ConvertDialogToPixels(wxSize(69, 10)), wxALIGN_RIGHT);
	AddButton(wxID_OK, "OK", 57, 46, 50, 14, true);
	AddButton(wxID_CANCEL, "Cancel", 110, 46, 50, 14, false);
}

void CGridSettingsDlg::DoDataExchange(DataExchange& rDx)
{
	DDX_Int(rDx, m_pSize, m_i32GridSize);
	DDX_Check(rDx, m_pSnap, m_i32Snap);
}
