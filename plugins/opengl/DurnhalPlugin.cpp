/*
 * Builds the plug-in's single class descriptor from a static table made on first use, and hands
 * out the module's name text and its embedded resources, which are looked up in an extern array
 * together with its separate count.
 */
#include "plugins/opengl/DurnhalPlugin.h"

#include "plugins/opengl/OpenGLGraphicsDeviceC.h"

extern const EmbeddedResourceS g_aDurnhalResources[];
extern const int g_aDurnhalResources_count;

namespace {

// Made on first use: the model's id constants are ready by then.
const ClassDescInfoS& device_info()
{
	static const ClassDescInfoS s_rInfo = {
		CLASS_TYPE_DEVICEDRIVER,
		OPENGL_DEVICE_CLASS_ID,
		SUPERCLASS_GRAPHICSDEVICE,
		"OpenGL Device Driver",
		"OpenGL Device Driver",
		"Qurno Works",
		"Copyright (c) 2001 Qurno Works",
		"http://www.qurnoworks.com",
		"res://MurtvelHelp.html",
		nullptr,
		0,
		nullptr,
		0,
		&create_instance<OpenGLGraphicsDeviceC>,
	};
	return s_rInfo;
}

}

OpenGLGraphicsDeviceDescC::OpenGLGraphicsDeviceDescC() : TableClassDescC(device_info())
{
}

OpenGLGraphicsDeviceDescC* get_opengl_device_desc()
{
	// A function-local static, so the descriptor is built on the first call, after device_info can
	// see the id constants, and every call returns the same object.
	static OpenGLGraphicsDeviceDescC s_rDesc;
	return &s_rDesc;
}

char* durnhal_dll_name()
{
	static char s_szName[] = "Durnhal.so - OpenGL Device Driver - (c) 2001 Qurno Works";
	return s_szName;
}

const EmbeddedResourceS* find_durnhal_resource(const char* szType, const char* szName)
{
	// The count travels separately because the extern declaration of the array carries no size.
	return find_embedded_resource(g_aDurnhalResources, g_aDurnhalResources_count, szType, szName);
}
