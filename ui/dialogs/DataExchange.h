#pragma once
#include <cstdint>
#include <string>
#include <vector>

class CDocumentHost;
class wxCheckBox;
class wxItemContainer;
class wxRadioButton;
class wxTextCtrl;
class wxWindow;

// The dialogs' exchange of typed numbers with the checks and prompts users
// know: "Please enter an integer." for a text that is no whole number,
// "Please enter a number." for one that is no number at all, "Please enter
// an integer between %1 and %2." for one out of range.

// A whole number with optional blanks around it and a sign; false for
// anything else or a number beyond 32 bits.
bool ParseDialogInt(const std::string& sText, int32_t& rValue);
// A real number (as the C library reads one, with a decimal point whatever
// the locale) with optional blanks around it and nothing else.
bool ParseDialogReal(const std::string& sText, double& rValue);
// Six significant digits, with a point.
std::string FormatDialogReal(double dValue);

// The text as an integer within [i32Min, i32Max]; false and the prompt
// when it is not.
bool ExchangeInt(const std::string& sText, int32_t i32Min, int32_t i32Max, int32_t& rValue, std::string& rPrompt);
// Without a range check.
bool ExchangeInt(const std::string& sText, int32_t& rValue, std::string& rPrompt);

// The silent integer field: at most 29 characters read as atoi does (the
// leading number, 0 without one; held inside 32 bits).
int32_t ReadIntText(const std::string& sText);
// Decimals shown for a real that steps by the increment:
// -floor(log10(increment)) when positive, at most 9; 0 for an increment
// that is not a positive finite number.
int32_t ScaledFloatDecimals(float fIncrement);
// "%.Nf" of scale x value, N from the increment.
std::string FormatScaledFloat(float fValue, float fIncrement, float fScale);
// At most 29 characters read as strtod does (0 for no number, or one that
// is not finite), divided by the scale.
float ReadScaledFloat(const std::string& sText, float fScale);

// One pass of a dialog's exchange with its controls: writing the members
// into the controls, or reading (and checking) them back. A failed check
// shows its prompt through the application's host, puts the focus and the
// selection on the field, and every later field of the pass is left unread.
class DataExchange
{
public:
	DataExchange(wxWindow* pDialog, bool bRead);

	bool IsReading() const { return m_bRead; }
	bool Failed() const { return m_bFailed; }
	// Reading only: the prompt for the last field exchanged.
	void Fail(const std::string& sPrompt);
	void SetLastField(wxTextCtrl* pEdit) { m_pLastField = pEdit; }
	bool Skips() const { return m_bFailed; }

private:
	wxWindow* m_pDialog;
	bool m_bRead;
	bool m_bFailed;
	wxTextCtrl* m_pLastField;
};

// Own writes use ChangeValue: they fire no change event.
void DDX_Text(DataExchange& rDx, wxTextCtrl* pEdit, std::string& rValue);
void DDX_Int(DataExchange& rDx, wxTextCtrl* pEdit, int32_t& rValue);
void DDX_Real(DataExchange& rDx, wxTextCtrl* pEdit, double& rValue);
void DDV_MinMaxInt(DataExchange& rDx, int32_t i32Value, int32_t i32Min, int32_t i32Max);
void DDX_IntText(DataExchange& rDx, wxTextCtrl* pEdit, int32_t& rValue);
void DDX_ScaledFloat(DataExchange& rDx, wxTextCtrl* pEdit, float& rValue, float fIncrement, float fScale);
void DDX_Check(DataExchange& rDx, wxCheckBox* pCheck, int32_t& rValue);
// The index of the set button of a group, -1 for none.
void DDX_Radio(DataExchange& rDx, const std::vector<wxRadioButton*>& rGroup, int32_t& rValue);
// The selected item's index, -1 for none.
void DDX_ListIndex(DataExchange& rDx, wxItemContainer* pList, int32_t& rValue);
