#pragma once
#include <string>
#include <vector>

#include "sdk/ClassIdC.h"

class PluginClassRegistryC;

// What the document needs from the application: the class registry, the
// default graphics device, the remembered swatch file and the stored
// configuration. The base class serves a document without an application:
// no registry, the OpenGL driver as device, nothing remembered, and the
// configuration read from wxConfig.
class CAppServices
{
public:
	virtual ~CAppServices();

	virtual PluginClassRegistryC* GetPluginRegistry();
	virtual ClassIdC GetDefaultDeviceId();
	virtual void SetDefaultDevice(const char* szName, const ClassIdC& rId);
	// The remembered colour swatch file.
	virtual std::string GetSwatchPath();
	virtual void SetSwatchPath(const char* szPath);
	// The common directories importables search, in order.
	virtual std::vector<std::string> GetCommonDirs();

	// The services of the running application; the base services until the
	// application sets its own.
	static CAppServices* GetApplicationServices();
	static void SetApplicationServices(CAppServices* pServices);
};
