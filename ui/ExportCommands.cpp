/*
 * Runs the File menu exports and the full-screen preview. RunExportCommand gives ChooseSavePath a
 * SaveChooserF callback that shows the save dialog. It then writes the active document as AVI or
 * ASCII and stores the export folder. ConfirmExportPath re-asks about overwriting once the default
 * extension is added. FullscreenPreview hands the active document to RunFullscreenPreview along
 * with a local event loop and the display depth.
 */
#include "ui/ExportCommands.h"

#include <filesystem>

#include <wx/utils.h>

#include "app/CAppServices.h"
#include "app/CDocumentHost.h"
#include "app/CVilkoretDoc.h"
#include "app/CommandIds.h"
#include "ui/CMainFrame.h"
#include "ui/PreviewEventLoop.h"
#include "ui/dialogs/CFileDialogEx.h"

bool ConfirmExportPath(CDocumentHost* pHost, const std::string& sChosen, const char* szExtension, const char* szTitle,
	std::string& rPath)
{
	rPath = WithDefaultExtension(sChosen, szExtension);
	std::error_code rError;
	// If adding the extension changed nothing, the dialog already asked about this exact name. A
	// filesystem error counts as the file not existing.
	if (rPath == sChosen || !std::filesystem::exists(rPath, rError))
		return true;
	const std::string sName = std::filesystem::path(rPath).filename().string();
	// Only a Yes answer lets the export go ahead.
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
	std::string sPath;
	// Captures title, filter and parent by reference. It returns false on cancel and otherwise
	// hands back the first chosen path.
	const SaveChooserF fShow = [&](const std::string& sFolder, const std::string& sName, std::string& rTyped) {
		FileChooserS rChooser;
		rChooser.m_sTitle = szTitle;
		rChooser.m_sFolder = sFolder;
		rChooser.m_sName = sName;
		rChooser.m_sFilter = szFilter;
		rChooser.m_lStyle = wxFD_SAVE | wxFD_OVERWRITE_PROMPT;
		if (!ShowFileChooser(pParent, rChooser))
			return false;
		rTyped = rChooser.m_rPaths.front();
		return true;
	};
	// A cancel returns before the folder is remembered.
	if (!ChooseSavePath(pHost, bAvi ? ".avi" : ".vae", szTitle, pServices->GetCurrentDir(CAppServices::DIR_EXPORT),
			std::string(), fShow, sPath))
		return;
	// With no active document nothing is written, but the folder is still remembered below.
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
