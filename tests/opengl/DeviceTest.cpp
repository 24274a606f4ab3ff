// The device: windows, contexts, input, full screen, frame and state
// brackets, drawn in real windows and read back.
#include <GL/gl.h>

#include <wx/app.h>
#include <wx/display.h>

#include "opengl/GLTestHarness.h"
#include "plugins/opengl/GLSupport.h"
#include "plugins/opengl/OpenGLGUIDrawInterfaceC.h"
#include "sdk/DebugOutput.h"

namespace {

// The device returns its window as an untyped handle; these tests cast it back to the wxWindow the
// device made.
wxWindow* window_of(OpenGLGraphicsDeviceC* pDevice)
{
	return static_cast<wxWindow*>(pDevice->get_hwnd());
}

// Counts the end-of-preview commands that reach a window.
struct EndPreviewCounterS
{
	// Binds on the given window itself, so it counts end-of-preview commands that window
	// processes, including ones that propagate up from a child. The lambda captures this, so the
	// counter must outlive any such event.
	explicit EndPreviewCounterS(wxWindow* pWindow)
	{
		pWindow->Bind(wxEVT_MENU, [this](wxCommandEvent&) { m_iCount++; }, WM_END_PREVIEW);
	}
	int m_iCount = 0;
};

// Delivers a character event synchronously through the window's own handler, as a typed key would
// arrive, with no real keyboard involved.
void send_char(wxWindow* pWindow, int iKey)
{
	wxKeyEvent rEvent(wxEVT_CHAR);
	rEvent.m_keyCode = iKey;
	rEvent.SetEventObject(pWindow);
	pWindow->GetEventHandler()->ProcessEvent(rEvent);
}

}

TEST_F(GLFixture, EmbeddedWindowCarriesTheHostsIdAndSharesTheMainContext)
{
	// The title counter is static and shared by every device, so the test compares with the value
	// read before its own device rather than a fixed number.
	const int32_t i32Titles = OpenGLGraphicsDeviceC::get_title_counter();
	m_pDevice = make_device();
	wxWindow* pWindow = window_of(m_pDevice);
	ASSERT_NE(nullptr, pWindow);
	EXPECT_EQ(61220, pWindow->GetId());
	EXPECT_EQ(m_pFrame, pWindow->GetParent());
	EXPECT_EQ(pWindow, m_pDevice->get_hdc());
	EXPECT_NE(nullptr, m_pDevice->get_hglrc());
	EXPECT_EQ(i32Titles + 1, OpenGLGraphicsDeviceC::get_title_counter());
	EXPECT_EQ(1, OpenGLGraphicsDeviceC::get_context_users());

	// A second device window: one more user of the same main context;
	// closing either keeps it, closing the last deletes it.
	wxGLContext* pMain = OpenGLGraphicsDeviceC::get_main_context();
	ASSERT_NE(nullptr, pMain);
	// The second device comes from the same helper; TearDown releases m_pDevice, but pSecond must
	// be released here.
	OpenGLGraphicsDeviceC* pSecond = make_device();
	EXPECT_EQ(2, OpenGLGraphicsDeviceC::get_context_users());
	EXPECT_EQ(pMain, OpenGLGraphicsDeviceC::get_main_context());

	// A texture made in one window's context is usable in the other's.
	ASSERT_TRUE(m_pDevice->make_current());
	// glTexImage2D with nullptr allocates 4x4 storage without data. Finding the name with
	// glIsTexture after switching to the other window's context shows that both contexts share
	// objects.
	GLuint uTexture = 0;
	glGenTextures(1, &uTexture);
	glBindTexture(GL_TEXTURE_2D, uTexture);
	glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 4, 4, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
	glBindTexture(GL_TEXTURE_2D, 0);
	ASSERT_TRUE(pSecond->make_current());
	EXPECT_TRUE(glIsTexture(uTexture));
	glDeleteTextures(1, &uTexture);

	// destroy_window drops this device's window and context but keeps the device. The user count
	// falls from 2 to 1, and the main context stays because pSecond still uses it.
	m_pDevice->destroy_window();
	EXPECT_EQ(nullptr, m_pDevice->get_hwnd());
	EXPECT_EQ(nullptr, m_pDevice->get_hglrc());
	EXPECT_EQ(1, OpenGLGraphicsDeviceC::get_context_users());
	EXPECT_EQ(pMain, OpenGLGraphicsDeviceC::get_main_context());
	// Releasing the last user deletes the main context; TearDown later releases m_pDevice, which
	// by then has no window.
	pSecond->release();
	EXPECT_EQ(0, OpenGLGraphicsDeviceC::get_context_users());
	EXPECT_EQ(nullptr, OpenGLGraphicsDeviceC::get_main_context());
}

TEST_F(GLFixture, SecondInitReplacesTheWindow)
{
	m_pDevice = make_device();
	wxWindow* pFirst = window_of(m_pDevice);
	int iDestroyed = 0;
	// Bound before the second init so it sees the old window's destroy event; exactly one means
	// the old window goes and nothing else is destroyed. The user count staying at 1 shows the
	// re-init does not add a second user.
	pFirst->Bind(wxEVT_DESTROY, [&](wxWindowDestroyEvent&) { iDestroyed++; });
	ASSERT_TRUE(m_pDevice->init(nullptr, m_pFrame, 61220, GRAPHICSDEVICE_WINDOW_CHILD, 0, 0, 0, nullptr));
	EXPECT_EQ(1, iDestroyed);
	EXPECT_NE(nullptr, m_pDevice->get_hwnd());
	EXPECT_EQ(1, OpenGLGraphicsDeviceC::get_context_users());
}

TEST_F(GLFixture, HostDestroyingTheWindowLeavesNoDanglingContext)
{
	m_pDevice = make_device();
	// The window is destroyed from the host's side, not through the device, which must notice this
	// and drop both its handle and its use of the main context.
	window_of(m_pDevice)->Destroy();
	EXPECT_EQ(nullptr, m_pDevice->get_hwnd());
	EXPECT_EQ(0, OpenGLGraphicsDeviceC::get_context_users());
	EXPECT_EQ(nullptr, OpenGLGraphicsDeviceC::get_main_context());
	// The device goes on without a window.
	m_pDevice->activate();
	m_pDevice->flush();
}

TEST_F(GLFixture, ClearCoversTheWholeWindowWhateverTheScissorBox)
{
	m_pDevice = make_device();
	m_pDevice->activate();
	m_pDevice->begin_frame();
	// The scissor box is 20x20 at (10,10). The corners checked below, (0,0) and (W-1,H-1), lie
	// outside it, and the test stays enabled afterwards, so clear must lift the scissor test and
	// then put it back.
	glScissor(10, 10, 20, 20);
	glEnable(GL_SCISSOR_TEST);
	const ColorC rRed(1, 0, 0, 1);
	m_pDevice->clear(GRAPHICSDEVICE_CLEAR_COLOR | GRAPHICSDEVICE_CLEAR_DEPTH, &rRed, 1.0f, 0);
	EXPECT_TRUE(glIsEnabled(GL_SCISSOR_TEST));
	glReadBuffer(GL_BACK);
	const std::vector<uint8_t> rPixels = read_rgb(W, H);
	EXPECT_EQ(rgb(255, 0, 0), pixel_at(rPixels, W, 0, 0));
	EXPECT_EQ(rgb(255, 0, 0), pixel_at(rPixels, W, W - 1, H - 1));

	// Without the colour flag the colour stays.
	const ColorC rBlue(0, 0, 1, 1);
	// These flags lack the colour bit, so pixel (5,5) must still be red from the first clear.
	m_pDevice->clear(GRAPHICSDEVICE_CLEAR_DEPTH | 8, &rBlue, 1.0f, 0);
	EXPECT_EQ(rgb(255, 0, 0), pixel_at(read_rgb(W, H), W, 5, 5));
	m_pDevice->end_frame();
	m_pDevice->flush();
	EXPECT_EQ(GL_NO_ERROR, glGetError());
}

TEST_F(GLFixture, PushAndPopRestoreStateAndMatrices)
{
	m_pDevice = make_device();
	m_pDevice->activate();
	// Baseline before the push: depth writes off, blending off, both matrices identity, and
	// modelview as the current mode.
	glDepthMask(GL_FALSE);
	glDisable(GL_BLEND);
	glMatrixMode(GL_PROJECTION);
	glLoadIdentity();
	glMatrixMode(GL_MODELVIEW);
	glLoadIdentity();

	// push_state must leave modelview as the current matrix mode.
	m_pDevice->push_state();
	GLint iMode = 0;
	glGetIntegerv(GL_MATRIX_MODE, &iMode);
	EXPECT_EQ(GL_MODELVIEW, iMode);
	// What an effect may leave behind.
	glDepthMask(GL_FALSE);
	glEnable(GL_BLEND);
	glEnable(GL_ALPHA_TEST);
	glColor3f(0.5f, 0.5f, 0.5f);
	glMatrixMode(GL_PROJECTION);
	glTranslatef(1, 2, 3);
	glMatrixMode(GL_MODELVIEW);
	glScalef(2, 2, 2);
	glMatrixMode(GL_PROJECTION);
	m_pDevice->pop_state();

	GLboolean bDepthMask = GL_FALSE;
	glGetBooleanv(GL_DEPTH_WRITEMASK, &bDepthMask);
	EXPECT_EQ(GL_TRUE, bDepthMask) << "depth writes are on as they were made before the push";
	EXPECT_FALSE(glIsEnabled(GL_BLEND));
	EXPECT_FALSE(glIsEnabled(GL_ALPHA_TEST));
	glGetIntegerv(GL_MATRIX_MODE, &iMode);
	EXPECT_EQ(GL_MODELVIEW, iMode);
	GLfloat afMatrix[16];
	// Element 12 is the x translation of the column-major matrix; translate(1,2,3) made it 1, so 0
	// shows the projection was restored. Likewise, the scale made modelview element 0 equal 2.
	glGetFloatv(GL_PROJECTION_MATRIX, afMatrix);
	EXPECT_EQ(0.0f, afMatrix[12]);
	glGetFloatv(GL_MODELVIEW_MATRIX, afMatrix);
	EXPECT_EQ(1.0f, afMatrix[0]);
	EXPECT_EQ(GL_NO_ERROR, glGetError());
}

TEST_F(GLFixture, ActivateReappliesViewportAndProjection)
{
	m_pDevice = make_device();
	m_pDevice->activate();
	const BBox2C rBox(Vector2C(0, 0), Vector2C(W, H));
	// The device's viewport gets a W x H ortho setup. The test then spoils the GL viewport and
	// projection by hand, and the second activate must rebuild both from the device's viewport.
	m_pDevice->get_viewport()->set_ortho(&rBox, 0, W, H, 0, -1, 1);
	glViewport(0, 0, 1, 1);
	glMatrixMode(GL_PROJECTION);
	glLoadIdentity();
	m_pDevice->activate();
	GLint aiViewport[4];
	glGetIntegerv(GL_VIEWPORT, aiViewport);
	EXPECT_EQ(W, aiViewport[2]);
	EXPECT_EQ(H, aiViewport[3]);
	GLfloat afMatrix[16];
	glGetFloatv(GL_PROJECTION_MATRIX, afMatrix);
	// An ortho mapping of 0..W onto clip space scales x by 2/W, e.g. 2/160 = 0.0125.
	EXPECT_FLOAT_EQ(2.0f / W, afMatrix[0]);
	// A quad over the layout lands on every pixel.
	const ColorC rBlack(0, 0, 0, 1);
	m_pDevice->clear(GRAPHICSDEVICE_CLEAR_COLOR, &rBlack, 1, 0);
	glColor3f(0, 1, 0);
	// The rectangle reaches both corners only if the viewport and the projection both match the
	// layout exactly.
	glRectf(0, 0, W, H);
	glReadBuffer(GL_BACK);
	const std::vector<uint8_t> rPixels = read_rgb(W, H);
	EXPECT_EQ(rgb(0, 255, 0), pixel_at(rPixels, W, 0, 0));
	EXPECT_EQ(rgb(0, 255, 0), pixel_at(rPixels, W, W - 1, H - 1));
}

TEST_F(GLFixture, EmbeddedViewPassesItsInputToTheHost)
{
	m_pDevice = make_device();
	// set_size places the device window at (10,20) inside the host frame.
	m_pDevice->set_size(10, 20, W, H);
	wxWindow* pWindow = window_of(m_pDevice);
	EXPECT_EQ(wxPoint(10, 20), pWindow->GetPosition());

	std::vector<wxPoint> rMouse;
	std::vector<int> rKeys;
	wxObject* pObject = nullptr;
	// The handlers sit on the host frame, not the device window, so these events arrive only if
	// the window passes them on.
	m_pFrame->Bind(wxEVT_LEFT_DOWN, [&](wxMouseEvent& e) {
		rMouse.push_back(e.GetPosition());
		pObject = e.GetEventObject();
	});
	m_pFrame->Bind(wxEVT_RIGHT_UP, [&](wxMouseEvent& e) { rMouse.push_back(e.GetPosition()); });
	m_pFrame->Bind(wxEVT_KEY_DOWN, [&](wxKeyEvent& e) { rKeys.push_back(e.GetKeyCode()); });
	EndPreviewCounterS rEnd(m_pFrame);

	wxMouseEvent rDown(wxEVT_LEFT_DOWN);
	rDown.SetPosition(wxPoint(5, 6));
	rDown.SetEventObject(pWindow);
	pWindow->GetEventHandler()->ProcessEvent(rDown);
	wxMouseEvent rUp(wxEVT_RIGHT_UP);
	rUp.SetPosition(wxPoint(1, 2));
	pWindow->GetEventHandler()->ProcessEvent(rUp);
	wxKeyEvent rKey(wxEVT_KEY_DOWN);
	rKey.m_keyCode = 'A';
	pWindow->GetEventHandler()->ProcessEvent(rKey);
	send_char(pWindow, WXK_ESCAPE);
	// Waits for both mouse events and the key; the extra pump then gives any stray end-preview
	// command a chance to arrive before the count is checked.
	pump_until([&] { return rMouse.size() == 2 && rKeys.size() == 1; });
	pump_events();

	ASSERT_EQ(2u, rMouse.size());
	// The window sits at (10,20), so (5,6) becomes (15,26) and (1,2) becomes (11,22).
	EXPECT_EQ(wxPoint(15, 26), rMouse[0]) << "in the host's coordinates";
	EXPECT_EQ(wxPoint(11, 22), rMouse[1]);
	EXPECT_EQ(m_pFrame, pObject);
	ASSERT_EQ(1u, rKeys.size());
	EXPECT_EQ('A', rKeys[0]);
	EXPECT_EQ(0, rEnd.m_iCount) << "an embedded view ignores Esc";

	// The host answers cursor requests for the view.
	m_pFrame->Bind(wxEVT_SET_CURSOR, [](wxSetCursorEvent& e) { e.SetCursor(wxCursor(wxCURSOR_HAND)); });
	// HasCursor turns true only if the host's handler answered the request made at (3,4) on the
	// window.
	wxSetCursorEvent rCursor(3, 4);
	pWindow->GetEventHandler()->ProcessEvent(rCursor);
	EXPECT_TRUE(rCursor.HasCursor());
}

TEST_F(GLFixture, OwnInputWindowEndsThePreviewOnEscAndFitsTheLayout)
{
	// This window keeps its own input: the host must see no click, and of 'x' and Esc, only Esc
	// may post an end-preview command.
	m_pDevice = make_device(GRAPHICSDEVICE_WINDOW_CHILD_OWN);
	wxWindow* pWindow = window_of(m_pDevice);
	int iHostClicks = 0;
	m_pFrame->Bind(wxEVT_LEFT_DOWN, [&](wxMouseEvent&) { iHostClicks++; });
	EndPreviewCounterS rEnd(pWindow);
	wxMouseEvent rDown(wxEVT_LEFT_DOWN);
	pWindow->GetEventHandler()->ProcessEvent(rDown);
	send_char(pWindow, 'x');
	send_char(pWindow, WXK_ESCAPE);
	ASSERT_TRUE(pump_until([&] { return rEnd.m_iCount > 0; }));
	EXPECT_EQ(1, rEnd.m_iCount);
	EXPECT_EQ(0, iHostClicks);

	// A resize fits the layout (160 x 120) into the window, centred.
	const BBox2C rLayout(Vector2C(0, 0), Vector2C(160, 120));
	m_pDevice->get_viewport()->set_layout_rect(&rLayout);
	// Window 240x120, layout 160x120: the heights match, so the scale is 1 and the 80 spare
	// columns split 40 per side, giving a visible area from (-40,0) to (200,120).
	pWindow->SetSize(0, 0, 2 * 120, 120);
	// Polls until the viewport width has caught up, since the size event arrives asynchronously.
	ASSERT_TRUE(pump_until([&] { return m_pDevice->get_viewport()->get_width() == 240; }));
	EXPECT_EQ(Vector2C(-0.5f * (240 - 160), 0), m_pDevice->get_viewport()->get_visible_area()->min);
	EXPECT_EQ(Vector2C(160 + 40, 120), m_pDevice->get_viewport()->get_visible_area()->max);
}

TEST_F(GLFixture, PlayerWindowIsTitledAndAsksToEndOnClose)
{
	const int32_t i32Counter = OpenGLGraphicsDeviceC::get_title_counter();
	m_pDevice = new OpenGLGraphicsDeviceC();
	// The player type opens its own top-level window of 200x100; the handle is the canvas inside
	// it.
	ASSERT_TRUE(m_pDevice->init(nullptr, m_pFrame, 0, GRAPHICSDEVICE_WINDOW_PLAYER, 200, 100, 0, nullptr));
	wxWindow* pCanvas = window_of(m_pDevice);
	wxWindow* pTop = wxGetTopLevelParent(pCanvas);
	ASSERT_NE(pTop, m_pFrame);
	// The title uses the counter value before init incremented it.
	EXPECT_EQ(wxString::Format("Vilkoret Player %d", (int)i32Counter), pTop->GetLabel());
	EXPECT_EQ(wxSize(200, 100), pCanvas->GetClientSize());
	EXPECT_EQ(200, m_pDevice->get_viewport()->get_width());
	EXPECT_EQ(i32Counter + 1, OpenGLGraphicsDeviceC::get_title_counter());

	EndPreviewCounterS rEnd(pCanvas);
	// Close returns false because the close is vetoed; the device posts an end-preview command
	// instead and keeps its canvas.
	EXPECT_FALSE(pTop->Close());
	ASSERT_TRUE(pump_until([&] { return rEnd.m_iCount > 0; }));
	EXPECT_EQ(pCanvas, window_of(m_pDevice)) << "closing only asks";
}

TEST_F(GLFixture, FullscreenWindowCoversTheDesktop)
{
	const wxRect rDesktop = wxDisplay(0u).GetGeometry();
	m_pDevice = new OpenGLGraphicsDeviceC();
	// The requested 640x480 is not used: the viewport takes the whole size of display 0.
	ASSERT_TRUE(m_pDevice->init(nullptr, m_pFrame, 0, GRAPHICSDEVICE_WINDOW_FULLSCREEN, 640, 480, 0, nullptr));
	wxWindow* pCanvas = window_of(m_pDevice);
	wxWindow* pTop = wxGetTopLevelParent(pCanvas);
	ASSERT_NE(pTop, m_pFrame);
	EXPECT_TRUE(pTop->IsShown());
	EXPECT_EQ(rDesktop.width, m_pDevice->get_viewport()->get_width());
	EXPECT_EQ(rDesktop.height, m_pDevice->get_viewport()->get_height());
	EndPreviewCounterS rEnd(pCanvas);
	send_char(pCanvas, WXK_ESCAPE);
	EXPECT_FALSE(pTop->Close());
	// Two commands are expected: one from Esc and one from the vetoed Close.
	ASSERT_TRUE(pump_until([&] { return rEnd.m_iCount == 2; }));
	m_pDevice->destroy_window();
	EXPECT_EQ(nullptr, m_pDevice->get_hwnd());
	EXPECT_EQ(0, OpenGLGraphicsDeviceC::get_context_users());
}

TEST_F(GLFixture, FullscreenTooLargeIsRefusedAndNothingChanges)
{
	m_pDevice = make_device();
	wxWindow* pWindow = window_of(m_pDevice);
	const BBox2C rVisible = *m_pDevice->get_viewport()->get_visible_area();
	const wxRect rDesktop = wxDisplay(0u).GetGeometry();
	// Answers the error boxes without showing them and records their text.
	ModalAnswerC rAnswer;
	EXPECT_FALSE(m_pDevice->set_fullscreen(rDesktop.width + 1, 100, 0));
	// The first request is one pixel wider than the desktop; this one asks for a depth other than
	// the current one (32 if the display is at 16, else 16). Each is refused and shows one box.
	EXPECT_FALSE(m_pDevice->set_fullscreen(100, 100, wxDisplayDepth() == 16 ? 32 : 16));
	ASSERT_EQ(2u, rAnswer.m_rMessages.size());
	EXPECT_EQ("Could not find proper display settigs for fullscreen display.", rAnswer.m_rMessages[0]);
	EXPECT_EQ("Error!", rAnswer.m_rCaptions[0]);
	// A refused switch leaves the window, the mode, the visible area and the width exactly as they
	// were.
	EXPECT_EQ(pWindow, window_of(m_pDevice));
	EXPECT_FALSE(m_pDevice->is_fullscreen());
	EXPECT_EQ(rVisible.min, m_pDevice->get_viewport()->get_visible_area()->min);
	EXPECT_EQ(W, m_pDevice->get_viewport()->get_width());

	// A full-screen window of a size the desktop cannot hold is refused too.
	OpenGLGraphicsDeviceC* pFull = new OpenGLGraphicsDeviceC();
	// Refused at init as well, which adds a third box and leaves no window. This device is not
	// m_pDevice, so it is released here.
	EXPECT_FALSE(pFull->init(nullptr, m_pFrame, 0, GRAPHICSDEVICE_WINDOW_FULLSCREEN, rDesktop.width, rDesktop.height + 1,
		0, nullptr));
	EXPECT_EQ(3u, rAnswer.m_rMessages.size());
	EXPECT_EQ(nullptr, pFull->get_hwnd());
	pFull->release();
}

TEST_F(GLFixture, FullscreenLetterboxesAndWindowedRestoresTheView)
{
	m_pDevice = make_device();
	wxWindow* pEmbedded = window_of(m_pDevice);
	// An odd visible area, shifted by (-3,-4), lets the test check that set_windowed restores this
	// exact area rather than recomputing one.
	const BBox2C rLayout(Vector2C(0, 0), Vector2C(640, 480));
	m_pDevice->get_viewport()->set_layout_rect(&rLayout);
	const BBox2C rVisible(Vector2C(-3, -4), Vector2C(157, 116));
	m_pDevice->get_viewport()->set_visible_area(&rVisible);
	const wxRect rDesktop = wxDisplay(0u).GetGeometry();

	// Switching to full screen creates a new window and hides the embedded one.
	ASSERT_TRUE(m_pDevice->set_fullscreen(640, 480, 0));
	wxWindow* pFull = window_of(m_pDevice);
	EXPECT_NE(pEmbedded, pFull);
	EXPECT_FALSE(pEmbedded->IsShown());
	EXPECT_EQ(GRAPHICSDEVICE_WINDOW_FULLSCREEN, m_pDevice->get_window_type());
	EXPECT_EQ(rDesktop.width, m_pDevice->get_viewport()->get_width());
	EXPECT_EQ(rDesktop.height, m_pDevice->get_viewport()->get_height());
	const BBox2C rFit = fit_layout(rDesktop.width, rDesktop.height, rLayout);
	EXPECT_EQ(rFit.min, m_pDevice->get_viewport()->get_visible_area()->min);
	EXPECT_EQ(rFit.max, m_pDevice->get_viewport()->get_visible_area()->max);

	// The full-screen window draws with the device's context and ends the
	// preview on Esc.
	wait_for_window(m_pDevice, rDesktop.width, rDesktop.height);
	m_pDevice->activate();
	const ColorC rRed(1, 0, 0, 1);
	m_pDevice->clear(GRAPHICSDEVICE_CLEAR_COLOR, &rRed, 1, 0);
	glReadBuffer(GL_BACK);
	unsigned char aPixel[3] = {0, 0, 0};
	// Reads the top-right pixel of the desktop-sized back buffer, a spot far outside the embedded
	// window's size.
	glReadPixels(rDesktop.width - 1, rDesktop.height - 1, 1, 1, GL_RGB, GL_UNSIGNED_BYTE, aPixel);
	EXPECT_EQ(255, aPixel[0]);
	EndPreviewCounterS rEnd(pFull);
	send_char(pFull, WXK_ESCAPE);
	ASSERT_TRUE(pump_until([&] { return rEnd.m_iCount > 0; }));

	// Back to the same embedded window: shown again, with its saved visible area, sized to the
	// host's client area, and still a single context user.
	ASSERT_TRUE(m_pDevice->set_windowed());
	EXPECT_EQ(pEmbedded, window_of(m_pDevice));
	EXPECT_TRUE(pEmbedded->IsShown());
	EXPECT_EQ(GRAPHICSDEVICE_WINDOW_CHILD, m_pDevice->get_window_type());
	EXPECT_EQ(rVisible.min, m_pDevice->get_viewport()->get_visible_area()->min);
	EXPECT_EQ(rVisible.max, m_pDevice->get_viewport()->get_visible_area()->max);
	const wxSize rClient = m_pFrame->GetClientSize();
	EXPECT_EQ(rClient.x, m_pDevice->get_viewport()->get_width());
	EXPECT_EQ(rClient, pEmbedded->GetSize());
	EXPECT_EQ(1, OpenGLGraphicsDeviceC::get_context_users());
}

// A document sets up its device before the view is on screen: the font it
// gives then shows on the first frame drawn.
TEST_F(GLFixture, FontGivenBeforeTheWindowIsOnScreenDrawsOnTheFirstFrame)
{
	// Replaces the fixture's frame with one that is not shown yet.
	m_pFrame->Destroy();
	m_pFrame = make_host_frame(W, H);
	m_pDevice = new OpenGLGraphicsDeviceC();
	ASSERT_TRUE(m_pDevice->init(nullptr, m_pFrame, 1, GRAPHICSDEVICE_WINDOW_CHILD, 0, 0, 0, nullptr));
	// While the window is not on screen, no context can be made current.
	ASSERT_FALSE(m_pDevice->make_current()) << "the window is not on screen yet";
	GUIDrawInterfaceC* pGUI =
		static_cast<GUIDrawInterfaceC*>(m_pDevice->get_interface(&SUPERCLASS_GUIDRAWINTERFACE));
	const wxFont rFont(wxFontInfo(12).Family(wxFONTFAMILY_SWISS));
	// The font is given while no context can be current, so the device must keep it and apply it
	// once drawing becomes possible.
	pGUI->set_font(&rFont);
	const BBox2C rBox(Vector2C(0, 0), Vector2C((float)W, (float)H));
	m_pDevice->get_viewport()->set_layout_rect(&rBox);
	m_pDevice->get_viewport()->set_visible_area(&rBox);
	m_pDevice->set_size(0, 0, W, H);

	m_pFrame->Show();
	wait_for_window(m_pDevice, W, H);
	m_pDevice->activate();
	const ColorC rBlack(0, 0, 0, 1), rWhite(1, 1, 1, 1);
	m_pDevice->clear(GRAPHICSDEVICE_CLEAR_COLOR, &rBlack, 1, 0);
	pGUI->begin_draw();
	pGUI->set_color(&rWhite);
	const Vector2C p(4, 20);
	pGUI->draw_text(&p, "HH");
	pGUI->end_draw();
	glReadBuffer(GL_BACK);
	const std::vector<uint8_t> rPixels = read_rgb(W, H);
	// Counts every pixel that is not black; more than 10 means the white "HH" actually rendered.
	int iLit = 0;
	for (int y = 0; y < H; y++)
		for (int x = 0; x < W; x++)
			iLit += pixel_at(rPixels, W, x, y) != 0;
	EXPECT_GT(iLit, 10) << "no text on the first frame";
}

TEST_F(GLFixture, DeviceWithoutWindowToleratesEveryOperation)
{
	m_pDevice = new OpenGLGraphicsDeviceC();
	// An unknown window type and a null host are both refused, leaving the device with no window.
	EXPECT_FALSE(m_pDevice->init(nullptr, m_pFrame, 0, 7, 0, 0, 0, nullptr));
	EXPECT_FALSE(m_pDevice->init(nullptr, nullptr, 0, GRAPHICSDEVICE_WINDOW_CHILD, 0, 0, 0, nullptr));
	// Cancel answers the configure dialog below.
	ModalAnswerC rAnswer(wxID_CANCEL);
	const ColorC rColor(1, 1, 1, 1);
	// Every call from here on must return harmlessly with no window and no context.
	m_pDevice->activate();
	m_pDevice->begin_frame();
	m_pDevice->clear(15, &rColor, 1, 0);
	m_pDevice->push_state();
	m_pDevice->pop_state();
	m_pDevice->end_frame();
	m_pDevice->flush();
	m_pDevice->set_size(0, 0, 100, 50);
	EXPECT_EQ(nullptr, m_pDevice->get_hwnd());
	EXPECT_FALSE(m_pDevice->set_fullscreen(64, 64, 0));
	EXPECT_TRUE(m_pDevice->set_windowed());
	EXPECT_FALSE(m_pDevice->configure());
	// Without a context, the dialog text is built from null strings; Cancel makes configure return
	// false.
	EXPECT_EQ(config_text(nullptr, nullptr, nullptr, nullptr), rAnswer.m_sText1000) << "no context: empty strings";
	GraphicsBufferC* pBuffer = m_pDevice->create_buffer();
	// A read-back buffer cannot be set up without a context. Binding it then yields nullptr, and
	// read_pixels leaves aData untouched.
	EXPECT_FALSE(pBuffer->init(GRAPHICSBUFFER_INIT_READBACK, 16, 16));
	EXPECT_EQ(nullptr, m_pDevice->set_render_target(pBuffer));
	uint8_t aData[4] = {1, 2, 3, 4};
	pBuffer->read_pixels(GRAPHICSBUFFER_FORMAT_RGBA, aData);
	EXPECT_EQ(1, aData[0]);
	pBuffer->flush();
	EXPECT_EQ(nullptr, m_pDevice->set_render_target(nullptr));
	pBuffer->release();
	GUIDrawInterfaceC* pGUI =
		static_cast<GUIDrawInterfaceC*>(m_pDevice->get_interface(&SUPERCLASS_GUIDRAWINTERFACE));
	pGUI->begin_draw();
	pGUI->fill_layout_rect(&rColor);
	const wxFont rFont(wxFontInfo(10));
	pGUI->set_font(&rFont);
	const Vector2C p(1, 1);
	pGUI->draw_text(&p, "text");
	pGUI->end_draw();
	m_pDevice->destroy_window();
}

TEST_F(GLFixture, ConfigureShowsTheDevicesOwnStrings)
{
	m_pDevice = make_device();
	// With no context current, configure must make one current itself. The glGetString call below
	// reads from whatever context configure left current.
	release_current_context();
	ModalAnswerC rAnswer(wxID_OK);
	EXPECT_TRUE(m_pDevice->configure());
	ASSERT_EQ(1u, rAnswer.m_rCaptions.size());
	EXPECT_EQ("OpenGL Driver Config", rAnswer.m_rCaptions[0]);
	const std::string sVendor = reinterpret_cast<const char*>(glGetString(GL_VENDOR));
	// The text begins with the vendor block; sections and lines end in CRLF, and extensions are
	// listed one per line.
	EXPECT_EQ(0u, rAnswer.m_sText1000.find("VENDOR:\r\n" + sVendor + "\r\n\r\nRENDERER:\r\n"));
	EXPECT_NE(std::string::npos, rAnswer.m_sText1000.find("\r\nGL_ARB_framebuffer_object\r\n"));
	rAnswer.m_iAnswer = wxID_CANCEL;
	EXPECT_FALSE(m_pDevice->configure());
}

TEST(OpenGLDevice, InterfacesAndIdentity)
{
	// Runs without the fixture: these calls need no window.
	OpenGLGraphicsDeviceC* pDevice = new OpenGLGraphicsDeviceC();
	EXPECT_EQ(OPENGL_DEVICE_CLASS_ID, pDevice->get_class_id());
	EXPECT_EQ(SUPERCLASS_GRAPHICSDEVICE, pDevice->get_super_class_id());
	EXPECT_STREQ("OpenGL Device Driver", pDevice->get_class_name());
	EXPECT_TRUE(pDevice->is_device());
	EXPECT_EQ(0u, pDevice->save(nullptr));
	EXPECT_EQ(0u, pDevice->load(nullptr));
	// The viewport interface is the device's own viewport object.
	EXPECT_EQ(pDevice->get_viewport(), pDevice->get_interface(&SUPERCLASS_VIEWPORT));
	DeviceInterfaceC* pGUI = pDevice->get_interface(&SUPERCLASS_GUIDRAWINTERFACE);
	ASSERT_NE(nullptr, pGUI);
	EXPECT_EQ(ClassIdC(0, 10002), pGUI->get_class_id());
	EXPECT_STREQ("OpenGL GUIDI", pGUI->get_class_name());
	// Buffers are not offered through get_interface; they come from create_buffer.
	EXPECT_EQ(nullptr, pDevice->get_interface(&SUPERCLASS_GRAPHICSBUFFER));
	// create yields a fresh device of the same class, which needs its own release.
	DataBlockC* pOther = pDevice->create();
	EXPECT_EQ(OPENGL_DEVICE_CLASS_ID, static_cast<OpenGLGraphicsDeviceC*>(pOther)->get_class_id());
	pOther->release();
	pDevice->release();
}
