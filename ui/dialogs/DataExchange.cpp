/*
 * Moves values between dialog controls and members and checks them. Each DDX_ function writes the
 * member into its control or, when reading, parses the control's text. Strict readers (DDX_Int,
 * DDX_Real) report bad text through DataExchange::Fail, which shows a prompt and returns focus to
 * the last field registered with SetLastField. Lenient readers (DDX_IntText, DDX_ScaledFloat) turn
 * any text into a value. Number formatting and parsing run under the C locale so that a point is
 * the decimal separator whatever the user's locale.
 */
#include "ui/dialogs/DataExchange.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <locale.h>

#include <wx/checkbox.h>
#include <wx/ctrlsub.h>
#include <wx/msgdlg.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>

#include "app/CDocumentHost.h"

namespace {

// GTK may set LC_NUMERIC from the user's locale; the dialogs' numbers always
// use a point.
class CNumericScope
{
public:
	CNumericScope()
	{
		// Made once and reused; uselocale changes only the calling thread's locale and returns the
		// previous one, which the destructor restores.
		static const locale_t s_pLocale = newlocale(LC_ALL_MASK, "C", (locale_t)0);
		m_pPrevious = uselocale(s_pLocale);
	}
	~CNumericScope() { uselocale(m_pPrevious); }

private:
	locale_t m_pPrevious;
};

std::string format_c(const char* szFormat, int iDigits, double dValue)
{
	CNumericScope rScope;
	char acText[64];
	// The * precision takes iDigits, e.g. "%.*f" with 2 and 3.14159 gives "3.14".
	std::snprintf(acText, sizeof(acText), szFormat, iDigits, dValue);
	return acText;
}

std::string text_of(const wxTextCtrl* pEdit)
{
	return std::string(pEdit->GetValue().utf8_str());
}

// The first 29 characters, as the fixed buffers of the exchange hold them.
std::string cut29(const std::string& sText)
{
	return sText.substr(0, 29);
}

}

bool ParseDialogInt(const std::string& sText, int32_t& rValue)
{
	const char* p = sText.c_str();
	while (std::isspace((unsigned char)*p))
		p++;
	// A digit must follow the spaces and one optional sign, so "", "-" and "abc" fail before
	// strtoll, which would read them as 0.
	if (!std::isdigit((unsigned char)(*p == '-' || *p == '+' ? p[1] : *p)))
		return false;
	char* pEnd = nullptr;
	errno = 0;
	const long long llValue = std::strtoll(p, &pEnd, 10);
	while (std::isspace((unsigned char)*pEnd))
		pEnd++;
	// Only trailing spaces may follow: "12a" fails, and "3000000000" fails as beyond 32 bits.
	if (*pEnd || errno == ERANGE || llValue < INT32_MIN || llValue > INT32_MAX)
		return false;
	rValue = (int32_t)llValue;
	return true;
}

bool ParseDialogReal(const std::string& sText, double& rValue)
{
	CNumericScope rScope;
	const char* p = sText.c_str();
	char* pEnd = nullptr;
	// strtod skips leading spaces itself; text with no digits at all leaves pEnd at the start.
	const double dValue = std::strtod(p, &pEnd);
	if (pEnd == p)
		return false;
	while (std::isspace((unsigned char)*pEnd))
		pEnd++;
	// Trailing text such as the ",5" of "1,5" fails, as do infinities and NaN.
	if (*pEnd || !std::isfinite(dValue))
		return false;
	rValue = dValue;
	return true;
}

std::string FormatDialogReal(double dValue)
{
	// Six significant digits: 0.1 gives "0.1" and 1234567 gives "1.23457e+06".
	return format_c("%.*g", 6, dValue);
}

bool ExchangeInt(const std::string& sText, int32_t& rValue, std::string& rPrompt)
{
	if (ParseDialogInt(sText, rValue))
		return true;
	rPrompt = "Please enter an integer.";
	return false;
}

bool ExchangeInt(const std::string& sText, int32_t i32Min, int32_t i32Max, int32_t& rValue, std::string& rPrompt)
{
	int32_t i32Value = 0;
	if (!ExchangeInt(sText, i32Value, rPrompt))
		return false;
	if (i32Value < i32Min || i32Value > i32Max) {
		rPrompt = "Please enter an integer between " + std::to_string(i32Min) + " and " + std::to_string(i32Max) + ".";
		return false;
	}
	rValue = i32Value;
	return true;
}

int32_t ReadIntText(const std::string& sText)
{
	// Never fails: strtoll reads any leading number and ignores the rest, so "12ab" gives 12 and
	// "" gives 0; values past 32 bits saturate.
	const long long llValue = std::strtoll(cut29(sText).c_str(), nullptr, 10);
	if (llValue > INT32_MAX)
		return INT32_MAX;
	if (llValue < INT32_MIN)
		return INT32_MIN;
	return (int32_t)llValue;
}

int32_t ScaledFloatDecimals(float fIncrement)
{
	if (!(fIncrement > 0.0f) || !std::isfinite(fIncrement))
		return 0;
	// The number of decimals follows the increment's magnitude: 0.5 gives 1, 0.05 gives 2, 1 or
	// more gives 0, and the count is capped at 9.
	const double dDecimals = -std::floor(std::log10((double)fIncrement));
	if (dDecimals <= 0)
		return 0;
	return dDecimals > 9 ? 9 : (int32_t)dDecimals;
}

std::string FormatScaledFloat(float fValue, float fIncrement, float fScale)
{
	// The scale is applied before formatting: 0.5 with scale 100 and increment 0.5 shows "50.0".
	return format_c("%.*f", ScaledFloatDecimals(fIncrement), (double)(fScale * fValue));
}

float ReadScaledFloat(const std::string& sText, float fScale)
{
	CNumericScope rScope;
	double dValue = std::strtod(cut29(sText).c_str(), nullptr);
	if (!std::isfinite(dValue))
		dValue = 0;
	// Reverses the display scale: "50" with scale 100 gives 0.5; a zero scale or an overflow gives
	// 0.
	const float fValue = (float)(dValue / fScale);
	return std::isfinite(fValue) ? fValue : 0.0f;
}

DataExchange::DataExchange(wxWindow* pDialog, bool bRead)
	: m_pDialog(pDialog), m_bRead(bRead), m_bFailed(false), m_pLastField(nullptr)
{
}

void DataExchange::Fail(const std::string& sPrompt)
{
	m_bFailed = true;
	CDocumentHost::GetApplicationHost()->MessageBox(sPrompt.c_str(), "Vilkoret", wxOK | wxICON_EXCLAMATION);
	if (m_pLastField) {
		// The offending field gets focus with its text selected, ready to retype.
		m_pLastField->SetFocus();
		m_pLastField->SelectAll();
	} else if (m_pDialog) {
		m_pDialog->SetFocus();
	}
}

void DDX_Text(DataExchange& rDx, wxTextCtrl* pEdit, std::string& rValue)
{
	if (rDx.Skips() || !pEdit)
		return;
	rDx.SetLastField(pEdit);
	if (rDx.IsReading())
		rValue = text_of(pEdit);
	else
		pEdit->ChangeValue(wxString::FromUTF8(rValue.c_str()));
}

void DDX_Int(DataExchange& rDx, wxTextCtrl* pEdit, int32_t& rValue)
{
	if (rDx.Skips() || !pEdit)
		return;
	rDx.SetLastField(pEdit);
	if (!rDx.IsReading()) {
		// ChangeValue sends no text event, so writing fields does not trigger the dialogs' change
		// handlers.
		pEdit->ChangeValue(std::to_string(rValue));
		return;
	}
	std::string sPrompt;
	int32_t i32Value = 0;
	// On a refused text the member keeps its old value.
	if (ExchangeInt(text_of(pEdit), i32Value, sPrompt))
		rValue = i32Value;
	else
		rDx.Fail(sPrompt);
}

void DDX_Real(DataExchange& rDx, wxTextCtrl* pEdit, double& rValue)
{
	if (rDx.Skips() || !pEdit)
		return;
	rDx.SetLastField(pEdit);
	if (!rDx.IsReading()) {
		pEdit->ChangeValue(FormatDialogReal(rValue));
		return;
	}
	double dValue = 0;
	if (ParseDialogReal(text_of(pEdit), dValue))
		rValue = dValue;
	else
		rDx.Fail("Please enter a number.");
}

void DDV_MinMaxInt(DataExchange& rDx, int32_t i32Value, int32_t i32Min, int32_t i32Max)
{
	// Checks a value already read into the member; writing never fails it.
	if (rDx.Skips() || !rDx.IsReading())
		return;
	if (i32Value < i32Min || i32Value > i32Max)
		rDx.Fail("Please enter an integer between " + std::to_string(i32Min) + " and " + std::to_string(i32Max) + ".");
}

void DDX_IntText(DataExchange& rDx, wxTextCtrl* pEdit, int32_t& rValue)
{
	if (rDx.Skips() || !pEdit)
		return;
	rDx.SetLastField(pEdit);
	if (rDx.IsReading())
		rValue = ReadIntText(text_of(pEdit));
	else
		pEdit->ChangeValue(std::to_string(rValue));
}

void DDX_ScaledFloat(DataExchange& rDx, wxTextCtrl* pEdit, float& rValue, float fIncrement, float fScale)
{
	if (rDx.Skips() || !pEdit)
		return;
	rDx.SetLastField(pEdit);
	if (rDx.IsReading())
		rValue = ReadScaledFloat(text_of(pEdit), fScale);
	else
		pEdit->ChangeValue(FormatScaledFloat(rValue, fIncrement, fScale));
}

void DDX_Check(DataExchange& rDx, wxCheckBox* pCheck, int32_t& rValue)
{
	// A check box does not become the last field for a later failure's focus.
	if (rDx.Skips() || !pCheck)
		return;
	if (rDx.IsReading())
		rValue = pCheck->GetValue() ? 1 : 0;
	else
		pCheck->SetValue(rValue != 0);
}

void DDX_Radio(DataExchange& rDx, const std::vector<wxRadioButton*>& rGroup, int32_t& rValue)
{
	if (rDx.Skips())
		return;
	if (rDx.IsReading()) {
		// -1 when no button is checked; if several are checked, the last one wins.
		rValue = -1;
		for (size_t i = 0; i < rGroup.size(); i++)
			if (rGroup[i]->GetValue())
				rValue = (int32_t)i;
		return;
	}
	for (size_t i = 0; i < rGroup.size(); i++)
		rGroup[i]->SetValue((int32_t)i == rValue);
}

void DDX_ListIndex(DataExchange& rDx, wxItemContainer* pList, int32_t& rValue)
{
	if (rDx.Skips() || !pList)
		return;
	if (rDx.IsReading()) {
		const int iSelection = pList->GetSelection();
		rValue = iSelection == wxNOT_FOUND ? -1 : iSelection;
	} else {
		// An index outside the list clears the selection.
		pList->SetSelection(rValue >= 0 && rValue < (int32_t)pList->GetCount() ? rValue : wxNOT_FOUND);
	}
}
