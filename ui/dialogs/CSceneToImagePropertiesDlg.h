#pragma once
#include <string>

#include "app/CDocumentHost.h"
#include "ui/dialogs/CFormDialog.h"

class SceneC;
class wxChoice;

// The info line of a Scene to Image entry: the scene's layout size and the
// texture size it is rendered into; empty without a scene.
std::string SceneToImageInfoText(const SceneC* pScene);

// "Scene to Image Properties": an entry's name and the scene file it
// renders, chosen among the scene files of the file list ("<Empty>" for
// none). The caller fills the values before ShowModal and reads them after
// OK.
class CSceneToImagePropertiesDlg : public CFormDialog
{
public:
	enum { IDC_NAME = 1148, IDC_SCENE = 1208, IDC_INFO = 1209 };

	explicit CSceneToImagePropertiesDlg(wxWindow* pParent);

	SceneToImagePropertiesS m_rValues;
	int32_t m_i32ListIndex = -1;

	wxChoice* GetSceneList() const { return m_pScenes; }

protected:
	void DoDataExchange(DataExchange& rDx) override;
	bool OnInitDialog() override;

private:
	void on_scene(wxCommandEvent& rEvent);
	int32_t item_data(int iItem) const;

	wxChoice* m_pScenes;
	wxTextCtrl* m_pName;
};
