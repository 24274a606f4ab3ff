/*
 * Runs the document's undoable commands on the file list: importing, creating, renaming, moving,
 * deleting, reloading, replacing and editing a file's properties. Each change is made inside an
 * EditScope on the list or on one entry, under an UndoC that goes onto m_rUndoStack. FileJob
 * supplies the timing and import interface an importable needs. add_importable is shared by import
 * and create: it adds the entry, pushes the record and then loads or creates, rolling the stack
 * back on failure. After reload, replace or a properties edit, reinit_all_file_params notifies
 * every file parameter in the main scene and in each scene file under the same record.
 */
#include "app/CVilkoretDoc.h"

#include <cstdio>
#include <string>
#include <vector>

#include <wx/config.h>

#include "app/CAppServices.h"
#include "app/CDocumentHost.h"
#include "app/DocumentClasses.h"
#include "app/EditScope.h"
#include "app/ImportFilter.h"
#include "app/SceneImportC.h"
#include "sdk/ClassDescC.h"
#include "sdk/FileHandleC.h"
#include "sdk/FileListC.h"
#include "sdk/FileParamC.h"
#include "sdk/ImportInterfaceC.h"
#include "sdk/ImportableC.h"
#include "sdk/PluginClassRegistryC.h"
#include "sdk/SceneC.h"
#include "sdk/SceneWalk.h"
#include "sdk/TimeContextC.h"
#include "sdk/UndoC.h"

// The undoable commands on the file list: import, create, rename, move,
// delete, reload, replace and the properties of a file.

namespace {

const char* const kszLastImportExt = "/Settings/LastImportExt";
// Only these bits come from the caller's flags; the rest of the entry's flags are kept. Example:
// 0x1234 & 0xFF0 gives 0x230.
const int32_t kFolderColorBits = 0xFF0;

const char* const kszImportError = "Import Error";
const char* const kszReloadError = "File Reload Error";
const char* const kszReloadFailed = "Error reloading file.";

// What an importable is handed while it loads, creates or edits: the
// current scene's timing and the document's contexts, set up by the
// document.
class FileJob
{
public:
	// m_rInterface is handed &m_rTime. This works because m_rTime is declared first and is
	// therefore constructed first.
	FileJob(CVilkoretDoc& rDoc, FileHandleC* pEntry)
		: m_rTime(rDoc.GetBeatsPerMinute(), rDoc.GetQuarterNotesPerBeat(), rDoc.GetEditAccuracy()),
		  m_rInterface(rDoc.GetDeviceContext(), &m_rTime, rDoc.GetFileList(),
			  rDoc.GetServices()->GetPluginRegistry(), pEntry)
	{
		// The time context carries the document's current frame counter.
		m_rTime.set_frame_id((int32_t)rDoc.GetFrameCounter());
		rDoc.SetupImportInterface(&m_rInterface);
	}

	TimeContextC* time() { return &m_rTime; }
	ImportInterfaceC* import_interface() { return &m_rInterface; }

private:
	// Must stay declared before m_rInterface, which keeps a pointer to it from construction on.
	TimeContextC m_rTime;
	ImportInterfaceC m_rInterface;
};

// Readable means the file opens for binary reading. It is closed at once; a null path counts as
// unreadable.
bool can_read(const char* szPath)
{
	FILE* pFile = szPath ? std::fopen(szPath, "rb") : nullptr;
	if (!pFile)
		return false;
	std::fclose(pFile);
	return true;
}

// The folder of a chosen file, as the import folder is remembered.
void remember_import_folder(CAppServices* pServices, const std::string& sPath)
{
	pServices->SetCurrentDir(CAppServices::DIR_IMPORT, sPath.c_str());
}

}

FileHandleC* CVilkoretDoc::add_importable(ImportableC* pImportable, FileHandleC* pFolder, const char* szRecord,
	const char* szLoadPath, const char* szFailure, bool bCancelRollsBack)
{
	UndoC* pRecord = new UndoC(szRecord);
	FileHandleC* pEntry = nullptr;
	{
		// The entry is added and the record pushed before any loading, so RollBack at 995 and 1000
		// removes the entry again.
		EditScope rEdit(m_pFileList, pRecord);
		pEntry = m_pFileList->add_file(pImportable, pFolder);
	}
	m_rUndoStack.Push(pRecord);

	FileJob rJob(*this, pEntry);
	// A load path imports from disk; a null path creates new content.
	const bool bMade = szLoadPath ? pImportable->load_file(szLoadPath, rJob.import_interface())
								  : pImportable->create_file(rJob.import_interface());
	if (!bMade) {
		m_pHost->MessageBox(szFailure, kszImportError, kErrorBox);
		m_rUndoStack.RollBack();
		return nullptr;
	}
	// A cancelled properties dialog rolls back only when bCancelRollsBack is set. Import passes
	// false, so an imported file stays; create passes true.
	if (pImportable->has_properties()
		&& !pImportable->prompt_properties(m_pDeviceContext, rJob.time(), rJob.import_interface()) && bCancelRollsBack) {
		m_rUndoStack.RollBack();
		return nullptr;
	}
	// Initialised only after the content and properties are settled.
	pImportable->initialize(INIT_LOADED, m_pDeviceContext, rJob.time());
	SetModifiedFlag(true);
	UpdateFileReferences();
	RebuildViewStates();
	return pEntry;
}

FileHandleC* CVilkoretDoc::ImportFiles(FileHandleC* pFolder)
{
	PluginClassRegistryC* pRegistry = m_pServices->GetPluginRegistry();
	const ImportFilterS rFilter = BuildImportFilter(pRegistry);
	wxConfigBase* pConfig = wxConfigBase::Get();
	OpenFilesS rPrompt;
	rPrompt.m_sTitle = "Import";
	rPrompt.m_sFilter = ToWxFilter(rFilter.m_sText);
	// Starts from the stored index, or 1 when there is no config.
	rPrompt.m_i32FilterIndex = ImportFilterIndex(pConfig ? pConfig->ReadLong(kszLastImportExt, 1) : 1, rFilter);
	rPrompt.m_sInitialDir = m_pServices->GetCurrentDir(CAppServices::DIR_IMPORT);
	rPrompt.m_bMultiple = true;
	if (!m_pHost->PromptOpenFiles(rPrompt) || rPrompt.m_rPaths.empty())
		return nullptr;
	remember_import_folder(m_pServices, rPrompt.m_rPaths.front());

	const int f = rPrompt.m_i32FilterIndex;
	// An index inside the class list fixes the importer; any other index makes each file look for
	// its own importers.
	const bool bClassFilter = f >= 0 && f < (int)rFilter.m_rClassIndices.size();
	for (const std::string& sPath : rPrompt.m_rPaths) {
		// Files already in the list by that name are skipped silently.
		if (m_pFileList->find_file_by_name(sPath.c_str()))
			continue;
		int iClass = -1;
		if (bClassFilter) {
			iClass = rFilter.m_rClassIndices[f];
		} else {
			const std::vector<int> rFound = FindImporters(pRegistry, sPath);
			// One importer is used directly. Several make the user choose; cancelling leaves
			// iClass at -1 and leads to the unrecognised-type message.
			if (rFound.size() == 1) {
				iClass = rFound.front();
			} else if (rFound.size() > 1) {
				std::vector<ImporterRowS> rRows;
				for (int i : rFound)
					rRows.push_back(ImporterRowS{ ImporterRowText(pRegistry->get_classdesc(i)), i });
				int32_t i32Chosen = -1;
				if (m_pHost->ChooseImporter(sPath.c_str(), rRows, i32Chosen))
					iClass = i32Chosen;
			}
		}
		PluginClass::ClassDescC* pDesc = iClass >= 0 ? pRegistry->get_classdesc(iClass) : nullptr;
		if (!pDesc) {
			m_pHost->MessageBox("Cannot recognise the file type.\nPlease specify the type when importing.",
				kszImportError, wxOK | wxICON_WARNING);
			continue;
		}
		if (pConfig)
			pConfig->Write(kszLastImportExt, (long)f + 1);
		ImportableC* pImportable = create_importable(pDesc);
		if (!pImportable) {
			m_pHost->MessageBox("An error occured while importing the file.", kszImportError, kErrorBox);
			// A failure to make the importable ends the whole command, leaving later files
			// unimported.
			return nullptr;
		}
		// The first file imported ends the command; so does a failed one.
		return add_importable(pImportable, pFolder, "Add New File", sPath.c_str(),
			"An error occured while importing the file.", false);
	}
	// Reached when every chosen file was skipped or unrecognised.
	return nullptr;
}

FileHandleC* CVilkoretDoc::CreateFile(const ClassIdC& rClass, FileHandleC* pFolder)
{
	ImportableC* pImportable = create_importable(m_pServices->GetPluginRegistry(), rClass);
	if (!pImportable)
		return nullptr;
	// Cancelling the properties of a new file removes it.
	return add_importable(pImportable, pFolder, "Create File", nullptr, "An error occured while creating the file.",
		true);
}

FileHandleC* CVilkoretDoc::CreateScene(FileHandleC* pFolder)
{
	FileHandleC* pEntry = nullptr;
	// If the scene importable cannot be made, the frame is still reset and null is returned.
	if (ImportableC* pImportable = create_importable(m_pServices->GetPluginRegistry(), CLASS_SCENE_IMPORT)) {
		pEntry = add_importable(pImportable, pFolder, "Create Scene", nullptr,
			"An error occured while creating the scene.", true);
		if (!pEntry)
			return nullptr;
	}
	// A full reset, so the views pick up the new scene.
	UpdateMainFrame(HINT_RESET, 0);
	return pEntry;
}

FileHandleC* CVilkoretDoc::CreateFolder(const char* szName, FileHandleC* pParent, int32_t i32Flags)
{
	UndoC* pRecord = new UndoC("Create Folder");
	FileHandleC* pFolder = nullptr;
	{
		EditScope rEdit(m_pFileList, pRecord);
		pFolder = m_pFileList->add_folder(szName, pParent);
		pFolder->set_flags((pFolder->get_flags() & ~kFolderColorBits) | (i32Flags & kFolderColorBits));
	}
	m_rUndoStack.Push(pRecord);
	SetModifiedFlag(true);
	return pFolder;
}

void CVilkoretDoc::RenameFolder(int32_t i, const char* szName, int32_t i32Flags)
{
	FileHandleC* pEntry = m_pFileList->get_file(i);
	if (!pEntry)
		return;
	UndoC* pRecord = new UndoC("Change Folder Name");
	{
		EditScope rEdit(pEntry, pRecord);
		pEntry->set_name(szName);
		pEntry->set_flags((pEntry->get_flags() & ~kFolderColorBits) | (i32Flags & kFolderColorBits));
	}
	m_rUndoStack.Push(pRecord);
	SetModifiedFlag(true);
}

bool CVilkoretDoc::CanMoveFile(int32_t i, FileHandleC* pFolder)
{
	FileHandleC* pEntry = m_pFileList->get_file(i);
	if (!pEntry)
		return false;
	// Bounded by the list's length: a damaged file may chain its folders in
	// a circle.
	int32_t i32Steps = m_pFileList->get_file_count();
	for (FileHandleC* p = pFolder; p && i32Steps >= 0; p = p->get_parent(), i32Steps--) {
		if (p == pEntry)
			return false;
	}
	return true;
}

void CVilkoretDoc::MoveFile(int32_t i, FileHandleC* pFolder)
{
	// A folder put inside itself would leave the list's tree.
	if (!CanMoveFile(i, pFolder))
		return;
	// Non-null here, because CanMoveFile has already checked it.
	FileHandleC* pEntry = m_pFileList->get_file(i);
	UndoC* pRecord = new UndoC("Move File");
	{
		EditScope rEdit(pEntry, pRecord);
		pEntry->set_parent(pFolder);
	}
	m_rUndoStack.Push(pRecord);
	SetModifiedFlag(true);
}

void CVilkoretDoc::DeleteFile(int32_t i)
{
	FileHandleC* pEntry = m_pFileList->get_file(i);
	if (!pEntry)
		return;
	if (pEntry->get_flags() & FILEHANDLE_FOLDER) {
		// Any direct child refuses the delete.
		for (int32_t k = 0; k < m_pFileList->get_file_count(); k++) {
			if (m_pFileList->get_file(k)->get_parent() == pEntry) {
				m_pHost->MessageBox("The folder is not empty.\nRemove all files from the folder and retry.",
					"Folder Not Empty", wxOK | wxICON_WARNING);
				return;
			}
		}
	}

	// The scene being edited is left even when the delete is refused below.
	SceneC* pScene = scene_of(pEntry->get_importable());
	if (pScene && pScene == m_pCurrentScene) {
		int32_t i32Main = -1;
		// Picks the last view state showing the main scene; with none found, -1 is passed.
		for (int32_t v = 0; v < GetViewStateCount(); v++) {
			if (GetViewStateScene(v) == m_pMainScene)
				i32Main = v;
		}
		SelectViewState(i32Main);
	}

	// A file still referenced stays. The view switch above has already happened.
	if (pEntry->get_ref_count() != 0) {
		m_pHost->MessageBox("This file is still in use.\nRemove all references to this file and retry.",
			"File Still in Use", wxOK | wxICON_WARNING);
	} else {
		UndoC* pRecord = new UndoC("Delete File");
		{
			EditScope rEdit(m_pFileList, pRecord);
			m_pFileList->remove_file_at(i);
		}
		m_rUndoStack.Push(pRecord);
		SetModifiedFlag(true);
		ClearClipboard();
	}

	// Scene entries refresh references, views and frame whether or not they were deleted.
	if (pScene) {
		UpdateFileReferences();
		RebuildViewStates();
		UpdateMainFrame(HINT_RESET, 0);
	}
}

void CVilkoretDoc::reinit_all_file_params(FileHandleC* pEntry, UndoC* pRecord)
{
	// The main scene first, then every scene held as a file.
	ReinitFileParams(pEntry, m_pMainScene, pRecord);
	for (int32_t k = 0; k < m_pFileList->get_file_count(); k++) {
		if (SceneC* pScene = scene_of(m_pFileList->get_file(k)->get_importable()))
			ReinitFileParams(pEntry, pScene, pRecord);
	}
}

void CVilkoretDoc::load_entry_content(FileHandleC* pEntry, const char* szRecord, const std::function<bool()>& fLoad)
{
	UndoC* pRecord = new UndoC(szRecord);
	bool bLoaded = false;
	{
		EditScope rEdit(m_pFileList, pRecord);
		// The load runs inside the scope so its changes to the list are recorded.
		bLoaded = fLoad();
	}
	if (!bLoaded) {
		// The old content stays; the record leaves no step.
		pRecord->undo();
		delete pRecord;
		m_pHost->MessageBox(kszReloadFailed, kszReloadError, kErrorBox);
		return;
	}
	// Parameter updates go under the same record, so one undo reverts both the content and the
	// parameters.
	reinit_all_file_params(pEntry, pRecord);
	m_rUndoStack.Push(pRecord);
	SetModifiedFlag(true);
}

void CVilkoretDoc::ReloadFile(int32_t i)
{
	FileHandleC* pEntry = m_pFileList->get_file(i);
	ImportableC* pImportable = pEntry ? pEntry->get_importable() : nullptr;
	if (!pImportable) {
		m_pHost->MessageBox(kszReloadFailed, kszReloadError, kErrorBox);
		return;
	}
	// Reloading a file that is gone would only trade the content for an
	// empty one.
	if (!can_read(pImportable->get_filename())) {
		m_pHost->MessageBox("The original file cannot be found.\n Try command \"Replace with\" instead.",
			kszReloadError, kErrorBox);
		return;
	}
	FileJob rJob(*this, pEntry);
	// The lambda captures i and rJob by reference; it runs before this function returns.
	load_entry_content(pEntry, "Reload File", [&] { return m_pFileList->reload_file(i, rJob.import_interface()); });
}

void CVilkoretDoc::ReplaceFile(int32_t i)
{
	FileHandleC* pEntry = m_pFileList->get_file(i);
	ImportableC* pImportable = pEntry ? pEntry->get_importable() : nullptr;
	if (!pImportable)
		return;
	// Made before the prompt, so the job exists even if the user cancels.
	FileJob rJob(*this, pEntry);
	OpenFilesS rPrompt;
	rPrompt.m_sTitle = "Replace With";
	rPrompt.m_sFilter =
		ToWxFilter(BuildReplaceFilter(m_pServices->GetPluginRegistry(), pImportable->get_class_id()));
	rPrompt.m_sInitialDir = m_pServices->GetCurrentDir(CAppServices::DIR_IMPORT);
	if (!m_pHost->PromptOpenFiles(rPrompt) || rPrompt.m_rPaths.empty())
		return;
	// Only the first chosen path is used.
	const std::string sPath = rPrompt.m_rPaths.front();
	remember_import_folder(m_pServices, sPath);

	load_entry_content(pEntry, "Replace With",
		[&] { return m_pFileList->replace_file(i, sPath.c_str(), rJob.import_interface()); });
}

void CVilkoretDoc::ChangeFileProperties(int32_t i)
{
	FileHandleC* pEntry = m_pFileList->get_file(i);
	if (!pEntry)
		return;
	FileJob rJob(*this, pEntry);
	// Saved so that a cancel can restore the earlier modified state.
	const bool bWasModified = IsModified();
	UndoC* pRecord = new UndoC("Change Properties");
	bool bAccepted = false;
	{
		EditScope rEdit(m_pFileList, pRecord);
		bAccepted = m_pFileList->edit_file_properties(i, m_pDeviceContext, rJob.time(), rJob.import_interface());
	}
	// Runs even for a cancelled dialog; the push and RollBack below then discard the whole record.
	reinit_all_file_params(pEntry, pRecord);
	m_rUndoStack.Push(pRecord);
	// A cancelled dialog leaves no step to redo.
	if (!bAccepted)
		m_rUndoStack.RollBack();
	RefreshAll();
	// A cancel leaves the modified flag as it was; acceptance always sets it.
	SetModifiedFlag(bAccepted || bWasModified);
}

void CVilkoretDoc::ReinitFileParams(FileHandleC* pEntry, SceneC* pScene, UndoC* pRecord)
{
	// All parameter notifications are bracketed in one update batch.
	BeginUpdateBatch();
	for_each_param(pScene, [&](ParamC* pParam) {
		if (pParam->get_type() != PARAM_TYPE_FILE)
			return;
		EditScope rEdit(pParam, pRecord);
		// Each file parameter of the scene is recorded before update_notify, and the result goes
		// to OnParamChanged.
		OnParamChanged(static_cast<FileParamC*>(pParam)->update_notify(pEntry));
	});
	EndUpdateBatch();
}
