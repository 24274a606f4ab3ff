#include "ui/ExportCommands.h"

#include <filesystem>

#include <wx/filedlg.h>
#include <wx/utils.h>

#include "app/CAppServices.h"
#include "app/CDocumentHost.h"
#include "app/CVilkoretDoc.h"
#include "app/CommandIds.h"
#include "ui/CMainFrame.h"
#include "ui/PreviewEventLoop.h"

bool ConfirmExportPath(CDocumentHost* pHost, const std::string& sChosen, const char* szExtension, const char* szTitle,
	std::string& rPath)
{
	rPath = WithDefaultExtension(sChosen, szExtension);
	std::error_code rError;
	if (rPath == sChosen || !std::filesystem::exists(rPath, rError))
		return true;
	const std::string sName = std::filesystem::path(rPath).filename().string();
	return pHost->MessageBox((sName + " already exists.\nDo you want to replace it?").c_str(), szTitle,
			   wxYES_NO | wxICON_EXCLAMATION)
		== wxYES;
}

void RunExportCommand(wxWindow* pParent, int32_t i32Command)
{
	const bool bAvi = i32Command == ID_FILE_EXPORT_AVI;
	const char* szTitle = bAvi ? "Export AVI" : "Export";
	const char* szFilter = bAvi ? "AVI video (*.avi)|*.avi;*.AVI|All Files (*.*)|*"
								: "Vilkoret ASCII Export (*.vae)|*.vae;*.VAE|All Files (*.*)|*";
	CAppServices* pServices = CAppServices::GetApplicationServices();
	CDocumentHost* pHost = CDocumentHost::GetApplicationHost();
	wxFileDialog rDialog(pParent, szTitle, wxString::FromUTF8(pServices->GetCurrentDir(CAppServices::DIR_EXPORT)),
		wxString(), szFilter, wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
	if (rDialog.ShowModal() != wxID_OK)
		return;
	std::string sPath;
	if (!ConfirmExportPath(pHost, std::string(rDialog.GetPath().utf8_str()), bAvi ? ".avi" : ".vae", szTitle, sPath))
		return;
	if (CVilkoretDoc* pDoc = GetActiveDoc()) {
		if (bAvi)
			pDoc->RenderToAvi(sPath.c_str());
		else
			pDoc->ExportAscii(sPath.c_str());
	}
	pServices->SetCurrentDir(CAppServices::DIR_EXPORT, sPath.c_str());
}

int FullscreenPreview(int32_t i32Start, int32_t i32End, bool bStopAtEnd)
{
	PreviewEventLoop rEvents;
	return RunFullscreenPreview(GetActiveDoc(), i32Start, i32End, bStopAtEnd, wxDisplayDepth(), rEvents);
}
