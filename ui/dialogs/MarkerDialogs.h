#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "ui/dialogs/CFormDialog.h"

class CVilkoretDoc;
class wxListCtrl;
class wxListEvent;

// "Marker Type In": a marker's name and its time in edit steps, shown as a
// time text while typed. It changes nothing; the caller applies the values
// after "Apply".
class CMarkerTypeInDlg : public CFormDialog
{
public:
	enum { IDC_NAME = 1144, IDC_TIME = 1006, IDC_TIME_TEXT = 1073, IDC_SPINNER_1 = 61213 };

	explicit CMarkerTypeInDlg(wxWindow* pParent);

	int32_t m_i32BeatsPerMinute = 0;
	int32_t m_i32QuarterNotesPerBeat = 0;
	int32_t m_i32EditAccuracy = 0;
	std::string m_sName;
	int32_t m_i32Time = 0;

	std::string FormatTime(int64_t i64Ticks) const;

protected:
	void DoDataExchange(DataExchange& rDx) override;
	bool OnInitDialog() override;

private:
	void OnChangeTime(wxCommandEvent& rEvent);
	void show_time();

	wxTextCtrl* m_pName;
	wxTextCtrl* m_pTime;
};

// "Music Start Time": where in the music the scene's time ruler begins, in
// edit steps, typed or taken from a demo marker.
class CMusicStartTimeDlg : public CFormDialog
{
public:
	enum { IDC_START = 1202, IDC_START_TEXT = 1084, IDC_MARKERS = 1200, IDC_SPINNER_1 = 61213 };

	struct MarkerTimeS
	{
		std::string m_sName;
		int32_t m_i32Time;  // edit steps
	};

	explicit CMusicStartTimeDlg(wxWindow* pParent);

	int32_t m_i32BeatsPerMinute = 0;
	int32_t m_i32QuarterNotesPerBeat = 0;
	int32_t m_i32EditAccuracy = 0;
	int32_t m_i32Start = 0;
	std::vector<MarkerTimeS> MarkerTimeList;

	void AddMarker(const char* szName, int32_t i32Time);
	std::string FormatTime(int64_t i64Ticks) const;
	wxListCtrl* GetList() const { return m_pList; }
	// A click on the list: the selected row's time becomes the start.
	void OnClickMarker();

protected:
	void DoDataExchange(DataExchange& rDx) override;
	bool OnInitDialog() override;

private:
	void OnChangeStart(wxCommandEvent& rEvent);
	void on_list_event(wxListEvent& rEvent);
	void show_time();

	wxTextCtrl* m_pStart;
	wxListCtrl* m_pList;
};

// The music start dialog on the document's current scene, with the main
// scene's markers; on OK the scene's time ruler start is set. The end code.
int EditMusicStartTime(CVilkoretDoc* pDoc, wxWindow* pParent);
