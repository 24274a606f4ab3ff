// The value column's popups (value labels, files) through the fake bar's
// menus, and which type-in each parameter type opens.
#include <string>
#include <utility>
#include <vector>

#include <wx/stattext.h>

#include "TimelineInputFixture.h"
#include "common/FileEffectC.h"
#include "common/SceneFiles.h"
#include "common/TestImportableC.h"
#include "sdk/FileListC.h"
#include "sdk/IntParamC.h"
#include "ui/dialogs/ParamTypeIn.h"
#include "ui/dialogs/ParamTypeInDlgs.h"
#include "ui/timeline/TimelinePopups.h"

namespace {

// A menu flattened to its item texts and ids, in menu order, so a whole popup can be compared with
// one EXPECT_EQ.
typedef std::vector<std::pair<std::string, int32_t>> MenuTable;

// Each item is also checked to have no flags and no icon, with the item's text in the failure
// message. The file and label popups are therefore expected to produce only plain, enabled,
// icon-less rows.
MenuTable table_of(const MenuModel& rMenu)
{
	MenuTable r;
	for (const MenuItemS& rItem : rMenu.GetItems()) {
		EXPECT_EQ(0u, rItem.m_ui32Flags) << rItem.m_sText;
		EXPECT_EQ(-1, rItem.m_i32Icon) << rItem.m_sText;
		r.emplace_back(rItem.m_sText, rItem.m_i32Id);
	}
	return r;
}

// The fake dialogs, with the real popups shown on the fake bar.
class PopupDialogsC : public FakeDialogsC
{
public:
	PopupDialogsC(CVilkoretDoc& rDoc, FakeBarC& rBar) : m_rDoc(rDoc), m_rBar(rBar) {}
	// The fixture's input calls this when the file button is pressed. The real ShowFileParamPopup
	// builds the menu and hands it to the fake bar, so the bar records the real menu and its
	// position.
	int32_t FilePopup(int32_t x, int32_t y, ParamC* pParam, int32_t i32Time) override
	{
		return ShowFileParamPopup(m_rDoc, m_rBar, x, y, pParam, i32Time);
	}
	// This is the same route as FilePopup, but for the integer label popup.
	int32_t LabelPopup(int32_t x, int32_t y, ParamC* pParam, int32_t i32Time) override
	{
		return ShowIntLabelPopup(m_rDoc, m_rBar, x, y, pParam, i32Time);
	}

	CVilkoretDoc& m_rDoc;
	FakeBarC& m_rBar;
};

}

class TimelinePopups : public TimelineInput
{
protected:
	// m_rPopups is built from *m_pDoc and m_rBar, which belong to the base fixture and so already
	// exist. It is installed as the input's dialogs before any press. The trailing numbers give
	// each entry's place in the file list, and the tests expect each menu id to be that place plus
	// one. For example, a.jpg sits at 1 and has id 2, while "<Empty>" has -1.
	TimelinePopups() : m_rPopups(*m_pDoc, m_rBar)
	{
		m_rInput.SetDialogs(m_rPopups);
		FileListC* pList = m_pDoc->GetFileList();
		pList->add_folder("Pictures", nullptr);                                                      // 0
		m_pJpeg = pList->add_file(importable("/home/u/pics/a.jpg", SUPERCLASS_IMAGE_IMPORT), nullptr);   // 1
		m_pText = pList->add_file(importable("C:\\notes\\b.txt", SUPERCLASS_IMPORT), nullptr);           // 2
		m_pScene = add_scene_file(*pList, 64, 64, "Sub");                                             // 3
		m_pAmp = pList->add_file(importable("/x/R&B.jpg", SUPERCLASS_IMAGE_IMPORT), nullptr);          // 4
		m_pDoc->RebuildViewStates();
		// Frame 10 of the scene: the parameters' own time, both segments
		// starting at 0.
		m_pDoc->SetCurrentTime(10 * K);
		// Hints sent while the fixture was set up are dropped, so a test sees only the hints
		// caused by its own actions.
		m_rHost.m_rHints.clear();
	}
	static TestImportableC* importable(const char* szName, SuperClassIdC rSuper)
	{
		// Every importable shares class (0x7e57, 1) and differs only by superclass. A class filter
		// alone therefore cannot tell them apart.
		TestImportableC* p = new TestImportableC(ClassIdC(0x7e57, 1), rSuper);
		p->set_filename(szName);
		return p;
	}
	// Answers the next menu with the id of its item with the text.
	void answer(const std::string& sText)
	{
		// If no item has the text, 0 is returned, and the popups then treat the menu as having no
		// choice.
		m_rBar.m_fnMenu = [sText](const MenuModel& rMenu) {
			const MenuItemS* pItem = rMenu.FindText(sText);
			return pItem ? pItem->m_i32Id : 0;
		};
	}
	ParamC* axis()
	{
		// Gizmo 0's fourth parameter is used as the 3-D vector. Its type is checked here because
		// the type-in test depends on it.
		ParamC* pAxis = m_pE->get_gizmo(0)->get_param(3);
		EXPECT_EQ(PARAM_TYPE_VECTOR3, pAxis->get_type());
		return pAxis;
	}
	int32_t mode(int32_t t = 10 * K)
	{
		// -1 is what comes back if get_val leaves the value unwritten.
		int32_t i32Value = -1;
		m_pE->mode()->get_val(t, &i32Value);
		return i32Value;
	}

	PopupDialogsC m_rPopups;
	FileHandleC* m_pJpeg;
	FileHandleC* m_pText;
	FileHandleC* m_pScene;
	FileHandleC* m_pAmp;
};

TEST_F(TimelinePopups, TheFileMenuListsWhatTheFiltersPassByFileName)
{
	// The folder has no row, and "<Empty>" always comes first. The file name's ampersand is
	// doubled ("R&&B.jpg") because a single & in menu text marks a mnemonic.
	const MenuTable rAll = { { "<Empty>", -1 }, { "a.jpg", 2 }, { "b.txt", 3 }, { "Sub", 4 }, { "R&&B.jpg", 5 } };
	EXPECT_EQ(rAll, table_of(FileParamPopupMenu(*m_pImage, m_pDoc->GetFileList())));

	struct CaseS
	{
		SuperClassIdC m_rSuper;
		ClassIdC m_rClass;
		MenuTable m_rItems;
	} aCases[] = {
		{ SUPERCLASS_IMAGE_IMPORT, NULL_CLASSID, { { "<Empty>", -1 }, { "a.jpg", 2 }, { "R&&B.jpg", 5 } } },
		{ NULL_SUPERCLASS, CLASS_SCENE_IMPORT, { { "<Empty>", -1 }, { "Sub", 4 } } },
		{ SUPERCLASS_IMPORT, ClassIdC(0x7e57, 1), { { "<Empty>", -1 }, { "b.txt", 3 } } },
		{ SUPERCLASS_EFFECT, NULL_CLASSID, { { "<Empty>", -1 } } },
	};
	// Both filters must pass. Image-import with no class keeps a.jpg and R&B.jpg. The scene class
	// with no superclass keeps only Sub. Import plus class (0x7e57, 1) keeps only b.txt, because
	// the pictures share the class but not the superclass. The effect superclass leaves only
	// "<Empty>".
	for (const CaseS& c : aCases) {
		m_pImage->set_super_class_filter(c.m_rSuper);
		m_pImage->set_class_filter(c.m_rClass);
		EXPECT_EQ(c.m_rItems, table_of(FileParamPopupMenu(*m_pImage, m_pDoc->GetFileList())));
	}
}

TEST_F(TimelinePopups, TheFileButtonSetsTheChosenFileOrNoneUnderOneRecord)
{
	m_pImage->set_super_class_filter(SUPERCLASS_IMAGE_IMPORT);
	answer("a.jpg");
	// A press at x 295 in the image row hits the row's file button. The popup then opens at the
	// value column's left edge.
	m_rInput.Press(at(295, ROW_IMAGE));
	EXPECT_EQ(1, m_rBar.m_iMenus);
	EXPECT_EQ(150, m_rBar.m_i32MenuX) << "the value column's left edge";
	// The row's 16 pixels plus one pixel put the menu just under the pressed row.
	EXPECT_EQ(m_rBar.Geometry().m_rList.top + ROW_IMAGE + 16 + 1, m_rBar.m_i32MenuY) << "a pixel below the row";
	EXPECT_EQ(0, m_rBar.m_i32MenuStrip);
	EXPECT_EQ(m_pJpeg, m_pImage->get_file(10 * K));
	EXPECT_EQ("Change Parameter", undo_name());
	EXPECT_TRUE(m_pDoc->IsModified());

	// A choice the filters refuse cannot be made, whatever the answer.
	m_rBar.m_fnMenu = [](const MenuModel&) { return 3; };
	EXPECT_EQ(0, ShowFileParamPopup(*m_pDoc, m_rBar, 0, 0, m_pImage, 10 * K));
	EXPECT_EQ(m_pJpeg, m_pImage->get_file(10 * K));

	answer("<Empty>");
	m_rInput.Press(at(295, ROW_IMAGE));
	EXPECT_EQ(nullptr, m_pImage->get_file(10 * K));
	// Choosing "<Empty>" was its own undo step, so one Undo brings back a.jpg.
	m_pDoc->GetUndoStack()->Undo();
	EXPECT_EQ(m_pJpeg, m_pImage->get_file(10 * K)) << "undone to the file before";
}

TEST_F(TimelinePopups, TheLabelButtonOffersTheLabelsAndSetsTheChosenValue)
{
	answer("Mult");
	m_rInput.Press(at(295, ROW_MODE));
	// The label ids are one more than the label's value. "Mult" has id 3 and sets mode 2, which
	// keeps 0 free for "no choice".
	EXPECT_EQ((MenuTable{ { "Normal", 1 }, { "Add", 2 }, { "Mult", 3 } }), table_of(m_rBar.m_rLastMenu));
	EXPECT_EQ(2, mode());
	EXPECT_EQ("Change Parameter", undo_name());
	m_pDoc->GetUndoStack()->Undo();
	EXPECT_EQ(0, mode());

	// Dismissed: nothing set, nothing recorded.
	m_rBar.m_fnMenu = nullptr;
	m_rInput.Press(at(295, ROW_MODE));
	EXPECT_EQ(0, mode());
	EXPECT_FALSE(m_pDoc->GetUndoStack()->CanUndo());
	// Not an integer: no menu.
	EXPECT_EQ(0, ShowIntLabelPopup(*m_pDoc, m_rBar, 0, 0, m_pAlpha, 0));
	EXPECT_EQ(2, m_rBar.m_iMenus);
}

TEST_F(TimelinePopups, ASceneThatWouldShowItselfIsSetBackToNoneAtOnce)
{
	// A file effect inside the scene file: choosing that scene file for it
	// would draw the scene inside itself.
	LayerC* pLayer = add_back_layer(scene_in(m_pScene));
	FileEffectC* pInner = add_back_effect(pLayer, new FileEffectC);
	m_pDoc->RebuildViewStates();
	answer("Sub");
	// The popup still returns the chosen id 4, but the file is put back to none at once and one
	// recursion error is reported.
	EXPECT_EQ(4, ShowFileParamPopup(*m_pDoc, m_rBar, 0, 0, pInner->source(), 0));
	EXPECT_EQ(nullptr, pInner->source()->get_file(0));
	EXPECT_EQ(1u, m_rHost.m_rRecursionErrors.size());

	// Another scene's file is taken.
	answer("a.jpg");
	// A file that is not the enclosing scene is kept. The error count stays at 1.
	EXPECT_EQ(2, ShowFileParamPopup(*m_pDoc, m_rBar, 0, 0, pInner->source(), 0));
	EXPECT_EQ(m_pJpeg, pInner->source()->get_file(0));
	EXPECT_EQ(1u, m_rHost.m_rRecursionErrors.size());
}

// Which dialog each type opens and what it is given, built but not shown.
TEST_F(TimelinePopups, EachTypeOpensItsTypeInWithItsLabelAndRange)
{
	GizmoC* pAttributes = m_pE->get_gizmo(1);
	// A clamped real from 0.25 to 2 with step 0.05, and a ranged integer from -3 to 9 with step 2,
	// are added to gizmo 1. This gives the table cases with a range next to those without.
	FloatParamC* pClamped = FloatParamC::create(pAttributes, "Gain", 0.5f, 20, 0, true, 0.25f, 2, 0.05f);
	pAttributes->add_param(pClamped);
	IntParamC* pSteps = IntParamC::create(pAttributes, "Steps", 4, 21, 0, true, -3, 9, 2.0f);
	pAttributes->add_param(pSteps);

	struct CaseS
	{
		ParamC* m_pParam;
		const char* m_szKind;
		const char* m_szLabel;
		bool m_bRange;
		float m_fMin, m_fMax, m_fIncrement;
	} aCases[] = {
		{ m_pE->count(), "int", "Count:", false, 0, 0, 1 },
		{ pSteps, "int", "Steps:", true, -3, 9, 2 },
		{ m_pE->mode(), "enum", "Mode:", false, 0, 0, 0 },
		{ m_pAlpha, "real", "Alpha:", false, 0, 0, 0.01f },
		{ pClamped, "real", "Gain:", true, 0.25f, 2, 0.05f },
		{ m_pE->position(), "vector2", "Position:", false, 0, 0, 0.1f },
		{ m_pImage, "file", "Image:", false, 0, 0, 0 },
	};
	for (const CaseS& c : aCases) {
		// The dialog is only built, at frame 10, with the document's file list. It is never shown,
		// and it is destroyed at the end of each pass.
		CParamTypeInDlg* pDialog = CreateParamTypeIn(nullptr, c.m_pParam, 10 * K, m_pDoc->GetFileList());
		ASSERT_NE(nullptr, pDialog) << c.m_szLabel;
		std::string sKind = "?";
		bool bRange = false;
		float fMin = 0, fMax = 0, fIncrement = 0;
		// A vector2 dialog is recognised inside the real branch, so it must also be a
		// CRealTypeInDlg. Only its first channel's range is compared.
		if (CIntTypeInDlg* pInt = dynamic_cast<CIntTypeInDlg*>(pDialog)) {
			sKind = "int";
			bRange = pInt->m_bHasRange;
			fMin = (float)pInt->m_i32Min;
			fMax = (float)pInt->m_i32Max;
			fIncrement = (float)pInt->m_i32Increment;
		} else if (dynamic_cast<CEnumTypeInDlg*>(pDialog)) {
			sKind = "enum";
		} else if (CRealTypeInDlg* pReal = dynamic_cast<CRealTypeInDlg*>(pDialog)) {
			sKind = dynamic_cast<CVector2TypeInDlg*>(pDialog) ? "vector2" : "real";
			bRange = pReal->m_bHasRange;
			fMin = pReal->m_afMin[0];
			fMax = pReal->m_afMax[0];
			fIncrement = pReal->m_fIncrement;
		} else if (CFileTypeInDlg* pFile = dynamic_cast<CFileTypeInDlg*>(pDialog)) {
			// A file dialog that was handed a different list reports a different kind, so the
			// check also proves the document's list was passed through.
			sKind = pFile->m_pFileList == m_pDoc->GetFileList() ? "file" : "file without the list";
		}
		EXPECT_EQ(c.m_szKind, sKind) << c.m_szLabel;
		// The label is the parameter's name plus a colon, read from the dialog's IDC_LABEL static
		// text.
		EXPECT_EQ(c.m_szLabel, std::string(static_cast<wxStaticText*>(pDialog->FindWindow(CParamTypeInDlg::IDC_LABEL))
									->GetLabel()
									.utf8_str()));
		EXPECT_EQ(c.m_bRange, bRange) << c.m_szLabel;
		EXPECT_FLOAT_EQ(c.m_fMin, fMin) << c.m_szLabel;
		EXPECT_FLOAT_EQ(c.m_fMax, fMax) << c.m_szLabel;
		EXPECT_FLOAT_EQ(c.m_fIncrement, fIncrement) << c.m_szLabel;
		pDialog->Destroy();
	}
	// No type-in of its own: the 3-D vector, for which no class exists.
	EXPECT_EQ(0, RunParamTypeIn(nullptr, axis(), 0, nullptr));
}
