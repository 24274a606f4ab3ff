// The overlay primitives, drawn into a buffer one layout unit per pixel and
// found at their pixels.
#include <GL/gl.h>

#include <wx/font.h>

#include "opengl/GLTestHarness.h"
#include "plugins/opengl/OpenGLGUIDrawInterfaceC.h"

namespace {

// Side of the square read-back buffer in pixels. pixels() reads S * S * 3 bytes, one RGB triple
// per pixel, and lit_near, count_lit and every pixel check index with it.
const int S = 64;
// What pixel_at gives for an untouched pixel, because SetUp clears to black. Any other value
// counts as lit.
const uint32_t BLACK = 0;

class GUIDrawTest : public GLFixture
{
protected:
	void SetUp() override
	{
		GLFixture::SetUp();
		m_pDevice = make_device();
		// Order matters here. The buffer must be the render target before the GUI interface is
		// fetched and the clear runs. begin_draw comes before set_color, so every test starts
		// mid-draw in white unless it picks another colour.
		m_pBuffer = make_buffer(GRAPHICSBUFFER_INIT_READBACK, S, S);
		m_pDevice->set_render_target(m_pBuffer);
		m_pGUI = static_cast<GUIDrawInterfaceC*>(m_pDevice->get_interface(&SUPERCLASS_GUIDRAWINTERFACE));
		const ColorC rBlack(0, 0, 0, 1);
		m_pDevice->clear(15, &rBlack, 1, 0);
		m_pGUI->begin_draw();
		const ColorC rWhite(1, 1, 1, 1);
		m_pGUI->set_color(&rWhite);
	}
	void TearDown() override
	{
		m_pBuffer->release();
		GLFixture::TearDown();
	}
	std::vector<uint8_t> pixels()
	{
		// Ends the draw and flushes before reading back. After calling this, a test must clear if
		// needed and call begin_draw again before drawing more, as the circle and font halves do.
		m_pGUI->end_draw();
		m_pDevice->flush();
		std::vector<uint8_t> r(S * S * 3);
		m_pBuffer->read_pixels(GRAPHICSBUFFER_FORMAT_RGB, r.data());
		return r;
	}
	// Lines leave out their last pixel: shapes are looked for within a pixel.
	static bool lit_near(const std::vector<uint8_t>& rPixels, int x, int y)
	{
		// Checks the 3 x 3 block centred on (x, y) and stops at the first lit pixel.
		for (int dy = -1; dy <= 1; dy++)
			for (int dx = -1; dx <= 1; dx++)
				if (pixel_at(rPixels, S, x + dx, y + dy) != BLACK)
					return true;
		return false;
	}
	static int count_lit(const std::vector<uint8_t>& rPixels)
	{
		// Each non-black pixel in the buffer counts once, so a one-pixel point gives 1 and
		// anything larger shows up as more.
		int n = 0;
		for (int y = 0; y < S; y++)
			for (int x = 0; x < S; x++)
				n += pixel_at(rPixels, S, x, y) != BLACK;
		return n;
	}

	OpenGLBufferC* m_pBuffer = nullptr;
	GUIDrawInterfaceC* m_pGUI = nullptr;
};

}

// Leaves behind depth test, a 1 x 1 scissor, blending, a closed depth mask and a (5, 5) model-view
// shift, as an effect might. begin_draw must undo each of them, so the point lands on pixel (10,
// 20) rather than (15, 25) and is the only lit pixel.
TEST_F(GUIDrawTest, BeginDrawSetsUpLayoutUnitsWhateverAnEffectLeft)
{
	// SetUp already began drawing, so the stray state is set between this end and a fresh begin.
	m_pGUI->end_draw();
	glEnable(GL_DEPTH_TEST);
	glEnable(GL_SCISSOR_TEST);
	glScissor(0, 0, 1, 1);
	glEnable(GL_BLEND);
	glDepthMask(GL_FALSE);
	glMatrixMode(GL_MODELVIEW);
	glTranslatef(5, 5, 0);
	m_pGUI->begin_draw();
	EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST));
	EXPECT_FALSE(glIsEnabled(GL_SCISSOR_TEST));
	EXPECT_FALSE(glIsEnabled(GL_BLEND));
	EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
	GLboolean bMask = GL_FALSE;
	glGetBooleanv(GL_DEPTH_WRITEMASK, &bMask);
	EXPECT_EQ(GL_TRUE, bMask);
	GLint iMode = 0;
	glGetIntegerv(GL_MATRIX_MODE, &iMode);
	EXPECT_EQ(GL_PROJECTION, iMode);
	const Vector2C p(10.5f, 20.5f);
	m_pGUI->draw_point(&p);
	const std::vector<uint8_t> rPixels = pixels();
	EXPECT_EQ(rgb(255, 255, 255), pixel_at(rPixels, S, 10, 20));
	EXPECT_EQ(1, count_lit(rPixels));
}

TEST_F(GUIDrawTest, LinesRectanglesAndLayoutFill)
{
	// Blending would let alpha 0 hide the fill. The checks at 40 and 49 expect full blue.
	const ColorC rLayoutColor(0, 0, 1, 0.0f);
	const BBox2C rLayout(Vector2C(40, 40), Vector2C(50, 50));
	m_pBuffer->get_viewport()->set_layout_rect(&rLayout);
	m_pGUI->fill_layout_rect(&rLayoutColor);
	const ColorC rRed(1, 0, 0, 1);
	m_pGUI->set_color(&rRed);
	// The line runs from x 5.5 to 20.5 on row 30. Pixels 5 to 19 are lit, 20 is the left-out last
	// pixel and 21 lies past the end.
	const Vector2C a(5.5f, 30.5f), b(20.5f, 30.5f);
	m_pGUI->draw_line(&a, &b);
	// Corners on pixel centres give sides on columns 5 and 15 and rows 5 and 12, with (10, 8)
	// inside.
	const Vector2C c(5.5f, 5.5f), d(15.5f, 12.5f);
	m_pGUI->draw_rect(&c, &d);
	const std::vector<uint8_t> rPixels = pixels();
	EXPECT_EQ(rgb(255, 0, 0), pixel_at(rPixels, S, 5, 30));
	EXPECT_EQ(rgb(255, 0, 0), pixel_at(rPixels, S, 19, 30));
	EXPECT_EQ(BLACK, pixel_at(rPixels, S, 21, 30));
	// The outline's four sides, nothing inside.
	EXPECT_EQ(rgb(255, 0, 0), pixel_at(rPixels, S, 10, 5));
	EXPECT_EQ(rgb(255, 0, 0), pixel_at(rPixels, S, 10, 12));
	EXPECT_EQ(rgb(255, 0, 0), pixel_at(rPixels, S, 5, 8));
	EXPECT_EQ(rgb(255, 0, 0), pixel_at(rPixels, S, 15, 8));
	EXPECT_EQ(BLACK, pixel_at(rPixels, S, 10, 8));
	// The layout filled with its colour, the alpha not used.
	EXPECT_EQ(rgb(0, 0, 255), pixel_at(rPixels, S, 40, 40));
	EXPECT_EQ(rgb(0, 0, 255), pixel_at(rPixels, S, 49, 49));
	// The layout rect's max edge is exclusive: 49 is filled, 50 is not.
	EXPECT_EQ(BLACK, pixel_at(rPixels, S, 50, 45));
}

TEST_F(GUIDrawTest, RubberBandIsDottedAndInverts)
{
	const BBox2C rLayout(Vector2C(0, 0), Vector2C(S, S));
	m_pBuffer->get_viewport()->set_layout_rect(&rLayout);
	// The fill becomes 0.2, 0.4, 0.6 times 255, that is 51, 102, 153. An inverted pixel is 255
	// minus each.
	const ColorC rGrey(0.2f, 0.4f, 0.6f, 1);
	m_pGUI->fill_layout_rect(&rGrey);
	const Vector2C a(4.5f, 4.5f), b(60.5f, 40.5f);
	m_pGUI->draw_selection_rect(&a, &b);
	// The band must leave stipple, blending and the current colour as they were for later
	// primitives.
	EXPECT_FALSE(glIsEnabled(GL_LINE_STIPPLE));
	EXPECT_FALSE(glIsEnabled(GL_BLEND));
	GLfloat afColor[4];
	glGetFloatv(GL_CURRENT_COLOR, afColor);
	EXPECT_EQ(1.0f, afColor[0]) << "the colour stays white";
	const std::vector<uint8_t> rPixels = pixels();
	// Along the bottom edge every other pixel is inverted.
	int iInverted = 0, iKept = 0;
	// Columns 6 to 57 keep clear of the corners. Alternation splits these 52 pixels 26 and 26.
	for (int x = 6; x < 58; x++) {
		const uint32_t p = pixel_at(rPixels, S, x, 4);
		iInverted += p == rgb(255 - 51, 255 - 102, 255 - 153);
		iKept += p == rgb(51, 102, 153);
	}
	EXPECT_EQ(26, iInverted);
	EXPECT_EQ(26, iKept);
}

TEST_F(GUIDrawTest, GridPointsAndCircle)
{
	// The expected count of 5 * 2 single pixels, and GL_POINT_SIZE 1 afterwards, mean the grid
	// does not draw at the 3.0 size and leaves 1 set.
	m_pGUI->set_point_size(3.0f);
	m_pGUI->draw_grid(S, 35, 10);
	GLfloat fSize = 0;
	glGetFloatv(GL_POINT_SIZE, &fSize);
	EXPECT_EQ(1.0f, fSize);
	std::vector<uint8_t> rPixels = pixels();
	// A 64 x 35 area at spacing 10 has inner columns 10 to 50 and rows 10 and 20.
	EXPECT_EQ(5 * 2, count_lit(rPixels));
	EXPECT_NE(BLACK, pixel_at(rPixels, S, 10, 10));
	EXPECT_NE(BLACK, pixel_at(rPixels, S, 50, 20));
	EXPECT_EQ(BLACK, pixel_at(rPixels, S, 0, 0)) << "nothing on the edges";

	const ColorC rBlack(0, 0, 0, 1);
	// pixels() ended the draw, so the buffer is cleared and drawing restarted before the circle.
	m_pDevice->clear(GRAPHICSDEVICE_CLEAR_COLOR, &rBlack, 1, 0);
	m_pGUI->begin_draw();
	const Vector2C c(32.5f, 32.5f);
	// Radius 20 around (32.5, 32.5) reaches rows 52 and 12 and columns 52 and 12. The circle also
	// carries crossed diagonals through its centre.
	m_pGUI->draw_circle(&c, 20);
	rPixels = pixels();
	EXPECT_TRUE(lit_near(rPixels, 32, 52)) << "the top of the circle";
	EXPECT_TRUE(lit_near(rPixels, 52, 32));
	EXPECT_TRUE(lit_near(rPixels, 32, 12));
	EXPECT_TRUE(lit_near(rPixels, 12, 32));
	EXPECT_NE(BLACK, pixel_at(rPixels, S, 32, 32)) << "the cross meets at the centre";
	EXPECT_NE(BLACK, pixel_at(rPixels, S, 42, 42)) << "on the 45 degree arm";
	EXPECT_NE(BLACK, pixel_at(rPixels, S, 22, 42)) << "on the 135 degree arm";
	// Points 10 pixels off centre along an axis fall between the diagonal arms and inside the
	// ring, so nothing within a pixel of them may be lit.
	EXPECT_FALSE(lit_near(rPixels, 32, 42)) << "between the arms";
	EXPECT_FALSE(lit_near(rPixels, 42, 32));
}

TEST_F(GUIDrawTest, TextNeedsAFontAndDrawsAtItsBaseline)
{
	const Vector2C p(4, 20);
	m_pGUI->draw_text(&p, "Hello");
	EXPECT_EQ(0, count_lit(pixels())) << "no font yet";

	m_pGUI->begin_draw();
	const wxFont rFont(wxFontInfo(12).Family(wxFONTFAMILY_SWISS));
	m_pGUI->set_font(&rFont);
	// The list base is read through the OpenGL class. The test expects it to be non-zero, with a
	// display list 254 past it.
	const GLuint uBase = static_cast<OpenGLGUIDrawInterfaceC*>(m_pGUI)->get_font_base();
	EXPECT_NE(0u, uBase);
	EXPECT_TRUE(glIsList(uBase + 254));
	m_pGUI->draw_text(&p, "HH");
	std::vector<uint8_t> rPixels = pixels();
	const int iLit = count_lit(rPixels);
	EXPECT_GT(iLit, 10);
	// Capital letters stand on the baseline: lit above it, not below.
	int iBelow = 0, iTop = 0;
	// Counts lit pixels under the baseline row 20 and finds the highest lit row.
	for (int y = 0; y < S; y++)
		for (int x = 0; x < S; x++)
			if (pixel_at(rPixels, S, x, y) != BLACK) {
				iBelow += y < 20;
				iTop = std::max(iTop, y);
			}
	EXPECT_EQ(0, iBelow);
	EXPECT_GT(iTop, 25);

	// A larger font replaces the glyphs in the same lists.
	const ColorC rBlack(0, 0, 0, 1);
	m_pDevice->clear(GRAPHICSDEVICE_CLEAR_COLOR, &rBlack, 1, 0);
	m_pGUI->begin_draw();
	const wxFont rLarge(wxFontInfo(24).Family(wxFONTFAMILY_SWISS));
	m_pGUI->set_font(&rLarge);
	// A second set_font keeps the same base and rebuilds the glyphs in place. Doubling the size
	// should more than double the lit pixels.
	EXPECT_EQ(uBase, static_cast<OpenGLGUIDrawInterfaceC*>(m_pGUI)->get_font_base());
	m_pGUI->draw_text(&p, "HH");
	EXPECT_GT(count_lit(pixels()), 2 * iLit);
}
