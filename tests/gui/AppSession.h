#pragma once
// One run of the program inside a test: a scratch run folder with the
// chosen plug-ins and the data files, scratch configuration and desktop
// folders, modal boxes answered by the test, and helpers to wait on events,
// send commands and read the pixels on screen.
#include <dlfcn.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <gdk/gdk.h>
#include <wx/config.h>
#include <wx/evtloop.h>
#include <wx/fileconf.h>
#include <wx/image.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>

#include "app/CAppServices.h"
#include "app/CVilkoretDoc.h"
#include "app/CommandIds.h"
#include "app/SceneEffectC.h"
#include "app/SteadyClock.h"
#include "program/CFolderDocManager.h"
#include "program/CVilkoretApp.h"
#include "XDisplay.h"
#include "common/EventPump.h"
#include "common/SceneFiles.h"
#include "common/ShownOnScreen.h"
#include "common/TempDir.h"
#include "sdk/FileParamC.h"
#include "ui/CMainFrame.h"
#include "ui/CVilkoretView.h"

// The running program's parts.
inline CVilkoretApp& app()
{
	return *CVilkoretApp::Get();
}

inline CMainFrame* frame()
{
	return CMainFrame::Get();
}

inline CVilkoretView* view()
{
	return frame() ? frame()->GetLayoutView() : nullptr;
}

inline CVilkoretDoc* doc()
{
	return GetActiveDoc();
}

// The window of the document's graphics device.
inline wxWindow* device_window()
{
	return view() ? wxWindow::FindWindowById(ID_DEVICE_WINDOW, view()->GetCanvas()) : nullptr;
}

// A green layout with, in its middle, a Scene Effect showing a red 40 x 30
// scene twice as large: (280, 210) - (360, 270) at 100 %.
inline void add_green_layout_with_red_scene(CVilkoretDoc* pDoc)
{
	pDoc->GetMainScene()->set_layout_color(ColorC(0.2f, 0.6f, 0.4f, 1));
	FileHandleC* pNested = add_scene_file(*pDoc->GetFileList(), 40, 30, "Red");
	scene_in(pNested)->set_layout_color(ColorC(1, 0, 0, 1));
	SceneEffectC* pEffect = add_back_effect(add_back_layer(pDoc->GetMainScene()), new SceneEffectC);
	pEffect->get_scene_param()->set_file(0, pNested);
	set_vector(pEffect->get_position_param(), 320, 240);
	set_vector(pEffect->get_scale_param(), 2, 2);
	pDoc->UpdateFileReferences();
}

// A number the soft device plug-in counts, or -1 while it is not loaded.
inline int soft_device_count(const char* szExport)
{
	void* pModule = dlopen(VK_TEST_SOFT_DEVICE, RTLD_NOW | RTLD_NOLOAD);
	if (!pModule)
		return -1;
	int (*fCount)() = reinterpret_cast<int (*)()>(dlsym(pModule, szExport));
	const int iCount = fCount ? fCount() : -1;
	dlclose(pModule);
	return iCount;
}

// Answers every modal dialog, so that no test waits on one.
class DialogAnswersC : public wxModalDialogHook
{
public:
	struct ShownS
	{
		std::string m_sCaption;
		std::string m_sMessage;
	};

	int Enter(wxDialog* pDialog) override
	{
		ShownS rShown;
		rShown.m_sCaption = pDialog->GetTitle().utf8_str();
		if (wxMessageDialogBase* pBox = dynamic_cast<wxMessageDialogBase*>(pDialog)) {
			rShown.m_sCaption = pBox->GetCaption().utf8_str();
			rShown.m_sMessage = pBox->GetMessage().utf8_str();
		}
		m_rShown.push_back(rShown);
		if (m_rAnswers.empty())
			return wxID_OK;
		const int iAnswer = m_rAnswers.front();
		m_rAnswers.pop_front();
		return iAnswer;
	}
	void Exit(wxDialog*) override {}

	int count(const char* szCaption) const
	{
		int n = 0;
		for (const ShownS& r : m_rShown)
			n += r.m_sCaption == szCaption;
		return n;
	}

	std::vector<ShownS> m_rShown;
	std::deque<int> m_rAnswers;
};

// A clock that stands still until the test moves it.
class ManualClockC : public SteadyClock
{
public:
	int64_t NowMicroseconds() override { return m_i64Microseconds; }
	void set_milliseconds(int64_t i64Milliseconds) { m_i64Microseconds = i64Milliseconds * 1000; }

	int64_t m_i64Microseconds = 0;
};

class AppSession : public ::testing::Test
{
protected:
	enum { WITH_SOFT_DEVICE = 1, WITH_OPENGL = 2 };

	explicit AppSession(int iPlugins = WITH_SOFT_DEVICE) : m_sOldDir(std::filesystem::current_path().string())
	{
		namespace fs = std::filesystem;
		const fs::path rRun = m_rDir.path() / "run";
		fs::create_directories(rRun / "plugins");
		fs::create_symlink(fs::path(VK_RUN_DIR) / "icm", rRun / "icm");
		fs::create_symlink(fs::path(VK_RUN_DIR) / "Color Swatches", rRun / "Color Swatches");
		if (iPlugins & WITH_SOFT_DEVICE)
			fs::create_symlink(VK_TEST_SOFT_DEVICE, rRun / "plugins" / "vktest_softdevice.so");
		if (iPlugins & WITH_OPENGL) {
			for (const fs::directory_entry& rEntry : fs::directory_iterator(fs::path(VK_RUN_DIR) / "plugins"))
				fs::create_symlink(rEntry.path(), rRun / "plugins" / rEntry.path().filename());
		}
		setenv("XDG_DATA_HOME", (m_rDir.path() / "data").c_str(), 1);
		setenv("XDG_CONFIG_HOME", (m_rDir.path() / "config").c_str(), 1);
		fs::current_path(rRun);
		m_pConfig = new wxFileConfig(wxEmptyString, wxEmptyString, m_rDir.file("vilkoret.conf"), wxEmptyString,
			wxCONFIG_USE_LOCAL_FILE);
		if (iPlugins & WITH_SOFT_DEVICE) {
			m_pConfig->Write("/Settings/DefaultGraphicsDeviceName", wxString("Soft Test Device"));
			m_pConfig->Write("/Settings/DefaultGraphicsDeviceID", wxString("0x00007e57 0x00003001"));
		}
		// Sound output "no sound": the tests never depend on the machine's audio.
		m_pConfig->Write("/FMOD/Driver", 0L);
		delete wxConfigBase::Set(m_pConfig);
		m_rAnswers.Register();
		wxEventLoopBase::SetActive(&m_rLoop);
		app().SetSteadyClock(&m_rClock);
	}

	~AppSession() override
	{
		close();
		app().ExitInstance();
		app().SetSteadyClock(SteadyClock::System());
		m_rAnswers.Unregister();
		delete wxConfigBase::Set(nullptr);
		wxEventLoopBase::SetActive(nullptr);
		std::filesystem::current_path(m_sOldDir);
	}

	std::string file(const char* szName) const { return m_rDir.file(szName); }

	// Handles events until the condition holds; false when it did not within
	// the time.
	bool pump_until(const std::function<bool()>& fDone, int iMilliseconds = 10000)
	{
		return PumpUntil(m_rLoop, fDone, iMilliseconds);
	}
	// The main window as the display shows it at the size it was given, and
	// every report that brought it there handled: the pointer then lands on
	// its windows where they are. (A size the program sets is its own at
	// once; the window manager applies it later, and reports of sizes on the
	// way may still be queued.)
	bool at_its_size()
	{
		return pump_until([this] {
			if (!frame() || !IsShownAtItsSize(frame()))
				return false;
			gdk_display_sync(gdk_display_get_default());
			settle();
			return frame() && IsShownAtItsSize(frame()) && IsLaidOut(frame());
		});
	}
	// The main window just started, given the tests' size: room for the
	// 640 x 480 layout beside the docked bars, with clear grey around it.
	// The size is given once the window manager has placed the window;
	// given before, the manager's answer to the first size may come after
	// it, and stay.
	bool given_the_tests_size()
	{
		if (!pump_until([] { return frame() && IsMappedOnScreen(frame()); }))
			return false;
		frame()->SetSize(wxSize(1240, 1000));
		return at_its_size();
	}
	// Handles what is waiting now, idle time included.
	void settle()
	{
		for (int i = 0; i < 5; i++) {
			while (m_rLoop.Pending())
				m_rLoop.Dispatch();
			wxTheApp->ProcessPendingEvents();
			wxTheApp->ProcessIdle();
		}
	}

	// Starts the program; the view has its size and has drawn a frame.
	bool start(const std::string& sDocument = std::string())
	{
		if (!app().InitInstance(wxString::FromUTF8(sDocument)) || !given_the_tests_size())
			return false;
		return pump_until([] {
			wxWindow* pCanvas = view() ? view()->GetCanvas() : nullptr;
			return pCanvas && IsMappedOnScreen(pCanvas) && pCanvas->GetClientSize().GetWidth() > 700
				&& pCanvas->GetClientSize().GetHeight() > 500;
		}) && at_its_size();
	}
	// A pixel of a window as it is on screen: its top-level window is raised
	// over whatever other windows the display shows, and has repainted what
	// they covered.
	wxColour screen_pixel(wxWindow* pWindow, int x, int y)
	{
		void* pTop = wxGetTopLevelParent(pWindow)->GetHandle();
		const wxPoint rAt = pWindow->ClientToScreen(wxPoint(x, y));
		unsigned char aRgb[3] = { 0, 0, 0 };
		for (int iTry = 0; iTry < 20; iTry++) {
			RaiseTopLevel(pTop);
			settle();
			if (ReadScreenPixel(pTop, rAt.x, rAt.y, aRgb))
				return wxColour(aRgb[0], aRgb[1], aRgb[2]);
		}
		return wxNullColour;
	}

	// The view draws a frame through the document's device; then what
	// follows it (the device window's own paint) is handled too.
	bool redrawn()
	{
		const uint32_t ui32Frames = doc()->GetFrameCounter();
		view()->InvalidateView();
		if (!pump_until([ui32Frames] { return doc()->GetFrameCounter() > ui32Frames; }))
			return false;
		settle();
		return true;
	}
	void close()
	{
		if (!frame())
			return;
		frame()->Close(true);
		pump_until([] { return frame() == nullptr; });
	}
	void command(int iId)
	{
		wxCommandEvent rEvent(wxEVT_MENU, iId);
		rEvent.SetEventObject(frame());
		frame()->GetEventHandler()->ProcessEvent(rEvent);
	}
	TempDir m_rDir;
	std::string m_sOldDir;
	wxFileConfig* m_pConfig;
	DialogAnswersC m_rAnswers;
	wxEventLoop m_rLoop;
	ManualClockC m_rClock;
};
