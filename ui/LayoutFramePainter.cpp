/*
 * Renders one frame of the layout view through the document's graphics device. DrawLayoutFrame
 * builds a FramePainter for the current scene and time. It clears the device, draws rulers, and
 * renders each visible active effect. It then draws selection boxes, handles, motion paths, the
 * grid and the rubber band through the device's GUI interface. Drawing also writes back into
 * LayoutViewStateS: the union of the selected effects' boxes becomes m_rSelectionBox, and a
 * capture request copies that box into m_rDragStartBox. Without the GUI interface only the clear
 * and the scene are drawn. DrawLayoutWithoutDevice paints a plain placeholder through wx when
 * there is no device.
 */
#include "ui/LayoutFramePainter.h"

#include <cmath>
#include <cstdio>
#include <string>

#include <wx/dc.h>

#include "app/CVilkoretDoc.h"
#include "sdk/ControllerC.h"
#include "sdk/EffectC.h"
#include "sdk/GUIDrawInterfaceC.h"
#include "sdk/GizmoC.h"
#include "sdk/GraphicsDeviceC.h"
#include "sdk/KeyC.h"
#include "sdk/LayerC.h"
#include "sdk/SceneC.h"
#include "sdk/TimeContextC.h"
#include "sdk/TimeSegmentC.h"
#include "sdk/ViewportInterfaceC.h"
#include "ui/ParamValues.h"
#include "ui/RulerSteps.h"
#include "ui/ViewGeometry.h"

namespace {

const double kPi = 3.14159265358979323846;
// Every clear flag, the unused bit included, as the device is asked.
const uint8_t kClearEverything = 15;

// Builds a colour from 0–255 components through set_bytes, starting from all zeros.
ColorC bytes(int r, int g, int b, int a)
{
	ColorC rColor(0, 0, 0, 0);
	rColor.set_bytes(r, g, b, a);
	return rColor;
}

const ColorC kClearGrey(0.3f, 0.3f, 0.3f, 1.0f);
const ColorC kRulerGrey(0.7f, 0.7f, 0.7f, 1.0f);
const ColorC kLightHandle = bytes(160, 160, 255, 255);
const ColorC kDarkHandle = bytes(60, 60, 128, 255);
// Same hue as the light handles at alpha 128, so the grid lines are half-alpha.
const ColorC kGridColor = bytes(160, 160, 255, 128);
const ColorC kLockedColor(1.0f, 1.0f, 0.6f, 1.0f);

// Built fresh for each frame, so the scene and time are those current when drawing starts.
class FramePainter
{
public:
	// Both interfaces are queried from the device and may be null. Methods reached only inside
	// draw's m_pGui branch use m_pGui without checking it.
	FramePainter(CVilkoretDoc& rDoc, LayoutViewStateS& rState, GraphicsDeviceC* pDevice)
		: m_rDoc(rDoc), m_rState(rState), m_pDevice(pDevice),
		  m_pViewport(static_cast<ViewportInterfaceC*>(pDevice->get_interface(&SUPERCLASS_VIEWPORT))),
		  m_pGui(static_cast<GUIDrawInterfaceC*>(pDevice->get_interface(&SUPERCLASS_GUIDRAWINTERFACE))),
		  m_pScene(rDoc.GetCurrentScene()), m_i32Time(rDoc.GetCurrentTime()), m_fPixel(1)
	{
	}

	void draw();

private:
	// Converts a size in client pixels to layout units, so overlay marks keep a fixed on-screen
	// size at any zoom. Without a viewport the pixel values come back unchanged.
	Vector2C delta(float fX, float fY)
	{
		Vector2C rOut(fX, fY);
		if (m_pViewport) {
			const Vector2C rIn(fX, fY);
			m_pViewport->delta_client_to_layout(&rOut, &rIn);
		}
		return rOut;
	}
	void color(const ColorC& rColor) { m_pGui->set_color(&rColor); }
	void line(const Vector2C& a, const Vector2C& b) { m_pGui->draw_line(&a, &b); }
	void point(const Vector2C& p) { m_pGui->draw_point(&p); }
	void circle(const Vector2C& c, float r) { m_pGui->draw_circle(&c, r); }
	void rect(const BBox2C& b) { m_pGui->draw_rect(&b.min, &b.max); }

	void draw_rulers(const BBox2C& rVisible);
	// One ruler: a tick and a label at fAt(value) for each of its values.
	template <typename AtF> void draw_ruler(const RulerTicksS& rTicks, const Vector2C& rTick, AtF fAt);
	void draw_scene(TimeContextC& rTime);
	void draw_overlays();
	void draw_effect_overlays(EffectC* pEffect, bool bLayerLocked, int32_t i32LocalTime);
	// The path of an animated 2-D parameter and circles at its keys, each
	// value shown at place(value).
	template <typename PlaceF> void draw_path(ControllerC* pController, PlaceF fPlace);
	void draw_rubber_band();

	CVilkoretDoc& m_rDoc;
	LayoutViewStateS& m_rState;
	GraphicsDeviceC* m_pDevice;
	ViewportInterfaceC* m_pViewport;
	GUIDrawInterfaceC* m_pGui;
	SceneC* m_pScene;
	int32_t m_i32Time;
	// Layout units per client pixel along x. It is measured in draw before the overlays and starts
	// at 1.
	float m_fPixel;
};

void FramePainter::draw()
{
	TimeContextC rTime(m_pScene->get_bpm(), m_pScene->get_quarter_notes_per_beat(), m_pScene->get_edit_accuracy());
	// The frame id is the counter before the increment, so consecutive frames get consecutive ids.
	rTime.set_frame_id((int32_t)m_rDoc.GetFrameCounter());
	m_rDoc.IncrementFrameCounter();
	const BBox2C rLayout(Vector2C(0, 0), Vector2C((float)m_rDoc.GetLayoutWidth(), (float)m_rDoc.GetLayoutHeight()));
	const BBox2C rVisible = m_rDoc.GetViewRect();
	if (m_pViewport) {
		m_pViewport->set_visible_area(&rVisible);
		m_pViewport->set_layout_rect(&rLayout);
	}
	// Reset before rendering so draw_scene rebuilds the box from scratch. With no selected effect
	// that has extent, it stays this empty box.
	m_rState.m_rSelectionBox = BBox2C(Vector2C(0, 0), Vector2C(0, 0));

	m_pDevice->activate();
	m_pDevice->begin_frame();
	m_pDevice->clear(kClearEverything, &kClearGrey, 1.0f, 0);
	if (m_pGui) {
		m_pGui->begin_draw();
		m_pGui->fill_layout_rect(m_pScene->get_layout_color());
		if (m_rDoc.GetShowRulers())
			draw_rulers(rVisible);
	}

	// Scene rendering is bracketed by push and pop, so state changes made by effects do not carry
	// into the overlays drawn afterwards.
	m_pDevice->push_state();
	draw_scene(rTime);
	m_pDevice->pop_state();

	// Done after draw_scene, so the drag start gets this frame's freshly built selection box.
	if (m_rState.m_bCaptureRequest) {
		m_rState.m_rDragStartBox = m_rState.m_rSelectionBox;
		m_rState.m_bCaptureRequest = false;
	}

	if (m_pGui) {
		// Measured after set_visible_area, so it reflects this frame's zoom.
		m_fPixel = delta(1, 1).x;
		draw_overlays();
		// A grid without a positive spacing has no lines to draw.
		if (m_rDoc.GetShowGrid() && m_rDoc.GetGridSize() > 0) {
			color(kGridColor);
			m_pGui->draw_grid(rLayout.max.x, rLayout.max.y, (float)m_rDoc.GetGridSize());
		}
		if (m_rState.m_i32DragMode == DRAG_RUBBER_BAND)
			draw_rubber_band();
		m_pGui->end_draw();
	}
	m_pDevice->end_frame();
	m_pDevice->flush();
}

void FramePainter::draw_rulers(const BBox2C& rVisible)
{
	// Without a viewport there is no pixel size to space the ticks by.
	if (!m_pViewport)
		return;
	// Labels of y up the left edge, of x along the bottom edge.
	draw_ruler(ComputeRulerTicks(rVisible.min.y, rVisible.max.y, m_pViewport->get_height()), delta(6, 0),
		[&](float y) { return Vector2C(rVisible.min.x, y); });
	// The tick vectors are 6 pixels long and point across their axis into the view.
	draw_ruler(ComputeRulerTicks(rVisible.min.x, rVisible.max.x, m_pViewport->get_width()), delta(0, 6),
		[&](float x) { return Vector2C(x, rVisible.min.y); });
}

// Each label is placed 3 pixels right of and above its tick. The format comes from the ticks and
// is given one float. snprintf cuts a label at 63 characters.
template <typename AtF> void FramePainter::draw_ruler(const RulerTicksS& rTicks, const Vector2C& rTick, AtF fAt)
{
	if (!rTicks.m_bShown)
		return;
	const Vector2C rOffset = delta(3, 3);
	char szLabel[64];
	color(kRulerGrey);
	for (int32_t i = 0; i < rTicks.m_i32Count; i++) {
		const float fValue = rTicks.value(i);
		const Vector2C rAt = fAt(fValue);
		line(rAt, rAt + rTick);
		const Vector2C rText = rAt + rOffset;
		std::snprintf(szLabel, sizeof(szLabel), rTicks.m_szFormat, fValue);
		m_pGui->draw_text(&rText, szLabel);
	}
}

void FramePainter::draw_scene(TimeContextC& rTime)
{
	DeviceContextC* pContext = m_rDoc.GetDeviceContext();
	bool bFirstBox = true;
	// Layers and effects are walked from the last index to the first, so index 0 of each is
	// rendered last.
	for (int32_t l = m_pScene->get_layer_count() - 1; l >= 0; l--) {
		LayerC* pLayer = m_pScene->get_layer(l);
		TimeSegmentC* pLayerSegment = pLayer ? pLayer->get_time_segment() : nullptr;
		// A layer that is hidden or inactive at this time skips all its effects.
		if (!pLayerSegment || !pLayerSegment->is_active(m_i32Time) || !(pLayer->get_flags() & ITEM_VISIBLE))
			continue;
		const int32_t i32LayerStart = pLayerSegment->get_segment_start();
		for (int32_t e = pLayer->get_effect_count() - 1; e >= 0; e--) {
			EffectC* pEffect = pLayer->get_effect(e);
			if (!pEffect || !(pEffect->get_flags() & ITEM_VISIBLE))
				continue;
			TimeSegmentC* pSegment = pEffect->get_time_segment();
			// Effect segments are timed relative to the layer start. For example, at time 500 with
			// the layer starting at 100 and the effect at 50, activity is tested at 400 and the
			// effect renders at 350.
			if (!pSegment || !pSegment->is_active(m_i32Time - i32LayerStart))
				continue;
			pEffect->render(m_i32Time - i32LayerStart - pSegment->get_segment_start(), pContext, &rTime);
			// Only selected effects whose box has extent contribute to the selection union.
			if (!(pEffect->get_flags() & ITEM_SELECTED))
				continue;
			const BBox2C rBox = pEffect->get_bbox();
			if (!HasExtent(rBox))
				continue;
			// The first box replaces the reset value instead of being combined with it, so the
			// reset box's origin is not merged in.
			m_rState.m_rSelectionBox = bFirstBox ? rBox : m_rState.m_rSelectionBox.combine(rBox);
			bFirstBox = false;
		}
	}
}

void FramePainter::draw_overlays()
{
	const int32_t i32Tool = m_rState.m_i32Tool;
	const BBox2C rSelection = m_rState.m_rSelectionBox;
	Vector2C aHandles[8];
	BoxHandles(rSelection, aHandles);

	// Draw order sets the layering. For tools other than the arrow, the dark selection box goes
	// under the per-effect marks. For the arrow, the light box and all eight handles are drawn
	// over them below.
	if (i32Tool != LayoutToolArrow && HasExtent(rSelection)) {
		m_pGui->set_point_size(3);
		color(kDarkHandle);
		rect(rSelection);
		// Only the first four of the eight points from BoxHandles.
		for (int i = 0; i < 4; i++)
			point(aHandles[i]);
	}

	// Walks forward, unlike draw_scene. Layers are skipped only when inactive, not when hidden, so
	// a selected effect on a hidden layer still gets its marks.
	for (int32_t l = 0; l < m_pScene->get_layer_count(); l++) {
		LayerC* pLayer = m_pScene->get_layer(l);
		TimeSegmentC* pLayerSegment = pLayer ? pLayer->get_time_segment() : nullptr;
		if (!pLayerSegment || !pLayerSegment->is_active(m_i32Time))
			continue;
		const bool bLocked = (pLayer->get_flags() & ITEM_LOCKED) != 0;
		const int32_t i32LayerTime = m_i32Time - pLayerSegment->get_segment_start();
		for (int32_t e = 0; e < pLayer->get_effect_count(); e++) {
			EffectC* pEffect = pLayer->get_effect(e);
			if (!pEffect || !(pEffect->get_flags() & ITEM_SELECTED))
				continue;
			TimeSegmentC* pSegment = pEffect->get_time_segment();
			if (!pSegment || !pSegment->is_active(i32LayerTime))
				continue;
			// The effect's local time, computed as in draw_scene.
			draw_effect_overlays(pEffect, bLocked, i32LayerTime - pSegment->get_segment_start());
		}
	}

	if (i32Tool == LayoutToolArrow && HasExtent(rSelection)) {
		color(kLightHandle);
		m_pGui->set_point_size(5);
		rect(rSelection);
		for (const Vector2C& rHandle : aHandles)
			point(rHandle);
	}
}

template <typename PlaceF> void FramePainter::draw_path(ControllerC* pController, PlaceF fPlace)
{
	m_pGui->set_point_size(2);
	// Samples from the controller's min time up to, but not including, its max time as 2-pixel
	// points. With min 0, max 1000 and step 240, samples fall at 0, 240, 480, 720 and 960.
	const int32_t i32Step = m_rDoc.GetTicksPerEditTick();
	// Without a valid edit step there is no path to sample, only keys.
	if (i32Step > 0) {
		// Counted in 64 bits: a last key near the end of time must not wrap.
		const int64_t i64Last = pController->get_max_time();
		for (int64_t t = pController->get_min_time(); t < i64Last; t += i32Step) {
			Vector2C rValue;
			pController->get_vector2_value(&rValue, (int32_t)t);
			point(fPlace(rValue));
		}
	}
	// Each key gets a circle of size 7 pixels, whatever the sampling step.
	for (int32_t k = 0; k < pController->get_key_count(); k++) {
		KeyC* pKey = pController->get_key(k);
		if (!pKey)
			continue;
		Vector2C rValue;
		pController->get_vector2_value(&rValue, pKey->get_time());
		circle(fPlace(rValue), 7 * m_fPixel);
	}
}

void FramePainter::draw_effect_overlays(EffectC* pEffect, bool bLayerLocked, int32_t et)
{
	const BBox2C rBox = pEffect->get_bbox();
	// A box collapsed to a point gives nothing to mark, so nothing at all is drawn for the effect.
	if (IsPointBox(rBox))
		return;
	const int32_t i32Tool = m_rState.m_i32Tool;
	const float px = m_fPixel;
	ParamC* pPosition = pEffect->get_default_param(DEFAULT_PARAM_POSITION);
	ParamC* pRotation = pEffect->get_default_param(DEFAULT_PARAM_ROTATION);
	ParamC* pPivot = pEffect->get_default_param(DEFAULT_PARAM_PIVOT);
	const Matrix2C rMatrix = pEffect->get_transform_matrix();
	const Vector2C rPos = Vector2At(pPosition, et);
	const Vector2C rPivot = Vector2At(pPivot, et);

	color(kDarkHandle);
	// Position cross: 4 pixels back and 5 forward on each axis.
	line(Vector2C(rPos.x - 4 * px, rPos.y), Vector2C(rPos.x + 5 * px, rPos.y));
	line(Vector2C(rPos.x, rPos.y - 4 * px), Vector2C(rPos.x, rPos.y + 5 * px));

	if (pPosition && pPosition->get_controller()) {
		// The position path is highlighted only while the key-adjust tool is active.
		color(i32Tool == LayoutToolKeyAdjustArrow ? kLightHandle : kDarkHandle);
		draw_path(pPosition->get_controller(), [](const Vector2C& v) { return v; });
	}

	// Shows only handle parameters. PIVOT-style values are offsets from the position; the pivot
	// itself is offset from position minus pivot. TRANSFORMED values are mapped through the
	// effect's matrix. Any other handle is skipped.
	if (i32Tool == LayoutToolKeyAdjustArrow) {
		for (int32_t g = 0; g < pEffect->get_gizmo_count(); g++) {
			GizmoC* pGizmo = pEffect->get_gizmo(g);
			for (int32_t p = 0; pGizmo && p < pGizmo->get_param_count(); p++) {
				ParamC* pParam = pGizmo->get_param(p);
				if (!pParam || !(pParam->get_style() & PARAM_STYLE_HANDLE))
					continue;
				const int32_t i32Style = pParam->get_style();
				Vector2C rBase;
				const bool bRelative = (i32Style & PARAM_STYLE_PIVOT) != 0;
				if (bRelative)
					rBase = pParam == pPivot ? rPos - rPivot : rPos;
				else if (!(i32Style & PARAM_STYLE_TRANSFORMED))
					continue;
				// Captures by reference, so the lambda reads this parameter's own base and
				// relative flag.
				auto fPlace = [&](const Vector2C& v) { return bRelative ? v + rBase : v * rMatrix; };
				color(kLightHandle);
				if (pParam->get_controller())
					draw_path(pParam->get_controller(), fPlace);
				const Vector2C rAt = fPlace(Vector2At(pParam, et));
				circle(rAt, 7 * px);
				// The label is the gizmo name and the parameter name, drawn 9 pixels right of the
				// handle circle.
				const std::string sLabel = std::string(pGizmo->get_name()) + " " + pParam->get_name();
				const Vector2C rText = rAt + Vector2C(9 * px, 3 * px);
				m_pGui->draw_text(&rText, sLabel.c_str());
			}
		}
	}

	// The box colour is the reverse of the selection overlay: dark for the arrow tool, light
	// otherwise. Handles switch to kLockedColor when the effect or its layer is locked.
	const ColorC& rBoxColor = i32Tool == LayoutToolArrow ? kDarkHandle : kLightHandle;
	m_pGui->set_point_size(i32Tool == LayoutToolScale ? 5.0f : 3.0f);
	color(rBoxColor);
	rect(rBox);
	color(bLayerLocked || (pEffect->get_flags() & ITEM_LOCKED) ? kLockedColor : rBoxColor);
	Vector2C aHandles[8];
	BoxHandles(rBox, aHandles);
	// The scale tool shows all eight handles at point size 5. Other tools show four at size 3.
	const int iHandles = i32Tool == LayoutToolScale ? 8 : 4;
	for (int i = 0; i < iHandles; i++)
		point(aHandles[i]);

	if (i32Tool == LayoutToolRotate) {
		// The knob sits a third of the box's shorter side from the position. Rotation is read in
		// degrees, so 90 puts the knob straight along +y.
		const float fRadius = std::fmin(rBox.max.x - rBox.min.x, rBox.max.y - rBox.min.y) / 3.0f;
		m_pGui->set_point_size(5);
		color(kLightHandle);
		circle(rPos, 7 * px);
		if (pRotation) {
			const double dAngle = (double)RealAt(pRotation, et) * kPi / 180.0;
			const Vector2C rKnob = rPos + Vector2C((float)std::cos(dAngle), (float)std::sin(dAngle)) * fRadius;
			line(rPos, rKnob);
			point(rKnob);
		}
	}
}

void FramePainter::draw_rubber_band()
{
	if (!m_pViewport)
		return;
	// Pixel y is flipped against the viewport height before conversion. A press at y 10 in a
	// 600-high view becomes 590.
	const int32_t h = m_pViewport->get_height();
	const Vector2C rPressPixel((float)m_rState.m_i32PressPixelX, (float)(h - m_rState.m_i32PressPixelY));
	const Vector2C rCurrentPixel((float)m_rState.m_i32CurrentPixelX, (float)(h - m_rState.m_i32CurrentPixelY));
	Vector2C a, b;
	m_pViewport->client_to_layout(&a, &rPressPixel);
	m_pViewport->client_to_layout(&b, &rCurrentPixel);
	m_pGui->draw_selection_rect(&a, &b);
}

}

bool DrawLayoutFrame(CVilkoretDoc& rDoc, LayoutViewStateS& rState)
{
	GraphicsDeviceC* pDevice = rDoc.GetGraphicsDevice();
	// Nothing is drawn and false is returned when there is no device or no current scene.
	if (!pDevice || !rDoc.GetCurrentScene())
		return false;
	FramePainter rPainter(rDoc, rState, pDevice);
	rPainter.draw();
	return true;
}

void DrawLayoutWithoutDevice(wxDC& rDC, const wxSize& rClientSize)
{
	const wxColour rGrey(128, 128, 128);
	rDC.SetBackground(wxBrush(rGrey));
	// Clipping confines Clear to the client area. The region is removed afterwards so later
	// drawing is not clipped.
	rDC.SetClippingRegion(0, 0, rClientSize.GetWidth(), rClientSize.GetHeight());
	rDC.Clear();
	rDC.DestroyClippingRegion();
	// A transparent background mode draws the marker text without a filled box behind it.
	rDC.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
	rDC.SetTextForeground(*wxBLACK);
	rDC.DrawText("*", 10, 10);
}
