#pragma once
// What the Durnhal plug-in hands out: its one class descriptor and its
// embedded resources (the help page and the logo it shows).
#include <cstdint>

#include "sdk/ClassDescTable.h"

struct EmbeddedResourceS
{
	const char* m_szType;
	const char* m_szName;
	const unsigned char* m_pData;
	uint32_t m_ui32Size;
};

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

// The plug-in's pages are read through this extra export, looked up with
// dlsym by the help browser: the bytes of resource szName of type szType
// ("HTML" when null or empty) and their count, or null.
extern "C" VK_PLUGIN_EXPORT const void* get_resource(const char* szType, const char* szName, uint32_t* pui32Size);
