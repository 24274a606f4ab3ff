// "Play Preview..." in the running program with the OpenGL driver: the
// device goes full screen, the editor's windows wait, Escape on the
// full-screen window ends the preview and the view gets its device back.
#include <chrono>

#include <wx/statusbr.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include "AppSession.h"
#include "app/SceneEffectC.h"
#include "common/SceneFiles.h"
#include "sdk/FileParamC.h"
#include "sdk/GraphicsDeviceC.h"

namespace {

class PreviewSession : public AppSession
{
protected:
	PreviewSession() : AppSession(WITH_OPENGL) {}
};

bool near(const unsigned char* pRgb, const wxColour& rColour)
{
	return std::abs(pRgb[0] - rColour.Red()) <= 2 && std::abs(pRgb[1] - rColour.Green()) <= 2
		&& std::abs(pRgb[2] - rColour.Blue()) <= 2;
}

bool near(const wxColour& rSeen, const wxColour& rColour)
{
	const unsigned char aRgb[3] = { rSeen.Red(), rSeen.Green(), rSeen.Blue() };
	return rSeen.IsOk() && near(aRgb, rColour);
}

// What the full-screen window showed, read from inside the preview's loop.
struct FullScreenSeenS
{
	wxWindow* m_pWindow = nullptr;
	bool m_bFrameEnabled = true;
	bool m_bActive = false;
	WindowPlaceS m_rPlace;
	// The pixels at the probes, three bytes each; empty until read.
	std::vector<unsigned char> m_rProbes;
};

}

TEST_F(PreviewSession, EscapeOnTheFullScreenWindowEndsThePreview)
{
	ASSERT_TRUE(start());
	ASSERT_TRUE(pump_until([] { return frame()->GetStatusBar()->GetStatusText(1) == "OpenGL Device Driver"; }));
	wxWindow* pEmbedded = device_window();
	ASSERT_NE(pEmbedded, nullptr);
	GraphicsDeviceC* pDevice = doc()->GetGraphicsDevice();

	// Runs inside the preview's own loop.
	wxWindow* pFull = nullptr;
	bool bFrameEnabled = true;
	uint32_t ui32Frames = 0;
	wxTheApp->CallAfter([&] {
		pFull = static_cast<wxWindow*>(pDevice->get_hwnd());
		bFrameEnabled = frame()->IsEnabled();
		wxKeyEvent rEscape(wxEVT_CHAR);
		rEscape.m_keyCode = WXK_ESCAPE;
		rEscape.SetEventObject(pFull);
		pFull->GetEventHandler()->ProcessEvent(rEscape);
	});
	command(ID_PLAY_PREVIEW);
	ui32Frames = doc()->GetFrameCounter();

	EXPECT_NE(pFull, nullptr);
	EXPECT_NE(pFull, pEmbedded) << "the preview ran in a window of its own";
	EXPECT_FALSE(bFrameEnabled) << "the main window took input during the preview";
	EXPECT_TRUE(frame()->IsEnabled());
	EXPECT_EQ(pDevice->get_hwnd(), pEmbedded);
	EXPECT_TRUE(pEmbedded->IsShown());
	EXPECT_TRUE(m_rAnswers.m_rShown.empty());
	// The view draws again through its device.
	EXPECT_TRUE(redrawn());
	EXPECT_GT(doc()->GetFrameCounter(), ui32Frames);
}

// The user's path: the layout view has the keyboard, a real Ctrl+Enter
// reaches it through the display, the preview covers the screen with the
// demo, a real Escape ends it.
TEST_F(PreviewSession, CtrlEnterInTheLayoutViewPreviewsTheDemoOnTheWholeScreen)
{
	ASSERT_TRUE(start());
	ASSERT_TRUE(pump_until([] { return frame()->GetStatusBar()->GetStatusText(1) == "OpenGL Device Driver"; }));
	add_green_layout_with_red_scene(doc());
	const wxColour rGreen(51, 153, 102), rRed(255, 0, 0);

	wxWindow* pEmbedded = device_window();
	ASSERT_NE(pEmbedded, nullptr);
	GraphicsDeviceC* pDevice = doc()->GetGraphicsDevice();
	frame()->Raise();
	pEmbedded->SetFocus();
	ASSERT_TRUE(pump_until([&] { return IsActiveOnScreen(frame()) && wxWindow::FindFocus() == pEmbedded; }));

	// Layout offsets from the middle: the red scene reaches 40 x 30 units
	// out, the green layout 320 x 240.
	const std::vector<std::pair<int, int>> rProbes = { { 0, 0 }, { -30, -20 }, { 30, 20 }, { 100, 0 }, { 0, -100 },
		{ -300, 200 } };
	const std::vector<wxColour> rExpected = { rRed, rRed, rRed, rGreen, rGreen, rGreen };

	// The preview's loop runs inside the key's handler and draws whenever no
	// event waits; a timer's events bring the test in between its frames.
	FullScreenSeenS rSeen;
	bool bEscapeSent = false;
	auto tGiveUp = std::chrono::steady_clock::time_point::max();
	wxTimer rWatch;
	rWatch.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
		wxWindow* pFull = static_cast<wxWindow*>(pDevice->get_hwnd());
		if (bEscapeSent || !pFull || pFull == pEmbedded)
			return;
		if (!rSeen.m_pWindow) {
			rSeen.m_pWindow = pFull;
			tGiveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
		}
		// (Timers run while the device waits for its window too, before the
		// preview holds the other windows.)
		rSeen.m_bFrameEnabled = frame()->IsEnabled();
		rSeen.m_bActive = IsActiveOnScreen(pFull);
		bool bShown = rSeen.m_bActive && WindowPlace(pFull->GetHandle(), rSeen.m_rPlace)
			&& rSeen.m_rPlace.m_iWidth == rSeen.m_rPlace.m_iScreenWidth
			&& rSeen.m_rPlace.m_iHeight == rSeen.m_rPlace.m_iScreenHeight;
		if (bShown) {
			// The layout fitted to the screen, centred.
			const WindowPlaceS& r = rSeen.m_rPlace;
			const float fScale = std::min(r.m_iWidth / 640.0f, r.m_iHeight / 480.0f);
			rSeen.m_rProbes.clear();
			for (size_t i = 0; i < rProbes.size() && bShown; i++) {
				std::vector<unsigned char> rRgb;
				bShown = ReadWindowRect(pFull->GetHandle(), r.m_iWidth / 2 + (int)(rProbes[i].first * fScale),
					r.m_iHeight / 2 + (int)(rProbes[i].second * fScale), 1, 1, rRgb);
				rSeen.m_rProbes.insert(rSeen.m_rProbes.end(), rRgb.begin(), rRgb.end());
				bShown = bShown && near(&rRgb[0], rExpected[i]);
			}
		}
		if (!bShown && std::chrono::steady_clock::now() < tGiveUp)
			return;
		bEscapeSent = true;
		wxUIActionSimulator().Char(WXK_ESCAPE);
	});
	rWatch.Start(20);
	wxUIActionSimulator().Char(WXK_RETURN, wxMOD_CONTROL);
	const bool bBack = pump_until([&] { return bEscapeSent && pDevice->get_hwnd() == pEmbedded; }, 30000);
	rWatch.Stop();
	ASSERT_NE(rSeen.m_pWindow, nullptr) << "Ctrl+Enter started no preview";
	EXPECT_TRUE(m_rAnswers.m_rShown.empty());
	EXPECT_FALSE(rSeen.m_bFrameEnabled) << "the main window took input during the preview";
	EXPECT_TRUE(rSeen.m_bActive) << "the full-screen window never had the keyboard";
	EXPECT_EQ(rSeen.m_rPlace.m_iX, 0);
	EXPECT_EQ(rSeen.m_rPlace.m_iY, 0);
	EXPECT_EQ(rSeen.m_rPlace.m_iWidth, rSeen.m_rPlace.m_iScreenWidth);
	EXPECT_EQ(rSeen.m_rPlace.m_iHeight, rSeen.m_rPlace.m_iScreenHeight);
	ASSERT_EQ(rSeen.m_rProbes.size(), rProbes.size() * 3) << "the full-screen window's pixels were not read";
	for (size_t i = 0; i < rProbes.size(); i++)
		EXPECT_TRUE(near(&rSeen.m_rProbes[i * 3], rExpected[i]))
			<< "full screen at " << rProbes[i].first << ", " << rProbes[i].second << ": "
			<< (int)rSeen.m_rProbes[i * 3] << " " << (int)rSeen.m_rProbes[i * 3 + 1] << " "
			<< (int)rSeen.m_rProbes[i * 3 + 2];

	// Escape ended it: the layout view has its device back and draws the demo.
	ASSERT_TRUE(bBack) << "Escape did not end the preview";
	EXPECT_FALSE(view()->IsPlaying());
	EXPECT_TRUE(frame()->IsEnabled());
	EXPECT_TRUE(pEmbedded->IsShown());
	ASSERT_TRUE(pump_until([] { return wxGetTopLevelParent(device_window()) == frame(); }));
	command(ID_ZOOM_100);
	ASSERT_TRUE(redrawn());
	const wxSize rSize = pEmbedded->GetSize();
	EXPECT_TRUE(near(screen_pixel(pEmbedded, rSize.GetWidth() / 2, rSize.GetHeight() / 2), rRed));
	EXPECT_TRUE(near(screen_pixel(pEmbedded, rSize.GetWidth() / 2 + 100, rSize.GetHeight() / 2), rGreen));
}
