/*
 * Builds the Scene to Image Properties form and fills its scene choice from the file list's scene
 * imports. Each item carries its file-list index as client data, and "<Empty>" carries -1.
 * OnInitDialog lists the scenes, selects the entry matching m_rValues.m_pScene and shows that
 * scene's size line. on_scene then maps each new choice back through item_data to a file handle,
 * stores it in m_rValues.m_pScene at once and refreshes the line. DoDataExchange moves only the
 * name and the list index; the scene handle is kept by the handlers.
 */
#include "ui/dialogs/CSceneToImagePropertiesDlg.h"

#include <algorithm>
#include <cstdio>
#include <utility>
#include <vector>

#include <wx/choice.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "app/DocumentClasses.h"
#include "sdk/FileHandleC.h"
#include "sdk/FileListC.h"
#include "sdk/ImportableC.h"
#include "sdk/PowerOfTwo.h"
#include "sdk/SceneC.h"

namespace {

// The file name without its folders, whichever separator it was saved with.
std::string base_name(const char* szPath)
{
	// A null path gives an empty name; "a/b\\c.scn" gives "c.scn" because the last separator of
	// either kind wins.
	const std::string sPath = szPath ? szPath : "";
	const size_t uSlash = sPath.find_last_of("/\\");
	return uSlash == std::string::npos ? sPath : sPath.substr(uSlash + 1);
}

}

std::string SceneToImageInfoText(const SceneC* pScene)
{
	if (!pScene)
		return std::string();
	const int32_t i32Width = pScene->get_width();
	const int32_t i32Height = pScene->get_height();
	char szText[128];
	// Two lines: the scene's width and height as stored, then each passed through
	// nearest_power_of_two.
	std::snprintf(szText, sizeof(szText), "Scene Size: %d x %d\nTexture Size: %d x %d", i32Width, i32Height,
		nearest_power_of_two(i32Width), nearest_power_of_two(i32Height));
	return szText;
}

CSceneToImagePropertiesDlg::CSceneToImagePropertiesDlg(wxWindow* pParent)
	: CFormDialog(pParent, "Scene to Image Properties", 167, 85)
{
	AddStatic(wxID_ANY, "Name:", 7, 9, 30, 8);
	m_pName = AddEdit(IDC_NAME, 40, 7, 120);
	AddStatic(wxID_ANY, "Scene:", 7, 26, 30, 8);
	// Sorted here, not by GTK's collation, which passes over the "<" of
	// "<Empty>" in some locales.
	m_pScenes = new wxChoice(this, IDC_SCENE, ConvertDialogToPixels(wxPoint(40, 24)),
		wxSize(ConvertDialogToPixels(wxSize(120, 12)).x, -1));
	KeepBelow(AddStatic(IDC_INFO, "", 40, 42, 125, 15), m_pScenes);
	AddButton(wxID_OK, "OK", 57, 66, 50, 14, true);
	AddButton(wxID_CANCEL, "Cancel", 110, 66, 50, 14, false);
	Bind(wxEVT_CHOICE, &CSceneToImagePropertiesDlg::on_scene, this, IDC_SCENE);
}

int32_t CSceneToImagePropertiesDlg::item_data(int iItem) const
{
	// Out-of-range items, including -1 for no selection, give -1, the same value the "<Empty>"
	// entry stores, so callers treat both as no scene.
	if (iItem < 0 || iItem >= (int)m_pScenes->GetCount())
		return -1;
	// The client data holds a file-list index, not a pointer; the cast recovers it.
	return (int32_t)(wxIntPtr)m_pScenes->GetClientData((unsigned)iItem);
}

void CSceneToImagePropertiesDlg::DoDataExchange(DataExchange& rDx)
{
	DDX_Text(rDx, m_pName, m_rValues.m_sName);
	DDX_ListIndex(rDx, m_pScenes, m_i32ListIndex);
}

bool CSceneToImagePropertiesDlg::OnInitDialog()
{
	m_pScenes->Append("<Empty>", reinterpret_cast<void*>((wxIntPtr)-1));
	int iSelection = -1;
	FileListC* pList = m_rValues.m_pFileList;
	std::vector<std::pair<wxString, int32_t>> rItems;
	for (int32_t i = 0; pList && i < pList->get_file_count(); i++) {
		FileHandleC* pHandle = pList->get_file(i);
		ImportableC* pImportable = pHandle ? pHandle->get_importable() : nullptr;
		if (pImportable && pImportable->get_class_id() == CLASS_SCENE_IMPORT)
			rItems.emplace_back(wxString::FromUTF8(base_name(pImportable->get_filename())), i);
	}
	// Case-insensitive, and stable so names that compare equal keep their file-list order.
	std::stable_sort(rItems.begin(), rItems.end(),
		[](const auto& a, const auto& b) { return a.first.CmpNoCase(b.first) < 0; });
	for (const auto& rItem : rItems)
		m_pScenes->Append(rItem.first, reinterpret_cast<void*>((wxIntPtr)rItem.second));
	for (unsigned u = 0; u < m_pScenes->GetCount(); u++) {
		const int32_t i32Data = item_data((int)u);
		FileHandleC* pHandle = i32Data >= 0 && pList ? pList->get_file(i32Data) : nullptr;
		// With no scene set, the "<Empty>" item maps to a null handle and matches, so index 0 is
		// chosen; a scene that is not listed leaves the selection at -1.
		if (pHandle == m_rValues.m_pScene)
			iSelection = (int)u;
	}
	m_pScenes->SetSelection(iSelection);
	m_i32ListIndex = iSelection;
	FileHandleC* pChosen = m_rValues.m_pScene;
	GetStatic(IDC_INFO)->SetLabel(
		wxString::FromUTF8(SceneToImageInfoText(pChosen ? scene_of(pChosen->get_importable()) : nullptr)));
	return true;
}

void CSceneToImagePropertiesDlg::on_scene(wxCommandEvent&)
{
	UpdateData(true);
	const int32_t i32Data = item_data(m_i32ListIndex);
	FileListC* pList = m_rValues.m_pFileList;
	FileHandleC* pHandle = i32Data >= 0 && pList ? pList->get_file(i32Data) : nullptr;
	SceneC* pScene = pHandle ? scene_of(pHandle->get_importable()) : nullptr;
	GetStatic(IDC_INFO)->SetLabel(wxString::FromUTF8(SceneToImageInfoText(pScene)));
	// Stored as the choice changes, not at OK; "<Empty>" stores null.
	m_rValues.m_pScene = pHandle;
}
