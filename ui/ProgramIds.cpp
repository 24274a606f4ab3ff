/*
 * Installs a wx assert handler that silently drops the two id-range checks wx runs on menu items
 * and windows, and passes every other failed check to the handler that was installed before it.
 */
#include "ui/ProgramIds.h"

#include <wx/debug.h>
#include <wx/string.h>

namespace {

wxAssertHandler_t s_fPrevious = nullptr;
bool s_bInstalled = false;

void filter_id_checks(const wxString& sFile, int iLine, const wxString& sFunction, const wxString& sCondition,
	const wxString& sMessage)
{
	if (sMessage == "invalid itemid value" || sMessage == "invalid id value")
		return;
	if (s_fPrevious)
		s_fPrevious(sFile, iLine, sFunction, sCondition, sMessage);
}

}

void AcceptProgramIds()
{
	// A second install would store this filter as its own predecessor, and every check it passes
	// on would then call itself without end.
	if (s_bInstalled)
		return;
	s_bInstalled = true;
	s_fPrevious = wxSetAssertHandler(filter_id_checks);
}
