// The program's file choosers as a new user meets them: Ctrl+S on a new
// demo and Ctrl+O, typed on the main window, with the file dialogs answered
// by the modal hook. What No to replacing a file does is the document
// manager's, tested there.
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtk/gtk.h>
#include <wx/filedlg.h>
#include <wx/uiaction.h>

#include "AppSession.h"

namespace fs = std::filesystem;

namespace {

// Answers every file dialog: records where it opened and with which name,
// then chooses the next path (none, or an empty one, cancels). Registered
// after the session's hook, it is asked first and leaves the other boxes
// to that one.
class FileDialogAnswersC : public wxModalDialogHook
{
public:
	struct ShownS
	{
		std::string m_sTitle;
		std::string m_sFolder;
		std::string m_sName;
	};

	int Enter(wxDialog* pDialog) override
	{
		wxFileDialog* pFiles = dynamic_cast<wxFileDialog*>(pDialog);
		if (!pFiles)
			return wxID_NONE;
		// GTK keeps a file dialog's title on its window alone.
		const char* szTitle = gtk_window_get_title(GTK_WINDOW(pFiles->GetHandle()));
		m_rShown.push_back(ShownS{ std::string(szTitle ? szTitle : ""),
			std::string(pFiles->GetDirectory().utf8_str()), std::string(pFiles->GetFilename().utf8_str()) });
		if (m_rPaths.empty() || m_rPaths.front().empty()) {
			if (!m_rPaths.empty())
				m_rPaths.pop_front();
			return wxID_CANCEL;
		}
		pFiles->SetPath(wxString::FromUTF8(m_rPaths.front()));
		m_rPaths.pop_front();
		return wxID_OK;
	}
	void Exit(wxDialog*) override {}

	std::vector<ShownS> m_rShown;
	std::deque<std::string> m_rPaths;
};

bool same_folder(const std::string& a, const fs::path& b)
{
	std::error_code rError;
	return fs::equivalent(fs::path(a), b, rError);
}

class FileChooserTest : public AppSession
{
protected:
	FileChooserTest()
	{
		// A scratch home whose desktop folders name a documents folder.
		const char* szHome = getenv("HOME");
		m_bHadHome = szHome != nullptr;
		m_sOldHome = szHome ? szHome : "";
		m_rHome = m_rDir.path() / "home";
		m_rDocuments = m_rHome / "My Papers";
		fs::create_directories(m_rDocuments);
		setenv("HOME", m_rHome.c_str(), 1);
		fs::create_directories(m_rDir.path() / "config");
		std::ofstream(m_rDir.path() / "config" / "user-dirs.dirs")
			<< "XDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_DOCUMENTS_DIR=\"$HOME/My Papers\"\n";
		m_rFiles.Register();
	}
	~FileChooserTest() override
	{
		m_rFiles.Unregister();
		if (m_bHadHome)
			setenv("HOME", m_sOldHome.c_str(), 1);
		else
			unsetenv("HOME");
	}

	// Types the key on the main window, as the user does.
	void press_on_frame(int iKey)
	{
		frame()->Raise();
		view()->GetCanvas()->SetFocus();
		ASSERT_TRUE(pump_until([] { return IsActiveOnScreen(frame()); }));
		wxUIActionSimulator().Char(iKey, wxMOD_CONTROL);
	}

	FileDialogAnswersC m_rFiles;
	fs::path m_rHome;
	fs::path m_rDocuments;
	std::string m_sOldHome;
	bool m_bHadHome = false;
};

}

TEST_F(FileChooserTest, ANewUsersFirstChoosersOpenInTheDocumentsFolderNotTheRunFolder)
{
	ASSERT_TRUE(start());
	m_rFiles.m_rPaths = { "" };
	press_on_frame('O');
	ASSERT_TRUE(pump_until([this] { return m_rFiles.m_rShown.size() == 1; }));
	EXPECT_EQ(m_rFiles.m_rShown[0].m_sTitle, "Open");
	EXPECT_TRUE(same_folder(m_rFiles.m_rShown[0].m_sFolder, m_rDocuments)) << m_rFiles.m_rShown[0].m_sFolder;

	// A demo in the run folder is what its chooser opens on.
	std::ofstream(fs::current_path() / "tune.vkt") << "x";
	m_rFiles.m_rPaths = { "" };
	press_on_frame('O');
	ASSERT_TRUE(pump_until([this] { return m_rFiles.m_rShown.size() == 2; }));
	EXPECT_TRUE(same_folder(m_rFiles.m_rShown[1].m_sFolder, fs::current_path())) << m_rFiles.m_rShown[1].m_sFolder;
	fs::remove(fs::current_path() / "tune.vkt");

	// The first save of a new demo: the documents folder too.
	m_rFiles.m_rPaths = { "" };
	press_on_frame('S');
	ASSERT_TRUE(pump_until([this] { return m_rFiles.m_rShown.size() == 3; }));
	EXPECT_EQ(m_rFiles.m_rShown[2].m_sTitle, "Save As");
	EXPECT_TRUE(same_folder(m_rFiles.m_rShown[2].m_sFolder, m_rDocuments)) << m_rFiles.m_rShown[2].m_sFolder;
	EXPECT_FALSE(doc()->GetDocumentSaved());
}
