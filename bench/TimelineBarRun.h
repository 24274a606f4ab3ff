#pragma once
// A document and its timeline bar in a frame of their own, for the
// benchmarks that paint the bar. The bar keeps its settings in a scratch
// file, not the user's.
#include <functional>
#include <memory>

#include <wx/config.h>
#include <wx/fileconf.h>
#include <wx/frame.h>

#include "BenchDisplay.h"
#include "BenchDocument.h"
#include "app/CVilkoretDoc.h"
#include "common/TempDir.h"
#include "ui/dock/DockTypes.h"
#include "ui/timeline/CTimelineBar.h"

class TimelineBarRunC
{
public:
	// Fills the new document, then builds the bar at the size; false without
	// a display or when the bar cannot be made.
	bool start(const std::function<void(CVilkoretDoc&)>& fnFill, const wxSize& rSize)
	{
		if (!StartBenchWindowSystem())
			return false;
		delete wxConfigBase::Set(new wxFileConfig(wxEmptyString, wxEmptyString, m_rDir.file("vilkoret.conf"),
			wxEmptyString, wxCONFIG_USE_LOCAL_FILE));
		m_pDoc.reset(new CVilkoretDoc(&m_rHost, &m_rHost));
		m_pDoc->OnNewDocument();
		m_pDoc->RebuildViewStates();
		fnFill(*m_pDoc);
		m_pDoc->InvalidateRows();
		m_pFrame = new wxFrame(nullptr, wxID_ANY, "timeline", wxPoint(0, 0), rSize);
		m_pBar = new CTimelineBar;
		if (!m_pBar->Create("Timeline", m_pFrame, rSize, true, ID_TIMELINE_BAR, WS_CHILD | WS_VISIBLE | CBRS_TOP)) {
			delete m_pBar;
			m_pBar = nullptr;
			return false;
		}
		m_pBar->GetClientWindow()->SetSize(0, 0, rSize.GetWidth(), rSize.GetHeight());
		m_pBar->LayoutChildren();
		return true;
	}
	~TimelineBarRunC()
	{
		// Gone now, not at some later idle time: the bar points at the
		// document, and the benchmarks after this one run event loops of
		// their own.
		if (m_pFrame)
			delete m_pFrame;
		else
			delete m_pBar;
		m_pDoc.reset();
		delete wxConfigBase::Set(nullptr);
	}

	TempDir m_rDir;
	BenchHostC m_rHost;
	std::unique_ptr<CVilkoretDoc> m_pDoc;
	wxFrame* m_pFrame = nullptr;
	CTimelineBar* m_pBar = nullptr;
};
