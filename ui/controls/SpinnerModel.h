#pragma once
#include <cstdint>
#include <string>

// The spinner's state and rules without a window: the value with its range
// and step, the buddy's text form, the arrows' geometry and the mouse
// gesture (press, drag, repeat, release). CSpinnerCtrl puts a window, a
// timer and the mouse capture around it.

// Style bits: the low four bits of the creation style.
enum
{
	SPINNER_INTEGER = 1,  // the buddy shows whole numbers
	SPINNER_REAL = 2,     // the buddy shows reals without trailing zeros
	SPINNER_CLAMP = 4,    // the value is held inside the range
	SPINNER_STYLE_MASK = 0xF
};

// The text of the attached edit.
class SpinnerBuddyI
{
public:
	virtual ~SpinnerBuddyI() = default;
	virtual std::string GetBuddyText() const = 0;
	virtual void SetBuddyText(const std::string& sText) = 0;
};

// A rectangle as the platform's window rectangles: right and bottom are
// one past the last pixel.
struct SpinRectS
{
	int32_t m_i32Left, m_i32Top, m_i32Right, m_i32Bottom;
	int32_t width() const { return m_i32Right - m_i32Left; }
	int32_t height() const { return m_i32Bottom - m_i32Top; }
	bool operator==(const SpinRectS& r) const
	{
		return m_i32Left == r.m_i32Left && m_i32Top == r.m_i32Top && m_i32Right == r.m_i32Right &&
			m_i32Bottom == r.m_i32Bottom;
	}
};

struct SpinPointS
{
	int32_t m_i32X, m_i32Y;
	bool operator==(const SpinPointS& r) const { return m_i32X == r.m_i32X && m_i32Y == r.m_i32Y; }
};

// The arrows' layout for a client size.
struct SpinnerLayoutS
{
	int32_t m_i32Width;  // the client width made odd
	int32_t m_i32Half;   // presses above this y pick the up arrow
	SpinRectS m_rUp;
	SpinRectS m_rDown;
	int32_t m_i32ArrowSize;  // half the base of each triangle
};

SpinnerLayoutS SpinnerLayout(int32_t i32Cx, int32_t i32Cy);

// The filled triangle of an arrow: base left, base right, apex. A pressed
// arrow moves one pixel right and down.
void SpinnerArrow(const SpinnerLayoutS& rLayout, bool bUp, bool bPressed, SpinPointS aPoints[3]);

// Where the spinner goes beside a buddy whose rectangle (in the parent's
// client coordinates) is given: placement 1 left of it, 2 right of it.
// False for any other placement: the spinner stays where it is.
bool SpinnerPlacement(const SpinRectS& rBuddy, int32_t i32Placement, SpinRectS& rSpinner);

// The buddy's text of a value: "%d" of the value cut toward zero with the
// integer bit, a real without trailing zeros with the real bit, else empty.
// Locale-independent: the decimal mark is always a point.
std::string SpinnerText(double dValue, uint32_t ui32Style);

// Reads a number as atof does (leading blanks, the longest number that
// starts the text, 0 when none), always with a decimal point. False when the
// number is not finite ("nan", "inf", "1e999").
bool ReadSpinnerText(const char* szText, double& dValue);

class SpinnerModel
{
public:
	SpinnerModel();

	void SetStyle(uint32_t ui32Style) { m_ui32Style = ui32Style & SPINNER_STYLE_MASK; }
	uint32_t GetStyle() const { return m_ui32Style; }
	// The size of a step; negated while the range is reversed.
	void SetStep(double dStep);
	double GetStep() const { return m_dStep; }
	// The up arrow moves toward b; a > b reverses the range.
	void SetRange(double dA, double dB);
	double GetMin() const { return m_bReversed ? m_dRangeHigh : m_dRangeLow; }
	double GetMax() const { return m_bReversed ? m_dRangeLow : m_dRangeHigh; }
	// Stores the value as it is: no clamping, the buddy is not written.
	void SetValue(double dValue) { m_dValue = dValue; }
	double GetValue() const { return m_dValue; }
	void SetDragFactor(double dFactor) { m_dDragFactor = dFactor; }
	double GetDragFactor() const { return m_dDragFactor; }

	// Saving clamps (with the clamp bit) and writes the value's text into
	// the buddy; loading reads the buddy's text, keeps the value when the
	// text is not a finite number, then clamps.
	void UpdateBuddy(SpinnerBuddyI* pBuddy, bool bSave);

	// The gesture. A press on the up (bUp) or down arrow first takes what
	// the user typed into the buddy.
	void Press(bool bUp, int32_t i32Y, SpinnerBuddyI* pBuddy);
	// A move with the capture held: a drag from the press point. True when
	// this move started the drag.
	bool Drag(int32_t i32Y, bool bCtrl, SpinnerBuddyI* pBuddy);
	// A tick of the repeat timer: one step, without the drag factor, and the
	// drag would start again from here. Only while an arrow is held.
	void Tick(SpinnerBuddyI* pBuddy);
	// The release: one step (times the drag factor with Ctrl) unless the
	// press already repeated or dragged. Ends the gesture; the caller writes
	// the buddy. True when the value moved since the last press or tick.
	bool Release(bool bCtrl);
	// The capture was taken away: the gesture ends without a step.
	void CancelGesture();

	bool IsUpPressed() const { return m_bUpPressed; }
	bool IsDownPressed() const { return m_bDownPressed; }
	bool IsDragging() const { return m_bDragging; }
	bool InGesture() const { return m_bUpPressed || m_bDownPressed; }
	int32_t GetRepeatCount() const { return m_i32RepeatCount; }

private:
	void clamp();
	void end_gesture();

	bool m_bUpPressed;
	bool m_bDownPressed;
	// The arrow the press picked; both are drawn pressed while dragging.
	bool m_bPressedUp;
	bool m_bDragging;
	double m_dDragStartY;
	uint32_t m_ui32Style;
	double m_dStartValue;
	double m_dValue;
	double m_dStep;
	double m_dDragFactor;
	double m_dRangeLow;
	double m_dRangeHigh;
	bool m_bReversed;
	int32_t m_i32RepeatCount;
};
