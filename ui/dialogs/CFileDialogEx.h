#pragma once
#include <memory>
#include <string>

#include <wx/filedlg.h>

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
