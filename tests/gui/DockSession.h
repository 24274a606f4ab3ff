#pragma once
// A run of the program whose docking layout the test changes, closes and
// starts again.
#include "AppSession.h"
#include "ui/dock/CDockSite.h"

inline CDockSite* site()
{
	return frame()->GetDockSite();
}

class DockSession : public AppSession
{
protected:
	// Started again with the layout the last run saved; with a bar moved
	// the view may be narrower than start() waits for.
	bool restart()
	{
		if (!app().InitInstance(wxString()))
			return false;
		frame()->SetSize(wxSize(1240, 1000));
		return pump_until([] { return view() && view()->GetCanvas()->IsShownOnScreen(); });
	}
};
