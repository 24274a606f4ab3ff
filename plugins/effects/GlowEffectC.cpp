/*
 * Defines a glow effect that samples, on a grid, the frame buffer already drawn under its box. It
 * then draws a square at each grid point whose sample is bright enough, tinted by the colour and
 * optionally textured with an image. grid_size turns the sample count and the box's aspect into
 * columns and rows, and m_rSamples holds one colour per grid cell between the read pass and the
 * draw pass. A file-wide jitter state is seeded from the time on each render and rewound between
 * the passes, so both passes displace each point by the same amount. A static table registers the
 * class with the OpenGL device as its one required class.
 */
#include "plugins/effects/GlowEffectC.h"

#include <cmath>

#include <GL/gl.h>

#include "sdk/ColorParamC.h"
#include "sdk/DeviceContextC.h"
#include "sdk/FileHandleC.h"
#include "sdk/FileParamC.h"
#include "sdk/FloatParamC.h"
#include "sdk/GizmoC.h"
#include "sdk/ImportableImageC.h"
#include "sdk/IntParamC.h"
#include "sdk/Vector2ParamC.h"
#include "sdk/ViewportInterfaceC.h"

namespace {

// This state is shared by all glow instances; render seeds it with the time, so the same time
// always gives the same jitter pattern.
uint32_t g_ui32Jitter = 0;

// Two advances: the x and the y offset, each in -1 .. 1.
void next_jitter(uint32_t& rState, float* pX, float* pY)
{
	// Each advance is a 32-bit linear congruential step; the top 16 bits, 0 to 65535, map to a
	// range from -1 up to just under 1.
	rState = rState * 22695477u + 1u;
	const uint32_t u = rState >> 16;
	rState = rState * 22695477u + 1u;
	const uint32_t w = rState >> 16;
	*pX = (float)u * (1.0f / 32768.0f) - 1.0f;
	*pY = (float)w * (1.0f / 32768.0f) - 1.0f;
}

// Clamps a grid side to between 2 and MAX_GRID_SIDE and truncates fractions: 47.9 gives 47, while
// 1.5 or NaN give 2. The minimum of 2 keeps the n - 1 and q - 1 divisors in render nonzero.
size_t grid_side(double dValue)
{
	// Compared as a double first: a huge or NaN value must not reach the
	// integer conversion.
	if (!(dValue >= 2.0))
		return 2;
	if (dValue >= (double)GlowEffectC::MAX_GRID_SIDE)
		return GlowEffectC::MAX_GRID_SIDE;
	return (size_t)(int)dValue;
}

}

GlowEffectC::GlowEffectC()
	: m_fSampleCount(0), m_fTreshold(0), m_fGlowSize(0), m_fRandomness(0), m_i32RenderMode(0), m_rColor(1, 1, 1, 1)
{
	const Vector2C rNone(0, 0);
	m_pTransform->add_param(
		Vector2ParamC::create(m_pTransform, "Position", Vector2C(0, 0), PARAM_POSITION, 0x81, true, rNone, rNone, 0.1f));
	m_pTransform->add_param(
		Vector2ParamC::create(m_pTransform, "Pivot", Vector2C(0, 0), PARAM_PIVOT, 0x301, true, rNone, rNone, 0.1f));
	m_pTransform->add_param(
		Vector2ParamC::create(m_pTransform, "Scale", Vector2C(1, 1), PARAM_SCALE, 0x21, true, rNone, rNone, 0.01f));

	m_pAttributes->add_param(
		FloatParamC::create(m_pAttributes, "Sample Count", 0.5f, PARAM_SAMPLE_COUNT, 0x21, true, 0, 1, 0.01f));
	m_pAttributes->add_param(
		FloatParamC::create(m_pAttributes, "Treshold", 0.5f, PARAM_TRESHOLD, 0x21, true, 0, 1, 0.01f));
	m_pAttributes->add_param(
		FloatParamC::create(m_pAttributes, "Randomness", 0, PARAM_RANDOMNESS, 0x21, true, 0, 1, 0.01f));
	m_pAttributes->add_param(
		FloatParamC::create(m_pAttributes, "Glow Size", 1.0f, PARAM_GLOW_SIZE, 1, true, 0, 0, 1.0f));
	IntParamC* pMode = IntParamC::create(m_pAttributes, "Render Mode", 0, PARAM_RENDER_MODE, 2, true, 0, 1, 1.0f);
	pMode->add_label(0, "Normal");
	pMode->add_label(1, "Add");
	m_pAttributes->add_param(pMode);
	const ColorC rWhite(1, 1, 1, 1);
	m_pAttributes->add_param(ColorParamC::create(m_pAttributes, "Color", &rWhite, PARAM_COLOR, 0x10, true));
	m_pAttributes->add_param(FileParamC::create(
		m_pAttributes, "Image", SUPERCLASS_IMAGE_IMPORT, NULL_CLASSID, PARAM_IMAGE, 8, false));
}

GlowEffectC::GlowEffectC(EditableC* pSnapshotSource)
	: TransformEffectC(pSnapshotSource), m_fSampleCount(0), m_fTreshold(0), m_fGlowSize(0), m_fRandomness(0),
	  m_i32RenderMode(0), m_rColor(1, 1, 1, 1)
{
}

DataBlockC* GlowEffectC::create()
{
	return new GlowEffectC;
}

EditableC* GlowEffectC::create(EditableC* pSource)
{
	return new GlowEffectC(pSource);
}

ClassIdC GlowEffectC::get_class_id() const
{
	return CLASS_IMAGE_GLOW;
}

const char* GlowEffectC::get_class_name() const
{
	return "Image Glow";
}

void GlowEffectC::set_default_file(int32_t, FileHandleC*)
{
}

ParamC* GlowEffectC::get_default_param(int32_t i32Kind) const
{
	switch (i32Kind) {
	case DEFAULT_PARAM_POSITION:
		return position();
	case DEFAULT_PARAM_SCALE:
		return scale();
	case DEFAULT_PARAM_PIVOT:
		return pivot();
	default:
		return nullptr;
	}
}

void GlowEffectC::initialize(uint32_t, DeviceContextC*, TimeContextC*)
{
}

uint32_t& GlowEffectC::jitter_state()
{
	return g_ui32Jitter;
}

void GlowEffectC::grid_size(float fBoxWidth, float fBoxHeight, float fSampleCount, size_t* pColumns, size_t* pRows)
{
	// The aspect a is height over width, and 1 for a zero-width box; rows follow the aspect so
	// that cells stay near square.
	const float a = fBoxWidth != 0.0f ? std::fabs(fBoxHeight) / std::fabs(fBoxWidth) : 1.0f;
	// A sample count of 0 to 1 maps to a factor of 0.2 to 1, so columns run from 16 to 80 before
	// clamping. For example, a count of 0.5 and a 100 x 50 box give f = 0.6, so 48 columns and 24
	// rows.
	const float f = fSampleCount * 0.8f + 0.2f;
	*pColumns = grid_side((double)(f * 80.0f));
	*pRows = grid_side((double)(a * f * 80.0f));
}

void GlowEffectC::render(int32_t i32Time, DeviceContextC* pDevice, TimeContextC* pTime)
{
	Vector2C rPosition, rPivot, rScale;
	position()->get_val(i32Time, &rPosition);
	pivot()->get_val(i32Time, &rPivot);
	scale()->get_val(i32Time, &rScale);
	Matrix2C rPivotM, rScaleM, rPositionM;
	rPivotM.set_trans(rPivot);
	rScaleM.set_scale(rScale);
	rPositionM.set_trans(rPosition);
	// This effect has no rotation parameter; the box is a fixed 50 x 50 before scaling.
	set_frame(rPivotM * rScaleM * rPositionM, 25.0f, 25.0f);

	sample_count()->get_val(i32Time, &m_fSampleCount);
	treshold()->get_val(i32Time, &m_fTreshold);
	randomness()->get_val(i32Time, &m_fRandomness);
	glow_size()->get_val(i32Time, &m_fGlowSize);
	render_mode()->get_val(i32Time, &m_i32RenderMode);
	color()->get_val(i32Time, &m_rColor);
	// Seeding from the time means a frame drawn again at the same time picks the same points.
	g_ui32Jitter = (uint32_t)i32Time;

	DeviceInterfaceC* pGraphics = pDevice ? pDevice->find_interface_by_class(CLASS_OPENGL_DEVICE) : nullptr;
	ViewportInterfaceC* pViewport =
		pGraphics ? static_cast<ViewportInterfaceC*>(pGraphics->get_interface(&SUPERCLASS_VIEWPORT)) : nullptr;
	// A missing device, OpenGL interface or viewport ends the render here after the parameters are
	// cached.
	if (!pViewport)
		return;
	pViewport->set_ortho(&m_rBBox, m_rBBox.min.x, m_rBBox.max.x, m_rBBox.max.y, m_rBBox.min.y, -1, 1);

	size_t n = 0, q = 0;
	grid_size(m_rBBox.max.x - m_rBBox.min.x, m_rBBox.max.y - m_rBBox.min.y, m_fSampleCount, &n, &q);
	// The sample buffer only grows; cells past n * q keep old colours but are never read.
	if (m_rSamples.size() < n * q)
		m_rSamples.resize(n * q, ColorC(0, 0, 0, 1));

	// Pass 1: the frame buffer beneath, in pixels. The viewport counts
	// logical pixels; on a scaled display the surface has more, and the
	// reads must land where the drawing did.
	Vector2C o, rMax;
	pViewport->layout_to_client(&o, &m_rBBox.min);
	pViewport->layout_to_client(&rMax, &m_rBBox.max);
	GLint aiSurface[4] = { 0, 0, pViewport->get_width(), pViewport->get_height() };
	// The query replaces the logical-size defaults with the GL viewport's x, y, width and height
	// in surface pixels.
	glGetIntegerv(GL_VIEWPORT, aiSurface);
	// This is the scale from logical to surface pixels; an 800-wide view on a 1600-wide surface
	// gives sx = 2. A zero-size viewport keeps a scale of 1.
	const float sx = pViewport->get_width() > 0 ? (float)aiSurface[2] / (float)pViewport->get_width() : 1.0f;
	const float sy = pViewport->get_height() > 0 ? (float)aiSurface[3] / (float)pViewport->get_height() : 1.0f;
	auto to_surface = [&](const Vector2C& v) {
		return Vector2C(v.x * sx + (float)aiSurface[0], v.y * sy + (float)aiSurface[1]);
	};
	o = to_surface(o);
	Vector2C d = to_surface(rMax) - o;
	// The jitter reaches at most 0.6 of the box span divided by the column or row count, times the
	// randomness.
	float jx = d.x / (float)n * 0.6f, jy = d.y / (float)q * 0.6f;
	// The start of the sequence is kept so that pass 2 can rewind to it.
	const uint32_t ui32Start = g_ui32Jitter;
	const int32_t i32SurfaceW = aiSurface[0] + aiSurface[2], i32SurfaceH = aiSurface[1] + aiSurface[3];
	// Rows are packed byte by byte, so a 3-byte RGB read fits rPixel exactly.
	glPixelStorei(GL_PACK_ALIGNMENT, 1);
	for (size_t j = 0; j < q; j++) {
		for (size_t i = 0; i < n; i++) {
			// Points run from the box's minimum corner at i = 0 to its maximum corner at i = n -
			// 1.
			float x = (float)i / (float)(n - 1) * d.x + o.x;
			float y = (float)j / (float)(q - 1) * d.y + o.y;
			if (m_fRandomness > 0) {
				float u = 0, w = 0;
				next_jitter(g_ui32Jitter, &u, &w);
				x += u * m_fRandomness * jx;
				y += w * m_fRandomness * jy;
			}
			uint8_t rPixel[3] = { 0, 0, 0 };
			// Outside the surface reads as black, never as stray memory.
			if (x >= 0 && y >= 0 && x < (float)i32SurfaceW && y < (float)i32SurfaceH)
				glReadPixels((int)x, (int)y, 1, 1, GL_RGB, GL_UNSIGNED_BYTE, rPixel);
			// Samples are stored row by row at j * n + i, the same index the draw pass reads.
			m_rSamples[j * n + i] = ColorC(rPixel[0] / 255.0f, rPixel[1] / 255.0f, rPixel[2] / 255.0f, 1);
		}
	}

	glEnable(GL_BLEND);
	glDisable(GL_LIGHTING);
	glDisable(GL_DEPTH_TEST);
	glDisable(GL_TEXTURE_2D);
	FileHandleC* pFile = nullptr;
	int32_t i32Local = 0;
	// The image is fetched only once the reads are done; with no image, the squares are drawn
	// flat.
	image()->get_file(i32Time, &pFile, &i32Local);
	ImportableImageC* pImage = ImportableImageC::of_file(pFile);
	if (pImage) {
		pImage->eval_state(i32Local, pDevice, pTime);
		glEnable(GL_TEXTURE_2D);
		pImage->bind_texture(pGraphics, TEXTURE_FLAG_LINEAR | TEXTURE_FLAG_CLAMP);
	}
	// Mode 0 blends over the destination and mode 1 adds to it; the parameter's range is 0 to 1.
	if (m_i32RenderMode == 0)
		glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
	else if (m_i32RenderMode == 1)
		glBlendFunc(GL_SRC_ALPHA, GL_ONE);
	glDepthMask(GL_FALSE);

	// Pass 2: the same grid and jitter in layout units.
	g_ui32Jitter = ui32Start;
	o = m_rBBox.min;
	d = m_rBBox.max - m_rBBox.min;
	jx = d.x / (float)n * 0.6f;
	jy = d.y / (float)q * 0.6f;
	// Glow size is the half side of each square in layout units, so 1 gives a 2 x 2 square.
	const float g = m_fGlowSize;
	glBegin(GL_QUADS);
	for (size_t j = 0; j < q; j++) {
		for (size_t i = 0; i < n; i++) {
			float x = (float)i / (float)(n - 1) * d.x + o.x;
			float y = (float)j / (float)(q - 1) * d.y + o.y;
			if (m_fRandomness > 0) {
				float u = 0, w = 0;
				next_jitter(g_ui32Jitter, &u, &w);
				x += u * m_fRandomness * jx;
				y += w * m_fRandomness * jy;
			}
			const ColorC& s = m_rSamples[j * n + i];
			// A sample is skipped only when all three channels are below the treshold; one bright
			// channel is enough for it to be drawn.
			if (s.m_fR < m_fTreshold && s.m_fG < m_fTreshold && s.m_fB < m_fTreshold)
				continue;
			// Each channel is the sample times the colour, and alpha comes from the colour alone.
			glColor4f(s.m_fR * m_rColor.m_fR, s.m_fG * m_rColor.m_fG, s.m_fB * m_rColor.m_fB, m_rColor.m_fA);
			glTexCoord2f(0, 0);
			glVertex2f(x - g, y - g);
			glTexCoord2f(1, 0);
			glVertex2f(x + g, y - g);
			glTexCoord2f(1, 1);
			glVertex2f(x + g, y + g);
			glTexCoord2f(0, 1);
			glVertex2f(x - g, y + g);
		}
	}
	glEnd();
	// Depth writes are turned back on; blending and the texture state stay as set here.
	glDepthMask(GL_TRUE);
}

Vector2ParamC* GlowEffectC::position() const
{
	return static_cast<Vector2ParamC*>(m_pTransform->get_param_by_id(PARAM_POSITION));
}

Vector2ParamC* GlowEffectC::pivot() const
{
	return static_cast<Vector2ParamC*>(m_pTransform->get_param_by_id(PARAM_PIVOT));
}

Vector2ParamC* GlowEffectC::scale() const
{
	return static_cast<Vector2ParamC*>(m_pTransform->get_param_by_id(PARAM_SCALE));
}

FloatParamC* GlowEffectC::sample_count() const
{
	return static_cast<FloatParamC*>(m_pAttributes->get_param_by_id(PARAM_SAMPLE_COUNT));
}

FloatParamC* GlowEffectC::treshold() const
{
	return static_cast<FloatParamC*>(m_pAttributes->get_param_by_id(PARAM_TRESHOLD));
}

FloatParamC* GlowEffectC::randomness() const
{
	return static_cast<FloatParamC*>(m_pAttributes->get_param_by_id(PARAM_RANDOMNESS));
}

FloatParamC* GlowEffectC::glow_size() const
{
	return static_cast<FloatParamC*>(m_pAttributes->get_param_by_id(PARAM_GLOW_SIZE));
}

IntParamC* GlowEffectC::render_mode() const
{
	return static_cast<IntParamC*>(m_pAttributes->get_param_by_id(PARAM_RENDER_MODE));
}

ColorParamC* GlowEffectC::color() const
{
	return static_cast<ColorParamC*>(m_pAttributes->get_param_by_id(PARAM_COLOR));
}

FileParamC* GlowEffectC::image() const
{
	return static_cast<FileParamC*>(m_pAttributes->get_param_by_id(PARAM_IMAGE));
}

namespace {

// Holds the single required class; the static table points at it.
ClassIdC g_rGlowRequired[1];

// Made on first use: the model's id constants are ready by then.
const ClassDescInfoS& glow_info()
{
	g_rGlowRequired[0] = CLASS_OPENGL_DEVICE;
	static const ClassDescInfoS s_rInfo = {
		CLASS_TYPE_EFFECT,
		CLASS_IMAGE_GLOW,
		SUPERCLASS_EFFECT,
		"Image Glow",
		"Image Glow Effect",
		"Qurno Works",
		"Copyright (c) 2001 Qurno Works",
		"http://www.qurnoworks.com",
		"res://sorvane.html",
		nullptr,
		0,
		g_rGlowRequired,
		1,
		&create_instance<GlowEffectC>,
	};
	return s_rInfo;
}

}

GlowEffectDescC::GlowEffectDescC() : TableClassDescC(glow_info())
{
}

// There is one descriptor per process, made on the first call.
GlowEffectDescC* get_glow_effect_desc()
{
	static GlowEffectDescC s_rDesc;
	return &s_rDesc;
}
