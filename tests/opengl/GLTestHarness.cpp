/*
 * Support for the OpenGL device tests: event pumping with a deadline, a modal hook that records
 * dialogs, read-back of the current framebuffer as RGB, and a fixture built around a host frame.
 * SetUp shows a frame. make_device creates a device in it, sizes it, and waits through
 * wait_for_window until the GLX drawable really has that size. TearDown releases the device before
 * destroying the frame, pumps events so deferred deletions run, and then checks that no main
 * context survived.
 */
#include "opengl/GLTestHarness.h"

#include <chrono>

#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/msgdlg.h>
#include <wx/textctrl.h>

#include <GL/glx.h>

bool pump_until(const std::function<bool()>& rCondition)
{
	// The condition is checked before the first yield, so a condition that already holds returns
	// at once. Otherwise events are handled until a 10-second deadline passes.
	const auto tEnd = std::chrono::steady_clock::now() + std::chrono::seconds(10);
	while (!rCondition()) {
		if (std::chrono::steady_clock::now() > tEnd)
			return false;
		// With true, Yield returns at once if a yield is already running instead of nesting.
		wxTheApp->Yield(true);
	}
	return true;
}

void pump_events()
{
	wxTheApp->Yield(true);
	wxTheApp->ProcessPendingEvents();
	wxTheApp->ProcessIdle();
}

// Any result other than wxID_NONE makes wx skip showing the dialog and use it as the dialog's
// result. The message is kept only for message boxes, and the text only when a text control with
// id 1000 exists.
int ModalAnswerC::Enter(wxDialog* pDialog)
{
	m_rCaptions.push_back(pDialog->GetTitle().utf8_string());
	if (wxMessageDialogBase* pBox = dynamic_cast<wxMessageDialogBase*>(pDialog))
		m_rMessages.push_back(pBox->GetMessage().utf8_string());
	if (wxTextCtrl* pText = dynamic_cast<wxTextCtrl*>(pDialog->FindWindow(1000)))
		m_sText1000 = pText->GetValue().utf8_string();
	return m_iAnswer;
}

std::vector<uint8_t> read_rgb(int iWidth, int iHeight)
{
	std::vector<uint8_t> r((size_t)iWidth * iHeight * 3);
	// Alignment 1 packs rows tightly. With a width of 161, each row is 483 bytes, which the
	// default alignment of 4 would pad to 484, overrunning the vector.
	glPixelStorei(GL_PACK_ALIGNMENT, 1);
	glReadPixels(0, 0, iWidth, iHeight, GL_RGB, GL_UNSIGNED_BYTE, r.data());
	return r;
}

uint32_t pixel_at(const std::vector<uint8_t>& rPixels, int iWidth, int x, int y)
{
	// Rows run bottom-first at 3 bytes per pixel; e.g. (2,1) at width 160 starts at (160+2)*3 =
	// 486.
	const size_t i = ((size_t)y * iWidth + x) * 3;
	return rgb(rPixels[i], rPixels[i + 1], rPixels[i + 2]);
}

wxFrame* make_host_frame(int iWidth, int iHeight)
{
	wxFrame* pFrame = new wxFrame(nullptr, wxID_ANY, "GL test", wxPoint(0, 0), wxDefaultSize);
	pFrame->SetClientSize(iWidth, iHeight);
	// No stretching of a sole child when the window manager sizes the frame.
	pFrame->Bind(wxEVT_SIZE, [](wxSizeEvent&) {});
	return pFrame;
}

void GLFixture::SetUp()
{
	ASSERT_TRUE(start_window_system());
	m_pFrame = make_host_frame(W + 40, H + 40);
	m_pFrame->Show();
}

void GLFixture::TearDown()
{
	// If SetUp failed before the frame existed, there is nothing to clean up.
	if (!m_pFrame)
		return;
	// The device goes before the frame, so its window is still alive when it is released.
	release_block(m_pDevice);
	m_pDevice = nullptr;
	m_pFrame->Destroy();
	pump_events();
	EXPECT_EQ(nullptr, OpenGLGraphicsDeviceC::get_main_context()) << "a context outlived its window";
}

OpenGLGraphicsDeviceC* GLFixture::make_device(int32_t i32Type)
{
	OpenGLGraphicsDeviceC* pDevice = new OpenGLGraphicsDeviceC();
	if (!pDevice->init(nullptr, m_pFrame, 61220, i32Type, 0, 0, 0, nullptr)) {
		ADD_FAILURE() << "init failed";
		// The device is returned even when init fails, so TearDown still releases it.
		return pDevice;
	}
	const BBox2C rBox(Vector2C(0, 0), Vector2C((float)W, (float)H));
	pDevice->get_viewport()->set_layout_rect(&rBox);
	pDevice->get_viewport()->set_visible_area(&rBox);
	// The child type is sized through the device; the other types have their window sized
	// directly.
	if (i32Type == GRAPHICSDEVICE_WINDOW_CHILD) {
		pDevice->get_viewport()->set_viewport(0, 0, W, H);
		pDevice->set_size(0, 0, W, H);
	} else {
		static_cast<wxWindow*>(pDevice->get_hwnd())->SetSize(0, 0, W, H);
	}
	// The drawable counts physical pixels: more than W x H on a scaled display.
	const double s = static_cast<wxWindow*>(pDevice->get_hwnd())->GetContentScaleFactor();
	wait_for_window(pDevice, (int)(W * s), (int)(H * s));
	return pDevice;
}

void GLFixture::wait_for_window(OpenGLGraphicsDeviceC* pDevice, int iWidth, int iHeight)
{
	const bool bSized = pump_until([&] {
		// make_current fails until the window is realised, so the poll simply retries.
		if (!pDevice->make_current())
			return false;
		unsigned uW = 0, uH = 0;
		glXQueryDrawable(glXGetCurrentDisplay(), glXGetCurrentDrawable(), GLX_WIDTH, &uW);
		glXQueryDrawable(glXGetCurrentDisplay(), glXGetCurrentDrawable(), GLX_HEIGHT, &uH);
		return (int)uW == iWidth && (int)uH == iHeight;
	});
	ASSERT_TRUE(bSized) << "the device window never got its size";
	// Mesa's software renderer takes a window's new size at the next swap,
	// as a host's next frame would.
	pDevice->flush();
}

OpenGLBufferC* GLFixture::make_buffer(int32_t i32Mode, int iWidth, int iHeight)
{
	OpenGLBufferC* pBuffer = static_cast<OpenGLBufferC*>(m_pDevice->create_buffer());
	EXPECT_TRUE(pBuffer->init(i32Mode, iWidth, iHeight));
	const BBox2C rBox(Vector2C(0, 0), Vector2C((float)iWidth, (float)iHeight));
	pBuffer->get_viewport()->set_layout_rect(&rBox);
	pBuffer->get_viewport()->set_visible_area(&rBox);
	return pBuffer;
}
