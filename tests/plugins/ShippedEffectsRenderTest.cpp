// The shipped effects and the JPEG importer drawing through the OpenGL
// driver, found at their pixels in a read-back buffer one layout unit per
// pixel (rows from the bottom, as the layout's y grows upwards).
#include <cstdlib>
#include <functional>
#include <memory>

#include <GL/gl.h>

#include "common/SceneFiles.h"
#include "common/TestImportableC.h"
#include "opengl/GLTestHarness.h"
#include "plugins/JpegMaker.h"
#include "plugins/effects/AlphaTresholdEffectC.h"
#include "plugins/effects/GlowEffectC.h"
#include "plugins/jpeg/KestrinortC.h"
#include "sdk/ColorParamC.h"
#include "sdk/DeviceContextC.h"
#include "sdk/FileListC.h"
#include "sdk/FileParamC.h"
#include "sdk/FloatParamC.h"
#include "sdk/IntParamC.h"
#include "sdk/TimeContextC.h"

namespace {

void set_real(FloatParamC* pParam, float f)
{
	pParam->set_val(0, &f);
}

void set_int(IntParamC* pParam, int32_t i)
{
	pParam->set_val(0, &i);
}

void set_color(ColorParamC* pParam, const ColorC& c)
{
	pParam->set_val(0, &c);
}

// Each channel within one step of the expected value.
::testing::AssertionResult near_rgb(uint32_t ui32Got, int r, int g, int b)
{
	const int gr = (int)(ui32Got >> 16) & 255, gg = (int)(ui32Got >> 8) & 255, gb = (int)ui32Got & 255;
	if (std::abs(gr - r) <= 1 && std::abs(gg - g) <= 1 && std::abs(gb - b) <= 1)
		return ::testing::AssertionSuccess();
	return ::testing::AssertionFailure() << "got (" << gr << ", " << gg << ", " << gb << "), expected (" << r << ", "
										 << g << ", " << b << ")";
}

class ShippedGLTest : public GLHostFixture
{
protected:
	// One host frame: the background cleared to a grey, whatever fBeneath
	// draws, then the effect, inside the state bracket.
	std::vector<uint8_t> draw(EffectC* pEffect, float fGrey, const std::function<void()>& fBeneath = nullptr)
	{
		m_pDevice->set_render_target(m_pTarget);
		const ColorC rBack(fGrey, fGrey, fGrey, 1);
		m_pDevice->begin_frame();
		m_pDevice->clear(15, &rBack, 1, 0);
		if (fBeneath) {
			m_pDevice->push_state();
			fBeneath();
			m_pDevice->pop_state();
		}
		m_pDevice->push_state();
		pEffect->render(0, m_pContext.get(), &m_rTime);
		m_pDevice->pop_state();
		m_pDevice->end_frame();
		m_pDevice->flush();
		std::vector<uint8_t> r((size_t)W * H * 3);
		m_pTarget->read_pixels(GRAPHICSBUFFER_FORMAT_RGB, r.data());
		m_pDevice->set_render_target(nullptr);
		return r;
	}

	FileHandleC* add_jpeg(JpegKindE eKind, int w, int h, RgbS rTop, RgbS rBottom)
	{
		const std::vector<uint8_t> rFile = make_jpeg(eKind, w, h, rTop, rBottom, 100);
		KestrinortC* pJpeg = new KestrinortC;
		EXPECT_TRUE(pJpeg->set_bytes(rFile.data(), rFile.size()));
		return m_pList->add_file(pJpeg, nullptr);
	}

	// A rectangle in layout units, plain colour, on the whole target.
	void fill_rect(float x0, float y0, float x1, float y1, float fGrey)
	{
		const BBox2C rAll(Vector2C(0, 0), Vector2C(W, H));
		m_pTarget->get_viewport()->set_ortho(&rAll, 0, W, H, 0, -1, 1);
		glDisable(GL_TEXTURE_2D);
		glDisable(GL_BLEND);
		glColor3f(fGrey, fGrey, fGrey);
		glBegin(GL_QUADS);
		glVertex2f(x0, y0);
		glVertex2f(x1, y0);
		glVertex2f(x1, y1);
		glVertex2f(x0, y1);
		glEnd();
	}
};

}

TEST_F(ShippedGLTest, AlphaTresholdBlendModesOverTheBackground)
{
	// No image: a 50 x 50 square at (80, 60) in the fill colour, over grey 64.
	AlphaTresholdEffectC rEffect;
	set_vector(rEffect.position(), 80, 60);
	set_real(rEffect.treshold(), 255);
	set_color(rEffect.fill_color(), ColorC(1, 0.5f, 0, 1));
	struct CaseS
	{
		const char* szName;
		int32_t i32Mode;
		int r, g, b;
	};
	const CaseS rCases[] = {
		{ "Normal replaces", 0, 255, 128, 0 },
		{ "Add adds", 1, 255, 192, 64 },
		{ "Mult adds the product", 2, 128, 96, 64 },
	};
	for (const CaseS& c : rCases) {
		SCOPED_TRACE(c.szName);
		set_int(rEffect.render_mode(), c.i32Mode);
		const std::vector<uint8_t> rPixels = draw(&rEffect, 64.0f / 255);
		EXPECT_TRUE(near_rgb(pixel_at(rPixels, W, 56, 36), c.r, c.g, c.b));
		EXPECT_TRUE(near_rgb(pixel_at(rPixels, W, 104, 84), c.r, c.g, c.b));
		EXPECT_TRUE(near_rgb(pixel_at(rPixels, W, 54, 60), 64, 64, 64)) << "outside the square";
		EXPECT_TRUE(near_rgb(pixel_at(rPixels, W, 80, 86), 64, 64, 64)) << "outside the square";
	}
}

// An "Image" that names a file of another family (as a document with any
// filter stored may) draws as if there were no image, instead of reading
// the file as a picture.
TEST_F(ShippedGLTest, EffectsDrawWithoutAnImageWhenTheFileIsNoPicture)
{
	AlphaTresholdEffectC rTreshold;
	set_vector(rTreshold.position(), 60, 60);
	set_real(rTreshold.treshold(), 255);
	GlowEffectC rGlow;
	set_vector(rGlow.position(), 80, 60);
	struct CaseS
	{
		const char* szName;
		EffectC* pEffect;
		FileParamC* pImage;
	};
	const CaseS rCases[] = {
		{ "Alpha Treshold", &rTreshold, rTreshold.image() },
		{ "Image Glow", &rGlow, rGlow.image() },
	};
	FileHandleC* pSound = m_pList->add_file(new TestImportableC(ClassIdC(0x7e57, 1), SUPERCLASS_IMPORT), nullptr);
	auto beneath = [&]() { fill_rect(0, 0, 70, H, 0.6f); };
	for (const CaseS& c : rCases) {
		SCOPED_TRACE(c.szName);
		const std::vector<uint8_t> rPlain = draw(c.pEffect, 0.25f, beneath);
		c.pImage->set_super_class_filter(NULL_SUPERCLASS);
		c.pImage->set_file(0, pSound);
		ASSERT_EQ(c.pImage->get_file(0), pSound);
		EXPECT_EQ(draw(c.pEffect, 0.25f, beneath), rPlain);
	}
}

TEST_F(ShippedGLTest, AlphaTresholdKeepsFragmentsUpToTresholdOver255)
{
	// A fill alpha of 128 / 255: drawn from treshold 128 on, not at 127.
	AlphaTresholdEffectC rEffect;
	set_vector(rEffect.position(), 80, 60);
	ColorC rFill(0, 0, 0, 0);
	rFill.set_bytes(0, 255, 0, 128);
	set_color(rEffect.fill_color(), rFill);
	set_real(rEffect.treshold(), 127);
	EXPECT_TRUE(near_rgb(pixel_at(draw(&rEffect, 0), W, 80, 60), 0, 0, 0));
	set_real(rEffect.treshold(), 128);
	EXPECT_TRUE(near_rgb(pixel_at(draw(&rEffect, 0), W, 80, 60), 0, 255, 0));

	// A greyscale picture is an alpha mask: its upper half 64, lower 192.
	// The fill colour shows where the mask is at most the treshold.
	rEffect.image()->set_file(0, add_jpeg(JPEG_GREY, 64, 64, { 64, 0, 0 }, { 192, 0, 0 }));
	set_color(rEffect.fill_color(), ColorC(1, 0, 0, 1));
	struct CaseS
	{
		float fTreshold;
		bool bUpper, bLower;
	};
	const CaseS rCases[] = { { 60, false, false }, { 68, true, false }, { 188, true, false }, { 196, true, true } };
	for (const CaseS& c : rCases) {
		SCOPED_TRACE(c.fTreshold);
		set_real(rEffect.treshold(), c.fTreshold);
		const std::vector<uint8_t> rPixels = draw(&rEffect, 0);
		// The box is the picture's size: (48, 28) - (112, 92).
		EXPECT_EQ(pixel_at(rPixels, W, 80, 80), c.bUpper ? rgb(255, 0, 0) : 0u);
		EXPECT_EQ(pixel_at(rPixels, W, 80, 40), c.bLower ? rgb(255, 0, 0) : 0u);
	}
	EXPECT_EQ(rEffect.get_bbox().min, Vector2C(48, 28));
}

TEST_F(ShippedGLTest, JpegPictureShowsUprightAndOpaqueOnlyAtFullTreshold)
{
	AlphaTresholdEffectC rEffect;
	set_vector(rEffect.position(), 80, 60);
	rEffect.image()->set_file(0, add_jpeg(JPEG_RGB_444, 64, 64, { 255, 0, 0 }, { 0, 0, 255 }));
	set_int(rEffect.filter_mode(), 1);
	// An RGB picture has alpha 1 everywhere: hidden below 255.
	set_real(rEffect.treshold(), 254);
	EXPECT_EQ(pixel_at(draw(&rEffect, 0), W, 80, 80), 0u);
	set_real(rEffect.treshold(), 255);
	const std::vector<uint8_t> rPixels = draw(&rEffect, 0);
	EXPECT_TRUE(near_rgb(pixel_at(rPixels, W, 80, 85), 255, 0, 0)) << "the file's top row is at the top";
	EXPECT_TRUE(near_rgb(pixel_at(rPixels, W, 80, 35), 0, 0, 255));
}

TEST_F(ShippedGLTest, JpegTextureIsReleasedWithTheDeviceAndMadeAgain)
{
	FileHandleC* pFile = add_jpeg(JPEG_RGB_420, 40, 20, { 255, 255, 255 }, { 0, 0, 0 });
	KestrinortC* pJpeg = static_cast<KestrinortC*>(pFile->get_importable());
	m_pDevice->activate();
	pJpeg->initialize(1, m_pContext.get(), &m_rTime);
	const uint32_t ui32First = pJpeg->get_texture();
	EXPECT_NE(ui32First, 0u);
	EXPECT_TRUE(glIsTexture(ui32First));
	pJpeg->initialize(2, m_pContext.get(), &m_rTime);
	EXPECT_EQ(pJpeg->get_texture(), 0u);
	EXPECT_FALSE(glIsTexture(ui32First));
	pJpeg->bind_texture(m_pDevice, TEXTURE_FLAG_LINEAR);
	EXPECT_NE(pJpeg->get_texture(), 0u);
	// 40 x 20 goes up as 32 x 16.
	GLint iWidth = 0, iHeight = 0;
	glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &iWidth);
	glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &iHeight);
	EXPECT_EQ(iWidth, 32);
	EXPECT_EQ(iHeight, 16);
}

TEST_F(ShippedGLTest, GlowLandsWhereThePictureBeneathIsBright)
{
	// The box (55, 35) - (105, 85); grey 153 beneath its left part, black
	// elsewhere. Sample count 0: a 16 x 16 grid, one point every 50 / 15.
	GlowEffectC rEffect;
	set_vector(rEffect.position(), 80, 60);
	set_real(rEffect.sample_count(), 0);
	set_color(rEffect.color(), ColorC(1, 0, 0, 1));
	auto beneath = [&]() { fill_rect(0, 0, 70, H, 0.6f); };
	struct CaseS
	{
		const char* szName;
		int32_t i32Mode;
		int r, g, b;
	};
	// Normal: the sample times the colour; Add: added to what is there.
	const CaseS rCases[] = { { "Normal", 0, 153, 0, 0 }, { "Add", 1, 255, 153, 153 } };
	for (const CaseS& c : rCases) {
		SCOPED_TRACE(c.szName);
		set_int(rEffect.render_mode(), c.i32Mode);
		const std::vector<uint8_t> rPixels = draw(&rEffect, 0, beneath);
		// Grid point (0, 0) and (3, 3) lie on the grey.
		EXPECT_TRUE(near_rgb(pixel_at(rPixels, W, 55, 35), c.r, c.g, c.b));
		EXPECT_TRUE(near_rgb(pixel_at(rPixels, W, 65, 45), c.r, c.g, c.b));
		// Grid point (12, 6) lies on black: nothing drawn there.
		EXPECT_EQ(pixel_at(rPixels, W, 95, 55), 0u);
	}
	// Treshold above the grey: nothing at all.
	set_real(rEffect.treshold(), 0.7f);
	EXPECT_TRUE(near_rgb(pixel_at(draw(&rEffect, 0, beneath), W, 55, 35), 153, 153, 153));
}

TEST_F(ShippedGLTest, GlowJitterRepeatsForTheSameTime)
{
	GlowEffectC rEffect;
	set_vector(rEffect.position(), 80, 60);
	set_real(rEffect.randomness(), 1);
	set_real(rEffect.treshold(), 0);
	auto beneath = [&]() { fill_rect(0, 0, 80, H, 1.0f); };
	const std::vector<uint8_t> rFirst = draw(&rEffect, 0, beneath);
	// Both passes advance the state twice per sample from t, pass 2 again
	// from t: afterwards it stands 2 n q steps after t.
	size_t n = 0, q = 0;
	GlowEffectC::grid_size(50, 50, 0.5f, &n, &q);
	uint32_t ui32Expected = 0;
	for (size_t i = 0; i < 2 * n * q; i++)
		ui32Expected = ui32Expected * 22695477u + 1u;
	EXPECT_EQ(GlowEffectC::jitter_state(), ui32Expected);
	GlowEffectC::jitter_state() = 12345;
	EXPECT_EQ(draw(&rEffect, 0, beneath), rFirst);
}

TEST(GlowGrid, SidesFollowTheSampleCountAndTheBoxShape)
{
	struct CaseS
	{
		float fWidth, fHeight, fCount;
		size_t n, q;
	};
	const CaseS rCases[] = {
		{ 50, 50, 0, 16, 16 },
		{ 50, 50, 1, 80, 80 },
		{ 50, 100, 0.5f, 48, 96 },
		{ 0, 50, 0.5f, 48, 48 },     // no width: aspect 1
		{ 50, 1, 0.5f, 48, 2 },      // raised to 2
		{ 1, 1e9f, 1, 80, GlowEffectC::MAX_GRID_SIDE },
		{ 50, 50, 1e30f, GlowEffectC::MAX_GRID_SIDE, GlowEffectC::MAX_GRID_SIDE },
	};
	for (const CaseS& c : rCases) {
		size_t n = 0, q = 0;
		GlowEffectC::grid_size(c.fWidth, c.fHeight, c.fCount, &n, &q);
		EXPECT_EQ(n, c.n) << c.fWidth << " x " << c.fHeight << " at " << c.fCount;
		EXPECT_EQ(q, c.q) << c.fWidth << " x " << c.fHeight << " at " << c.fCount;
	}
}

TEST(AlphaTresholdFrame, TransformMovesByPivotRotatesScalesThenPlaces)
{
	AlphaTresholdEffectC rEffect;
	set_real(rEffect.rotation(), 90);
	rEffect.render(0, nullptr, nullptr);
	EXPECT_NEAR(rEffect.get_corner(1).x, 25, 1e-4);
	EXPECT_NEAR(rEffect.get_corner(1).y, 25, 1e-4);

	set_vector(rEffect.pivot(), 10, 0);
	set_vector(rEffect.scale(), 2, 1);
	set_vector(rEffect.position(), 80, 60);
	rEffect.render(0, nullptr, nullptr);
	// (-25, -25) + (10, 0) = (-15, -25); turned 90 degrees: (25, -15);
	// scaled: (50, -15); placed: (130, 45).
	EXPECT_NEAR(rEffect.get_corner(0).x, 130, 1e-3);
	EXPECT_NEAR(rEffect.get_corner(0).y, 45, 1e-3);
	EXPECT_EQ(rEffect.get_default_param(DEFAULT_PARAM_ROTATION), rEffect.rotation());
	EXPECT_EQ(rEffect.get_default_param(DEFAULT_PARAM_PIVOT), rEffect.pivot());
	EXPECT_EQ(rEffect.get_default_param(0), nullptr);
}
