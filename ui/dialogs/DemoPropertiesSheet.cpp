#include "ui/dialogs/DemoPropertiesSheet.h"

#include "app/DemoProperties.h"
#include "ui/dialogs/CPrefPages.h"

int RunDemoProperties(wxWindow* pParent, CVilkoretDoc* pDoc)
{
	DemoPropertiesEdit rEdit(pDoc);
	DemoPropertiesS rValues = rEdit.Open();
	CPrefDlg rSheet(pParent, "Demo Properties");
	// Declared after the sheet, so each page's window goes before the sheet
	// would delete it as its child.
	CPrefTimeDlg rTime(rValues);
	CPrefLayoutDlg rLayout(rValues);
	CPrefDevicesDlg rDevices(rValues, rEdit);
	CPrefMusicDlg rMusic(rValues, rEdit);
	CPrefCommentsDlg rComments(rValues);
	rSheet.AppendPage(&rTime, "Time and Measures");
	rSheet.AppendPage(&rLayout, "Layout");
	rSheet.AppendPage(&rDevices, "Devices");
	rSheet.AppendPage(&rMusic, "Music");
	rSheet.AppendPage(&rComments, "Comments");
	const int iCode = rSheet.ShowModal();
	if (iCode == wxID_OK)
		rEdit.Commit(rValues);
	else
		rEdit.Cancel();
	return iCode;
}
