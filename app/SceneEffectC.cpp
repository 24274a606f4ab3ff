/*
 * Makes the Scene Effect, a transform effect with Position and Scale in its Transform gizmo and a
 * Scene file parameter and an on/off Clear Layout in its Attributes; the get_*_param accessors
 * look each one up again by its id. render reads them at the given time and sets the effect's
 * frame to half the nested scene's size. It then maps the host viewport's layout and visible
 * rectangles into scene units over the effect's box and fills the layout with the scene's color
 * when asked. Last, it draws the scene with render_scene at the time the file parameter gives and
 * puts both rectangles back. m_bRendering is set around the nested draw, so a call that comes back
 * into the same effect returns without drawing.
 */
#include "app/SceneEffectC.h"

#include "app/DocumentClasses.h"
#include "app/SceneRender.h"
#include "sdk/DeviceContextC.h"
#include "sdk/FileHandleC.h"
#include "sdk/FileParamC.h"
#include "sdk/GUIDrawInterfaceC.h"
#include "sdk/GizmoC.h"
#include "sdk/GraphicsDeviceC.h"
#include "sdk/IntParamC.h"
#include "sdk/SceneC.h"
#include "sdk/Vector2ParamC.h"
#include "sdk/ViewportInterfaceC.h"

namespace {

// A point of the host's layout in the nested scene's layout units.
Vector2C to_nested(const Vector2C& rPoint, const Vector2C& rOrigin, float fScaleX, float fScaleY)
{
	// Makes the point relative to the box corner, then scales it; e.g. (150, 80) with origin (100,
	// 50) and scale (2, 2) becomes (100, 60).
	return Vector2C((rPoint.x - rOrigin.x) * fScaleX, (rPoint.y - rOrigin.y) * fScaleY);
}

}

// Builds the four parameters of a new effect; the snapshot constructor below adds none.
SceneEffectC::SceneEffectC() : m_bRendering(false)
{
	// The same (0, 0) pair is passed as both bounds of Position and of Scale.
	const Vector2C rNoRange(0, 0);
	m_pTransform->add_param(Vector2ParamC::create(
		m_pTransform, "Position", Vector2C(0, 0), PARAM_POSITION, 0x81, true, rNoRange, rNoRange, 0.1f));
	m_pTransform->add_param(Vector2ParamC::create(
		m_pTransform, "Scale", Vector2C(1, 1), PARAM_SCALE, 0x21, true, rNoRange, rNoRange, 0.01f));
	// The Scene parameter takes files of class CLASS_SCENE_IMPORT, the class SceneCycleCheck walks
	// into as a nested scene.
	m_pAttributes->add_param(
		FileParamC::create(m_pAttributes, "Scene", NULL_SUPERCLASS, CLASS_SCENE_IMPORT, PARAM_SCENE, 8, true));
	// Clear Layout is an int from 0 to 1, 1 by default and labeled On and Off; render fills the
	// layout only when it is exactly 1.
	IntParamC* pClear = IntParamC::create(m_pAttributes, "Clear Layout", 1, PARAM_CLEAR_LAYOUT, 2, true, 0, 1, 1.0f);
	pClear->add_label(1, "On");
	pClear->add_label(0, "Off");
	m_pAttributes->add_param(pClear);
}

SceneEffectC::SceneEffectC(EditableC* pSnapshotSource) : TransformEffectC(pSnapshotSource), m_bRendering(false)
{
}

DataBlockC* SceneEffectC::create()
{
	return new SceneEffectC;
}

EditableC* SceneEffectC::create(EditableC* pSource)
{
	return new SceneEffectC(pSource);
}

ClassIdC SceneEffectC::get_class_id() const
{
	return CLASS_SCENE_EFFECT;
}

const char* SceneEffectC::get_class_name() const
{
	return "Scene Effect";
}

void SceneEffectC::set_default_file(int32_t i32Time, FileHandleC* pFile)
{
	// A file given to the effect goes into the Scene parameter at that time, under undo.
	set_file_under_undo(get_scene_param(), i32Time, pFile);
}

// Only position and scale are offered; any other kind gets null.
ParamC* SceneEffectC::get_default_param(int32_t i32Kind) const
{
	if (i32Kind == DEFAULT_PARAM_POSITION)
		return get_position_param();
	if (i32Kind == DEFAULT_PARAM_SCALE)
		return get_scale_param();
	return nullptr;
}

// Has no state to set up: the nested scene is looked up from its file at each render.
void SceneEffectC::initialize(uint32_t, DeviceContextC*, TimeContextC*)
{
}

void SceneEffectC::render(int32_t i32Time, DeviceContextC* pDevice, TimeContextC* pTime)
{
	// Reached again from inside its own scene: the outer call's frame stays.
	if (m_bRendering)
		return;
	Vector2C rPosition, rScale;
	int32_t i32Clear = 0;
	get_position_param()->get_val(i32Time, &rPosition);
	get_scale_param()->get_val(i32Time, &rScale);
	get_clear_layout_param()->get_val(i32Time, &i32Clear);

	// Scale and position are combined into the one matrix given to set_frame.
	Matrix2C rScaling, rTranslation;
	rScaling.set_scale(rScale);
	rTranslation.set_trans(rPosition);

	FileHandleC* pFile = nullptr;
	int32_t i32LocalTime = 0;
	get_scene_param()->get_file(i32Time, &pFile, &i32LocalTime);
	SceneC* pScene = pFile ? scene_of(pFile->get_importable()) : nullptr;
	// Without a scene the frame is 50 by 50 (25 each way); a 640 by 480 scene gives half sizes 320
	// and 240.
	float fHalfWidth = 25.0f, fHalfHeight = 25.0f;
	if (pScene) {
		fHalfWidth = (float)pScene->get_width() * 0.5f;
		fHalfHeight = (float)pScene->get_height() * 0.5f;
	}
	// The frame is set before the early returns, so it follows position and scale even when there
	// is no scene, device or viewport.
	set_frame(rScaling * rTranslation, fHalfWidth, fHalfHeight);

	if (!pScene || !pDevice)
		return;
	GraphicsDeviceC* pGraphics =
		static_cast<GraphicsDeviceC*>(pDevice->find_interface_by_super(SUPERCLASS_GRAPHICSDEVICE));
	if (!pGraphics)
		return;
	ViewportInterfaceC* pViewport = static_cast<ViewportInterfaceC*>(pGraphics->get_interface(&SUPERCLASS_VIEWPORT));
	if (!pViewport)
		return;

	// A box or a scene without area (a scale of 0, a scene 0 units wide)
	// would map the scene by a division by zero: nothing is drawn.
	const float fBoxWidth = m_rBBox.max.x - m_rBBox.min.x;
	const float fBoxHeight = m_rBBox.max.y - m_rBBox.min.y;
	const float fSceneWidth = (float)pScene->get_width();
	const float fSceneHeight = (float)pScene->get_height();
	if (!(fBoxWidth > 0.0f) || !(fBoxHeight > 0.0f) || !(fSceneWidth > 0.0f) || !(fSceneHeight > 0.0f))
		return;

	const BBox2C rLayout = *pViewport->get_layout_rect();
	const BBox2C rVisible = *pViewport->get_visible_area();
	// Scene units per box unit; e.g. a box 200 wide holding a scene 640 wide gives sx 3.2.
	const float sx = fSceneWidth / fBoxWidth;
	const float sy = fSceneHeight / fBoxHeight;
	const Vector2C& o = m_rBBox.min;

	// From here the box is the nested scene's layout; nothing lands outside
	// the host's layout rectangle.
	const BBox2C rNestedVisible(to_nested(rVisible.min, o, sx, sy), to_nested(rVisible.max, o, sx, sy));
	const BBox2C rNestedLayout =
		BBox2C(Vector2C(0, 0), Vector2C(fSceneWidth, fSceneHeight))
			.trim(BBox2C(to_nested(rLayout.min, o, sx, sy), to_nested(rLayout.max, o, sx, sy)));
	pViewport->set_layout_rect(&rNestedLayout);
	pViewport->set_visible_area(&rNestedVisible);

	// The fill comes after the remap, so it is made under the nested layout.
	if (i32Clear == 1) {
		if (DeviceInterfaceC* pInterface = pGraphics->get_interface(&SUPERCLASS_GUIDRAWINTERFACE)) {
			GUIDrawInterfaceC* pGui = static_cast<GUIDrawInterfaceC*>(pInterface);
			pGui->begin_draw();
			pGui->fill_layout_rect(pScene->get_layout_color());
			pGui->end_draw();
		}
	}

	// The flag covers only the nested draw; if render_scene reaches this effect again, the check
	// at the top returns before the viewport is touched.
	m_bRendering = true;
	render_scene(pScene, i32LocalTime, pDevice, pTime);
	m_bRendering = false;

	// Both rectangles were copied by value before the remap, so the host's viewport gets back
	// exactly what it had.
	pViewport->set_layout_rect(&rLayout);
	pViewport->set_visible_area(&rVisible);
}

Vector2ParamC* SceneEffectC::get_position_param() const
{
	// Looks the parameter up by the id the constructor gave it.
	return static_cast<Vector2ParamC*>(m_pTransform->get_param_by_id(PARAM_POSITION));
}

Vector2ParamC* SceneEffectC::get_scale_param() const
{
	return static_cast<Vector2ParamC*>(m_pTransform->get_param_by_id(PARAM_SCALE));
}

FileParamC* SceneEffectC::get_scene_param() const
{
	return static_cast<FileParamC*>(m_pAttributes->get_param_by_id(PARAM_SCENE));
}

IntParamC* SceneEffectC::get_clear_layout_param() const
{
	return static_cast<IntParamC*>(m_pAttributes->get_param_by_id(PARAM_CLEAR_LAYOUT));
}
