/*
 * Serves as the application's document manager, keeping one document for the whole run. The first
 * CreateDocument call goes to the base class, which makes that document. Every later New or Open
 * re-initialises or reloads the same object. File prompts flow from SelectDocumentPath or
 * CreateDocument into DoPromptFileName. That method builds a filter from the visible templates and
 * shows ShowFileDialog directly for Open, or through ChooseSavePath for Save. Open and save
 * folders are remembered separately through CAppServices, keyed by DIR_OPEN or DIR_SAVE.
 */
#include "program/CFolderDocManager.h"

#include <wx/filehistory.h>
#include <wx/filename.h>

#include "app/CAppServices.h"
#include "app/CDocumentHost.h"
#include "app/CVilkoretDoc.h"
#include "app/CommandIds.h"
#include "ui/CMainFrame.h"
#include "ui/RecentFileHistory.h"
#include "ui/dialogs/CFileDialogEx.h"

namespace {

// The recent-file list's capacity, handed to CRecentFileHistory together with the first menu id.
const int kRecentFiles = 10;
const char* const kszNewDocumentName = "Vilkor";
// Always appended last, after every visible template's own description and pattern pair.
const char* const kszAllFiles = "All Files (*.*)|*";

// A template's filter in the dialog's form, with the upper-case spelling of
// its pattern too (GTK compares patterns case-sensitively).
std::string template_filter(wxDocTemplate* pTemplate)
{
	// For "*.vkt" this yields "Vilkoret Files (*.vkt)|*.vkt;*.VKT". A pattern that is already
	// upper case gets no second copy.
	const std::string sPattern(pTemplate->GetFileFilter().utf8_str());
	std::string sUpper = sPattern;
	for (char& c : sUpper)
		c = (char)toupper((unsigned char)c);
	std::string sFilter = std::string(pTemplate->GetDescription().utf8_str()) + "|" + sPattern;
	if (sUpper != sPattern)
		sFilter += ";" + sUpper;
	return sFilter;
}

}

CFolderDocManager::CFolderDocManager(CAppServices* pServices) : wxDocManager(0, false), m_pServices(pServices)
{
	// Here rather than in the base, which would make the base's file history.
	Initialize();
}

CVilkoretDoc* CFolderDocManager::the_document()
{
	// Null until the first CreateDocument has made the document. The cast is unchecked because the
	// manager never holds more than that one document.
	return GetDocuments().empty() ? nullptr : static_cast<CVilkoretDoc*>(GetDocuments().front());
}

wxString CFolderDocManager::MakeNewDocumentName()
{
	return kszNewDocumentName;
}

wxFileHistory* CFolderDocManager::OnCreateFileHistory()
{
	return new CRecentFileHistory(kRecentFiles, ID_FILE_MRU_FILE1);
}

bool CFolderDocManager::ShowFileDialog(const DocumentDialogS& rDialog, std::string& rPath)
{
	FileChooserS rChooser;
	rChooser.m_sTitle = rDialog.m_sTitle;
	rChooser.m_sFolder = rDialog.m_sFolder;
	rChooser.m_sName = rDialog.m_sName;
	rChooser.m_sFilter = rDialog.m_sFilter;
	// Open accepts only an existing file, while Save asks before replacing one.
	rChooser.m_lStyle = rDialog.m_bOpen ? wxFD_OPEN | wxFD_FILE_MUST_EXIST : wxFD_SAVE | wxFD_OVERWRITE_PROMPT;
	if (!ShowFileChooser(nullptr, rChooser))
		return false;
	// On success only the first chosen path is used. The chooser has no parent window.
	rPath = rChooser.m_rPaths.front();
	return true;
}

bool CFolderDocManager::DoPromptFileName(std::string& rPath, bool bOpen, const std::string& sCurrentPath)
{
	DocumentDialogS rDialog;
	rDialog.m_bOpen = bOpen;
	rDialog.m_sTitle = bOpen ? "Open" : "Save As";
	// The kind picks both the folder the dialog starts in and the one updated afterwards, so open
	// and save folders stay apart.
	const int iKind = bOpen ? CAppServices::DIR_OPEN : CAppServices::DIR_SAVE;
	rDialog.m_sFolder = m_pServices->GetCurrentDir(iKind);
	for (wxList::compatibility_iterator pNode = GetTemplates().GetFirst(); pNode; pNode = pNode->GetNext()) {
		wxDocTemplate* pTemplate = static_cast<wxDocTemplate*>(pNode->GetData());
		if (!pTemplate->IsVisible())
			continue;
		rDialog.m_sFilter += template_filter(pTemplate) + "|";
		// Only the first visible template sets the extension, with a dot prepended, for example
		// ".vkt".
		if (rDialog.m_sDefaultExtension.empty())
			rDialog.m_sDefaultExtension = "." + std::string(pTemplate->GetDefaultExtension().utf8_str());
	}
	rDialog.m_sFilter += kszAllFiles;
	// A new document's file name is its title, without extension.
	if (!bOpen) {
		// Only the file-name part of sCurrentPath is kept, so "/a/b/song" becomes "song". The
		// folder comes from the remembered save folder instead.
		const std::string sName(wxFileName(wxString::FromUTF8(sCurrentPath)).GetFullName().utf8_str());
		rDialog.m_sName = WithDefaultExtension(sName, rDialog.m_sDefaultExtension.c_str());
	}

	std::string sChosen;
	if (bOpen) {
		// An OK that returns an empty path counts as a cancel.
		if (!ShowFileDialog(rDialog, sChosen) || sChosen.empty())
			return false;
	}
	else if (!ChooseSavePath(
				 CDocumentHost::GetApplicationHost(), rDialog.m_sDefaultExtension.c_str(), rDialog.m_sTitle.c_str(),
				 rDialog.m_sFolder, rDialog.m_sName,
				 [&](const std::string& sFolder, const std::string& sName, std::string& rTyped) {
					 // ChooseSavePath may call this more than once. Each call gets the folder and
					 // name to start from, and both are kept in rDialog for the next showing.
					 rDialog.m_sFolder = sFolder;
					 rDialog.m_sName = sName;
					 return ShowFileDialog(rDialog, rTyped);
				 },
				 sChosen))
		return false;
	// Stored only after a successful choice; a cancelled dialog leaves both folders unchanged.
	m_pServices->SetCurrentDir(iKind, sChosen.c_str());
	rPath = sChosen;
	return true;
}

wxDocTemplate* CFolderDocManager::SelectDocumentPath(wxDocTemplate** ppTemplates, int iTemplates, wxString& rPath,
	long, bool bSave)
{
	std::string sPath;
	// bSave is inverted into DoPromptFileName's open flag. Having no templates, or a cancelled
	// prompt, returns null.
	if (iTemplates <= 0 || !DoPromptFileName(sPath, !bSave))
		return nullptr;
	rPath = wxString::FromUTF8(sPath);
	// The first template is returned whatever extension the chosen file has, and the flags are
	// ignored.
	return ppTemplates[0];
}

wxDocument* CFolderDocManager::CreateDocument(const wxString& sPath, long lFlags)
{
	CVilkoretDoc* pDoc = the_document();
	if (!pDoc)
		return wxDocManager::CreateDocument(sPath, lFlags);

	if (lFlags & wxDOC_NEW) {
		// New first offers to save changes and then resets the same object. If either step
		// refuses, the result is null and the document stays as it was.
		if (!pDoc->OnSaveModified() || !pDoc->OnNewDocument())
			return nullptr;
		return pDoc;
	}

	wxString sOpen = sPath;
	if (sOpen.empty()) {
		std::string sChosen;
		if (!DoPromptFileName(sChosen, true))
			return nullptr;
		sOpen = wxString::FromUTF8(sChosen);
	}
	// The file shown already is not read again.
	if (pDoc->GetDocumentSaved() && wxFileName(pDoc->GetFilename()).SameAs(wxFileName(sOpen)))
		return pDoc;
	// Asked only after the file is known to differ from the one shown. Cancelling keeps the
	// current contents.
	if (!pDoc->OnSaveModified())
		return nullptr;
	if (!pDoc->OnOpenDocument(sOpen))
		return nullptr;
	// Added to the history only after a successful read, and never in the already-open case above.
	AddFileToHistory(sOpen);
	return pDoc;
}
