/*
 * Sets up the world each document test runs in. FakeHostC serves both host interfaces: every call
 * is stored in public vectors, and every answer comes from public fields the test fills in
 * beforehand. FakeMusicPlayerC writes its opens, closes and mutes back into that host, so a test
 * reads the player's history from the host alone. DocTest owns the scratch folder, registry and
 * host. Its constructor gives the host the registry before any document is built, and its
 * destructor removes the wxConfig before the members go away.
 */
#pragma once
// What the document tests run the document with: a host that records what
// the document shows and answers its questions (with a music player that
// records what the document plays, and a clock moved by hand), and a
// fixture that registers the stand-ins of common/DocumentFakes.h with the
// shared file effect and points wxConfig at a scratch file.
#include <cstdint>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/config.h>
#include <wx/defs.h>
#include <wx/fileconf.h>

#include "app/CAppServices.h"
#include "app/CDocumentHost.h"
#include "app/CVilkoretDoc.h"
#include "app/MusicFile.h"
#include "app/MusicPlayer.h"
#include "app/SceneImportC.h"
#include "app/SoundSetup.h"
#include "common/ByteIO.h"
#include "common/DocumentFakes.h"
#include "SoundTestSupport.h"
#include "common/FileEffectC.h"
#include "common/StubDevices.h"
#include "common/TempDir.h"
#include "common/TestEffectC.h"
#include "common/TestImportableC.h"
#include "sdk/ControllerC.h"
#include "sdk/DeviceContextC.h"
#include "sdk/FileHandleC.h"
#include "sdk/FileKeyC.h"
#include "sdk/FileListC.h"
#include "sdk/FileParamC.h"
#include "sdk/GUIDrawInterfaceC.h"
#include "sdk/GraphicsDeviceC.h"
#include "sdk/ImportInterfaceC.h"
#include "sdk/LayerC.h"
#include "sdk/SceneC.h"
#include "sdk/TimeContextC.h"
#include "sdk/UndoC.h"
#include "sdk/ViewportInterfaceC.h"

// ---------------------------------------------------------------------------
// The host

class FakeHostC;

// Opens whatever the host lets it, and records it in the host.
class FakeMusicPlayerC : public MusicPlayer
{
public:
	// The host is held by a plain pointer and not owned. Open, Close and SetMute write into it, so
	// the host must outlive the player.
	explicit FakeMusicPlayerC(FakeHostC* pHost) : m_pHost(pHost) {}
	bool Open(const char* szPath) override;
	void Close() override;
	bool IsOpen() const override { return m_bOpen; }
	MusicFile* GetFile() override { return m_pFile.get(); }
	// Play starts nothing. The reported time moves only through SetTime.
	int32_t Play() override { return m_bOpen ? 0 : -1; }
	void Stop() override {}
	void SetTime(int64_t i64Milliseconds) override { m_i64Time = i64Milliseconds; }
	// Returns the last value given to SetTime, or 0 before any. It never advances by itself.
	int64_t GetTime() override { return m_i64Time; }
	void SetMute(bool bMute) override;

private:
	FakeHostC* m_pHost;
	bool m_bOpen = false;
	// The file, when the path names one: the waveform is read from it.
	std::unique_ptr<MusicFile> m_pFile;
	int64_t m_i64Time = 0;
};

class FakeHostC : public CDocumentHost, public CAppServices
{
public:
	struct BoxS
	{
		std::string m_sText;
		std::string m_sCaption;
		long m_lStyle;
	};

	// Every box is recorded. Answers queued in m_rAnswers are used in order; once the queue is
	// empty, yes/no boxes get wxNO and others wxOK. For example, with {wxYES} queued, two yes/no
	// boxes get wxYES and then wxNO.
	int MessageBox(const char* szText, const char* szCaption, long lStyle) override
	{
		m_rBoxes.push_back(BoxS{ szText, szCaption, lStyle });
		if (!m_rAnswers.empty()) {
			const int iAnswer = m_rAnswers.front();
			m_rAnswers.pop_front();
			return iAnswer;
		}
		return (lStyle & wxYES_NO) ? wxNO : wxOK;
	}
	// Recorded as "initial|filter". An empty m_sSaveAnswer acts as a cancel and leaves rPath
	// untouched.
	bool PromptSaveFile(const char* szInitialPath, const char* szFilter, std::string& rPath) override
	{
		m_rSavePrompts.push_back(std::string(szInitialPath) + "|" + szFilter);
		if (m_sSaveAnswer.empty())
			return false;
		rPath = m_sSaveAnswer;
		return true;
	}
	// The record starts with "save|" or "open|", then the initial path. An empty m_sDocumentAnswer
	// cancels.
	bool PromptDocumentPath(bool bSave, const char* szInitialPath, std::string& rPath) override
	{
		m_rDocumentPrompts.push_back(std::string(bSave ? "save|" : "open|") + szInitialPath);
		if (m_sDocumentAnswer.empty())
			return false;
		rPath = m_sDocumentAnswer;
		return true;
	}
	// The open-file dialogs shown, each answered by m_fOpenFiles (cancelled
	// without one).
	bool PromptOpenFiles(OpenFilesS& rPrompt) override
	{
		m_rOpenPrompts.push_back(rPrompt);
		// The prompt is recorded before it is answered, so cancelled dialogs appear in
		// m_rOpenPrompts too.
		return m_fOpenFiles && m_fOpenFiles(rPrompt);
	}
	bool ChooseImporter(const char* szMessage, const std::vector<ImporterRowS>& rRows, int32_t& rChosen) override
	{
		m_rImporterChoices.push_back(ImporterChoiceS{ szMessage, rRows });
		// rChosen is written even when m_bImporterOk reports a cancel.
		rChosen = m_i32ImporterAnswer;
		return m_bImporterOk;
	}
	bool EditSceneProperties(ScenePropertiesS&) override { return m_bScenePropertiesOk; }
	void EditDemoProperties(CVilkoretDoc* pDoc) override
	{
		// Counted whether or not a hook is set.
		m_iDemoProperties++;
		if (m_fDemoProperties)
			m_fDemoProperties(pDoc);
	}
	void ShowRecursionError(const char* szText, const std::vector<SceneRefItemS>& rStack) override
	{
		m_rRecursionErrors.push_back(RecursionS{ szText, rStack });
	}
	void RefreshMainFrame(int32_t i32Hint, int32_t i32Skip) override
	{
		// Hints and skips are pushed together, so index i of each vector belongs to the same
		// refresh.
		m_rHints.push_back(i32Hint);
		m_rSkips.push_back(i32Skip);
	}
	// The document hands this to the device and never looks inside it.
	wxWindow* GetViewWindow() override { return m_bHasView ? reinterpret_cast<wxWindow*>(&m_iViewToken) : nullptr; }
	void GetViewClientSize(int32_t& i32Width, int32_t& i32Height) override
	{
		i32Width = m_i32ClientWidth;
		i32Height = m_i32ClientHeight;
	}
	PluginClassRegistryC* GetPluginRegistry() override { return m_pRegistry; }
	ClassIdC GetDefaultDeviceId() override { return m_rDefaultDevice; }
	void SetDefaultDevice(const char* szName, const ClassIdC& rId) override
	{
		m_sDefaultDeviceName = szName;
		m_rDefaultDevice = rId;
		m_iDefaultDeviceSets++;
	}
	std::string GetSwatchPath() override { return m_sSwatchPath; }
	void SetSwatchPath(const char* szPath) override { m_sSwatchPath = szPath; }
	// Kind 4 is the swatch file, as the application keeps it.
	// Kind 2, the import folder, kept as given.
	std::string GetCurrentDir(int iKind) override
	{
		// Any kind other than DIR_SWATCH or DIR_IMPORT reads as an empty string, and SetCurrentDir
		// ignores it.
		return iKind == DIR_SWATCH ? m_sSwatchPath : iKind == DIR_IMPORT ? m_sImportDir : std::string();
	}
	void SetCurrentDir(int iKind, const char* szPath) override
	{
		if (iKind == DIR_SWATCH)
			m_sSwatchPath = szPath;
		if (iKind == DIR_IMPORT)
			m_sImportDir = szPath;
	}
	CommonDialogC* CreateColorDialog() override { return m_fColorDialog ? m_fColorDialog() : nullptr; }
	void ShowWaitCursor(bool bShow) override { m_rWaitCursor.push_back(bShow); }
	// A set m_fSoundOn takes precedence over m_bSoundOn. DocMusicTest uses this to follow its real
	// SoundSystem.
	bool IsSoundInitialized() override { return m_fSoundOn ? m_fSoundOn() : m_bSoundOn; }
	MusicPlayer* CreateMusicPlayer() override
	{
		// Each call makes a new player that the caller owns. A set m_fCreatePlayer replaces the
		// fake player entirely.
		return m_fCreatePlayer ? m_fCreatePlayer() : new FakeMusicPlayerC(this);
	}
	SteadyClock* GetSteadyClock() override { return &m_rClock; }
	// The sound settings: kept here, or by a real sound setup when a test
	// gives one.
	SoundSettingsS GetSoundSettings() override
	{
		// With a SoundSetup attached, its settings win. m_rSoundSettings is then only a record of
		// the last SetSoundSettings.
		return m_pSoundSetup ? m_pSoundSetup->GetSoundSettings() : m_rSoundSettings;
	}
	void CloseSound() override
	{
		m_iSoundCloses++;
		if (m_pSoundSetup)
			m_pSoundSetup->Close();
	}
	bool SetSoundSettings(const SoundSettingsS& rSettings) override
	{
		m_rSoundSets.push_back(rSettings);
		m_rSoundSettings = rSettings;
		// Recorded and kept before being passed on. Without a setup, the change always succeeds.
		return m_pSoundSetup ? m_pSoundSetup->SetSoundSettings(rSettings) : true;
	}
	void SetSoundOutput(int32_t i32Output) override { m_rSoundOutputs.push_back(i32Output); }
	int32_t GetSoundDriverCount() override { return (int32_t)m_rSoundDrivers.size(); }
	// at() throws std::out_of_range for an index outside m_rSoundDrivers.
	std::string GetSoundDriverName(int32_t i32Driver) override { return m_rSoundDrivers.at((size_t)i32Driver); }

	// Returns the same token pointer as GetViewWindow, even when m_bHasView is false, so tests can
	// compare against it.
	wxWindow* view_window() { return reinterpret_cast<wxWindow*>(&m_iViewToken); }
	// The boxes with this caption.
	int count_boxes(const char* szCaption) const
	{
		int n = 0;
		// Counts only captions that match exactly.
		for (const BoxS& rBox : m_rBoxes)
			n += rBox.m_sCaption == szCaption;
		return n;
	}

	struct ImporterChoiceS
	{
		std::string m_sMessage;
		std::vector<ImporterRowS> m_rRows;
	};
	struct RecursionS
	{
		std::string m_sText;
		std::vector<SceneRefItemS> m_rStack;
	};

	std::vector<BoxS> m_rBoxes;
	std::vector<RecursionS> m_rRecursionErrors;
	std::deque<int> m_rAnswers;
	std::vector<OpenFilesS> m_rOpenPrompts;
	std::function<bool(OpenFilesS&)> m_fOpenFiles;
	std::vector<ImporterChoiceS> m_rImporterChoices;
	int32_t m_i32ImporterAnswer = -1;
	bool m_bImporterOk = false;
	bool m_bScenePropertiesOk = false;
	std::string m_sImportDir;
	std::vector<std::string> m_rSavePrompts;
	std::string m_sSaveAnswer;
	std::vector<std::string> m_rDocumentPrompts;
	std::string m_sDocumentAnswer;
	int m_iDemoProperties = 0;
	std::function<void(CVilkoretDoc*)> m_fDemoProperties;
	std::vector<int32_t> m_rHints;
	std::vector<int32_t> m_rSkips;
	bool m_bHasView = true;
	int m_iViewToken = 0;
	int32_t m_i32ClientWidth = 800;
	int32_t m_i32ClientHeight = 600;
	PluginClassRegistryC* m_pRegistry = nullptr;
	// The device class the document falls back to unless a test changes it through
	// SetDefaultDevice.
	ClassIdC m_rDefaultDevice = CLASS_OPENGL_DEVICE;
	std::string m_sDefaultDeviceName;
	int m_iDefaultDeviceSets = 0;
	std::string m_sSwatchPath;
	std::function<CommonDialogC*()> m_fColorDialog;
	std::vector<bool> m_rWaitCursor;
	// Sound, and the fake player's records.
	bool m_bSoundOn = true;
	std::function<bool()> m_fSoundOn;
	std::function<MusicPlayer*()> m_fCreatePlayer;
	FakeClockC m_rClock;
	// Every path handed to a fake player's Open, including refused ones.
	std::vector<std::string> m_rMusicLoads;
	// When false, fake players refuse every Open.
	bool m_bMusicLoads = true;
	// Counts only closes of an open player.
	int m_iMusicUnloads = 0;
	// Every SetMute value from fake players, in call order.
	std::vector<bool> m_rMutes;
	SoundSettingsS m_rSoundSettings;
	SoundSetup* m_pSoundSetup = nullptr;
	int m_iSoundCloses = 0;
	std::vector<SoundSettingsS> m_rSoundSets;
	std::vector<int32_t> m_rSoundOutputs;
	std::vector<std::string> m_rSoundDrivers;
};

// The path is recorded before the refusal check. A refused Open returns before Close, so any music
// already open stays open. Success depends only on m_bMusicLoads: the error code from
// MusicFile::Open is dropped, and only m_pFile shows whether the file was read.
inline bool FakeMusicPlayerC::Open(const char* szPath)
{
	m_pHost->m_rMusicLoads.push_back(szPath);
	if (!m_pHost->m_bMusicLoads)
		return false;
	Close();
	m_bOpen = true;
	int32_t i32Error = 0;
	m_pFile = MusicFile::Open(szPath, i32Error);
	return true;
}

// A second Close in a row adds no unload, because m_bOpen is already false.
inline void FakeMusicPlayerC::Close()
{
	if (m_bOpen)
		m_pHost->m_iMusicUnloads++;
	m_bOpen = false;
	m_pFile.reset();
}

inline void FakeMusicPlayerC::SetMute(bool bMute)
{
	m_pHost->m_rMutes.push_back(bMute);
}

// ---------------------------------------------------------------------------
// Helpers

// Runs the rest of a scope in another working directory.
class WorkingDir
{
public:
	// The old directory is captured in the initializer, before the change, so the destructor can
	// go back to it.
	explicit WorkingDir(const std::filesystem::path& rPath) : m_rOld(std::filesystem::current_path())
	{
		std::filesystem::current_path(rPath);
	}
	~WorkingDir() { std::filesystem::current_path(m_rOld); }

private:
	std::filesystem::path m_rOld;
};

// Compares against the importable's filename when the handle has one, and otherwise against the
// handle's own name. Returns the first match in list order, or null when none matches.
inline FileHandleC* find_entry(CVilkoretDoc& rDoc, const char* szName)
{
	FileListC* pList = rDoc.GetFileList();
	for (int32_t i = 0; i < pList->get_file_count(); i++) {
		FileHandleC* pHandle = pList->get_file(i);
		ImportableC* pImportable = pHandle->get_importable();
		const std::string sName = pImportable ? pImportable->get_filename() : pHandle->get_name();
		if (sName == szName)
			return pHandle;
	}
	return nullptr;
}

// Registry, host, scratch folder and configuration of one test.
class DocTest : public ::testing::Test
{
protected:
	DocTest()
	{
		// These FakeDeviceC counters are static and would otherwise carry over from the previous
		// test.
		FakeDeviceC::inits() = 0;
		FakeDeviceC::init_result() = true;
		m_rClasses.register_in(m_rRegistry);
		m_rHost.m_pRegistry = &m_rRegistry;
		// Set returns the config it replaces, which is deleted here. Config writes then go to a
		// file in this test's scratch folder.
		delete wxConfigBase::Set(new wxFileConfig(wxEmptyString, wxEmptyString, m_rDir.file("config.ini"),
			wxEmptyString, wxCONFIG_USE_LOCAL_FILE));
	}
	// Runs before the members are destroyed, so the file config is gone before m_rDir is.
	~DocTest() override { delete wxConfigBase::Set(nullptr); }

	static StoredImportableC* file_named(const char* szName, ClassIdC rClass = ClassIdC(0x7e57, 1),
		SuperClassIdC rSuper = SUPERCLASS_IMPORT)
	{
		// Defaults to an import class id; callers pass their own class and superclass to stand for
		// other kinds.
		return stored_file_named(szName, rClass, rSuper);
	}

	TempDir m_rDir;
	PluginClassRegistryC m_rRegistry;
	FakeHostC m_rHost;
	DocumentClassesS m_rClasses;
	// Binds to a member of m_rClasses. This is valid only because m_rClasses is declared, and so
	// built, before this reference.
	StoredImportDescC& m_rImportDesc = m_rClasses.m_rImportDesc;
};
