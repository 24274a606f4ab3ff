/*
 * Fakes for the built-in classes' tests, all writing into one shared CallLog that a test reads
 * back in order. RenderDeviceC hands out FakeBufferC render targets and sends viewport requests to
 * whichever target is current, so the viewport calls of a frame show up under the name of the
 * buffer being drawn into. LogEffectC and ShowImageEffectC add their own draws to that log.
 * RenderRig wires a device into a context and lets a test take the log in pieces. SceneDialogHostC
 * answers the scene files' dialogs with canned answers.
 */
#pragma once
// A graphics device without a window for the built-in classes' tests: it
// makes off-screen buffers, switches render targets and writes every call
// that draws into one log, so a test sees the order of a frame. Effects that
// log their renders and evaluate an image file stand in for the shipped ones;
// a host answers the scene files' dialogs.
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "DocumentTestSupport.h"
#include "common/SceneFiles.h"
#include "sdk/GraphicsBufferC.h"
#include "sdk/ImportableImageC.h"

typedef std::vector<std::string> CallLog;

// Formats with %g, so a box from 0,0 to 320,200 reads "0,0-320,200"; longer text is cut to the
// 96-byte buffer.
inline std::string box_text(const BBox2C& r)
{
	char sz[96];
	std::snprintf(sz, sizeof(sz), "%g,%g-%g,%g", r.min.x, r.min.y, r.max.x, r.max.y);
	return sz;
}

// The device's or a buffer's viewport, logging what is set on it.
class LogViewportC : public FakeViewportC
{
public:
	LogViewportC(CallLog* pLog, std::string sName) : m_pLog(pLog), m_sName(std::move(sName)) {}
	void set_visible_area(const BBox2C* pBox) override
	{
		// The base class is updated before the log entry; the box must not be null, since it is
		// dereferenced for the text.
		FakeViewportC::set_visible_area(pBox);
		m_pLog->push_back(m_sName + ".visible " + box_text(*pBox));
	}
	void set_layout_rect(const BBox2C* pBox) override
	{
		FakeViewportC::set_layout_rect(pBox);
		m_pLog->push_back(m_sName + ".layout " + box_text(*pBox));
	}

private:
	CallLog* m_pLog;
	std::string m_sName;
};

class FakeBufferC : public GraphicsBufferC
{
public:
	// Counts live buffers across every test: the constructor adds one and the destructor takes one
	// away, so a test can check that every buffer it made was released.
	static int& live()
	{
		static int s_iLive = 0;
		return s_iLive;
	}

	FakeBufferC(CallLog* pLog, std::string sName, bool bInitResult)
		: m_pLog(pLog), m_sName(sName), m_bInitResult(bInitResult), m_rViewport(pLog, sName)
	{
		live()++;
	}
	~FakeBufferC() override
	{
		live()--;
		m_pLog->push_back(m_sName + ".release");
	}

	DataBlockC* create() override { return nullptr; }
	ClassIdC get_class_id() override { return CLASS_OPENGL_BUFFER; }
	const char* get_class_name() override { return "OpenGLBuffer"; }
	uint32_t save(SaveC*) override { return 0; }
	uint32_t load(LoadC*) override { return 0; }
	DeviceInterfaceC* get_interface(const SuperClassIdC* pSuper) override
	{
		return *pSuper == SUPERCLASS_VIEWPORT ? &m_rViewport : nullptr;
	}
	void set_device(GraphicsDeviceC* pDevice) override { m_pDevice = pDevice; }
	// Logs the mode and size and keeps the size, then returns whatever the constructor was told,
	// so a test can make init fail.
	bool init(int32_t i32Mode, int32_t i32Width, int32_t i32Height) override
	{
		m_pLog->push_back(m_sName + ".init " + std::to_string(i32Mode) + " " + std::to_string(i32Width) + "x" +
			std::to_string(i32Height));
		m_i32Width = i32Width;
		m_i32Height = i32Height;
		return m_bInitResult;
	}
	void flush() override { m_pLog->push_back(m_sName + ".flush"); }
	void bind_texture(GraphicsDeviceC* pDevice, uint32_t ui32Flags) override
	{
		// " foreign" marks a bind from a device other than the one set by set_device.
		m_pLog->push_back(m_sName + ".bind " + std::to_string(ui32Flags) + (pDevice == m_pDevice ? "" : " foreign"));
	}
	void read_pixels(int32_t, void*) override {}

	const std::string& name() const { return m_sName; }

	int32_t m_i32Width = 0;
	int32_t m_i32Height = 0;

private:
	CallLog* m_pLog;
	std::string m_sName;
	bool m_bInitResult;
	GraphicsDeviceC* m_pDevice = nullptr;
	LogViewportC m_rViewport;
};

class RenderDeviceC : public GraphicsDeviceC
{
public:
	explicit RenderDeviceC(CallLog* pLog) : m_rViewport(pLog, "view"), m_pLog(pLog), m_rGui(pLog) {}

	DataBlockC* create() override { return nullptr; }
	ClassIdC get_class_id() override { return CLASS_OPENGL_DEVICE; }
	const char* get_class_name() override { return "OpenGL Device Driver"; }
	uint32_t save(SaveC*) override { return 0; }
	uint32_t load(LoadC*) override { return 0; }
	DeviceInterfaceC* get_interface(const SuperClassIdC* pSuper) override
	{
		// While a buffer is the render target, viewport calls go to that buffer's own viewport;
		// otherwise to the device's "view", unless m_bHasViewport is false.
		if (*pSuper == SUPERCLASS_VIEWPORT) {
			if (m_pTarget)
				return m_pTarget->get_interface(pSuper);
			return m_bHasViewport ? &m_rViewport : nullptr;
		}
		if (*pSuper == SUPERCLASS_GUIDRAWINTERFACE)
			return m_bHasGui ? &m_rGui : nullptr;
		return nullptr;
	}
	bool init(void*, void*, int32_t, int32_t, int32_t, int32_t, int32_t, DemoInterfaceC*) override { return true; }
	void destroy_window() override {}
	void flush() override { log("flush"); }
	void activate() override { log("activate"); }
	void* get_hwnd() override { return nullptr; }
	bool configure() override { return false; }
	// Always refuses here; a subclass overrides these to log the switch and choose the answer.
	bool set_fullscreen(int32_t, int32_t, int32_t) override { return false; }
	bool set_windowed() override { return false; }
	void clear(uint8_t ui8Flags, const ColorC* pColor, float fDepth, int32_t i32Stencil) override
	{
		char sz[96];
		// For example, flags 15 with colour 0,0,0,1, depth 1 and stencil 0 logs "clear 15 0,0,0,1
		// 1 0".
		std::snprintf(sz, sizeof(sz), "clear %d %g,%g,%g,%g %g %d", ui8Flags, pColor->m_fR, pColor->m_fG, pColor->m_fB,
			pColor->m_fA, fDepth, i32Stencil);
		log(sz);
	}
	void begin_frame() override { log("begin_frame"); }
	void end_frame() override { log("end_frame"); }
	void push_state() override { log("push_state"); }
	void pop_state() override { log("pop_state"); }
	void set_size(int32_t, int32_t, int32_t, int32_t) override {}
	GraphicsBufferC* create_buffer() override
	{
		// With m_bMakesBuffers false, every request fails, which lets a test cover a device that
		// makes no buffers.
		if (!m_bMakesBuffers)
			return nullptr;
		// Names run b1, b2, ... per device; the caller owns the new buffer, and the device keeps
		// no pointer to it.
		FakeBufferC* pBuffer = new FakeBufferC(m_pLog, "b" + std::to_string(++m_iBuffers), m_bBufferInit);
		pBuffer->set_device(this);
		return pBuffer;
	}
	GraphicsBufferC* set_render_target(GraphicsBufferC* pBuffer) override
	{
		// Every buffer passed in is taken to be a FakeBufferC; a null buffer means the window.
		log(std::string("target ") + (pBuffer ? static_cast<FakeBufferC*>(pBuffer)->name() : "window"));
		GraphicsBufferC* pPrevious = m_pTarget;
		m_pTarget = static_cast<FakeBufferC*>(pBuffer);
		// The previous target is returned so the caller can put it back after drawing off-screen.
		return pPrevious;
	}

	void log(const std::string& s) { m_pLog->push_back(s); }

	bool m_bMakesBuffers = true;
	bool m_bBufferInit = true;
	bool m_bHasViewport = true;
	bool m_bHasGui = true;
	int m_iBuffers = 0;
	FakeBufferC* m_pTarget = nullptr;
	LogViewportC m_rViewport;

private:
	class LogGuiC : public FakeGuiC
	{
	public:
		explicit LogGuiC(CallLog* pLog) : m_pLog(pLog) {}
		void begin_draw() override { m_pLog->push_back("gui.begin"); }
		void end_draw() override { m_pLog->push_back("gui.end"); }
		void fill_layout_rect(const ColorC* pColor) override
		{
			char sz[64];
			// Only red, green and blue are logged; alpha is left out.
			std::snprintf(sz, sizeof(sz), "gui.fill %g,%g,%g", pColor->m_fR, pColor->m_fG, pColor->m_fB);
			m_pLog->push_back(sz);
		}

	private:
		CallLog* m_pLog;
	};

	CallLog* m_pLog;
	LogGuiC m_rGui;
};

// An effect that logs "name@t" whenever it draws.
class LogEffectC : public TestEffectC
{
public:
	LogEffectC(CallLog* pLog, std::string sName) : m_pLog(pLog), m_sLogName(std::move(sName)) {}
	void render(int32_t i32Time, DeviceContextC* pDevice, TimeContextC* pTime) override
	{
		// The base render runs first, so its effects on the device come before this entry in the
		// log.
		TestEffectC::render(i32Time, pDevice, pTime);
		m_pLog->push_back(m_sLogName + "@" + std::to_string(i32Time));
	}

private:
	CallLog* m_pLog;
	std::string m_sLogName;
};

// An effect that shows its "Image" file as the shipped image effects do:
// the file is evaluated at its local time, then its texture is bound.
class ShowImageEffectC : public FileEffectC
{
public:
	void render(int32_t i32Time, DeviceContextC* pDevice, TimeContextC* pTime) override
	{
		FileEffectC::render(i32Time, pDevice, pTime);
		FileHandleC* pFile = nullptr;
		int32_t i32Local = 0;
		// The file's local time is the one the import is evaluated at, not the effect's own time.
		image()->get_file(i32Time, &pFile, &i32Local);
		ImportableC* pImportable = pFile ? pFile->get_importable() : nullptr;
		// Anything that is not an image import, or a missing file, draws nothing.
		if (!pImportable || pImportable->get_super_class_id() != SUPERCLASS_IMAGE_IMPORT)
			return;
		pImportable->eval_state(i32Local, pDevice, pTime);
		DeviceInterfaceC* pGraphics = pDevice->find_interface_by_super(SUPERCLASS_GRAPHICSDEVICE);
		static_cast<ImportableImageC*>(pImportable)->bind_texture(pGraphics, 0x30);
	}
};

// A device context holding a RenderDeviceC, and the log they write.
struct RenderRig
{
	// m_rLog is declared before m_pDevice, so the log exists when the device is given its address.
	RenderRig() : m_pDevice(new RenderDeviceC(&m_rLog)) { m_rContext.add_interface(m_pDevice); }

	// The log since the last call, emptied.
	CallLog take()
	{
		CallLog r;
		// The swap leaves the rig's log empty for the next take.
		r.swap(m_rLog);
		return r;
	}

	CallLog m_rLog;
	DeviceContextC m_rContext;
	RenderDeviceC* m_pDevice;
	TimeContextC m_rTime{ 120, 4, 2 };
};

// A host that answers the properties dialogs of the scene files.
class SceneDialogHostC : public FakeHostC
{
public:
	bool EditSceneProperties(ScenePropertiesS& rProperties) override
	{
		// The values shown are recorded, and the dialog is counted even when it is cancelled.
		m_rShownScene = rProperties;
		m_iSceneDialogs++;
		if (!m_bAnswerOk)
			return false;
		// When m_bAnswerShown is set, the properties are left exactly as shown; otherwise the
		// whole struct is replaced by m_rSceneAnswer.
		if (!m_bAnswerShown)
			rProperties = m_rSceneAnswer;
		return true;
	}

	bool EditSceneToImageProperties(SceneToImagePropertiesS& rProperties) override
	{
		m_rShownPicture = rProperties;
		m_iPictureDialogs++;
		if (!m_bAnswerOk)
			return false;
		// Only the name and the scene are taken from the answer; every other field keeps the value
		// shown.
		rProperties.m_sName = m_rPictureAnswer.m_sName;
		rProperties.m_pScene = m_rPictureAnswer.m_pScene;
		return true;
	}

	bool m_bAnswerOk = false;
	// OK on the scene's values as shown, nothing touched.
	bool m_bAnswerShown = false;
	int m_iSceneDialogs = 0;
	ScenePropertiesS m_rShownScene;
	ScenePropertiesS m_rSceneAnswer;
	int m_iPictureDialogs = 0;
	SceneToImagePropertiesS m_rShownPicture;
	SceneToImagePropertiesS m_rPictureAnswer;
};
