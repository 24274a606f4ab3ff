/*
 * Forwards each change to the base file history, then calls the change handler if one is set, so
 * the list is already updated when the handler runs.
 */
#include "ui/RecentFileHistory.h"

void CRecentFileHistory::AddFileToHistory(const wxString& sFile)
{
	wxFileHistory::AddFileToHistory(sFile);
	changed();
}

void CRecentFileHistory::RemoveFileFromHistory(size_t uiIndex)
{
	wxFileHistory::RemoveFileFromHistory(uiIndex);
	changed();
}

void CRecentFileHistory::Load(const wxConfigBase& rConfig)
{
	wxFileHistory::Load(rConfig);
	changed();
}

void CRecentFileHistory::changed()
{
	if (m_fChanged)
		m_fChanged();
}
