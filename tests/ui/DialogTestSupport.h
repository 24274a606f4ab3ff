#pragma once
// Dialogs under test: a modal hook that answers the dialogs a test expects,
// in order, and fails and closes any other, so that no test waits on a
// window; a host whose boxes are real message dialogs (the hook answers
// them); and helpers that drive a dialog by its events without ShowModal.
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/choice.h>
#include <wx/dialog.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "app/CDocumentHost.h"

class ScriptedDialogsC : public wxModalDialogHook
{
public:
	// Code run on the dialog in place of its modal loop: fills its controls
	// and gives the end code (wxID_NONE when the dialog did not end).
	using ScriptF = std::function<int(wxDialog*)>;

	struct ShownS
	{
		std::string m_sTitle;
		std::string m_sMessage;
	};

	ScriptedDialogsC() { Register(); }
	~ScriptedDialogsC() override
	{
		Unregister();
		for (const ExpectS& r : m_rExpected)
			ADD_FAILURE() << "the dialog \"" << r.m_sTitle << "\" was expected but never shown";
	}

	// The next dialog has this title (a box: this caption) and is answered
	// with the button, or by the script.
	void Expect(const std::string& sTitle, int iButton)
	{
		m_rExpected.push_back(ExpectS{ sTitle, [iButton](wxDialog*) { return iButton; } });
	}
	void Expect(const std::string& sTitle, ScriptF fScript) { m_rExpected.push_back(ExpectS{ sTitle, fScript }); }

	int Enter(wxDialog* pDialog) override
	{
		ShownS rShown;
		rShown.m_sTitle = pDialog->GetTitle().utf8_str();
		wxMessageDialogBase* pBox = dynamic_cast<wxMessageDialogBase*>(pDialog);
		if (pBox) {
			rShown.m_sTitle = pBox->GetCaption().utf8_str();
			rShown.m_sMessage = pBox->GetMessage().utf8_str();
		}
		m_rShown.push_back(rShown);
		if (m_rExpected.empty() || m_rExpected.front().m_sTitle != rShown.m_sTitle) {
			ADD_FAILURE() << "unexpected dialog \"" << rShown.m_sTitle << "\" " << rShown.m_sMessage;
			return wxID_CANCEL;
		}
		const ScriptF fScript = m_rExpected.front().m_fScript;
		m_rExpected.pop_front();
		// ShowModal would initialise the dialog when showing it.
		if (!pBox)
			pDialog->InitDialog();
		const int iCode = fScript(pDialog);
		if (iCode == wxID_NONE) {
			ADD_FAILURE() << "the script left \"" << rShown.m_sTitle << "\" open";
			return wxID_CANCEL;
		}
		return iCode;
	}
	void Exit(wxDialog*) override {}

	std::vector<ShownS> m_rShown;

private:
	struct ExpectS
	{
		std::string m_sTitle;
		ScriptF m_fScript;
	};
	std::deque<ExpectS> m_rExpected;
};

// Message boxes as the program shows them, as real modal dialogs.
class BoxHostC : public CDocumentHost
{
public:
	BoxHostC() : m_pPrevious(CDocumentHost::GetApplicationHost()) { CDocumentHost::SetApplicationHost(this); }
	~BoxHostC() override { CDocumentHost::SetApplicationHost(m_pPrevious); }

	int MessageBox(const char* szText, const char* szCaption, long lStyle) override
	{
		wxMessageDialog rBox(nullptr, wxString::FromUTF8(szText), wxString::FromUTF8(szCaption), lStyle);
		switch (rBox.ShowModal()) {
		case wxID_YES:
			return wxYES;
		case wxID_NO:
			return wxNO;
		case wxID_CANCEL:
			return wxCANCEL;
		default:
			return wxOK;
		}
	}

private:
	CDocumentHost* m_pPrevious;
};

// Typing: the whole text replaced, with its change event.
inline void type_into(wxTextCtrl* pEdit, const char* szText)
{
	pEdit->SetValue(wxString::FromUTF8(szText));
}

// Picking an item of a drop-down list, with its selection event.
inline void pick(wxChoice* pList, int iItem)
{
	pList->SetSelection(iItem);
	wxCommandEvent rEvent(wxEVT_CHOICE, pList->GetId());
	rEvent.SetEventObject(pList);
	rEvent.SetInt(iItem);
	pList->HandleWindowEvent(rEvent);
}

// A click on a dialog's button: its end code, wxID_NONE while it stays open.
inline int press(wxDialog* pDialog, int iId)
{
	pDialog->SetReturnCode(wxID_NONE);
	wxCommandEvent rEvent(wxEVT_BUTTON, iId);
	rEvent.SetEventObject(pDialog->FindWindow(iId));
	pDialog->HandleWindowEvent(rEvent);
	return pDialog->GetReturnCode();
}

// Runs what waits for the end of the current event (CallAfter).
inline void run_pending()
{
	wxTheApp->ProcessPendingEvents();
}

inline std::vector<std::string> items_of(wxChoice* pList)
{
	std::vector<std::string> r;
	for (unsigned i = 0; i < pList->GetCount(); i++)
		r.push_back(std::string(pList->GetString(i).utf8_str()));
	return r;
}

// A dialog's controls by id: an edit's text, a static's label, the edit.
inline std::string text(wxWindow* pDialog, int iId)
{
	return std::string(static_cast<wxTextCtrl*>(pDialog->FindWindow(iId))->GetValue().utf8_str());
}

inline std::string label(wxWindow* pDialog, int iId)
{
	return std::string(static_cast<wxStaticText*>(pDialog->FindWindow(iId))->GetLabel().utf8_str());
}

inline wxTextCtrl* edit(wxWindow* pDialog, int iId)
{
	return static_cast<wxTextCtrl*>(pDialog->FindWindow(iId));
}
