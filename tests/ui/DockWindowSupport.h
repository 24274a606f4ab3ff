#pragma once
// A plain frame under the display with the main frame's docking: three
// toolbars, a view, the file inspector and timeline bars docked by default.
#include <chrono>
#include <functional>
#include <memory>

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/bitmap.h>
#include <wx/config.h>
#include <wx/evtloop.h>
#include <wx/fileconf.h>
#include <wx/frame.h>
#include <wx/toolbar.h>

#include "common/ShownOnScreen.h"
#include "common/TempDir.h"
#include "ui/dock/CDockSite.h"
#include "ui/dock/CSizingControlBar.h"
#include "ui/dock/DefaultDocking.h"

class DockWindowTest : public ::testing::Test
{
protected:
	DockWindowTest()
	{
		wxEventLoopBase::SetActive(&m_rLoop);
		// Clear of the corner where other tests' windows show while these run.
		m_pFrame = new wxFrame(nullptr, wxID_ANY, "Docking", wxPoint(260, 40), wxSize(1000, 760));
		m_pView = new wxWindow(m_pFrame, wxID_ANY);
		m_pSite.reset(new CDockSite(m_pFrame));
		m_pSite->SetView(m_pView);
		m_rBars.m_pStandardToolbar = toolbar(ID_TOOLBAR_STANDARD, 12);
		m_rBars.m_pToolsToolbar = toolbar(ID_TOOLBAR_TOOLS, 6);
		m_rBars.m_pPlayToolbar = toolbar(ID_TOOLBAR_PLAY, 4);
		m_pInspector = new CSizingControlBarG;
		m_pTimeline = new CSizingControlBarG;
		m_rBars.m_pInspector = m_pInspector;
		m_rBars.m_pTimeline = m_pTimeline;
	}
	~DockWindowTest() override
	{
		m_pSite.reset();
		// Bars the test never created belong to no window.
		for (CSizingControlBar* pBar : { m_pInspector, m_pTimeline }) {
			if (!pBar->GetParent())
				delete pBar;
		}
		m_pFrame->Destroy();
		settle();
		wxEventLoopBase::SetActive(nullptr);
	}

	wxToolBar* toolbar(int32_t i32Id, int32_t i32Buttons)
	{
		wxToolBar* pBar = new wxToolBar(m_pFrame, i32Id, wxDefaultPosition, wxDefaultSize, wxTB_HORIZONTAL | wxTB_FLAT);
		pBar->SetToolBitmapSize(wxSize(16, 15));
		for (int32_t i = 0; i < i32Buttons; i++)
			pBar->AddTool(wxID_HIGHEST + 1 + i32Id * 16 + i, wxString(), wxBitmap(16, 15));
		pBar->Realize();
		return pBar;
	}

	// The frame with that client size, docked by default and shown.
	bool show(int iWidth, int iHeight)
	{
		m_pFrame->SetClientSize(iWidth, iHeight);
		if (!CreateDefaultDocking(m_pFrame, *m_pSite, m_rBars))
			return false;
		m_pFrame->Show();
		return pump_until([&] {
			return IsMappedOnScreen(m_pFrame) && m_pFrame->GetClientSize() == wxSize(iWidth, iHeight)
				&& m_pView->GetRect().GetRight() == iWidth - 1;
		});
	}

	// Handles events until the condition holds; false when it did not
	// within the time.
	bool pump_until(const std::function<bool()>& fDone, int iMilliseconds = 10000)
	{
		const auto rEnd = std::chrono::steady_clock::now() + std::chrono::milliseconds(iMilliseconds);
		while (!fDone()) {
			if (std::chrono::steady_clock::now() > rEnd)
				return false;
			settle();
			if (!fDone())
				m_rLoop.DispatchTimeout(5);
		}
		return true;
	}
	void settle()
	{
		while (m_rLoop.Pending())
			m_rLoop.Dispatch();
		wxTheApp->ProcessPendingEvents();
		wxTheApp->ProcessIdle();
	}

	wxEventLoop m_rLoop;
	wxFrame* m_pFrame;
	wxWindow* m_pView;
	std::unique_ptr<CDockSite> m_pSite;
	DockingBarsS m_rBars;
	CSizingControlBarG* m_pInspector;
	CSizingControlBarG* m_pTimeline;
};

// The same with a scratch configuration file as the application's.
class BarSizesTest : public DockWindowTest
{
protected:
	BarSizesTest()
	{
		m_pConfig = new wxFileConfig(wxEmptyString, wxEmptyString, m_rDir.file("config.ini"), wxEmptyString,
			wxCONFIG_USE_LOCAL_FILE);
		delete wxConfigBase::Set(m_pConfig);
	}
	~BarSizesTest() override { delete wxConfigBase::Set(nullptr); }

	TempDir m_rDir;
	wxFileConfig* m_pConfig;
};

inline wxRect to_wx(const DockRectS& r)
{
	return wxRect(r.left, r.top, r.Width(), r.Height());
}
