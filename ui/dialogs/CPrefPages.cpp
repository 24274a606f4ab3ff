/*
 * Builds the five pages of the Demo Properties sheet and moves their fields between the controls
 * and the shared DemoPropertiesS. Each page lays out its controls and binds its handlers in
 * BuildControls. DoDataExchange then writes the values into the controls and later reads them
 * back, and OnInitDialog runs after that first write to fill what depends on it. The Time page
 * re-reads itself on each timing change to refresh its frames-per-second readout. The Devices and
 * Music pages get their lists from DemoPropertiesEdit, and the colour, graphics device and music
 * path handlers write the shared values at once rather than at OK.
 */
#include "ui/dialogs/CPrefPages.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/listctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "ui/controls/CColorSwatchButton.h"
#include "ui/dialogs/CFileDialogEx.h"

namespace {

// Takes its place and size in pixels, so the callers convert from dialog units with Dlu and
// DluSize first.
wxButton* add_button(wxWindow* pPage, int iId, const char* szText, const wxPoint& rPos, const wxSize& rSize)
{
	return new wxButton(pPage, iId, szText, rPos, rSize);
}

}

// ---------------------------------------------------------------------------
// Time and Measures

CPrefTimeDlg::CPrefTimeDlg(DemoPropertiesS& rValues) : CPrefSubDlg(IDD), m_rValues(rValues)
{
}

void CPrefTimeDlg::BuildControls()
{
	AddGroup("Time and Measures", 0, 0, 151, 100);
	AddStatic(wxID_ANY, "BPM:", 7, 14, 70, 8);
	AddEdit(IDC_BPM, 80, 12, 40);
	AddStatic(wxID_ANY, "Quarter-notes/Beat:", 7, 31, 70, 8);
	// Each choice lists the names of one shared item table, so the selection index exchanged below
	// is also the index into that table.
	AddChoice(IDC_QUARTER_NOTES, 80, 29, 40, ItemNames(m_rValues.m_aQuarterNotesItems));
	AddStatic(wxID_ANY, "Beats/Measure:", 7, 48, 70, 8);
	AddChoice(IDC_BEATS_PER_MEASURE, 80, 46, 40, ItemNames(m_rValues.m_aBeatsPerMeasureItems));
	AddStatic(wxID_ANY, "Editing accuracy:", 7, 65, 70, 8);
	AddChoice(IDC_ACCURACY, 80, 63, 40, ItemNames(m_rValues.m_aAccuracyItems));
	AddStatic(wxID_ANY, "ticks / quarter-note", 80, 78, 68, 8);
	// The label is replaced by UpdateFps as soon as the page's fields are shown.
	AddStatic(IDC_FPS, "12.33 FPS", 7, 88, 70, 8);
	AddGroup("Duration", 0, 104, 151, 32);
	AddEdit(IDC_DURATION, 7, 117, 60);
	AddStatic(wxID_ANY, "hours:mins:secs", 72, 119, 70, 8);

	// Only the tempo, quarter-notes and accuracy feed the readout, so beats per measure and
	// duration get no handler.
	Bind(wxEVT_TEXT, &CPrefTimeDlg::on_timing_changed, this, IDC_BPM);
	Bind(wxEVT_CHOICE, &CPrefTimeDlg::on_timing_changed, this, IDC_QUARTER_NOTES);
	Bind(wxEVT_CHOICE, &CPrefTimeDlg::on_timing_changed, this, IDC_ACCURACY);
}

void CPrefTimeDlg::DoDataExchange(DataExchange& rDx)
{
	DDX_Int(rDx, GetEdit(IDC_BPM), m_rValues.m_i32BeatsPerMinute);
	// A tempo of 0 would divide every time text by zero.
	if (!m_bLive)
		DDV_MinMaxInt(rDx, m_rValues.m_i32BeatsPerMinute, DEMO_MIN_BPM, DEMO_MAX_BPM);
	// The choices exchange their selection index, not the item's value.
	DDX_ListIndex(rDx, GetChoice(IDC_QUARTER_NOTES), m_rValues.m_i32QuarterNotesIndex);
	DDX_ListIndex(rDx, GetChoice(IDC_BEATS_PER_MEASURE), m_rValues.m_i32BeatsPerMeasureIndex);
	DDX_ListIndex(rDx, GetChoice(IDC_ACCURACY), m_rValues.m_i32AccuracyIndex);
	DDX_Text(rDx, GetEdit(IDC_DURATION), m_rValues.m_sDuration);
}

bool CPrefTimeDlg::OnInitDialog()
{
	UpdateFps();
	return true;
}

void CPrefTimeDlg::UpdateFps()
{
	// m_bLive is set around the read so that an out-of-range tempo typed halfway does not fail the
	// check, and cleared so that the read at OK does check. The readout is then computed from the
	// values as that read left them.
	m_bLive = true;
	UpdateData(true);
	m_bLive = false;
	static_cast<wxStaticText*>(FindWindow(IDC_FPS))
		->SetLabel(DemoFpsText(m_rValues.m_i32BeatsPerMinute, m_rValues.QuarterNotes(0), m_rValues.Accuracy(0)));
}

void CPrefTimeDlg::on_timing_changed(wxCommandEvent&)
{
	UpdateFps();
}

// ---------------------------------------------------------------------------
// Layout

CPrefLayoutDlg::CPrefLayoutDlg(DemoPropertiesS& rValues) : CPrefSubDlg(IDD), m_rValues(rValues)
{
}

// The colour is not part of the exchange: the swatch is set once here, and a pick writes m_rColor
// straight away.
void CPrefLayoutDlg::BuildControls()
{
	AddGroup("Layout Size", 0, 0, 151, 50);
	AddStatic(wxID_ANY, "Width:", 7, 13, 50, 8);
	AddEdit(IDC_WIDTH, 7, 24, 50);
	AddStatic(wxID_ANY, "Height:", 70, 13, 50, 8);
	AddEdit(IDC_HEIGHT, 70, 24, 50);
	AddGroup("Background", 0, 56, 151, 40);
	AddStatic(wxID_ANY, "Color:", 7, 72, 30, 8);
	m_pColor = new CColorSwatchButton(this, IDC_COLOR, Dlu(40, 69), DluSize(40, 14));
	m_pColor->SetColor(m_rValues.m_rColor);
	Bind(wxEVT_BUTTON, &CPrefLayoutDlg::on_color, this, IDC_COLOR);
}

void CPrefLayoutDlg::DoDataExchange(DataExchange& rDx)
{
	DDX_Int(rDx, GetEdit(IDC_WIDTH), m_rValues.m_i32Width);
	DDV_MinMaxInt(rDx, m_rValues.m_i32Width, DEMO_MIN_LAYOUT, DEMO_MAX_LAYOUT);
	DDX_Int(rDx, GetEdit(IDC_HEIGHT), m_rValues.m_i32Height);
	DDV_MinMaxInt(rDx, m_rValues.m_i32Height, DEMO_MIN_LAYOUT, DEMO_MAX_LAYOUT);
}

void CPrefLayoutDlg::on_color(wxCommandEvent&)
{
	// A dismissed colour chooser leaves the stored colour as it was.
	if (m_pColor->PickColor("Choose Background Color"))
		m_rValues.m_rColor = m_pColor->GetColor();
}

// ---------------------------------------------------------------------------
// Devices

CPrefDevicesDlg::CPrefDevicesDlg(DemoPropertiesS& rValues, DemoPropertiesEdit& rEdit)
	: CPrefSubDlg(IDD), m_rValues(rValues), m_rEdit(rEdit)
{
}

void CPrefDevicesDlg::BuildControls()
{
	AddGroup("Graphics Device", 0, 0, 152, 35);
	// Left empty here and filled in OnInitDialog; the page has no DoDataExchange, so the driver
	// reaches the values only through on_driver.
	AddChoice(IDC_DRIVERS, 7, 14, 90, {});
	add_button(this, IDC_CONFIG, "Config...", Dlu(102, 13), DluSize(43, 14));
	AddGroup("Devices", 0, 40, 152, 103);
	new wxListCtrl(this, IDC_DEVICES, Dlu(7, 52), DluSize(138, 66), wxLC_REPORT | wxBORDER_SUNKEN);
	// The list of further devices has nothing to configure.
	add_button(this, IDC_DEVICE_CONFIG, "Config...", Dlu(102, 123), DluSize(43, 14));
	// Only the driver choice and the first Config button get handlers.
	Bind(wxEVT_CHOICE, &CPrefDevicesDlg::on_driver, this, IDC_DRIVERS);
	Bind(wxEVT_BUTTON, &CPrefDevicesDlg::on_config, this, IDC_CONFIG);
}

bool CPrefDevicesDlg::OnInitDialog()
{
	// Each driver carries its registry index as client data. The entry whose class equals the
	// stored device is selected, the last one if several match, and none when none does.
	wxChoice* pDrivers = GetChoice(IDC_DRIVERS);
	pDrivers->Clear();
	// The copy keeps the order of the entries, so a selection index from the choice maps straight
	// back to its class in on_driver.
	m_rChoices = m_rEdit.GetDeviceChoices();
	int iSelection = wxNOT_FOUND;
	for (size_t i = 0; i < m_rChoices.size(); i++) {
		pDrivers->Append(wxString::FromUTF8(m_rChoices[i].m_sName),
			reinterpret_cast<void*>((wxUIntPtr)m_rChoices[i].m_i32RegistryIndex));
		if (m_rChoices[i].m_rClass == m_rValues.m_rDevice)
			iSelection = (int)i;
	}
	pDrivers->SetSelection(iSelection);
	wxListCtrl* pDevices = static_cast<wxListCtrl*>(FindWindow(IDC_DEVICES));
	// Column widths are in pixels.
	pDevices->InsertColumn(0, "Device", wxLIST_FORMAT_LEFT, 135);
	pDevices->InsertColumn(1, "Type", wxLIST_FORMAT_LEFT, 70);
	// Its header and rows are placed for the columns.
	pDevices->SendSizeEvent();
	return true;
}

void CPrefDevicesDlg::on_driver(wxCommandEvent&)
{
	const int iSelection = GetChoice(IDC_DRIVERS)->GetSelection();
	// The range check drops wxNOT_FOUND (-1), which the choice reports when nothing is selected.
	if (iSelection >= 0 && iSelection < (int)m_rChoices.size())
		m_rValues.m_rDevice = m_rChoices[iSelection].m_rClass;
}

void CPrefDevicesDlg::on_config(wxCommandEvent&)
{
	// Configures the device held in the values: the one last chosen, or when nothing was chosen,
	// the one the sheet was loaded with.
	m_rEdit.ConfigureDevice(m_rValues.m_rDevice);
}

// ---------------------------------------------------------------------------
// Music

CPrefMusicDlg::CPrefMusicDlg(DemoPropertiesS& rValues, DemoPropertiesEdit& rEdit)
	: CPrefSubDlg(IDD), m_rValues(rValues), m_rEdit(rEdit)
{
}

void CPrefMusicDlg::BuildControls()
{
	AddGroup("Music File", 0, 0, 151, 45);
	AddEdit(IDC_PATH, 7, 12, 115);
	add_button(this, IDC_BROWSE, "...", Dlu(126, 12), DluSize(18, 12));
	new wxCheckBox(this, IDC_WAVEFORM, "Show waveform", Dlu(7, 29), DluSize(80, 10));
	// Named for what it holds; the settings keep their "FMOD" group.
	AddGroup("Sound", 0, 48, 151, 95);
	AddStatic(wxID_ANY, "Output Driver:", 7, 58, 70, 8);
	// Output, mixer and rate list fixed names; only the sound device list comes from the run.
	AddChoice(IDC_OUTPUT, 7, 67, 137, OutputNames());
	AddStatic(wxID_ANY, "Sound Device:", 7, 81, 70, 8);
	AddChoice(IDC_SOUND_DEVICE, 7, 90, 137, {});
	AddStatic(wxID_ANY, "Mixing Driver:", 7, 104, 70, 8);
	AddChoice(IDC_MIXER, 7, 113, 137, MixerNames());
	AddStatic(wxID_ANY, "Output Rate:", 7, 129, 50, 8);
	AddChoice(IDC_RATE, 60, 127, 84, RateNames());
	// Listed before the fields are shown, so the stored device can be chosen.
	fill_sound_devices();
	Bind(wxEVT_CHOICE, &CPrefMusicDlg::on_output, this, IDC_OUTPUT);
	Bind(wxEVT_BUTTON, &CPrefMusicDlg::on_browse, this, IDC_BROWSE);
}

void CPrefMusicDlg::fill_sound_devices()
{
	wxChoice* pDevices = GetChoice(IDC_SOUND_DEVICE);
	pDevices->Clear();
	for (const std::string& sName : m_rEdit.GetSoundDriverNames())
		pDevices->Append(wxString::FromUTF8(sName));
	// A refilled list therefore starts at its first device, not the stored one, until a write
	// applies the stored index again.
	pDevices->SetSelection(pDevices->GetCount() ? 0 : wxNOT_FOUND);
}

void CPrefMusicDlg::DoDataExchange(DataExchange& rDx)
{
	DDX_Text(rDx, GetEdit(IDC_PATH), m_rValues.m_sMusicPath);
	DDX_Check(rDx, static_cast<wxCheckBox*>(FindWindow(IDC_WAVEFORM)), m_rValues.m_i32ShowWaveform);
	DDX_ListIndex(rDx, GetChoice(IDC_OUTPUT), m_rValues.m_i32OutputIndex);
	wxChoice* pDevices = GetChoice(IDC_SOUND_DEVICE);
	if (!rDx.Skips()) {
		if (rDx.IsReading()) {
			// The raw selection is stored, -1 when the list is empty.
			m_rValues.m_i32DriverIndex = pDevices->GetSelection();
		} else {
			// The stored device when the list has it, else the first.
			const int iCount = (int)pDevices->GetCount();
			const int32_t i32Driver = m_rValues.m_i32DriverIndex;
			// With three devices, a stored 5 shows device 0, a stored 2 shows device 2, and an
			// empty list shows nothing.
			pDevices->SetSelection(i32Driver >= 0 && i32Driver < iCount ? i32Driver : iCount ? 0 : wxNOT_FOUND);
		}
	}
	DDX_ListIndex(rDx, GetChoice(IDC_MIXER), m_rValues.m_i32MixerIndex);
	DDX_ListIndex(rDx, GetChoice(IDC_RATE), m_rValues.m_i32RateIndex);
}

void CPrefMusicDlg::on_output(wxCommandEvent&)
{
	// The run is told the new output first, so the names listed next are those of that output.
	m_rEdit.SetSoundOutput(GetChoice(IDC_OUTPUT)->GetSelection());
	fill_sound_devices();
}

void CPrefMusicDlg::on_browse(wxCommandEvent&)
{
	FileChooserS rChooser;
	rChooser.m_sTitle = "Import";
	// Each description is followed by its patterns, all separated by bars, in the form the
	// wxWidgets file choosers read.
	rChooser.m_sFilter = "MP3 Music (*.mp3)|*.mp3;*.MP3|Ogg Vorbis Music (*.ogg)|*.ogg;*.OGG|WAV Music (*.wav)|*.wav;*.WAV|"
						 "MP2 Music (*.mp2)|*.mp2;*.MP2|All Files (*.*)|*";
	if (!ShowFileChooser(this, rChooser))
		return;
	// Only the first chosen path is taken.
	m_rValues.m_sMusicPath = rChooser.m_rPaths.front();
	// Writing the whole page shows the new path, and sets the other controls from the stored
	// values as well.
	UpdateData(false);
}

// ---------------------------------------------------------------------------
// Comments

CPrefCommentsDlg::CPrefCommentsDlg(DemoPropertiesS& rValues) : CPrefSubDlg(IDD), m_rValues(rValues)
{
}

void CPrefCommentsDlg::BuildControls()
{
	// The edit starts at the page's top-left corner and fills its whole client area.
	wxTextCtrl* pEdit = new wxTextCtrl(this, IDC_COMMENTS, wxEmptyString, wxPoint(0, 0), GetClientSize(),
		wxTE_MULTILINE | wxVSCROLL | wxBORDER_SUNKEN);
	const wxFont rFont(wxFontInfo(wxSize(0, 14)).FaceName("courier new").Family(wxFONTFAMILY_TELETYPE));
	// Without the font the edit keeps the page's.
	if (rFont.IsOk())
		pEdit->SetFont(rFont);
	// The edit covers the page also when the sheet grows for another page.
	Bind(wxEVT_SIZE, [this, pEdit](wxSizeEvent& rEvent) {
		pEdit->SetSize(GetClientSize());
		// Skipping lets the panel's own size handling run as well.
		rEvent.Skip();
	});
}

void CPrefCommentsDlg::DoDataExchange(DataExchange& rDx)
{
	DDX_Text(rDx, GetEdit(IDC_COMMENTS), m_rValues.m_sComments);
}
