#pragma once
#include <cstdint>

#include "sdk/ClassIdC.h"
#include "sdk/DataBlockC.h"
#include "sdk/SuperClassIdC.h"

class SaveC;
class LoadC;

// Window types of GraphicsDeviceC::init.
enum
{
	GRAPHICSDEVICE_WINDOW_CHILD = 1,       // embedded; input goes to the parent
	GRAPHICSDEVICE_WINDOW_PLAYER = 2,      // top-level "Vilkoret Player %d"
	GRAPHICSDEVICE_WINDOW_FULLSCREEN = 3,  // full-screen pop-up
	GRAPHICSDEVICE_WINDOW_CHILD_OWN = 4    // embedded, handling its own input
};

// Clear flags of GraphicsDeviceC::clear; other bits are ignored.
enum
{
	GRAPHICSDEVICE_CLEAR_COLOR = 1,
	GRAPHICSDEVICE_CLEAR_DEPTH = 2,
	GRAPHICSDEVICE_CLEAR_STENCIL = 4
};

// Modes of GraphicsBufferC::init.
enum
{
	GRAPHICSBUFFER_INIT_READBACK = 0,
	GRAPHICSBUFFER_INIT_TEXTURE = 1
};

// Formats of GraphicsBufferC::read_pixels; rows bottom first, no padding.
enum
{
	GRAPHICSBUFFER_FORMAT_RGB = 1,
	GRAPHICSBUFFER_FORMAT_RGBA = 2,
	GRAPHICSBUFFER_FORMAT_ALPHA = 3,
	GRAPHICSBUFFER_FORMAT_DEPTH = 4,
	GRAPHICSBUFFER_FORMAT_STENCIL = 5
};

// Texture binding flags of bind_texture (buffers and image importables).
enum
{
	TEXTURE_FLAG_CLAMP = 0x10,
	TEXTURE_FLAG_LINEAR = 0x20
};

// Ends full-screen preview. Sent across modules as a menu command with this
// id, since event types made at run time differ between modules.
const int WM_END_PREVIEW = 0x806E;

// A device interface kept in a device context: class identity, a state word,
// sub-interfaces by family, and its own settings in the document.
class DeviceInterfaceC : public DataBlockC
{
public:
	DeviceInterfaceC() : m_i32State(0) {}

	virtual SuperClassIdC get_super_class_id() = 0;
	virtual ClassIdC get_class_id() = 0;
	virtual const char* get_class_name() = 0;
	virtual bool is_device() { return false; }
	virtual int32_t get_state() { return m_i32State; }
	virtual void set_state(int32_t i32State) { m_i32State = i32State; }
	virtual DeviceInterfaceC* get_interface(const SuperClassIdC* pSuperClassId) { return nullptr; }
	virtual uint32_t save(SaveC* pSave) = 0;
	virtual uint32_t load(LoadC* pLoad) = 0;

protected:
	int32_t m_i32State;
};
