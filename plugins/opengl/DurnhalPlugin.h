#pragma once
// What the Durnhal plug-in hands out: its one class descriptor and its
// embedded resources (the help page and the logo it shows).
#include <cstdint>

#include "sdk/ClassDescTable.h"
#include "sdk/PluginExports.h"

// The descriptor of OpenGLGraphicsDeviceC.
class OpenGLGraphicsDeviceDescC : public TableClassDescC
{
public:
	OpenGLGraphicsDeviceDescC();
};

OpenGLGraphicsDeviceDescC* get_opengl_device_desc();

// The text get_dll_name returns.
char* durnhal_dll_name();

// A resource by type and name, compared without case; a null or empty type
// means "HTML". Null when there is none.
const EmbeddedResourceS* find_durnhal_resource(const char* szType, const char* szName);
