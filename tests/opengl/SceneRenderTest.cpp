// The built-in classes drawing through the OpenGL driver: a scene nested in
// a Scene Effect's box, and Scene to Image pictures used as textures, found
// at their pixels in a read-back buffer one layout unit per pixel.
#include <memory>

#include <GL/gl.h>

#include "app/SceneEffectC.h"
#include "app/SceneToImageImportC.h"
#include "common/FileEffectC.h"
#include "common/SceneFiles.h"
#include "opengl/GLTestHarness.h"
#include "sdk/DeviceContextC.h"
#include "sdk/TimeContextC.h"
#include "sdk/ViewportInterfaceC.h"

namespace {

ViewportInterfaceC* viewport_of(DeviceContextC* pDevice)
{
	DeviceInterfaceC* pGraphics = pDevice->find_interface_by_class(CLASS_OPENGL_DEVICE);
	return pGraphics ? static_cast<ViewportInterfaceC*>(pGraphics->get_interface(&SUPERCLASS_VIEWPORT)) : nullptr;
}

// Projects a rectangle of its scene as the shipped effects do and draws a
// quad over it: plain in a colour, or textured with its "Image" file, which
// is evaluated first.
class RectEffectC : public FileEffectC
{
public:
	RectEffectC(const BBox2C& rRect, const ColorC& rColor) : m_rRect(rRect), m_rColor(rColor) {}

	void render(int32_t i32Time, DeviceContextC* pDevice, TimeContextC* pTime) override
	{
		FileEffectC::render(i32Time, pDevice, pTime);
		FileHandleC* pFile = nullptr;
		int32_t i32Local = 0;
		image()->get_file(i32Time, &pFile, &i32Local);
		ImportableImageC* pImage =
			pFile && pFile->get_importable() ? static_cast<ImportableImageC*>(pFile->get_importable()) : nullptr;
		if (pImage)
			pImage->eval_state(i32Local, pDevice, pTime);
		ViewportInterfaceC* pViewport = viewport_of(pDevice);
		ASSERT_NE(pViewport, nullptr);
		pViewport->set_ortho(&m_rRect, m_rRect.min.x, m_rRect.max.x, m_rRect.max.y, m_rRect.min.y, -1, 1);
		glDisable(GL_BLEND);
		glDisable(GL_DEPTH_TEST);
		glDisable(GL_TEXTURE_2D);
		if (pImage) {
			pImage->bind_texture(pDevice->find_interface_by_class(CLASS_OPENGL_DEVICE), 0x50);
			glEnable(GL_TEXTURE_2D);
		}
		glColor4f(m_rColor.m_fR, m_rColor.m_fG, m_rColor.m_fB, m_rColor.m_fA);
		glBegin(GL_QUADS);
		glTexCoord2f(0, 0);
		glVertex2f(m_rRect.min.x, m_rRect.min.y);
		glTexCoord2f(1, 0);
		glVertex2f(m_rRect.max.x, m_rRect.min.y);
		glTexCoord2f(1, 1);
		glVertex2f(m_rRect.max.x, m_rRect.max.y);
		glTexCoord2f(0, 1);
		glVertex2f(m_rRect.min.x, m_rRect.max.y);
		glEnd();
		glDisable(GL_TEXTURE_2D);
	}

private:
	BBox2C m_rRect;
	ColorC m_rColor;
};

const uint32_t BLACK = 0;
const uint32_t RED = rgb(255, 0, 0);
const uint32_t GREEN = rgb(0, 255, 0);
const uint32_t BLUE = rgb(0, 0, 255);

BBox2C rect(float x0, float y0, float x1, float y1)
{
	return BBox2C(Vector2C(x0, y0), Vector2C(x1, y1));
}

class SceneGLTest : public GLHostFixture
{
protected:
	// One host frame: the effect drawn over black inside the state bracket.
	std::vector<uint8_t> draw(EffectC* pEffect, int32_t i32Time)
	{
		m_pDevice->set_render_target(m_pTarget);
		const ColorC rBlack(0, 0, 0, 1);
		m_pDevice->begin_frame();
		m_pDevice->clear(15, &rBlack, 1, 0);
		m_pDevice->push_state();
		pEffect->render(i32Time, m_pContext.get(), &m_rTime);
		m_pDevice->pop_state();
		m_pDevice->end_frame();
		m_pDevice->flush();
		std::vector<uint8_t> r((size_t)W * H * 3);
		m_pTarget->read_pixels(GRAPHICSBUFFER_FORMAT_RGB, r.data());
		m_pDevice->set_render_target(nullptr);
		return r;
	}

	// A Scene to Image file of the list showing the scene file.
	FileHandleC* add_picture(FileHandleC* pScene)
	{
		SceneToImageImportC* pPicture = new SceneToImageImportC;
		pPicture->create_file(nullptr);
		pPicture->set_scene_file(pScene);
		return m_pList->add_file(pPicture, nullptr);
	}
};

}

TEST_F(SceneGLTest, NestedSceneLandsInTheScaledBox)
{
	// A 40 x 30 red scene with a green square at its origin, 10 units wide.
	FileHandleC* pScene = add_scene_file(*m_pList, 40, 30);
	scene_in(pScene)->set_layout_color(ColorC(1, 0, 0, 1));
	add_back_effect(add_back_layer(scene_in(pScene)), new RectEffectC(rect(0, 0, 10, 10), ColorC(0, 1, 0, 1)));

	// Twice as wide at (80, 60): the box is (40, 45) - (120, 75).
	SceneEffectC rEffect;
	rEffect.get_scene_param()->set_file(0, pScene);
	set_vector(rEffect.get_position_param(), 80, 60);
	set_vector(rEffect.get_scale_param(), 2, 1);
	const BBox2C rLayoutBefore = *m_pTarget->get_viewport()->get_layout_rect();
	const std::vector<uint8_t> rPixels = draw(&rEffect, 0);

	struct Case
	{
		int x, y;
		uint32_t ui32Color;
	};
	const Case rCases[] = { // the square, stretched to 20 x 10 pixels
		{ 40, 45, GREEN }, { 59, 54, GREEN }, { 60, 50, RED }, { 50, 55, RED },
		// the rest of the box
		{ 119, 74, RED }, { 119, 45, RED }, { 40, 74, RED },
		// around it
		{ 39, 60, BLACK }, { 120, 60, BLACK }, { 80, 44, BLACK }, { 80, 75, BLACK }
	};
	for (const Case& c : rCases)
		EXPECT_EQ(c.ui32Color, pixel_at(rPixels, W, c.x, c.y)) << c.x << ", " << c.y;
	// The host's viewport is as it was.
	EXPECT_EQ(rLayoutBefore.max, m_pTarget->get_viewport()->get_layout_rect()->max);
	EXPECT_EQ(Vector2C(W, H), m_pTarget->get_viewport()->get_visible_area()->max);

	// Without "Clear Layout" only the square is drawn; a box hanging over
	// the host's layout is cut at its edge.
	const int32_t i32Off = 0;
	rEffect.get_clear_layout_param()->set_val(0, &i32Off);
	const BBox2C rHalf = rect(0, 0, 100, H);
	m_pTarget->get_viewport()->set_layout_rect(&rHalf);
	set_vector(rEffect.get_position_param(), 120, 60);
	const std::vector<uint8_t> rCut = draw(&rEffect, 0);
	EXPECT_EQ(GREEN, pixel_at(rCut, W, 81, 46));
	EXPECT_EQ(GREEN, pixel_at(rCut, W, 99, 54));
	EXPECT_EQ(BLACK, pixel_at(rCut, W, 100, 50)) << "outside the host's layout";
	EXPECT_EQ(BLACK, pixel_at(rCut, W, 90, 60));
}

TEST_F(SceneGLTest, SceneToImageTextureShowsItsSceneUpright)
{
	// A blue 64 x 64 scene, green in its lower left quarter.
	FileHandleC* pScene = add_scene_file(*m_pList, 64, 64);
	scene_in(pScene)->set_layout_color(ColorC(0, 0, 1, 1));
	add_back_effect(add_back_layer(scene_in(pScene)), new RectEffectC(rect(0, 0, 32, 32), ColorC(0, 1, 0, 1)));
	FileHandleC* pPicture = add_picture(pScene);

	// Shown at (10, 20) - (74, 84) of the host, white so the texture shows
	// as it is.
	RectEffectC rShow(rect(10, 20, 74, 84), ColorC(1, 1, 1, 1));
	rShow.image()->set_file(0, pPicture);
	const std::vector<uint8_t> rPixels = draw(&rShow, 0);
	EXPECT_EQ(GREEN, pixel_at(rPixels, W, 12, 22));
	EXPECT_EQ(GREEN, pixel_at(rPixels, W, 40, 50));
	EXPECT_EQ(BLUE, pixel_at(rPixels, W, 44, 22));
	EXPECT_EQ(BLUE, pixel_at(rPixels, W, 12, 54));
	EXPECT_EQ(BLUE, pixel_at(rPixels, W, 72, 82));
	EXPECT_EQ(BLACK, pixel_at(rPixels, W, 9, 50));
	EXPECT_EQ(BLACK, pixel_at(rPixels, W, 75, 50));
	EXPECT_EQ(GL_NO_ERROR, glGetError());
}

TEST_F(SceneGLTest, PictureInsideAPictureOfTheSameSizeKeepsBoth)
{
	// Y: a red 64 x 64 scene. X: a blue 64 x 64 scene showing Y over its
	// left half. Both use the pool's one 64 x 64 buffer.
	FileHandleC* pRed = add_scene_file(*m_pList, 64, 64, "Red");
	scene_in(pRed)->set_layout_color(ColorC(1, 0, 0, 1));
	FileHandleC* pY = add_picture(pRed);
	FileHandleC* pBlue = add_scene_file(*m_pList, 64, 64, "Blue");
	scene_in(pBlue)->set_layout_color(ColorC(0, 0, 1, 1));
	RectEffectC* pShowY =
		add_back_effect(add_back_layer(scene_in(pBlue)), new RectEffectC(rect(0, 0, 32, 64), ColorC(1, 1, 1, 1)));
	pShowY->image()->set_file(0, pY);
	FileHandleC* pX = add_picture(pBlue);

	RectEffectC rShow(rect(0, 0, 64, 64), ColorC(1, 1, 1, 1));
	rShow.image()->set_file(0, pX);
	const std::vector<uint8_t> rPixels = draw(&rShow, 0);
	EXPECT_EQ(RED, pixel_at(rPixels, W, 4, 10));
	EXPECT_EQ(RED, pixel_at(rPixels, W, 28, 60));
	EXPECT_EQ(BLUE, pixel_at(rPixels, W, 36, 10));
	EXPECT_EQ(BLUE, pixel_at(rPixels, W, 60, 60));
	EXPECT_EQ(BLACK, pixel_at(rPixels, W, 66, 10));
	EXPECT_EQ(GL_NO_ERROR, glGetError());
}
