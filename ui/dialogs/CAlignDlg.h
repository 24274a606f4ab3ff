#pragma once
#include <wx/dialog.h>
#include <wx/image.h>

class wxBitmapToggleButton;

// "Align": the modeless tool window whose buttons line up or spread out the
// selected effects (AlignCommands.h). "Align to Page" is only read when a
// command runs. Closing it only hides it.
class CAlignDlg : public wxDialog
{
public:
	enum { IDC_ALIGN_TO_PAGE = 1070 };

	CAlignDlg();

	// Makes the window with its buttons; an invalid icon strip leaves the
	// buttons blank and without tooltips.
	bool Create(wxWindow* pParent, const wxImage& rIcons);
	bool Create(wxWindow* pParent);

	bool IsAlignToPage() const;
	// The command of the button, as a click runs it.
	void RunCommand(int iId);

private:
	void OnCommand(wxCommandEvent& rEvent);
	void OnClose(wxCloseEvent& rEvent);

	wxBitmapToggleButton* m_pToPage = nullptr;
};
