/*
 * Fills the plug-in information dialog's fields from one class description in the registry. Each
 * text the description lacks becomes an empty string, the class type becomes its display word, and
 * the two-part class id becomes hex text.
 */
#include "ui/dialogs/PluginInfo.h"

#include <strings.h>

#include <cstdio>

#include "sdk/ClassDescC.h"
#include "sdk/PluginClassRegistryC.h"

namespace {

std::string text(const char* sz)
{
	// A null pointer becomes "", so no std::string is ever built from null.
	return sz ? sz : "";
}

}

const char* ClassTypeText(int iClassType)
{
	switch (iClassType) {
	case CLASS_TYPE_EFFECT:
		return "Effect";
	case CLASS_TYPE_IMPORT:
		return "File Import";
	case CLASS_TYPE_DEVICEDRIVER:
		return "Device Driver";
	case CLASS_TYPE_PROCEDURAL:
		return "Procedural File";
	case CLASS_TYPE_INTERNAL:
		return "Internal";
	default:
		return "<Unknown>";
	}
}

bool GetPluginInfo(PluginClassRegistryC* pRegistry, int iIndex, PluginInfoS& rInfo)
{
	PluginClass::ClassDescC* pDesc = pRegistry ? pRegistry->get_classdesc(iIndex) : nullptr;
	if (!pDesc)
		return false;
	rInfo.m_sName = text(pDesc->get_name());
	rInfo.m_sDesc = text(pDesc->get_desc());
	rInfo.m_sAuthor = text(pDesc->get_author_name());
	rInfo.m_sRights = text(pDesc->get_rights_notice());
	rInfo.m_sUrl = text(pDesc->get_url());
	rInfo.m_sType = ClassTypeText(pDesc->get_classtype());
	const ClassIdC rId = pDesc->get_class_id();
	char szId[32];
	// Each half prints as at least eight hex digits: halves 1 and 2 give "(0x00000001,
	// 0x00000002)", 24 characters, well inside the 32-byte buffer.
	snprintf(szId, sizeof szId, "(0x%08X, 0x%08X)", rId.get_class_a(), rId.get_class_b());
	rInfo.m_sId = szId;
	rInfo.m_sDll = text(pRegistry->get_classdesc_dll_name(iIndex));
	return true;
}

bool IsWebAddress(const std::string& sUrl)
{
	return strncasecmp(sUrl.c_str(), "http://", 7) == 0 || strncasecmp(sUrl.c_str(), "https://", 8) == 0;
}
