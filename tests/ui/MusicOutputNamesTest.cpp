// The output list of the Demo Properties' music page names the SDL audio
// drivers the stored output types play through.
#include <cstring>
#include <memory>

#include <wx/statbox.h>

#include "DialogTestSupport.h"
#include "app/DocumentTestSupport.h"
#include "app/SoundSystem.h"
#include "ui/dialogs/CPrefPages.h"
#include "ui/dialogs/DemoPropertiesSheet.h"

namespace {

class MusicOutputNamesTest : public DocTest
{
protected:
	MusicOutputNamesTest()
	{
		m_pDoc.reset(new CVilkoretDoc(&m_rHost, &m_rHost));
		m_pDoc->OnNewDocument();
	}

	ScriptedDialogsC m_rDialogs;
	std::unique_ptr<CVilkoretDoc> m_pDoc;
};

}

TEST_F(MusicOutputNamesTest, EachItemNamesTheDriverOfTheTypeItStoresInTheStoredOrder)
{
	// Item, the output type it stores, the SDL driver that type opens (null:
	// SDL's own choice) and the name shown.
	struct RowS
	{
		int m_iItem;
		int32_t m_i32Output;
		const char* m_szDriver;
		const char* m_szShown;
	};
	const RowS aRows[] = {
		{ 0, SOUND_OUTPUT_DSOUND, nullptr, "Default" },
		{ 1, SOUND_OUTPUT_WINMM, "alsa", "ALSA" },
		{ 2, SOUND_OUTPUT_A3D, "pulseaudio", "PulseAudio" },
	};
	m_rHost.m_rSoundDrivers = { "Device" };
	m_rHost.m_rSoundSettings = SoundSettingsS{ SOUND_OUTPUT_A3D, 0, 4, 44100 };
	m_rDialogs.Expect("Demo Properties", [&aRows, this](wxDialog* pDialog) {
		run_pending();
		CPrefDlg* pSheet = static_cast<CPrefDlg*>(pDialog);
		pSheet->OnPageChange(3);
		wxChoice* pOutputs = pSheet->GetPage(3)->GetChoice(CPrefMusicDlg::IDC_OUTPUT);
		EXPECT_EQ(items_of(pOutputs), (std::vector<std::string>{ "Default", "ALSA", "PulseAudio" }));
		// The groups are titled for what they hold, no sound library's name.
		std::vector<std::string> rGroups;
		for (wxWindow* pChild : pSheet->GetPage(3)->GetChildren())
			if (wxStaticBox* pBox = dynamic_cast<wxStaticBox*>(pChild))
				rGroups.push_back(pBox->GetLabel().ToStdString());
		EXPECT_EQ(rGroups, (std::vector<std::string>{ "Music File", "Sound" }));
		// The stored type shows its driver's name.
		EXPECT_EQ(pOutputs->GetStringSelection(), "PulseAudio");
		for (const RowS& r : aRows) {
			pick(pOutputs, r.m_iItem);
			EXPECT_EQ(m_rHost.m_rSoundOutputs.back(), r.m_i32Output) << r.m_szShown;
			const char* szDriver = "unset";
			EXPECT_TRUE(SoundSystem::GetOutputDriver(r.m_i32Output, szDriver)) << r.m_szShown;
			EXPECT_TRUE(r.m_szDriver ? szDriver && std::strcmp(szDriver, r.m_szDriver) == 0 : szDriver == nullptr)
				<< r.m_szShown;
			EXPECT_EQ(pOutputs->GetString((unsigned)r.m_iItem), r.m_szShown);
			EXPECT_EQ(OutputName(r.m_i32Output), r.m_szShown);
		}
		pick(pOutputs, 1);
		return press(pSheet, wxID_OK);
	});
	EXPECT_EQ(RunDemoProperties(nullptr, m_pDoc.get()), wxID_OK);
	ASSERT_FALSE(m_rHost.m_rSoundSets.empty());
	EXPECT_EQ(m_rHost.m_rSoundSets.back().m_i32Output, SOUND_OUTPUT_WINMM);
	// No Windows sound system is named anywhere in the list.
	for (const std::string& sName : OutputNames())
		for (const char* szWindows : { "Direct Sound", "WaveOut", "A3D" })
			EXPECT_EQ(sName.find(szWindows), std::string::npos) << sName;
}
