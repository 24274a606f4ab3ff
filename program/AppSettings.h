#pragma once
#include <string>

#include "sdk/ClassIdC.h"

class PluginClassRegistryC;
class wxConfigBase;

// The application's stored settings: the remembered folders and the default
// graphics device, read at start-up and written back at exit (section
// "Settings"). The sound settings are the sound set-up's.
class AppSettings
{
public:
	AppSettings();

	// Kinds 0 open, 1 save, 2 import, 3 export, 4 the colour swatch file;
	// any other kind gives false and an empty text.
	bool GetCurrentDir(int iKind, std::string& rDir) const;
	// Kinds 0 to 3 keep the folder of the path with its trailing separator,
	// kind 4 the whole path; other kinds do nothing.
	void SetCurrentDir(int iKind, const char* szPath);

	void ReadFolders(wxConfigBase& rConfig);
	// Reads the default graphics device and checks it against the registry.
	// Returns the warning to show when the stored device is not a graphics
	// device driver there (empty when it is, or when none is stored); the
	// OpenGL driver is the default then.
	std::string ReadDefaultDevice(wxConfigBase& rConfig, PluginClassRegistryC* pRegistry);
	// The default device and the folders.
	void Write(wxConfigBase& rConfig) const;

	const ClassIdC& GetDefaultDeviceId() const { return m_rDefaultDeviceId; }
	void SetDefaultDeviceId(const ClassIdC& rId) { m_rDefaultDeviceId = rId; }
	const std::string& GetDefaultDeviceName() const { return m_sDefaultDeviceName; }
	void SetDefaultDeviceName(const char* szName) { m_sDefaultDeviceName = szName ? szName : ""; }

private:
	std::string m_asDirs[5];
	ClassIdC m_rDefaultDeviceId;
	std::string m_sDefaultDeviceName;
};
