// The document's time and contents after New, Open, a recent file and the
// demo properties: the timeline's time text, the bars and the layout view
// show the document as it now is, without being touched.
#include <wx/filehistory.h>
#include <wx/textctrl.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include "AppSession.h"
#include "sdk/ControllerC.h"
#include "sdk/EffectC.h"
#include "sdk/FileListC.h"
#include "sdk/LayerC.h"
#include "sdk/SceneC.h"
#include "ui/inspector/CFileInspectorBar.h"
#include "ui/timeline/CTimelineBar.h"

namespace {

const wxColour kClearGrey(76, 76, 76);

bool near(const wxColour& a, const wxColour& b)
{
	return a.IsOk() && std::abs(a.Red() - b.Red()) <= 2 && std::abs(a.Green() - b.Green()) <= 2
		&& std::abs(a.Blue() - b.Blue()) <= 2;
}

CTimelineBar* timeline()
{
	return frame() ? frame()->GetTimelineBar() : nullptr;
}

std::string time_text()
{
	return std::string(timeline()->GetTimeEdit()->GetValue().utf8_str());
}

// Lets the named dialog come up for real and presses Enter in it once it
// is on screen with the keyboard; a dialog that does not come up within
// the limit is ended with wxID_ABORT.
class PressEnterInC : public wxModalDialogHook
{
public:
	explicit PressEnterInC(const char* szTitle) : m_sTitle(szTitle)
	{
		m_rTimer.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { on_timer(); });
		Register();
	}
	~PressEnterInC() override
	{
		m_rTimer.Stop();
		Unregister();
	}

	int Enter(wxDialog* pDialog) override
	{
		if (m_pDialog || pDialog->GetTitle() != m_sTitle)
			return wxID_NONE;
		m_pDialog = pDialog;
		m_rStart = wxGetLocalTimeMillis();
		m_rTimer.Start(20);
		return wxID_NONE;
	}
	void Exit(wxDialog* pDialog) override
	{
		if (pDialog == m_pDialog) {
			m_rTimer.Stop();
			m_pDialog = nullptr;
		}
	}

	bool m_bPressed = false;

private:
	void on_timer()
	{
		if (!m_pDialog || !m_pDialog->IsModal() || m_bPressed)
			return;
		if (wxGetLocalTimeMillis() - m_rStart > 20000) {
			m_rTimer.Stop();
			m_pDialog->EndModal(wxID_ABORT);
			return;
		}
		wxWindow* pFocus = wxWindow::FindFocus();
		if (!IsActiveOnScreen(m_pDialog) || !pFocus || wxGetTopLevelParent(pFocus) != m_pDialog)
			return;
		m_bPressed = true;
		wxUIActionSimulator().Char(WXK_RETURN);
	}

	wxString m_sTitle;
	wxDialog* m_pDialog = nullptr;
	wxLongLong m_rStart;
	wxTimer m_rTimer;
};

}

class DocumentTime : public AppSession
{
protected:
	// A document opened makes the program's own driver the default: it is
	// there for the New that follows.
	DocumentTime() : AppSession(WITH_SOFT_DEVICE | WITH_OPENGL) {}

	// The frame on screen with the keyboard in the window given.
	bool focus(wxWindow* pWindow)
	{
		frame()->Raise();
		pWindow->SetFocus();
		return pump_until([pWindow] { return IsActiveOnScreen(frame()) && wxWindow::FindFocus() == pWindow; });
	}

	// The time moved by the timeline, as its transport and ruler move it;
	// the keyboard in the timeline for the keys that follow.
	bool move_time(int32_t i32Frame)
	{
		timeline()->SetCurrentTime(i32Frame, false);
		frame()->Refresh(HINT_REPAINT, 0);
		return focus(timeline()->GetClientWindow()) && doc()->GetCurrentTime() > 0 && time_text() != "0:00:00:00";
	}
};

// New, Open and a recent file after the time was moved: the new document's
// time is 0, and so is what the timeline's time text reads.
TEST_F(DocumentTime, NewOpenAndARecentFileShowTheTimeOfTheDocument)
{
	ASSERT_TRUE(start());
	doc()->GetMainScene()->add_layer();
	const std::string sFirst = file("first.vkt"), sSecond = file("second.vkt");
	ASSERT_TRUE(doc()->OnSaveDocument(wxString::FromUTF8(sFirst)));
	ASSERT_TRUE(doc()->OnSaveDocument(wxString::FromUTF8(sSecond)));
	app().GetDocManager()->AddFileToHistory(wxString::FromUTF8(sSecond));
	command(ID_FILE_NEW);
	ASSERT_EQ(doc()->GetMainScene()->get_layer_count(), 0);

	struct CaseS
	{
		const char* m_szName;
		std::function<void()> m_fRun;
		int32_t m_i32Layers;
	};
	const CaseS aCases[] = {
		{ "New", [] { wxUIActionSimulator().Char('N', wxMOD_CONTROL); }, 0 },
		// What Open does with the file chosen in its dialog.
		{ "Open", [&] { app().GetDocManager()->CreateDocument(wxString::FromUTF8(sFirst), 0); }, 1 },
		// The second in the list: the open put the first file above it.
		{ "Recent file", [this] { command(ID_FILE_MRU_FILE1 + 1); }, 1 },
	};
	int32_t i32Frame = 12;
	for (const CaseS& c : aCases) {
		SCOPED_TRACE(c.m_szName);
		ASSERT_TRUE(move_time(i32Frame));
		i32Frame += 7;
		const std::string sMoved = time_text();
		doc()->GetMainScene()->add_layer();
		doc()->GetMainScene()->add_layer();
		doc()->Modify(false);
		c.m_fRun();
		ASSERT_TRUE(pump_until([&] { return doc()->GetMainScene()->get_layer_count() == c.m_i32Layers; }));
		settle();
		EXPECT_EQ(doc()->GetCurrentTime(), 0);
		EXPECT_EQ(time_text(), "0:00:00:00") << "moved to " << sMoved;
	}
	EXPECT_EQ(m_rAnswers.count("Demo Properties"), 2);
}

// Demo Properties OK with the time moved: the layout view draws the demo
// at the current time, not at its start.
TEST_F(DocumentTime, DemoPropertiesKeepTheViewAtTheCurrentTime)
{
	ASSERT_TRUE(start());
	CVilkoretDoc* pDoc = doc();
	add_green_layout_with_red_scene(pDoc);
	// The red scene moves from the left half to the right half of the
	// layout over the first ten seconds.
	const int32_t i32Later = pDoc->ParseTimeString("0:00:10:00", true);
	// Within the span the layer and the effect are on.
	ASSERT_GT(i32Later, 0);
	ASSERT_LT(i32Later, 100000);
	EffectC* pEffect = pDoc->GetMainScene()->get_layer(0)->get_effect(0);
	Vector2ParamC* pPosition = static_cast<SceneEffectC*>(pEffect)->get_position_param();
	pPosition->add_flags(PARAM_ANIMATED);
	pPosition->set_controller(ControllerC::create(ControllerC::TYPE_VECTOR2));
	set_vector(pPosition, 100, 240);
	const Vector2C rRight(540, 240);
	pPosition->set_val(i32Later, &rRight);
	timeline()->SetCurrentTime(i32Later, true);
	frame()->Refresh(HINT_RESET, 0);
	ASSERT_EQ(time_text(), "0:00:10:00");

	wxWindow* pDevice = device_window();
	ASSERT_NE(pDevice, nullptr);
	const wxSize rSize = pDevice->GetSize();
	const int x = rSize.GetWidth() / 2, y = rSize.GetHeight() / 2;
	const wxColour rRed(255, 0, 0), rGreen(51, 153, 102);
	ASSERT_TRUE(redrawn());
	ASSERT_TRUE(near(screen_pixel(pDevice, x + 220, y), rRed)) << screen_pixel(pDevice, x + 220, y).GetAsString();

	command(ID_EDIT_DEMO_PROPERTIES);
	ASSERT_EQ(m_rAnswers.count("Demo Properties"), 1);
	EXPECT_EQ(doc()->GetCurrentTime(), i32Later);
	EXPECT_EQ(time_text(), "0:00:10:00");
	ASSERT_TRUE(redrawn());
	EXPECT_TRUE(near(screen_pixel(pDevice, x + 220, y), rRed)) << screen_pixel(pDevice, x + 220, y).GetAsString();
	EXPECT_TRUE(near(screen_pixel(pDevice, x - 220, y), rGreen)) << screen_pixel(pDevice, x - 220, y).GetAsString();
}

// The program started with a demo, the same demo opened again, then New
// with Ctrl+N and Enter in its properties: the bars and the view show the
// new empty document, and the view shows the layout, not only black.
TEST_F(DocumentTime, NewAfterOpeningTheStartUpFileAgainShowsTheEmptyDocument)
{
	const std::string sDemo = file("started.vkt");
	ASSERT_TRUE(start());
	doc()->GetMainScene()->set_layout_color(ColorC(0.2f, 0.6f, 0.4f, 1));
	doc()->SetShowGrid(true);
	// More layers than the timeline's list shows, and files in the inspector.
	for (int i = 0; i < 30; i++)
		doc()->GetMainScene()->add_layer();
	doc()->CreateFolder("Pictures", nullptr, 0x10);
	ASSERT_TRUE(doc()->OnSaveDocument(wxString::FromUTF8(sDemo)));
	close();
	app().ExitInstance();

	ASSERT_TRUE(start(sDemo));
	ASSERT_EQ(doc()->GetMainScene()->get_layer_count(), 30);
	CVilkoretDoc* pDoc = doc();
	ASSERT_EQ(app().GetDocManager()->CreateDocument(wxString::FromUTF8(sDemo), 0), pDoc);
	CFileInspectorBar* pInspector = frame()->GetInspectorBar();
	wxWindow* pScroll = timeline()->GetChildWindow(TimelineGeometry::CHILD_VSCROLL);
	ASSERT_TRUE(pump_until([&] { return pInspector->GetRows().IsValid() && pInspector->GetRows().GetCount() == 1; }));
	ASSERT_TRUE(pScroll->IsEnabled());

	// The sheet comes up for real and takes the Enter.
	m_rAnswers.m_rAnswers.push_back(wxID_NONE);
	PressEnterInC rEnter("Demo Properties");
	ASSERT_TRUE(focus(device_window()));
	wxUIActionSimulator().Char('N', wxMOD_CONTROL);
	ASSERT_TRUE(pump_until([] { return doc()->GetMainScene()->get_layer_count() == 0; }));
	settle();
	EXPECT_TRUE(rEnter.m_bPressed);
	EXPECT_EQ(doc(), pDoc);
	EXPECT_EQ(frame()->GetTitle(), "Vilkor - Qurno Vilkoret");

	// The bars show the empty document without being touched.
	EXPECT_TRUE(pump_until([&] { return pInspector->GetRows().IsValid() && pInspector->GetRows().GetCount() == 0; }));
	EXPECT_FALSE(pScroll->IsEnabled());
	// The black layout sits in the middle of the clear grey at 100 %.
	wxWindow* pDevice = device_window();
	ASSERT_NE(pDevice, nullptr);
	const wxSize rSize = pDevice->GetSize();
	ASSERT_TRUE(redrawn());
	EXPECT_TRUE(near(screen_pixel(pDevice, rSize.GetWidth() / 2, rSize.GetHeight() / 2), *wxBLACK));
	EXPECT_TRUE(near(screen_pixel(pDevice, 2, 2), kClearGrey)) << screen_pixel(pDevice, 2, 2).GetAsString();
}
