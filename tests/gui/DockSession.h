#pragma once
// A run of the program whose docking layout the test changes, closes and
// starts again.
#include <wx/toolbar.h>
#include <wx/uiaction.h>

#include "AppSession.h"
#include "ui/dock/CDockSite.h"
#include "ui/dock/CMiniDockFrame.h"
#include "ui/dock/DockRowModel.h"
#include "ui/timeline/CTimelineBar.h"

inline CDockSite* site()
{
	return frame()->GetDockSite();
}

// The middle of a docked toolbar's gripper line, on screen.
inline wxPoint gripper(wxToolBar* pToolbar)
{
	const DockRectS rLine = dynamic_cast<FixedDockItem*>(site()->FindItem(pToolbar))->GetGripperLine();
	return pToolbar->GetParent()->ClientToScreen(wxPoint(rLine.left + 1, (rLine.top + rLine.bottom) / 2));
}

// Beside the buttons: the toolbar's own padding, left of its first button.
inline wxPoint beside_buttons(wxToolBar* pToolbar)
{
	return pToolbar->ClientToScreen(wxPoint(2, pToolbar->GetSize().GetHeight() / 2));
}

// In the timeline's layer list, below its rows (client coordinates).
inline wxPoint below_timeline_rows()
{
	const PaintRect& rList = frame()->GetTimelineBar()->GetGeometry().m_rList;
	return wxPoint(rList.left + 60, rList.bottom - 8);
}

class DockSession : public AppSession
{
protected:
	explicit DockSession(int iPlugins = WITH_SOFT_DEVICE) : AppSession(iPlugins) {}

	// Started again with the layout the last run saved; with a bar moved
	// the view may be narrower than start() waits for.
	bool restart()
	{
		if (!app().InitInstance(wxString()) || !given_the_tests_size())
			return false;
		return pump_until([] { return view() && view()->GetCanvas()->IsShownOnScreen(); }) && at_its_size();
	}
	bool click(const wxPoint& rAt)
	{
		if (!m_rMouse.MouseMove(rAt))
			return false;
		settle();
		return m_rMouse.MouseClick();
	}
	bool double_click(const wxPoint& rAt)
	{
		// Two clicks, each handled before the next, as a hand makes them:
		// the first press and release on a gripper run a drag of no move.
		if (!click(rAt))
			return false;
		settle();
		return m_rMouse.MouseClick();
	}
	// A click in the timeline's client window, wherever the timeline stands,
	// gives it the keyboard.
	bool click_timeline_at(const wxPoint& rClient)
	{
		wxWindow* pClient = frame()->GetTimelineBar()->GetClientWindow();
		return click(pClient->ClientToScreen(rClient))
			&& pump_until([pClient] { return IsActiveOnScreen(pClient) && wxWindow::FindFocus() == pClient; });
	}
	// On a floating frame's caption, left of its close box.
	static wxPoint caption(CMiniDockFrame* pFrame)
	{
		return pFrame->GetCaption()->ClientToScreen(wxPoint(30, CMiniDockFrame::CaptionHeight() / 2));
	}
	// The middle of a floating frame's close box.
	static wxPoint close_box(CMiniDockFrame* pFrame)
	{
		const wxRect rBox = pFrame->GetCloseBox();
		return pFrame->GetCaption()->ClientToScreen(wxPoint(rBox.x + rBox.width / 2, rBox.y + rBox.height / 2));
	}

	wxUIActionSimulator m_rMouse;
};
