/*
 * Builds the import dialog's filter texts from the registry's descriptors and turns them into the
 * form a wx file dialog takes. BuildImportFilter walks every descriptor and keeps only importers,
 * recording each kept registry index in filter order so a chosen filter index maps back to a
 * class. ToWxFilter then rewrites only the pattern fields. FindImporters and ImporterRowText serve
 * the dialog that picks among several importers claiming one extension.
 */
#include "app/ImportFilter.h"

#include <strings.h>

#include <algorithm>
#include <cctype>

#include "sdk/ClassDescC.h"
#include "sdk/FileListC.h"
#include "sdk/PluginClassRegistryC.h"

namespace {

// The class's extensions as "*." + extension, joined by the separator.
std::string joined_extensions(PluginClass::ClassDescC* pDesc, const char* szSeparator)
{
	std::string sText;
	const int iCount = pDesc->get_ext_count();
	for (int i = 0; i < iCount; i++) {
		const char* szExt = pDesc->get_ext(i);
		// A null extension is skipped without leaving an empty separator; e.g. "tga", null, "png"
		// give "*.tga;*.png".
		if (!szExt)
			continue;
		if (!sText.empty())
			sText += szSeparator;
		sText += std::string("*.") + szExt;
	}
	return sText;
}

std::string class_filter(PluginClass::ClassDescC* pDesc)
{
	const std::string sExts = joined_extensions(pDesc, ";");
	// A label field then a pattern field, each closed by a bar; a null name gives an empty label
	// before the parenthesis.
	return std::string(pDesc->get_name() ? pDesc->get_name() : "") + "(" + sExts + ")|" + sExts + "|";
}

bool is_importer(PluginClass::ClassDescC* pDesc)
{
	return pDesc && pDesc->get_classtype() == CLASS_TYPE_IMPORT;
}

std::vector<std::string> split(const std::string& sText, char cSeparator)
{
	std::vector<std::string> rParts;
	size_t uStart = 0;
	for (;;) {
		const size_t uEnd = sText.find(cSeparator, uStart);
		// The last part is always pushed, so "a|b" gives two parts, "a||b" gives an empty middle
		// part, and "" gives one empty part.
		rParts.push_back(sText.substr(uStart, uEnd == std::string::npos ? std::string::npos : uEnd - uStart));
		if (uEnd == std::string::npos)
			return rParts;
		uStart = uEnd + 1;
	}
}

std::string upper(std::string sText)
{
	for (char& c : sText)
		c = (char)std::toupper((unsigned char)c);
	return sText;
}

// One pattern field: "*.*" as "*", each "*.ext" followed by "*.EXT".
std::string wx_patterns(const std::string& sField)
{
	std::string sOut;
	for (const std::string& sPattern : split(sField, ';')) {
		std::vector<std::string> rSpellings{ sPattern == "*.*" ? std::string("*") : sPattern };
		// The upper-case spelling is added only when it differs; "*.png" gives "*.png;*.PNG",
		// while "*.TGA" stays alone.
		if (upper(sPattern) != sPattern && sPattern != "*.*")
			rSpellings.push_back(upper(sPattern));
		for (const std::string& s : rSpellings)
			sOut += (sOut.empty() ? "" : ";") + s;
	}
	return sOut;
}

}

ImportFilterS BuildImportFilter(PluginClassRegistryC* pRegistry)
{
	ImportFilterS rFilter;
	std::string sAll;
	const int iCount = pRegistry ? pRegistry->get_classdesc_count() : 0;
	for (int i = 0; i < iCount; i++) {
		PluginClass::ClassDescC* pDesc = pRegistry->get_classdesc(i);
		if (!is_importer(pDesc))
			continue;
		rFilter.m_sText += class_filter(pDesc);
		rFilter.m_rClassIndices.push_back(i);
		const std::string sExts = joined_extensions(pDesc, ";");
		if (!sExts.empty())
			sAll += (sAll.empty() ? "" : ";") + sExts;
	}
	// The two All filters come last, which is what FilterCount's extra two counts.
	rFilter.m_sText += "All Formats|" + sAll + "|All Files (*.*)|*.*||";
	return rFilter;
}

std::string BuildReplaceFilter(PluginClassRegistryC* pRegistry, const ClassIdC& rClass)
{
	std::string sText;
	const int iCount = pRegistry ? pRegistry->get_classdesc_count() : 0;
	for (int i = 0; i < iCount; i++) {
		PluginClass::ClassDescC* pDesc = pRegistry->get_classdesc(i);
		if (pDesc && pDesc->get_class_id() == rClass)
			sText += class_filter(pDesc);
	}
	return sText;
}

std::string ToWxFilter(const std::string& sText)
{
	std::string sTrimmed = sText;
	// Trailing bars are trimmed first so the closing "||" leaves no empty fields; the fields then
	// alternate label and pattern, and only the odd ones are rewritten.
	while (!sTrimmed.empty() && sTrimmed.back() == '|')
		sTrimmed.pop_back();
	std::vector<std::string> rFields = split(sTrimmed, '|');
	std::string sOut;
	for (size_t i = 0; i < rFields.size(); i++) {
		if (i)
			sOut += "|";
		sOut += (i % 2) ? wx_patterns(rFields[i]) : rFields[i];
	}
	return sOut;
}

std::vector<int> FindImporters(PluginClassRegistryC* pRegistry, const std::string& sPath)
{
	std::vector<int> rFound;
	std::string sExt;
	split_file_path(sPath.c_str(), nullptr, nullptr, &sExt);
	if (sExt.empty())
		return rFound;
	// The first character is erased before comparing, since the descriptors' extensions are bare
	// names, as joined_extensions adds "*." itself.
	sExt.erase(0, 1);
	const int iCount = pRegistry ? pRegistry->get_classdesc_count() : 0;
	for (int i = 0; i < iCount; i++) {
		PluginClass::ClassDescC* pDesc = pRegistry->get_classdesc(i);
		if (!is_importer(pDesc))
			continue;
		for (int k = 0; k < pDesc->get_ext_count(); k++) {
			const char* szExt = pDesc->get_ext(k);
			if (szExt && strcasecmp(szExt, sExt.c_str()) == 0) {
				rFound.push_back(i);
				// One match is enough: the break keeps an importer from being listed twice when
				// two of its extensions compare equal without case.
				break;
			}
		}
	}
	return rFound;
}

std::string ImporterRowText(PluginClass::ClassDescC* pDesc)
{
	return std::string(pDesc->get_name() ? pDesc->get_name() : "") + " (" + joined_extensions(pDesc, ", ") + ")";
}

int ImportFilterIndex(long lLastImportExt, const ImportFilterS& rFilter)
{
	// The remembered value counts from 1; e.g. 0 or a negative value gives filter 0, and with
	// three importers (five filters) a stale 9 gives 4, the All Files filter.
	return (int)std::clamp(lLastImportExt - 1, 0L, (long)rFilter.FilterCount() - 1);
}
