#pragma once
#include <cstdint>
#include <string>

#include "app/CDocumentHost.h"
#include "app/TimeBase.h"

// What the Export AVI dialog computes: the time edits count edit steps of
// K = 256 / edit accuracy ticks, the time texts beside them show
// "h:mm:ss:ff", and OK checks the typed numbers.
class ExportAviForm
{
public:
	// Frame sizes the off-screen buffer can hold.
	enum { MIN_SIZE = 4, MAX_SIZE = 10000, MIN_FPS = 1, MAX_FPS = 200 };
	// The fields OK checks, in order.
	enum { FIELD_NONE = 0, FIELD_WIDTH, FIELD_HEIGHT, FIELD_FPS, FIELD_END };

	explicit ExportAviForm(const ExportAviS& rValues);

	// The text of a time edit for a time in ticks.
	std::string EditText(int32_t i32Ticks) const;
	// The ticks of a time edit's text.
	int32_t TicksOfEdit(const std::string& sText) const;
	// The time text beside an edit.
	std::string TimeText(int32_t i32Ticks) const;

	// OK's exchange of the typed size and rate into rValues, whose start and
	// end are those last computed from the edits. False, the prompt and the
	// field to fix when a check fails; rValues is then unchanged.
	bool Exchange(const std::string& sWidth, const std::string& sHeight, const std::string& sFps, ExportAviS& rValues,
		std::string& rPrompt, int& rField) const;

private:
	int32_t m_i32EditAccuracy;
	int32_t m_i32TicksPerStep;
	TimeBase m_rTime;
};
