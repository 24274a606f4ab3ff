/*
 * Implements both host interfaces over wxWidgets and the application object. Dialog methods fill a
 * dialog from the caller's values and run it modally. They copy results back only when it ends
 * with OK, and return false otherwise. Window lookups go through a main frame that may be absent
 * and fall back to null or zero. Device, folder, registry, clock and sound requests go to
 * CVilkoretApp. Sound calls fall back to defaults when there is no sound set-up.
 */
#include "program/CAppHost.h"

#include <wx/msgdlg.h>
#include <wx/choicdlg.h>
#include <wx/utils.h>

#include "app/CAviFileWriter.h"
#include "app/MusicPlayer.h"
#include "program/CFolderDocManager.h"
#include "program/CVilkoretApp.h"
#include "ui/CMainFrame.h"
#include "ui/CVilkoretView.h"
#include "ui/color/ColorCommonDialog.h"
#include "ui/dialogs/CChooseImporterDlg.h"
#include "ui/dialogs/CExportAviDlg.h"
#include "ui/dialogs/CFileDialogEx.h"
#include "ui/dialogs/CProgressPopupWnd.h"
#include "ui/dialogs/CRecursionErrorDlg.h"
#include "ui/dialogs/CScenePropertiesDlg.h"
#include "ui/dialogs/CSceneToImagePropertiesDlg.h"
#include "ui/dialogs/DemoPropertiesSheet.h"
#include "app/SoundSetup.h"

// Only a reference is kept, so the application must outlive the host.
CAppHost::CAppHost(CVilkoretApp& rApp) : m_rApp(rApp)
{
}

int CAppHost::MessageBox(const char* szText, const char* szCaption, long lStyle)
{
	// The strings are read as UTF-8, and the box has no parent window.
	return wxMessageBox(wxString::FromUTF8(szText), wxString::FromUTF8(szCaption), lStyle, nullptr);
}

bool CAppHost::PromptSaveFile(const char* szInitialPath, const char* szFilter, std::string& rPath)
{
	// Null arguments become empty strings, and the save style asks before overwriting.
	FileChooserS rChooser;
	rChooser.m_sTitle = "Save As";
	rChooser.m_sName = szInitialPath ? szInitialPath : "";
	rChooser.m_sFilter = szFilter ? szFilter : "";
	rChooser.m_lStyle = wxFD_SAVE | wxFD_OVERWRITE_PROMPT;
	if (!ShowFileChooser(nullptr, rChooser))
		return false;
	// front() relies on the chooser holding at least one path whenever it reports success.
	rPath = rChooser.m_rPaths.front();
	return true;
}

bool CAppHost::PromptOpenFiles(OpenFilesS& rPrompt)
{
	FileChooserS rChooser;
	rChooser.m_sTitle = rPrompt.m_sTitle;
	rChooser.m_sFolder = rPrompt.m_sInitialDir;
	rChooser.m_sFilter = rPrompt.m_sFilter;
	rChooser.m_i32FilterIndex = rPrompt.m_i32FilterIndex;
	// Multiple selection is added only on request. The filter index goes in, and the one chosen
	// comes back out.
	rChooser.m_lStyle = wxFD_OPEN | wxFD_FILE_MUST_EXIST | (rPrompt.m_bMultiple ? wxFD_MULTIPLE : 0);
	if (!ShowFileChooser(nullptr, rChooser))
		return false;
	rPrompt.m_rPaths = rChooser.m_rPaths;
	rPrompt.m_i32FilterIndex = rChooser.m_i32FilterIndex;
	return true;
}

bool CAppHost::ChooseImporter(const char* szMessage, const std::vector<ImporterRowS>& rRows, int32_t& rChosen)
{
	CChooseImporterDlg rDialog(CMainFrame::Get());
	rDialog.m_sMessage = szMessage ? szMessage : "";
	// Rows are added in order with their data values. rChosen is left untouched on cancel.
	for (const ImporterRowS& rRow : rRows)
		rDialog.AddItem(rRow.m_sText, rRow.m_i32Data);
	if (rDialog.ShowModal() != wxID_OK)
		return false;
	rChosen = rDialog.GetChosenData();
	return true;
}

bool CAppHost::PromptDocumentPath(bool bSave, const char* szInitialPath, std::string& rPath)
{
	CFolderDocManager* pManager = m_rApp.GetDocManager();
	// With no document manager, no prompt appears and the result is false. DoPromptFileName
	// receives the negation of bSave.
	return pManager && pManager->DoPromptFileName(rPath, !bSave, szInitialPath ? szInitialPath : "");
}

void CAppHost::RefreshMainFrame(int32_t i32Hint, int32_t i32Skip)
{
	if (CMainFrame* pFrame = CMainFrame::Get())
		pFrame->Refresh(i32Hint, i32Skip);
}

wxWindow* CAppHost::GetViewWindow()
{
	CMainFrame* pFrame = CMainFrame::Get();
	// The frame, the layout view and its canvas may each be missing, and any gap gives null.
	CVilkoretView* pView = pFrame ? pFrame->GetLayoutView() : nullptr;
	return pView ? pView->GetCanvas() : nullptr;
}

void CAppHost::GetViewClientSize(int32_t& i32Width, int32_t& i32Height)
{
	// The sizes are zeroed first, so callers get 0, 0 when there is no view window.
	i32Width = i32Height = 0;
	if (wxWindow* pWindow = GetViewWindow()) {
		const wxSize rSize = pWindow->GetClientSize();
		i32Width = rSize.GetWidth();
		i32Height = rSize.GetHeight();
	}
}

void CAppHost::ShowWaitCursor(bool bShow)
{
	// wxBeginBusyCursor calls nest, so each show needs its own hide. A hide without a busy cursor
	// does nothing.
	if (bShow)
		wxBeginBusyCursor();
	else if (wxIsBusy())
		wxEndBusyCursor();
}

bool CAppHost::EditExportAvi(ExportAviS& rOptions)
{
	// The dialog starts from the caller's options, which are replaced only on OK.
	CExportAviDlg rDialog(CMainFrame::Get(), rOptions);
	if (rDialog.ShowModal() != wxID_OK)
		return false;
	rOptions = rDialog.GetValues();
	return true;
}

bool CAppHost::ChooseVideoEncoder(const std::vector<VideoEncoderS>& rEncoders, int32_t& rChoice)
{
	wxArrayString rNames;
	for (const VideoEncoderS& rEncoder : rEncoders)
		rNames.Add(wxString::FromUTF8(rEncoder.m_sDescription));
	wxSingleChoiceDialog rDialog(CMainFrame::Get(), "Compressor:", "Video Compression", rNames);
	// The first encoder is preselected. The names were added in the order of rEncoders, so the
	// selection indexes it.
	rDialog.SetSelection(0);
	if (rDialog.ShowModal() != wxID_OK)
		return false;
	rChoice = rDialog.GetSelection();
	return true;
}

std::unique_ptr<ProgressIndicator> CAppHost::CreateProgress(const char* szTitle, bool bSmooth)
{
	// The popup has no parent, and the caller owns it through the returned pointer.
	return std::make_unique<CProgressPopupWnd>(nullptr, szTitle, bSmooth);
}

PluginClassRegistryC* CAppHost::GetPluginRegistry()
{
	return m_rApp.GetPluginRegistry();
}

ClassIdC CAppHost::GetDefaultDeviceId()
{
	return m_rApp.GetDefaultDeviceId();
}

void CAppHost::SetDefaultDevice(const char* szName, const ClassIdC& rId)
{
	m_rApp.SetDefaultDeviceName(szName);
	m_rApp.SetDefaultDeviceId(rId);
}

std::string CAppHost::GetCurrentDir(int iKind)
{
	return m_rApp.GetCurrentDir(iKind);
}

void CAppHost::SetCurrentDir(int iKind, const char* szPath)
{
	m_rApp.SetCurrentDir(iKind, szPath);
}

std::string CAppHost::GetSwatchPath()
{
	// The swatch path is kept in the DIR_SWATCH slot of the same per-kind storage as the folders.
	return m_rApp.GetCurrentDir(DIR_SWATCH);
}

void CAppHost::SetSwatchPath(const char* szPath)
{
	m_rApp.SetCurrentDir(DIR_SWATCH, szPath);
}

CommonDialogC* CAppHost::CreateColorDialog()
{
	return CreateColorCommonDialog();
}

bool CAppHost::IsSoundInitialized()
{
	return m_rApp.IsSoundInitialized();
}

MusicPlayer* CAppHost::CreateMusicPlayer()
{
	SoundSystem* pSystem = m_rApp.GetSoundSystem();
	// Null when the application has no sound system; otherwise a new player is built on that
	// system.
	return pSystem ? new StreamMusicPlayer(pSystem) : nullptr;
}

SteadyClock* CAppHost::GetSteadyClock()
{
	return m_rApp.GetSteadyClock();
}

void CAppHost::EditDemoProperties(CVilkoretDoc* pDoc)
{
	RunDemoProperties(CMainFrame::Get(), pDoc);
}

bool CAppHost::EditSceneProperties(ScenePropertiesS& rProperties)
{
	CScenePropertiesDlg rDialog(CMainFrame::Get());
	// Values are copied in, and copied back out only on OK.
	rDialog.m_rValues = rProperties;
	if (rDialog.ShowModal() != wxID_OK)
		return false;
	rProperties = rDialog.m_rValues;
	return true;
}

bool CAppHost::EditSceneToImageProperties(SceneToImagePropertiesS& rProperties)
{
	CSceneToImagePropertiesDlg rDialog(CMainFrame::Get());
	rDialog.m_rValues = rProperties;
	if (rDialog.ShowModal() != wxID_OK)
		return false;
	rProperties = rDialog.m_rValues;
	return true;
}

void CAppHost::ShowRecursionError(const char* szText, const std::vector<SceneRefItemS>& rStack)
{
	CRecursionErrorDlg rDialog(CMainFrame::Get());
	rDialog.m_sMessage = szText ? szText : "";
	for (const SceneRefItemS& rItem : rStack)
		rDialog.AddStackItem(rItem.m_sName.c_str(), rItem.m_i32Kind);
	// The result is ignored, since the dialog only informs.
	rDialog.ShowModal();
}

SoundSettingsS CAppHost::GetSoundSettings()
{
	SoundSetup* pSetup = m_rApp.GetSoundSetup();
	// Without a sound set-up, the base class's default settings are returned.
	return pSetup ? pSetup->GetSoundSettings() : CAppServices::GetSoundSettings();
}

void CAppHost::CloseSound()
{
	if (SoundSetup* pSetup = m_rApp.GetSoundSetup())
		pSetup->Close();
}

bool CAppHost::SetSoundSettings(const SoundSettingsS& rSettings)
{
	SoundSetup* pSetup = m_rApp.GetSoundSetup();
	// False when there is no sound set-up or the set-up refuses the settings.
	return pSetup && pSetup->SetSoundSettings(rSettings);
}

void CAppHost::SetSoundOutput(int32_t i32Output)
{
	if (SoundSetup* pSetup = m_rApp.GetSoundSetup())
		pSetup->SetSoundOutput(i32Output);
}

int32_t CAppHost::GetSoundDriverCount()
{
	SoundSetup* pSetup = m_rApp.GetSoundSetup();
	// Without a sound set-up there are no drivers, and names come back empty.
	return pSetup ? pSetup->GetSoundDriverCount() : 0;
}

std::string CAppHost::GetSoundDriverName(int32_t i32Driver)
{
	SoundSetup* pSetup = m_rApp.GetSoundSetup();
	return pSetup ? pSetup->GetSoundDriverName(i32Driver) : std::string();
}
