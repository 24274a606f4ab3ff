#pragma once
#include "sdk/ColorC.h"
#include "sdk/DeviceInterfaceC.h"

class DemoInterfaceC;
class GraphicsBufferC;

// The graphics device (family 0x3000001). Platform handles are opaque:
// the instance is unused, the parent window is a wxWindow*, the window
// handle the device's own wxWindow*.
class GraphicsDeviceC : public DeviceInterfaceC
{
public:
	SuperClassIdC get_super_class_id() override { return SUPERCLASS_GRAPHICSDEVICE; }
	bool is_device() override { return true; }

	virtual bool init(void* pInstance, void* pParent, int32_t i32Id, int32_t i32Type, int32_t i32Width,
		int32_t i32Height, int32_t i32BPP, DemoInterfaceC* pDemoInterface) = 0;
	virtual void destroy_window() = 0;
	virtual void flush() = 0;
	virtual void activate() = 0;
	virtual void* get_hwnd() = 0;
	virtual bool configure() = 0;
	virtual bool set_fullscreen(int32_t i32Width, int32_t i32Height, int32_t i32BPP) = 0;
	virtual bool set_windowed() = 0;
	virtual void clear(uint8_t ui8Flags, const ColorC* pColor, float fDepth, int32_t i32Stencil) = 0;
	virtual void begin_frame() = 0;
	virtual void end_frame() = 0;
	virtual void push_state() = 0;
	virtual void pop_state() = 0;
	virtual void set_size(int32_t i32X, int32_t i32Y, int32_t i32Width, int32_t i32Height) = 0;
	virtual GraphicsBufferC* create_buffer() = 0;
	virtual GraphicsBufferC* set_render_target(GraphicsBufferC* pBuffer) = 0;
};
