// The main frame's Demo Properties, Grid Settings and about box.
#include "ui/CMainFrame.h"

#include "app/CVilkoretDoc.h"
#include "app/CommandIds.h"
#include "ui/dialogs/CAboutDlg.h"
#include "ui/dialogs/CGridSettingsDlg.h"

void CMainFrame::bind_property_commands()
{
	Bind(wxEVT_MENU, &CMainFrame::OnEditDemoProperties, this, ID_EDIT_DEMO_PROPERTIES);
	Bind(wxEVT_MENU, &CMainFrame::OnGridSettings, this, ID_VIEW_GRID_SETTINGS);
	Bind(wxEVT_MENU, &CMainFrame::OnAbout, this, ID_APP_ABOUT);
}

void CMainFrame::OnEditDemoProperties(wxCommandEvent&)
{
	CVilkoretDoc* pDoc = document();
	if (!pDoc)
		return;
	pDoc->EditDemoProperties();
	// Whatever the outcome: the sheet keeps no record of what it changed.
	pDoc->SetModifiedFlag();
	Refresh(HINT_RESET, 0);
}

void CMainFrame::OnGridSettings(wxCommandEvent&)
{
	CVilkoretDoc* pDoc = document();
	if (!pDoc)
		return;
	CGridSettingsDlg rDialog(this);
	rDialog.m_i32GridSize = pDoc->GetGridSize();
	rDialog.m_i32Snap = pDoc->GetSnapToGrid() ? 1 : 0;
	if (rDialog.ShowModal() == wxID_OK)
		ApplyGridSettings(*pDoc, rDialog.m_i32GridSize, rDialog.m_i32Snap != 0);
	Refresh(HINT_REPAINT, 0);
}

void CMainFrame::OnAbout(wxCommandEvent&)
{
	CAboutDlg rDialog(this);
	rDialog.ShowModal();
}
