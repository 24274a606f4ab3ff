#include "app/CVilkoretDoc.h"

#include <cstdint>
#include <string>

#include <wx/filefn.h>

#include "app/CAppServices.h"
#include "app/CDocumentHost.h"
#include "sdk/DeviceContextC.h"
#include "sdk/EffectC.h"
#include "sdk/GraphicsDeviceC.h"
#include "sdk/LoadC.h"
#include "sdk/SaveC.h"
#include "sdk/SceneC.h"
#include "sdk/TimeContextC.h"

// The document's native file: save, open and merge. Reading and writing
// the chunks is VktFile's; here is what needs the host.

const uint8_t* const CVilkoretDoc::kaui8Signature = VktFile::kaui8Signature;

namespace {

const char* const kszOpenGLDeviceName = "OpenGL Device Driver";
const char* const kszOpenedDamaged =
	"Not all of the file could be read. What could be read was opened as a new, untitled document.";
const char* const kszMergedDamaged = "Not all of the file could be read. What could be read was merged.";
const uint32_t kui32DamageLines = 40;
// Boxes the framework raises carry the application's name.
const char* const kszFrameworkCaption = "vilkoret";

// The document is not the file it was read from: Save asks for a name, and
// the title is the one a new document has. The title comes first: the views
// take it when they hear of the new file name.
void drop_file_name(wxDocument& rDoc)
{
	rDoc.SetTitle(rDoc.GetDocumentManager() ? rDoc.GetDocumentManager()->MakeNewDocumentName() : wxString());
	rDoc.SetFilename(wxEmptyString, true);
	rDoc.SetDocumentSaved(false);
}

}

bool CVilkoretDoc::Save()
{
	// Only a document that never had a file asks for a name; a modified one
	// with a file is written to it.
	if (!GetDocumentSaved() || GetFilename().empty())
		return SaveAs();
	return OnSaveDocument(GetFilename());
}

bool CVilkoretDoc::SaveAs()
{
	std::string sPath;
	const std::string sCurrent(GetFilename().utf8_str());
	if (!m_pHost->PromptDocumentPath(true, sCurrent.c_str(), sPath))
		return false;
	const wxString sChosen = wxString::FromUTF8(sPath);
	if (!OnSaveDocument(sChosen))
		return false;
	if (GetDocumentManager())
		GetDocumentManager()->AddFileToHistory(sChosen);
	return true;
}

bool CVilkoretDoc::OnSaveModified()
{
	if (!IsModified())
		return true;
	// A document with a file is named by its path, a new one by its title.
	const wxString sName = GetDocumentSaved() && !GetFilename().empty() ? GetFilename() : GetUserReadableName();
	const std::string sText = "Save changes to " + std::string(sName.utf8_str()) + "?";
	switch (m_pHost->MessageBox(sText.c_str(), kszFrameworkCaption, wxYES_NO | wxCANCEL | wxICON_QUESTION)) {
	case wxYES:
		return Save();
	case wxNO:
		Modify(false);
		return true;
	default:
		return false;
	}
}

bool CVilkoretDoc::OnSaveDocument(const wxString& rPath)
{
	const std::string sPath(rPath.fn_str());
	SaveC rSave;
	if (rSave.open(sPath.c_str(), kaui8Signature, SIGNATURE_LENGTH) != IO_OK) {
		m_pHost->MessageBox("Cannot open file for output.", "Save Error", kErrorBox);
		return false;
	}
	const int iResult = SaveDemo(&rSave);
	// Only a complete file replaces the previous one.
	const uint32_t ui32Close = rSave.close();
	if (iResult != 0 || ui32Close != IO_OK) {
		m_pHost->MessageBox("Saving file failed.", "Save Error", kErrorBox);
		return false;
	}
	Modify(false);
	// Named after its file from now on.
	SetTitle(wxFileNameFromPath(rPath));
	SetFilename(rPath, true);
	SetDocumentSaved(true);
	return true;
}

int CVilkoretDoc::SaveDemo(SaveC* pSave)
{
	VktFile rFile(m_pMainScene, m_pFileList, m_pDeviceContext, &m_rFileSettings);
	return (int)rFile.save(pSave);
}

namespace {

// The joined text of a load's messages, under a heading; past ui32Max
// messages the rest are counted, so a hostile file cannot make a box
// taller than any screen.
std::string load_messages_text(const LoadC& rLoad, uint32_t ui32Max)
{
	std::string sText;
	const uint32_t ui32Count = rLoad.get_message_count();
	if (ui32Count > 0) {
		sText += "Following error occured:\n";
		for (uint32_t i = 0; i < ui32Count && i < ui32Max; i++) {
			sText += rLoad.get_message(i);
			sText += "\n";
		}
		if (ui32Count > ui32Max)
			sText += "... and " + std::to_string(ui32Count - ui32Max) + " more.\n";
	}
	return sText;
}

}

void CVilkoretDoc::show_load_failure(const LoadC& rLoad)
{
	const std::string sText = "Loading file failed.\n\n" + load_messages_text(rLoad, UINT32_MAX);
	m_pHost->MessageBox(sText.c_str(), "Load Error", kErrorBox);
}

void CVilkoretDoc::show_load_damage(const LoadC& rLoad, bool bMerge)
{
	const std::string sText = std::string(bMerge ? kszMergedDamaged : kszOpenedDamaged) + "\n\n"
		+ load_messages_text(rLoad, kui32DamageLines);
	m_pHost->MessageBox(sText.c_str(), "Load Error", wxOK | wxICON_WARNING);
}

bool CVilkoretDoc::open_for_load(LoadC& rLoad, const char* szPath)
{
	const uint32_t ui32Open = rLoad.open(szPath, kaui8Signature, SIGNATURE_LENGTH);
	if (ui32Open == IO_OK)
		return true;
	m_pHost->MessageBox(ui32Open == IO_BADSIGNATURE ? "File is in wrong format." : "Cannot open file for input.",
		"Load Error", kErrorBox);
	return false;
}

bool CVilkoretDoc::OnOpenDocument(const wxString& rPath)
{
	// A program started with a file makes its first document here: the
	// next New is the user's, with the properties and the refresh.
	m_bFirstNew = false;
	forget_previous_demo();
	DeleteContents();
	m_rLoadMessages.clear();
	const std::string sPath(rPath.fn_str());
	LoadC rLoad(m_pServices->GetPluginRegistry());
	int iResult = -1;
	if (open_for_load(rLoad, sPath.c_str())) {
		iResult = LoadDemo(&rLoad, nullptr);
		for (uint32_t i = 0; i < rLoad.get_message_count(); i++)
			m_rLoadMessages.push_back(rLoad.get_message(i));
	}
	if (iResult == 0) {
		// Of a damaged file what could be read is open, but it is not the
		// file: Save must ask for a name rather than replace the file with
		// what is left, and closing asks before it is thrown away.
		const bool bDamaged = rLoad.is_damaged();
		if (bDamaged)
			show_load_damage(rLoad, false);
		InvalidateRows();
		RebuildViewStates();
		UpdateMainFrame(HINT_RESET, 0);
		Modify(bDamaged);
		if (bDamaged) {
			drop_file_name(*this);
		} else {
			SetTitle(wxFileNameFromPath(rPath));
			SetFilename(rPath, true);
			SetDocumentSaved(true);
		}
		return true;
	}
	if (iResult > 0)
		show_load_failure(rLoad);
	// What is left is a new document, as New makes it: untitled, with its
	// graphics device, and the views and bars showing it from the start.
	// The empty document is no longer the previous file: a later Save must
	// ask for a name instead of writing over that file.
	Modify(false);
	drop_file_name(*this);
	create_default_device();
	InvalidateRows();
	UpdateMainFrame(HINT_RESET, 0);
	return false;
}

bool CVilkoretDoc::MergeFile(const char* szPath, FileHandleC* pTargetFolder, bool bSkipDuplicates, bool bAsSceneFile)
{
	m_rLoadMessages.clear();
	LoadC rLoad(m_pServices->GetPluginRegistry());
	if (!open_for_load(rLoad, szPath))
		return false;
	const TimeContextC rSceneTime(m_pCurrentScene->get_bpm(), m_pCurrentScene->get_quarter_notes_per_beat(),
		m_pCurrentScene->get_edit_accuracy());
	VktMergeS rMerge;
	rMerge.m_pTarget = pTargetFolder;
	rMerge.m_bSkipDuplicates = bSkipDuplicates;
	rMerge.m_bAsSceneFile = bAsSceneFile;
	rMerge.m_pSceneTime = &rSceneTime;
	const int iResult = LoadDemo(&rLoad, &rMerge);
	for (uint32_t i = 0; i < rLoad.get_message_count(); i++)
		m_rLoadMessages.push_back(rLoad.get_message(i));
	if (iResult == 0) {
		// Merging cannot be undone; a merge that failed changed nothing, so
		// the history stays usable then.
		m_rUndoStack.Clear();
		if (rLoad.is_damaged())
			show_load_damage(rLoad, true);
		InvalidateRows();
		RebuildViewStates();
		UpdateMainFrame(HINT_RESET, 0);
		SetModifiedFlag(true);
		return true;
	}
	show_load_failure(rLoad);
	InvalidateRows();
	UpdateMainFrame(HINT_RESET, 0);
	return false;
}

int CVilkoretDoc::LoadDemo(LoadC* pLoad, const VktMergeS* pMerge)
{
	m_pServices->SetDefaultDevice(kszOpenGLDeviceName, CLASS_OPENGL_DEVICE);

	const VktSettingsS rBefore = m_rFileSettings;
	VktFile rFile(m_pMainScene, m_pFileList, m_pDeviceContext, &m_rFileSettings);
	const uint32_t ui32Result = rFile.load(pLoad, pMerge);
	if (ui32Result != IO_OK) {
		// A failed merge was rolled back by the reader; a failed open leaves
		// nothing half read, the layout settings it may have read included.
		if (!pMerge) {
			DeleteContents();
			m_rFileSettings.m_bShowWaveform = rBefore.m_bShowWaveform;
			m_rFileSettings.m_bShowRulers = rBefore.m_bShowRulers;
			m_rFileSettings.m_bShowGrid = rBefore.m_bShowGrid;
			m_rFileSettings.m_bSnapToGrid = rBefore.m_bSnapToGrid;
			m_rFileSettings.m_i32GridSize = rBefore.m_i32GridSize;
		}
		return (int)ui32Result;
	}
	finish_load(pLoad, rFile.get_first_new_device());
	return 0;
}

int CVilkoretDoc::LoadSettingsChunk(LoadC* pLoad)
{
	VktFile rFile(m_pMainScene, m_pFileList, m_pDeviceContext, &m_rFileSettings);
	return (int)rFile.load_settings(pLoad);
}

void CVilkoretDoc::finish_load(LoadC* pLoad, int32_t i32FirstNewDevice)
{
	// A merge leaves the device the document already has alone: it lives in
	// its window already.
	for (int32_t i = i32FirstNewDevice; i < m_pDeviceContext->get_interface_count(); i++) {
		DeviceInterfaceC* pInterface = m_pDeviceContext->get_interface(i);
		if (!pInterface || pInterface->get_super_class_id() != SUPERCLASS_GRAPHICSDEVICE)
			continue;
		const int iSetup = setup_device(static_cast<GraphicsDeviceC*>(pInterface), false, false);
		if (iSetup == SETUP_NO_VIEW)
			pLoad->add_message("Load Doc: Could not initialise graphics device (view).");
		else if (iSetup == SETUP_INIT_FAILED)
			pLoad->add_message("Load Doc: Could not initialise graphics device (init).");
	}

	InitializeAll(INIT_LOADED);
	UpdateFileReferences();

	const std::string& sMusic = m_rFileSettings.m_sMusicPath;
	if (sMusic.empty())
		UnloadMusic();
	else if (!LoadMusic(sMusic.c_str())) {
		// Nothing of what played before belongs to this document.
		UnloadMusic();
		pLoad->add_message("Load Doc: Could not load music file.");
	}
}
