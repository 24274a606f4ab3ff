#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include <wx/imaglist.h>

#include "ui/dialogs/CFormDialog.h"

class KeyC;
class TimeSegmentC;

// Where the key strip's parts go in a band from left to right (pixels):
// the start mark, the on-intervals between key pairs and the keys with
// their images. Positions are worked out in 64 bits: a long segment times
// the band's width does not fit in 32.
struct SegmentStripS
{
	bool m_bDrawn = false;  // false when the segment spans no time
	int32_t m_i32StartX = 0;
	std::vector<std::pair<int32_t, int32_t>> m_rIntervals;
	// x of each key and its image: 1 even, 3 odd, one more when current.
	std::vector<std::pair<int32_t, int32_t>> m_rKeys;
};

// The strip for a segment start and the keys' absolute times (ascending).
SegmentStripS LayoutSegmentStrip(int32_t i32Left, int32_t i32Right, int32_t i32Start,
	const std::vector<int32_t>& rKeyTimes, int32_t i32CurrentKey);

// "Timesegment Type In": a layer's or effect's segment start, and the time
// of one key chosen by number, applied as typed. Undo is the caller's; the
// segment's current undo record is the caller's record.
class CTimesegmentTypeInDlg : public CFormDialog
{
public:
	enum
	{
		IDC_ORIGO = 1072,
		IDC_ORIGO_TIME = 1074,
		IDC_STRIP = 1086,
		IDC_FIRST = 1084,
		IDC_LAST = 1085,
		IDC_SPAN = 1083,
		IDC_SPAN_TIME = 1082,
		IDC_KEY_NUMBER = 1078,
		IDC_KEY_COUNT = 1081,
		IDC_KEY_TIME = 1076,
		IDC_KEY_TIME_TEXT = 1077,
		IDC_SPINNER_1 = 61213,
		IDC_SPINNER_2 = 61214,
		IDC_SPINNER_3 = 61215
	};
	// The strip's images, 8 x 12 each.
	enum { IMAGE_START = 0, IMAGE_EVEN_KEY = 1, IMAGE_ODD_KEY = 3 };
	enum { ROW_LAYER = 0x10, ROW_EFFECT = 0x20 };

	explicit CTimesegmentTypeInDlg(wxWindow* pParent);

	// Filled by the caller.
	TimeSegmentC* m_pSegment = nullptr;
	int32_t m_i32BeatsPerMinute = 0;
	int32_t m_i32QuarterNotesPerBeat = 0;
	int32_t m_i32EditAccuracy = 0;
	uint32_t m_ui32RowFlags = 0;
	// Passed by the caller, not used.
	int32_t m_i32CurrentTime = 0;
	int32_t m_i32ParentStart = 0;

	int32_t GetKeyNumber() const { return m_i32KeyNumber; }
	KeyC* GetCurrentKey() const { return m_pCurrentKey; }
	std::string FormatTime(int64_t i64Ticks) const;
	// The strip's colour for the row kind, and its pen.
	wxColour StripColour() const;
	SegmentStripS StripLayout() const;
	void Render(wxDC& dc);

protected:
	void DoDataExchange(DataExchange& rDx) override;
	bool OnInitDialog() override;

private:
	void OnChangeOrigo(wxCommandEvent& rEvent);
	void OnChangeKeyTime(wxCommandEvent& rEvent);
	void OnChangeKeyNumber(wxCommandEvent& rEvent);
	void OnPaint(wxPaintEvent& rEvent);
	void UpdateKeyTime();
	void UpdateRangeTexts();
	void UpdateDuration();
	int32_t ticks_per_step() const;
	void show(int iId, const std::string& sText);

	int32_t m_i32KeyNumber = 1;
	int32_t m_i32Start = 0;
	int32_t m_i32KeyTime = 0;
	KeyC* m_pCurrentKey = nullptr;
	wxImageList m_rImages;
	bool m_bGuard = false;
	bool m_bTypingStart = false;
	bool m_bTypingKeyNumber = false;
	bool m_bTypingKeyTime = false;
	wxTextCtrl* m_pOrigo;
	wxTextCtrl* m_pKeyNumber;
	wxTextCtrl* m_pKeyTime;
	wxWindow* m_pStrip;
};
