/*
 * Starts wxWidgets once per process with the program's application object; the first call's
 * outcome, including a missing DISPLAY, is kept and returned by every later call.
 */
#include "BenchDisplay.h"

#include <cstdlib>

#include <wx/app.h>
#include <wx/init.h>

#include "program/CVilkoretApp.h"

bool StartBenchWindowSystem()
{
	static bool s_bTried = false;
	static bool s_bStarted = false;
	if (s_bTried)
		return s_bStarted;
	s_bTried = true;
	if (!std::getenv("DISPLAY"))
		return false;
	wxApp::SetInstance(new CVilkoretApp);
	int iArgc = 0;
	s_bStarted = wxInitialize(iArgc, (wxChar**)nullptr);
	return s_bStarted;
}
