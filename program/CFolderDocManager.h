#pragma once
#include <string>

#include <wx/docview.h>

class CAppServices;
class CVilkoretDoc;

// What a document file dialog is asked for.
struct DocumentDialogS
{
	bool m_bOpen = true;
	std::string m_sTitle;
	std::string m_sFolder;
	// The name the dialog starts with.
	std::string m_sName;
	std::string m_sFilter;
	std::string m_sDefaultExtension;
};

// The application's document manager. It keeps the one document for the
// whole run: New and Open re-initialise it instead of making another. Its
// open and save dialogs start in the folder of the last opened or saved
// document and remember the folder of the file chosen.
class CFolderDocManager : public wxDocManager
{
public:
	explicit CFolderDocManager(CAppServices* pServices);

	// New (wxDOC_NEW), Open (an empty path asks for one) and opening a named
	// file, on the one document once it exists.
	wxDocument* CreateDocument(const wxString& sPath, long lFlags = 0) override;
	wxString MakeNewDocumentName() override;
	wxFileHistory* OnCreateFileHistory() override;
	wxDocTemplate* SelectDocumentPath(wxDocTemplate** ppTemplates, int iTemplates, wxString& rPath, long lFlags,
		bool bSave = false) override;

	// The open or save dialog of a document file; true and the path on OK.
	// The save dialog starts with the name of sCurrentPath, else with the
	// document's title. A name typed without extension gets the document's,
	// and replacing a file of that name is asked first; No shows the dialog
	// again with the name as typed.
	bool DoPromptFileName(std::string& rPath, bool bOpen, const std::string& sCurrentPath = std::string());

protected:
	// Shows the dialog; tests answer it instead.
	virtual bool ShowFileDialog(const DocumentDialogS& rDialog, std::string& rPath);

private:
	CVilkoretDoc* the_document();

	CAppServices* m_pServices;
};
