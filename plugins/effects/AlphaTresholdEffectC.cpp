/*
 * Defines an effect that draws one image as a quad, or a plain 50 x 50 box when no image is set.
 * The quad is transformed by pivot, rotation, scale and position, tinted by a fill colour, and an
 * alpha test cuts texels by a treshold. The constructor puts the four transform parameters in the
 * transform group and the rest in the attributes group. The typed getters fetch them back by id,
 * and render reads them all at the given time before drawing. A descriptor built once from a
 * static table registers the class and lists the OpenGL device as its one required class.
 */
#include "plugins/effects/AlphaTresholdEffectC.h"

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

// The member defaults hold only until the first render, which overwrites all four from the
// parameters.
AlphaTresholdEffectC::AlphaTresholdEffectC()
	: m_rFillColor(1, 1, 1, 1), m_i32RenderMode(0), m_i32FilterMode(0), m_fTreshold(0)
{
	const Vector2C rNone(0, 0);
	m_pTransform->add_param(
		Vector2ParamC::create(m_pTransform, "Position", Vector2C(0, 0), PARAM_POSITION, 0x81, true, rNone, rNone, 0.1f));
	m_pTransform->add_param(
		Vector2ParamC::create(m_pTransform, "Pivot", Vector2C(0, 0), PARAM_PIVOT, 0x301, true, rNone, rNone, 0.1f));
	m_pTransform->add_param(FloatParamC::create(m_pTransform, "Rotation", 0, PARAM_ROTATION, 0x41, true, 0, 0, 1.0f));
	m_pTransform->add_param(
		Vector2ParamC::create(m_pTransform, "Scale", Vector2C(1, 1), PARAM_SCALE, 0x21, true, rNone, rNone, 0.01f));

	const ColorC rWhite(1, 1, 1, 1);
	m_pAttributes->add_param(ColorParamC::create(m_pAttributes, "Fill Color", &rWhite, PARAM_FILL_COLOR, 0x10, true));
	// Render mode runs from 0 to 2, and render picks a blend function for each of these values.
	IntParamC* pRender = IntParamC::create(m_pAttributes, "Render mode", 0, PARAM_RENDER_MODE, 2, true, 0, 2, 1.0f);
	pRender->add_label(0, "Normal");
	pRender->add_label(1, "Add");
	pRender->add_label(2, "Mult");
	m_pAttributes->add_param(pRender);
	// In render, filter mode 1 selects the non-linear filter flag and 0 selects linear filtering.
	IntParamC* pFilter = IntParamC::create(m_pAttributes, "Filter mode", 0, PARAM_FILTER_MODE, 2, true, 0, 1, 1.0f);
	pFilter->add_label(0, "Bilinear");
	pFilter->add_label(1, "Nearest");
	m_pAttributes->add_param(pFilter);
	// The treshold is kept on a 0 to 255 scale and divided by 255 in render to match GL's 0 to 1
	// alpha range; for example, 128 gives a reference of about 0.502.
	m_pAttributes->add_param(FloatParamC::create(m_pAttributes, "Treshold", 0, PARAM_TRESHOLD, 1, true, 0, 255, 1.0f));
	m_pAttributes->add_param(FileParamC::create(
		m_pAttributes, "Image", SUPERCLASS_IMAGE_IMPORT, NULL_CLASSID, PARAM_IMAGE, 8, false));
}

// Unlike the default constructor, this one adds no parameters of its own; only the base is given
// the source.
AlphaTresholdEffectC::AlphaTresholdEffectC(EditableC* pSnapshotSource)
	: TransformEffectC(pSnapshotSource), m_rFillColor(1, 1, 1, 1), m_i32RenderMode(0), m_i32FilterMode(0),
	  m_fTreshold(0)
{
}

DataBlockC* AlphaTresholdEffectC::create()
{
	return new AlphaTresholdEffectC;
}

EditableC* AlphaTresholdEffectC::create(EditableC* pSource)
{
	return new AlphaTresholdEffectC(pSource);
}

ClassIdC AlphaTresholdEffectC::get_class_id() const
{
	return CLASS_ALPHA_TRESHOLD;
}

const char* AlphaTresholdEffectC::get_class_name() const
{
	return "Alpha Treshold";
}

void AlphaTresholdEffectC::set_default_file(int32_t i32Time, FileHandleC* pFile)
{
	// A file given to the effect becomes its image at the given time, through the undo-aware
	// setter.
	set_file_under_undo(image(), i32Time, pFile);
}

ParamC* AlphaTresholdEffectC::get_default_param(int32_t i32Kind) const
{
	// Only the four transform kinds map to parameters; any other kind yields null.
	switch (i32Kind) {
	case DEFAULT_PARAM_POSITION:
		return position();
	case DEFAULT_PARAM_ROTATION:
		return rotation();
	case DEFAULT_PARAM_SCALE:
		return scale();
	case DEFAULT_PARAM_PIVOT:
		return pivot();
	default:
		return nullptr;
	}
}

void AlphaTresholdEffectC::initialize(uint32_t, DeviceContextC*, TimeContextC*)
{
}

void AlphaTresholdEffectC::render(int32_t i32Time, DeviceContextC* pDevice, TimeContextC* pTime)
{
	Vector2C rPosition, rPivot, rScale;
	float fRotation = 0;
	position()->get_val(i32Time, &rPosition);
	pivot()->get_val(i32Time, &rPivot);
	rotation()->get_val(i32Time, &fRotation);
	scale()->get_val(i32Time, &rScale);

	Matrix2C rPivotM, rRotateM, rScaleM, rPositionM;
	rPivotM.set_trans(rPivot);
	// Rotation is stored in degrees and the factor is 1/180, so 90 becomes pi/2 radians.
	rRotateM.rotation(fRotation * 0.0055555557f * 3.1415926536f);
	rScaleM.set_scale(rScale);
	rPositionM.set_trans(rPosition);

	FileHandleC* pFile = nullptr;
	int32_t i32Local = 0;
	image()->get_file(i32Time, &pFile, &i32Local);
	// With no image the half sizes stay 25, giving a 50 x 50 quad; a 200 x 100 image gives half
	// sizes of 100 and 50.
	ImportableImageC* pImage = ImportableImageC::of_file(pFile);
	float fHalfWidth = 25.0f, fHalfHeight = 25.0f;
	if (pImage) {
		// The image is evaluated at the file's local time, not the effect's, before its size is
		// read or its texture bound.
		pImage->eval_state(i32Local, pDevice, pTime);
		fHalfWidth = pImage->get_width() * 0.5f;
		fHalfHeight = pImage->get_height() * 0.5f;
	}
	// The order of the factors decides the composed transform; changing it moves or distorts the
	// quad.
	set_frame(rPivotM * rRotateM * rScaleM * rPositionM, fHalfWidth, fHalfHeight);

	// These values are cached in members every frame, even when no viewport is found below and
	// nothing is drawn.
	fill_color()->get_val(i32Time, &m_rFillColor);
	render_mode()->get_val(i32Time, &m_i32RenderMode);
	filter_mode()->get_val(i32Time, &m_i32FilterMode);
	treshold()->get_val(i32Time, &m_fTreshold);

	// A missing device, OpenGL interface or viewport ends the render here with nothing drawn.
	DeviceInterfaceC* pGraphics = pDevice ? pDevice->find_interface_by_class(CLASS_OPENGL_DEVICE) : nullptr;
	ViewportInterfaceC* pViewport =
		pGraphics ? static_cast<ViewportInterfaceC*>(pGraphics->get_interface(&SUPERCLASS_VIEWPORT)) : nullptr;
	if (!pViewport)
		return;
	pViewport->set_ortho(&m_rBBox, m_rBBox.min.x, m_rBBox.max.x, m_rBBox.max.y, m_rBBox.min.y, -1, 1);

	if (pImage) {
		// Either filter choice is combined with clamping at the texture's edges.
		const uint32_t ui32Filter = m_i32FilterMode ? 0x40 : TEXTURE_FLAG_LINEAR;
		pImage->bind_texture(pGraphics, ui32Filter | TEXTURE_FLAG_CLAMP);
		glEnable(GL_TEXTURE_2D);
	} else {
		// Without an image the quad is drawn untextured, in the flat fill colour.
		glDisable(GL_TEXTURE_2D);
	}

	glDisable(GL_DEPTH_TEST);
	glDepthMask(GL_FALSE);
	glEnable(GL_BLEND);
	glEnable(GL_ALPHA_TEST);
	// A fragment passes only when its alpha is at most treshold / 255. A treshold of 0 keeps only
	// fully transparent fragments, and 255 keeps all of them.
	glAlphaFunc(GL_LEQUAL, m_fTreshold * 0.003921569f);
	// Mode 0 replaces the destination, mode 1 adds to it, and any other value takes the third
	// branch.
	if (m_i32RenderMode == 0)
		glBlendFunc(GL_ONE, GL_ZERO);
	else if (m_i32RenderMode == 1)
		glBlendFunc(GL_ONE, GL_ONE);
	else
		glBlendFunc(GL_DST_COLOR, GL_ONE);

	const float rColor[4] = { m_rFillColor.m_fR, m_rFillColor.m_fG, m_rFillColor.m_fB, m_rFillColor.m_fA };
	glColor4fv(rColor);
	// Texture corners are paired with m_rCorners by index, so the corner order decides how the
	// image is oriented on the quad.
	static const float s_rTex[4][2] = { { 0, 0 }, { 1, 0 }, { 1, 1 }, { 0, 1 } };
	glBegin(GL_QUADS);
	for (int i = 0; i < 4; i++) {
		glTexCoord2f(s_rTex[i][0], s_rTex[i][1]);
		glVertex2f(m_rCorners[i].x, m_rCorners[i].y);
	}
	glEnd();

	// The alpha test and depth writes are set back for later drawing; blending and the texture
	// state are left as they were set here.
	glDisable(GL_ALPHA_TEST);
	glDepthMask(GL_TRUE);
}

// Each getter casts the parameter found by id in its group; the cast holds only while the
// constructor's types and ids stay paired.
Vector2ParamC* AlphaTresholdEffectC::position() const
{
	return static_cast<Vector2ParamC*>(m_pTransform->get_param_by_id(PARAM_POSITION));
}

Vector2ParamC* AlphaTresholdEffectC::pivot() const
{
	return static_cast<Vector2ParamC*>(m_pTransform->get_param_by_id(PARAM_PIVOT));
}

FloatParamC* AlphaTresholdEffectC::rotation() const
{
	return static_cast<FloatParamC*>(m_pTransform->get_param_by_id(PARAM_ROTATION));
}

Vector2ParamC* AlphaTresholdEffectC::scale() const
{
	return static_cast<Vector2ParamC*>(m_pTransform->get_param_by_id(PARAM_SCALE));
}

ColorParamC* AlphaTresholdEffectC::fill_color() const
{
	return static_cast<ColorParamC*>(m_pAttributes->get_param_by_id(PARAM_FILL_COLOR));
}

IntParamC* AlphaTresholdEffectC::render_mode() const
{
	return static_cast<IntParamC*>(m_pAttributes->get_param_by_id(PARAM_RENDER_MODE));
}

IntParamC* AlphaTresholdEffectC::filter_mode() const
{
	return static_cast<IntParamC*>(m_pAttributes->get_param_by_id(PARAM_FILTER_MODE));
}

FloatParamC* AlphaTresholdEffectC::treshold() const
{
	return static_cast<FloatParamC*>(m_pAttributes->get_param_by_id(PARAM_TRESHOLD));
}

FileParamC* AlphaTresholdEffectC::image() const
{
	return static_cast<FileParamC*>(m_pAttributes->get_param_by_id(PARAM_IMAGE));
}

namespace {

// Holds the single required class; the static table points at it, so it must live as long as the
// table.
ClassIdC g_rRequired[1];

// Made on first use: the model's id constants are ready by then.
const ClassDescInfoS& treshold_info()
{
	// This is filled on each call, though the table below is built only on the first.
	g_rRequired[0] = CLASS_OPENGL_DEVICE;
	static const ClassDescInfoS s_rInfo = {
		CLASS_TYPE_EFFECT,
		CLASS_ALPHA_TRESHOLD,
		SUPERCLASS_EFFECT,
		"Alpha Treshold",
		"Alpha Treshold Effect",
		"Qurno Works",
		"Copyright (c) 2000 Qurno Works",
		"http://www.qurnoworks.com",
		"res://TresholdHelp.html",
		nullptr,
		0,
		g_rRequired,
		1,
		&create_instance<AlphaTresholdEffectC>,
	};
	return s_rInfo;
}

}

AlphaTresholdDescC::AlphaTresholdDescC() : TableClassDescC(treshold_info())
{
}

// There is one descriptor per process, made on the first call.
AlphaTresholdDescC* get_alpha_treshold_desc()
{
	static AlphaTresholdDescC s_rDesc;
	return &s_rDesc;
}
