// The flat button as a window: clicks reach the parent, check mode, hover
// and what ends it, its images and its painted edge.
#include <vector>

#include <gtest/gtest.h>
#include <wx/settings.h>
#include <wx/tooltip.h>

#include "ControlTestSupport.h"
#include "app/CommandIds.h"
#include "ui/controls/CFlatButton.h"
#include "ui/controls/MappedBitmap.h"

namespace {

class CFlatButtonTest : public ControlWindowTest
{
protected:
	CFlatButton* make(long lStyle, const wxString& sCaption = wxString())
	{
		CFlatButton* pButton = new CFlatButton;
		EXPECT_TRUE(pButton->Create(m_pPanel, 61207, sCaption, wxPoint(5, 5), wxSize(25, 20), lStyle));
		// The handler ignores events from other sources. It records IsChecked at the moment of the
		// click, which shows whether check mode toggled before or after notifying.
		m_pPanel->Bind(wxEVT_BUTTON, [this, pButton](wxCommandEvent& rEvent) {
			if (rEvent.GetEventObject() != pButton)
				return;
			EXPECT_EQ(rEvent.GetId(), 61207);
			m_rClicks.push_back(pButton->IsChecked());
		});
		return pButton;
	}
	wxImage paint(CFlatButton* pButton)
	{
		// Paints through Render into an image, so pixels can be checked without reading the
		// screen.
		return paint_to_image(pButton->GetClientSize(), [pButton](wxDC& dc) { pButton->Render(dc); });
	}
	static wxUint32 system(wxSystemColour eColour) { return wxSystemSettings::GetColour(eColour).GetRGB(); }

	// The checked state seen by the parent at each click.
	std::vector<bool> m_rClicks;
};

}

TEST_F(CFlatButtonTest, CheckModeTogglesPerClickAndShowsSunkenWhileChecked)
{
	CFlatButton* pButton = make(FLAT_BUTTON_CHECKBOX);
	show();
	// Face and shadow colours must differ, or the edge checks below could not tell raised from
	// sunken.
	ASSERT_NE(system(wxSYS_COLOUR_BTNSHADOW), system(wxSYS_COLOUR_BTNFACE));
	EXPECT_EQ(pixel(paint(pButton), 0, 10).GetRGB(), system(wxSYS_COLOUR_BTNFACE));
	click(pButton, 10, 10);
	EXPECT_TRUE(pButton->IsChecked());
	EXPECT_EQ(pixel(paint(pButton), 0, 10).GetRGB(), system(wxSYS_COLOUR_BTNSHADOW));
	click(pButton, 10, 10);
	EXPECT_FALSE(pButton->IsChecked());
	EXPECT_EQ(pixel(paint(pButton), 0, 10).GetRGB(), system(wxSYS_COLOUR_BTNFACE));
	// The parent sees true and then false, so the state flips before the click is sent.
	EXPECT_EQ(m_rClicks, (std::vector<bool>{ true, false }));
}

TEST_F(CFlatButtonTest, DoubleClickCountsTwiceAndAReleaseOffTheButtonNotAtAll)
{
	CFlatButton* pButton = make(0);
	show();
	MouseS rHeld;
	rHeld.m_bLeft = true;
	send_mouse(pButton, wxEVT_LEFT_DOWN, 10, 10, rHeld);
	send_mouse(pButton, wxEVT_LEFT_UP, 10, 10);
	// A double-click arrives as its own event and counts as a second press, giving two clicks in
	// all.
	send_mouse(pButton, wxEVT_LEFT_DCLICK, 10, 10, rHeld);
	send_mouse(pButton, wxEVT_LEFT_UP, 10, 10);
	EXPECT_EQ(m_rClicks.size(), 2u);

	send_mouse(pButton, wxEVT_LEFT_DOWN, 10, 10, rHeld);
	EXPECT_TRUE(pButton->GetState().m_bSelected);
	// At x 40 the pointer is off the 25-wide button, so the pressed look goes. The release there
	// sends no click but still frees the capture.
	send_mouse(pButton, wxEVT_MOTION, 40, 10, rHeld);
	EXPECT_FALSE(pButton->GetState().m_bSelected);
	send_mouse(pButton, wxEVT_LEFT_UP, 40, 10);
	EXPECT_EQ(m_rClicks.size(), 2u);
	EXPECT_FALSE(pButton->HasCapture());
}

TEST_F(CFlatButtonTest, HoverComesWithThePointerAndGoesWithWhatEndsIt)
{
	CFlatButton* pButton = make(0);
	show();
	auto enter = [pButton] { send_mouse(pButton, wxEVT_ENTER_WINDOW, 10, 10); };
	enter();
	EXPECT_TRUE(pButton->IsHovered());
	send_mouse(pButton, wxEVT_LEAVE_WINDOW, 40, 10);
	EXPECT_FALSE(pButton->IsHovered());

	// A drag coming in from elsewhere does not light it.
	MouseS rHeld;
	rHeld.m_bLeft = true;
	// Entering with the left button held is a drag from elsewhere and gives no hover.
	send_mouse(pButton, wxEVT_ENTER_WINDOW, 10, 10, rHeld);
	EXPECT_FALSE(pButton->IsHovered());

	enter();
	wxFocusEvent rKill(wxEVT_KILL_FOCUS, pButton->GetId());
	rKill.SetEventObject(pButton);
	pButton->HandleWindowEvent(rKill);
	EXPECT_FALSE(pButton->IsHovered());

	enter();
	wxActivateEvent rDeactivate(wxEVT_ACTIVATE, false);
	m_pFrame->HandleWindowEvent(rDeactivate);
	EXPECT_FALSE(pButton->IsHovered());

	enter();
	send_mouse(pButton, wxEVT_LEFT_DOWN, 10, 10, rHeld);
	// Losing the capture mid-press clears both hover and the pressed state.
	pButton->GTKReleaseMouseAndNotify();
	EXPECT_FALSE(pButton->IsHovered());
	EXPECT_FALSE(pButton->GetState().m_bSelected);

	enter();
	pButton->Disable();
	EXPECT_FALSE(pButton->IsHovered());
	pButton->Enable();

	// A button with the permanent edge has no hover.
	pButton->SetFlat(false);
	enter();
	EXPECT_FALSE(pButton->IsHovered());
}

TEST_F(CFlatButtonTest, ImagesAndTooltip)
{
	CFlatButton* pButton = make(0);
	show();
	const wxBitmap rPlay = LoadMappedBitmap(IDB_PLAY);
	ASSERT_TRUE(rPlay.IsOk());
	// The play glyph's first column of ink is its column 3, centred in the
	// 25 x 20 button at (7, 5).
	const int iX = 7 + 3, iY = 5 + 4;
	EXPECT_EQ(pButton->SetBitmaps(rPlay), 0);
	EXPECT_EQ(pixel(paint(pButton), iX, iY).GetRGB(), wxBLACK->GetRGB());
	const wxBitmap rInvalid;
	// When the second image is invalid, the call returns 1 and the first image is dropped too, so
	// the glyph's pixel shows the face colour.
	EXPECT_EQ(pButton->SetBitmaps(rPlay, &rInvalid), 1);
	EXPECT_FALSE(pButton->GetState().m_bHasImage1);
	EXPECT_EQ(pixel(paint(pButton), iX, iY).GetRGB(), system(wxSYS_COLOUR_BTNFACE));

	EXPECT_EQ(pButton->SetTooltipText("Play"), 0);
	EXPECT_EQ(pButton->GetToolTipText(), "Play");
	// A null text leaves the current tooltip as it is; passing false removes the tooltip
	// altogether.
	pButton->SetTooltipText(nullptr);
	EXPECT_EQ(pButton->GetToolTipText(), "Play");
	pButton->SetTooltipText("Play", false);
	EXPECT_EQ(pButton->GetToolTip(), nullptr);
}
