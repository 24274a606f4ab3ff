#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "app/SoundSetup.h"
#include "sdk/ClassIdC.h"
#include "sdk/ColorC.h"

class CVilkoretDoc;

// The values of the Demo Properties pages, as their controls hold them:
// list indices are -1 for no selection.
struct DemoPropertiesS
{
	DemoPropertiesS();
	// The values the timing lists' items stand for, in item order. A stored
	// value without an item gets one at the end, so that OK untouched
	// writes it back.
	std::vector<int32_t> m_aQuarterNotesItems;
	std::vector<int32_t> m_aBeatsPerMeasureItems;
	std::vector<int32_t> m_aAccuracyItems;
	// The chosen items' values; i32None for no selection.
	int32_t QuarterNotes(int32_t i32None) const;
	int32_t BeatsPerMeasure(int32_t i32None) const;
	int32_t Accuracy(int32_t i32None) const;

	// Time and Measures.
	int32_t m_i32BeatsPerMinute = 0;
	int32_t m_i32QuarterNotesIndex = -1;
	int32_t m_i32BeatsPerMeasureIndex = -1;
	int32_t m_i32AccuracyIndex = -1;
	std::string m_sDuration;
	// Layout.
	int32_t m_i32Width = 0;
	int32_t m_i32Height = 0;
	ColorC m_rColor = ColorC(0, 0, 0, 1);
	// Devices: the chosen graphics device class.
	ClassIdC m_rDevice;
	// Music.
	std::string m_sMusicPath;
	int32_t m_i32ShowWaveform = 0;
	int32_t m_i32OutputIndex = -1;
	int32_t m_i32DriverIndex = -1;
	int32_t m_i32MixerIndex = -1;
	int32_t m_i32RateIndex = -1;
	// Comments.
	std::string m_sComments;
};

// The checks of the typed values.
enum { DEMO_MIN_BPM = 1, DEMO_MAX_BPM = 999, DEMO_MIN_LAYOUT = 0, DEMO_MAX_LAYOUT = 10000 };

// The lists' items and the stored values they stand for; an index of no
// entry is -1, and a value with no entry has index -1.
int32_t OutputIndexOf(int32_t i32Output);
int32_t OutputOfIndex(int32_t i32Index);
int32_t MixerIndexOf(int32_t i32Mixer);
int32_t MixerOfIndex(int32_t i32Index);
int32_t RateIndexOf(int32_t i32Rate);
int32_t RateOfIndex(int32_t i32Index);
// The name of the SDL audio driver a stored output type plays through
// ("Default" where SDL chooses); empty for a type with no driver.
std::string OutputName(int32_t i32Output);
// The lists' texts, in index order.
std::vector<std::string> OutputNames();
std::vector<std::string> MixerNames();
std::vector<std::string> RateNames();
// The texts of a timing list's items.
std::vector<std::string> ItemNames(const std::vector<int32_t>& rItems);
// The item of a stored value, added at the end when the list has none.
int32_t ItemIndexOf(std::vector<int32_t>& rItems, int32_t i32Value);

// "%.2f FPS" of the frames an accuracy gives at the timing.
std::string DemoFpsText(int32_t i32BeatsPerMinute, int32_t i32QuarterNotesPerBeat, int32_t i32Accuracy);

// A graphics device driver the Devices page offers.
struct DeviceChoiceS
{
	std::string m_sName;
	int32_t m_i32RegistryIndex;
	ClassIdC m_rClass;
};

// The Demo Properties run on a document, without windows: the pages' values
// read at opening (which closes the sound system), and OK's or Cancel's
// changes. The Music and Devices pages ask it for their lists.
class DemoPropertiesEdit
{
public:
	explicit DemoPropertiesEdit(CVilkoretDoc* pDoc);

	// The values of the pages; closes the sound system until Commit or
	// Cancel.
	DemoPropertiesS Open();
	// OK: the values into the document and the application, in order.
	void Commit(const DemoPropertiesS& rValues);
	// Cancel: the sound system started again with the settings it had.
	void Cancel();

	// Music page: the output whose drivers are listed, and their names.
	void SetSoundOutput(int32_t i32OutputIndex);
	std::vector<std::string> GetSoundDriverNames();
	// Devices page: the graphics device drivers in registry order.
	std::vector<DeviceChoiceS> GetDeviceChoices();
	// "Config..." for the chosen class: the document's device when it is of
	// that class, else the box that asks to commit first.
	void ConfigureDevice(const ClassIdC& rClass);

	const SoundSettingsS& GetOpeningSound() const { return m_rSound; }

private:
	CVilkoretDoc* m_pDoc;
	// The main scene's duration as the page showed it.
	int32_t m_i32OpeningDuration = 0;
	std::string m_sOpeningMusicPath;
	SoundSettingsS m_rSound;
};
