/*
 * Maps the Demo Properties lists' indices to stored values and back, and moves values between a
 * document and a DemoPropertiesS. Open reads the device, music, sound settings, comments and the
 * main scene's layout and timing into the struct, keeps the opening sound settings, music path and
 * duration, and closes sound. Commit writes the layout to the main scene and the timing to each
 * scene in the file list and then the main scene, followed by music, comments, duration, sound
 * settings and the graphics device. Cancel only hands the kept sound settings back.
 */
#include "app/DemoProperties.h"

#include <cstdio>
#include <cstring>

#include "app/CAppServices.h"
#include "app/CDocumentHost.h"
#include "app/CVilkoretDoc.h"
#include "app/DocumentClasses.h"
#include "app/DurationText.h"
#include "app/SoundSystem.h"
#include "sdk/ClassDescC.h"
#include "sdk/FileHandleC.h"
#include "sdk/FileListC.h"
#include "sdk/GraphicsDeviceC.h"
#include "sdk/PluginClassRegistryC.h"
#include "sdk/SceneC.h"

namespace {

// Each array's position is the index a page list shows, and its element is the stored value;
// kaOutputs and kaMixers are not in value order, so mixer index 0 stands for stored mixer 4.
const int32_t kaAccuracies[] = { 1, 2, 4, 8, 16, 32 };
const int32_t kaOutputs[] = { 2, 1, 3 };
const int32_t kaMixers[] = { 4, 1, 2, 3, 5, 6, 7 };
const int32_t kaRates[] = { 8000, 11025, 22050, 44100, 48000 };

// The names the SDL audio drivers of the output list go by; others show
// SDL's own name.
struct DriverTitleS
{
	const char* m_szDriver;
	const char* m_szTitle;
};
const DriverTitleS kaDriverTitles[] = {
	{ "alsa", "ALSA" },
	{ "pulseaudio", "PulseAudio" },
};

// Linear search for the first match; a value not in the array gives -1, so rate 96000 gives -1.
template <size_t N> int32_t index_of(const int32_t (&aValues)[N], int32_t i32Value)
{
	for (size_t i = 0; i < N; i++)
		if (aValues[i] == i32Value)
			return (int32_t)i;
	return -1;
}

// Bounds-checked read: index 5 of kaRates, which has five entries, falls outside and yields
// i32None.
template <size_t N> int32_t value_at(const int32_t (&aValues)[N], int32_t i32Index, int32_t i32None)
{
	return i32Index >= 0 && i32Index < (int32_t)N ? aValues[i32Index] : i32None;
}

// The same bounds check for a timing list, whose items can grow through ItemIndexOf.
int32_t item_at(const std::vector<int32_t>& rItems, int32_t i32Index, int32_t i32None)
{
	return i32Index >= 0 && i32Index < (int32_t)rItems.size() ? rItems[(size_t)i32Index] : i32None;
}

// Items 1 to i32Count, so counted(16) gives 1 to 16; a count of zero or less gives an empty list.
std::vector<int32_t> counted(int32_t i32Count)
{
	std::vector<int32_t> r;
	for (int32_t i = 1; i <= i32Count; i++)
		r.push_back(i);
	return r;
}

// No selection keeps what the main scene had.
void set_timing(SceneC* pScene, const DemoPropertiesS& r, SceneC* pMain)
{
	// Beats per minute is written as typed; only the three list values have a fallback.
	pScene->set_bpm(r.m_i32BeatsPerMinute);
	// The fallback is read from the main scene, so with no selection every scene gets the main
	// scene's current value, not the value it had itself.
	pScene->set_quarter_notes_per_beat(r.QuarterNotes(pMain->get_quarter_notes_per_beat()));
	pScene->set_beats_per_measure(r.BeatsPerMeasure(pMain->get_beats_per_measure()));
	pScene->set_edit_accuracy(r.Accuracy(pMain->get_edit_accuracy()));
}

}

DemoPropertiesS::DemoPropertiesS()
	: m_aQuarterNotesItems(counted(16)), m_aBeatsPerMeasureItems(counted(16)),
	  m_aAccuracyItems(std::begin(kaAccuracies), std::end(kaAccuracies))
{
}

int32_t DemoPropertiesS::QuarterNotes(int32_t i32None) const
{
	return item_at(m_aQuarterNotesItems, m_i32QuarterNotesIndex, i32None);
}

int32_t DemoPropertiesS::BeatsPerMeasure(int32_t i32None) const
{
	return item_at(m_aBeatsPerMeasureItems, m_i32BeatsPerMeasureIndex, i32None);
}

int32_t DemoPropertiesS::Accuracy(int32_t i32None) const
{
	return item_at(m_aAccuracyItems, m_i32AccuracyIndex, i32None);
}

int32_t OutputIndexOf(int32_t i32Output)
{
	return index_of(kaOutputs, i32Output);
}

int32_t OutputOfIndex(int32_t i32Index)
{
	return value_at(kaOutputs, i32Index, -1);
}

int32_t MixerIndexOf(int32_t i32Mixer)
{
	return index_of(kaMixers, i32Mixer);
}

int32_t MixerOfIndex(int32_t i32Index)
{
	return value_at(kaMixers, i32Index, -1);
}

int32_t RateIndexOf(int32_t i32Rate)
{
	return index_of(kaRates, i32Rate);
}

int32_t RateOfIndex(int32_t i32Index)
{
	return value_at(kaRates, i32Index, -1);
}

std::string OutputName(int32_t i32Output)
{
	const char* szDriver = nullptr;
	// A failed lookup gives the empty text; a null driver name is shown as "Default", a known name
	// gets its title from kaDriverTitles, and any other name is shown as SDL gives it.
	if (!SoundSystem::GetOutputDriver(i32Output, szDriver))
		return std::string();
	if (!szDriver)
		return "Default";
	for (const DriverTitleS& rTitle : kaDriverTitles)
		if (std::strcmp(rTitle.m_szDriver, szDriver) == 0)
			return rTitle.m_szTitle;
	return szDriver;
}

std::vector<std::string> OutputNames()
{
	std::vector<std::string> r;
	// One name per kaOutputs entry, so name i lines up with OutputOfIndex(i).
	for (int32_t i32Output : kaOutputs)
		r.push_back(OutputName(i32Output));
	return r;
}

std::vector<std::string> MixerNames()
{
	// Seven texts in kaMixers order: item 0, "Autodetect", stores mixer 4.
	return { "Autodetect", "No Interpolation - Non MMX", "No Interpolation - Pentium MMX",
		"No Interpolation - P6/P2/P3+ MMX", "Interpolation - FPU", "Interpolation - Pentium MMX",
		"Interpolation - P6/P2/P3+ MMX" };
}

std::vector<std::string> RateNames()
{
	return ItemNames(std::vector<int32_t>(std::begin(kaRates), std::end(kaRates)));
}

std::vector<std::string> ItemNames(const std::vector<int32_t>& rItems)
{
	std::vector<std::string> r;
	for (int32_t i32Value : rItems)
		r.push_back(std::to_string(i32Value));
	return r;
}

// Appending changes the caller's list, so the control's items must be built from it after this
// call; beats per measure 20, which is not in 1 to 16, gets index 16.
int32_t ItemIndexOf(std::vector<int32_t>& rItems, int32_t i32Value)
{
	for (size_t i = 0; i < rItems.size(); i++)
		if (rItems[i] == i32Value)
			return (int32_t)i;
	rItems.push_back(i32Value);
	return (int32_t)rItems.size() - 1;
}

std::string DemoFpsText(int32_t i32BeatsPerMinute, int32_t i32QuarterNotesPerBeat, int32_t i32Accuracy)
{
	// The product in 32 bits as the page always took it; wrapping is done
	// unsigned so that it stays defined.
	const int32_t i32Product = (int32_t)((uint32_t)i32Accuracy * (uint32_t)i32QuarterNotesPerBeat
		* (uint32_t)i32BeatsPerMinute);
	char szText[64];
	std::snprintf(szText, sizeof(szText), "%.2f FPS", (double)i32Product / 60.0);
	return szText;
}

DemoPropertiesEdit::DemoPropertiesEdit(CVilkoretDoc* pDoc) : m_pDoc(pDoc)
{
}

DemoPropertiesS DemoPropertiesEdit::Open()
{
	DemoPropertiesS r;
	CAppServices* pServices = m_pDoc->GetServices();
	GraphicsDeviceC* pDevice = m_pDoc->GetGraphicsDevice();
	// With no device yet, the page starts on the services' default device class.
	r.m_rDevice = pDevice ? pDevice->get_class_id() : pServices->GetDefaultDeviceId();

	// Kept so that Commit can hand the opening path to ApplyMusicPath after the new path is set.
	m_sOpeningMusicPath = m_pDoc->GetMusicPath();
	r.m_sMusicPath = m_sOpeningMusicPath;
	r.m_i32ShowWaveform = m_pDoc->GetShowWaveform() ? 1 : 0;
	// Kept whole: Commit starts from these settings and overwrites only the fields whose index
	// maps to a value, and Cancel hands them back unchanged.
	m_rSound = pServices->GetSoundSettings();
	r.m_i32OutputIndex = OutputIndexOf(m_rSound.m_i32Output);
	// The stored device when the list has it; the page checks it against
	// the drivers it lists.
	r.m_i32DriverIndex = m_rSound.m_i32Driver;
	r.m_i32MixerIndex = MixerIndexOf(m_rSound.m_i32Mixer);
	r.m_i32RateIndex = RateIndexOf(m_rSound.m_i32Rate);
	// Closed while the sheet is open, so the Music page can change the output.
	pServices->CloseSound();

	r.m_sComments = m_pDoc->GetComments();

	SceneC* pScene = m_pDoc->GetMainScene();
	r.m_i32Width = pScene->get_width();
	r.m_i32Height = pScene->get_height();
	r.m_rColor = *pScene->get_layout_color();
	r.m_i32BeatsPerMinute = pScene->get_bpm();
	// A stored value that is not among the items is appended, so these three indices are never -1
	// after Open.
	r.m_i32QuarterNotesIndex = ItemIndexOf(r.m_aQuarterNotesItems, pScene->get_quarter_notes_per_beat());
	r.m_i32BeatsPerMeasureIndex = ItemIndexOf(r.m_aBeatsPerMeasureItems, pScene->get_beats_per_measure());
	r.m_i32AccuracyIndex = ItemIndexOf(r.m_aAccuracyItems, pScene->get_edit_accuracy());
	const TimeBase rTime(pScene->get_bpm(), pScene->get_quarter_notes_per_beat(), pScene->get_beats_per_measure(),
		pScene->get_edit_accuracy(), pScene->get_duration());
	// Kept for Commit, which passes it to ReadDurationText along with the edited text.
	m_i32OpeningDuration = pScene->get_duration();
	r.m_sDuration = rTime.FormatDuration(m_i32OpeningDuration);
	return r;
}

void DemoPropertiesEdit::Commit(const DemoPropertiesS& r)
{
	CAppServices* pServices = m_pDoc->GetServices();
	SceneC* pMain = m_pDoc->GetMainScene();
	pMain->set_width(r.m_i32Width);
	pMain->set_height(r.m_i32Height);
	pMain->set_layout_color(r.m_rColor);
	FileListC* pList = m_pDoc->GetFileList();
	// Only files whose importable is a scene get the timing; null handles and a missing file list
	// are skipped.
	for (int32_t i = 0; pList && i < pList->get_file_count(); i++) {
		FileHandleC* pHandle = pList->get_file(i);
		if (SceneC* pScene = pHandle ? scene_of(pHandle->get_importable()) : nullptr)
			set_timing(pScene, r, pMain);
	}
	// The main scene gets its own values as fallback, so an unselected list leaves its value as it
	// was.
	set_timing(pMain, r, pMain);

	m_pDoc->SetMusicPath(r.m_sMusicPath.c_str());
	m_pDoc->SetShowWaveform(r.m_i32ShowWaveform != 0);
	m_pDoc->SetComments(r.m_sComments.c_str());

	// Built after set_timing, so the duration text is read with the committed timing, not the
	// opening one.
	const TimeBase rTime(pMain->get_bpm(), pMain->get_quarter_notes_per_beat(), pMain->get_beats_per_measure(),
		pMain->get_edit_accuracy(), pMain->get_duration());
	pMain->set_duration(ReadDurationText(rTime, r.m_sDuration, m_i32OpeningDuration));

	SoundSettingsS rSound = m_rSound;
	// An index with no entry (-1 or past the end) keeps the opening value; the driver index is
	// copied as it is, -1 included.
	if (OutputOfIndex(r.m_i32OutputIndex) >= 0)
		rSound.m_i32Output = OutputOfIndex(r.m_i32OutputIndex);
	rSound.m_i32Driver = r.m_i32DriverIndex;
	if (MixerOfIndex(r.m_i32MixerIndex) >= 0)
		rSound.m_i32Mixer = MixerOfIndex(r.m_i32MixerIndex);
	if (RateOfIndex(r.m_i32RateIndex) >= 0)
		rSound.m_i32Rate = RateOfIndex(r.m_i32RateIndex);
	pServices->SetSoundSettings(rSound);

	// Runs after the new path and the sound settings are set, and is given the path the sheet
	// opened with.
	m_pDoc->ApplyMusicPath(m_sOpeningMusicPath.c_str());

	// A change of device is requested only for a class other than the services' default; choosing
	// the default leaves the current device in place.
	if (r.m_rDevice != pServices->GetDefaultDeviceId())
		m_pDoc->ChangeGraphicsDevice(r.m_rDevice);
}

void DemoPropertiesEdit::Cancel()
{
	m_pDoc->GetServices()->SetSoundSettings(m_rSound);
}

void DemoPropertiesEdit::SetSoundOutput(int32_t i32OutputIndex)
{
	const int32_t i32Output = OutputOfIndex(i32OutputIndex);
	// An out-of-range index leaves the output unchanged.
	if (i32Output >= 0)
		m_pDoc->GetServices()->SetSoundOutput(i32Output);
}

std::vector<std::string> DemoPropertiesEdit::GetSoundDriverNames()
{
	CAppServices* pServices = m_pDoc->GetServices();
	std::vector<std::string> r;
	const int32_t i32Count = pServices->GetSoundDriverCount();
	for (int32_t i = 0; i < i32Count; i++)
		r.push_back(pServices->GetSoundDriverName(i));
	return r;
}

std::vector<DeviceChoiceS> DemoPropertiesEdit::GetDeviceChoices()
{
	std::vector<DeviceChoiceS> r;
	PluginClassRegistryC* pRegistry = m_pDoc->GetServices()->GetPluginRegistry();
	// A missing registry lists no devices; each choice keeps its position in the whole registry,
	// not in the returned list.
	const int iCount = pRegistry ? pRegistry->get_classdesc_count() : 0;
	for (int i = 0; i < iCount; i++) {
		PluginClass::ClassDescC* pDesc = pRegistry->get_classdesc(i);
		if (pDesc && pDesc->get_classtype() == CLASS_TYPE_DEVICEDRIVER
			&& pDesc->get_super_class_id() == SUPERCLASS_GRAPHICSDEVICE)
			r.push_back(DeviceChoiceS{ pDesc->get_name(), i, pDesc->get_class_id() });
	}
	return r;
}

void DemoPropertiesEdit::ConfigureDevice(const ClassIdC& rClass)
{
	CDocumentHost* pHost = m_pDoc->GetHost();
	// Without a view window nothing happens, not even the message box.
	if (!pHost->GetViewWindow())
		return;
	GraphicsDeviceC* pDevice = m_pDoc->GetGraphicsDevice();
	// Only an existing device of the chosen class can be configured; a class picked on the page
	// has no instance until Commit.
	if (pDevice && pDevice->get_class_id() == rClass) {
		pDevice->configure();
		return;
	}
	pHost->MessageBox("Selected device is not created yet.\nYou must first commit your current changes.", "Error",
		kErrorBox);
}
