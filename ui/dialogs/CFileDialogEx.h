#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <wx/filedlg.h>

class CDocumentHost;

// What a file dialog is asked for and, on OK, what was chosen.
struct FileChooserS
{
	std::string m_sTitle;
	// The folder remembered for the dialog's kind; empty for none.
	std::string m_sFolder;
	// The name it starts with; a folder in it is where it opens.
	std::string m_sName;
	// In wx form.
	std::string m_sFilter;
	// Counted from 0; on OK the filter then chosen.
	int32_t m_i32FilterIndex = 0;
	// wxFD_ style bits.
	long m_lStyle = wxFD_OPEN | wxFD_FILE_MUST_EXIST;
	// On OK: the chosen files, in the dialog's order.
	std::vector<std::string> m_rPaths;
};

// Every file dialog of the program: it opens where DialogStartFolder says.
// True on OK with at least one file.
bool ShowFileChooser(wxWindow* pParent, FileChooserS& rChooser);

// Shows a save chooser in the folder with the name and gives the path as
// typed; false when it is cancelled.
using SaveChooserF = std::function<bool(const std::string& sFolder, const std::string& sName, std::string& rTyped)>;

// The path a save writes, from a save chooser that may be shown more than
// once: a name typed without extension gets szExtension, and when that names
// a file that exists the user is asked before it is replaced (the chooser
// asked only about the name as typed). No returns to the chooser, in the
// folder of the typed name and with that name, as the chooser's own question
// does. False when the chooser is cancelled.
bool ChooseSavePath(CDocumentHost* pHost, const char* szExtension, const char* szTitle, const std::string& sFolder,
	const std::string& sName, const SaveChooserF& fShow, std::string& rPath);

// The next numbered save name: the number at the end of the base name grows
// by one in as many digits; a name without one gets "000" appended; a name of
// digits only stays. The folder and the extension are kept.
std::string IncrementSaveName(const std::string& sPath);

// A file dialog with an "Increment Save" button that saves under the next
// numbered name at once.
class CFileDialogEx : public wxFileDialog
{
public:
	enum { ID_INCREMENT_SAVE = 61233 };

	CFileDialogEx(wxWindow* pParent, const wxString& sMessage, const wxString& sDir, const wxString& sFile,
		const wxString& sWildcard, long lStyle);
	~CFileDialogEx() override;

	// Writes the next numbered name into the name field and confirms.
	void OnIncrementSave();

private:
	class HookC;
	std::unique_ptr<HookC> m_pHook;
};
