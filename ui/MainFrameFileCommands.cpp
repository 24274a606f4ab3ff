/*
 * Wires the File menu's Import and Merge and the Edit menu's Common Directories to the main frame.
 * Each handler looks up the active document and the file inspector's selected folder at the moment
 * the command fires. Import hands that folder to the document and then rebuilds the inspector.
 * Merge runs a chain of prompts (file, confirmation, options), and any refusal ends the command
 * before the document is touched; only after the merge does it store the file's folder as the open
 * directory.
 */
#include "ui/MainFrameFileCommands.h"

#include <string>

#include "app/CAppServices.h"
#include "app/CDocumentHost.h"
#include "app/CVilkoretDoc.h"
#include "app/CommandIds.h"
#include "app/ImportFilter.h"
#include "sdk/FileHandleC.h"
#include "ui/CMainFrame.h"
#include "ui/dialogs/CCommonDirsDlg.h"
#include "ui/inspector/CFileInspectorBar.h"
#include "ui/dialogs/CMergeOptionsDlg.h"

namespace {

// The folder new files go into: the file inspector's selection.
FileHandleC* selected_folder(CMainFrame* pFrame)
{
	// A null frame, a missing inspector bar or one not yet created all yield null, the top level.
	CFileInspectorBar* pBar = pFrame ? pFrame->GetInspectorBar() : nullptr;
	return pBar && pBar->IsCreated() ? pBar->GetSelectedFolder() : nullptr;
}

const int32_t kNewFolderColor = 0x10;

}

void BindFileCommands(CMainFrame* pFrame)
{
	// The folder is read each time the command runs, not at binding, so it follows the inspector's
	// current selection.
	pFrame->Bind(
		wxEVT_MENU, [pFrame](wxCommandEvent&) { RunImportCommand(pFrame, GetActiveDoc(), selected_folder(pFrame)); },
		ID_FILE_IMPORT);
	pFrame->Bind(
		wxEVT_MENU, [pFrame](wxCommandEvent&) { RunMergeCommand(pFrame, GetActiveDoc(), selected_folder(pFrame)); },
		ID_FILE_MERGE);
	pFrame->Bind(
		wxEVT_MENU,
		[pFrame](wxCommandEvent&) {
			CCommonDirsDlg rDialog(pFrame);
			rDialog.ShowModal();
		},
		ID_EDIT_COMMON_DIRECTORIES);
}

void RunImportCommand(CMainFrame* pFrame, CVilkoretDoc* pDoc, FileHandleC* pSelectedFolder)
{
	if (!pDoc)
		return;
	pDoc->ImportFiles(pSelectedFolder);
	// The file inspector alone: neither the timeline nor the views.
	if (pFrame)
		pFrame->Refresh(HINT_REBUILD, 1 | 2);
}

void RunMergeCommand(wxWindow* pParent, CVilkoretDoc* pDoc, FileHandleC* pSelectedFolder)
{
	if (!pDoc)
		return;
	CDocumentHost* pHost = pDoc->GetHost();
	CAppServices* pServices = pDoc->GetServices();
	OpenFilesS rPrompt;
	rPrompt.m_sTitle = "Merge";
	rPrompt.m_sFilter = ToWxFilter("Vilkoret (*.vkt)|*.vkt|All Files (*.*)|*.*||");
	rPrompt.m_sInitialDir = pServices->GetCurrentDir(CAppServices::DIR_OPEN);
	// A cancelled prompt or one that returns no paths ends the command here; of several chosen
	// paths only the first is merged.
	if (!pHost->PromptOpenFiles(rPrompt) || rPrompt.m_rPaths.empty())
		return;
	const std::string sPath = rPrompt.m_rPaths.front();
	if (pHost->MessageBox(
			"This operation cannot be undone.\nSaving the document before merging is recommended.\n\nProceed?",
			"Merge", wxYES_NO | wxICON_EXCLAMATION)
		!= wxYES)
		return;

	CMergeOptionsDlg rOptions(pParent);
	// Defaults shown in the dialog: placement 0, which uses the selected folder, existing files
	// reused, and no new scene.
	rOptions.m_rValues.m_i32Placement = 0;
	rOptions.m_rValues.m_i32UseExistingFiles = 1;
	rOptions.m_rValues.m_i32MergeAsNewScene = 0;
	if (rOptions.ShowModal() != wxID_OK)
		return;
	const MergeOptionsS& rValues = rOptions.m_rValues;
	// Placement 1 makes a folder from the typed name; any other value uses the selected folder,
	// which may be null.
	FileHandleC* pFolder = rValues.m_i32Placement == 1
		? pDoc->CreateFolder(rValues.m_sNewFolderName.c_str(), nullptr, kNewFolderColor)
		: pSelectedFolder;
	pDoc->MergeFile(sPath.c_str(), pFolder, rValues.m_i32UseExistingFiles != 0, rValues.m_i32MergeAsNewScene != 0);
	// Reached only after a merge ran, so a cancelled command leaves the open directory as it was.
	pServices->SetCurrentDir(CAppServices::DIR_OPEN, sPath.c_str());
}
