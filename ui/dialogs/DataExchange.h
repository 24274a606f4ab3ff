#pragma once
#include <cstdint>
#include <string>

// The dialogs' exchange of typed numbers with the checks and prompts users
// know: "Please enter an integer." for a text that is no whole number,
// "Please enter an integer between %1 and %2." for one out of range.

// A whole number with optional blanks around it and a sign; false for
// anything else or a number beyond 32 bits.
bool ParseDialogInt(const std::string& sText, int32_t& rValue);

// The text as an integer within [i32Min, i32Max]; false and the prompt
// when it is not.
bool ExchangeInt(const std::string& sText, int32_t i32Min, int32_t i32Max, int32_t& rValue, std::string& rPrompt);
// Without a range check.
bool ExchangeInt(const std::string& sText, int32_t& rValue, std::string& rPrompt);
