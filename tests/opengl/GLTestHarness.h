#pragma once
// A shown frame holding an OpenGL device's embedded window, so tests draw
// and read the pixels back, and a modal hook that answers every box.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/modalhook.h>

#include "plugins/opengl/OpenGLBufferC.h"
#include "plugins/opengl/OpenGLGraphicsDeviceC.h"
#include "sdk/DeviceContextC.h"
#include "sdk/FileListC.h"
#include "sdk/TimeContextC.h"

// Starts wx once for the test program; false without a display.
bool start_window_system();

// Handles pending events until the condition holds; false when it never
// does within a generous bound.
bool pump_until(const std::function<bool()>& rCondition);
// Handles what is pending now, including windows waiting to be deleted.
void pump_events();

// Answers every modal dialog at once with a set answer and keeps what it
// showed.
class ModalAnswerC : public wxModalDialogHook
{
public:
	explicit ModalAnswerC(int iAnswer = wxID_OK) : m_iAnswer(iAnswer) { Register(); }
	~ModalAnswerC() override { Unregister(); }

	int m_iAnswer;
	std::vector<std::string> m_rCaptions;
	std::vector<std::string> m_rMessages;
	// The text of control 1000 of the last dialog that had one.
	std::string m_sText1000;

protected:
	int Enter(wxDialog* pDialog) override;
	void Exit(wxDialog* pDialog) override {}
};

// The pixels of the current read framebuffer, RGB, bottom row first.
std::vector<uint8_t> read_rgb(int iWidth, int iHeight);
// The RGB triple at (x, y) of such a picture.
uint32_t pixel_at(const std::vector<uint8_t>& rPixels, int iWidth, int x, int y);
inline uint32_t rgb(int r, int g, int b)
{
	return (uint32_t)((r << 16) | (g << 8) | b);
}

// A frame standing for the host's view, not shown yet: the host places the
// device window in it itself.
wxFrame* make_host_frame(int iWidth, int iHeight);

class GLFixture : public ::testing::Test
{
protected:
	static constexpr int W = 160;
	static constexpr int H = 120;

	void SetUp() override;
	void TearDown() override;

	// A device embedded in the frame as a view of type 1 (or the given
	// type), W x H pixels, layout and visible area one unit per pixel.
	OpenGLGraphicsDeviceC* make_device(int32_t i32Type = GRAPHICSDEVICE_WINDOW_CHILD);
	// Waits until the device's window really has its size.
	void wait_for_window(OpenGLGraphicsDeviceC* pDevice, int iWidth, int iHeight);
	// A buffer of the fixture's device, initialised, with layout and visible
	// area one unit per pixel.
	OpenGLBufferC* make_buffer(int32_t i32Mode, int iWidth, int iHeight);

	wxFrame* m_pFrame = nullptr;
	OpenGLGraphicsDeviceC* m_pDevice = nullptr;
};

// The host of an effect under test: the fixture's device drawing into a
// W x H read-back buffer, a device context holding it, and a file list of
// scenes and pictures.
class GLHostFixture : public GLFixture
{
protected:
	void SetUp() override
	{
		GLFixture::SetUp();
		m_pDevice = make_device();
		m_pContext.reset(new DeviceContextC);
		m_pContext->add_interface(m_pDevice);
		m_pTarget = make_buffer(GRAPHICSBUFFER_INIT_READBACK, W, H);
		m_pList.reset(new FileListC);
	}
	void TearDown() override
	{
		// Pictures first: their textures and buffers belong to the device.
		m_pList.reset();
		release_block(m_pTarget);
		// The context releases the device.
		m_pContext.reset();
		m_pDevice = nullptr;
		GLFixture::TearDown();
	}

	std::unique_ptr<DeviceContextC> m_pContext;
	std::unique_ptr<FileListC> m_pList;
	OpenGLBufferC* m_pTarget = nullptr;
	TimeContextC m_rTime{ 120, 4, 2 };
};
