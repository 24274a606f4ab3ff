#pragma once
// Helpers of the control tests: a shown frame with a panel to put controls
// on, mouse input sent straight to a control, and a control's or a bar's
// painting read back as pixels.
#include <functional>

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/panel.h>

#include "EventPump.h"
#include "common/ShownOnScreen.h"
#include "ui/paint/ComposedPainting.h"

class ControlWindowTest : public ::testing::Test
{
protected:
	ControlWindowTest()
	{
		m_pFrame = new wxFrame(nullptr, wxID_ANY, "controls", wxPoint(0, 0), wxSize(320, 200));
		m_pPanel = new wxPanel(m_pFrame);
	}
	~ControlWindowTest() override { m_pFrame->Destroy(); }

	// Shows the frame and waits until it is mapped on the display (the
	// mouse capture needs that).
	void show()
	{
		m_pFrame->Show();
		ASSERT_TRUE(PumpUntil([this] { return IsMappedOnScreen(m_pFrame); }));
	}

	wxFrame* m_pFrame;
	wxPanel* m_pPanel;
};

struct MouseS
{
	bool m_bLeft = false;
	bool m_bCtrl = false;
};

inline void send_mouse(wxWindow* pWindow, wxEventType eType, int iX, int iY, MouseS rState = MouseS())
{
	wxMouseEvent rEvent(eType);
	rEvent.SetPosition(wxPoint(iX, iY));
	rEvent.SetLeftDown(rState.m_bLeft);
	rEvent.SetControlDown(rState.m_bCtrl);
	rEvent.SetEventObject(pWindow);
	rEvent.SetId(pWindow->GetId());
	pWindow->HandleWindowEvent(rEvent);
}

// A press and release with the left button at one point.
inline void click(wxWindow* pWindow, int iX, int iY, bool bCtrl = false)
{
	MouseS rHeld;
	rHeld.m_bLeft = true;
	rHeld.m_bCtrl = bCtrl;
	send_mouse(pWindow, wxEVT_LEFT_DOWN, iX, iY, rHeld);
	MouseS rUp;
	rUp.m_bCtrl = bCtrl;
	send_mouse(pWindow, wxEVT_LEFT_UP, iX, iY, rUp);
}

// What a paint routine draws on a canvas of the given size.
inline wxImage paint_to_image(const wxSize& rSize, const std::function<void(wxDC&)>& fnPaint)
{
	wxBitmap rBitmap(rSize, 24);
	{
		wxMemoryDC dc(rBitmap);
		dc.SetBackground(*wxWHITE_BRUSH);
		dc.Clear();
		fnPaint(dc);
	}
	return rBitmap.ConvertToImage();
}

inline wxColour pixel(const wxImage& rImage, int iX, int iY)
{
	return wxColour(rImage.GetRed(iX, iY), rImage.GetGreen(iX, iY), rImage.GetBlue(iX, iY));
}

// A bar's composed picture, composed afresh as its next paint composes it.
inline wxImage composed_picture(ComposedPainting* pPainting, const wxSize& rClient)
{
	pPainting->Invalidate();
	wxBitmap rTarget(rClient);
	{
		wxMemoryDC rDC(rTarget);
		pPainting->PaintRequested(rDC);
	}
	return pPainting->GetCache().ConvertToImage();
}
