// "Play Preview..." in the running program with the OpenGL driver: the
// device goes full screen, the editor's windows wait, Escape on the
// full-screen window ends the preview and the view gets its device back.
#include <wx/statusbr.h>

#include "AppSession.h"
#include "sdk/GraphicsDeviceC.h"

namespace {

class PreviewSession : public AppSession
{
protected:
	PreviewSession() : AppSession(WITH_OPENGL) {}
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
