#pragma once
// A timeline bar on the active document, shown in a frame of its own with
// its client laid out at 800 x 400, for tests that send it real messages.
#include <wx/frame.h>

#include "EventPump.h"
#include "common/ShownOnScreen.h"

#include "ui/dock/DockTypes.h"
#include "ui/timeline/CTimelineBar.h"

class TimelineBarWindow
{
public:
	// Built on the document as it is now; the bar is null when it could
	// not be made.
	TimelineBarWindow()
	{
		m_pFrame = new wxFrame(nullptr, wxID_ANY, "timeline", wxPoint(0, 0), wxSize(900, 500));
		m_pBar = new CTimelineBar;
		if (!m_pBar->Create("Timeline", m_pFrame, wxSize(600, 300), true, ID_TIMELINE_BAR,
				WS_CHILD | WS_VISIBLE | CBRS_TOP)) {
			delete m_pBar;
			m_pBar = nullptr;
			return;
		}
		m_pFrame->Show();
		// Mapped before the tests capture the mouse.
		m_bShown = PumpUntil([this] { return IsMappedOnScreen(m_pFrame); });
		m_pBar->GetClientWindow()->SetSize(0, 0, 800, 400);
		m_pBar->LayoutChildren();
	}
	~TimelineBarWindow()
	{
		if (m_pBar)
			m_pBar->Destroy();
		m_pFrame->Destroy();
	}

	wxFrame* m_pFrame;
	CTimelineBar* m_pBar = nullptr;
	bool m_bShown = false;
};
