#pragma once
#include <string>

namespace PluginClass { class ClassDescC; }
class PluginClassRegistryC;

// What the plug-in information dialog shows of one class.
struct PluginInfoS
{
	std::string m_sName;
	std::string m_sDesc;
	std::string m_sAuthor;
	std::string m_sRights;
	std::string m_sUrl;
	std::string m_sType;
	std::string m_sId;
	std::string m_sDll;
};

// "Effect", "File Import", "Device Driver", "Procedural File", "Internal",
// "<Unknown>" for any other type.
const char* ClassTypeText(int iClassType);
// The registry's class at iIndex; false when there is none.
bool GetPluginInfo(PluginClassRegistryC* pRegistry, int iIndex, PluginInfoS& rInfo);
// Only web addresses are handed to the browser: http and https.
bool IsWebAddress(const std::string& sUrl);
