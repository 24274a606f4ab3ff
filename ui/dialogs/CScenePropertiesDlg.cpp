/*
 * Edits a scene's name, size, background colour and duration held in m_rValues, with spinners on
 * the two size edits clamped to MIN_SIZE through MAX_SIZE.
 */
#include "ui/dialogs/CScenePropertiesDlg.h"

#include <wx/textctrl.h>

#include "ui/controls/CColorSwatchButton.h"
#include "ui/controls/CSpinnerCtrl.h"

CScenePropertiesDlg::CScenePropertiesDlg(wxWindow* pParent) : CFormDialog(pParent, "Scene Properties", 167, 105)
{
	AddStatic(wxID_ANY, "Name:", 7, 9, 35, 8);
	m_pName = AddEdit(IDC_NAME, 45, 7, 115);
	AddStatic(wxID_ANY, "Width:", 7, 26, 35, 8);
	m_pWidth = AddEdit(IDC_WIDTH, 45, 24, 50);
	AddStatic(wxID_ANY, "Height:", 7, 43, 35, 8);
	m_pHeight = AddEdit(IDC_HEIGHT, 45, 41, 50);
	AddStatic(wxID_ANY, "Layout:", 7, 60, 35, 8);
	m_pColor = new CColorSwatchButton(this, IDC_COLOR, ConvertDialogToPixels(wxPoint(45, 58)),
		ConvertDialogToPixels(wxSize(50, 13)));
	AddStatic(wxID_ANY, "Duration:", 7, 77, 35, 8);
	m_pDuration = AddEdit(IDC_DURATION, 45, 75, 50);
	AddStatic(wxID_ANY, "hours:mins:secs", 100, 77, 62, 8);
	AddButton(wxID_OK, "OK", 57, 90, 50, 13, true);
	AddButton(wxID_CANCEL, "Cancel", 110, 90, 50, 13, false);
	Bind(wxEVT_BUTTON, &CScenePropertiesDlg::on_color, this, IDC_COLOR);
}

void CScenePropertiesDlg::DoDataExchange(DataExchange& rDx)
{
	DDX_Text(rDx, m_pName, m_rValues.m_sName);
	DDX_Int(rDx, m_pWidth, m_rValues.m_i32Width);
	DDV_MinMaxInt(rDx, m_rValues.m_i32Width, MIN_SIZE, MAX_SIZE);
	DDX_Int(rDx, m_pHeight, m_rValues.m_i32Height);
	DDV_MinMaxInt(rDx, m_rValues.m_i32Height, MIN_SIZE, MAX_SIZE);
	DDX_Text(rDx, m_pDuration, m_rValues.m_sDuration);
	// The colour is only written to the swatch; a pick puts it in the values at once through
	// on_color.
	if (!rDx.IsReading())
		m_pColor->SetColor(m_rValues.m_rColor);
}

bool CScenePropertiesDlg::OnInitDialog()
{
	// Added after the fields are shown, one per size edit, stepping by 1.0.
	for (auto [iId, pEdit] : { std::pair<int, wxTextCtrl*>(IDC_WIDTH_SPINNER, m_pWidth),
			 std::pair<int, wxTextCtrl*>(IDC_HEIGHT_SPINNER, m_pHeight) }) {
		CSpinnerCtrl* pSpinner = AddSpinner(iId, SPINNER_REAL | SPINNER_CLAMP, pEdit, 1.0);
		if (!pSpinner)
			return false;
		pSpinner->SetRange(MIN_SIZE, MAX_SIZE);
	}
	return true;
}

void CScenePropertiesDlg::on_color(wxCommandEvent&)
{
	// A dismissed chooser keeps the colour as it was.
	if (m_pColor->PickColor("Choose Background Color"))
		m_rValues.m_rColor = m_pColor->GetColor();
}
