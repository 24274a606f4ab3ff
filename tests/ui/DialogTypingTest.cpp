// Typing into the program's dialogs as the user does, under the window
// manager: an edit that takes the focus as the dialog opens or through Tab
// has its whole text selected, so the typed value replaces the old one; a
// click into an edit puts the caret where it lands.
#include <functional>
#include <string>

#include <gtest/gtest.h>
#include <wx/modalhook.h>
#include <wx/textctrl.h>
#include <wx/timer.h>
#include <wx/treectrl.h>
#include <wx/uiaction.h>

#include "UiTestSupport.h"
#include "common/TestEffectC.h"
#include "sdk/FloatParamC.h"
#include "sdk/IntParamC.h"
#include "sdk/TimeSegmentC.h"
#include "sdk/Vector2ParamC.h"
#include "ui/dialogs/CExportAviDlg.h"
#include "ui/dialogs/CFolderPropertiesDlg.h"
#include "ui/dialogs/CGridSettingsDlg.h"
#include "ui/dialogs/CPrefPages.h"
#include "ui/dialogs/CScenePropertiesDlg.h"
#include "ui/dialogs/CTimesegmentTypeInDlg.h"
#include "ui/dialogs/DemoPropertiesSheet.h"
#include "ui/dialogs/MarkerDialogs.h"
#include "ui/dialogs/ParamTypeIn.h"
#include "ui/dialogs/ParamTypeInDlgs.h"

namespace {

// Acts on the first modal dialog it takes that opens, from a timer, each
// time the dialog is on screen and has the keyboard. A dialog that has not
// ended within the limit is ended with wxID_ABORT.
class TimedDialogHookC : public wxModalDialogHook
{
public:
	TimedDialogHookC() { Register(); }
	~TimedDialogHookC() override { Unregister(); }

	int Enter(wxDialog* pDialog) override
	{
		if (m_pDialog || !takes(pDialog))
			return wxID_NONE;
		m_pDialog = pDialog;
		m_rStart = wxGetLocalTimeMillis();
		m_rTimer.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { on_timer(); });
		m_rTimer.Start(20);
		return wxID_NONE;
	}
	void Exit(wxDialog* pDialog) override
	{
		if (pDialog == m_pDialog)
			m_rTimer.Stop();
	}

protected:
	virtual bool takes(wxDialog*) const { return true; }
	// The window holding the keyboard lies in the dialog.
	virtual void act(wxWindow* pFocus) = 0;

	wxDialog* m_pDialog = nullptr;

private:
	void on_timer()
	{
		if (!m_pDialog->IsModal())
			return;
		if (wxGetLocalTimeMillis() - m_rStart > 20000) {
			m_rTimer.Stop();
			m_pDialog->EndModal(wxID_ABORT);
			return;
		}
		wxWindow* pFocus = wxWindow::FindFocus();
		if (!m_pDialog->IsShownOnScreen() || !m_pDialog->IsActive() || !pFocus
			|| wxGetTopLevelParent(pFocus) != m_pDialog)
			return;
		act(pFocus);
	}

	wxLongLong m_rStart;
	wxTimer m_rTimer;
};

// Once the dialog is on screen and has the keyboard, clicks into the edit
// given (if any) past the end of its text, then sends the keys: "<Tab>",
// "<S-Tab>", "<Enter>" and "<S-Enter>" stand for those keys, every other
// character is typed.
class TypeIntoDialogC : public TimedDialogHookC
{
public:
	TypeIntoDialogC(int iClickId, const std::string& sKeys) : m_iClickId(iClickId), m_sKeys(sKeys) {}

	bool m_bTyped = false;

private:
	void act(wxWindow*) override
	{
		if (m_bTyped)
			return;
		m_bTyped = true;
		wxUIActionSimulator rInput;
		if (m_iClickId) {
			wxWindow* pEdit = m_pDialog->FindWindow(m_iClickId);
			const wxSize rSize = pEdit->GetSize();
			rInput.MouseMove(pEdit->ClientToScreen(wxPoint(rSize.x * 2 / 3, rSize.y / 2)));
			rInput.MouseClick();
		}
		for (size_t i = 0; i < m_sKeys.size();) {
			if (m_sKeys.compare(i, 5, "<Tab>") == 0) {
				rInput.Char(WXK_TAB);
				i += 5;
			} else if (m_sKeys.compare(i, 7, "<S-Tab>") == 0) {
				rInput.Char(WXK_TAB, wxMOD_SHIFT);
				i += 7;
			} else if (m_sKeys.compare(i, 7, "<Enter>") == 0) {
				rInput.Char(WXK_RETURN);
				i += 7;
			} else if (m_sKeys.compare(i, 9, "<S-Enter>") == 0) {
				rInput.Char(WXK_RETURN, wxMOD_SHIFT);
				i += 9;
			} else {
				rInput.Char(m_sKeys[i]);
				i++;
			}
		}
	}

	int m_iClickId;
	std::string m_sKeys;
};

// The Demo Properties sheet on its Comments page, as a click in its tree
// shows it: once the comments edit has the keyboard, types "hello", the
// key given and "second"; once the text is in, notes it and whether the
// sheet is still open, and presses OK.
class TypeCommentsC : public TimedDialogHookC
{
public:
	TypeCommentsC(int iKey, int iModifiers) : m_iKey(iKey), m_iModifiers(iModifiers) {}

	bool m_bTyped = false;
	bool m_bOpenAfterTyping = false;
	std::string m_sTyped;

private:
	enum { PAGE_COMMENTS = 4 };

	bool takes(wxDialog* pDialog) const override { return dynamic_cast<CPrefDlg*>(pDialog) != nullptr; }
	void act(wxWindow* pFocus) override
	{
		CPrefDlg* pSheet = static_cast<CPrefDlg*>(m_pDialog);
		if (pSheet->GetCurrentPage() != PAGE_COMMENTS) {
			wxTreeCtrl* pTree = pSheet->GetTree();
			if (!m_bSelected)
				pTree->SelectItem(pTree->GetLastChild(pTree->GetRootItem()));
			m_bSelected = true;
			return;
		}
		wxTextCtrl* pEdit = pSheet->GetPage(PAGE_COMMENTS)->GetEdit(CPrefCommentsDlg::IDC_COMMENTS);
		if (!m_bTyped) {
			if (pFocus != pEdit)
				return;
			m_bTyped = true;
			wxUIActionSimulator rInput;
			rInput.Text("hello");
			rInput.Char(m_iKey, m_iModifiers);
			rInput.Text("second");
			return;
		}
		if (!pEdit->GetValue().EndsWith("second"))
			return;
		m_sTyped = pEdit->GetValue().utf8_str();
		m_bOpenAfterTyping = true;
		wxCommandEvent rOk(wxEVT_BUTTON, wxID_OK);
		rOk.SetEventObject(pSheet->FindWindow(wxID_OK));
		pSheet->HandleWindowEvent(rOk);
	}

	int m_iKey;
	int m_iModifiers;
	bool m_bSelected = false;
};

class DialogTyping : public ViewDocTest
{
protected:
	DialogTyping()
	{
		m_pEffect = new TestEffectC;
		m_pGizmo = m_pEffect->get_gizmo(TransformEffectC::GIZMO_ATTRIBUTES);
		m_pSegment = new TimeSegmentC;
		m_pSegment->add_key(64);
		m_pSegment->add_key(640);
	}
	~DialogTyping() override
	{
		m_pSegment->release();
		m_pEffect->release();
	}

	template <class T> T* add(T* pParam)
	{
		m_pGizmo->add_param(pParam);
		return pParam;
	}
	// The parameter's type-in shown modally, as the timeline shows it.
	int type_in(ParamC* pParam)
	{
		CParamTypeInDlg* pDialog = CreateParamTypeIn(nullptr, pParam, 0, m_pDoc->GetFileList());
		const int iCode = pDialog->ShowModal();
		pDialog->Destroy();
		return iCode;
	}

	TestEffectC* m_pEffect;
	GizmoC* m_pGizmo;
	TimeSegmentC* m_pSegment;
};

std::string number(float f)
{
	return std::to_string((int)std::lround(f));
}

}

TEST_F(DialogTyping, KeysReplaceTheFocusedValueAndAClickPutsTheCaret)
{
	FloatParamC* pRotation =
		add(FloatParamC::create(m_pGizmo, "Rotation", 0, 20, PARAM_STYLE_ANGLE, true, 0, 0, 1.0f));
	IntParamC* pTreshold = add(IntParamC::create(m_pGizmo, "Treshold", 0, 21, 0, true, 0, 255, 1.0f));
	Vector2ParamC* pOffset =
		add(Vector2ParamC::create(m_pGizmo, "Offset", Vector2C(3, 4), 22, 0, true, Vector2C(0, 0), Vector2C(0, 0), 1.0f));
	auto rotation = [&] {
		float f = 0;
		pRotation->get_val(0, &f);
		return number(f);
	};
	auto treshold = [&] {
		int32_t i = 0;
		pTreshold->get_val(0, &i);
		return std::to_string(i);
	};
	auto offset = [&] {
		Vector2C r;
		pOffset->get_val(0, &r);
		return number(r.x) + " " + number(r.y);
	};
	std::string sApplied;
	// Scene Properties of "Main", 640 x 480; what it applied, in one text.
	const auto scene_properties = [&] {
		CScenePropertiesDlg* p = new CScenePropertiesDlg(nullptr);
		p->m_rValues.m_sName = "Main";
		p->m_rValues.m_i32Width = 640;
		p->m_rValues.m_i32Height = 480;
		const int iCode = p->ShowModal();
		sApplied = p->m_rValues.m_sName + " " + std::to_string(p->m_rValues.m_i32Width) + " " +
			std::to_string(p->m_rValues.m_i32Height);
		p->Destroy();
		return iCode;
	};

	struct CaseS
	{
		const char* m_szName;
		int m_iClickId;       // the edit clicked into before the keys; 0 for none
		const char* m_szKeys;
		std::function<int()> m_fRun;        // shows the dialog: its end code
		std::function<std::string()> m_fApplied;
		const char* m_szApplied;
	} aCases[] = {
		{ "Rotation", 0, "45<Enter>", [&] { return type_in(pRotation); }, rotation, "45" },
		{ "Treshold", 0, "255<Enter>", [&] { return type_in(pTreshold); }, treshold, "255" },
		{ "second of two values", 0, "<Tab>7<Enter>", [&] { return type_in(pOffset); }, offset, "3 7" },
		{ "back to the first value", 0, "<Tab><S-Tab>9<Enter>", [&] { return type_in(pOffset); }, offset, "9 7" },
		{ "Timesegment origin", 0, "3<Enter>",
			[&] {
				CTimesegmentTypeInDlg* p = new CTimesegmentTypeInDlg(nullptr);
				p->m_pSegment = m_pSegment;
				p->m_i32BeatsPerMinute = 120;
				p->m_i32QuarterNotesPerBeat = 4;
				p->m_i32EditAccuracy = 4;
				const int iCode = p->ShowModal();
				p->Destroy();
				return iCode;
			},
			[&] { return std::to_string(m_pSegment->get_segment_start() / 64); }, "3" },
		{ "Marker", 0, "drop<Tab>16<Enter>",
			[&] {
				CMarkerTypeInDlg* p = new CMarkerTypeInDlg(nullptr);
				p->m_i32BeatsPerMinute = 120;
				p->m_i32QuarterNotesPerBeat = 4;
				p->m_i32EditAccuracy = 4;
				p->m_sName = "Marker";
				p->m_i32Time = 8;
				const int iCode = p->ShowModal();
				sApplied = p->m_sName + " " + std::to_string(p->m_i32Time);
				p->Destroy();
				return iCode;
			},
			[&] { return sApplied; }, "drop 16" },
		{ "Music start", 0, "12<Enter>",
			[&] {
				CMusicStartTimeDlg* p = new CMusicStartTimeDlg(nullptr);
				p->m_i32BeatsPerMinute = 120;
				p->m_i32QuarterNotesPerBeat = 4;
				p->m_i32EditAccuracy = 4;
				p->m_i32Start = 4;
				const int iCode = p->ShowModal();
				sApplied = std::to_string(p->m_i32Start);
				p->Destroy();
				return iCode;
			},
			[&] { return sApplied; }, "12" },
		{ "Scene Properties", 0, "intro<Tab>800<Enter>",
			scene_properties,
			[&] { return sApplied; }, "intro 800 480" },
		// A click keeps the old text and puts the caret at its end.
		{ "Scene Properties clicked", CScenePropertiesDlg::IDC_HEIGHT, "1<Enter>",
			scene_properties,
			[&] { return sApplied; }, "Main 640 4801" },
		{ "Folder", 0, "images<Enter>",
			[&] {
				CFolderPropertiesDlg* p = new CFolderPropertiesDlg(nullptr);
				p->m_sName = "Folder";
				const int iCode = p->ShowModal();
				sApplied = p->m_sName;
				p->Destroy();
				return iCode;
			},
			[&] { return sApplied; }, "images" },
		{ "Grid Settings", 0, "25<Enter>",
			[&] {
				CGridSettingsDlg* p = new CGridSettingsDlg(nullptr);
				p->m_i32GridSize = 10;
				const int iCode = p->ShowModal();
				sApplied = std::to_string(p->m_i32GridSize);
				p->Destroy();
				return iCode;
			},
			[&] { return sApplied; }, "25" },
		{ "Export AVI", 0, "320<Tab>200<Enter>",
			[&] {
				ExportAviS r;
				r.m_i32Width = 640;
				r.m_i32Height = 480;
				r.m_i32FramesPerSecond = 30;
				r.m_i32BeatsPerMinute = 120;
				r.m_i32QuarterNotesPerBeat = 4;
				r.m_i32EditAccuracy = 4;
				CExportAviDlg* p = new CExportAviDlg(nullptr, r);
				const int iCode = p->ShowModal();
				sApplied = std::to_string(p->GetValues().m_i32Width) + " " + std::to_string(p->GetValues().m_i32Height);
				p->Destroy();
				return iCode;
			},
			[&] { return sApplied; }, "320 200" },
		{ "Demo Properties", 0, "90<Enter>", [&] { return RunDemoProperties(nullptr, m_pDoc.get()); },
			[&] { return std::to_string(m_pDoc->GetBeatsPerMinute()); }, "90" },
		{ "Demo Properties, Shift+Enter", 0, "95<S-Enter>", [&] { return RunDemoProperties(nullptr, m_pDoc.get()); },
			[&] { return std::to_string(m_pDoc->GetBeatsPerMinute()); }, "95" },
	};
	for (const CaseS& c : aCases) {
		SCOPED_TRACE(c.m_szName);
		TypeIntoDialogC rHook(c.m_iClickId, c.m_szKeys);
		EXPECT_EQ(wxID_OK, c.m_fRun());
		EXPECT_TRUE(rHook.m_bTyped);
		EXPECT_EQ(c.m_szApplied, c.m_fApplied());
	}
}

// Enter in the sheet presses OK (above), but the comments edit takes it, with
// or without Shift, as a new line, and the sheet stays open.
TEST_F(DialogTyping, EnterInTheDemoCommentsMakesANewLine)
{
	const struct
	{
		const char* m_szName;
		int m_iKey;
		int m_iModifiers;
	} aCases[] = {
		{ "Enter", WXK_RETURN, wxMOD_NONE },
		{ "Shift+Enter", WXK_RETURN, wxMOD_SHIFT },
		{ "keypad Enter", WXK_NUMPAD_ENTER, wxMOD_NONE },
	};
	for (const auto& c : aCases) {
		SCOPED_TRACE(c.m_szName);
		m_pDoc->SetComments("");
		TypeCommentsC rHook(c.m_iKey, c.m_iModifiers);
		EXPECT_EQ(RunDemoProperties(nullptr, m_pDoc.get()), wxID_OK);
		EXPECT_TRUE(rHook.m_bTyped);
		EXPECT_TRUE(rHook.m_bOpenAfterTyping);
		EXPECT_EQ(rHook.m_sTyped, "hello\nsecond");
		EXPECT_EQ(m_pDoc->GetComments(), "hello\nsecond");
	}
}
