/*
 * Serves a document that runs without an application. There is no plug-in registry and the OpenGL
 * class is the default device. Folders and the swatch path are neither kept nor returned, and
 * there is no sound player. The common directories are read from wx's global configuration, and
 * the steady clock is the system's. GetApplicationServices returns the object given to
 * SetApplicationServices, or else one built-in instance.
 */
#include "app/CAppServices.h"

#include <wx/config.h>

#include "app/CommonDirs.h"
#include "app/SteadyClock.h"

namespace {

// Null until the application sets its own services; the pointer is only stored and never deleted
// here.
CAppServices* s_pApplicationServices = nullptr;

}

CAppServices::~CAppServices()
{
}

PluginClassRegistryC* CAppServices::GetPluginRegistry()
{
	return nullptr;
}

ClassIdC CAppServices::GetDefaultDeviceId()
{
	return CLASS_OPENGL_DEVICE;
}

void CAppServices::SetDefaultDevice(const char*, const ClassIdC&)
{
}

std::string CAppServices::GetCurrentDir(int)
{
	return std::string();
}

void CAppServices::SetCurrentDir(int, const char*)
{
}

std::string CAppServices::GetSwatchPath()
{
	return std::string();
}

void CAppServices::SetSwatchPath(const char*)
{
}

std::vector<std::string> CAppServices::GetCommonDirs()
{
	CommonDirs rDirs;
	// Without a global wx configuration object, Load is skipped and the list is what a fresh
	// CommonDirs holds.
	if (wxConfigBase* pConfig = wxConfigBase::Get())
		rDirs.Load(*pConfig);
	return rDirs.GetDirs();
}

CommonDialogC* CAppServices::CreateColorDialog()
{
	return nullptr;
}

bool CAppServices::IsSoundInitialized()
{
	return false;
}

MusicPlayer* CAppServices::CreateMusicPlayer()
{
	return nullptr;
}

SteadyClock* CAppServices::GetSteadyClock()
{
	return SteadyClock::System();
}

CAppServices* CAppServices::GetApplicationServices()
{
	// A function-local static is built on its first use, so the fallback exists whatever order
	// other statics are built in.
	static CAppServices s_rBaseServices;
	return s_pApplicationServices ? s_pApplicationServices : &s_rBaseServices;
}

void CAppServices::SetApplicationServices(CAppServices* pServices)
{
	s_pApplicationServices = pServices;
}
