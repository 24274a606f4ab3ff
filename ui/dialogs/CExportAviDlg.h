#pragma once
#include <initializer_list>

#include <wx/dialog.h>

#include "app/CDocumentHost.h"
#include "ui/dialogs/ExportAviForm.h"

class CSpinnerCtrl;
class wxStaticText;
class wxTextCtrl;

// "Export AVI": frame size, frame rate and time range of a video export.
// The caller fills the values before ShowModal and reads them after OK.
class CExportAviDlg : public wxDialog
{
public:
	enum
	{
		IDC_WIDTH = 1027,
		IDC_HEIGHT = 1028,
		IDC_FPS = 1171,
		IDC_START = 1172,
		IDC_END = 1173,
		IDC_START_TIME = 1178,
		IDC_END_TIME = 1179,
		IDC_START_SPINNER = 61213,
		IDC_END_SPINNER = 61214
	};

	CExportAviDlg(wxWindow* pParent, const ExportAviS& rValues);

	const ExportAviS& GetValues() const { return m_rValues; }

	wxTextCtrl* GetEdit(int iId) const;
	wxStaticText* GetTimeStatic(int iId) const;
	// OK's checks; the dialog stays open when they fail.
	void OnOK(wxCommandEvent& rEvent);

private:
	void on_time_changed(wxCommandEvent& rEvent);
	wxTextCtrl* add_edit(const char* szLabel, int iId, int x, int y, int iWidth);
	static void align_lefts(std::initializer_list<wxTextCtrl*> rEdits);

	ExportAviS m_rValues;
	ExportAviForm m_rForm;
	wxStaticText* m_pStartTime = nullptr;
	wxStaticText* m_pEndTime = nullptr;
	wxTextCtrl* m_pStart = nullptr;
	wxTextCtrl* m_pEnd = nullptr;
	wxTextCtrl* m_pWidth = nullptr;
	wxTextCtrl* m_pHeight = nullptr;
	wxTextCtrl* m_pFps = nullptr;
	CSpinnerCtrl* m_pStartSpinner = nullptr;
	CSpinnerCtrl* m_pEndSpinner = nullptr;
};
