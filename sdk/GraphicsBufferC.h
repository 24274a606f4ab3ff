#pragma once
#include "sdk/DeviceInterfaceC.h"

class GraphicsDeviceC;

// An off-screen buffer of a graphics device (family 0x3000004); its
// get_interface answers the viewport family with its own viewport.
class GraphicsBufferC : public DeviceInterfaceC
{
public:
	SuperClassIdC get_super_class_id() override { return SUPERCLASS_GRAPHICSBUFFER; }

	virtual void set_device(GraphicsDeviceC* pDevice) = 0;
	virtual bool init(int32_t i32Mode, int32_t i32Width, int32_t i32Height) = 0;
	virtual void flush() = 0;
	virtual void bind_texture(GraphicsDeviceC* pDevice, uint32_t ui32Flags) = 0;
	virtual void read_pixels(int32_t i32Format, void* pData) = 0;
};
