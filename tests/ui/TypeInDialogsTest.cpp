// The dialogs' data exchange and the parameter type-ins: fields written and
// read, the live edits, the prompts, and the caller's undo.
#include <cmath>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <wx/choice.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "DialogTestSupport.h"
#include "UiTestSupport.h"
#include "app/CUndoStack.h"
#include "common/FileEffectC.h"
#include "common/SceneFiles.h"
#include "common/TestImportableC.h"
#include "sdk/ColorParamC.h"
#include "sdk/FileHandleC.h"
#include "sdk/FileListC.h"
#include "sdk/FloatParamC.h"
#include "ui/dialogs/CFormDialog.h"
#include "ui/dialogs/DataExchange.h"
#include "ui/dialogs/ParamTypeIn.h"
#include "ui/dialogs/ParamTypeInDlgs.h"

TEST(DataExchange, TypedNumbersReadAsTheDialogsReadThem)
{
	// Each text is read three ways. ParseDialogInt needs the whole text, apart from spaces, to be
	// an integer. ParseDialogReal also takes exponents and decimals. ReadIntText never fails: it
	// reads a leading integer and gives 0 when there is none. So "12a" reads 12, "1e3" reads 1 and
	// "0.5" reads 0.
	struct CaseS
	{
		const char* m_szText;
		bool m_bInt;          // an integer field takes it
		int32_t m_i32Int;
		bool m_bReal;         // a number field takes it
		double m_dReal;
		int32_t m_i32Silent;  // the silent integer field's reading
	} aCases[] = {
		{ " 12 ", true, 12, true, 12, 12 },
		{ "-", false, 0, false, 0, 0 },
		{ "", false, 0, false, 0, 0 },
		{ "12a", false, 0, false, 0, 12 },
		{ "1e3", false, 0, true, 1000, 1 },
		{ "-7", true, -7, true, -7, -7 },
		{ "0.5", false, 0, true, 0.5, 0 },
		{ "nan", false, 0, false, 0, 0 },
	};
	for (const CaseS& c : aCases) {
		int32_t i32Value = 0;
		EXPECT_EQ(c.m_bInt, ParseDialogInt(c.m_szText, i32Value)) << "\"" << c.m_szText << "\"";
		if (c.m_bInt) {
			EXPECT_EQ(c.m_i32Int, i32Value);
		}
		double dValue = 0;
		EXPECT_EQ(c.m_bReal, ParseDialogReal(c.m_szText, dValue)) << "\"" << c.m_szText << "\"";
		if (c.m_bReal) {
			EXPECT_EQ(c.m_dReal, dValue);
		}
		EXPECT_EQ(c.m_i32Silent, ReadIntText(c.m_szText)) << "\"" << c.m_szText << "\"";
	}
	// Only 29 characters are read.
	EXPECT_EQ(0, ReadIntText(std::string(29, ' ') + "5"));
	// Reals are written with six significant digits, so 1/3 gives "0.333333" and 123456.7 rounds
	// to "123457".
	EXPECT_EQ("0.333333", FormatDialogReal(1.0 / 3));
	EXPECT_EQ("123457", FormatDialogReal(123456.7));
}

TEST(DataExchange, DecimalsFollowTheStoredIncrement)
{
	// A decimal count follows from the increment. Both 0.1 and 0.25 give 1, and both 0.01 and
	// 0.001 give 3. Non-positive, NaN and infinite increments give 0, and the tiniest one is
	// capped at 9.
	struct CaseS
	{
		float m_fIncrement;
		int32_t m_i32Decimals;
	} aCases[] = {
		{ 0.1f, 1 }, { 0.25f, 1 }, { 0.5f, 1 }, { 0.01f, 3 }, { 0.001f, 3 }, { 1.0f, 0 }, { 10.0f, 0 },
		{ 0.0f, 0 }, { -0.1f, 0 }, { NAN, 0 }, { INFINITY, 0 }, { 1e-12f, 9 },
		// Percent mode scales the increment in single precision first.
		{ 0.01f * 100.0f, 0 },
	};
	for (const CaseS& c : aCases)
		EXPECT_EQ(c.m_i32Decimals, ScaledFloatDecimals(c.m_fIncrement)) << c.m_fIncrement;
	// The value is shown times the scale, with the increment's decimals. For example, 0.5 with
	// increment 0.01 gives "0.500", and in percent mode 50 with the product increment gives "50".
	EXPECT_EQ("0.500", FormatScaledFloat(0.5f, 0.01f, 1.0f));
	EXPECT_EQ("50", FormatScaledFloat(0.5f, 0.01f * 100.0f, 100.0f));
	// The text is divided by the scale, so "70" at 100 gives 0.7. Unreadable or overflowing text
	// gives 0, and a leading number followed by junk is read up to the junk.
	EXPECT_FLOAT_EQ(0.7f, ReadScaledFloat("70", 100.0f));
	EXPECT_EQ(0.0f, ReadScaledFloat("abc", 1.0f));
	EXPECT_EQ(0.0f, ReadScaledFloat("1e999", 1.0f));
	EXPECT_FLOAT_EQ(2.5f, ReadScaledFloat(" 2.5xyz", 1.0f));
}

namespace {

// Two checked integers, the second between 1 and 10.
class TwoFieldsDlg : public CFormDialog
{
public:
	TwoFieldsDlg() : CFormDialog(nullptr, "Two Fields", 100, 60)
	{
		// The fields are numbered 1001 and 1002 so DoDataExchange can bind them. OK is the default
		// button.
		m_pFirst = AddEdit(1001, 5, 5, 40);
		m_pSecond = AddEdit(1002, 5, 20, 40);
		AddButton(wxID_OK, "OK", 5, 40, 40, 14, true);
		AddButton(wxID_CANCEL, "Cancel", 50, 40, 40, 14, false);
	}
	// The fields are exchanged in order. When the first fails, the exchange stops before the
	// second and its range check.
	void DoDataExchange(DataExchange& rDx) override
	{
		DDX_Int(rDx, m_pFirst, m_i32First);
		DDX_Int(rDx, m_pSecond, m_i32Second);
		DDV_MinMaxInt(rDx, m_i32Second, 1, 10);
	}
	int32_t m_i32First = 3;
	int32_t m_i32Second = 4;
	wxTextCtrl* m_pFirst;
	wxTextCtrl* m_pSecond;
};

}

TEST(DataExchange, AFailedFieldPromptsKeepsTheDialogOpenAndLeavesLaterFieldsUnread)
{
	ScriptedDialogsC rDialogs;
	BoxHostC rHost;
	TwoFieldsDlg* pDialog = new TwoFieldsDlg;
	// InitDialog writes the members' starting values, 3 and 4, into the two edits.
	pDialog->InitDialog();
	EXPECT_EQ("3", pDialog->m_pFirst->GetValue());
	EXPECT_EQ("4", pDialog->m_pSecond->GetValue());

	// The prompt is expected and answered OK. The press returns wxID_NONE, meaning the dialog
	// stays open.
	rDialogs.Expect("Vilkoret", wxID_OK);
	pDialog->m_pFirst->ChangeValue("x");
	pDialog->m_pSecond->ChangeValue("7");
	EXPECT_EQ(wxID_NONE, press(pDialog, wxID_OK));
	EXPECT_EQ(4, pDialog->m_i32Second) << "fields after the failed one are not read";
	EXPECT_EQ("Please enter an integer.", rDialogs.m_rShown.back().m_sMessage);

	// " 8 " reads as 8, but 11 fails the 1..10 check, which gives its own range prompt.
	rDialogs.Expect("Vilkoret", wxID_OK);
	pDialog->m_pFirst->ChangeValue(" 8 ");
	pDialog->m_pSecond->ChangeValue("11");
	EXPECT_EQ(wxID_NONE, press(pDialog, wxID_OK));
	EXPECT_EQ("Please enter an integer between 1 and 10.", rDialogs.m_rShown.back().m_sMessage);

	// Esc cancels, without reading the fields.
	wxKeyEvent rEscape(wxEVT_CHAR_HOOK);
	rEscape.m_keyCode = WXK_ESCAPE;
	// The return code is reset first, so the wxID_CANCEL seen afterwards can only come from the
	// Esc key.
	pDialog->SetReturnCode(wxID_NONE);
	pDialog->HandleWindowEvent(rEscape);
	EXPECT_EQ(wxID_CANCEL, pDialog->GetReturnCode());

	pDialog->m_pSecond->ChangeValue("10");
	// Both fields are now valid, so OK closes the dialog with 8 and 10 stored.
	EXPECT_EQ(wxID_OK, press(pDialog, wxID_OK));
	EXPECT_EQ(8, pDialog->m_i32First);
	EXPECT_EQ(10, pDialog->m_i32Second);
	pDialog->Destroy();
}

TEST(DataExchange, TheHookFailsAndClosesADialogNoTestExpected)
{
	// The failure the hook reports is the one this test expects.
	TwoFieldsDlg* pDialog = new TwoFieldsDlg;
	// The fake reporter catches the failure that the scripted dialogs raise for the unexpected
	// modal, so it does not fail this test. The reporter's scope ends before the failure is
	// inspected.
	int iCode = 0;
	::testing::TestPartResultArray rFailures;
	{
		::testing::ScopedFakeTestPartResultReporter rReporter(
			::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &rFailures);
		ScriptedDialogsC rDialogs;
		iCode = pDialog->ShowModal();
	}
	ASSERT_EQ(1, rFailures.size());
	EXPECT_NE(std::string::npos, std::string(rFailures.GetTestPartResult(0).message()).find("unexpected dialog \"Two Fields\""));
	// The hook closes the unexpected dialog as cancelled, so ShowModal returns instead of waiting.
	EXPECT_EQ(wxID_CANCEL, iCode);
	pDialog->Destroy();
}

class TypeInTest : public ViewDocTest
{
protected:
	TypeInTest()
	{
		// All type-in tests work on the attributes gizmo of a fresh file effect, which is released
		// in the destructor.
		m_pEffect = new FileEffectC;
		m_pGizmo = m_pEffect->get_gizmo(TransformEffectC::GIZMO_ATTRIBUTES);
	}
	~TypeInTest() override { m_pEffect->release(); }

	FloatParamC* add_real(const char* szName, float fValue, int32_t i32Style, float fMin, float fMax, float fIncrement)
	{
		// Each parameter is numbered 10 plus the gizmo's current parameter count, so successive
		// additions get distinct numbers.
		FloatParamC* pParam = FloatParamC::create(m_pGizmo, szName, fValue, 10 + m_pGizmo->get_param_count(),
			i32Style, true, fMin, fMax, fIncrement);
		m_pGizmo->add_param(pParam);
		return pParam;
	}
	float real(FloatParamC* pParam)
	{
		float f = 0;
		pParam->get_val(0, &f);
		return f;
	}
	template <class T> T* open(ParamC* pParam)
	{
		// The dialog is built at frame 0 with the document's list. It is initialised only if it
		// has the expected type, but it is kept for TearDown either way.
		CParamTypeInDlg* pDialog = CreateParamTypeIn(nullptr, pParam, 0, m_pDoc->GetFileList());
		T* pTyped = dynamic_cast<T*>(pDialog);
		EXPECT_NE(nullptr, pTyped);
		if (pTyped)
			pTyped->InitDialog();
		m_rOpen.push_back(pDialog);
		return pTyped;
	}
	void TearDown() override
	{
		// Every dialog built by open() is destroyed here, including those whose type check failed.
		for (wxDialog* p : m_rOpen)
			if (p)
				p->Destroy();
	}
	std::string text(wxWindow* pDialog, int iId)
	{
		return std::string(static_cast<wxTextCtrl*>(pDialog->FindWindow(iId))->GetValue().utf8_str());
	}
	std::string label(wxWindow* pDialog, int iId)
	{
		return std::string(static_cast<wxStaticText*>(pDialog->FindWindow(iId))->GetLabel().utf8_str());
	}
	wxTextCtrl* edit(wxWindow* pDialog, int iId) { return static_cast<wxTextCtrl*>(pDialog->FindWindow(iId)); }

	FileEffectC* m_pEffect;
	GizmoC* m_pGizmo;
	std::vector<wxDialog*> m_rOpen;
};

TEST_F(TypeInTest, ARealShowsItsDecimalsAndClampsWhatIsTyped)
{
	// The increment 0.25 gives one decimal, so 0.5 shows as "0.5". The title keeps its leading
	// space, and a plain real has an empty unit label.
	FloatParamC* pGlow = add_real("Glow", 0.5f, 0, 0, 1, 0.25f);
	CFloatTypeInDlg* pDialog = open<CFloatTypeInDlg>(pGlow);
	ASSERT_NE(nullptr, pDialog);
	EXPECT_EQ(" Type In", pDialog->GetTitle());
	EXPECT_EQ("Glow:", label(pDialog, CParamTypeInDlg::IDC_LABEL));
	EXPECT_EQ("0.5", text(pDialog, CParamTypeInDlg::IDC_EDIT));
	EXPECT_EQ("", label(pDialog, CParamTypeInDlg::IDC_UNIT));
	EXPECT_NE(nullptr, pDialog->FindWindow(CParamTypeInDlg::IDC_SPINNER_1));

	m_rHost.m_rHints.clear();
	// The value is set on each keystroke and clamped to 0..1. The field keeps the typed "1.7"
	// while the parameter holds 1, and a repaint hint follows.
	type_into(edit(pDialog, CParamTypeInDlg::IDC_EDIT), "1.7");
	EXPECT_EQ(1.0f, real(pGlow));
	EXPECT_EQ("1.7", text(pDialog, CParamTypeInDlg::IDC_EDIT)) << "the field being typed is not rewritten";
	EXPECT_EQ(HINT_REPAINT, m_rHost.m_rHints.back());
	type_into(edit(pDialog, CParamTypeInDlg::IDC_EDIT), "what");
	EXPECT_EQ(0.0f, real(pGlow)) << "unreadable text counts as 0";
}

TEST_F(TypeInTest, PercentAndAngleShowTheirUnitsAndVectorsClampTheChangedChannel)
{
	// Percent mode shows 0.5 as "50" with a "%" unit. Typing "70" stores 0.7, and "20" becomes
	// 0.2, which is then clamped up to the unscaled minimum of 0.5.
	FloatParamC* pAmount = add_real("Amount", 0.5f, PARAM_STYLE_PERCENT, 0.5f, 1, 0.01f);
	CFloatTypeInDlg* pReal = open<CFloatTypeInDlg>(pAmount);
	ASSERT_NE(nullptr, pReal);
	EXPECT_EQ("50", text(pReal, CParamTypeInDlg::IDC_EDIT));
	EXPECT_EQ("%", label(pReal, CParamTypeInDlg::IDC_UNIT));
	type_into(edit(pReal, CParamTypeInDlg::IDC_EDIT), "70");
	EXPECT_FLOAT_EQ(0.7f, real(pAmount));
	type_into(edit(pReal, CParamTypeInDlg::IDC_EDIT), "20");
	EXPECT_FLOAT_EQ(0.5f, real(pAmount)) << "clamped by the unscaled range";

	// The angle style shows its own unit label and no percent scaling, so 90 shows as "90".
	FloatParamC* pTurn = add_real("Turn", 90, PARAM_STYLE_ANGLE, 0, 0, 1);
	CFloatTypeInDlg* pAngle = open<CFloatTypeInDlg>(pTurn);
	ASSERT_NE(nullptr, pAngle);
	EXPECT_EQ("90", text(pAngle, CParamTypeInDlg::IDC_EDIT));
	EXPECT_EQ("\xC2\xB0", label(pAngle, CParamTypeInDlg::IDC_UNIT));

	// A percent vector of 0.25 and 0.5 shows "25" and "50". Typing "150" into X gives 1.5, which
	// is clamped to 1, while Y keeps 0.5.
	Vector2ParamC* pScale = Vector2ParamC::create(m_pGizmo, "Size", Vector2C(0.25f, 0.5f), 20, PARAM_STYLE_PERCENT,
		true, Vector2C(0, 0), Vector2C(1, 1), 0.25f);
	m_pGizmo->add_param(pScale);
	CVector2TypeInDlg* pVector = open<CVector2TypeInDlg>(pScale);
	ASSERT_NE(nullptr, pVector);
	EXPECT_EQ("25", text(pVector, CParamTypeInDlg::IDC_X));
	EXPECT_EQ("50", text(pVector, CParamTypeInDlg::IDC_Y));
	EXPECT_EQ("%", label(pVector, CParamTypeInDlg::IDC_UNIT_Y));
	type_into(edit(pVector, CParamTypeInDlg::IDC_X), "150");
	Vector2C rValue;
	pScale->get_val(0, &rValue);
	EXPECT_EQ(1.0f, rValue.x);
	EXPECT_EQ(0.5f, rValue.y);
}

TEST_F(TypeInTest, AnIntegerIsSetOnEveryKeystrokeAndABadOneIsPromptedAfterItsEvent)
{
	ScriptedDialogsC rDialogs;
	BoxHostC rBoxes;
	// The count starts at 1. Typing "4" stores 4 at once.
	IntParamC* pCount = m_pEffect->count();
	CIntTypeInDlg* pDialog = open<CIntTypeInDlg>(pCount);
	ASSERT_NE(nullptr, pDialog);
	EXPECT_EQ("1", text(pDialog, CParamTypeInDlg::IDC_EDIT));
	type_into(edit(pDialog, CParamTypeInDlg::IDC_EDIT), "4");
	int32_t i32Value = 0;
	pCount->get_val(0, &i32Value);
	EXPECT_EQ(4, i32Value);

	// A lone "-" is not an integer. The prompt is held back until the edit's event has finished,
	// then shown by run_pending, and the count keeps 4.
	type_into(edit(pDialog, CParamTypeInDlg::IDC_EDIT), "-");
	EXPECT_TRUE(rDialogs.m_rShown.empty()) << "no prompt inside the edit's own event";
	rDialogs.Expect("Vilkoret", wxID_OK);
	run_pending();
	ASSERT_EQ(1u, rDialogs.m_rShown.size());
	EXPECT_EQ("Please enter an integer.", rDialogs.m_rShown[0].m_sMessage);
	pCount->get_val(0, &i32Value);
	EXPECT_EQ(4, i32Value) << "the last good value stays";

	// The mode clamps to its range 0..2.
	IntParamC* pMode = m_pEffect->mode();
	// Clearing the style makes the mode open as an integer type-in rather than a label list. Its
	// range of 0..2 then clamps 9 down to 2.
	pMode->set_style(0);
	CIntTypeInDlg* pClamped = open<CIntTypeInDlg>(pMode);
	ASSERT_NE(nullptr, pClamped);
	EXPECT_TRUE(pClamped->m_bHasRange);
	type_into(edit(pClamped, CParamTypeInDlg::IDC_EDIT), "9");
	pMode->get_val(0, &i32Value);
	EXPECT_EQ(2, i32Value);
}

TEST_F(TypeInTest, AnEnumerationOpensOnItsLabelAndSetsOnlyWhenPicked)
{
	IntParamC* pMode = m_pEffect->mode();
	// Blend holds 7 but its labels are only 1 and 2. Opening therefore selects the first row
	// without setting anything.
	IntParamC* pFree = IntParamC::create(m_pGizmo, "Blend", 7, 30, PARAM_STYLE_LABELS, true, 0, 0, 1);
	pFree->add_label(1, "One");
	pFree->add_label(2, "Two");
	m_pGizmo->add_param(pFree);

	const int32_t i32Two = 2;
	// Mode is set to 2 first, so the list opens on its third label, "Mult".
	pMode->set_val(0, &i32Two);
	CEnumTypeInDlg* pDialog = open<CEnumTypeInDlg>(pMode);
	ASSERT_NE(nullptr, pDialog);
	EXPECT_EQ((std::vector<std::string>{ "Normal", "Add", "Mult" }), items_of(pDialog->GetList()));
	EXPECT_EQ(2, pDialog->GetList()->GetSelection());

	CEnumTypeInDlg* pUnmatched = open<CEnumTypeInDlg>(pFree);
	ASSERT_NE(nullptr, pUnmatched);
	EXPECT_EQ(0, pUnmatched->GetList()->GetSelection());
	int32_t i32Value = 0;
	pFree->get_val(0, &i32Value);
	EXPECT_EQ(7, i32Value) << "opening sets nothing";
	// Picking row 1 sets its label's value, 2. Picking nothing falls back to the first label, 1.
	pick(pUnmatched->GetList(), 1);
	pFree->get_val(0, &i32Value);
	EXPECT_EQ(2, i32Value);
	// No selection takes the first label.
	pick(pUnmatched->GetList(), wxNOT_FOUND);
	pFree->get_val(0, &i32Value);
	EXPECT_EQ(1, i32Value);
}

TEST_F(TypeInTest, ColoursOpenThePickerAndTypesWithoutADialogOpenNothing)
{
	const ColorC rRed(1, 0, 0, 1);
	ColorParamC* pColor = ColorParamC::create(m_pGizmo, "Tint", &rRed, 40, 0, true);
	m_pGizmo->add_param(pColor);
	// A colour has no type-in of its own: it is typed in the colour picker.
	EXPECT_EQ(nullptr, CreateParamTypeIn(nullptr, pColor, 0, nullptr));
	ScriptedDialogsC rDialogs;
	rDialogs.Expect("Color Picker", wxID_CANCEL);
	// RunParamTypeIn opens the colour picker instead and returns its code. A null parameter
	// returns 0 with no dialog.
	EXPECT_EQ(wxID_CANCEL, RunParamTypeIn(nullptr, pColor, 0, nullptr));
	EXPECT_EQ(0, RunParamTypeIn(nullptr, nullptr, 0, nullptr));
}

TEST_F(TypeInTest, TheCallerKeepsAppliedEditsAndUndoesCancelledOnesWithoutARedoStep)
{
	ScriptedDialogsC rDialogs;
	FloatParamC* pGlow = add_real("Glow", 0.5f, 0, 0, 1, 0.25f);
	// RunUndoableDialog runs the type-in under the "Change Parameter" step. The edits are already
	// applied live while the dialog is open.
	auto run = [&] {
		return RunUndoableDialog(m_pDoc.get(), pGlow, "Change Parameter",
			[&] { return RunParamTypeIn(nullptr, pGlow, 0, m_pDoc->GetFileList()); });
	};
	// Each script types the text into the edit, then presses the given button.
	auto type = [](const char* szText, int iButton) {
		return [=](wxDialog* pDialog) {
			type_into(static_cast<wxTextCtrl*>(pDialog->FindWindow(CParamTypeInDlg::IDC_EDIT)), szText);
			return press(pDialog, iButton);
		};
	};
	// The modified flag is cleared, so the cancelled run can be shown to leave it clear.
	m_pDoc->SetModifiedFlag(false);
	rDialogs.Expect(" Type In", type("0.75", wxID_CANCEL));
	EXPECT_EQ(wxID_CANCEL, run());
	// The live 0.75 is taken back on Cancel. No undo or redo step remains.
	EXPECT_EQ(0.5f, real(pGlow));
	EXPECT_FALSE(m_pDoc->GetUndoStack()->CanRedo());
	EXPECT_FALSE(m_pDoc->GetUndoStack()->CanUndo());
	EXPECT_FALSE(m_pDoc->IsModified());

	rDialogs.Expect(" Type In", type("0.25", wxID_OK));
	EXPECT_EQ(wxID_OK, run());
	// OK keeps 0.25, marks the document and leaves one undo step, and that step restores 0.5.
	EXPECT_EQ(0.25f, real(pGlow));
	EXPECT_TRUE(m_pDoc->IsModified());
	ASSERT_TRUE(m_pDoc->GetUndoStack()->CanUndo());
	EXPECT_STREQ("Change Parameter", m_pDoc->GetUndoStack()->GetUndoName());
	m_pDoc->GetUndoStack()->Undo();
	EXPECT_EQ(0.5f, real(pGlow));
}

class FileTypeInTest : public TypeInTest
{
protected:
	FileTypeInTest()
	{
		// The list holds a folder, an image, the Sub scene and a second image named "Scene to
		// Image". The image filter must list both images by name and skip the scene.
		FileListC* pList = m_pDoc->GetFileList();
		pList->add_folder("Pictures", nullptr);
		m_pJpeg = pList->add_file(importable("/home/u/pics/a.jpg", SUPERCLASS_IMAGE_IMPORT), nullptr);
		m_pScene = add_scene_file(*pList, 64, 64, "Sub");
		m_pSceneImage = pList->add_file(importable("C:\\demo\\Scene to Image", SUPERCLASS_IMAGE_IMPORT), nullptr);
	}
	TestImportableC* importable(const char* szName, SuperClassIdC rSuper)
	{
		TestImportableC* p = new TestImportableC(ClassIdC(0x7e57, 1), rSuper);
		p->set_filename(szName);
		return p;
	}
	// The handle's importable is cast back to the test class so its duration and labels can be
	// set.
	TestImportableC* jpeg() { return static_cast<TestImportableC*>(m_pJpeg->get_importable()); }

	FileHandleC* m_pJpeg;
	FileHandleC* m_pScene;
	FileHandleC* m_pSceneImage;
};

TEST_F(FileTypeInTest, OnlyFilesPassingBothFiltersAreListedAndPickingSetsTheFile)
{
	CFileTypeInDlg* pImage = open<CFileTypeInDlg>(m_pEffect->image());
	ASSERT_NE(nullptr, pImage);
	EXPECT_EQ((std::vector<std::string>{ "<Empty>", "a.jpg", "Scene to Image" }), items_of(pImage->GetList()));
	// A null file selects row 0, "<Empty>". Picking row 1 or row 0 sets a.jpg or none at once.
	EXPECT_EQ(0, pImage->GetList()->GetSelection());
	pick(pImage->GetList(), 1);
	EXPECT_EQ(m_pJpeg, m_pEffect->image()->get_file(0));
	pick(pImage->GetList(), 0);
	EXPECT_EQ(nullptr, m_pEffect->image()->get_file(0));

	// The source takes any file, so it lists "<Empty>" and all three files. Sub, already set, sits
	// at row 2, and the speed shows 100.
	m_pEffect->source()->set_file(0, m_pScene);
	CFileTypeInDlg* pAny = open<CFileTypeInDlg>(m_pEffect->source());
	ASSERT_NE(nullptr, pAny);
	EXPECT_EQ(4u, pAny->GetList()->GetCount());
	EXPECT_EQ(2, pAny->GetList()->GetSelection()) << "the current file is selected";
	EXPECT_EQ("100", text(pAny, CParamTypeInDlg::IDC_SPEED));
}

TEST_F(FileTypeInTest, ASpeedChangeKeepsTheShownOffsetAndStaysWithinItsRange)
{
	// With duration 1000 and labels 0 to 100, a stored offset of 100 shows as 10.
	jpeg()->m_i32Duration = 1000;
	jpeg()->m_fStartLabel = 0;
	jpeg()->m_fEndLabel = 100;
	FileParamC* pImage = m_pEffect->image();
	pImage->set_file(0, m_pJpeg);
	pImage->set_time_offset(0, 100);
	CFileTypeInDlg* pDialog = open<CFileTypeInDlg>(pImage);
	ASSERT_NE(nullptr, pDialog);
	EXPECT_EQ("10", text(pDialog, CParamTypeInDlg::IDC_OFFSET));

	struct CaseS
	{
		const char* m_szSpeed;
		float m_fScale;
	} aCases[] = { { "200", 2.0f }, { "0", 0.01f }, { "20000", 100.0f }, { "x", 0.01f }, { "50", 0.5f } };
	for (const CaseS& c : aCases) {
		type_into(edit(pDialog, CParamTypeInDlg::IDC_SPEED), c.m_szSpeed);
		EXPECT_FLOAT_EQ(c.m_fScale, pImage->get_time_scale(0)) << c.m_szSpeed;
		TimeContextC rTime(120, 4, 4);
		const int32_t i32Duration = pImage->get_duration(0, &rTime);
		EXPECT_EQ((int32_t)(i32Duration * (10 / 100.0)), pImage->get_time_offset(0)) << c.m_szSpeed;
	}
	// Typing 20 stores 20% of the current duration as the offset.
	type_into(edit(pDialog, CParamTypeInDlg::IDC_OFFSET), "20");
	TimeContextC rTime(120, 4, 4);
	EXPECT_EQ((int32_t)(pImage->get_duration(0, &rTime) * 0.2), pImage->get_time_offset(0));

	struct OffsetS
	{
		int32_t m_i32Offset, m_i32Duration;
		double m_dRange;
		int32_t m_i32Shown;
	} aOffsets[] = { { 100, 1000, 100, 10 }, { 100, 0, 100, 0 }, { 100, 1000, 0, 0 }, { 100, -1, 100, 0 } };
	for (const OffsetS& c : aOffsets) {
		EXPECT_EQ(c.m_i32Shown, CFileTypeInDlg::ShownOffset(c.m_i32Offset, c.m_i32Duration, c.m_dRange));
		EXPECT_EQ(c.m_i32Shown ? c.m_i32Offset : 0, CFileTypeInDlg::StoredOffset(c.m_i32Shown, c.m_i32Duration, c.m_dRange));
	}
}

TEST_F(FileTypeInTest, ASceneThatWouldContainItselfIsRefusedAndTheListShowsEmpty)
{
	LayerC* pLayer = add_back_layer(scene_in(m_pScene));
	FileEffectC* pInner = add_back_effect(pLayer, new FileEffectC);
	m_pDoc->RebuildViewStates();
	// The inner effect sits inside Sub, so picking Sub at row 2 is refused with one recursion
	// error. The file stays none and the list goes back to "<Empty>".
	CFileTypeInDlg* pDialog = open<CFileTypeInDlg>(pInner->source());
	ASSERT_NE(nullptr, pDialog);
	pick(pDialog->GetList(), 2);
	EXPECT_EQ(1u, m_rHost.m_rRecursionErrors.size());
	EXPECT_EQ(nullptr, pInner->source()->get_file(0));
	EXPECT_EQ(0, pDialog->GetList()->GetSelection());
	// A harmless file is kept.
	pick(pDialog->GetList(), 1);
	EXPECT_EQ(m_pJpeg, pInner->source()->get_file(0));
}
