// The export's windows: the Export AVI dialog and its checks, the export
// name's confirmation, and the progress window.
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/config.h>
#include <wx/display.h>
#include <wx/fileconf.h>
#include <wx/frame.h>
#include <wx/gauge.h>
#include <wx/modalhook.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "app/CDocumentHost.h"
#include "common/TempDir.h"
#include "ui/ExportCommands.h"
#include "ui/dialogs/CExportAviDlg.h"
#include "ui/dialogs/CProgressPopupWnd.h"
#include "ui/dialogs/DataExchange.h"
#include "ui/dialogs/ExportAviForm.h"

namespace {

// 120 beats a minute, one quarter-note a beat, 4 edit steps a quarter-note:
// 512 ticks a second, 64 an edit step; from 0 to 1920 ticks.
ExportAviS values()
{
	// Fields not set here keep what ExportAviS gives them.
	ExportAviS r;
	r.m_i32Width = 640;
	r.m_i32Height = 480;
	r.m_i32BeatsPerMinute = 120;
	r.m_i32QuarterNotesPerBeat = 1;
	r.m_i32EditAccuracy = 4;
	r.m_i32End = 1920;
	// 1920 ticks is 3 s (1536) and 384 more, which is 6 edit steps of 64, so the end reads
	// "0:00:03:06".
	return r;
}

// Records each message text and answers with m_iAnswer, so code that asks the user runs without a
// message box.
class AnswerHostC : public CDocumentHost
{
public:
	int MessageBox(const char* szText, const char*, long) override
	{
		m_rTexts.push_back(szText);
		return m_iAnswer;
	}
	int m_iAnswer = wxNO;
	std::vector<std::string> m_rTexts;
};

} // namespace

TEST(DataExchange, IntegersAndTheirPrompts)
{
	struct CaseS
	{
		const char* m_szText;
		bool m_bOk;
		int32_t m_i32Value;
		const char* m_szPrompt;
	} aCases[] = {
		{ "30", true, 30, "" },
		{ " 7 ", true, 7, "" },
		{ "-7", false, 0, "Please enter an integer between 1 and 200." },
		{ "+200", true, 200, "" },
		{ "201", false, 0, "Please enter an integer between 1 and 200." },
		{ "0", false, 0, "Please enter an integer between 1 and 200." },
		{ "", false, 0, "Please enter an integer." },
		{ "3x", false, 0, "Please enter an integer." },
		{ "1.5", false, 0, "Please enter an integer." },
		{ "99999999999", false, 0, "Please enter an integer." },
	};
	for (const CaseS& c : aCases) {
		int32_t i32Value = 0;
		std::string sPrompt;
		// ExchangeInt reports success and fills the prompt. The value is checked only on success.
		EXPECT_EQ(c.m_bOk, ExchangeInt(c.m_szText, 1, 200, i32Value, sPrompt)) << c.m_szText;
		EXPECT_EQ(c.m_szPrompt, sPrompt) << c.m_szText;
		if (c.m_bOk) {
			EXPECT_EQ(c.m_i32Value, i32Value);
		}
	}
}

TEST(ExportAviForm, TimesInEditStepsAndTheirTexts)
{
	const ExportAviForm rForm(values());
	// 1920 / 64 = 30 edit steps, and "31" is 31 * 64 = 1984 ticks.
	EXPECT_EQ("0", rForm.EditText(0));
	EXPECT_EQ("30", rForm.EditText(1920));
	EXPECT_EQ(1984, rForm.TicksOfEdit("31"));
	EXPECT_EQ("0:00:03:06", rForm.TimeText(1920));
	EXPECT_EQ("0:00:03:07", rForm.TimeText(1984));
	// Without an edit accuracy nothing divides by zero.
	ExportAviS rBroken = values();
	rBroken.m_i32EditAccuracy = 0;
	// With an accuracy of 0, both directions give 0.
	EXPECT_EQ(0, ExportAviForm(rBroken).TicksOfEdit("31"));
	EXPECT_EQ("0", ExportAviForm(rBroken).EditText(1920));
}

// Accepted limits inclusive of their ends: width and height 4 to 10000, frames per second 1 to
// 200, and an end that is not negative.
TEST(ExportAviForm, OkRefusesSizesRatesAndRangesTheExportCannotMake)
{
	struct CaseS
	{
		const char* m_szWidth;
		const char* m_szHeight;
		const char* m_szFps;
		int32_t m_i32End;
		int m_iField;
	} aCases[] = {
		{ "642", "480", "25", 1920, ExportAviForm::FIELD_NONE },
		{ "4", "10000", "200", 0, ExportAviForm::FIELD_NONE },
		{ "640", "10001", "30", 1920, ExportAviForm::FIELD_HEIGHT },
		{ "10001", "480", "30", 1920, ExportAviForm::FIELD_WIDTH },
		{ "3", "480", "30", 1920, ExportAviForm::FIELD_WIDTH },
		{ "640", "0", "30", 1920, ExportAviForm::FIELD_HEIGHT },
		{ "640", "480", "0", 1920, ExportAviForm::FIELD_FPS },
		{ "640", "480", "201", 1920, ExportAviForm::FIELD_FPS },
		{ "640", "480", "30", -64, ExportAviForm::FIELD_END },
	};
	for (const CaseS& c : aCases) {
		ExportAviS rValues = values();
		rValues.m_i32End = c.m_i32End;
		std::string sPrompt;
		int iField = -1;
		const bool bOk =
			ExportAviForm(rValues).Exchange(c.m_szWidth, c.m_szHeight, c.m_szFps, rValues, sPrompt, iField);
		EXPECT_EQ(c.m_iField == ExportAviForm::FIELD_NONE, bOk) << c.m_szWidth << " " << c.m_szHeight;
		// iField names the one field each refused case got wrong.
		EXPECT_EQ(c.m_iField, iField) << c.m_szWidth << " " << c.m_szHeight;
		if (bOk) {
			EXPECT_EQ(std::stoi(c.m_szWidth), rValues.m_i32Width);
			EXPECT_EQ(std::stoi(c.m_szFps), rValues.m_i32FramesPerSecond);
		} else {
			EXPECT_FALSE(sPrompt.empty());
			EXPECT_EQ(640, rValues.m_i32Width) << "a refused OK changes nothing";
		}
	}
}

TEST(ExportAviDialog, EditsShowTheirTimesAndOkChecksBeforeEnding)
{
	// A parentless dialog, removed by the Destroy at the end.
	CExportAviDlg* pDialog = new CExportAviDlg(nullptr, values());
	EXPECT_EQ("Export AVI", pDialog->GetTitle());
	EXPECT_EQ("0", pDialog->GetEdit(CExportAviDlg::IDC_START)->GetValue());
	EXPECT_EQ("30", pDialog->GetEdit(CExportAviDlg::IDC_END)->GetValue());
	EXPECT_EQ("0:00:00:00", pDialog->GetTimeStatic(CExportAviDlg::IDC_START_TIME)->GetLabel());
	EXPECT_EQ("0:00:03:06", pDialog->GetTimeStatic(CExportAviDlg::IDC_END_TIME)->GetLabel());
	EXPECT_EQ("640", pDialog->GetEdit(CExportAviDlg::IDC_WIDTH)->GetValue());
	EXPECT_EQ("30", pDialog->GetEdit(CExportAviDlg::IDC_FPS)->GetValue());
	EXPECT_NE(nullptr, pDialog->FindWindow(CExportAviDlg::IDC_START_SPINNER));
	EXPECT_NE(nullptr, pDialog->FindWindow(CExportAviDlg::IDC_END_SPINNER));

	// Typing changes the time at once.
	pDialog->GetEdit(CExportAviDlg::IDC_END)->SetValue("31");
	// The edit's new value is read into the values and the time label at once.
	EXPECT_EQ(1984, pDialog->GetValues().m_i32End);
	EXPECT_EQ("0:00:03:07", pDialog->GetTimeStatic(CExportAviDlg::IDC_END_TIME)->GetLabel());

	// Run modally: a refused height keeps it open, a good one ends it.
	AnswerHostC rHost;
	rHost.m_iAnswer = wxOK;
	// The refusal's prompt goes to rHost, which answers wxOK.
	CDocumentHost::SetApplicationHost(&rHost);
	bool bStillOpen = false;
	// CallAfter runs once ShowModal's loop is running, so OnOK is tested while the dialog is
	// modal.
	pDialog->CallAfter([&] {
		pDialog->GetEdit(CExportAviDlg::IDC_HEIGHT)->SetValue("10001");
		wxCommandEvent rOk(wxEVT_BUTTON, wxID_OK);
		pDialog->OnOK(rOk);
		bStillOpen = pDialog->IsModal();
		pDialog->GetEdit(CExportAviDlg::IDC_HEIGHT)->SetValue("400");
		pDialog->OnOK(rOk);
		// Ends the loop if the second OK did not, so the test cannot hang. Reaching this gives
		// wxID_CANCEL, which the expectation below would report.
		if (pDialog->IsModal())
			pDialog->EndModal(wxID_CANCEL);
	});
	EXPECT_EQ(wxID_OK, pDialog->ShowModal());
	// Cleared before rHost goes out of scope.
	CDocumentHost::SetApplicationHost(nullptr);
	EXPECT_TRUE(bStillOpen);
	EXPECT_EQ((std::vector<std::string>{ "Please enter an integer between 4 and 10000." }), rHost.m_rTexts);
	EXPECT_EQ(400, pDialog->GetValues().m_i32Height);
	EXPECT_EQ(1984, pDialog->GetValues().m_i32End);
	pDialog->Destroy();
}

TEST(ExportName, TheDefaultExtensionIsCheckedForAFileBeforeItIsOverwritten)
{
	TempDir rDir;
	// Creates clip.avi so that "clip" plus the default extension exists.
	std::ofstream(rDir.file("clip.avi")) << "x";
	AnswerHostC rHost;
	std::string sPath;
	// "clip" would be "clip.avi", which exists: the user is asked.
	EXPECT_FALSE(ConfirmExportPath(&rHost, rDir.file("clip"), ".avi", "Export AVI", sPath));
	ASSERT_EQ(1u, rHost.m_rTexts.size());
	EXPECT_EQ("clip.avi already exists.\nDo you want to replace it?", rHost.m_rTexts[0]);
	rHost.m_iAnswer = wxYES;
	EXPECT_TRUE(ConfirmExportPath(&rHost, rDir.file("clip"), ".avi", "Export AVI", sPath));
	EXPECT_EQ(rDir.file("clip.avi"), sPath);
	// The name as typed was the dialog's to check; a new name asks nothing.
	EXPECT_TRUE(ConfirmExportPath(&rHost, rDir.file("clip.avi"), ".avi", "Export AVI", sPath));
	EXPECT_TRUE(ConfirmExportPath(&rHost, rDir.file("other"), ".avi", "Export AVI", sPath));
	EXPECT_EQ(rDir.file("other.avi"), sPath);
	// Only the two calls for "clip" asked.
	EXPECT_EQ(2u, rHost.m_rTexts.size());
}

class ProgressWindowTest : public ::testing::Test
{
protected:
	ProgressWindowTest()
	{
		// Deletes whatever configuration was set before.
		delete wxConfigBase::Set(new wxFileConfig(wxEmptyString, wxEmptyString, m_rDir.file("config.ini"),
			wxEmptyString, wxCONFIG_USE_LOCAL_FILE));
		m_pMain = new wxFrame(nullptr, wxID_ANY, "main", wxPoint(0, 0), wxSize(200, 100));
		m_pMain->Show();
		// The top window is the one the modal progress window disables.
		wxTheApp->SetTopWindow(m_pMain);
	}
	~ProgressWindowTest() override
	{
		wxTheApp->SetTopWindow(nullptr);
		m_pMain->Destroy();
		// Destroy only schedules deletion. Yield lets it happen before the configuration is
		// removed.
		wxTheApp->Yield(true);
		delete wxConfigBase::Set(nullptr);
	}

	void save_position(long lX, long lY)
	{
		wxConfigBase::Get()->Write("/Settings/X", lX);
		wxConfigBase::Get()->Write("/Settings/Y", lY);
	}
	// -12345 marks a key that is absent.
	long saved(const char* szKey) const { return wxConfigBase::Get()->ReadLong(szKey, -12345); }

	TempDir m_rDir;
	wxFrame* m_pMain;
};

TEST_F(ProgressWindowTest, CaptionShowsTheTitleAndTheWholePercentage)
{
	CProgressPopupWnd rProgress(nullptr, "Rendering", true);
	ASSERT_NE(nullptr, rProgress.GetWindow());
	EXPECT_EQ("Rendering", rProgress.GetWindow()->GetTitle());
	EXPECT_EQ(" Cancel ", rProgress.GetCancelButton()->GetLabel());
	EXPECT_EQ(CProgressPopupWnd::IDC_CANCEL, rProgress.GetCancelButton()->GetId());
	// 100 steps of 1 over a range of 200 is 50%.
	rProgress.SetRange(0, 200, 1);
	rProgress.SetText("Rendering...");
	for (int i = 0; i < 100; i++)
		rProgress.StepIt();
	EXPECT_EQ("Rendering [50%]", rProgress.GetWindow()->GetTitle());
	EXPECT_EQ(100, rProgress.GetBar()->GetValue());
	EXPECT_EQ("Rendering...", rProgress.GetTextLine()->GetLabel());
	EXPECT_FALSE(rProgress.IsCancelled());
}

TEST_F(ProgressWindowTest, ThePlaceIsRememberedAndAPlaceOffTheScreenCentres)
{
	save_position(50, 60);
	{
		CProgressPopupWnd rProgress(nullptr, "Rendering", true);
		// The window opens where the stored X and Y say.
		EXPECT_EQ(wxPoint(50, 60), rProgress.GetWindow()->GetPosition());
		rProgress.GetWindow()->Move(70, 80);
	}
	// Moved to (70, 80), and closed at the end of the block, the window stores that place.
	EXPECT_EQ(70, saved("/Settings/X"));
	EXPECT_EQ(80, saved("/Settings/Y"));

	const wxSize rScreen = wxGetDisplaySize();
	// Just off the left edge, at the screen's right edge, and at its bottom edge.
	for (const wxPoint& rAt : { wxPoint(-1, 10), wxPoint(rScreen.x, 10), wxPoint(10, rScreen.y) }) {
		save_position(rAt.x, rAt.y);
		CProgressPopupWnd rProgress(nullptr, "Rendering", true);
		const wxRect rWindow = rProgress.GetWindow()->GetRect();
		// Within 2 pixels of the screen's centre, to allow for halving odd sizes.
		EXPECT_NEAR(rScreen.x / 2, rWindow.x + rWindow.width / 2, 2) << rAt.x << "," << rAt.y;
		EXPECT_NEAR(rScreen.y / 2, rWindow.y + rWindow.height / 2, 2) << rAt.x << "," << rAt.y;
	}
}

TEST_F(ProgressWindowTest, EscapeCancelsOnlyWhenAllowed)
{
	CProgressPopupWnd rProgress(nullptr, "Rendering", true);
	ASSERT_TRUE(rProgress.GoModal());
	auto press_escape = [&] {
		// wxQueueEvent takes ownership of the heap event.
		wxKeyEvent* pKey = new wxKeyEvent(wxEVT_CHAR_HOOK);
		pKey->m_keyCode = WXK_ESCAPE;
		pKey->SetEventObject(rProgress.GetWindow());
		wxQueueEvent(rProgress.GetWindow()->GetEventHandler(), pKey);
	};
	press_escape();
	// With cancelling not allowed, Escape is ignored and the window stays.
	rProgress.PeekAndPump(false);
	EXPECT_FALSE(rProgress.IsCancelled());
	EXPECT_NE(nullptr, rProgress.GetWindow());
	press_escape();
	rProgress.PeekAndPump(true);
	EXPECT_TRUE(rProgress.IsCancelled());
}

TEST_F(ProgressWindowTest, CancelWhileModalClosesAtOnceAndFreesTheMainWindowAfterwards)
{
	save_position(50, 60);
	{
		CProgressPopupWnd rProgress(nullptr, "Rendering", true);
		rProgress.GetWindow()->Move(90, 95);
		ASSERT_TRUE(rProgress.GoModal());
		EXPECT_TRUE(rProgress.IsModal());
		EXPECT_FALSE(m_pMain->IsEnabled());
		EXPECT_TRUE(rProgress.GetWindow()->IsEnabled());
		wxCommandEvent rClick(wxEVT_BUTTON, CProgressPopupWnd::IDC_CANCEL);
		rClick.SetEventObject(rProgress.GetCancelButton());
		rProgress.GetCancelButton()->ProcessWindowEvent(rClick);
		EXPECT_TRUE(rProgress.IsCancelled());
		// A Cancel click while modal removes the window at once.
		EXPECT_EQ(nullptr, rProgress.GetWindow());
		// Stepping a cancelled window does nothing.
		EXPECT_EQ(0, rProgress.StepIt());
		// The main window stays disabled until the progress object is destroyed at the end of the
		// block.
		EXPECT_FALSE(m_pMain->IsEnabled());
	}
	EXPECT_TRUE(m_pMain->IsEnabled());
	// The window was gone before it could be saved.
	EXPECT_EQ(50, saved("/Settings/X"));
	EXPECT_EQ(60, saved("/Settings/Y"));
}
