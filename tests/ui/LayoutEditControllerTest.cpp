/*
 * Drives LayoutEditController through Press, Move, Release, KeyDown and KeyUp on a document with
 * three effects in two layers. It checks hit tests, drag modes, pending undo records, selection,
 * undo steps, capture, cursors and hints, using the fake window and key state. The controller
 * reads the document and m_rState, which frame() refills through DrawLayoutFrame. For that reason
 * the tests call frame(), directly or through tool(), after changing the tool, selection or values
 * and before pressing or hit-testing.
 */
#include <set>
#include <string>

#include <gtest/gtest.h>
#include <wx/defs.h>

#include "LayoutEditSupport.h"
#include "UiTestSupport.h"
#include "sdk/ControllerC.h"
#include "sdk/FloatParamC.h"
#include "sdk/UndoC.h"
#include "ui/LayoutFramePainter.h"
#include "ui/layout/LayoutEditController.h"

namespace {

// A test effect with a pivot handle (relative to its position) and a
// rotation, as the shipped effects have them.
class PivotEffectC : public TestEffectC
{
public:
	// Ids under which the constructor adds the two parameters to the transform gizmo and under
	// which get_param_by_id finds them again.
	enum
	{
		PARAM_PIVOT = 2,
		PARAM_ROTATION = 3
	};

	PivotEffectC()
	{
		const Vector2C rNone(0, 0);
		m_pTransform->add_param(
			Vector2ParamC::create(m_pTransform, "Pivot", Vector2C(0, 0), PARAM_PIVOT, 0x301, true, rNone, rNone, 0.1f));
		m_pTransform->add_param(FloatParamC::create(m_pTransform, "Rotation", 0, PARAM_ROTATION, 0x41, true, 0, 0, 1));
	}
	// Hands the pivot and rotation parameters to callers asking by kind; every other kind falls
	// back to TestEffectC.
	ParamC* get_default_param(int32_t i32Kind) const override
	{
		if (i32Kind == DEFAULT_PARAM_PIVOT)
			return pivot();
		if (i32Kind == DEFAULT_PARAM_ROTATION)
			return m_pTransform->get_param_by_id(PARAM_ROTATION);
		return TestEffectC::get_default_param(i32Kind);
	}
	Vector2ParamC* pivot() const { return static_cast<Vector2ParamC*>(m_pTransform->get_param_by_id(PARAM_PIVOT)); }
};

// Reads a vector parameter at time t, or at time 0 when t is not given.
Vector2C value_of(Vector2ParamC* pParam, int32_t t = 0)
{
	Vector2C v;
	pParam->get_val(t, &v);
	return v;
}

}

// Layer 0: A (selected) at (100, 100), 40 x 40. Layer 1: B at (110, 100)
// under A, C with a pivot and a rotation at (400, 300), 60 x 60. The view is
// 800 x 600 pixels showing layout (0, 0)-(800, 600): a layout point (x, y) is
// the pixel (x, 600 - y).
class LayoutEdit : public ViewDocTest
{
protected:
	// m_rEdit binds references to m_rState, m_rWindow and m_rKeys, which are declared before it
	// and so are built first; declaring m_rEdit earlier would bind it to members not yet
	// constructed.
	LayoutEdit() : m_rEdit(*m_pDoc, m_rState, m_rWindow, m_rKeys)
	{
		// The visible layout area matches the 800 x 600 pixels, one unit a pixel, which is what
		// at() relies on.
		m_pDoc->SetViewRect(BBox2C(Vector2C(0, 0), Vector2C(800, 600)));
		m_pDoc->SetTool(LayoutToolArrow);
		LayerC* pTop = add_layer();
		LayerC* pUnder = add_layer();
		// add_layer puts the new layer at the front.
		std::swap(pTop, pUnder);
		m_pA = add_effect(pTop, Vector2C(100, 100), Vector2C(20, 20), true);
		m_pB = add_effect(pUnder, Vector2C(110, 100), Vector2C(20, 20), false);
		m_pC = new PivotEffectC;
		switch_on(m_pC->get_time_segment());
		const Vector2C rPos(400, 300), rHalf(30, 30);
		m_pC->position()->set_val(0, &rPos);
		// With scale (30, 30), C's box is the 60 x 60 described above.
		m_pC->scale()->set_val(0, &rHalf);
		pUnder->add_effect(m_pC);
		// Confirms that after the swap pTop, holding A, is layer 0.
		EXPECT_EQ(scene()->get_layer(0), pTop);
		frame();
	}

	// A frame: the viewport gets its visible area, the view its selection box.
	void frame()
	{
		// The state's tool is copied before drawing, so the frame uses the document's current
		// tool.
		m_rState.m_i32Tool = m_pDoc->GetTool();
		ASSERT_TRUE(DrawLayoutFrame(*m_pDoc, m_rState));
	}
	void tool(int32_t i32Tool)
	{
		m_pDoc->SetTool(i32Tool);
		frame();
	}
	// Layout to pixel: x is truncated and y flipped, so at(100, 100) gives pixel (100, 500).
	static LayoutMouseS at(float x, float y, bool bShift = false, bool bCtrl = false)
	{
		LayoutMouseS r;
		r.x = (int32_t)x;
		r.y = 600 - (int32_t)y;
		r.m_bShift = bShift;
		r.m_bCtrl = bCtrl;
		r.m_bLeftHeld = true;
		return r;
	}
	static LayoutKeyS key(int iKey, bool bCtrl = false, bool bShift = false, bool bAlt = false)
	{
		LayoutKeyS r;
		r.m_iKey = iKey;
		r.m_bCtrl = bCtrl;
		r.m_bShift = bShift;
		r.m_bAlt = bAlt;
		return r;
	}
	// A click: press and release at one point.
	void click(const LayoutMouseS& rAt)
	{
		m_rEdit.Press(rAt);
		m_rEdit.Release(rAt);
	}
	// Letters always come out in the order A, B, C, whatever the order of selection, so "AC" means
	// A and C.
	std::string selected()
	{
		std::string s;
		for (EffectC* p : { (EffectC*)m_pA, (EffectC*)m_pB, (EffectC*)m_pC }) {
			if (p->get_flags() & ITEM_SELECTED)
				s += p == m_pA ? "A" : p == m_pB ? "B" : "C";
		}
		return s;
	}
	// "-" stands for null as well as for any effect other than the three.
	const char* name(EffectC* p) { return p == m_pA ? "A" : p == m_pB ? "B" : p == m_pC ? "C" : "-"; }
	// Counts how often a hint was posted to the host; the tests clear m_rHost.m_rHints first when
	// they count.
	int hints(int32_t i32Hint)
	{
		int n = 0;
		for (int32_t h : m_rHost.m_rHints)
			n += h == i32Hint;
		return n;
	}

	LayoutViewStateS m_rState;
	FakeEditHostC m_rWindow;
	FakeKeysC m_rKeys;
	LayoutEditController m_rEdit;
	TestEffectC* m_pA;
	TestEffectC* m_pB;
	PivotEffectC* m_pC;
};

// ---------------------------------------------------------------------------
// Hit test

TEST_F(LayoutEdit, HitTestPicksByToolPassAndLayer)
{
	struct CaseS
	{
		int32_t m_i32Tool;
		Vector2C m_rAt;
		bool m_bCtrl;
		const char* m_szEffect;
		uint32_t m_ui32Code;
		Vector2C m_rGrabbed;
		Vector2C m_rAnchor;
	};
	const Vector2C rNone(0, 0), rPosA(100, 100), rPosB(110, 100), rPosC(400, 300);
	const CaseS aCases[] = {
		// The selected effect first, though B lies under it too.
		{ LayoutToolArrow, Vector2C(100, 100), false, "A", 0x90, rNone, rPosA },
		// Ctrl reaches the unselected one under the selection.
		{ LayoutToolArrow, Vector2C(100, 100), true, "B", 0x10, rNone, rPosB },
		{ LayoutToolArrow, Vector2C(125, 100), false, "B", 0x10, rNone, rPosB },
		// The selection box's corner, its 3-pixel border included; the
		// opposite corner is the anchor.
		{ LayoutToolArrow, Vector2C(83, 77), false, "-", 0x289, Vector2C(80, 80), Vector2C(120, 120) },
		{ LayoutToolArrow, Vector2C(83.5f, 80), false, "A", 0x90, rNone, rPosA },
		{ LayoutToolArrow, Vector2C(121, 100), false, "-", 0x282, Vector2C(120, 100), Vector2C(80, 100) },
		// The Scale tool's handles of each effect, anchored at its position.
		{ LayoutToolScale, Vector2C(370, 270), false, "C", 0x19, Vector2C(370, 270), rPosC },
		// The Rotate knob a third of the side out along the rotation.
		{ LayoutToolRotate, Vector2C(426, 306), false, "C", 0x50, Vector2C(420, 300), rPosC },
		// The pivot's handle sits on the position.
		{ LayoutToolKeyAdjustArrow, Vector2C(400, 300), false, "C", 0x130, rPosC, rPosC },
		{ LayoutToolArrow, Vector2C(700, 500), false, "-", 0, rNone, rNone },
	};
	for (const CaseS& c : aCases) {
		tool(c.m_i32Tool);
		// Starting at A, a "-" expectation shows that HitTestGizmos wrote null and did not just
		// leave the value alone.
		EffectC* pEffect = m_pA;
		ParamC* pParam = nullptr;
		// The -1 values are overwritten in every case, because misses and effect hits expect (0,
		// 0).
		Vector2C rGrabbed(-1, -1), rAnchor(-1, -1);
		int32_t i32KeyTime = -1;
		const uint32_t ui32Code =
			m_rEdit.HitTestGizmos(c.m_rAt, &pEffect, &pParam, &rAnchor, &rGrabbed, &i32KeyTime, c.m_bCtrl);
		const std::string sCase = "tool " + std::to_string(c.m_i32Tool) + " at " + std::to_string(c.m_rAt.x) + ", " +
			std::to_string(c.m_rAt.y);
		EXPECT_EQ(ui32Code, c.m_ui32Code) << sCase;
		EXPECT_STREQ(name(pEffect), c.m_szEffect) << sCase;
		EXPECT_EQ(rGrabbed, c.m_rGrabbed) << sCase;
		EXPECT_EQ(rAnchor, c.m_rAnchor) << sCase;
		// Every case in the table reports key time 0, so the time is written even when no key is
		// hit.
		EXPECT_EQ(i32KeyTime, 0) << sCase;
		// Only the Key Adjust Arrow case on C's position reports a parameter: C's pivot.
		EXPECT_EQ(pParam, c.m_ui32Code == 0x130 ? (ParamC*)m_pC->pivot() : nullptr) << sCase;
	}
}

TEST_F(LayoutEdit, LockedHiddenAndPointEffectsAreNotHit)
{
	m_pB->add_flags(ITEM_LOCKED);
	m_pC->clear_flags(ITEM_VISIBLE);
	EffectC* pEffect = nullptr;
	// With B locked, Ctrl at A's position still gives A rather than reaching B; hidden C at (400,
	// 300) gives nothing.
	EXPECT_EQ(m_rEdit.HitTestGizmos(Vector2C(100, 100), &pEffect, nullptr, nullptr, nullptr, nullptr, true), 0x90u);
	EXPECT_EQ(pEffect, m_pA);
	EXPECT_EQ(m_rEdit.HitTestGizmos(Vector2C(400, 300), nullptr, nullptr, nullptr, nullptr, nullptr, false), 0u);
	// Locking A's layer makes A miss too.
	scene()->get_layer(0)->add_flags(ITEM_LOCKED);
	EXPECT_EQ(m_rEdit.HitTestGizmos(Vector2C(100, 100), nullptr, nullptr, nullptr, nullptr, nullptr, false), 0u);
}

TEST_F(LayoutEdit, KeysOfAnAnimatedPositionAreHitWithTheirTime)
{
	Vector2ParamC* pPosition = m_pC->position();
	pPosition->add_flags(PARAM_ANIMATED);
	const Vector2C rFirst(400, 300), rSecond(500, 200);
	pPosition->set_val(0, &rFirst);
	pPosition->set_val(1024, &rSecond);
	tool(LayoutToolKeyAdjustArrow);
	EffectC* pEffect = nullptr;
	ParamC* pParam = nullptr;
	Vector2C rGrabbed;
	int32_t i32KeyTime = 0;
	// (505, 195) lies 5 units from the second key's position (500, 200), and the hit returns that
	// key's time, 1024.
	EXPECT_EQ(
		m_rEdit.HitTestGizmos(Vector2C(505, 195), &pEffect, &pParam, nullptr, &rGrabbed, &i32KeyTime, false), 0x400u);
	EXPECT_EQ(pEffect, m_pC);
	EXPECT_EQ(pParam, pPosition);
	EXPECT_EQ(rGrabbed, rSecond);
	EXPECT_EQ(i32KeyTime, 1024);
	// Pressing it drags the key's value without writing one.
	m_rEdit.Press(at(505, 195));
	EXPECT_EQ(m_rState.m_i32DragMode, DRAG_MOVE_PARAM);
	ASSERT_EQ(m_rState.m_rDragRecords.size(), 1u);
	EXPECT_EQ(m_rState.m_rDragRecords[0].m_i32Time, 1024);
	// The record keeps the key's time and its x value, 500, as the start.
	EXPECT_EQ(m_rState.m_rDragRecords[0].m_afA[0], 500);
	EXPECT_EQ(pPosition->get_controller()->get_key_count(), 2);
}

TEST_F(LayoutEdit, WithNothingSelectedTheOriginIsNoHandle)
{
	m_pA->clear_flags(ITEM_SELECTED);
	TestEffectC* pAtOrigin = add_effect(scene()->get_layer(0), Vector2C(0, 0), Vector2C(10, 10), false);
	frame();
	EffectC* pEffect = nullptr;
	// With nothing selected, (1, 1) hits the effect at the origin itself rather than any selection
	// handle there.
	EXPECT_EQ(m_rEdit.HitTestGizmos(Vector2C(1, 1), &pEffect, nullptr, nullptr, nullptr, nullptr, false), 0x10u);
	EXPECT_EQ(pEffect, pAtOrigin);
	m_rEdit.Press(at(1, 1));
	EXPECT_EQ(m_rState.m_i32DragMode, DRAG_MOVE);
	EXPECT_TRUE(pAtOrigin->get_flags() & ITEM_SELECTED);
}

// ---------------------------------------------------------------------------
// Press

struct PressCaseS
{
	const char* m_szWhat;
	int32_t m_i32Tool;
	float x, y;
	bool m_bShift, m_bCtrl;
	// Keys held: 1 Space, 2 Space and Ctrl.
	int m_iHeld;
	// Marks C as selected alongside A before the press, for cases that test a selection of more
	// than one effect.
	bool m_bAlsoSelectC;
	int32_t m_i32Mode;
	// The name of the pending undo record, or null when the press creates no record.
	const char* m_szRecord;
	const char* m_szSelected;
	// Names of the effects in the drag records, in record order.
	const char* m_szRecorded;
	bool m_bCapture;
};

void PrintTo(const PressCaseS& c, std::ostream* pOut)
{
	*pOut << c.m_szWhat;
}

class LayoutPress : public LayoutEdit, public ::testing::WithParamInterface<PressCaseS>
{
};

TEST_P(LayoutPress, SelectsAndStartsItsDrag)
{
	const PressCaseS& c = GetParam();
	if (c.m_bAlsoSelectC)
		m_pC->add_flags(ITEM_SELECTED);
	tool(c.m_i32Tool);
	if (c.m_iHeld)
		m_rKeys.m_rDown.insert(WXK_SPACE);
	if (c.m_iHeld == 2)
		m_rKeys.m_rDown.insert(WXK_CONTROL);
	m_rHost.m_rHints.clear();
	EXPECT_TRUE(m_rEdit.Press(at(c.x, c.y, c.m_bShift, c.m_bCtrl)));
	EXPECT_EQ(m_rState.m_i32DragMode, c.m_i32Mode);
	// A pending undo record exists exactly when the case names one.
	ASSERT_EQ(m_rState.m_pPendingUndo != nullptr, c.m_szRecord != nullptr);
	if (c.m_szRecord) {
		EXPECT_STREQ(m_rState.m_pPendingUndo->get_name(), c.m_szRecord);
	}
	EXPECT_EQ(selected(), c.m_szSelected);
	std::string sRecorded;
	// Drag records are read only for modes ordered at or after DRAG_MOVE; for the other modes the
	// expected string is empty.
	if (c.m_i32Mode >= DRAG_MOVE) {
		for (const EffectDragRecord& r : m_rState.m_rDragRecords)
			sRecorded += name(r.m_pEffect);
	}
	EXPECT_EQ(sRecorded, c.m_szRecorded);
	EXPECT_EQ(m_rWindow.m_bCaptured, c.m_bCapture);
	// Every press in the table asks for capture, even the ones where the window does not end up
	// captured.
	EXPECT_TRUE(m_rState.m_bCaptureRequest);
	// A press always moves the edit focus to 1, whatever focus it had before.
	EXPECT_EQ(m_pDoc->GetEditFocus(), 1);
	if (c.m_i32Mode >= DRAG_MOVE) {
		EXPECT_GE(hints(HINT_REPAINT), 1);
	}
}

// A third of A's 40-unit side is about 13, so (113, 100) is where a knob would be. A has no
// rotation, so that press starts a rubber band and keeps A selected.
INSTANTIATE_TEST_SUITE_P(Table, LayoutPress,
	::testing::Values(PressCaseS{ "an unselected effect alone", LayoutToolArrow, 125, 100, false, false, 0, false,
						  DRAG_MOVE, "Move Effect(s)", "B", "B", true },
		PressCaseS{ "a selected effect keeps the selection", LayoutToolArrow, 100, 100, false, false, 0, true,
			DRAG_MOVE, "Move Effect(s)", "AC", "AC", true },
		PressCaseS{ "shift deselects, the rest moves", LayoutToolArrow, 100, 100, true, false, 0, true, DRAG_MOVE,
			"Move Effect(s)", "C", "C", true },
		PressCaseS{ "shift on the only selected one: a rubber band", LayoutToolArrow, 100, 100, true, false, 0, false,
			DRAG_RUBBER_BAND, nullptr, "", "", false },
		PressCaseS{ "shift adds", LayoutToolArrow, 125, 100, true, false, 0, false, DRAG_MOVE, "Move Effect(s)", "AB",
			"AB", true },
		PressCaseS{ "ctrl grabs the one under the selection", LayoutToolArrow, 100, 100, false, true, 0, true,
			DRAG_MOVE, "Move Effect(s)", "B", "B", true },
		PressCaseS{ "the selection box's corner", LayoutToolArrow, 80, 80, false, false, 0, true, DRAG_ARTISTIC_SCALE,
			"Artistic Scale Effect(s)", "AC", "AC", true },
		PressCaseS{ "a scale handle", LayoutToolScale, 370, 270, false, false, 0, false, DRAG_SCALE, "Scale Effect(s)",
			"C", "C", true },
		PressCaseS{ "the rotate knob", LayoutToolRotate, 420, 300, false, false, 0, false, DRAG_ROTATE,
			"Rotate Effect(s)", "C", "C", true },
		PressCaseS{ "a knob without a rotation: a rubber band", LayoutToolRotate, 113, 100, false, false, 0, false,
			DRAG_RUBBER_BAND, nullptr, "A", "", false },
		PressCaseS{ "the pivot handle", LayoutToolKeyAdjustArrow, 400, 300, false, false, 0, false, DRAG_MOVE_PIVOT,
			"Move Pivot", "C", "C", true },
		PressCaseS{ "an empty place keeps the selection", LayoutToolArrow, 700, 500, false, false, 0, false,
			DRAG_RUBBER_BAND, nullptr, "A", "", false },
		PressCaseS{
			"the hand tool", LayoutToolHand, 100, 100, false, false, 0, false, DRAG_PAN, nullptr, "A", "", true },
		PressCaseS{
			"the zoom tool", LayoutToolZoom, 100, 100, false, false, 0, false, DRAG_ZOOM, nullptr, "A", "", true },
		PressCaseS{
			"space pans", LayoutToolRotate, 100, 100, false, false, 1, false, DRAG_PAN, nullptr, "A", "", true },
		PressCaseS{ "the hand tool wins over space and ctrl", LayoutToolHand, 100, 100, false, false, 2, false,
			DRAG_PAN, nullptr, "A", "", true },
		PressCaseS{ "space and ctrl zoom with the arrow", LayoutToolArrow, 100, 100, false, false, 2, false, DRAG_ZOOM,
			nullptr, "A", "", true }));

TEST_F(LayoutEdit, TheGrabbedEffectsValueIsTheStartValue)
{
	// Rotation 90 turns C's knob from (420, 300) to (400, 320), 20 units above the position.
	const float fRight = 90;
	static_cast<FloatParamC*>(m_pC->get_default_param(DEFAULT_PARAM_ROTATION))->set_val(0, &fRight);
	m_pA->clear_flags(ITEM_SELECTED);
	tool(LayoutToolRotate);
	// Turned a right angle: the knob is above the position.
	m_rEdit.Press(at(400, 320));
	EXPECT_EQ(m_rState.m_i32DragMode, DRAG_ROTATE);
	// The start value is the rotation read at the press, not a value derived from the mouse.
	EXPECT_EQ(m_rState.m_afStartValue[0], 90);
	EXPECT_EQ(m_rState.m_rHandlePoint, Vector2C(400, 320));
	EXPECT_EQ(m_rState.m_rAnchor, Vector2C(400, 300));
}

// ---------------------------------------------------------------------------
// Release

TEST_F(LayoutEdit, AClickOnAnAnimatedPositionLeavesTheDocumentAsItWas)
{
	Vector2ParamC* pPosition = m_pA->position();
	pPosition->add_flags(PARAM_ANIMATED);
	// Both keys hold (100, 100), so the key the press adds at 512 repeats the interpolated value.
	const Vector2C rFirst(100, 100), rSecond(100, 100);
	pPosition->set_val(0, &rFirst);
	pPosition->set_val(1024, &rSecond);
	m_pDoc->SetCurrentTime(512);
	m_pDoc->SetModifiedFlag(false);
	frame();

	m_rEdit.Press(at(100, 100));
	ASSERT_EQ(m_rState.m_i32DragMode, DRAG_MOVE);
	// Registering the value keyed it at the press time.
	EXPECT_EQ(pPosition->get_controller()->get_key_count(), 3);
	EXPECT_TRUE(m_rWindow.m_bCaptured);
	// Released elsewhere, but nothing was dragged.
	EXPECT_TRUE(m_rEdit.Release(at(300, 300)));
	// The release removes the key the press added, so the count is back to the two keys set above.
	EXPECT_EQ(pPosition->get_controller()->get_key_count(), 2);
	EXPECT_FALSE(m_pDoc->GetUndoStack()->CanUndo());
	EXPECT_FALSE(m_pDoc->IsModified());
	EXPECT_FALSE(m_rEdit.IsDragPending());
	EXPECT_FALSE(m_rWindow.m_bCaptured);
	EXPECT_EQ(m_rState.m_i32DragMode, DRAG_NONE);
}

TEST_F(LayoutEdit, ADragThatChangedAValueIsOneUndoStep)
{
	m_pDoc->SetModifiedFlag(false);
	m_rEdit.Press(at(100, 100));
	// What the move would write.
	const Vector2C rMoved(150, 100);
	m_pA->position()->set_val(0, &rMoved);
	// Released on the press pixel: still a change.
	m_rEdit.Release(at(100, 100));
	CUndoStack* pStack = m_pDoc->GetUndoStack();
	ASSERT_TRUE(pStack->CanUndo());
	EXPECT_STREQ(pStack->GetUndoName(), "Move Effect(s)");
	EXPECT_TRUE(m_pDoc->IsModified());
	pStack->Undo();
	// Undo restores the value recorded at the press.
	EXPECT_EQ(value_of(m_pA->position()), Vector2C(100, 100));
	EXPECT_FALSE(pStack->CanUndo());
}

TEST_F(LayoutEdit, WhileADragIsPendingDeleteArrowsAndCutWait)
{
	m_pDoc->SetModifiedFlag(false);
	m_rEdit.Press(at(100, 100));
	ASSERT_TRUE(m_rEdit.IsDragPending());
	// Delete and Up are taken but do nothing while the drag is pending: A stays in its layer and
	// at its position.
	EXPECT_TRUE(m_rEdit.KeyDown(key(WXK_DELETE)));
	EXPECT_TRUE(m_rEdit.KeyDown(key(WXK_UP)));
	// The preview would take the device the drag draws on.
	EXPECT_TRUE(m_rEdit.KeyDown(key(WXK_RETURN, true)));
	EXPECT_EQ(m_rWindow.m_iPreviews, 0);
	EXPECT_FALSE(m_rEdit.CanCut());
	// Copying stays allowed during the drag; only cutting waits.
	EXPECT_TRUE(m_rEdit.CanCopy());
	m_rEdit.Cut();
	EXPECT_EQ(scene()->get_layer(0)->get_effect(0), m_pA);
	EXPECT_EQ(value_of(m_pA->position()), Vector2C(100, 100));
	EXPECT_FALSE(m_pDoc->GetUndoStack()->CanUndo());

	m_rEdit.Release(at(100, 100));
	// Once released, Cut is allowed again and Delete removes A as an undo step.
	EXPECT_TRUE(m_rEdit.CanCut());
	m_rEdit.KeyDown(key(WXK_DELETE));
	EXPECT_EQ(scene()->get_layer(0)->get_effect_count(), 0);
	EXPECT_TRUE(m_pDoc->GetUndoStack()->CanUndo());
}

// ---------------------------------------------------------------------------
// Rubber band

TEST_F(LayoutEdit, RubberBandSelectsTheSameBothWaysAndShiftToggles)
{
	struct CaseS
	{
		Vector2C m_rFrom, m_rTo;
		bool m_bShift;
		const char* m_szSelected;
	};
	// B spans x 90 to 130. A band selects only boxes it wholly holds, in any drag direction; with
	// Shift, A and B toggle, leaving only B.
	const CaseS aCases[] = {
		{ Vector2C(75, 75), Vector2C(135, 125), false, "AB" },
		{ Vector2C(135, 125), Vector2C(75, 75), false, "AB" },
		{ Vector2C(135, 75), Vector2C(75, 125), false, "AB" },
		// B's box reaches x = 130.
		{ Vector2C(75, 75), Vector2C(125, 125), false, "A" },
		{ Vector2C(75, 75), Vector2C(135, 125), true, "B" },
		{ Vector2C(600, 500), Vector2C(700, 550), false, "" },
	};
	for (const CaseS& c : aCases) {
		// Each case starts from A alone selected, because the previous release changed the
		// selection.
		m_pDoc->RemoveFlagsAll(ITEM_EFFECT, ITEM_SELECTED);
		m_pA->add_flags(ITEM_SELECTED);
		frame();
		m_rHost.m_rHints.clear();
		m_rEdit.Press(at(c.m_rFrom.x, c.m_rFrom.y));
		ASSERT_EQ(m_rState.m_i32DragMode, DRAG_RUBBER_BAND);
		EXPECT_FALSE(m_rWindow.m_bCaptured);
		m_rEdit.Move(at(c.m_rTo.x, c.m_rTo.y));
		// Move records the pixel x of the mouse; at() maps layout x to the same pixel.
		EXPECT_EQ(m_rState.m_i32CurrentPixelX, (int32_t)c.m_rTo.x);
		m_rEdit.Release(at(c.m_rTo.x, c.m_rTo.y, c.m_bShift));
		EXPECT_EQ(selected(), c.m_szSelected) << c.m_rFrom.x << " to " << c.m_rTo.x;
		// Each release posts one rebuild, even for the empty band that clears the selection.
		EXPECT_EQ(hints(HINT_REBUILD), 1);
		EXPECT_EQ(m_rState.m_i32DragMode, DRAG_NONE);
	}
}

TEST_F(LayoutEdit, TheRectangleIncludesItsBorders)
{
	const BBox2C rExact(Vector2C(80, 80), Vector2C(120, 120)), rShort(Vector2C(80, 80), Vector2C(119.5f, 120));
	// A's box is exactly (80, 80) to (120, 120); edges that meet count as inside, and ending at
	// 119.5 leaves A out.
	m_rEdit.SelectEffectsInRect(&rExact, false);
	EXPECT_EQ(selected(), "A");
	m_rEdit.SelectEffectsInRect(&rShort, false);
	EXPECT_EQ(selected(), "");
	// In toggle mode the first call selects A and the second deselects it.
	m_rEdit.SelectEffectsInRect(&rExact, true);
	m_rEdit.SelectEffectsInRect(&rExact, true);
	EXPECT_EQ(selected(), "");
}

// ---------------------------------------------------------------------------
// Nudge and keys

TEST_F(LayoutEdit, ArrowsNudgeTheSelectionAsOneStep)
{
	// C is selected but locked, so the nudge leaves it where it was.
	m_pC->add_flags(ITEM_SELECTED | ITEM_LOCKED);
	m_pDoc->SetModifiedFlag(false);
	EXPECT_TRUE(m_rEdit.KeyDown(key(WXK_UP)));
	// Up adds 1 to layout y, because y grows upward.
	EXPECT_EQ(value_of(m_pA->position()), Vector2C(100, 101));
	EXPECT_EQ(value_of(m_pC->position()), Vector2C(400, 300));
	CUndoStack* pStack = m_pDoc->GetUndoStack();
	ASSERT_TRUE(pStack->CanUndo());
	EXPECT_STREQ(pStack->GetUndoName(), "Nudge Position");
	EXPECT_TRUE(m_pDoc->IsModified());
	pStack->Undo();
	EXPECT_EQ(value_of(m_pA->position()), Vector2C(100, 100));
	EXPECT_FALSE(pStack->CanUndo());

	// Shift as the keyboard has it makes ten.
	m_rKeys.m_rDown.insert(WXK_SHIFT);
	m_rEdit.KeyDown(key(WXK_LEFT, false, true));
	EXPECT_EQ(value_of(m_pA->position()), Vector2C(90, 100));
	m_rKeys.m_rDown.clear();
	m_rEdit.KeyDown(key(WXK_DOWN));
	m_rEdit.KeyDown(key(WXK_RIGHT));
	// From (90, 100), Down then Right gives (91, 99).
	EXPECT_EQ(value_of(m_pA->position()), Vector2C(91, 99));

	// Nothing to nudge: no step, still a repaint.
	m_pA->clear_flags(ITEM_SELECTED);
	pStack->Clear();
	m_rHost.m_rHints.clear();
	m_rEdit.KeyDown(key(WXK_UP));
	EXPECT_FALSE(pStack->CanUndo());
	// With nothing selected, no step is made but a repaint is still posted.
	EXPECT_EQ(hints(HINT_REPAINT), 1);
}

TEST_F(LayoutEdit, KeysSetToolsButLeaveTheFramesChords)
{
	struct CaseS
	{
		int m_iKey;
		bool m_bCtrl, m_bShift, m_bAlt;
		bool m_bTaken;
		int32_t m_i32Tool;
	};
	const CaseS aCases[] = {
		{ 'V', false, false, false, true, LayoutToolArrow },
		{ 'R', false, false, false, true, LayoutToolRotate },
		{ 'S', false, false, false, true, LayoutToolScale },
		{ 'A', false, false, false, true, LayoutToolKeyAdjustArrow },
		{ 'H', false, false, false, true, LayoutToolHand },
		{ 'Z', false, false, false, true, LayoutToolZoom },
		{ 'R', true, false, false, true, LayoutToolRotate },
		{ 'A', true, false, false, true, LayoutToolKeyAdjustArrow },
		{ 'H', true, false, false, true, LayoutToolHand },
		{ 'Z', true, false, false, false, -1 },
		{ 'V', true, false, false, false, -1 },
		{ 'S', true, false, false, false, -1 },
		{ 'V', false, false, true, false, -1 },
		{ WXK_DELETE, false, true, false, false, -1 },
		{ WXK_INSERT, true, false, false, false, -1 },
		{ WXK_BACK, false, false, true, false, -1 },
		{ 'Q', false, false, false, false, -1 },
	};
	for (const CaseS& c : aCases) {
		// Each case starts with tool -1, so an expected -1 shows the key left the tool alone.
		m_pDoc->SetTool(-1);
		EXPECT_EQ(m_rEdit.KeyDown(key(c.m_iKey, c.m_bCtrl, c.m_bShift, c.m_bAlt)), c.m_bTaken) << c.m_iKey;
		EXPECT_EQ(m_pDoc->GetTool(), c.m_i32Tool) << c.m_iKey << " ctrl " << c.m_bCtrl;
	}
	// Shift+Delete was not taken, so A is still in its layer.
	EXPECT_EQ(scene()->get_layer(0)->get_effect_count(), 1);

	// Enter plays; Ctrl+Enter (either Enter) previews, as the Play menu shows.
	EXPECT_TRUE(m_rEdit.KeyDown(key(WXK_RETURN)));
	// Plain Enter reaches the play/stop call once, and no preview starts.
	EXPECT_EQ(m_rWindow.m_iPlayStops, 1);
	EXPECT_EQ(m_rWindow.m_iPreviews, 0);
	EXPECT_TRUE(m_rEdit.KeyDown(key(WXK_RETURN, true)));
	EXPECT_TRUE(m_rEdit.KeyDown(key(WXK_NUMPAD_ENTER, true)));
	EXPECT_EQ(m_rWindow.m_iPlayStops, 1);
	EXPECT_EQ(m_rWindow.m_iPreviews, 2);

	// Esc deselects the effects only.
	scene()->get_layer(0)->add_flags(ITEM_SELECTED);
	EXPECT_TRUE(m_rEdit.KeyDown(key(WXK_ESCAPE)));
	EXPECT_EQ(selected(), "");
	// The layer keeps its selection; only effect flags are cleared.
	EXPECT_TRUE(scene()->get_layer(0)->get_flags() & ITEM_SELECTED);

	m_pA->add_flags(ITEM_SELECTED);
	m_rHost.m_rHints.clear();
	EXPECT_TRUE(m_rEdit.KeyDown(key(WXK_DELETE)));
	EXPECT_EQ(scene()->get_layer(0)->get_effect_count(), 0);
	EXPECT_EQ(hints(HINT_REPAINT), 1);

	m_pDoc->SetEditFocus(3);
	m_rEdit.RightButton();
	// The right button brings the edit focus back to 1 from 3.
	EXPECT_EQ(m_pDoc->GetEditFocus(), 1);
}

TEST_F(LayoutEdit, SpaceShowsTheHandOrZoomAndBlocksTheOtherKeys)
{
	m_rKeys.m_rDown.insert(WXK_SPACE);
	EXPECT_TRUE(m_rEdit.KeyDown(key(WXK_SPACE)));
	EXPECT_EQ(m_rWindow.m_i32Cursor, TOOL_CURSOR_HAND);
	// While Space is held, Z is taken but leaves the tool at the arrow.
	EXPECT_TRUE(m_rEdit.KeyDown(key('Z')));
	EXPECT_EQ(m_pDoc->GetTool(), LayoutToolArrow);
	m_rKeys.m_rDown.insert(WXK_CONTROL);
	m_rEdit.KeyDown(key(WXK_CONTROL, true));
	EXPECT_EQ(m_rWindow.m_i32Cursor, TOOL_CURSOR_ZOOM);
	// Ctrl up first: the hand again; then Space up: the arrow.
	m_rKeys.m_rDown.erase(WXK_CONTROL);
	EXPECT_TRUE(m_rEdit.KeyUp(key(WXK_CONTROL)));
	EXPECT_EQ(m_rWindow.m_i32Cursor, TOOL_CURSOR_HAND);
	m_rKeys.m_rDown.clear();
	EXPECT_TRUE(m_rEdit.KeyUp(key(WXK_SPACE)));
	EXPECT_EQ(m_rWindow.m_i32Cursor, TOOL_CURSOR_NONE);
	// A key the controller has no use for on release is not taken.
	EXPECT_FALSE(m_rEdit.KeyUp(key('Q')));

	// Idle moves show the tool's cursor.
	tool(LayoutToolZoom);
	// An idle Move returns false but still sets the current tool's cursor.
	EXPECT_FALSE(m_rEdit.Move(at(10, 10)));
	EXPECT_EQ(m_rWindow.m_i32Cursor, TOOL_CURSOR_ZOOM);
}

TEST_F(LayoutEdit, PanDragFollowsTheMouseUntilTheRelease)
{
	tool(LayoutToolHand);
	m_rEdit.Press(at(100, 100));
	m_rEdit.Move(at(130, 90));
	// The content follows the mouse: the visible area moves the other way.
	const BBox2C rView = m_pDoc->GetViewRect();
	// The mouse moved (+30, -10) in layout units, so the visible area's corner moved (-30, +10)
	// from (0, 0).
	EXPECT_EQ(rView.min, Vector2C(-30, 10));
	EXPECT_EQ(m_rWindow.m_i32Cursor, TOOL_CURSOR_HAND);
	EXPECT_GE(m_rWindow.m_iInvalidated, 1);
	EXPECT_TRUE(m_rEdit.Release(at(130, 90)));
	EXPECT_FALSE(m_rWindow.m_bCaptured);
	EXPECT_EQ(m_rWindow.m_i32Cursor, TOOL_CURSOR_NONE);
	// A second release with no drag left is not taken.
	EXPECT_FALSE(m_rEdit.Release(at(130, 90)));
}
