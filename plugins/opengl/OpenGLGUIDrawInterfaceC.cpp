/*
 * Draws the layout view's overlays with fixed-function OpenGL in the layout units of the device's
 * current viewport. begin_draw sets an orthographic projection over the visible area and turns off
 * depth testing, blending, texturing and scissoring, and the draw calls then issue immediate-mode
 * primitives in that space. Text goes through a block of 255 display lists built from a wx font.
 * set_font records the font and marks it pending, context_ready builds the lists once the device's
 * context is current, and context_gone deletes or forgets them so that a later context builds them
 * again.
 */
#include "plugins/opengl/OpenGLGUIDrawInterfaceC.h"

#include <cstring>
#include <vector>

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/font.h>
#include <wx/image.h>

#include <GL/glu.h>

#include "plugins/opengl/OpenGLGraphicsDeviceC.h"
#include "plugins/opengl/OpenGLMath.h"
#include "sdk/ViewportInterfaceC.h"

// Size of the list block: one list per byte value 0 to 254, counted from m_uFontBase.
const int FONT_GLYPHS = 255;

OpenGLGUIDrawInterfaceC::OpenGLGUIDrawInterfaceC(OpenGLGraphicsDeviceC* pDevice)
	: m_pDevice(pDevice), m_uFontBase(0), m_bFontPending(false)
{
}

ViewportInterfaceC* OpenGLGUIDrawInterfaceC::current_viewport()
{
	if (!m_pDevice)
		return nullptr;
	// With a render target set, the device answers with the target's viewport, so overlays land in
	// whatever is being drawn into.
	return static_cast<ViewportInterfaceC*>(m_pDevice->get_interface(&SUPERCLASS_VIEWPORT));
}

// Leaves the projection matrix current.
void OpenGLGUIDrawInterfaceC::begin_draw()
{
	ViewportInterfaceC* pViewport = current_viewport();
	if (!pViewport)
		return;
	const BBox2C* pVisible = pViewport->get_visible_area();
	glMatrixMode(GL_MODELVIEW);
	glLoadIdentity();
	glMatrixMode(GL_PROJECTION);
	glLoadIdentity();
	// Example: a visible area of (0,0)-(640,480) maps layout x 0..640 across the viewport and y
	// 0..480 from bottom to top.
	gluOrtho2D(pVisible->min.x, pVisible->max.x, pVisible->min.y, pVisible->max.y);
	glDisable(GL_DEPTH_TEST);
	glDisable(GL_BLEND);
	glDisable(GL_TEXTURE_2D);
	glDisable(GL_SCISSOR_TEST);
	glDepthMask(GL_TRUE);
}

void OpenGLGUIDrawInterfaceC::fill_layout_rect(const ColorC* pColor)
{
	ViewportInterfaceC* pViewport = current_viewport();
	if (!pViewport || !pColor)
		return;
	const BBox2C* pLayout = pViewport->get_layout_rect();
	// Depth writes are off only for this quad, so the fill leaves the depth buffer as it was;
	// begin_draw's state of writes on is restored after.
	glDepthMask(GL_FALSE);
	glColor3f(pColor->m_fR, pColor->m_fG, pColor->m_fB);
	glBegin(GL_QUADS);
	glVertex2f(pLayout->min.x, pLayout->min.y);
	glVertex2f(pLayout->max.x, pLayout->min.y);
	glVertex2f(pLayout->max.x, pLayout->max.y);
	glVertex2f(pLayout->min.x, pLayout->max.y);
	glEnd();
	glDepthMask(GL_TRUE);
}

// Every call rebuilds the glyphs into the same lists, so a new font
// replaces the old one.
void OpenGLGUIDrawInterfaceC::set_font(const void* pFont)
{
	const wxFont* pWxFont = static_cast<const wxFont*>(pFont);
	if (!pWxFont || !pWxFont->IsOk())
		return;
	// A device whose window is not on screen yet has no context to make the
	// lists in: they are made when it first becomes current.
	m_rFont = *pWxFont;
	m_bFontPending = true;
	if (m_pDevice && m_pDevice->ensure_current())
		context_ready();
}

void OpenGLGUIDrawInterfaceC::context_ready()
{
	if (!m_bFontPending)
		return;
	// The block is allocated once and reused for every later font. If glGenLists gives 0, no lists
	// are built and draw_text draws nothing, but the pending mark is still cleared.
	if (!m_uFontBase)
		m_uFontBase = glGenLists(FONT_GLYPHS);
	if (m_uFontBase)
		make_font_lists(m_rFont, m_uFontBase);
	m_bFontPending = false;
}

void OpenGLGUIDrawInterfaceC::context_gone(bool bCurrent)
{
	// Lists can only be deleted in a current context; otherwise they are dropped along with it.
	if (m_uFontBase && bCurrent)
		glDeleteLists(m_uFontBase, FONT_GLYPHS);
	m_uFontBase = 0;
	// A new context of the device makes the lists again.
	m_bFontPending = m_rFont.IsOk();
}

void OpenGLGUIDrawInterfaceC::draw_text(const Vector2C* pPos, const char* szText)
{
	// No lists (no font yet, or no context so far) means text is skipped.
	if (!m_uFontBase || !szText)
		return;
	glRasterPos2f(pPos->x, pPos->y);
	glListBase(m_uFontBase);
	// Each byte n calls list base + n, and each glyph's bitmap moves the raster position on, so
	// the characters follow one another.
	glCallLists((GLsizei)std::strlen(szText), GL_UNSIGNED_BYTE, szText);
}

void OpenGLGUIDrawInterfaceC::set_color(const ColorC* pColor)
{
	if (pColor)
		glColor4f(pColor->m_fR, pColor->m_fG, pColor->m_fB, pColor->m_fA);
}

void OpenGLGUIDrawInterfaceC::set_point_size(float fSize)
{
	glPointSize(fSize);
}

void OpenGLGUIDrawInterfaceC::draw_line(const Vector2C* pA, const Vector2C* pB)
{
	glBegin(GL_LINES);
	glVertex2f(pA->x, pA->y);
	glVertex2f(pB->x, pB->y);
	glEnd();
}

void OpenGLGUIDrawInterfaceC::draw_point(const Vector2C* pPos)
{
	glBegin(GL_POINTS);
	glVertex2f(pPos->x, pPos->y);
	glEnd();
}

void OpenGLGUIDrawInterfaceC::draw_grid(float fWidth, float fHeight, float fSpacing)
{
	// Blending makes the alpha of the colour last set apply to the grid dots.
	glEnable(GL_BLEND);
	glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
	glPointSize(1.0f);
	glBegin(GL_POINTS);
	for_each_grid_point(fWidth, fHeight, fSpacing, [](float fX, float fY) { glVertex2f(fX, fY); });
	glEnd();
	glDisable(GL_BLEND);
}

// A dotted outline that inverts what lies beneath.
void OpenGLGUIDrawInterfaceC::draw_selection_rect(const Vector2C* pA, const Vector2C* pB)
{
	glLineStipple(1, 0x5555);
	glEnable(GL_LINE_STIPPLE);
	glEnable(GL_BLEND);
	// Each covered pixel becomes (1 - destination) times white, so a channel of 0.2 turns into 0.8
	// and the outline shows on any background.
	glBlendFunc(GL_ONE_MINUS_DST_COLOR, GL_ZERO);
	glColor3ub(255, 255, 255);
	draw_rect(pA, pB);
	glDisable(GL_LINE_STIPPLE);
	glDisable(GL_BLEND);
}

void OpenGLGUIDrawInterfaceC::draw_rect(const Vector2C* pA, const Vector2C* pB)
{
	glBegin(GL_LINE_LOOP);
	glVertex2f(pA->x, pA->y);
	glVertex2f(pB->x, pA->y);
	glVertex2f(pB->x, pB->y);
	glVertex2f(pA->x, pB->y);
	glEnd();
}

// A circle with a diagonal cross through its centre.
void OpenGLGUIDrawInterfaceC::draw_circle(const Vector2C* pCenter, float fRadius)
{
	Vector2C aPoints[16];
	circle_points(*pCenter, fRadius, aPoints);
	glBegin(GL_LINES);
	// Points 2 and 10, and 6 and 14, lie half the array apart and give the two strokes of the
	// cross.
	glVertex2f(aPoints[2].x, aPoints[2].y);
	glVertex2f(aPoints[10].x, aPoints[10].y);
	glVertex2f(aPoints[6].x, aPoints[6].y);
	glVertex2f(aPoints[14].x, aPoints[14].y);
	glEnd();
	glBegin(GL_LINE_LOOP);
	for (const Vector2C& p : aPoints)
		glVertex2f(p.x, p.y);
	glEnd();
}

void make_font_lists(const wxFont& rFont, GLuint uBase)
{
	// All glyphs are drawn side by side into one strip and cut out again.
	wxBitmap rProbe(1, 1);
	wxMemoryDC rDC(rProbe);
	rDC.SetFont(rFont);
	const wxFontMetrics rMetrics = rDC.GetFontMetrics();
	// At least one row, so every bitmap and the strip have a height.
	const int iHeight = rMetrics.height > 0 ? rMetrics.height : 1;
	const int iDescent = rMetrics.descent;

	wxString asGlyph[FONT_GLYPHS];
	int aiX[FONT_GLYPHS], aiWidth[FONT_GLYPHS];
	// The strip starts at x 1 and leaves a one-pixel gap after each glyph: widths 5 and 7 give x 1
	// and 7 and a strip 15 wide.
	int iStripWidth = 1;
	for (int c = 0; c < FONT_GLYPHS; c++) {
		aiX[c] = iStripWidth;
		aiWidth[c] = 0;
		// Control characters have no glyph.
		if (c < 32 || (c >= 127 && c < 160))
			continue;
		asGlyph[c] = wxString(wxUniChar((unsigned)c));
		wxCoord w = 0, h = 0;
		rDC.GetTextExtent(asGlyph[c], &w, &h);
		aiWidth[c] = w;
		iStripWidth += w + 1;
	}
	// The 1x1 probe only served for measuring and is released before the strip is selected.
	rDC.SelectObject(wxNullBitmap);

	wxBitmap rStrip(iStripWidth, iHeight, 24);
	rDC.SelectObject(rStrip);
	// White text on black lets the red channel alone tell ink from background.
	rDC.SetBackground(*wxBLACK_BRUSH);
	rDC.Clear();
	rDC.SetFont(rFont);
	rDC.SetTextForeground(*wxWHITE);
	rDC.SetBackgroundMode(wxTRANSPARENT);
	for (int c = 0; c < FONT_GLYPHS; c++)
		if (aiWidth[c] > 0)
			rDC.DrawText(asGlyph[c], aiX[c], 0);
	rDC.SelectObject(wxNullBitmap);
	const wxImage rImage = rStrip.ConvertToImage();

	// Unpack state is saved and restored around the upload; an alignment of 1 matches rows packed
	// into whole bytes with no padding.
	glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
	glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
	glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
	glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
	glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
	glPixelStorei(GL_UNPACK_LSB_FIRST, GL_FALSE);
	std::vector<GLubyte> rBits;
	for (int c = 0; c < FONT_GLYPHS; c++) {
		const int w = aiWidth[c];
		// Example: a glyph 10 wide needs 2 bytes per row. The extra byte keeps the buffer
		// non-empty for glyphs of width 0.
		const int iRowBytes = (w + 7) / 8;
		rBits.assign((size_t)iRowBytes * iHeight + 1, 0);
		// Bitmaps run bottom row first, most significant bit leftmost.
		for (int r = 0; r < iHeight && w > 0; r++) {
			// Image row 0 is the top of the strip, while the bitmap's first row is its bottom.
			const int y = iHeight - 1 - r;
			for (int x = 0; x < w; x++)
				if (rImage.GetRed(aiX[c] + x, y) > 127)
					rBits[(size_t)r * iRowBytes + x / 8] |= (GLubyte)(0x80 >> (x % 8));
		}
		glNewList(uBase + c, GL_COMPILE);
		// A y origin equal to the descent puts the bottom row that many pixels below the raster
		// position, on the baseline, and the x move of w advances to the next glyph. Width 0 gives
		// an empty bitmap.
		glBitmap(w, w > 0 ? iHeight : 0, 0.0f, (float)iDescent, (float)w, 0.0f, rBits.data());
		glEndList();
	}
	glPopClientAttrib();
}
