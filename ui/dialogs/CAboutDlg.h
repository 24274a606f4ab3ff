#pragma once
#include <string>

#include <wx/dialog.h>

class wxGenericStaticBitmap;

// The four lines under the about box's picture.
std::string AboutText();

// The about box: a captionless black window with the title picture and a
// few lines of text. A click on the picture closes it with OK, Escape with
// Cancel.
class CAboutDlg : public wxDialog
{
public:
	enum { IDC_PICTURE = 1009, IDC_TEXT = 1137 };
	enum { PICTURE_WIDTH = 400, PICTURE_HEIGHT = 260 };

	explicit CAboutDlg(wxWindow* pParent);

	wxGenericStaticBitmap* GetPicture() const { return m_pPicture; }

private:
	void on_picture(wxMouseEvent& rEvent);
	void on_char_hook(wxKeyEvent& rEvent);

	wxGenericStaticBitmap* m_pPicture;
};
