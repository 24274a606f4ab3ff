#pragma once
// The user's " Cancel " click in the AVI export's progress window, made
// part-way through a running export.
#include <functional>

#include <wx/button.h>
#include <wx/frame.h>
#include <wx/gauge.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include "common/ShownOnScreen.h"
#include "ui/dialogs/CProgressPopupWnd.h"

// The export's progress window while it is on the screen.
inline wxFrame* progress_window()
{
	for (wxWindow* pTop : wxTopLevelWindows) {
		wxFrame* pFrame = dynamic_cast<wxFrame*>(pTop);
		if (pFrame && pFrame->GetTitle().StartsWith("Rendering")
			&& dynamic_cast<wxButton*>(pFrame->FindWindow(CProgressPopupWnd::IDC_CANCEL)))
			return pFrame;
	}
	return nullptr;
}

// Watches from inside the export's loop, from Start() on: once some frames
// are done, the user waits for the window to be on the screen and clicks
// " Cancel ". The export waits with the user (it runs on this thread), so it
// cannot end while the window manager is still placing the window.
class ExportCancelClick
{
public:
	using PumpUntilF = std::function<bool(const std::function<bool()>&)>;

	explicit ExportCancelClick(PumpUntilF fPumpUntil) : m_fPumpUntil(std::move(fPumpUntil))
	{
		m_rWatch.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { watch(); });
	}
	void Start() { m_rWatch.Start(20); }
	void Stop() { m_rWatch.Stop(); }

	bool m_bClicked = false;
	int m_iBarAtClick = 0;
	int m_iBarRange = 0;

private:
	void watch()
	{
		wxFrame* pProgress = m_bClicked ? nullptr : progress_window();
		wxGauge* pBar = pProgress ? dynamic_cast<wxGauge*>(pProgress->FindWindow(CProgressPopupWnd::IDC_PROGRESS))
								  : nullptr;
		if (!pBar || pBar->GetValue() < 5)
			return;
		m_bClicked = true;
		m_iBarAtClick = pBar->GetValue();
		m_iBarRange = pBar->GetRange();
		if (!m_fPumpUntil([&] { return IsMappedOnScreen(pProgress); }))
			return;
		const wxRect rButton = pProgress->FindWindow(CProgressPopupWnd::IDC_CANCEL)->GetScreenRect();
		wxUIActionSimulator rMouse;
		rMouse.MouseMove(rButton.x + rButton.width / 2, rButton.y + rButton.height / 2);
		rMouse.MouseClick();
		m_fPumpUntil([] {
			wxFrame* pShown = progress_window();
			return !pShown || !pShown->IsShown();
		});
	}

	PumpUntilF m_fPumpUntil;
	wxTimer m_rWatch;
};
