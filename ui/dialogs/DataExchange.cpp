#include "ui/dialogs/DataExchange.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>

bool ParseDialogInt(const std::string& sText, int32_t& rValue)
{
	const char* p = sText.c_str();
	while (std::isspace((unsigned char)*p))
		p++;
	if (!std::isdigit((unsigned char)(*p == '-' || *p == '+' ? p[1] : *p)))
		return false;
	char* pEnd = nullptr;
	errno = 0;
	const long long llValue = std::strtoll(p, &pEnd, 10);
	while (std::isspace((unsigned char)*pEnd))
		pEnd++;
	if (*pEnd || errno == ERANGE || llValue < INT32_MIN || llValue > INT32_MAX)
		return false;
	rValue = (int32_t)llValue;
	return true;
}

bool ExchangeInt(const std::string& sText, int32_t& rValue, std::string& rPrompt)
{
	if (ParseDialogInt(sText, rValue))
		return true;
	rPrompt = "Please enter an integer.";
	return false;
}

bool ExchangeInt(const std::string& sText, int32_t i32Min, int32_t i32Max, int32_t& rValue, std::string& rPrompt)
{
	int32_t i32Value = 0;
	if (!ExchangeInt(sText, i32Value, rPrompt))
		return false;
	if (i32Value < i32Min || i32Value > i32Max) {
		rPrompt = "Please enter an integer between " + std::to_string(i32Min) + " and " + std::to_string(i32Max) + ".";
		return false;
	}
	rValue = i32Value;
	return true;
}
