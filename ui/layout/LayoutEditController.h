#pragma once
#include <cstdint>

#include "sdk/BBox2C.h"
#include "sdk/Vector2C.h"
#include "ui/LayoutViewState.h"

class CVilkoretDoc;
class EffectC;
class LayerC;
class ParamC;
class ViewportInterfaceC;

// Keys held now, as the keyboard reports them (not as an event says).
class LayoutKeyStateC
{
public:
	virtual ~LayoutKeyStateC() {}
	// wx key codes: WXK_SPACE, WXK_CONTROL, WXK_SHIFT.
	virtual bool IsKeyDown(int iKey) const = 0;
};

// What the editing needs from the view's window.
class LayoutEditHostC
{
public:
	virtual ~LayoutEditHostC() {}
	virtual bool HasCapture() const = 0;
	virtual void CaptureMouse() = 0;
	virtual void ReleaseMouse() = 0;
	// Shows a TOOL_CURSOR_* (none: the standard arrow).
	virtual void ShowToolCursor(int32_t i32Cursor) = 0;
	virtual void InvalidateView() = 0;
	// The timeline's play/stop.
	virtual void PlayStop() = 0;
	// The frame's full-screen preview, as its Play menu item.
	virtual void FullscreenPreview() = 0;
};

// A mouse message in the view's client pixels (y from the top) with the
// modifier keys it carries.
struct LayoutMouseS
{
	int32_t x = 0;
	int32_t y = 0;
	bool m_bShift = false;
	bool m_bCtrl = false;
	bool m_bLeftHeld = false;
};

// A key message: a wx key code and the modifiers it came with.
struct LayoutKeyS
{
	int m_iKey = 0;
	bool m_bShift = false;
	bool m_bCtrl = false;
	bool m_bAlt = false;
};

// The layout view's editing without a window: tools, keys, the gizmo hit
// test, selection, the start and end of drags, rubber-band selection and
// nudging, over the view's members. Each handler returns false where the
// message goes on to its default handling.
class LayoutEditController
{
public:
	LayoutEditController(
		CVilkoretDoc& rDoc, LayoutViewStateS& rState, LayoutEditHostC& rHost, const LayoutKeyStateC& rKeys);
	~LayoutEditController();

	bool Press(const LayoutMouseS& rMouse);
	// Pan, zoom, the editing drags, the rubber band and the cursors of the
	// idle state.
	bool Move(const LayoutMouseS& rMouse);
	bool Release(const LayoutMouseS& rMouse);
	// Down and up alike: what Cut, Copy and Paste act on moves to the effects.
	void RightButton();
	// False for keys that are not the view's (chords of the frame's table
	// among them).
	bool KeyDown(const LayoutKeyS& rKey);
	bool KeyUp(const LayoutKeyS& rKey);

	// The gizmo under a point in layout units; every output may be null.
	uint32_t HitTestGizmos(const Vector2C& rPoint, EffectC** ppEffect, ParamC** ppParam, Vector2C* pAnchor,
		Vector2C* pGrabbed, int32_t* pKeyTime, bool bPreferUnselected);
	void SelectEffectsInRect(const BBox2C* pRect, bool bToggle);
	void NudgeSelection(const Vector2C* pStep);

	// The view's clipboard commands and their update rules.
	void Copy();
	void Cut();
	void Paste();
	bool CanCopy() const;
	bool CanCut() const;
	bool CanPaste() const;

	// A drag's record is pending: edits that would push records of their own
	// or undo older ones wait for its end.
	bool IsDragPending() const { return m_rState.m_pPendingUndo != nullptr; }

private:
	ViewportInterfaceC* viewport() const;
	Vector2C client_to_layout(const Vector2C& rPixels) const;
	Vector2C delta_client_to_layout(float fX, float fY) const;
	void sample_keys();
	void refresh();
	bool is_editable(LayerC* pLayer, EffectC* pEffect, int32_t& i32LocalTime) const;
	// Calls fVisit(effect, local time) for every editable effect, layers and
	// their effects first to last.
	template <class F> void for_each_editable(F fVisit) const;
	void start_rubber_band();
	void record_drag(EffectC* pHit, ParamC* pHitParam, int32_t i32KeyTime);
	// Begins the parameter's edit under the pending record, reads its value
	// and, unless bKeyDrag, writes it back (which keys an animated value).
	void register_value(ParamC* pParam, int32_t i32Time, float* pValues, bool bKeyDrag);
	// One move of an editing drag: every dragged value from its value at the
	// press and the mouse's travel since.
	void drag(const LayoutMouseS& rMouse, const Vector2C& rCurrent);
	// The point on the grid when snapping is on.
	Vector2C snapped(const Vector2C& rPoint) const;
	bool snapping() const;
	// set_val at the time, the result to the document; a value that is not
	// finite is never written.
	void write_value(ParamC* pParam, int32_t i32Time, const float* pValues);
	void end_drag();
	// Undoes what the pending record registered and drops it.
	void drop_pending();

	CVilkoretDoc& m_rDoc;
	LayoutViewStateS& m_rState;
	LayoutEditHostC& m_rHost;
	const LayoutKeyStateC& m_rKeys;
};
