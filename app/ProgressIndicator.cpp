/*
 * ProgressRange keeps a range, a step and a position, and reduces the position to a whole
 * percentage of the range. SetPos reports whether that percentage changed.
 */
#include "app/ProgressIndicator.h"

void ProgressRange::SetRange(int32_t i32Lower, int32_t i32Upper, int32_t i32Step)
{
	m_i32Lower = i32Lower;
	m_i32Upper = i32Upper;
	m_i32Step = i32Step;
}

int32_t ProgressRange::PercentageOf(int32_t i32Pos) const
{
	// An empty or inverted range always gives 0.
	if (m_i32Lower >= m_i32Upper)
		return 0;
	// Wide, so long ranges cannot overflow.
	return (int32_t)(((int64_t)i32Pos - m_i32Lower) * 100 / ((int64_t)m_i32Upper - m_i32Lower));
}

bool ProgressRange::SetPos(int32_t i32Pos)
{
	m_i32Pos = i32Pos;
	const int32_t i32Percentage = PercentageOf(i32Pos);
	// For a range of 0 to 1000, positions 10 to 19 all give 1, so only the first of them returns
	// true.
	if (i32Percentage == m_i32Percentage)
		return false;
	m_i32Percentage = i32Percentage;
	return true;
}

ProgressIndicator::~ProgressIndicator()
{
}
