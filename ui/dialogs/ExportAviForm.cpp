/*
 * Converts between ticks and the Export AVI dialog's time edits, which count steps of 256 /
 * accuracy ticks, and checks OK's typed size and rate. Exchange fills a copy and names the field
 * it is checking at each step, so a failure leaves rValues unchanged and points at the field to
 * fix.
 */
#include "ui/dialogs/ExportAviForm.h"

#include <cstdlib>

#include "ui/dialogs/DataExchange.h"

ExportAviForm::ExportAviForm(const ExportAviS& rValues)
	: m_i32EditAccuracy(rValues.m_i32EditAccuracy),
	  m_i32TicksPerStep(rValues.m_i32EditAccuracy > 0 ? 256 / rValues.m_i32EditAccuracy : 0),
	  m_rTime(rValues.m_i32BeatsPerMinute, rValues.m_i32QuarterNotesPerBeat, 4, rValues.m_i32EditAccuracy, 0)
{
}

std::string ExportAviForm::EditText(int32_t i32Ticks) const
{
	// With accuracy 8 a step is 32 ticks, so 100 ticks show as 3: integer division drops the
	// remainder.
	return std::to_string(m_i32TicksPerStep > 0 ? i32Ticks / m_i32TicksPerStep : 0);
}

int32_t ExportAviForm::TicksOfEdit(const std::string& sText) const
{
	// An accuracy of zero or below makes every typed time 0.
	if (m_i32EditAccuracy <= 0)
		return 0;
	// Wide, so a long typed number cannot overflow before it is cut.
	const int64_t i64Ticks = (int64_t)std::atoi(sText.c_str()) * 256 / m_i32EditAccuracy;
	return (int32_t)(i64Ticks > INT32_MAX ? INT32_MAX : i64Ticks < INT32_MIN ? INT32_MIN : i64Ticks);
}

std::string ExportAviForm::TimeText(int32_t i32Ticks) const
{
	return m_rTime.FormatTime(i32Ticks);
}

bool ExportAviForm::Exchange(const std::string& sWidth, const std::string& sHeight, const std::string& sFps,
	ExportAviS& rValues, std::string& rPrompt, int& rField) const
{
	ExportAviS rNew = rValues;
	rField = FIELD_WIDTH;
	if (!ExchangeInt(sWidth, MIN_SIZE, MAX_SIZE, rNew.m_i32Width, rPrompt))
		return false;
	rField = FIELD_HEIGHT;
	if (!ExchangeInt(sHeight, MIN_SIZE, MAX_SIZE, rNew.m_i32Height, rPrompt))
		return false;
	rField = FIELD_FPS;
	if (!ExchangeInt(sFps, MIN_FPS, MAX_FPS, rNew.m_i32FramesPerSecond, rPrompt))
		return false;
	rField = FIELD_END;
	// Start and end are not typed here; they are compared as last computed from the edits.
	if (rNew.m_i32End < rNew.m_i32Start) {
		rPrompt = "The end must not be before the start.";
		return false;
	}
	rField = FIELD_NONE;
	rValues = rNew;
	return true;
}
