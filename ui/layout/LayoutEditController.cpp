/*
 * Turns mouse and key events in the layout view into selection changes, view pans and zooms, and
 * undoable edits of effect parameters. Press samples the keys and picks pan, zoom, a rubber band
 * or an edit drag from HitTestGizmos. For an edit drag, record_drag stores each affected
 * parameter's value at press in m_rDragRecords under a fresh pending UndoC. Move rebuilds the
 * values from those press values through drag. Release then pushes the record onto the undo stack,
 * undoes it when nothing changed, or selects the effects inside the rubber band. All drag state
 * lives in the shared LayoutViewStateS, so calls must come as press, moves, release; a press that
 * finds a pending record undoes it first.
 */
#include "ui/layout/LayoutEditController.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <wx/defs.h>

#include "app/CUndoStack.h"
#include "app/CVilkoretDoc.h"
#include "sdk/ControllerC.h"
#include "sdk/EffectC.h"
#include "sdk/GizmoC.h"
#include "sdk/GraphicsDeviceC.h"
#include "sdk/KeyC.h"
#include "sdk/LayerC.h"
#include "sdk/SceneC.h"
#include "sdk/TimeSegmentC.h"
#include "sdk/ViewportInterfaceC.h"
#include "ui/FrameResources.h"
#include "ui/ParamValues.h"
#include "ui/ViewGeometry.h"

namespace {

const double kPi = 3.14159265358979323846;

// The selection box's and the Scale tool's handles in test order: their
// codes and the handle opposite each.
const uint32_t kaHandleCodes[8] = { HIT_LEFT | HIT_BOTTOM, HIT_RIGHT | HIT_BOTTOM, HIT_RIGHT | HIT_TOP,
	HIT_LEFT | HIT_TOP, HIT_LEFT, HIT_RIGHT, HIT_BOTTOM, HIT_TOP };
// Opposite pairs: corner 0 with 2, corner 1 with 3, edge 4 with 5 and edge 6 with 7. Corners come
// before edges in kaHandleCodes, so near a corner the corner wins the test.
const int kaOppositeHandle[8] = { 2, 3, 0, 1, 5, 4, 7, 6 };

// Every item kind whose selection a plain click on an unselected item clears.
const uint32_t kKindsAll = ITEM_LAYER | ITEM_EFFECT | ITEM_GIZMO | ITEM_PARAM;

// One effect the hit test found.
struct GizmoHitS
{
	EffectC* m_pEffect;
	ParamC* m_pParam;
	Vector2C m_rPosition;
	Vector2C m_rGrabbed;
	uint32_t m_ui32Code;
	int32_t m_i32KeyTime;
};

// A missing segment counts as inactive.
bool is_active(TimeSegmentC* pSegment, int32_t i32Time)
{
	return pSegment && pSegment->is_active(i32Time);
}

// Exact comparison of all four components; end_drag uses it to tell whether a drag changed
// anything.
bool values_equal(const float* a, const float* b)
{
	return a[0] == b[0] && a[1] == b[1] && a[2] == b[2] && a[3] == b[3];
}

// Shift in the move drags: the larger travel alone; a tie keeps the vertical.
Vector2C axis_locked(Vector2C d)
{
	if (std::fabs(d.y) < std::fabs(d.x))
		d.y = 0;
	else
		d.x = 0;
	return d;
}

// Zero counts as negative, so a zero factor takes the negative sign in uniform scaling.
float sign_of(float u)
{
	return u > 0 ? 1.0f : -1.0f;
}

// The scale factors of a handle: the travel over the handle's distance from
// the fixed point, for the axes the handle moves, with the travels they came
// from (0 for an axis it does not move). A handle level with the fixed point
// on an axis gives no factor there: it stays 1.
struct ScaleFactorsS
{
	float sx = 1, sy = 1;
	float vx = 0, vy = 0;
};

// Example: a right-edge handle with handle vector (50, 20) and travel (100, 0) moves only x, so sx
// = 2 and sy stays 1. With bUniform, the vertical travel of 0 is the smaller one, so sy becomes 2
// as well. A handle vector of 0 on an axis leaves that factor at 1.
ScaleFactorsS handle_factors(uint32_t ui32Code, const Vector2C& v, const Vector2C& rHandle, bool bUniform)
{
	ScaleFactorsS f;
	if (ui32Code & (HIT_LEFT | HIT_RIGHT)) {
		f.vx = v.x;
		if (rHandle.x != 0)
			f.sx = v.x / rHandle.x;
	}
	if (ui32Code & (HIT_TOP | HIT_BOTTOM)) {
		f.vy = v.y;
		if (rHandle.y != 0)
			f.sy = v.y / rHandle.y;
	}
	// Shift: the larger travel sets both.
	if (bUniform) {
		if (std::fabs(f.vy) < std::fabs(f.vx))
			f.sy = sign_of(f.sy) * std::fabs(f.sx);
		else
			f.sx = sign_of(f.sx) * std::fabs(f.sy);
	}
	return f;
}

}

LayoutEditController::LayoutEditController(
	CVilkoretDoc& rDoc, LayoutViewStateS& rState, LayoutEditHostC& rHost, const LayoutKeyStateC& rKeys)
	: m_rDoc(rDoc), m_rState(rState), m_rHost(rHost), m_rKeys(rKeys)
{
}

LayoutEditController::~LayoutEditController()
{
}

// The viewport is the graphics device's viewport interface. With no device, the conversions below
// pass their input through unchanged.
ViewportInterfaceC* LayoutEditController::viewport() const
{
	GraphicsDeviceC* pDevice = m_rDoc.GetGraphicsDevice();
	return pDevice ? static_cast<ViewportInterfaceC*>(pDevice->get_interface(&SUPERCLASS_VIEWPORT)) : nullptr;
}

Vector2C LayoutEditController::client_to_layout(const Vector2C& rPixels) const
{
	Vector2C rOut = rPixels;
	if (ViewportInterfaceC* pViewport = viewport())
		pViewport->client_to_layout(&rOut, &rPixels);
	return rOut;
}

// Converts a pixel distance rather than a point; used for handle sizes and pan travel.
Vector2C LayoutEditController::delta_client_to_layout(float fX, float fY) const
{
	const Vector2C rIn(fX, fY);
	Vector2C rOut = rIn;
	if (ViewportInterfaceC* pViewport = viewport())
		pViewport->delta_client_to_layout(&rOut, &rIn);
	return rOut;
}

// Space and Ctrl are read from the keyboard rather than from the event, so they reflect the keys
// at the moment of the call.
void LayoutEditController::sample_keys()
{
	m_rState.m_bSpaceHeld = m_rKeys.IsKeyDown(WXK_SPACE);
	m_rState.m_bCtrlHeld = m_rKeys.IsKeyDown(WXK_CONTROL);
}

void LayoutEditController::refresh()
{
	m_rDoc.UpdateMainFrame(HINT_REPAINT, 0);
}

// Editable means layer and effect both visible and unlocked, with both time segments active. The
// effect's segment is tested against layer-local time: document time 100, layer start 40 and
// effect start 10 give i32LocalTime 50.
bool LayoutEditController::is_editable(LayerC* pLayer, EffectC* pEffect, int32_t& i32LocalTime) const
{
	if (!pLayer || !pEffect)
		return false;
	const int32_t t = m_rDoc.GetCurrentTime();
	// Masking both flags and comparing with ITEM_VISIBLE means visible and not locked.
	if ((pLayer->get_flags() & (ITEM_VISIBLE | ITEM_LOCKED)) != ITEM_VISIBLE ||
		(pEffect->get_flags() & (ITEM_VISIBLE | ITEM_LOCKED)) != ITEM_VISIBLE)
		return false;
	TimeSegmentC* pLayerSegment = pLayer->get_time_segment();
	if (!is_active(pLayerSegment, t))
		return false;
	const int32_t i32LayerTime = t - pLayerSegment->get_segment_start();
	TimeSegmentC* pSegment = pEffect->get_time_segment();
	if (!is_active(pSegment, i32LayerTime))
		return false;
	i32LocalTime = i32LayerTime - pSegment->get_segment_start();
	return true;
}

// Visits layers, then their effects, in scene order, passing each editable effect with its local
// time; both the hit test's pick order and the record order follow this.
template <class F> void LayoutEditController::for_each_editable(F fVisit) const
{
	SceneC* pScene = m_rDoc.GetCurrentScene();
	for (int32_t l = 0; pScene && l < pScene->get_layer_count(); l++) {
		LayerC* pLayer = pScene->get_layer(l);
		for (int32_t e = 0; pLayer && e < pLayer->get_effect_count(); e++) {
			EffectC* pEffect = pLayer->get_effect(e);
			int32_t et = 0;
			if (is_editable(pLayer, pEffect, et))
				fVisit(pEffect, et);
		}
	}
}

// ---------------------------------------------------------------------------
// Hit test

uint32_t LayoutEditController::HitTestGizmos(const Vector2C& rPoint, EffectC** ppEffect, ParamC** ppParam,
	Vector2C* pAnchor, Vector2C* pGrabbed, int32_t* pKeyTime, bool bPreferUnselected)
{
	// Every output is reset first, so a miss leaves them all zero or null.
	if (ppEffect)
		*ppEffect = nullptr;
	if (ppParam)
		*ppParam = nullptr;
	if (pAnchor)
		*pAnchor = Vector2C(0, 0);
	if (pGrabbed)
		*pGrabbed = Vector2C(0, 0);
	if (pKeyTime)
		*pKeyTime = 0;
	SceneC* pScene = m_rDoc.GetCurrentScene();
	if (!pScene)
		return 0;

	// Handle boxes in pixels, both axes converted; borders belong to them.
	const Vector2C rPx3 = delta_client_to_layout(3, 3), rPx7 = delta_client_to_layout(7, 7);
	auto near_handle = [&](const Vector2C& rHandle, const Vector2C& rPx) {
		const float fX = std::fabs(rPx.x), fY = std::fabs(rPx.y);
		return rPoint.x >= rHandle.x - fX && rPoint.x <= rHandle.x + fX && rPoint.y >= rHandle.y - fY &&
			rPoint.y <= rHandle.y + fY;
	};
	const int32_t i32Tool = m_rState.m_i32Tool;
	Vector2C aHandles[8];

	// An empty selection box would be a point at the origin: no handles then.
	if (i32Tool == LayoutToolArrow && HasExtent(m_rState.m_rSelectionBox)) {
		// The selection box's handles are tested before any effect, and the first hit ends the
		// test. Its anchor is the opposite handle, which artistic scaling keeps fixed.
		BoxHandles(m_rState.m_rSelectionBox, aHandles);
		for (int i = 0; i < 8; i++) {
			if (!near_handle(aHandles[i], rPx3))
				continue;
			if (pGrabbed)
				*pGrabbed = aHandles[i];
			if (pAnchor)
				*pAnchor = aHandles[kaOppositeHandle[i]];
			return kaHandleCodes[i] | HIT_SELECTED | HIT_SELECTION_BOX;
		}
	}

	std::vector<GizmoHitS> rHits;
	// Pass 0 collects selected effects and pass 1 unselected ones, so every selected hit comes
	// before any unselected hit in rHits.
	for (int iPass = 0; iPass < 2; iPass++) {
		const bool bSelectedPass = iPass == 0;
		for_each_editable([&](EffectC* pEffect, int32_t et) {
			if (((pEffect->get_flags() & ITEM_SELECTED) != 0) != bSelectedPass)
				return;
			const BBox2C rBox = pEffect->get_bbox();
			// An effect whose box is a point has no extent and is never hit.
			if (IsPointBox(rBox))
				return;
			GizmoHitS rHit = { pEffect, nullptr, Vector2C(0, 0), Vector2C(0, 0), 0, 0 };
			if (i32Tool == LayoutToolScale) {
				BoxHandles(rBox, aHandles);
				// Only the first handle in test order is taken.
				for (int i = 0; i < 8; i++) {
					if (near_handle(aHandles[i], rPx3)) {
						rHit.m_ui32Code = kaHandleCodes[i];
						rHit.m_rGrabbed = aHandles[i];
						break;
					}
				}
			}
			// The body flag can combine with a handle flag; record_drag's precedence decides which
			// one counts.
			if (pEffect->hit_test(&rPoint))
				rHit.m_ui32Code |= HIT_BODY;
			ParamC* pPivot = pEffect->get_default_param(DEFAULT_PARAM_PIVOT);
			const Vector2C rPos = Vector2At(pEffect->get_default_param(DEFAULT_PARAM_POSITION), et);
			const Vector2C rPivot = Vector2At(pPivot, et);
			const Matrix2C rMatrix = pEffect->get_transform_matrix();
			rHit.m_rPosition = rPos;

			// Tests each 2D parameter styled as a handle or position, on every gizmo, together
			// with each key of its controller. Later matches overwrite earlier ones, so the last
			// matching key wins over the handle.
			if (i32Tool == LayoutToolKeyAdjustArrow) {
				for (int32_t g = 0; g < pEffect->get_gizmo_count(); g++) {
					GizmoC* pGizmo = pEffect->get_gizmo(g);
					for (int32_t p = 0; pGizmo && p < pGizmo->get_param_count(); p++) {
						ParamC* pParam = pGizmo->get_param(p);
						if (!pParam || pParam->get_type() != PARAM_TYPE_VECTOR2)
							continue;
						const int32_t i32Style = pParam->get_style();
						const bool bHandle = (i32Style & PARAM_STYLE_HANDLE) != 0;
						if (!bHandle && !(i32Style & PARAM_STYLE_POSITION))
							continue;
						const bool bPivot = pParam == pPivot;
						// Maps a stored value into layout space. Plain positions stay as stored;
						// the pivot is placed relative to the position; pivot-styled handles are
						// offset by the position; transformed handles go through the effect's
						// matrix.
						auto place = [&](const Vector2C& v) {
							if (!bHandle)
								return v;
							if (bPivot)
								return v + rPos - rPivot;
							if (i32Style & PARAM_STYLE_PIVOT)
								return v + rPos;
							if (i32Style & PARAM_STYLE_TRANSFORMED)
								return v * rMatrix;
							return v;
						};
						if (bHandle) {
							// The pivot handle is tested at the effect's position, not at its
							// stored value.
							const Vector2C rAt = bPivot ? rPos : place(Vector2At(pParam, et));
							if (near_handle(rAt, rPx7)) {
								rHit.m_ui32Code |= HIT_PARAM | (bPivot ? HIT_PIVOT : 0);
								rHit.m_rGrabbed = rAt;
								rHit.m_pParam = pParam;
							}
						}
						ControllerC* pController = pParam->get_controller();
						for (int32_t k = 0; pController && k < pController->get_key_count(); k++) {
							KeyC* pKey = pController->get_key(k);
							if (!pKey)
								continue;
							Vector2C rValue;
							// Key values are read through the controller at each key's time, not
							// taken from the key itself.
							pController->get_vector2_value(&rValue, pKey->get_time());
							const Vector2C rAt = place(rValue);
							if (near_handle(rAt, rPx7)) {
								rHit.m_ui32Code |= HIT_KEY;
								rHit.m_rGrabbed = rAt;
								rHit.m_pParam = pParam;
								rHit.m_i32KeyTime = pKey->get_time();
							}
						}
					}
				}
			}

			if (i32Tool == LayoutToolRotate) {
				// The knob lies around the position on a circle whose radius is a third of the
				// box's smaller side, at the rotation angle from +x: a 90 by 60 box gives radius
				// 20.
				const float fRadius = std::fmin(rBox.max.x - rBox.min.x, rBox.max.y - rBox.min.y) / 3.0f;
				const double dAngle =
					(double)RealAt(pEffect->get_default_param(DEFAULT_PARAM_ROTATION), et) * kPi / 180.0;
				const Vector2C rKnob = rPos + Vector2C((float)std::cos(dAngle), (float)std::sin(dAngle)) * fRadius;
				if (near_handle(rKnob, rPx7)) {
					rHit.m_ui32Code |= HIT_ROTATE_KNOB;
					rHit.m_rGrabbed = rKnob;
				}
			}

			// Effects that were hit nowhere are not recorded.
			if (rHit.m_ui32Code) {
				if (bSelectedPass)
					rHit.m_ui32Code |= HIT_SELECTED;
				rHits.push_back(rHit);
			}
		});
	}

	if (rHits.empty())
		return 0;
	// The first hit is picked by default, which is a selected effect whenever any was hit. With
	// bPreferUnselected the first unselected hit wins instead, and a selected one is picked only
	// when every hit is selected.
	const GizmoHitS* pPick = &rHits.front();
	if (bPreferUnselected) {
		for (const GizmoHitS& rHit : rHits) {
			if (!(rHit.m_ui32Code & HIT_SELECTED)) {
				pPick = &rHit;
				break;
			}
		}
	}
	if (ppEffect)
		*ppEffect = pPick->m_pEffect;
	if (ppParam)
		*ppParam = pPick->m_pParam;
	// For an effect hit, the anchor is the effect's position, which DRAG_SCALE and DRAG_ROTATE use
	// as their fixed point.
	if (pAnchor)
		*pAnchor = pPick->m_rPosition;
	if (pGrabbed)
		*pGrabbed = pPick->m_rGrabbed;
	if (pKeyTime)
		*pKeyTime = pPick->m_i32KeyTime;
	return pPick->m_ui32Code;
}

// ---------------------------------------------------------------------------
// Press

bool LayoutEditController::Press(const LayoutMouseS& rMouse)
{
	ViewportInterfaceC* pViewport = viewport();
	if (!pViewport)
		return false;
	// A record left by a drag that never saw its release.
	if (m_rState.m_pPendingUndo)
		drop_pending();
	m_rDoc.SetEditFocus(EditFocusLayout);
	// The press point is kept with y flipped to count up from the bottom, the form passed to
	// client_to_layout; the raw pixels are kept for the rubber band.
	m_rState.m_rPressPoint = Vector2C((float)rMouse.x, (float)(pViewport->get_height() - rMouse.y));
	m_rState.m_i32PressPixelX = rMouse.x;
	m_rState.m_i32PressPixelY = rMouse.y;
	m_rState.m_bCaptureRequest = true;
	sample_keys();
	m_rState.m_i32Tool = m_rDoc.GetTool();

	const bool bSpace = m_rState.m_bSpaceHeld, bCtrl = m_rState.m_bCtrlHeld;
	const int32_t i32Tool = m_rState.m_i32Tool;
	// Space alone or the hand tool pans; Space with Ctrl or the zoom tool zooms. Both keep the
	// view rectangle at press, so every move works from it.
	const bool bPan = (bSpace && !bCtrl) || i32Tool == LayoutToolHand;
	if (bPan || (bSpace && bCtrl) || i32Tool == LayoutToolZoom) {
		m_rState.m_i32DragMode = bPan ? DRAG_PAN : DRAG_ZOOM;
		m_rState.m_rViewRectAtPress = m_rDoc.GetViewRect();
		if (!m_rHost.HasCapture())
			m_rHost.CaptureMouse();
		return true;
	}

	const Vector2C rAt = client_to_layout(m_rState.m_rPressPoint);
	m_rState.m_rDragRecords.clear();
	EffectC* pHit = nullptr;
	ParamC* pHitParam = nullptr;
	int32_t i32KeyTime = 0;
	// Ctrl in the mouse event prefers an unselected effect over a selected one at the same point.
	const uint32_t ui32Code = HitTestGizmos(
		rAt, &pHit, &pHitParam, &m_rState.m_rAnchor, &m_rState.m_rHandlePoint, &i32KeyTime, rMouse.m_bCtrl);
	m_rState.m_ui32HitCode = ui32Code;
	// A miss starts a rubber band with no pending undo.
	if (!ui32Code) {
		start_rubber_band();
		refresh();
		return true;
	}

	// Without Shift, a click on something unselected clears every selection and selects the hit,
	// while a click on a selected item keeps the selection, so the whole group drags. With Shift,
	// the hit effect toggles.
	if (!rMouse.m_bShift) {
		bool bChanged = false;
		if (!(ui32Code & HIT_SELECTED)) {
			m_rDoc.RemoveFlagsAll(kKindsAll, ITEM_SELECTED);
			bChanged = true;
		}
		if (pHit) {
			bChanged = bChanged || !(pHit->get_flags() & ITEM_SELECTED);
			pHit->add_flags(ITEM_SELECTED);
		}
		if (bChanged)
			m_rDoc.NotifySelectionChanged();
	} else if (pHit) {
		pHit->toggle_flags(ITEM_SELECTED);
		m_rDoc.NotifySelectionChanged();
	}
	// Cleared, so that a drag whose hit effect gets no record starts from zero.
	std::fill(m_rState.m_afStartValue, m_rState.m_afStartValue + 4, 0.0f);

	record_drag(pHit, pHitParam, i32KeyTime);
	if (!m_rState.m_rDragRecords.empty()) {
		if (!m_rHost.HasCapture())
			m_rHost.CaptureMouse();
	} else {
		// No record means nothing to drag. The empty pending record is deleted without being
		// undone, and the press becomes a rubber band.
		m_rState.m_pPendingUndo.reset();
		start_rubber_band();
	}
	refresh();
	return true;
}

void LayoutEditController::start_rubber_band()
{
	m_rState.m_i32CurrentPixelX = m_rState.m_i32PressPixelX;
	m_rState.m_i32CurrentPixelY = m_rState.m_i32PressPixelY;
	m_rState.m_i32DragMode = DRAG_RUBBER_BAND;
}

// begin_edit hands the pending record to the parameter and returns the one it had, and set_undo
// gives that back afterwards. A plain drag writes the read values straight back, so whatever the
// write creates goes into the pending record. A key drag writes nothing and hands the record to
// the key at that time instead.
void LayoutEditController::register_value(ParamC* pParam, int32_t i32Time, float* pValues, bool bKeyDrag)
{
	UndoC* pPending = m_rState.m_pPendingUndo.get();
	UndoC* pPrevious = pParam->begin_edit(pPending);
	ReadParamValues(pParam, i32Time, pValues);
	if (!bKeyDrag) {
		m_rDoc.OnParamChanged(WriteParamValues(pParam, i32Time, pValues));
	} else if (ControllerC* pController = pParam->get_controller()) {
		// The moves rewrite the grabbed key outside any edit: the record
		// keeps its value from here, or Undo could not bring it back.
		if (KeyC* pKey = pController->get_key_at(i32Time))
			pKey->set_undo(pKey->begin_edit(pPending));
	}
	pParam->set_undo(pPrevious);
}

void LayoutEditController::record_drag(EffectC* pHit, ParamC* pHitParam, int32_t i32KeyTime)
{
	const uint32_t ui32Code = m_rState.m_ui32HitCode;
	int32_t i32Mode = DRAG_NONE;
	const char* szName = nullptr;
	// Hit flags map to modes in this precedence: selection box, pivot, param or key, scale handle,
	// rotate knob, body.
	if (ui32Code & HIT_SELECTION_BOX) {
		i32Mode = DRAG_ARTISTIC_SCALE;
		szName = "Artistic Scale Effect(s)";
	} else if (ui32Code & HIT_PIVOT) {
		i32Mode = DRAG_MOVE_PIVOT;
		szName = "Move Pivot";
	} else if (ui32Code & (HIT_PARAM | HIT_KEY)) {
		i32Mode = DRAG_MOVE_PARAM;
		szName = "Move Position Param";
	} else if (ui32Code & HIT_SCALE_HANDLES) {
		i32Mode = DRAG_SCALE;
		szName = "Scale Effect(s)";
	} else if (ui32Code & HIT_ROTATE_KNOB) {
		i32Mode = DRAG_ROTATE;
		szName = "Rotate Effect(s)";
	} else if (ui32Code & HIT_BODY) {
		i32Mode = DRAG_MOVE;
		szName = "Move Effect(s)";
	} else {
		return;
	}
	m_rState.m_i32DragMode = i32Mode;
	// A fresh record, named after the mode, gathers every value registered below.
	m_rState.m_pPendingUndo.reset(new UndoC(szName));
	// The handle vector is the grabbed point relative to the anchor, and it is the divisor of the
	// scale factors.
	m_rState.m_rHandleVector = m_rState.m_rHandlePoint - m_rState.m_rAnchor;

	// A handle or key of the hit effect: that one parameter.
	if (i32Mode == DRAG_MOVE_PARAM) {
		if (!pHit || !pHitParam)
			return;
		for_each_editable([&](EffectC* pEffect, int32_t et) {
			// Only the first visit of the hit effect is used. If that effect is not editable now,
			// there is no visit and no record.
			if (pEffect != pHit || !m_rState.m_rDragRecords.empty())
				return;
			// A key drag is one where a key was hit but no handle; its values are read at the
			// key's time.
			const bool bKeyDrag = !(ui32Code & HIT_PARAM);
			EffectDragRecord rRecord;
			rRecord.m_pEffect = pHit;
			rRecord.m_pParam = rRecord.m_pParamA = pHitParam;
			rRecord.m_i32Time = bKeyDrag ? i32KeyTime : et;
			rRecord.m_rMatrix = pHit->get_transform_matrix();
			register_value(pHitParam, rRecord.m_i32Time, rRecord.m_afA, bKeyDrag);
			std::copy(rRecord.m_afA, rRecord.m_afA + 4, m_rState.m_afStartValue);
			m_rState.m_rDragRecords.push_back(rRecord);
		});
		return;
	}

	// Every selected editable effect, with the parameters the mode drags.
	for_each_editable([&](EffectC* pEffect, int32_t et) {
		if (!(pEffect->get_flags() & ITEM_SELECTED))
			return;
		ParamC* pA = nullptr;
		ParamC* pB = nullptr;
		switch (i32Mode) {
		// A is what the drag changes directly, and B a second parameter that moves with it:
		// artistic scale moves position and scale, and a pivot move changes pivot and position.
		case DRAG_ARTISTIC_SCALE:
			pA = pEffect->get_default_param(DEFAULT_PARAM_POSITION);
			pB = pEffect->get_default_param(DEFAULT_PARAM_SCALE);
			break;
		case DRAG_MOVE_PIVOT:
			pA = pEffect->get_default_param(DEFAULT_PARAM_PIVOT);
			pB = pEffect->get_default_param(DEFAULT_PARAM_POSITION);
			break;
		case DRAG_SCALE:
			pA = pEffect->get_default_param(DEFAULT_PARAM_SCALE);
			break;
		case DRAG_ROTATE:
			pA = pEffect->get_default_param(DEFAULT_PARAM_ROTATION);
			break;
		default:
			pA = pEffect->get_default_param(DEFAULT_PARAM_POSITION);
			break;
		}
		// Modes that act on one parameter pass over effects without it.
		if (!pA && i32Mode != DRAG_ARTISTIC_SCALE && i32Mode != DRAG_MOVE_PIVOT)
			return;
		EffectDragRecord rRecord;
		rRecord.m_pEffect = pEffect;
		rRecord.m_i32Time = et;
		// Pivot travel is mapped into the effect's axes by the inverse matrix with its translation
		// removed, so only the linear part applies.
		if (i32Mode == DRAG_MOVE_PIVOT) {
			Matrix2C rInverse = pEffect->get_transform_matrix().invert();
			rInverse[2] = Vector2C(0, 0);
			rRecord.m_rMatrix = rInverse;
		}
		rRecord.m_pParamA = pA;
		rRecord.m_pParamB = pB;
		if (pA)
			register_value(pA, et, rRecord.m_afA, false);
		if (pB)
			register_value(pB, et, rRecord.m_afB, false);
		// The hit effect's value at press gives DRAG_ROTATE its angle offset.
		if (pEffect == pHit)
			std::copy(rRecord.m_afA, rRecord.m_afA + 4, m_rState.m_afStartValue);
		m_rState.m_rDragRecords.push_back(rRecord);
	});
}

// ---------------------------------------------------------------------------
// Move

bool LayoutEditController::Move(const LayoutMouseS& rMouse)
{
	ViewportInterfaceC* pViewport = viewport();
	if (!pViewport)
		return false;
	sample_keys();
	// Same bottom-up flip as in Press.
	const Vector2C rCurrent((float)rMouse.x, (float)(pViewport->get_height() - rMouse.y));
	m_rState.m_i32CurrentPixelX = rMouse.x;
	m_rState.m_i32CurrentPixelY = rMouse.y;
	m_rState.m_i32Tool = m_rDoc.GetTool();

	switch (m_rState.m_i32DragMode) {
	case DRAG_PAN: {
		// Travel is press minus current, applied to the view rectangle at press, so repeated moves
		// never accumulate.
		const Vector2C rPixels = m_rState.m_rPressPoint - rCurrent;
		m_rState.m_i32ToolCursor = TOOL_CURSOR_HAND;
		m_rHost.ShowToolCursor(m_rState.m_i32ToolCursor);
		m_rDoc.SetViewRect(PannedViewRect(m_rState.m_rViewRectAtPress, delta_client_to_layout(rPixels.x, rPixels.y)));
		m_rHost.InvalidateView();
		return true;
	}
	case DRAG_ZOOM:
		m_rState.m_i32ToolCursor = TOOL_CURSOR_ZOOM;
		m_rHost.ShowToolCursor(m_rState.m_i32ToolCursor);
		// The zoom follows the vertical travel from the press point.
		m_rDoc.SetViewRect(
			ZoomDraggedViewRect(m_rState.m_rViewRectAtPress, (double)m_rState.m_rPressPoint.y - (double)rCurrent.y));
		m_rHost.InvalidateView();
		return true;
	case DRAG_RUBBER_BAND:
		// A rubber band only repaints; its current pixels were stored above.
		refresh();
		return true;
	case DRAG_NONE:
		break;
	default:
		// A button released where the view did not see it leaves the drag
		// to the idle step until the release comes.
		if (rMouse.m_bLeftHeld) {
			drag(rMouse, rCurrent);
			refresh();
			return true;
		}
		break;
	}

	// With no drag, the cursor shows what a press would do.
	const bool bSpace = m_rState.m_bSpaceHeld, bCtrl = m_rState.m_bCtrlHeld;
	const int32_t i32Tool = m_rState.m_i32Tool;
	m_rState.m_i32ToolCursor = TOOL_CURSOR_NONE;
	if ((bSpace && !bCtrl) || i32Tool == LayoutToolHand)
		m_rState.m_i32ToolCursor = TOOL_CURSOR_HAND;
	else if ((bSpace && bCtrl) || i32Tool == LayoutToolZoom)
		m_rState.m_i32ToolCursor = TOOL_CURSOR_ZOOM;
	m_rHost.ShowToolCursor(m_rState.m_i32ToolCursor);
	return false;
}

bool LayoutEditController::snapping() const
{
	// A grid size of 0 or less turns snapping off even with snap on.
	return m_rDoc.GetSnapToGrid() && m_rDoc.GetGridSize() > 0;
}

Vector2C LayoutEditController::snapped(const Vector2C& rPoint) const
{
	if (!snapping())
		return rPoint;
	const int32_t g = m_rDoc.GetGridSize();
	return Vector2C(SnapToGrid(rPoint.x, g), SnapToGrid(rPoint.y, g));
}

void LayoutEditController::write_value(ParamC* pParam, int32_t i32Time, const float* pValues)
{
	if (!pParam)
		return;
	// A non-finite component drops the whole write, leaving the last written value in place.
	for (int i = 0; i < 4; i++) {
		if (!std::isfinite(pValues[i]))
			return;
	}
	m_rDoc.OnParamChanged(WriteParamValues(pParam, i32Time, pValues));
}

void LayoutEditController::drag(const LayoutMouseS& rMouse, const Vector2C& rCurrent)
{
	const LayoutViewStateS& s = m_rState;
	const bool bShift = rMouse.m_bShift;
	// Both points are converted with the current view, so travel is in layout units.
	const Vector2C rAt = client_to_layout(rCurrent);
	const Vector2C rPress = client_to_layout(s.m_rPressPoint);
	// Values from the press's, never from the last move's: nothing drifts.
	auto moved = [](const float* pFrom, const Vector2C& d, float* pTo) {
		std::copy(pFrom, pFrom + 4, pTo);
		pTo[0] += d.x;
		pTo[1] += d.y;
	};
	// A pivot's, handle's or key's travel: the mouse snaps, the press point
	// does not.
	auto handle_travel = [&]() {
		const Vector2C d = snapped(rAt) - rPress;
		return bShift ? axis_locked(d) : d;
	};
	float afValue[4];

	switch (s.m_i32DragMode) {
	case DRAG_MOVE: {
		Vector2C d = rAt - rPress;
		if (snapping()) {
			// The edge of the box nearer a grid line lands on it; the max
			// edge on a tie.
			const BBox2C rBox = s.m_rDragStartBox + d;
			auto nearer = [this](float fMin, float fMax) {
				const float e1 = SnapToGrid(fMin, m_rDoc.GetGridSize()) - fMin;
				const float e2 = SnapToGrid(fMax, m_rDoc.GetGridSize()) - fMax;
				return std::fabs(e2) <= std::fabs(e1) ? e2 : e1;
			};
			// Each axis snaps on its own: if the box's min edge needs -2 to reach the grid and its
			// max edge needs +3, d gains -2.
			d.x += nearer(rBox.min.x, rBox.max.x);
			d.y += nearer(rBox.min.y, rBox.max.y);
		}
		// Shift locks the axis after snapping, so the dropped axis loses its snap offset as well.
		if (bShift)
			d = axis_locked(d);
		for (const EffectDragRecord& r : s.m_rDragRecords) {
			moved(r.m_afA, d, afValue);
			write_value(r.m_pParamA, r.m_i32Time, afValue);
		}
		break;
	}
	case DRAG_ROTATE: {
		// The angle from +y towards +x, so that the grabbed effect's
		// rotation (counter-clockwise from +x) points at the mouse.
		const Vector2C v = rAt - s.m_rAnchor;
		// With the mouse straight above the anchor, a = 0 and the grabbed effect is set to 90.
		// Every record adds the same delta, so other selected effects turn as much as the grabbed
		// one. Shift truncates towards zero in 15-degree steps: 37 becomes 30 and -37 becomes -30.
		float a = (float)(std::atan2((double)v.x, (double)v.y) * 180.0 / kPi);
		if (bShift)
			a = (float)(int32_t)(a * (1.0f / 15.0f)) * 15.0f;
		const float fDelta = 90.0f - s.m_afStartValue[0] - a;
		for (const EffectDragRecord& r : s.m_rDragRecords) {
			std::copy(r.m_afA, r.m_afA + 4, afValue);
			afValue[0] += fDelta;
			write_value(r.m_pParamA, r.m_i32Time, afValue);
		}
		break;
	}
	case DRAG_SCALE: {
		// About each effect's own position, which stays.
		const Vector2C v = snapped(rAt) - s.m_rAnchor;
		const ScaleFactorsS f = handle_factors(s.m_ui32HitCode, v, s.m_rHandleVector, bShift);
		for (const EffectDragRecord& r : s.m_rDragRecords) {
			std::copy(r.m_afA, r.m_afA + 4, afValue);
			afValue[0] *= f.sx;
			afValue[1] *= f.sy;
			write_value(r.m_pParamA, r.m_i32Time, afValue);
		}
		break;
	}
	case DRAG_ARTISTIC_SCALE: {
		// About the opposite handle, or with Ctrl about the box's centre.
		const Vector2C c = s.m_rDragStartBox.center();
		// With Ctrl, both the fixed point and the handle offset are taken from the box centre.
		const Vector2C o = rMouse.m_bCtrl ? c : s.m_rAnchor;
		const Vector2C rHandle = rMouse.m_bCtrl ? s.m_rHandlePoint - c : s.m_rHandleVector;
		const ScaleFactorsS f = handle_factors(s.m_ui32HitCode, snapped(rAt) - o, rHandle, bShift);
		for (const EffectDragRecord& r : s.m_rDragRecords) {
			std::copy(r.m_afB, r.m_afB + 4, afValue);
			afValue[0] *= f.sx;
			afValue[1] *= f.sy;
			write_value(r.m_pParamB, r.m_i32Time, afValue);
			std::copy(r.m_afA, r.m_afA + 4, afValue);
			// Positions scale about o: a position 10 right of o, with sx 2, ends 20 right of it.
			afValue[0] = o.x + (r.m_afA[0] - o.x) * f.sx;
			afValue[1] = o.y + (r.m_afA[1] - o.y) * f.sy;
			write_value(r.m_pParamA, r.m_i32Time, afValue);
		}
		break;
	}
	case DRAG_MOVE_PIVOT: {
		const Vector2C d = handle_travel();
		for (const EffectDragRecord& r : s.m_rDragRecords) {
			// The pivot moves by the travel in the effect's own axes and the
			// position by the travel: the effect stays where it was.
			moved(r.m_afA, -d * r.m_rMatrix, afValue);
			write_value(r.m_pParamA, r.m_i32Time, afValue);
			moved(r.m_afB, d, afValue);
			write_value(r.m_pParamB, r.m_i32Time, afValue);
		}
		break;
	}
	case DRAG_MOVE_PARAM: {
		const Vector2C d = handle_travel();
		for (const EffectDragRecord& r : s.m_rDragRecords) {
			if (!r.m_pParam)
				continue;
			Vector2C rStep = d;
			// Transformed handles are stored in effect axes, so the travel goes through the
			// inverse with its translation zeroed, since a travel is a direction, not a point.
			if (r.m_pParam->get_style() & PARAM_STYLE_TRANSFORMED) {
				Matrix2C rInverse = r.m_pEffect->get_transform_matrix().invert();
				rInverse[2] = Vector2C(0, 0);
				rStep = d * rInverse;
			}
			moved(r.m_afA, rStep, afValue);
			write_value(r.m_pParam, r.m_i32Time, afValue);
		}
		break;
	}
	default:
		break;
	}
}

// ---------------------------------------------------------------------------
// Release

void LayoutEditController::drop_pending()
{
	// The record is moved out of the state first, so no pending record remains even while undo
	// runs.
	std::unique_ptr<UndoC> pRecord = std::move(m_rState.m_pPendingUndo);
	if (!pRecord)
		return;
	// What the press wrote (a key in an animated value) goes with it.
	pRecord->undo();
	pRecord.reset();
	m_rDoc.InvalidateRows();
}

void LayoutEditController::end_drag()
{
	bool bChanged = false;
	// Only parameter values are compared, each at its record's time, against those read at press.
	for (const EffectDragRecord& rRecord : m_rState.m_rDragRecords) {
		float afNow[4];
		if (rRecord.m_pParamA) {
			ReadParamValues(rRecord.m_pParamA, rRecord.m_i32Time, afNow);
			bChanged = bChanged || !values_equal(afNow, rRecord.m_afA);
		}
		if (rRecord.m_pParamB) {
			ReadParamValues(rRecord.m_pParamB, rRecord.m_i32Time, afNow);
			bChanged = bChanged || !values_equal(afNow, rRecord.m_afB);
		}
	}
	// With no change, the press writes are undone and the record is dropped, so a plain click adds
	// nothing to the undo stack.
	if (!bChanged) {
		drop_pending();
		refresh();
		return;
	}
	// release() hands the record to the stack and empties the pending pointer.
	m_rDoc.GetUndoStack()->Push(m_rState.m_pPendingUndo.release());
	m_rDoc.SetModifiedFlag(true);
}

bool LayoutEditController::Release(const LayoutMouseS& rMouse)
{
	// Only Space is sampled again here; the tool cursor is cleared once Space is up.
	m_rState.m_bSpaceHeld = m_rKeys.IsKeyDown(WXK_SPACE);
	if (!m_rState.m_bSpaceHeld && m_rState.m_i32ToolCursor != TOOL_CURSOR_NONE) {
		m_rState.m_i32ToolCursor = TOOL_CURSOR_NONE;
		m_rHost.ShowToolCursor(TOOL_CURSOR_NONE);
	}
	m_rDoc.SetEditFocus(EditFocusLayout);
	if (m_rHost.HasCapture())
		m_rHost.ReleaseMouse();

	const int32_t i32Mode = m_rState.m_i32DragMode;
	// Edit drags that have a pending record end through end_drag; this test relies on the edit
	// modes lying between DRAG_MOVE and DRAG_MOVE_PARAM in their enum.
	if (i32Mode >= DRAG_MOVE && i32Mode <= DRAG_MOVE_PARAM && m_rState.m_pPendingUndo) {
		end_drag();
	} else if (i32Mode == DRAG_RUBBER_BAND) {
		ViewportInterfaceC* pViewport = viewport();
		if (pViewport) {
			const float h = (float)pViewport->get_height();
			const Vector2C a =
				client_to_layout(Vector2C((float)m_rState.m_i32PressPixelX, h - (float)m_rState.m_i32PressPixelY));
			const Vector2C b =
				client_to_layout(Vector2C((float)m_rState.m_i32CurrentPixelX, h - (float)m_rState.m_i32CurrentPixelY));
			// The band's corners are converted at release with the current view and normalised, so
			// either drag direction works; Shift toggles rather than replaces.
			const BBox2C rRect = BBox2C(a, b).normalize();
			SelectEffectsInRect(&rRect, rMouse.m_bShift);
			m_rDoc.NotifySelectionChanged();
		}
		refresh();
	} else if (m_rState.m_pPendingUndo) {
		drop_pending();
	}
	// True means a drag or a band has ended.
	if (i32Mode == DRAG_NONE)
		return false;
	m_rState.m_i32DragMode = DRAG_NONE;
	return true;
}

void LayoutEditController::RightButton()
{
	m_rDoc.SetEditFocus(EditFocusLayout);
}

// ---------------------------------------------------------------------------
// Selection and nudging

void LayoutEditController::SelectEffectsInRect(const BBox2C* pRect, bool bToggle)
{
	// Without toggle, only effect selection is cleared first; other kinds stay selected.
	if (!bToggle)
		m_rDoc.RemoveFlagsAll(ITEM_EFFECT, ITEM_SELECTED);
	for_each_editable([&](EffectC* pEffect, int32_t) {
		const BBox2C rBox = pEffect->get_bbox();
		if (IsPointBox(rBox))
			return;
		const BBox2C b = rBox.normalize();
		// Only boxes lying wholly inside the rectangle count, and an edge touching the rectangle's
		// edge counts as inside.
		if (b.min.x < pRect->min.x || b.min.y < pRect->min.y || b.max.x > pRect->max.x || b.max.y > pRect->max.y)
			return;
		if (bToggle)
			pEffect->toggle_flags(ITEM_SELECTED);
		else
			pEffect->add_flags(ITEM_SELECTED);
	});
}

void LayoutEditController::NudgeSelection(const Vector2C* pStep)
{
	// One record collects every nudged position. It reaches the undo stack only if at least one
	// effect moved; otherwise it is freed on return.
	std::unique_ptr<UndoC> pRecord(new UndoC("Nudge Position"));
	const int32_t t = m_rDoc.GetCurrentTime();
	int32_t i32Count = 0;
	SceneC* pScene = m_rDoc.GetCurrentScene();
	for (int32_t l = 0; pScene && l < pScene->get_layer_count(); l++) {
		LayerC* pLayer = pScene->get_layer(l);
		if (!pLayer || (pLayer->get_flags() & (ITEM_VISIBLE | ITEM_LOCKED)) != ITEM_VISIBLE ||
			!pLayer->get_time_segment())
			continue;
		const int32_t i32LayerStart = pLayer->get_time_segment()->get_segment_start();
		for (int32_t e = 0; e < pLayer->get_effect_count(); e++) {
			EffectC* pEffect = pLayer->get_effect(e);
			// An effect must be selected, visible and not locked, and must have a time segment.
			if (!pEffect || !pEffect->get_time_segment() ||
				(pEffect->get_flags() & (ITEM_SELECTED | ITEM_VISIBLE | ITEM_LOCKED)) != (ITEM_SELECTED | ITEM_VISIBLE))
				continue;
			ParamC* pPosition = pEffect->get_default_param(DEFAULT_PARAM_POSITION);
			if (!pPosition || pPosition->get_type() != PARAM_TYPE_VECTOR2)
				continue;
			// Local time is the document time less the layer's and the effect's segment starts.
			const int32_t et = t - i32LayerStart - pEffect->get_time_segment()->get_segment_start();
			UndoC* pPrevious = pPosition->begin_edit(pRecord.get());
			float afValue[4];
			ReadParamValues(pPosition, et, afValue);
			afValue[0] += pStep->x;
			afValue[1] += pStep->y;
			m_rDoc.OnParamChanged(WriteParamValues(pPosition, et, afValue));
			pPosition->set_undo(pPrevious);
			i32Count++;
		}
	}
	if (i32Count == 0)
		return;
	m_rDoc.GetUndoStack()->Push(pRecord.release());
	m_rDoc.SetModifiedFlag(true);
}

// ---------------------------------------------------------------------------
// Keys

bool LayoutEditController::KeyDown(const LayoutKeyS& rKey)
{
	sample_keys();
	const bool bShift = m_rKeys.IsKeyDown(WXK_SHIFT);
	// While Space is held, every key only updates the pan or zoom cursor.
	if (m_rState.m_bSpaceHeld) {
		m_rState.m_i32ToolCursor = m_rState.m_bCtrlHeld ? TOOL_CURSOR_ZOOM : TOOL_CURSOR_HAND;
		m_rHost.ShowToolCursor(m_rState.m_i32ToolCursor);
		return true;
	}
	// Frame shortcuts go back to the caller unhandled.
	if (IsFrameKey(rKey.m_iKey, rKey.m_bCtrl, rKey.m_bShift, rKey.m_bAlt))
		return false;
	// A key that names a tool switches to that tool before any other meaning applies.
	const int32_t i32Tool = ToolOfKey(rKey.m_iKey);
	if (i32Tool >= 0) {
		m_rDoc.SetTool(i32Tool);
		return true;
	}
	Vector2C rStep;
	switch (rKey.m_iKey) {
	case WXK_RETURN:
	case WXK_NUMPAD_ENTER:
		// Ctrl+Enter is the shortcut the Play menu shows for the preview; it
		// waits for a drag's end, which still needs the view's device.
		if (!rKey.m_bCtrl)
			m_rHost.PlayStop();
		else if (!IsDragPending())
			m_rHost.FullscreenPreview();
		return true;
	case WXK_DELETE:
	case WXK_NUMPAD_DELETE:
		// While a drag is pending, Delete is consumed but deletes nothing.
		if (IsDragPending())
			return true;
		m_rDoc.DeleteEffects(false);
		refresh();
		return true;
	case WXK_ESCAPE:
		m_rDoc.RemoveFlagsAll(ITEM_EFFECT, ITEM_SELECTED);
		m_rDoc.NotifySelectionChanged();
		refresh();
		return true;
	case WXK_UP:
	case WXK_NUMPAD_UP:
		rStep = Vector2C(0, 1);
		break;
	case WXK_DOWN:
	case WXK_NUMPAD_DOWN:
		rStep = Vector2C(0, -1);
		break;
	case WXK_LEFT:
	case WXK_NUMPAD_LEFT:
		rStep = Vector2C(-1, 0);
		break;
	case WXK_RIGHT:
	case WXK_NUMPAD_RIGHT:
		rStep = Vector2C(1, 0);
		break;
	default:
		return false;
	}
	// While a drag is pending, arrows are consumed but nudge nothing.
	if (IsDragPending())
		return true;
	// Shift makes a step of 10 instead of 1.
	if (bShift)
		rStep = rStep * 10;
	NudgeSelection(&rStep);
	refresh();
	return true;
}

bool LayoutEditController::KeyUp(const LayoutKeyS&)
{
	const bool bWasSpace = m_rState.m_bSpaceHeld;
	sample_keys();
	// Releasing Space clears the tool cursor. Any other key released while Space stays down keeps
	// the cursor in step with Ctrl.
	if (bWasSpace && !m_rState.m_bSpaceHeld) {
		m_rState.m_i32ToolCursor = TOOL_CURSOR_NONE;
		m_rHost.ShowToolCursor(TOOL_CURSOR_NONE);
		return true;
	}
	if (m_rState.m_bSpaceHeld) {
		m_rState.m_i32ToolCursor = m_rState.m_bCtrlHeld ? TOOL_CURSOR_ZOOM : TOOL_CURSOR_HAND;
		m_rHost.ShowToolCursor(m_rState.m_i32ToolCursor);
		return true;
	}
	return false;
}

// ---------------------------------------------------------------------------
// Clipboard

void LayoutEditController::Copy()
{
	m_rDoc.Copy();
}

void LayoutEditController::Cut()
{
	// Like Delete, Cut does nothing while a drag is pending.
	if (IsDragPending())
		return;
	m_rDoc.Cut();
}

void LayoutEditController::Paste()
{
	m_rDoc.Paste();
}

bool LayoutEditController::CanCopy() const
{
	// Copy is offered whenever the document could cut, whether or not a drag is pending.
	return m_rDoc.CanCut();
}

bool LayoutEditController::CanCut() const
{
	return !IsDragPending() && m_rDoc.CanCut();
}

bool LayoutEditController::CanPaste() const
{
	return m_rDoc.CanPaste();
}
