#pragma once
#include <cstdint>
#include <string>

#include <wx/dialog.h>
#include <wx/event.h>

#include "ui/dialogs/DataExchange.h"

class CFlatButton;
class CSpinnerCtrl;
class CVilkoretDoc;
class wxStaticText;
class wxTextCtrl;

// Ends the dialog with the code; the code is kept also when the dialog runs
// without its modal loop (a test's), which hides it instead.
void EndDialogWith(wxDialog* pDialog, int iCode);

// The button a key presses in a dialog whose buttons wx does not know: Esc
// Cancel, Enter the default button (OK when none is); wxID_NONE for other keys and for Enter in a multi-line edit.
int DialogKeyButton(wxDialog* pDialog, const wxKeyEvent& rEvent);

// Whether the key is an Enter that the multi-line edit with the focus takes
// as a new line: a dialog's own Enter handling leaves it alone.
bool IsEditNewLine(const wxKeyEvent& rEvent);

// Selects the whole text of the dialog's one-line edit that has the focus
// within it, as focus by the keyboard does: GTK focuses the first edit as it
// shows the dialog, before wx has the fields written, and writing a field
// leaves the caret before its text. Called once the fields are written.
void SelectFocusedEditText(wxWindow* pDialog);

// What the program's small modal dialogs share: the tool-window frame and
// its font, controls placed in dialog units, flat "Apply"/"Cancel" buttons
// (wxID_OK and wxID_CANCEL, so the dialog's own OK handling reads the
// fields once more), spinners beside edits, and the exchange of members
// with controls in TransferDataToWindow/TransferDataFromWindow.
//
// Initialisation runs on wxEVT_INIT_DIALOG: first the fields are written,
// then OnInitDialog, then the focused edit's text is selected. A test calls InitDialog() itself to drive a dialog
// without ShowModal.
class CFormDialog : public wxDialog
{
public:
	bool TransferDataToWindow() override;
	bool TransferDataFromWindow() override;

	wxTextCtrl* GetEdit(int iId) const;
	wxStaticText* GetStatic(int iId) const;
	CFlatButton* GetFlatButton(int iId) const;
	// OnInitDialog's answer; false when it stopped early.
	bool IsInitialised() const { return m_bInitialised; }

protected:
	// Width and height of the client area in dialog units.
	CFormDialog(wxWindow* pParent, const char* szTitle, int iWidth, int iHeight);

	// Binds members and controls both ways.
	virtual void DoDataExchange(DataExchange&) {}
	// After the fields were written; false stops the initialisation.
	virtual bool OnInitDialog() { return true; }

	// Reads (true) or writes (false) the fields; false when a check failed.
	bool UpdateData(bool bRead);

	wxTextCtrl* AddEdit(int iId, int x, int y, int iWidth, long lStyle = 0);
	// Left-aligned unless lAlign says otherwise.
	wxStaticText* AddStatic(int iId, const char* szText, int x, int y, int iWidth, int iHeight, long lAlign = 0);
	void AddLine(int x, int y, int iWidth);
	// A message box's icon in the size of the dialog's own (32 pixels).
	void AddIcon(const char* szArtId, int x, int y);
	// Moves the control down so that it starts below the one above it, where
	// GTK made that one taller than its dialog units.
	void KeepBelow(wxWindow* pLower, const wxWindow* pUpper);
	// The flat push button, with the permanent 3-D edge.
	CFlatButton* AddButton(int iId, const char* szText, int x, int y, int iWidth, int iHeight, bool bDefault);
	// A spinner of the SPINNER_* style right of the edit; null when it could
	// not be made.
	CSpinnerCtrl* AddSpinner(int iId, long lStyle, wxTextCtrl* pBuddy, double dStep);

	// The document the dialog's edits go to; may be null.
	static CVilkoretDoc* Doc();

private:
	void on_init_dialog(wxInitDialogEvent& rEvent);
	void on_button(wxCommandEvent& rEvent);
	void on_char_hook(wxKeyEvent& rEvent);

	bool m_bInitialised = false;
};
