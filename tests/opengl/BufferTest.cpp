// Off-screen buffers: read-back formats, texture mode, re-initialisation,
// render targets and failures.
#include <cstring>

#include <GL/gl.h>

#include "opengl/GLTestHarness.h"

namespace {

// Fill byte for the slack behind the expected output; any write past the expected size changes at
// least one of these bytes.
const uint8_t GUARD = 0xA5;

// The bytes read_pixels writes in a format, with guard bytes behind them
// that must stay untouched.
std::vector<uint8_t> read_format(GraphicsBufferC* pBuffer, int32_t i32Format, size_t uExpected)
{
	// 64 spare bytes behind the expected size catch overruns, including any write at all when
	// uExpected is 0.
	std::vector<uint8_t> r(uExpected + 64, GUARD);
	pBuffer->read_pixels(i32Format, r.data());
	for (size_t i = uExpected; i < r.size(); i++)
		if (r[i] != GUARD) {
			ADD_FAILURE() << "format " << i32Format << " wrote past " << uExpected << " bytes";
			// One failure per call is enough to show the overrun.
			break;
		}
	// Trimmed so callers index only the bytes the format should produce.
	r.resize(uExpected);
	return r;
}

}

TEST_F(GLFixture, ReadBackFormatsGiveTheExactBytesBottomRowFirst)
{
	m_pDevice = make_device();
	// A 4 x 3 buffer has 12 pixels, so RGB needs 36 bytes and depth as floats needs 48.
	const int w = 4, h = 3;
	OpenGLBufferC* pBuffer = make_buffer(GRAPHICSBUFFER_INIT_READBACK, w, h);
	EXPECT_EQ(0, pBuffer->get_state());
	EXPECT_EQ(nullptr, m_pDevice->set_render_target(pBuffer));
	ColorC rColor(0, 0, 0, 0);
	rColor.set_bytes(51, 102, 153, 204);
	// Every pixel starts as 51, 102, 153, 204 with depth 0.25 and stencil 7; the scissored clear
	// below changes only the top row.
	m_pDevice->clear(15, &rColor, 0.25f, 7);
	// The top row in another colour, alpha, depth and stencil.
	glEnable(GL_SCISSOR_TEST);
	// GL window coordinates count rows from the bottom, so y = h - 1 = 2 is the top row.
	glScissor(0, h - 1, w, 1);
	glClearColor(1, 0, 0, 1);
	glClearDepth(0.75);
	glClearStencil(200);
	glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
	glDisable(GL_SCISSOR_TEST);
	m_pDevice->flush();

	const std::vector<uint8_t> rRGB = read_format(pBuffer, GRAPHICSBUFFER_FORMAT_RGB, w * h * 3);
	// Rows come back bottom first, so pixels 0 to 7 are the two lower rows and pixels 8 to 11 are
	// the red top row, starting at RGB byte 24.
	for (int i = 0; i < w * (h - 1); i++) {
		EXPECT_EQ(51, rRGB[i * 3]);
		EXPECT_EQ(102, rRGB[i * 3 + 1]);
		EXPECT_EQ(153, rRGB[i * 3 + 2]);
	}
	for (int i = w * (h - 1); i < w * h; i++) {
		EXPECT_EQ(255, rRGB[i * 3]);
		EXPECT_EQ(0, rRGB[i * 3 + 2]);
	}
	const std::vector<uint8_t> rRGBA = read_format(pBuffer, GRAPHICSBUFFER_FORMAT_RGBA, w * h * 4);
	// The first pixel holds the cleared colour with its alpha, and the last pixel holds opaque red
	// from the scissored clear.
	EXPECT_EQ((std::vector<uint8_t>{51, 102, 153, 204}), std::vector<uint8_t>(rRGBA.begin(), rRGBA.begin() + 4));
	EXPECT_EQ((std::vector<uint8_t>{255, 0, 0, 255}), std::vector<uint8_t>(rRGBA.end() - 4, rRGBA.end()));
	const std::vector<uint8_t> rAlpha = read_format(pBuffer, GRAPHICSBUFFER_FORMAT_ALPHA, w * h);
	EXPECT_EQ(204, rAlpha.front());
	EXPECT_EQ(255, rAlpha.back());
	const std::vector<uint8_t> rDepth = read_format(pBuffer, GRAPHICSBUFFER_FORMAT_DEPTH, w * h * 4);
	float fFirst, fLast;
	// Depth is read as one 4-byte float per pixel; memcpy avoids an unaligned float read from the
	// byte buffer.
	std::memcpy(&fFirst, rDepth.data(), 4);
	std::memcpy(&fLast, rDepth.data() + rDepth.size() - 4, 4);
	EXPECT_NEAR(0.25f, fFirst, 1e-6);
	EXPECT_NEAR(0.75f, fLast, 1e-6);
	const std::vector<uint8_t> rStencil = read_format(pBuffer, GRAPHICSBUFFER_FORMAT_STENCIL, w * h);
	EXPECT_EQ(7, rStencil.front());
	EXPECT_EQ(200, rStencil.back());
	// Any other format reads nothing.
	read_format(pBuffer, 6, 0);
	read_format(pBuffer, 0, 0);

	// Read back also after the window is the target again.
	EXPECT_EQ(nullptr, m_pDevice->set_render_target(nullptr));
	const ColorC rBlack(0, 0, 0, 1);
	m_pDevice->clear(GRAPHICSDEVICE_CLEAR_COLOR, &rBlack, 1, 0);
	// The buffer keeps its own pixels after the window becomes the target again and is cleared
	// black.
	EXPECT_EQ(51, read_format(pBuffer, GRAPHICSBUFFER_FORMAT_RGB, w * h * 3)[0]);
	EXPECT_EQ(GL_NO_ERROR, glGetError());
	pBuffer->release();
}

TEST_F(GLFixture, ReinitialisedBufferHasExactlyTheNewSize)
{
	m_pDevice = make_device();
	OpenGLBufferC* pBuffer = make_buffer(GRAPHICSBUFFER_INIT_TEXTURE, 64, 64);
	const GLuint uFirstTexture = pBuffer->get_texture();
	ASSERT_NE(0u, uFirstTexture);
	// Re-initialising at a smaller size must replace the 64 x 64 storage, not keep it.
	ASSERT_TRUE(pBuffer->init(GRAPHICSBUFFER_INIT_TEXTURE, 8, 4));
	EXPECT_EQ(8, pBuffer->get_viewport()->get_width());
	EXPECT_EQ(4, pBuffer->get_viewport()->get_height());
	m_pDevice->set_render_target(pBuffer);
	const ColorC rWhite(1, 1, 1, 1);
	m_pDevice->clear(GRAPHICSDEVICE_CLEAR_COLOR, &rWhite, 1, 0);
	m_pDevice->flush();
	// 8 * 4 * 3 = 96 bytes; a read of the old 64 x 64 storage would overrun the guard bytes.
	const std::vector<uint8_t> rRGB = read_format(pBuffer, GRAPHICSBUFFER_FORMAT_RGB, 8 * 4 * 3);
	EXPECT_EQ(255, rRGB.back());

	// One texture, of the second size.
	EXPECT_FALSE(uFirstTexture != pBuffer->get_texture() && glIsTexture(uFirstTexture));
	glBindTexture(GL_TEXTURE_2D, pBuffer->get_texture());
	GLint iWidth = 0, iHeight = 0;
	glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &iWidth);
	glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &iHeight);
	glBindTexture(GL_TEXTURE_2D, 0);
	EXPECT_EQ(8, iWidth);
	EXPECT_EQ(4, iHeight);

	// A switch to read-back mode leaves no texture.
	ASSERT_TRUE(pBuffer->init(GRAPHICSBUFFER_INIT_READBACK, 8, 4));
	EXPECT_EQ(0u, pBuffer->get_texture());
	pBuffer->release();
}

TEST_F(GLFixture, TextureBufferDrawsOnAQuad)
{
	m_pDevice = make_device();
	OpenGLBufferC* pBuffer = make_buffer(GRAPHICSBUFFER_INIT_TEXTURE, 32, 32);
	// A read-back buffer, used to check bind_texture on a buffer that has no texture.
	OpenGLBufferC* pPlain = make_buffer(GRAPHICSBUFFER_INIT_READBACK, 32, 32);

	m_pDevice->set_render_target(pBuffer);
	const ColorC rGreen(0, 1, 0, 1);
	m_pDevice->clear(GRAPHICSDEVICE_CLEAR_COLOR, &rGreen, 1, 0);
	m_pDevice->flush();
	m_pDevice->set_render_target(nullptr);

	// The window: black, then the buffer's picture on the left half.
	m_pDevice->activate();
	const BBox2C rBox(Vector2C(0, 0), Vector2C(W, H));
	m_pDevice->get_viewport()->set_ortho(&rBox, 0, W, H, 0, -1, 1);
	const ColorC rBlack(0, 0, 0, 1);
	m_pDevice->clear(GRAPHICSDEVICE_CLEAR_COLOR, &rBlack, 1, 0);
	m_pDevice->push_state();
	pPlain->bind_texture(m_pDevice, TEXTURE_FLAG_LINEAR | TEXTURE_FLAG_CLAMP);
	GLint iBound = -1;
	glGetIntegerv(GL_TEXTURE_BINDING_2D, &iBound);
	// Binding a buffer without a texture leaves texture 0 bound.
	EXPECT_EQ(0, iBound) << "a read-back buffer has no texture";
	pBuffer->bind_texture(m_pDevice, TEXTURE_FLAG_LINEAR | TEXTURE_FLAG_CLAMP);
	glGetIntegerv(GL_TEXTURE_BINDING_2D, &iBound);
	EXPECT_EQ((GLint)pBuffer->get_texture(), iBound);
	GLint iWrap = 0;
	glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, &iWrap);
	EXPECT_EQ(GL_REPEAT, iWrap) << "the flags are not used";
	glEnable(GL_TEXTURE_2D);
	glColor3f(1, 1, 1);
	// The quad spans x from 0 to W / 2 over the full height and maps the whole texture once.
	glBegin(GL_QUADS);
	glTexCoord2f(0, 0);
	glVertex2f(0, 0);
	glTexCoord2f(1, 0);
	glVertex2f(W / 2, 0);
	glTexCoord2f(1, 1);
	glVertex2f(W / 2, H);
	glTexCoord2f(0, 1);
	glVertex2f(0, H);
	glEnd();
	m_pDevice->pop_state();
	// The quad was drawn into the back buffer, so pixels are read from there.
	glReadBuffer(GL_BACK);
	const std::vector<uint8_t> rPixels = read_rgb(W, H);
	EXPECT_EQ(rgb(0, 255, 0), pixel_at(rPixels, W, 10, 10));
	// W / 2 - 1 is the quad's last column, and W / 2 + 1 lies just outside it.
	EXPECT_EQ(rgb(0, 255, 0), pixel_at(rPixels, W, W / 2 - 1, H - 1));
	EXPECT_EQ(rgb(0, 0, 0), pixel_at(rPixels, W, W / 2 + 1, 10));
	EXPECT_EQ(GL_NO_ERROR, glGetError());
	pPlain->release();
	pBuffer->release();
}

TEST_F(GLFixture, RenderTargetSwitchesTheViewport)
{
	m_pDevice = make_device();
	OpenGLBufferC* pFirst = make_buffer(GRAPHICSBUFFER_INIT_READBACK, 16, 8);
	OpenGLBufferC* pSecond = make_buffer(GRAPHICSBUFFER_INIT_READBACK, 4, 4);
	EXPECT_EQ(nullptr, m_pDevice->set_render_target(pFirst));
	// While a buffer is the target, the device's viewport interface is the buffer's own viewport.
	EXPECT_EQ(pFirst->get_viewport(), m_pDevice->get_interface(&SUPERCLASS_VIEWPORT));
	GLint aiViewport[4];
	glGetIntegerv(GL_VIEWPORT, aiViewport);
	EXPECT_EQ(16, aiViewport[2]);
	EXPECT_EQ(8, aiViewport[3]);
	// set_render_target returns the target it replaces.
	EXPECT_EQ(pFirst, m_pDevice->set_render_target(pSecond));
	EXPECT_EQ(nullptr, m_pDevice->set_render_target(nullptr));
	EXPECT_EQ(m_pDevice->get_viewport(), m_pDevice->get_interface(&SUPERCLASS_VIEWPORT));
	glGetIntegerv(GL_VIEWPORT, aiViewport);
	EXPECT_EQ(W, aiViewport[2]);
	GLint iFramebuffer = -1;
	glGetIntegerv(GL_FRAMEBUFFER_BINDING, &iFramebuffer);
	// Framebuffer 0 is the window's default framebuffer.
	EXPECT_EQ(0, iFramebuffer);
	// Releasing the buffer that is the target leaves the device without one.
	m_pDevice->set_render_target(pFirst);
	pFirst->release();
	// The device falls back to its own viewport once its current target is released.
	EXPECT_EQ(m_pDevice->get_viewport(), m_pDevice->get_interface(&SUPERCLASS_VIEWPORT));
	pSecond->release();
}

TEST_F(GLFixture, InitFailsCleanlyOnImpossibleSizes)
{
	m_pDevice = make_device();
	GraphicsBufferC* pBuffer = m_pDevice->create_buffer();
	// A buffer reports state 1 before any init, stays at 1 after each failed init and reaches 0
	// only after a successful one.
	EXPECT_EQ(1, pBuffer->get_state());
	GLint iMax = 0;
	glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &iMax);
	// Each row is {mode, width, height}: zero and negative sizes, and sizes one past the largest
	// renderbuffer the driver allows.
	const int aaSizes[][3] = {{0, 0, 16}, {0, 16, 0}, {0, -5, 16}, {1, 16, -1}, {0, iMax + 1, 16}, {1, 16, iMax + 1}};
	for (const auto& s : aaSizes) {
		SCOPED_TRACE(testing::Message() << s[1] << " x " << s[2]);
		EXPECT_FALSE(pBuffer->init(s[0], s[1], s[2]));
		EXPECT_EQ(1, pBuffer->get_state());
		// A failed buffer must leave the caller's memory untouched when read.
		uint8_t aData[4] = {9, 9, 9, 9};
		pBuffer->read_pixels(GRAPHICSBUFFER_FORMAT_RGBA, aData);
		EXPECT_EQ(9, aData[0]);
	}
	EXPECT_TRUE(pBuffer->init(GRAPHICSBUFFER_INIT_READBACK, 2, 2));
	EXPECT_EQ(0, pBuffer->get_state());
	EXPECT_EQ(GL_NO_ERROR, glGetError());
	pBuffer->release();
}

TEST_F(GLFixture, BuffersSurviveTheirDevice)
{
	m_pDevice = make_device();
	OpenGLBufferC* pBuffer = make_buffer(GRAPHICSBUFFER_INIT_TEXTURE, 8, 8);
	// Built directly and attached with set_device rather than through make_buffer.
	GraphicsBufferC* pLoose = new OpenGLBufferC();
	pLoose->set_device(m_pDevice);
	EXPECT_TRUE(pLoose->init(GRAPHICSBUFFER_INIT_READBACK, 4, 4));
	m_pDevice->release();
	m_pDevice = nullptr;
	// Once its device is gone, the buffer is back in state 1 and cannot be re-initialised, but
	// flush and release still work.
	EXPECT_EQ(1, pBuffer->get_state());
	EXPECT_FALSE(pBuffer->init(GRAPHICSBUFFER_INIT_READBACK, 8, 8));
	pBuffer->flush();
	pBuffer->release();
	pLoose->release();
}

TEST(OpenGLBuffer, IdentityWithoutADevice)
{
	OpenGLBufferC rBuffer;
	EXPECT_EQ(ClassIdC(0, 10003), rBuffer.get_class_id());
	EXPECT_EQ(SUPERCLASS_GRAPHICSBUFFER, rBuffer.get_super_class_id());
	EXPECT_STREQ("OpenGLBuffer", rBuffer.get_class_name());
	// Without a device, the buffer stays in state 1, answers only the viewport interface and
	// refuses init.
	EXPECT_EQ(1, rBuffer.get_state());
	EXPECT_EQ(rBuffer.get_viewport(), rBuffer.get_interface(&SUPERCLASS_VIEWPORT));
	EXPECT_EQ(nullptr, rBuffer.get_interface(&SUPERCLASS_GRAPHICSDEVICE));
	EXPECT_FALSE(rBuffer.init(GRAPHICSBUFFER_INIT_READBACK, 4, 4));
}
