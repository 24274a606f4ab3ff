#pragma once
#include "app/DemoProperties.h"
#include "ui/dialogs/CPrefDlg.h"

class CColorSwatchButton;
class wxCheckBox;
class wxListCtrl;

// The pages of the Demo Properties sheet. Each exchanges its part of the
// shared values; the Devices and Music pages ask the run for their lists.

class CPrefTimeDlg : public CPrefSubDlg
{
public:
	enum { IDD = 237, IDC_BPM = 1030, IDC_QUARTER_NOTES = 1044, IDC_BEATS_PER_MEASURE = 1045, IDC_ACCURACY = 1041,
		IDC_FPS = 1088, IDC_DURATION = 1031 };

	explicit CPrefTimeDlg(DemoPropertiesS& rValues);
	// Reads the page and shows the frames per second its timing gives.
	void UpdateFps();

protected:
	void BuildControls() override;
	void DoDataExchange(DataExchange& rDx) override;
	bool OnInitDialog() override;

private:
	void on_timing_changed(wxCommandEvent& rEvent);

	DemoPropertiesS& m_rValues;
	// While the readout follows typing, only whole numbers are asked for;
	// the range is checked at OK.
	bool m_bLive = false;
};

class CPrefLayoutDlg : public CPrefSubDlg
{
public:
	enum { IDD = 236, IDC_WIDTH = 1027, IDC_HEIGHT = 1028, IDC_COLOR = 1213 };

	explicit CPrefLayoutDlg(DemoPropertiesS& rValues);

protected:
	void BuildControls() override;
	void DoDataExchange(DataExchange& rDx) override;

private:
	void on_color(wxCommandEvent& rEvent);

	DemoPropertiesS& m_rValues;
	CColorSwatchButton* m_pColor = nullptr;
};

class CPrefDevicesDlg : public CPrefSubDlg
{
public:
	enum { IDD = 239, IDC_DRIVERS = 1142, IDC_CONFIG = 1143, IDC_DEVICES = 1141, IDC_DEVICE_CONFIG = 1144 };

	CPrefDevicesDlg(DemoPropertiesS& rValues, DemoPropertiesEdit& rEdit);

protected:
	void BuildControls() override;
	bool OnInitDialog() override;

private:
	void on_driver(wxCommandEvent& rEvent);
	void on_config(wxCommandEvent& rEvent);

	DemoPropertiesS& m_rValues;
	DemoPropertiesEdit& m_rEdit;
	std::vector<DeviceChoiceS> m_rChoices;
};

class CPrefMusicDlg : public CPrefSubDlg
{
public:
	enum { IDD = 240, IDC_PATH = 1032, IDC_BROWSE = 1033, IDC_WAVEFORM = 1145, IDC_OUTPUT = 1151,
		IDC_SOUND_DEVICE = 1154, IDC_MIXER = 1152, IDC_RATE = 1153 };

	CPrefMusicDlg(DemoPropertiesS& rValues, DemoPropertiesEdit& rEdit);

protected:
	void BuildControls() override;
	void DoDataExchange(DataExchange& rDx) override;

private:
	void fill_sound_devices();
	void on_output(wxCommandEvent& rEvent);
	void on_browse(wxCommandEvent& rEvent);

	DemoPropertiesS& m_rValues;
	DemoPropertiesEdit& m_rEdit;
};

class CPrefCommentsDlg : public CPrefSubDlg
{
public:
	enum { IDD = 238, IDC_COMMENTS = 1034 };

	explicit CPrefCommentsDlg(DemoPropertiesS& rValues);

protected:
	void BuildControls() override;
	void DoDataExchange(DataExchange& rDx) override;

private:
	DemoPropertiesS& m_rValues;
};
