#include <cmath>
#include <string>

#include <gtest/gtest.h>
#include <wx/defs.h>

#include "LayoutEditSupport.h"
#include "UiTestSupport.h"
#include "sdk/ControllerC.h"
#include "sdk/FloatParamC.h"
#include "ui/LayoutFramePainter.h"
#include "ui/ViewGeometry.h"
#include "ui/layout/LayoutEditController.h"

namespace {

// An effect framed as the shipped ones are (pivot, rotation, scale, then
// position), with a 200 x 100 box at scale (1, 1), and a handle in its own
// space.
class ShapeEffectC : public TestEffectC
{
public:
	enum
	{
		PARAM_PIVOT = 2,
		PARAM_ROTATION = 3,
		PARAM_HANDLE = 4
	};

	ShapeEffectC()
	{
		const Vector2C rNone(0, 0);
		m_pTransform->add_param(
			Vector2ParamC::create(m_pTransform, "Pivot", rNone, PARAM_PIVOT, 0x301, true, rNone, rNone, 0.1f));
		m_pTransform->add_param(FloatParamC::create(m_pTransform, "Rotation", 0, PARAM_ROTATION, 0x41, true, 0, 0, 1));
		m_pTransform->add_param(
			Vector2ParamC::create(m_pTransform, "Handle", rNone, PARAM_HANDLE, 0x501, true, rNone, rNone, 0.1f));
	}
	ParamC* get_default_param(int32_t i32Kind) const override
	{
		if (i32Kind == DEFAULT_PARAM_PIVOT)
			return pivot();
		if (i32Kind == DEFAULT_PARAM_ROTATION)
			return rotation();
		return TestEffectC::get_default_param(i32Kind);
	}
	void render(int32_t t, DeviceContextC*, TimeContextC*) override
	{
		Matrix2C rPivot, rRotate, rScale, rPosition;
		rPivot.set_trans(value(pivot(), t));
		rRotate.rotation(angle(t) * 0.0055555557f * 3.1415926536f);
		rScale.set_scale(value(scale(), t));
		rPosition.set_trans(value(position(), t));
		set_frame(rPivot * rRotate * rScale * rPosition, 100, 50);
	}

	Vector2ParamC* pivot() const { return param(PARAM_PIVOT); }
	Vector2ParamC* handle() const { return param(PARAM_HANDLE); }
	FloatParamC* rotation() const { return static_cast<FloatParamC*>(m_pTransform->get_param_by_id(PARAM_ROTATION)); }
	float angle(int32_t t = 0) const
	{
		float f = 0;
		rotation()->get_val(t, &f);
		return f;
	}
	static Vector2C value(const Vector2ParamC* pParam, int32_t t = 0)
	{
		Vector2C v;
		pParam->get_val(t, &v);
		return v;
	}

private:
	Vector2ParamC* param(int32_t i32Id) const
	{
		return static_cast<Vector2ParamC*>(m_pTransform->get_param_by_id(i32Id));
	}
};

// Everything a drag can change on one effect.
struct ShapeValuesS
{
	Vector2C m_rPosition;
	float m_fRotation;
	Vector2C m_rScale;
	Vector2C m_rPivot;
	Vector2C m_rHandle;
};

ShapeValuesS values_of(const ShapeEffectC* p, int32_t t = 0)
{
	return ShapeValuesS{ ShapeEffectC::value(p->position(), t), p->angle(t), ShapeEffectC::value(p->scale(), t),
		ShapeEffectC::value(p->pivot(), t), ShapeEffectC::value(p->handle(), t) };
}

void expect_values(const ShapeValuesS& rIs, const ShapeValuesS& rWanted, const std::string& sWhat)
{
	const float kTolerance = 1e-3f;
	EXPECT_NEAR(rIs.m_rPosition.x, rWanted.m_rPosition.x, kTolerance) << sWhat;
	EXPECT_NEAR(rIs.m_rPosition.y, rWanted.m_rPosition.y, kTolerance) << sWhat;
	EXPECT_NEAR(rIs.m_fRotation, rWanted.m_fRotation, kTolerance) << sWhat;
	EXPECT_NEAR(rIs.m_rScale.x, rWanted.m_rScale.x, kTolerance) << sWhat;
	EXPECT_NEAR(rIs.m_rScale.y, rWanted.m_rScale.y, kTolerance) << sWhat;
	EXPECT_NEAR(rIs.m_rPivot.x, rWanted.m_rPivot.x, kTolerance) << sWhat;
	EXPECT_NEAR(rIs.m_rPivot.y, rWanted.m_rPivot.y, kTolerance) << sWhat;
	EXPECT_NEAR(rIs.m_rHandle.x, rWanted.m_rHandle.x, kTolerance) << sWhat;
	EXPECT_NEAR(rIs.m_rHandle.y, rWanted.m_rHandle.y, kTolerance) << sWhat;
}

}

// A 640 x 480 layout at 100% in an 800 x 600 view: layout (x, y) is the
// pixel (x + 80, 540 - y). E, 200 x 100 at (320, 240), is on the first layer.
class LayoutDrag : public ViewDocTest
{
protected:
	LayoutDrag() : m_rEdit(*m_pDoc, m_rState, m_rWindow, m_rKeys)
	{
		m_pDoc->SetViewRect(ZoomedViewRect(100, 640, 480, 800, 600));
		m_pDoc->SetTool(LayoutToolArrow);
		m_pLayer = add_layer();
		m_pE = shape(Vector2C(320, 240), 0);
		frame();
	}

	ShapeEffectC* shape(const Vector2C& rPosition, float fRotation)
	{
		ShapeEffectC* p = new ShapeEffectC;
		switch_on(p->get_time_segment());
		p->position()->set_val(0, &rPosition);
		p->rotation()->set_val(0, &fRotation);
		m_pLayer->add_effect(p);
		return p;
	}
	void frame()
	{
		m_rState.m_i32Tool = m_pDoc->GetTool();
		ASSERT_TRUE(DrawLayoutFrame(*m_pDoc, m_rState));
	}
	static LayoutMouseS at(const Vector2C& rLayout, bool bShift = false, bool bCtrl = false)
	{
		LayoutMouseS r;
		r.x = (int32_t)std::lround(rLayout.x) + 80;
		r.y = 540 - (int32_t)std::lround(rLayout.y);
		r.m_bShift = bShift;
		r.m_bCtrl = bCtrl;
		r.m_bLeftHeld = true;
		return r;
	}
	// A press, the frame that follows it, a move to each point with the
	// modifiers, and the release at the last.
	void drag(const Vector2C& rFrom, std::initializer_list<Vector2C> rPoints, bool bShift = false, bool bCtrl = false)
	{
		m_rEdit.Press(at(rFrom, false, bCtrl));
		frame();
		Vector2C rLast = rFrom;
		for (const Vector2C& rPoint : rPoints) {
			EXPECT_TRUE(m_rEdit.Move(at(rPoint, bShift, bCtrl)));
			rLast = rPoint;
		}
		m_rEdit.Release(at(rLast, bShift, bCtrl));
	}

	LayoutViewStateS m_rState;
	FakeEditHostC m_rWindow;
	FakeKeysC m_rKeys;
	LayoutEditController m_rEdit;
	LayerC* m_pLayer;
	ShapeEffectC* m_pE;
};

// ---------------------------------------------------------------------------
// The drags, one undo step each

struct DragCaseS
{
	const char* m_szWhat;
	int32_t m_i32Tool;
	// A second effect F at 10 degrees, selected with E before the press.
	bool m_bSecond;
	// E's position animated with a key at 256 at (100, 0).
	bool m_bKeyed;
	Vector2C m_rFrom;
	// A first move that the last one does not build on, then the last.
	Vector2C m_rDetour, m_rTo;
	bool m_bShift;
	const char* m_szRecord;
	// E's values after the drag (at the key's time for a key), and F's
	// rotation.
	ShapeValuesS m_rE;
	float m_fSecondRotation;
};

void PrintTo(const DragCaseS& c, std::ostream* pOut)
{
	*pOut << c.m_szWhat;
}

class LayoutDragTable : public LayoutDrag, public ::testing::WithParamInterface<DragCaseS>
{
};

TEST_P(LayoutDragTable, WritesFromThePressValuesAndIsOneUndoStep)
{
	const DragCaseS& c = GetParam();
	ShapeEffectC* pF = shape(Vector2C(540, 400), 10);
	if (c.m_bSecond) {
		m_pE->add_flags(ITEM_SELECTED);
		pF->add_flags(ITEM_SELECTED);
	}
	const int32_t t = c.m_bKeyed ? 256 : 0;
	if (c.m_bKeyed) {
		const Vector2C rKeyed(100, 0), rStart(320, 240);
		m_pE->position()->add_flags(PARAM_ANIMATED);
		m_pE->position()->set_val(0, &rStart);
		m_pE->position()->set_val(256, &rKeyed);
	}
	m_pDoc->SetTool(c.m_i32Tool);
	frame();
	const ShapeValuesS rBefore = values_of(m_pE, t);
	m_pDoc->SetModifiedFlag(false);
	m_rHost.m_rHints.clear();

	m_rEdit.Press(at(c.m_rFrom));
	ASSERT_TRUE(m_rEdit.IsDragPending());
	frame();
	m_rEdit.Move(at(c.m_rDetour, c.m_bShift));
	EXPECT_TRUE(m_rEdit.Move(at(c.m_rTo, c.m_bShift)));
	EXPECT_EQ(m_rHost.m_rHints.back(), HINT_REPAINT);
	EXPECT_TRUE(m_rEdit.Release(at(c.m_rTo, c.m_bShift)));

	expect_values(values_of(m_pE, t), c.m_rE, "after the drag");
	EXPECT_NEAR(pF->angle(), c.m_fSecondRotation, 1e-3f);
	if (c.m_bKeyed) {
		EXPECT_EQ(m_pE->position()->get_controller()->get_key_count(), 2);
	}
	CUndoStack* pStack = m_pDoc->GetUndoStack();
	ASSERT_TRUE(pStack->CanUndo());
	EXPECT_STREQ(pStack->GetUndoName(), c.m_szRecord);
	EXPECT_TRUE(m_pDoc->IsModified());
	EXPECT_FALSE(m_rEdit.IsDragPending());

	pStack->Undo();
	EXPECT_FALSE(pStack->CanUndo()) << "one step only";
	expect_values(values_of(m_pE, t), rBefore, "undone");
	EXPECT_NEAR(pF->angle(), 10, 1e-3f);
	pStack->Redo();
	expect_values(values_of(m_pE, t), c.m_rE, "redone");
	EXPECT_NEAR(pF->angle(), c.m_fSecondRotation, 1e-3f);
}

// E's rotate knob is a third of its height out along +x: (353, 240). Its
// right edge's middle is (420, 240).
const ShapeValuesS kAsBuilt = { Vector2C(320, 240), 0, Vector2C(1, 1), Vector2C(0, 0), Vector2C(0, 0) };

ShapeValuesS with_position(float x, float y)
{
	ShapeValuesS r = kAsBuilt;
	r.m_rPosition = Vector2C(x, y);
	return r;
}
ShapeValuesS with_rotation(float f)
{
	ShapeValuesS r = kAsBuilt;
	r.m_fRotation = f;
	return r;
}
ShapeValuesS with_scale(float x, float y)
{
	ShapeValuesS r = kAsBuilt;
	r.m_rScale = Vector2C(x, y);
	return r;
}

INSTANTIATE_TEST_SUITE_P(Table, LayoutDragTable,
	::testing::Values(
		DragCaseS{ "the knob points at the mouse", LayoutToolRotate, false, false, Vector2C(353, 240),
			Vector2C(300, 200), Vector2C(320, 300), false, "Rotate Effect(s)", with_rotation(90), 10 },
		// 44.5 degrees from +y truncates to 30.
		DragCaseS{ "shift rotates in steps of 15 and the others turn alike", LayoutToolRotate, true, false,
			Vector2C(353, 240), Vector2C(300, 200), Vector2C(380, 301), true, "Rotate Effect(s)", with_rotation(60),
			70 },
		DragCaseS{ "a scale handle scales its axis about the position", LayoutToolScale, false, false,
			Vector2C(420, 240), Vector2C(400, 300), Vector2C(470, 260), false, "Scale Effect(s)", with_scale(1.5f, 1),
			10 },
		DragCaseS{ "shift scales both alike", LayoutToolScale, false, false, Vector2C(420, 240), Vector2C(400, 300),
			Vector2C(470, 260), true, "Scale Effect(s)", with_scale(1.5f, 1.5f), 10 },
		DragCaseS{ "a move", LayoutToolArrow, false, false, Vector2C(320, 240), Vector2C(300, 250), Vector2C(360, 240),
			false, "Move Effect(s)", with_position(360, 240), 10 },
		DragCaseS{ "shift on an equal diagonal moves only vertically", LayoutToolArrow, false, false,
			Vector2C(320, 240), Vector2C(330, 245), Vector2C(340, 260), true, "Move Effect(s)",
			with_position(320, 260), 10 },
		DragCaseS{ "a position key", LayoutToolKeyAdjustArrow, false, true, Vector2C(100, 0), Vector2C(90, 5),
			Vector2C(120, 20), false, "Move Position Param", with_position(120, 20), 10 }));

// ---------------------------------------------------------------------------
// Snapping

TEST_F(LayoutDrag, SnappingLandsTheNearerEdgeOrTheMouseOnTheGrid)
{
	struct CaseS
	{
		const char* m_szWhat;
		int32_t m_i32Grid;
		int32_t m_i32Tool;
		// E's position and scale; with the Key Adjust Arrow the pivot's
		// handle is grabbed on the position.
		Vector2C m_rPosition, m_rScale;
		Vector2C m_rTo;
		Vector2C m_rMoved;
	};
	const CaseS aCases[] = {
		// A box from 223 to 426: the left edge is 3 past a line, the right
		// one 4 short of one. Travelling 20, the box moves by 17.
		{ "the nearer edge", 10, LayoutToolArrow, Vector2C(324.5f, 240), Vector2C(1.015f, 1), Vector2C(344.5f, 240),
			Vector2C(341.5f, 240) },
		{ "no travel still snaps", 10, LayoutToolArrow, Vector2C(324.5f, 240), Vector2C(1.015f, 1),
			Vector2C(324.5f, 240), Vector2C(321.5f, 240) },
		// From 222 to 428: 2 each way, the max edge wins.
		{ "a tie takes the max edge", 10, LayoutToolArrow, Vector2C(325, 240), Vector2C(1.03f, 1), Vector2C(325, 240),
			Vector2C(327, 240) },
		// The mouse snaps, the press point does not: (-13, -17) is the grid
		// point (-10, -20), and the pivot's effect lands there.
		{ "below and left of the layout", 10, LayoutToolKeyAdjustArrow, Vector2C(5, 5), Vector2C(1, 1),
			Vector2C(-13, -17), Vector2C(-10, -20) },
		{ "grid 0 does not snap", 0, LayoutToolKeyAdjustArrow, Vector2C(5, 5), Vector2C(1, 1), Vector2C(-13, -17),
			Vector2C(-13, -17) },
	};
	for (const CaseS& c : aCases) {
		m_pDoc->SetSnapToGrid(true);
		m_pDoc->SetGridSize(c.m_i32Grid);
		m_pDoc->SetTool(c.m_i32Tool);
		m_pE->position()->set_val(0, &c.m_rPosition);
		m_pE->scale()->set_val(0, &c.m_rScale);
		frame();
		drag(c.m_rPosition, { c.m_rTo });
		// The scaled boxes' edges are a rounding away from whole units.
		const Vector2C rMoved = ShapeEffectC::value(m_pE->position());
		EXPECT_NEAR(rMoved.x, c.m_rMoved.x, 1e-3f) << c.m_szWhat;
		EXPECT_NEAR(rMoved.y, c.m_rMoved.y, 1e-3f) << c.m_szWhat;
		if (c.m_i32Tool == LayoutToolKeyAdjustArrow) {
			// The effect stays where it was drawn: the pivot took the travel back.
			EXPECT_EQ(ShapeEffectC::value(m_pE->pivot()), c.m_rPosition - c.m_rMoved) << c.m_szWhat;
		}
		m_pDoc->GetUndoStack()->Clear();
		const Vector2C rNone(0, 0);
		m_pE->pivot()->set_val(0, &rNone);
	}
}

// ---------------------------------------------------------------------------
// Artistic scale, pivots and handles

TEST_F(LayoutDrag, ArtisticScaleIsAboutTheOppositeHandleOrWithCtrlTheCentre)
{
	// E from 220 to 420, F from 420 to 620: the box's centre is (420, 240).
	ShapeEffectC* pF = shape(Vector2C(520, 240), 0);
	struct CaseS
	{
		const char* m_szWhat;
		Vector2C m_rFrom, m_rTo;
		bool m_bCtrl;
		Vector2C m_rScale, m_rE, m_rF;
	};
	const CaseS aCases[] = {
		{ "a corner about the opposite one", Vector2C(620, 290), Vector2C(720, 390), false, Vector2C(1.25f, 2),
			Vector2C(345, 290), Vector2C(595, 290) },
		{ "a corner about the centre", Vector2C(620, 290), Vector2C(720, 390), true, Vector2C(1.5f, 3),
			Vector2C(270, 240), Vector2C(570, 240) },
		{ "an edge's middle, one axis", Vector2C(620, 240), Vector2C(720, 300), false, Vector2C(1.25f, 1),
			Vector2C(345, 240), Vector2C(595, 240) },
		{ "the lower left corner, flipped past its opposite", Vector2C(220, 190), Vector2C(820, 190), false,
			Vector2C(-0.5f, 1), Vector2C(770, 240), Vector2C(670, 240) },
	};
	for (const CaseS& c : aCases) {
		m_pE->add_flags(ITEM_SELECTED);
		pF->add_flags(ITEM_SELECTED);
		frame();
		drag(c.m_rFrom, { c.m_rTo }, false, c.m_bCtrl);
		ASSERT_STREQ(m_pDoc->GetUndoStack()->GetUndoName(), "Artistic Scale Effect(s)") << c.m_szWhat;
		EXPECT_EQ(ShapeEffectC::value(m_pE->scale()), c.m_rScale) << c.m_szWhat;
		EXPECT_EQ(ShapeEffectC::value(pF->scale()), c.m_rScale) << c.m_szWhat;
		EXPECT_EQ(ShapeEffectC::value(m_pE->position()), c.m_rE) << c.m_szWhat;
		EXPECT_EQ(ShapeEffectC::value(pF->position()), c.m_rF) << c.m_szWhat;
		m_pDoc->GetUndoStack()->Undo();
		EXPECT_EQ(ShapeEffectC::value(pF->position()), Vector2C(520, 240)) << c.m_szWhat;
	}
}

TEST_F(LayoutDrag, ARotatedEffectsPivotAndHandleMoveInItsOwnAxes)
{
	// Turned a right angle: its +x points up, its +y to the left. The
	// handle (0, 40) of its own space is drawn at (280, 240).
	const float fRight = 90;
	const Vector2C rHandle(0, 40);
	m_pE->rotation()->set_val(0, &fRight);
	m_pE->handle()->set_val(0, &rHandle);
	m_pDoc->SetTool(LayoutToolKeyAdjustArrow);
	struct CaseS
	{
		const char* m_szWhat;
		Vector2C m_rFrom, m_rTo;
		const char* m_szRecord;
		Vector2C m_rPosition, m_rPivot, m_rHandle;
	};
	const CaseS aCases[] = {
		// 20 to the right is -20 along its own y: the pivot goes back by that.
		{ "the pivot", Vector2C(320, 240), Vector2C(340, 240), "Move Pivot", Vector2C(340, 240), Vector2C(0, 20),
			rHandle },
		// 20 up is 20 along its own x: the handle follows the mouse.
		{ "the handle", Vector2C(280, 240), Vector2C(280, 260), "Move Position Param", Vector2C(320, 240),
			Vector2C(0, 0), Vector2C(20, 40) },
	};
	for (const CaseS& c : aCases) {
		frame();
		const BBox2C rDrawn = m_pE->get_bbox();
		drag(c.m_rFrom, { c.m_rTo });
		ASSERT_STREQ(m_pDoc->GetUndoStack()->GetUndoName(), c.m_szRecord);
		const ShapeValuesS r = values_of(m_pE);
		expect_values(r, ShapeValuesS{ c.m_rPosition, 90, Vector2C(1, 1), c.m_rPivot, c.m_rHandle }, c.m_szWhat);
		frame();
		EXPECT_NEAR(m_pE->get_bbox().min.x, rDrawn.min.x, 1e-3f) << c.m_szWhat << ": the effect stays put";
		EXPECT_NEAR(m_pE->get_bbox().min.y, rDrawn.min.y, 1e-3f) << c.m_szWhat;
		m_pDoc->GetUndoStack()->Undo();
	}
}

// ---------------------------------------------------------------------------
// Drags that change nothing

TEST_F(LayoutDrag, JitterBackToThePressLeavesNoStepAndNoKey)
{
	// Animated, between its keys: the press keys the value at 512.
	Vector2ParamC* pPosition = m_pE->position();
	pPosition->add_flags(PARAM_ANIMATED);
	const Vector2C rFirst(300, 240), rSecond(340, 240);
	pPosition->set_val(0, &rFirst);
	pPosition->set_val(1024, &rSecond);
	m_pDoc->SetCurrentTime(512);
	m_pDoc->SetModifiedFlag(false);
	frame();
	const Vector2C rBefore = ShapeEffectC::value(pPosition, 512);
	drag(Vector2C(320, 240), { Vector2C(325, 243), Vector2C(318, 244), Vector2C(320, 240) });
	EXPECT_EQ(m_rState.m_i32DragMode, DRAG_NONE);
	EXPECT_FALSE(m_pDoc->GetUndoStack()->CanUndo());
	EXPECT_FALSE(m_pDoc->IsModified());
	EXPECT_EQ(pPosition->get_controller()->get_key_count(), 2);
	EXPECT_EQ(ShapeEffectC::value(pPosition, 512), rBefore);
}

TEST_F(LayoutDrag, AHandleLevelWithThePositionLeavesThatFactorAtOne)
{
	// The pivot puts the lower left corner straight below the position:
	// (320, 190), a handle vector of (0, -50).
	const Vector2C rPivot(100, 0);
	m_pE->pivot()->set_val(0, &rPivot);
	m_pDoc->SetTool(LayoutToolScale);
	frame();
	ASSERT_EQ(m_pE->get_bbox().min, Vector2C(320, 190));
	for (bool bShift : { false, true }) {
		drag(Vector2C(320, 190), { Vector2C(350, 140) }, bShift);
		const Vector2C rScale = ShapeEffectC::value(m_pE->scale());
		EXPECT_TRUE(std::isfinite(rScale.x) && std::isfinite(rScale.y));
		EXPECT_EQ(rScale, bShift ? Vector2C(2, 2) : Vector2C(1, 2)) << "shift " << bShift;
		m_pDoc->GetUndoStack()->Undo();
	}
}

TEST_F(LayoutDrag, MovesWithoutTheButtonAreIdle)
{
	m_rEdit.Press(at(Vector2C(320, 240)));
	ASSERT_EQ(m_rState.m_i32DragMode, DRAG_MOVE);
	LayoutMouseS rUp = at(Vector2C(400, 240));
	rUp.m_bLeftHeld = false;
	m_pDoc->SetTool(LayoutToolHand);
	EXPECT_FALSE(m_rEdit.Move(rUp));
	EXPECT_EQ(ShapeEffectC::value(m_pE->position()), Vector2C(320, 240));
	EXPECT_EQ(m_rWindow.m_i32Cursor, TOOL_CURSOR_HAND);
	EXPECT_EQ(m_rState.m_i32DragMode, DRAG_MOVE);
}
