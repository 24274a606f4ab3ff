#pragma once
// A small scene for the key area's hit tests and edits: one expanded layer
// with one expanded test effect whose "Transform" gizmo is open, so the
// document lists layer (top 0), effect (16), gizmo (32), "Position" (48) and
// "Scale" rows. Key area at x 300, y 100, 7 px a frame, 32 ticks a frame,
// first frame 0, no vertical scroll.
#include <vector>

#include "UiTestSupport.h"
#include "app/KeySelectionC.h"
#include "sdk/ControllerC.h"
#include "sdk/FloatKeyC.h"
#include "sdk/GizmoC.h"
#include "sdk/ParamC.h"
#include "ui/timeline/TimelineKeyArea.h"

class KeyAreaFixture : public ViewDocTest
{
protected:
	enum { W = 7, K = 32, KEYS_LEFT = 300, KEYS_TOP = 100 };

	KeyAreaFixture()
	{
		m_rView.m_rKeys = PaintRect(KEYS_LEFT, KEYS_TOP, KEYS_LEFT + 60 * W, KEYS_TOP + 300);
		m_rView.m_i32FirstFrame = 0;
		m_rView.m_i32FrameWidth = W;
		m_rView.m_i32TicksPerFrame = K;
		m_rView.m_i32VOffset = 0;
		m_rView.m_i32RowHeight = m_pDoc->GetRowHeight();

		m_pLayer = scene()->add_layer();
		m_pLayer->add_flags(ITEM_EXPANDED);
		m_pEffect = new TestEffectC;
		m_pEffect->add_flags(ITEM_EXPANDED);
		m_pLayer->add_effect(m_pEffect);
		// The effect is on wherever the tests put keys.
		ViewDocTest::switch_on(m_pEffect->get_time_segment());
		m_pEffect->get_gizmo(0)->add_flags(ITEM_EXPANDED);
		m_pDoc->InvalidateRows();
	}

	int32_t layer_index() const
	{
		SceneC* pScene = m_pDoc->GetCurrentScene();
		for (int32_t i = 0; i < pScene->get_layer_count(); i++) {
			if (pScene->get_layer(i) == m_pLayer)
				return i;
		}
		return -1;
	}
	// The document's row of the path (null when it is not listed).
	TimelineRow* row(int32_t e, int32_t g = -1, int32_t p = -1)
	{
		const TimelineRow rPath(layer_index(), e, g, p, 0, 0, 0, 0);
		for (int32_t i = 0; i < m_pDoc->GetRowCount(); i++) {
			if (m_pDoc->GetRow(i)->same_path(rPath))
				return m_pDoc->GetRow(i);
		}
		return nullptr;
	}
	TimelineRow* layer_row() { return row(-1); }
	TimelineRow* effect_row() { return row(0); }
	TimelineRow* param_row(int32_t p) { return row(0, 0, p); }

	// Takes every key off the segment.
	static void clear_keys(TimeSegmentC* pSegment)
	{
		while (pSegment->get_key_count() > 0) {
			KeyC* pKey = pSegment->get_key(0);
			pSegment->remove_key(0);
			release_block(pKey);
		}
	}

	ParamC* param(int32_t p) { return m_pEffect->get_gizmo(0)->get_param(p); }
	// Animated, shown expanded to the height (16: collapsed), the row list
	// rebuilt.
	void animate(ParamC* pParam, int32_t i32Height)
	{
		pParam->add_flags(PARAM_ANIMATED | PARAM_ANIMATABLE);
		if (i32Height > 16) {
			pParam->add_flags(ITEM_EXPANDED);
			pParam->set_expanded_height(i32Height);
		}
		m_pDoc->InvalidateRows();
	}
	// A key at the parameter's time with two channels.
	FloatKeyC* add_value_key(ParamC* pParam, int32_t i32Time, float a, float b)
	{
		ControllerC* pController = pParam->get_controller();
		FloatKeyC* pKey = static_cast<FloatKeyC*>(pController->add_key(i32Time));
		const float afValues[4] = { a, b, 0, 0 };
		pKey->set_value(afValues);
		pController->compute_tangents();
		return pKey;
	}
	static float channel(const KeyC* pKey, int32_t c)
	{
		float afValues[4] = { 0, 0, 0, 0 };
		static_cast<const FloatKeyC*>(pKey)->get_value(afValues);
		return afValues[c];
	}

	// The middle of a frame's column, and the client y of a curve offset a
	// in a row (a = 0 at the top of its curve area).
	static int32_t frame_x(int32_t i32Frame) { return KEYS_LEFT + i32Frame * W + W / 2; }
	static int32_t curve_y(const TimelineRow& rRow, int32_t a) { return KEYS_TOP + rRow.m_i32Top + 22 + a; }

	KeySelectionC* selection() { return m_pDoc->GetKeySelection(); }

	KeyAreaView m_rView;
	LayerC* m_pLayer = nullptr;
	TestEffectC* m_pEffect = nullptr;
};
