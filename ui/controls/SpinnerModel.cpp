/*
 * Holds a spinner's value, range, step and mouse gesture as plain data, apart from any window, and
 * works out its arrow geometry and buddy text. Press loads the buddy's text as the starting value.
 * Drag, Tick or Release then move that value from the saved start, and UpdateBuddy with save
 * clamps it and writes it back. Ranges given high-to-low are stored low-to-high with a reversed
 * flag, and the step carries the flag as its sign. The drag start, start value and repeat count
 * persist between calls and are only reset by Press.
 */
#include "ui/controls/SpinnerModel.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <locale.h>

namespace {

// GTK may set LC_NUMERIC from the user's locale; the buddy's text always
// uses a point.
locale_t c_numeric_locale()
{
	// Made once and kept for the program's life, so every read parses with the C locale whatever
	// LC_NUMERIC the process has.
	static const locale_t s_pLocale = newlocale(LC_ALL_MASK, "C", (locale_t)0);
	return s_pLocale;
}

// A value cut toward zero to an int, held inside the int range ("%d" of a
// value past it would be undefined).
int int_of(double dValue)
{
	// NaN compares false against both limits, so it needs its own case. Otherwise the cast cuts
	// toward zero: 3.7 gives 3 and -3.7 gives -3.
	if (std::isnan(dValue))
		return 0;
	if (dValue >= (double)INT_MAX)
		return INT_MAX;
	if (dValue <= (double)INT_MIN)
		return INT_MIN;
	return (int)dValue;
}

}

// For a 16 by 21 client the width becomes 15, so the centre column 7 is exact. Half is 10, the up
// arrow covers rows 0 to 9 and the down arrow rows 11 to 20, and the arrow size is min(10, 15) / 3
// = 3.
SpinnerLayoutS SpinnerLayout(int32_t i32Cx, int32_t i32Cy)
{
	SpinnerLayoutS r;
	r.m_i32Width = (i32Cx % 2 == 0) ? i32Cx - 1 : i32Cx;
	r.m_i32Half = i32Cy / 2;
	r.m_rUp = SpinRectS{ 0, 0, r.m_i32Width, r.m_i32Half };
	r.m_rDown = SpinRectS{ 0, i32Cy - r.m_i32Half, r.m_i32Width, i32Cy };
	r.m_i32ArrowSize = std::min(r.m_i32Half, r.m_i32Width) / 3;
	return r;
}

void SpinnerArrow(const SpinnerLayoutS& rLayout, bool bUp, bool bPressed, SpinPointS aPoints[3])
{
	const int32_t i32Shift = bPressed ? 1 : 0;
	const int32_t i32X = rLayout.m_i32Width / 2 + i32Shift;
	const int32_t i32S = rLayout.m_i32ArrowSize;
	int32_t i32Base;
	int32_t i32Apex;
	if (bUp) {
		const int32_t i32Bottom = rLayout.m_rUp.m_i32Bottom;
		// With the layout above, the up base is 10 - 1 - 3 = 6 and the apex is 3, giving (4,6),
		// (10,6), (7,3). The down base is 11 + 10 / 3 = 14 and its apex is 17.
		i32Base = i32Bottom - 1 - i32Bottom / 3 + i32Shift;
		i32Apex = i32Base - i32S;
	} else {
		i32Base = rLayout.m_rDown.m_i32Top + rLayout.m_rDown.height() / 3 + i32Shift;
		i32Apex = i32Base + i32S;
	}
	aPoints[0] = SpinPointS{ i32X - i32S, i32Base };
	aPoints[1] = SpinPointS{ i32X + i32S, i32Base };
	aPoints[2] = SpinPointS{ i32X, i32Apex };
}

bool SpinnerPlacement(const SpinRectS& rBuddy, int32_t i32Placement, SpinRectS& rSpinner)
{
	// Inset by one pixel on each side. A buddy 22 high gives an inset height of 20 and a spinner
	// width of 16, placed with a 3-pixel gap from the inset edge.
	const SpinRectS r{ rBuddy.m_i32Left + 1, rBuddy.m_i32Top + 1, rBuddy.m_i32Right - 1, rBuddy.m_i32Bottom - 1 };
	const int32_t i32W = r.height() * 4 / 5;
	if (i32Placement == 1) {
		rSpinner = SpinRectS{ r.m_i32Left - 3 - i32W, r.m_i32Top, r.m_i32Left - 3, r.m_i32Bottom };
		return true;
	}
	if (i32Placement == 2) {
		rSpinner = SpinRectS{ r.m_i32Right + 3, r.m_i32Top, r.m_i32Right + 3 + i32W, r.m_i32Bottom };
		return true;
	}
	return false;
}

std::string SpinnerText(double dValue, uint32_t ui32Style)
{
	if (ui32Style & SPINNER_INTEGER)
		return std::to_string(int_of(dValue));
	if (!(ui32Style & SPINNER_REAL))
		return std::string();
	// "%f" with two more zeros, then every trailing zero and a bare point
	// go: 1.5 shows 1.5 and 2.0 shows 2.
	char aText[400];
	const std::to_chars_result rResult =
		std::to_chars(aText, aText + sizeof(aText), dValue, std::chars_format::fixed, 6);
	std::string sText(aText, rResult.ptr);
	sText += "00";
	while (!sText.empty() && sText.back() == '0')
		sText.pop_back();
	if (!sText.empty() && sText.back() == '.')
		sText.pop_back();
	return sText;
}

bool ReadSpinnerText(const char* szText, double& dValue)
{
	// A null end pointer accepts whatever prefix parses. dValue stays untouched on failure.
	const double dRead = strtod_l(szText, nullptr, c_numeric_locale());
	if (!std::isfinite(dRead))
		return false;
	dValue = dRead;
	return true;
}

// Defaults: real text with clamping, range 0 to 100, step 0.1 and drag factor 10.
SpinnerModel::SpinnerModel()
	: m_bUpPressed(false), m_bDownPressed(false), m_bPressedUp(false), m_bDragging(false), m_dDragStartY(0),
	  m_ui32Style(SPINNER_REAL | SPINNER_CLAMP), m_dStartValue(0), m_dValue(0), m_dStep(0.1), m_dDragFactor(10.0),
	  m_dRangeLow(0), m_dRangeHigh(100), m_bReversed(false), m_i32RepeatCount(0)
{
}

void SpinnerModel::SetStep(double dStep)
{
	m_dStep = m_bReversed ? -std::fabs(dStep) : std::fabs(dStep);
}

void SpinnerModel::SetRange(double dA, double dB)
{
	m_bReversed = dA > dB;
	m_dRangeLow = m_bReversed ? dB : dA;
	m_dRangeHigh = m_bReversed ? dA : dB;
	// Reapplied so the step's sign follows the new direction. After SetRange(10, 0) the step 0.1
	// becomes -0.1, and up moves toward 0.
	SetStep(m_dStep);
}

void SpinnerModel::clamp()
{
	// Without the clamp bit the value may lie anywhere, even after a save.
	if (!(m_ui32Style & SPINNER_CLAMP))
		return;
	if (m_dValue < m_dRangeLow)
		m_dValue = m_dRangeLow;
	if (m_dValue > m_dRangeHigh)
		m_dValue = m_dRangeHigh;
}

void SpinnerModel::UpdateBuddy(SpinnerBuddyI* pBuddy, bool bSave)
{
	if (bSave) {
		clamp();
		if (pBuddy)
			pBuddy->SetBuddyText(SpinnerText(m_dValue, m_ui32Style));
		return;
	}
	// Loading with no buddy does not clamp either.
	if (!pBuddy)
		return;
	ReadSpinnerText(pBuddy->GetBuddyText().c_str(), m_dValue);
	clamp();
}

void SpinnerModel::Press(bool bUp, int32_t i32Y, SpinnerBuddyI* pBuddy)
{
	m_bPressedUp = bUp;
	m_bUpPressed = bUp;
	m_bDownPressed = !bUp;
	m_bDragging = false;
	m_i32RepeatCount = 0;
	// The buddy is read before the start value is taken, so typed text is what drags and steps
	// begin from.
	UpdateBuddy(pBuddy, false);
	m_dDragStartY = i32Y;
	m_dStartValue = m_dValue;
}

bool SpinnerModel::Drag(int32_t i32Y, bool bCtrl, SpinnerBuddyI* pBuddy)
{
	if (!InGesture())
		return false;
	const bool bStarted = !m_bDragging;
	const double dFactor = bCtrl ? m_dDragFactor : 1.0;
	m_bUpPressed = true;
	m_bDownPressed = true;
	m_bDragging = true;
	// Moving up lowers y and raises the value. From 5 with step 0.1, 20 pixels up gives 7, or 25
	// with Ctrl.
	m_dValue = m_dStartValue - (i32Y - m_dDragStartY) * m_dStep * dFactor;
	UpdateBuddy(pBuddy, true);
	return bStarted;
}

void SpinnerModel::Tick(SpinnerBuddyI* pBuddy)
{
	if (!InGesture() || m_bDragging)
		return;
	m_dValue += m_bPressedUp ? m_dStep : -m_dStep;
	// The new start value is what Release compares against.
	m_dStartValue = m_dValue;
	UpdateBuddy(pBuddy, true);
	m_i32RepeatCount++;
}

bool SpinnerModel::Release(bool bCtrl)
{
	if (!InGesture())
		return false;
	// A plain click steps once. A press that repeated or dragged has already moved the value. The
	// result is not clamped here.
	if (m_i32RepeatCount == 0 && !m_bDragging) {
		const double dStep = (bCtrl ? m_dDragFactor : 1.0) * m_dStep;
		m_dValue += m_bPressedUp ? dStep : -dStep;
	}
	end_gesture();
	return m_dValue != m_dStartValue;
}

void SpinnerModel::CancelGesture()
{
	end_gesture();
}

void SpinnerModel::end_gesture()
{
	// The repeat count and the picked arrow stay set until the next Press.
	m_bUpPressed = false;
	m_bDownPressed = false;
	m_bDragging = false;
}
