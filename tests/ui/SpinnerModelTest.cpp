// The spinner's rules without a window: the buddy's texts, reading what the
// user typed, the range and step, the gestures and the geometry.
#include <string>

#include <gtest/gtest.h>

#include "ui/controls/SpinnerModel.h"

namespace {

// Keeps the buddy's text in a plain string so the model can read and write it without a window,
// and counts every write.
struct FakeBuddy : SpinnerBuddyI
{
	std::string GetBuddyText() const override { return m_sText; }
	void SetBuddyText(const std::string& sText) override
	{
		m_sText = sText;
		// Lets a test tell a written buddy from one left alone; the cancelled gesture expects
		// exactly one write, from its single tick.
		m_iWrites++;
	}
	std::string m_sText;
	int m_iWrites = 0;
};

// Builds a model with style, then range, then step; the step's sign follows the range's direction
// whichever is set last, as the reversed-range test checks.
SpinnerModel spinner(uint32_t ui32Style, double dStep, double dLow, double dHigh)
{
	SpinnerModel rModel;
	rModel.SetStyle(ui32Style);
	rModel.SetRange(dLow, dHigh);
	rModel.SetStep(dStep);
	return rModel;
}

}

// Integer style truncates toward zero (2.7 gives "2", -2.7 gives "-2"), real style drops trailing
// zeros (2.0 gives "2"), and SPINNER_CLAMP with neither REAL nor INTEGER gives an empty text.
TEST(SpinnerTextTest, TextOfEachStyle)
{
	struct
	{
		uint32_t m_ui32Style;
		double m_dValue;
		const char* m_szText;
	} aCases[] = {
		{ SPINNER_REAL, 0.1, "0.1" },
		{ SPINNER_REAL, 100, "100" },
		{ SPINNER_REAL, -0.5, "-0.5" },
		{ SPINNER_REAL, 2.0, "2" },
		{ SPINNER_REAL, 3.35, "3.35" },
		{ SPINNER_REAL | SPINNER_CLAMP, 0, "0" },
		{ SPINNER_INTEGER, 2.7, "2" },
		{ SPINNER_INTEGER, -2.7, "-2" },
		// Past the int range "%d" would be undefined: held at its ends.
		{ SPINNER_INTEGER, 1e300, "2147483647" },
		{ SPINNER_INTEGER, -1e300, "-2147483648" },
		{ SPINNER_CLAMP, 5, "" },
	};
	for (const auto& rCase : aCases)
		EXPECT_EQ(SpinnerText(rCase.m_dValue, rCase.m_ui32Style), rCase.m_szText)
			<< "style " << rCase.m_ui32Style << " value " << rCase.m_dValue;
}

// Leading spaces are skipped and trailing letters ignored; empty text, letters only and the
// underflow 1e-999 all read as 0 and still count as read, while NaN, infinities and the overflow
// 1e999 are refused.
TEST(SpinnerTextTest, ReadsAsAtofAndRefusesWhatIsNotFinite)
{
	struct
	{
		const char* m_szText;
		bool m_bRead;
		double m_dValue;
	} aCases[] = {
		{ "3.25", true, 3.25 },
		{ "  -12.5kg", true, -12.5 },
		{ "", true, 0 },
		{ "abc", true, 0 },
		{ "1e-999", true, 0 },
		{ "nan", false, 0 },
		{ "inf", false, 0 },
		{ "-Infinity", false, 0 },
		{ "1e999", false, 0 },
	};
	for (const auto& rCase : aCases) {
		// 77 is preset so a refused read can be seen to leave the output untouched.
		double dValue = 77;
		EXPECT_EQ(ReadSpinnerText(rCase.m_szText, dValue), rCase.m_bRead) << rCase.m_szText;
		EXPECT_DOUBLE_EQ(dValue, rCase.m_bRead ? rCase.m_dValue : 77) << rCase.m_szText;
	}
}

TEST(SpinnerModelTest, BuddyIsReadAndWrittenWithClamping)
{
	FakeBuddy rBuddy;
	SpinnerModel rClamped = spinner(SPINNER_REAL | SPINNER_CLAMP, 0.1, 0, 1);
	rClamped.SetValue(0.25);
	// Text that reads as NaN or infinity is refused, so the stored 0.25 survives each of these
	// reads.
	for (const char* szTyped : { "nan", "inf", "1e999" }) {
		rBuddy.m_sText = szTyped;
		rClamped.UpdateBuddy(&rBuddy, false);
		EXPECT_DOUBLE_EQ(rClamped.GetValue(), 0.25) << szTyped;
	}
	// A finite value past the top is taken and clamped: "5" in a 0 to 1 range stores 1.
	rBuddy.m_sText = "5";
	rClamped.UpdateBuddy(&rBuddy, false);
	EXPECT_DOUBLE_EQ(rClamped.GetValue(), 1);

	// SetValue stores anything; saving clamps, also without a buddy.
	rClamped.SetValue(-3);
	EXPECT_DOUBLE_EQ(rClamped.GetValue(), -3);
	// Saving with no buddy still clamps the stored -3 up to the low bound 0.
	rClamped.UpdateBuddy(nullptr, true);
	EXPECT_DOUBLE_EQ(rClamped.GetValue(), 0);
	rClamped.SetValue(1.7);
	// Saving clamps 1.7 to 1 before writing, so the buddy shows "1".
	rClamped.UpdateBuddy(&rBuddy, true);
	EXPECT_EQ(rBuddy.m_sText, "1");

	// Without SPINNER_CLAMP the range only bounds stepping: "5" is kept on reading and written
	// back unchanged.
	SpinnerModel rFree = spinner(SPINNER_REAL, 0.1, 0, 1);
	rBuddy.m_sText = "5";
	rFree.UpdateBuddy(&rBuddy, false);
	EXPECT_DOUBLE_EQ(rFree.GetValue(), 5);
	rFree.UpdateBuddy(&rBuddy, true);
	EXPECT_EQ(rBuddy.m_sText, "5");
}

// SetRange(10, 0) keeps its bounds in the given order and makes the step negative; a later
// SetStep(2) still comes out as -2.
TEST(SpinnerModelTest, ReversedRangeMakesUpStepTowardItsSecondBound)
{
	SpinnerModel rModel = spinner(SPINNER_REAL, 0.5, 10, 0);
	EXPECT_DOUBLE_EQ(rModel.GetMin(), 10);
	EXPECT_DOUBLE_EQ(rModel.GetMax(), 0);
	EXPECT_DOUBLE_EQ(rModel.GetStep(), -0.5);
	rModel.SetStep(2);
	EXPECT_DOUBLE_EQ(rModel.GetStep(), -2);

	FakeBuddy rBuddy;
	rBuddy.m_sText = "5";
	// The up arrow adds the negative step, so 5 goes to 3, toward the second bound 0.
	rModel.Press(true, 1, &rBuddy);
	EXPECT_TRUE(rModel.Release(false));
	EXPECT_DOUBLE_EQ(rModel.GetValue(), 3);

	// Putting the bounds in rising order flips the step back to +2.
	rModel.SetRange(0, 10);
	EXPECT_DOUBLE_EQ(rModel.GetStep(), 2);
	EXPECT_DOUBLE_EQ(rModel.GetMin(), 0);
	EXPECT_DOUBLE_EQ(rModel.GetMax(), 10);
}

// Each case reads the buddy at the press and makes one step at the release: 3.25 + 0.1 is 3.35; a
// clamped "5" is first held at 1, so down gives 0.9; clamped 0.95 + 0.1 stops at 1, unclamped it
// is 1.05; Ctrl makes the integer step ten times, 7 + 10 = 17.
TEST(SpinnerModelTest, ClicksStepFromWhatWasTyped)
{
	struct
	{
		uint32_t m_ui32Style;
		double m_dStep, m_dLow, m_dHigh;
		const char* m_szTyped;
		bool m_bUp, m_bCtrl;
		const char* m_szShown;
	} aCases[] = {
		{ SPINNER_REAL, 0.1, 0, 100, "3.25", true, false, "3.35" },
		{ SPINNER_REAL | SPINNER_CLAMP, 0.1, 0, 1, "5", false, false, "0.9" },
		{ SPINNER_REAL | SPINNER_CLAMP, 0.1, 0, 1, "0.95", true, false, "1" },
		{ SPINNER_REAL, 0.1, 0, 1, "0.95", true, false, "1.05" },
		{ SPINNER_INTEGER, 1, 0, 100, "7", true, true, "17" },
	};
	for (const auto& rCase : aCases) {
		SpinnerModel rModel = spinner(rCase.m_ui32Style, rCase.m_dStep, rCase.m_dLow, rCase.m_dHigh);
		FakeBuddy rBuddy;
		rBuddy.m_sText = rCase.m_szTyped;
		rModel.Press(rCase.m_bUp, 3, &rBuddy);
		EXPECT_TRUE(rModel.Release(rCase.m_bCtrl)) << rCase.m_szTyped;
		rModel.UpdateBuddy(&rBuddy, true);
		EXPECT_EQ(rBuddy.m_sText, rCase.m_szShown) << rCase.m_szTyped;
		// The release ends the gesture, so nothing is left pressed.
		EXPECT_FALSE(rModel.InGesture());
	}
}

TEST(SpinnerModelTest, DragFollowsThePointerFromThePress)
{
	SpinnerModel rModel = spinner(SPINNER_REAL | SPINNER_CLAMP, 0.5, 0, 1000);
	FakeBuddy rBuddy;
	rBuddy.m_sText = "0";
	rModel.Press(false, 40, &rBuddy);
	// The pointer is 5 below its press position (40 to 35); at a step of 0.5 that adds 2.5, and
	// both arrows count as pressed while dragging.
	EXPECT_TRUE(rModel.Drag(35, false, &rBuddy));
	EXPECT_EQ(rBuddy.m_sText, "2.5");
	EXPECT_TRUE(rModel.IsUpPressed() && rModel.IsDownPressed());
	// With Ctrl the same distance counts ten times; the drag goes on from
	// the press, not from the last move.
	EXPECT_FALSE(rModel.Drag(20, true, &rBuddy));
	// 20 from the press, times the 0.5 step, times ten for Ctrl, is 100.
	EXPECT_EQ(rBuddy.m_sText, "100");
	// A tick cannot step while dragging, and the release adds nothing.
	rModel.Tick(&rBuddy);
	// The release still returns true after the drag but adds no step, so the value stays 100.
	EXPECT_TRUE(rModel.Release(true));
	EXPECT_DOUBLE_EQ(rModel.GetValue(), 100);
	EXPECT_FALSE(rModel.IsDragging());
}

TEST(SpinnerModelTest, HoldStepsPerTickAndNotAgainAtRelease)
{
	SpinnerModel rModel = spinner(SPINNER_REAL, 0.1, 0, 100);
	FakeBuddy rBuddy;
	rBuddy.m_sText = "1";
	rModel.Press(true, 2, &rBuddy);
	// Each tick of a held up arrow adds one step: 1 to 1.1 to 1.2.
	rModel.Tick(&rBuddy);
	rModel.Tick(&rBuddy);
	EXPECT_EQ(rBuddy.m_sText, "1.2");
	EXPECT_EQ(rModel.GetRepeatCount(), 2);
	// No change since the last tick: no extra step, nothing to announce.
	EXPECT_FALSE(rModel.Release(true));
	EXPECT_DOUBLE_EQ(rModel.GetValue(), 1.2);
	// A drag after ticks starts from the last tick's value.
	rModel.Press(true, 10, &rBuddy);
	rModel.Tick(&rBuddy);
	rModel.Drag(9, false, &rBuddy);
	EXPECT_EQ(rBuddy.m_sText, "1.4");
}

TEST(SpinnerModelTest, CancelledGestureNeitherStepsNorTicks)
{
	SpinnerModel rModel = spinner(SPINNER_REAL, 0.1, 0, 100);
	FakeBuddy rBuddy;
	rBuddy.m_sText = "1";
	rModel.Press(false, 12, &rBuddy);
	rModel.Tick(&rBuddy);
	// Cancelling keeps the 0.9 from the tick but ends the gesture, so the later tick and the
	// release change nothing and write nothing.
	rModel.CancelGesture();
	EXPECT_FALSE(rModel.InGesture());
	rModel.Tick(&rBuddy);
	EXPECT_FALSE(rModel.Release(false));
	EXPECT_DOUBLE_EQ(rModel.GetValue(), 0.9);
	EXPECT_EQ(rBuddy.m_iWrites, 1);
}

TEST(SpinnerGeometryTest, LayoutAndArrows)
{
	// For 16 by 19 the spinner is 15 wide; the up half takes rows 0 to 9 and the down half rows 10
	// to 19, one row apart, with arrows of size 3; a height of 40 gives arrows of 5.
	const SpinnerLayoutS rEven = SpinnerLayout(16, 19);
	EXPECT_EQ(rEven.m_i32Width, 15);
	EXPECT_EQ(rEven.m_i32Half, 9);
	EXPECT_EQ(rEven.m_rUp, (SpinRectS{ 0, 0, 15, 9 }));
	EXPECT_EQ(rEven.m_rDown, (SpinRectS{ 0, 10, 15, 19 }));
	EXPECT_EQ(rEven.m_i32ArrowSize, 3);
	EXPECT_EQ(SpinnerLayout(15, 40).m_i32ArrowSize, 5);

	struct
	{
		bool m_bUp, m_bPressed;
		SpinPointS m_aPoints[3];
	} aCases[] = {
		{ true, false, { { 4, 5 }, { 10, 5 }, { 7, 2 } } },
		{ true, true, { { 5, 6 }, { 11, 6 }, { 8, 3 } } },
		{ false, false, { { 4, 13 }, { 10, 13 }, { 7, 16 } } },
		{ false, true, { { 5, 14 }, { 11, 14 }, { 8, 17 } } },
	};
	// A pressed arrow is the released one moved one pixel right and one down; the up arrow's tip
	// is above its base (y 2 over 5), the down arrow's below (16 under 13).
	for (const auto& rCase : aCases) {
		SpinPointS aPoints[3];
		SpinnerArrow(rEven, rCase.m_bUp, rCase.m_bPressed, aPoints);
		for (int i = 0; i < 3; i++)
			EXPECT_EQ(aPoints[i], rCase.m_aPoints[i]) << rCase.m_bUp << rCase.m_bPressed << " point " << i;
	}
}

TEST(SpinnerGeometryTest, PlacementBesideTheBuddy)
{
	// An edit 60 x 21 at (10, 20); its rectangle shrunk by one is
	// (11, 21)-(69, 40), 19 high, so the spinner is 15 wide.
	const SpinRectS rEdit{ 10, 20, 70, 41 };
	SpinRectS rPlace{ 0, 0, 0, 0 };
	// Side 2 puts the spinner 2 pixels right of the edit's right edge 70, from 72 to 87; side 1
	// ends it 2 pixels left of the left edge 10, from -7 to 8; sides 0 and 3 are refused.
	ASSERT_TRUE(SpinnerPlacement(rEdit, 2, rPlace));
	EXPECT_EQ(rPlace, (SpinRectS{ 72, 21, 87, 40 }));
	ASSERT_TRUE(SpinnerPlacement(rEdit, 1, rPlace));
	EXPECT_EQ(rPlace, (SpinRectS{ -7, 21, 8, 40 }));
	EXPECT_FALSE(SpinnerPlacement(rEdit, 0, rPlace));
	EXPECT_FALSE(SpinnerPlacement(rEdit, 3, rPlace));
}
