#pragma once
#include <string>
#include <vector>

#include <wx/imaglist.h>

#include "ui/dialogs/CFormDialog.h"

class wxTreeCtrl;

// "Recursion Error": the chain of references that would make a scene
// contain itself, each step one level below the one before.
class CRecursionErrorDlg : public CFormDialog
{
public:
	enum { IDC_MESSAGE = 1210, IDC_STACK = 1207 };
	// Image 0 is the warning sign; kinds 0 to 4 have images 1 to 5.
	enum { IMAGE_WARNING = 0, KIND_IMAGES = 5 };

	explicit CRecursionErrorDlg(wxWindow* pParent);

	void AddStackItem(const char* szText, int32_t i32Kind);
	static int ImageOfKind(int32_t i32Kind);

	std::string m_sMessage;

	wxTreeCtrl* GetTree() const { return m_pTree; }

protected:
	void DoDataExchange(DataExchange& rDx) override;
	bool OnInitDialog() override;

private:
	struct LineS
	{
		std::string m_sText;
		int32_t m_i32Kind;
	};

	wxTreeCtrl* m_pTree;
	wxStaticText* m_pMessage;
	wxImageList m_rImages;
	std::vector<LineS> m_rLines;
};
