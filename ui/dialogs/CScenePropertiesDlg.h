#pragma once
#include "app/CDocumentHost.h"
#include "ui/dialogs/CFormDialog.h"

class CColorSwatchButton;

// "Scene Properties": a scene file's name, layout size and colour, and
// duration. The caller fills the values before ShowModal and reads them
// after OK.
class CScenePropertiesDlg : public CFormDialog
{
public:
	enum { IDC_NAME = 1148, IDC_WIDTH = 1149, IDC_HEIGHT = 1150, IDC_COLOR = 1215, IDC_DURATION = 1151,
		IDC_WIDTH_SPINNER = 61213, IDC_HEIGHT_SPINNER = 61214 };
	enum { MIN_SIZE = 0, MAX_SIZE = 10000 };

	explicit CScenePropertiesDlg(wxWindow* pParent);

	ScenePropertiesS m_rValues;

protected:
	void DoDataExchange(DataExchange& rDx) override;
	bool OnInitDialog() override;

private:
	void on_color(wxCommandEvent& rEvent);

	wxTextCtrl* m_pName;
	wxTextCtrl* m_pWidth;
	wxTextCtrl* m_pHeight;
	wxTextCtrl* m_pDuration;
	CColorSwatchButton* m_pColor;
};
