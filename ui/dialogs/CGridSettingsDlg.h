#pragma once
#include "ui/dialogs/CFormDialog.h"

class CVilkoretDoc;
class wxCheckBox;

// The grid values into the document; both are saved with it, so a change
// marks it modified. True when something changed.
bool ApplyGridSettings(CVilkoretDoc& rDoc, int32_t i32Size, bool bSnap);

// "Grid Settings": the layout grid's spacing, as typed (the view passes
// over sizes of 0 and below), and the snap switch.
class CGridSettingsDlg : public CFormDialog
{
public:
	enum { IDC_SIZE = 1047, IDC_SNAP = 1046 };

	explicit CGridSettingsDlg(wxWindow* pParent);

	int32_t m_i32GridSize = 0;
	int32_t m_i32Snap = 0;

protected:
	void DoDataExchange(DataExchange& rDx) override;

private:
	wxTextCtrl* m_pSize;
	wxCheckBox* m_pSnap;
};
