#pragma once
#include <functional>
#include <memory>
#include <string>

class wxWindow;

// Picking a folder, as the windows that ask for one see it; tests put a
// chooser of their own in the system dialog's place.
class FolderChooserI
{
public:
	virtual ~FolderChooserI() {}
	// wxID_OK when a folder was chosen, else wxID_CANCEL.
	virtual int DoModal() = 0;
	// The chosen folder; the initial one until a folder was chosen.
	virtual std::string GetFolder() const = 0;
};

// Makes a chooser starting in the folder (null: none) over the parent.
using FolderChooserFactory = std::function<std::unique_ptr<FolderChooserI>(const char* szInitial, wxWindow* pParent)>;

// The system's folder dialog titled "Choose folder". GTK's dialog has no
// status line; ShortenFolderText is what one would show.
class CFolderChooser : public FolderChooserI
{
public:
	// lFlags are wxDirDialog style bits added to the default style.
	CFolderChooser(const char* szInitial, long lFlags, wxWindow* pParent);

	int DoModal() override;
	std::string GetFolder() const override { return m_sFolder; }

	static FolderChooserFactory SystemFactory();

private:
	std::string m_sInitial;
	std::string m_sFolder;
	long m_lFlags;
	wxWindow* m_pParent;
};
