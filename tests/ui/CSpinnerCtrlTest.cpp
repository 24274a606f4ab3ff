// The spinner as a window beside a real edit: placement, what the buddy's
// owner sees (its text events), the repeat timer and the mouse capture.
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/settings.h>
#include <wx/textctrl.h>

#include "ControlTestSupport.h"
#include "app/CommandIds.h"
#include "ui/controls/CSpinnerCtrl.h"

namespace {

class CSpinnerCtrlTest : public ControlWindowTest
{
protected:
	CSpinnerCtrlTest()
	{
		// The buddy sits at (10, 20) and is 60 × 21, which the placement test below depends on.
		m_pEdit = new wxTextCtrl(m_pPanel, wxID_ANY, "", wxPoint(10, 20), wxSize(60, 21));
		m_pEdit->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { m_rTexts.push_back(m_pEdit->GetValue().ToStdString()); });
		m_pSpinner = new CSpinnerCtrl;
		// The spinner is created with an empty rectangle; SetBuddy then places it. The first
		// SetBuddy returns the previous buddy, which is none.
		EXPECT_TRUE(m_pSpinner->Create(SPINNER_REAL, wxRect(), m_pPanel, ID_SPINNER_1));
		EXPECT_EQ(m_pSpinner->SetBuddy(m_pEdit, 2), nullptr);
		show();
	}

	void type(const char* szText)
	{
		// ChangeValue sends no text event, and the list is cleared, so m_rTexts holds only the
		// texts the spinner itself writes.
		m_pEdit->ChangeValue(szText);
		m_rTexts.clear();
	}
	static MouseS held(bool bCtrl = false)
	{
		MouseS rState;
		rState.m_bLeft = true;
		rState.m_bCtrl = bCtrl;
		return rState;
	}
	// Points on the up and the down arrow of the 15 x 19 spinner.
	enum
	{
		X = 7,
		UP_Y = 3,
		DOWN_Y = 15
	};

	wxTextCtrl* m_pEdit;
	CSpinnerCtrl* m_pSpinner;
	std::vector<std::string> m_rTexts;
};

// Sets LC_NUMERIC to a locale with a decimal comma for one scope.
class CommaNumbers
{
public:
	CommaNumbers()
	{
		setenv("LOCPATH", VK_TEST_COMMA_LOCALE_DIR, 1);
		m_bSet = std::setlocale(LC_NUMERIC, VK_TEST_COMMA_LOCALE) != nullptr;
	}
	~CommaNumbers()
	{
		std::setlocale(LC_NUMERIC, "C");
		unsetenv("LOCPATH");
	}
	bool m_bSet;
};

}

TEST_F(CSpinnerCtrlTest, SitsRightOfItsBuddyAndSwapsBuddies)
{
	// The edit shrunk by one is (11, 21)-(69, 40): 15 wide, 3 pixels right.
	EXPECT_EQ(m_pSpinner->GetRect(), wxRect(72, 21, 15, 19));
	wxTextCtrl* pOther = new wxTextCtrl(m_pPanel, wxID_ANY, "", wxPoint(100, 100), wxSize(50, 26));
	// Mode 0 keeps the spinner where it is but still swaps buddies and returns the old one.
	EXPECT_EQ(m_pSpinner->SetBuddy(pOther, 0), m_pEdit);
	EXPECT_EQ(m_pSpinner->GetBuddy(), pOther);
	EXPECT_EQ(m_pSpinner->GetRect(), wxRect(72, 21, 15, 19));
	EXPECT_EQ(m_pSpinner->SetBuddy(m_pEdit, 1), pOther);
	// Mode 1 puts it on the left: 11 − 3 − 15 = −7.
	EXPECT_EQ(m_pSpinner->GetRect(), wxRect(-7, 21, 15, 19));
}

TEST_F(CSpinnerCtrlTest, ClickStepsTypedTextAndTellsTheEdit)
{
	type("3.25");
	click(m_pSpinner, X, UP_Y);
	// One quick click steps by 0.1, sends exactly one text event, and leaves no capture or timer
	// behind.
	EXPECT_EQ(m_pEdit->GetValue(), "3.35");
	EXPECT_DOUBLE_EQ(m_pSpinner->GetValue(), 3.35);
	EXPECT_EQ(m_rTexts, std::vector<std::string>{ "3.35" });
	EXPECT_FALSE(m_pSpinner->HasCapture());
	EXPECT_FALSE(m_pSpinner->IsRepeatTimerRunning());

	// A quick second click arrives as a double-click and steps again.
	send_mouse(m_pSpinner, wxEVT_LEFT_DCLICK, X, DOWN_Y, held());
	send_mouse(m_pSpinner, wxEVT_LEFT_UP, X, DOWN_Y);
	EXPECT_EQ(m_pEdit->GetValue(), "3.25");
}

TEST_F(CSpinnerCtrlTest, BuddyShowsAPointWhateverTheNumericLocale)
{
	CommaNumbers rComma;
	ASSERT_TRUE(rComma.m_bSet) << "the test locale " VK_TEST_COMMA_LOCALE " is missing";
	char aCheck[16];
	std::snprintf(aCheck, sizeof(aCheck), "%.1f", 0.5);
	// This confirms that the C library now prints a comma, so the point in the edit is the
	// spinner's own doing.
	ASSERT_STREQ(aCheck, "0,5");
	type("3.25");
	click(m_pSpinner, X, UP_Y);
	EXPECT_EQ(m_pEdit->GetValue(), "3.35");
}

TEST_F(CSpinnerCtrlTest, HoldRepeatsPerTickAndTheReleaseOnlyRewrites)
{
	type("1");
	send_mouse(m_pSpinner, wxEVT_LEFT_DOWN, X, UP_Y, held());
	EXPECT_TRUE(m_pSpinner->HasCapture());
	EXPECT_TRUE(m_pSpinner->IsRepeatTimerRunning());
	EXPECT_TRUE(m_pSpinner->GetModel().IsUpPressed());
	m_pSpinner->OnRepeatTick();
	m_pSpinner->OnRepeatTick();
	send_mouse(m_pSpinner, wxEVT_LEFT_UP, X, UP_Y);
	// The press alone writes nothing; each tick steps once, giving 1.1 and then 1.2. Because ticks
	// ran, the release only writes 1.2 again instead of stepping.
	EXPECT_EQ(m_rTexts, (std::vector<std::string>{ "1.1", "1.2", "1.2" }));
	EXPECT_FALSE(m_pSpinner->IsRepeatTimerRunning());
	EXPECT_FALSE(m_pSpinner->GetModel().InGesture());
}

TEST_F(CSpinnerCtrlTest, CtrlDragMovesTenStepsAPixel)
{
	m_pSpinner->SetRange(0, 1000);
	m_pSpinner->SetStep(0.5);
	type("0");
	send_mouse(m_pSpinner, wxEVT_LEFT_DOWN, X, DOWN_Y, held());
	// With Ctrl held, 20 pixels up at 10 steps of 0.5 per pixel gives 100. The range is widened to
	// 1000 so that 100 falls inside it. The drag stops the repeat timer and sets a drag cursor.
	send_mouse(m_pSpinner, wxEVT_MOTION, X, DOWN_Y - 20, held(true));
	EXPECT_EQ(m_pEdit->GetValue(), "100");
	EXPECT_FALSE(m_pSpinner->IsRepeatTimerRunning());
	EXPECT_TRUE(m_pSpinner->GetCursor().IsOk());
	send_mouse(m_pSpinner, wxEVT_LEFT_UP, X, DOWN_Y - 20);
	EXPECT_EQ(m_pEdit->GetValue(), "100");
	EXPECT_FALSE(m_pSpinner->GetCursor().IsOk());
}

TEST_F(CSpinnerCtrlTest, LosingTheCaptureEndsTheGestureWithoutAStep)
{
	type("1");
	send_mouse(m_pSpinner, wxEVT_LEFT_DOWN, X, DOWN_Y, held());
	m_pSpinner->OnRepeatTick();
	// Losing the capture after one tick to 0.9 stops the timer and unpresses the arrow, so the
	// later release adds no step.
	m_pSpinner->GTKReleaseMouseAndNotify();
	EXPECT_FALSE(m_pSpinner->IsRepeatTimerRunning());
	EXPECT_FALSE(m_pSpinner->GetModel().IsDownPressed());
	send_mouse(m_pSpinner, wxEVT_LEFT_UP, X, DOWN_Y);
	EXPECT_EQ(m_rTexts, std::vector<std::string>{ "0.9" });

	// A drag cut off the same way gives the cursor back.
	send_mouse(m_pSpinner, wxEVT_LEFT_DOWN, X, DOWN_Y, held());
	// Without Ctrl, a drag moves one 0.1 step per pixel: 5 pixels up from 0.9 gives 1.4.
	send_mouse(m_pSpinner, wxEVT_MOTION, X, DOWN_Y - 5, held());
	ASSERT_TRUE(m_pSpinner->GetCursor().IsOk());
	m_pSpinner->GTKReleaseMouseAndNotify();
	EXPECT_FALSE(m_pSpinner->GetCursor().IsOk());
	EXPECT_FALSE(m_pSpinner->GetModel().IsDragging());
	EXPECT_EQ(m_pEdit->GetValue(), "1.4");
}

TEST_F(CSpinnerCtrlTest, PressedArrowIsDrawnSunken)
{
	const wxSize rSize = m_pSpinner->GetClientSize();
	auto paint = [&] { return paint_to_image(rSize, [&](wxDC& dc) { m_pSpinner->Render(dc); }); };
	const wxImage rIdle = paint();
	send_mouse(m_pSpinner, wxEVT_LEFT_DOWN, X, UP_Y, held());
	const wxImage rPressed = paint();
	send_mouse(m_pSpinner, wxEVT_LEFT_UP, X, UP_Y);
	const wxColour rHighlight = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNHIGHLIGHT);
	const wxColour rDark = wxSystemSettings::GetColour(wxSYS_COLOUR_3DDKSHADOW);
	// Column 0, row 4 is the up arrow's left edge: highlight when raised, dark shadow while
	// pressed. Row 14 belongs to the down arrow.
	EXPECT_EQ(pixel(rIdle, 0, 4).GetRGB(), rHighlight.GetRGB());
	EXPECT_EQ(pixel(rPressed, 0, 4).GetRGB(), rDark.GetRGB());
	// The down arrow stays raised.
	EXPECT_EQ(pixel(rPressed, 0, 14).GetRGB(), rHighlight.GetRGB());
}
