#include "program/CVilkoretApp.h"

#include <sched.h>
#include <spawn.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include <glib.h>

#include <wx/config.h>
#include <wx/fileconf.h>
#include <wx/filehistory.h>
#include <wx/filename.h>
#include <wx/stdpaths.h>
#include <wx/utils.h>

#include "app/BuiltinClasses.h"
#include "app/CAppServices.h"
#include "app/CDocumentHost.h"
#include "app/CVilkoretDoc.h"
#include "app/CommandIds.h"
#include "app/SdlAudioOutput.h"
#include "app/SoundSetup.h"
#include "app/SoundSystem.h"
#include "app/SteadyClock.h"
#include "program/CAppHost.h"
#include "program/CFolderDocManager.h"
#include "program/ShellRegistration.h"
#include "sdk/PluginClassRegistryC.h"
#include "ui/CMainFrame.h"
#include "ui/CVilkoretView.h"
#include "ui/ExportCommands.h"

namespace {

const char* const kszCompany = "Qurno Works";
const char* const kszAppName = "vilkoret";
const char* const kszTitle = "Qurno Vilkoret";
const char* const kszRecentFiles = "/Recent File List";
const wxSize kFrameSize(1024, 768);

std::string working_dir()
{
	std::string sDir;
	if (char* szCwd = getcwd(nullptr, 0)) {
		sDir = szCwd;
		free(szCwd);
	}
	return sDir;
}

// Starts a background chore without waiting for it; the main loop reaps
// it. Spawned rather than forked: a fork of the whole program makes every
// page it writes afterwards a copy, which at start-up costs more than the
// child. It runs only when the processor is otherwise idle, so that it never
// delays the start.
void start_detached(const std::vector<std::string>& rArgs)
{
	std::vector<char*> rArgv;
	for (const std::string& s : rArgs)
		rArgv.push_back(const_cast<char*>(s.c_str()));
	rArgv.push_back(nullptr);
	posix_spawnattr_t rAttr;
	if (posix_spawnattr_init(&rAttr) != 0)
		return;
	sched_param rParam = {};
	posix_spawnattr_setschedpolicy(&rAttr, SCHED_IDLE);
	posix_spawnattr_setschedparam(&rAttr, &rParam);
	posix_spawnattr_setflags(&rAttr, POSIX_SPAWN_SETSCHEDULER);
	pid_t iPid = 0;
	const int iError = posix_spawn(&iPid, rArgv[0], nullptr, &rAttr, rArgv.data(), environ);
	posix_spawnattr_destroy(&rAttr);
	if (iError != 0)
		return;
	g_child_watch_add(iPid, [](GPid iChild, gint, gpointer) { g_spawn_close_pid(iChild); }, nullptr);
}


}

CVilkoretApp::CVilkoretApp()
	: m_pDocManager(nullptr), m_bOwnConfig(false), m_bRunning(false), m_pClock(SteadyClock::System())
{
}

CVilkoretApp::~CVilkoretApp()
{
	tear_down();
}

CVilkoretApp* CVilkoretApp::Get()
{
	return static_cast<CVilkoretApp*>(wxTheApp);
}

bool CVilkoretApp::OnInit()
{
	return InitInstance(argc > 1 ? argv[1] : wxString());
}

int CVilkoretApp::OnExit()
{
	ExitInstance();
	return wxApp::OnExit();
}

bool CVilkoretApp::IsSoundInitialized() const
{
	return m_pSoundSetup && m_pSoundSetup->IsSoundInitialized();
}

std::string CVilkoretApp::GetCurrentDir(int iKind) const
{
	std::string sDir;
	m_rSettings.GetCurrentDir(iKind, sDir);
	return sDir;
}

void CVilkoretApp::SetCurrentDir(int iKind, const char* szPath)
{
	m_rSettings.SetCurrentDir(iKind, szPath);
}

int CVilkoretApp::FullscreenPreview(int32_t i32Start, int32_t i32End, bool bStopAtEnd)
{
	return ::FullscreenPreview(i32Start, i32End, bStopAtEnd);
}

void CVilkoretApp::open_config()
{
	// A configuration set before start-up (the tests' scratch file) is used
	// as it is.
	if (wxConfigBase::Get(false))
		return;
	const wxString sDir = wxString::FromUTF8(XdgFolder("XDG_CONFIG_HOME", "/.config")) + "/" + kszCompany;
	wxFileName::Mkdir(sDir, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
	wxConfigBase::Set(new wxFileConfig(kszAppName, kszCompany, sDir + "/" + kszAppName + ".conf", wxEmptyString,
		wxCONFIG_USE_LOCAL_FILE));
	m_bOwnConfig = true;
}

void CVilkoretApp::register_shell_file_types()
{
	const std::string sProgram(wxStandardPaths::Get().GetExecutablePath().utf8_str());
	const std::string sDataHome = XdgDataHome();
	const int iWrote = RegisterShellFileTypes(MakeShellFiles(sDataHome, sProgram));
	// The desktop reads MIME types from its database, rebuilt when ours changed.
	const char* const szUpdater = "/usr/bin/update-mime-database";
	if ((iWrote & SHELL_WROTE_MIME) && access(szUpdater, X_OK) == 0)
		start_detached({ szUpdater, sDataHome + "/mime" });
}

bool CVilkoretApp::InitInstance(const wxString& sDocument)
{
	SetAppName(kszAppName);
	SetVendorName(kszCompany);
	SetAppDisplayName(kszTitle);

	// Nothing kept from an earlier run in this process.
	m_rSettings = AppSettings();
	m_pHost.reset(new CAppHost(*this));
	CDocumentHost::SetApplicationHost(m_pHost.get());
	CAppServices::SetApplicationServices(m_pHost.get());

	// A sound library too old for the music formats ends the start.
	m_pAudio.reset(new SdlAudioOutput);
	m_pSound.reset(new SoundSystem(m_pAudio.get(), m_pClock));
	m_pSoundSetup.reset(new SoundSetup(m_pSound.get(), m_pHost.get()));
	if (!m_pSoundSetup->CheckVersion(SoundSystem::GetVersion(), SoundSystem::MissingMusicTypes())) {
		tear_down();
		return false;
	}

	// The plug-ins are found below the working folder, which stays as it is.
	m_sPluginDir = working_dir() + "/plugins/";
	m_pRegistry.reset(new PluginClassRegistryC);
	// The built-in classes first, so a plug-in cannot replace them.
	register_builtin_classes(m_pRegistry.get());
	m_pRegistry->load_plugins(m_sPluginDir.c_str());

	open_config();
	wxConfigBase* pConfig = wxConfigBase::Get();
	m_rSettings.ReadFolders(*pConfig);
	const std::string sWarning = m_rSettings.ReadDefaultDevice(*pConfig, m_pRegistry.get());
	if (!sWarning.empty())
		m_pHost->MessageBox(sWarning.c_str(), kszTitle, wxOK | wxICON_WARNING);

	m_pDocManager = new CFolderDocManager(m_pHost.get());
	new wxDocTemplate(m_pDocManager, "Vilkoret Files (*.vkt)", "*.vkt", wxEmptyString, "vkt", "Vilkoret.Document",
		"Vilkoret Document", wxCLASSINFO(CVilkoretDoc), wxCLASSINFO(CVilkoretView));
	pConfig->SetPath(kszRecentFiles);
	m_pDocManager->FileHistoryLoad(*pConfig);
	pConfig->SetPath("/");

	register_shell_file_types();

	// The sound system before the first document: a document named on the
	// command line loads its music as every later open does. One that fails
	// to start leaves the program without music.
	m_pSoundSetup->Start(SoundSetup::ReadSettings(pConfig));

	CMainFrame* pFrame = new CMainFrame(m_pDocManager, kszTitle, wxDefaultPosition, kFrameSize);
	SetTopWindow(pFrame);
	wxDocument* pDoc = sDocument.empty() ? m_pDocManager->CreateDocument(wxString(), wxDOC_NEW)
										 : m_pDocManager->CreateDocument(sDocument, wxDOC_SILENT);
	if (!pDoc) {
		tear_down();
		return false;
	}

	pFrame->Show();
	pFrame->Update();
	SendViewHint(pDoc, VIEW_HINT_RESET_ZOOM);
	m_bRunning = true;
	return true;
}

int CVilkoretApp::ExitInstance()
{
	if (!m_bRunning)
		return 0;
	m_bRunning = false;
	if (m_pSoundSetup)
		m_pSoundSetup->Close();
	if (wxConfigBase* pConfig = wxConfigBase::Get(false)) {
		m_rSettings.Write(*pConfig);
		if (m_pDocManager) {
			pConfig->SetPath(kszRecentFiles);
			m_pDocManager->FileHistorySave(*pConfig);
			pConfig->SetPath("/");
		}
		pConfig->Flush();
	}
	tear_down();
	return 0;
}

void CVilkoretApp::tear_down()
{
	// The main window and the document first: they hold the plug-ins'
	// objects.
	if (CMainFrame* pFrame = CMainFrame::Get()) {
		if (m_pDocManager)
			m_pDocManager->Clear(true);
		delete pFrame;
	}
	if (m_pDocManager) {
		m_pDocManager->Clear(true);
		delete m_pDocManager;
		m_pDocManager = nullptr;
	}
	// The documents' music players are gone with the documents.
	if (m_pSoundSetup)
		m_pSoundSetup->Close();
	m_pSoundSetup.reset();
	m_pSound.reset();
	m_pAudio.reset();
	if (m_pHost) {
		CDocumentHost::SetApplicationHost(nullptr);
		CAppServices::SetApplicationServices(nullptr);
		m_pHost.reset();
	}
	m_pRegistry.reset();
	if (m_bOwnConfig) {
		delete wxConfigBase::Set(nullptr);
		m_bOwnConfig = false;
	}
}
