/*
 * Serves help pages to the wx file system through res: addresses. ResolveHelpUrl turns a class's
 * help name into such an address under the program's path or a plug-in library's path.
 * ReadHelpResource splits an address back into module, type and name, and takes the bytes from the
 * program's embedded table or from an already loaded plug-in's get_resource export. CResFSHandler
 * wraps those bytes as a file, and no res: address can be read until InstallHelpPages has added
 * it.
 */
#include "ui/dialogs/HelpPages.h"

#include <dlfcn.h>
#include <strings.h>

#include <cstdint>
#include <memory>

#include <wx/filename.h>
#include <wx/filesys.h>
#include <wx/image.h>
#include <wx/mstream.h>
#include <wx/stdpaths.h>

#include "app/CAppServices.h"
#include "sdk/ClassDescC.h"
#include "sdk/PluginClassRegistryC.h"
#include "sdk/PluginExports.h"

// The program's own pages (generated at build time).
extern const EmbeddedResourceS g_aProgramHelp[];
extern const int g_aProgramHelp_count;

namespace {

const char kszInt[] = "int://";
const char kszRes[] = "res://";
const char kszInternal[] = "<internal>";

bool starts_with(const std::string& s, const char* szPrefix)
{
	// A prefix longer than s simply fails to match.
	return s.compare(0, strlen(szPrefix), szPrefix) == 0;
}

std::string text(const char* sz)
{
	// A null name from the registry becomes an empty string.
	return sz ? sz : "";
}

std::string mime_of(const std::string& sType, const std::string& sName)
{
	if (strcasecmp(sType.c_str(), "HTML") == 0)
		return "text/html";
	const size_t uDot = sName.rfind('.');
	// Matched without case, so "LOGO.GIF" is image/gif too.
	if (uDot != std::string::npos && strcasecmp(sName.c_str() + uDot, ".gif") == 0)
		return "image/gif";
	return "application/octet-stream";
}

// A plug-in page: read through the library's optional export, only from a
// library the program has already loaded.
bool read_plugin_resource(const std::string& sLibrary, const std::string& sType, const std::string& sName,
	std::string& rBytes)
{
	// RTLD_NOLOAD returns a handle only for a library already in the process; the dlclose below
	// drops the extra reference this adds.
	void* pLibrary = dlopen(sLibrary.c_str(), RTLD_NOW | RTLD_NOLOAD);
	if (!pLibrary)
		return false;
	typedef const void* (*ResourceT)(const char*, const char*, uint32_t*);
	ResourceT pResource = reinterpret_cast<ResourceT>(dlsym(pLibrary, "get_resource"));
	uint32_t ui32Size = 0;
	const void* pData = pResource ? pResource(sType.c_str(), sName.c_str(), &ui32Size) : nullptr;
	// Copied while the library is still open, before dlclose.
	if (pData)
		rBytes.assign(static_cast<const char*>(pData), ui32Size);
	dlclose(pLibrary);
	return pData != nullptr;
}

class CResFSHandler : public wxFileSystemHandler
{
public:
	// Only res: locations reach OpenFile.
	bool CanOpen(const wxString& sLocation) override { return GetProtocol(sLocation) == "res"; }

	wxFSFile* OpenFile(wxFileSystem&, const wxString& sLocation) override
	{
		std::string sBytes, sMime;
		// The anchor after '#' is cut off for reading and given to wxFSFile separately.
		const std::string sAddress(sLocation.BeforeFirst('#').utf8_str());
		if (!ReadHelpResource(sAddress, AppHelpPlaces(), sBytes, sMime))
			return nullptr;
		// The stream keeps a copy of the bytes of its own.
		wxMemoryOutputStream rCopy;
		rCopy.Write(sBytes.data(), sBytes.size());
		return new wxFSFile(new wxMemoryInputStream(rCopy), sLocation, wxString::FromUTF8(sMime), GetAnchor(sLocation), wxDateTime::Now());
	}
};

}

HelpPlacesS AppHelpPlaces()
{
	HelpPlacesS r;
	r.m_sProgram = std::string(wxStandardPaths::Get().GetExecutablePath().utf8_str());
	// The plug-in folder follows the current working directory, so addresses made after a change
	// of directory differ.
	r.m_sPluginDir = std::string(wxGetCwd().utf8_str()) + "/plugins/";
	r.m_pRegistry = CAppServices::GetApplicationServices()->GetPluginRegistry();
	return r;
}

std::string ResolveHelpUrl(const std::string& sHelpName, const std::string& sDllName, const HelpPlacesS& rPlaces)
{
	if (starts_with(sHelpName, kszInt))
		return kszRes + rPlaces.m_sProgram + "/" + sHelpName.substr(strlen(kszInt));
	if (starts_with(sHelpName, kszRes))
		return kszRes + rPlaces.m_sPluginDir + sDllName + "/" + sHelpName.substr(strlen(kszRes));
	// Any other name is a plain file path under the plug-in folder.
	return rPlaces.m_sPluginDir + sHelpName;
}

std::string ResolveHelpUrl(int iIndex, const HelpPlacesS& rPlaces)
{
	PluginClass::ClassDescC* pDesc = rPlaces.m_pRegistry ? rPlaces.m_pRegistry->get_classdesc(iIndex) : nullptr;
	// No registry, or no class at that index, gives an empty address.
	if (!pDesc)
		return "";
	return ResolveHelpUrl(
		text(pDesc->get_help_filename()), text(rPlaces.m_pRegistry->get_classdesc_dll_name(iIndex)), rPlaces);
}

std::string ResolveHelpUrl(int iIndex)
{
	return ResolveHelpUrl(iIndex, AppHelpPlaces());
}

std::string HelpHomeUrl(const HelpPlacesS& rPlaces)
{
	// No slash after the module, so ReadHelpResource reads this name from the program's table as
	// type HTML.
	return kszRes + rPlaces.m_sProgram + "/228";
}

bool ReadHelpResource(const std::string& sAddress, const HelpPlacesS& rPlaces, std::string& rBytes,
	std::string& rMimeType)
{
	// The scheme is matched without case; the "//" after it is optional.
	if (strncasecmp(sAddress.c_str(), "res:", 4) != 0)
		return false;
	std::string sRest = sAddress.substr(4);
	if (starts_with(sRest, "//"))
		sRest = sRest.substr(2);

	// The longest module path that the address goes on from with a "/".
	std::string sModule;
	bool bProgram = false;
	auto consider = [&](const std::string& sPath, bool bIsProgram) {
		// The longest match wins, and the next character must be '/', so "/a/b" never claims
		// "/a/bc/x".
		if (sPath.size() > sModule.size() && sRest.size() > sPath.size() && sRest.compare(0, sPath.size(), sPath) == 0
			&& sRest[sPath.size()] == '/') {
			sModule = sPath;
			bProgram = bIsProgram;
		}
	};
	consider(rPlaces.m_sProgram, true);
	PluginClassRegistryC* pRegistry = rPlaces.m_pRegistry;
	for (int i = 0; pRegistry && i < pRegistry->get_classdesc_count(); i++) {
		const std::string sDll = text(pRegistry->get_classdesc_dll_name(i));
		// Internal classes have no library to read from.
		if (!sDll.empty() && sDll != kszInternal)
			consider(rPlaces.m_sPluginDir + sDll, false);
	}
	if (sModule.empty())
		return false;

	const std::string sPart = sRest.substr(sModule.size() + 1);
	const size_t uSlash = sPart.find('/');
	// "GIF/logo.gif" after the module gives type GIF and name logo.gif; "page.htm" alone gives
	// type HTML.
	const std::string sType = uSlash == std::string::npos ? "HTML" : sPart.substr(0, uSlash);
	const std::string sName = uSlash == std::string::npos ? sPart : sPart.substr(uSlash + 1);
	// Cleared first, so a failed read leaves it empty.
	rBytes.clear();
	if (bProgram) {
		uint32_t ui32Size = 0;
		const void* pData =
			embedded_resource_bytes(g_aProgramHelp, g_aProgramHelp_count, sType.c_str(), sName.c_str(), &ui32Size);
		if (!pData)
			return false;
		rBytes.assign(static_cast<const char*>(pData), ui32Size);
	} else if (!read_plugin_resource(sModule, sType, sName, rBytes)) {
		return false;
	}
	rMimeType = mime_of(sType, sName);
	return true;
}

void InstallHelpPages()
{
	// A second call adds no second handler.
	static bool s_bInstalled = false;
	if (s_bInstalled)
		return;
	s_bInstalled = true;
	wxFileSystem::AddHandler(new CResFSHandler);
	// Pages may hold GIF pictures; all image handlers are added only when no GIF handler exists
	// yet.
	if (!wxImage::FindHandler(wxBITMAP_TYPE_GIF))
		wxInitAllImageHandlers();
}
