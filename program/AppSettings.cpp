/*
 * Keeps the remembered folders and the default graphics device between runs through a
 * wxConfigBase. ReadFolders and ReadDefaultDevice load them, the setters change them in memory,
 * and Write stores them back under the same keys. The folder slots are indexed by kind, and the
 * swatch kind holds a whole path. ReadDefaultDevice needs the plugin registry to confirm the
 * stored id.
 */
#include "program/AppSettings.h"

#include <cstdio>

#include <wx/config.h>

#include "sdk/ClassDescC.h"
#include "sdk/PluginClassRegistryC.h"
#include "sdk/SuperClassIdC.h"

namespace {

// kDirKinds must equal the size of m_asDirs and the number of keys below.
const int kDirKinds = 5;
const int kDirSwatch = 4;
const char* const kaszDirKeys[kDirKinds] = { "/Settings/CurrentDirOpen", "/Settings/CurrentDirSave",
	"/Settings/CurrentDirImp", "/Settings/CurrentDirExp", "/Settings/CurrentDirColorSwatch" };
const char* const kszDefaultSwatches = "Color Swatches/VisiBone2.aco";
const char* const kszDeviceNameKey = "/Settings/DefaultGraphicsDeviceName";
const char* const kszDeviceIdKey = "/Settings/DefaultGraphicsDeviceID";
// The stored device counts as absent only when both keys read back as this marker.
const char* const kszUnset = "--";

std::string read_string(wxConfigBase& rConfig, const char* szKey, const char* szDefault)
{
	return std::string(rConfig.Read(szKey, wxString::FromUTF8(szDefault)).utf8_str());
}

bool is_graphics_device_driver(PluginClassRegistryC* pRegistry, const ClassIdC& rId)
{
	// A null registry or an unknown id counts as no driver. Both the class type and the super
	// class id must match.
	PluginClass::ClassDescC* pDesc = pRegistry ? pRegistry->find_classdesc(rId) : nullptr;
	return pDesc && pDesc->get_classtype() == CLASS_TYPE_DEVICEDRIVER
		&& pDesc->get_super_class_id() == SUPERCLASS_GRAPHICSDEVICE;
}

}

AppSettings::AppSettings()
{
	// Only the swatch slot starts non-empty, with the same default that ReadFolders uses for a
	// missing key.
	m_asDirs[kDirSwatch] = kszDefaultSwatches;
}

bool AppSettings::GetCurrentDir(int iKind, std::string& rDir) const
{
	rDir.clear();
	if (iKind < 0 || iKind >= kDirKinds)
		return false;
	rDir = m_asDirs[iKind];
	return true;
}

void AppSettings::SetCurrentDir(int iKind, const char* szPath)
{
	if (iKind < 0 || iKind >= kDirKinds || !szPath)
		return;
	const std::string sPath = szPath;
	if (iKind == kDirSwatch) {
		m_asDirs[iKind] = sPath;
		return;
	}
	// Only '/' is searched: "a/b/c.txt" keeps "a/b/", and a path with no '/' leaves the slot
	// empty.
	const size_t uiSlash = sPath.find_last_of('/');
	m_asDirs[iKind] = uiSlash == std::string::npos ? std::string() : sPath.substr(0, uiSlash + 1);
}

void AppSettings::ReadFolders(wxConfigBase& rConfig)
{
	for (int i = 0; i < kDirKinds; i++)
		m_asDirs[i] = read_string(rConfig, kaszDirKeys[i], i == kDirSwatch ? kszDefaultSwatches : "");
}

std::string AppSettings::ReadDefaultDevice(wxConfigBase& rConfig, PluginClassRegistryC* pRegistry)
{
	std::string sWarning;
	const std::string sName = read_string(rConfig, kszDeviceNameKey, kszUnset);
	const std::string sId = read_string(rConfig, kszDeviceIdKey, kszUnset);
	// Either key is enough. A missing name keeps the marker until the registry lookup below
	// replaces it.
	if (sName != kszUnset || sId != kszUnset) {
		m_sDefaultDeviceName = sName;
		// The current halves act as defaults, so any part sscanf cannot read keeps its old value.
		unsigned int uiA = m_rDefaultDeviceId.get_class_a(), uiB = m_rDefaultDeviceId.get_class_b();
		std::sscanf(sId.c_str(), "%x %x", &uiA, &uiB);
		m_rDefaultDeviceId = ClassIdC(uiA, uiB);
		if (!is_graphics_device_driver(pRegistry, m_rDefaultDeviceId)) {
			sWarning = "Default Graphics Device Driver \"" + sName + "\" could not be found.\n"
					   "Use Demo Properties to set the new default Graphics Device Driver.";
			// A zero id makes the default id below take over.
			m_rDefaultDeviceId = ClassIdC(0, 0);
		}
	}
	// Any zero id, whether stored or set by the failed check, becomes CLASS_OPENGL_DEVICE.
	if (m_rDefaultDeviceId == ClassIdC(0, 0))
		m_rDefaultDeviceId = CLASS_OPENGL_DEVICE;
	// When the final id resolves, the registry's name replaces the stored name.
	if (is_graphics_device_driver(pRegistry, m_rDefaultDeviceId))
		m_sDefaultDeviceName = pRegistry->find_classdesc(m_rDefaultDeviceId)->get_name();
	return sWarning;
}

void AppSettings::Write(wxConfigBase& rConfig) const
{
	rConfig.Write(kszDeviceNameKey, wxString::FromUTF8(m_sDefaultDeviceName));
	char szId[32];
	// The halves are written as hex with a 0x prefix and a space between them, which the "%x %x"
	// in ReadDefaultDevice reads back.
	std::snprintf(szId, sizeof(szId), "0x%08x 0x%08x", (unsigned)m_rDefaultDeviceId.get_class_a(),
		(unsigned)m_rDefaultDeviceId.get_class_b());
	rConfig.Write(kszDeviceIdKey, wxString(szId));
	for (int i = 0; i < kDirKinds; i++)
		rConfig.Write(kaszDirKeys[i], wxString::FromUTF8(m_asDirs[i]));
}
