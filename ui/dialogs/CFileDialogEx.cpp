/*
 * Wraps the wx file dialogs. ShowFileChooser runs one open or save dialog described by a
 * FileChooserS and fills in its chosen paths and filter. ChooseSavePath keeps showing a caller's
 * save chooser until ConfirmExportPath accepts a path, and IncrementSaveName computes the next
 * numbered name. CFileDialogEx adds an "Increment Save" button through a customize hook; clicking
 * it rewrites the GTK chooser's name field and accepts the dialog.
 */
#include "ui/dialogs/CFileDialogEx.h"

#include <cctype>
#include <filesystem>

#include <gtk/gtk.h>
#include <wx/filedlgcustomize.h>

#include "app/StartFolder.h"
#include "ui/ExportCommands.h"

bool ShowFileChooser(wxWindow* pParent, FileChooserS& rChooser)
{
	// The start folder comes from the remembered folder, the name, the filter and its index
	// together.
	const std::string sFolder
		= FileDialogStartFolder(rChooser.m_sFolder, rChooser.m_sName, rChooser.m_sFilter, rChooser.m_i32FilterIndex);
	// Only the file-name part goes into the dialog; any folder in m_sName was already used to pick
	// the start folder.
	const std::string sName = std::filesystem::path(rChooser.m_sName).filename().string();
	wxFileDialog rDialog(pParent, wxString::FromUTF8(rChooser.m_sTitle), wxString::FromUTF8(sFolder),
		wxString::FromUTF8(sName), wxString::FromUTF8(rChooser.m_sFilter), rChooser.m_lStyle);
	rDialog.SetFilterIndex(rChooser.m_i32FilterIndex);
	if (rDialog.ShowModal() != wxID_OK)
		return false;
	wxArrayString rPaths;
	if (rChooser.m_lStyle & wxFD_MULTIPLE)
		rDialog.GetPaths(rPaths);
	else
		rPaths.Add(rDialog.GetPath());
	rChooser.m_rPaths.clear();
	// Empty paths are dropped, so the result is true only with at least one non-empty path.
	for (const wxString& sPath : rPaths)
		if (!sPath.empty())
			rChooser.m_rPaths.emplace_back(sPath.utf8_str());
	rChooser.m_i32FilterIndex = rDialog.GetFilterIndex();
	return !rChooser.m_rPaths.empty();
}

bool ChooseSavePath(CDocumentHost* pHost, const char* szExtension, const char* szTitle, const std::string& sFolder,
	const std::string& sName, const SaveChooserF& fShow, std::string& rPath)
{
	std::string sShowFolder = sFolder, sShowName = sName;
	// Each pass shows the chooser, and a cancel or empty text ends with false. A declined
	// confirmation reopens the chooser at the typed path, so "/tmp/clip" comes back with folder
	// "/tmp/" and name "clip".
	for (;;) {
		std::string sTyped;
		if (!fShow(sShowFolder, sShowName, sTyped) || sTyped.empty())
			return false;
		if (ConfirmExportPath(pHost, sTyped, szExtension, szTitle, rPath))
			return true;
		const std::filesystem::path rTyped(sTyped);
		sShowFolder = rTyped.parent_path().string() + "/";
		sShowName = rTyped.filename().string();
	}
}

std::string IncrementSaveName(const std::string& sPath)
{
	// Traced on "dir/take09.avi": uStart is 4, uEnd is 10 and the digits "09" become "10", giving
	// "dir/take10.avi"; "take99" gives "take100".
	const size_t uSlash = sPath.find_last_of('/');
	const size_t uStart = uSlash == std::string::npos ? 0 : uSlash + 1;
	size_t uEnd = sPath.find_last_of('.');
	// A dot before the last slash belongs to the folder, so the name then has no extension.
	if (uEnd == std::string::npos || uEnd < uStart)
		uEnd = sPath.size();
	size_t uDigits = uEnd;
	while (uDigits > uStart && std::isdigit((unsigned char)sPath[uDigits - 1]))
		uDigits--;
	// A base made only of digits is returned unchanged. An empty base, as in "" or ".avi", has no
	// digits and gets "000".
	if (uDigits == uStart && uEnd > uStart)
		return sPath;
	if (uDigits == uEnd)
		return sPath.substr(0, uEnd) + "000" + sPath.substr(uEnd);
	// Counted in the text, so that no length of number overflows.
	std::string sNumber = sPath.substr(uDigits, uEnd - uDigits);
	size_t i = sNumber.size();
	while (i > 0 && sNumber[i - 1] == '9')
		sNumber[--i] = '0';
	if (i == 0)
		sNumber.insert(0, "1");
	else
		sNumber[i - 1]++;
	return sPath.substr(0, uDigits) + sNumber + sPath.substr(uEnd);
}

class CFileDialogEx::HookC : public wxFileDialogCustomizeHook
{
public:
	explicit HookC(CFileDialogEx* pDialog) : m_pDialog(pDialog) {}

	void AddCustomControls(wxFileDialogCustomize& rCustomize) override
	{
		wxFileDialogButton* pButton = rCustomize.AddButton("Increment Save");
		// The hook keeps the dialog's pointer; the dialog owns the hook through m_pHook, so the
		// hook cannot outlive it.
		pButton->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { m_pDialog->OnIncrementSave(); });
	}

private:
	CFileDialogEx* m_pDialog;
};

CFileDialogEx::CFileDialogEx(wxWindow* pParent, const wxString& sMessage, const wxString& sDir, const wxString& sFile,
	const wxString& sWildcard, long lStyle)
	: wxFileDialog(pParent, sMessage, sDir, sFile, sWildcard, lStyle), m_pHook(new HookC(this))
{
	// The hook is passed by reference; m_pHook keeps it alive as long as the dialog.
	SetCustomizeHook(*m_pHook);
}

CFileDialogEx::~CFileDialogEx() = default;

void CFileDialogEx::OnIncrementSave()
{
	GtkFileChooser* pChooser = GTK_FILE_CHOOSER(GetHandle());
	// GTK returns a newly allocated copy of the name, or null, which is copied into sName and then
	// freed with g_free.
	gchar* szName = gtk_file_chooser_get_current_name(pChooser);
	const std::string sName = IncrementSaveName(szName ? szName : "");
	g_free(szName);
	gtk_file_chooser_set_current_name(pChooser, sName.c_str());
	// As the dialog's own OK: the dialog reads its paths from the chooser.
	gtk_dialog_response(GTK_DIALOG(GetHandle()), GTK_RESPONSE_ACCEPT);
}
