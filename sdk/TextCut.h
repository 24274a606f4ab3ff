#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "sdk/SaveC.h"

// Names are stored with at most this many bytes.
const size_t MAX_NAME_BYTES = 255;

// How many of a text's first bytes are kept, at most uiMaxBytes. A UTF-8
// character that would be split by the cut is left out whole; bytes that are
// not valid UTF-8 (Latin-1 names) are cut where the limit falls.
inline size_t cut_length(const char* szText, size_t uiMaxBytes)
{
	if (!szText)
		return 0;
	const size_t uiLen = strlen(szText);
	if (uiLen <= uiMaxBytes)
		return uiLen;

	const uint8_t* p = reinterpret_cast<const uint8_t*>(szText);
	size_t uiCut = uiMaxBytes;
	// Find the lead byte of the character the cut falls into.
	size_t uiLead = uiCut;
	while (uiLead > 0 && uiCut - uiLead < 3 && (p[uiLead] & 0xC0) == 0x80)
		uiLead--;
	if (uiLead < uiCut) {
		size_t uiSeq = 0;
		if ((p[uiLead] & 0xE0) == 0xC0)
			uiSeq = 2;
		else if ((p[uiLead] & 0xF0) == 0xE0)
			uiSeq = 3;
		else if ((p[uiLead] & 0xF8) == 0xF0)
			uiSeq = 4;
		// Only a well-formed character is kept whole; a lead byte that
		// begins no complete sequence is Latin-1 and is cut at the limit.
		bool bWhole = uiSeq && uiLead + uiSeq > uiCut && uiLead + uiSeq <= uiLen;
		for (size_t i = uiLead + 1; bWhole && i < uiLead + uiSeq; i++)
			bWhole = (p[i] & 0xC0) == 0x80;
		if (bWhole)
			uiCut = uiLead;
	}
	return uiCut;
}

// The first bytes of a text that cut_length() keeps.
inline std::string cut_text(const char* szText, size_t uiMaxBytes)
{
	return szText ? std::string(szText, cut_length(szText, uiMaxBytes)) : std::string();
}

// Writes a name as a stream string, cut to MAX_NAME_BYTES: its 16-bit length,
// then its bytes, as write_str() does.
inline uint32_t write_name(SaveC* pSave, const char* szName)
{
	const size_t uiLen = cut_length(szName, MAX_NAME_BYTES);
	const uint32_t ui32Result = pSave->write_u16((uint16_t)uiLen);
	return ui32Result || !uiLen ? ui32Result : pSave->write(szName, (uint32_t)uiLen);
}
