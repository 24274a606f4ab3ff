#pragma once
#include <functional>

#include <wx/filehistory.h>

// The recent-file list, telling whoever shows it each time it changes: a
// menu is brought up to date then, never while it opens.
class CRecentFileHistory : public wxFileHistory
{
public:
	CRecentFileHistory(size_t uiMaxFiles, wxWindowID iBaseId) : wxFileHistory(uiMaxFiles, iBaseId) {}

	// Null for no one.
	void SetChangeHandler(std::function<void()> fChanged) { m_fChanged = std::move(fChanged); }

	void AddFileToHistory(const wxString& sFile) override;
	void RemoveFileFromHistory(size_t uiIndex) override;
	void Load(const wxConfigBase& rConfig) override;

private:
	void changed();

	std::function<void()> m_fChanged;
};
