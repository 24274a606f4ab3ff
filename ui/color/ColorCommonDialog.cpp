/*
 * Backs the colour common dialog with the Color Picker: do_modal copies the caption and colour in,
 * runs it modally and copies the colour back only on OK.
 */
#include "ui/color/ColorCommonDialog.h"

#include <wx/window.h>

#include "ui/color/CColorPickerDlg.h"

DataBlockC* PickerColorDialogC::create()
{
	return new PickerColorDialogC;
}

bool PickerColorDialogC::do_modal()
{
	CColorPickerDlg rPicker(static_cast<wxWindow*>(m_pParentWindow));
	rPicker.m_sCaption = m_rCaption.data();
	rPicker.m_rColor = m_rColor;
	if (rPicker.ShowModal() != wxID_OK)
		return false;
	m_rColor = rPicker.m_rColor;
	return true;
}

ColorCommonDialogC* CreateColorCommonDialog()
{
	return new PickerColorDialogC;
}
