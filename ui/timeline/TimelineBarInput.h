/*
 * Declares the object through which the window-free timeline controller reaches the real bar. A
 * single class implements both the host interface (view state, capture, timer, focus, cursor,
 * painting) and the dialog interface (modal type-ins and popups). It holds a reference to its
 * CTimelineBar, which must therefore outlive it. TimelineCursorImage maps the controller's cursor
 * states to wx cursors.
 */
#pragma once
// The timeline bar as its input controller reaches it: view state, capture,
// timer, focus and pointer, and the real dialogs and popups.
#include <map>
#include <memory>

#include <wx/imaglist.h>

#include "ui/timeline/TimelineInput.h"

class CTimelineBar;

// Every call is forwarded to the bar or to dialogs parented on it; the menu icon cache is the only
// state of its own.
class TimelineBarInput : public TimelineInputHostC, public TimelineDialogsC
{
public:
	explicit TimelineBarInput(CTimelineBar& rBar) : m_rBar(rBar) {}

	const TimelineGeometry& Geometry() const override;
	int32_t ClientRight() const override;
	int32_t FirstVisibleFrame() const override;
	void SetFirstVisibleFrame(int32_t i32Frame) override;
	int32_t FrameWidth() const override;
	int32_t ValueWidth() const override;
	void SetValueWidth(int32_t i32Width) override;
	void SetListRight(int32_t i32Right) override;
	int32_t FirstVisibleRow() const override;
	int32_t LastVisibleRow() const override;
	void SetCurrentFrame(int32_t i32Frame) override;
	void UpdateScrollBars() override;
	void Repaint() override;
	void RepaintList() override;
	void UpdateTimeCursor() override;
	bool HasCapture() const override;
	void CaptureMouse() override;
	void ReleaseMouse() override;
	void TakeFocus() override;
	void StartTimer(int32_t i32Code) override;
	void StopTimer() override;
	void ShowCursor(TimelineCursor eCursor) override;
	bool IsRenameOpen() const override;
	void CancelRename() override;
	void BeginLabelEdit(const TimelineRow& rRow) override;
	int32_t ShowMenu(const MenuModel& rMenu, int32_t x, int32_t y, int32_t i32IconStrip) override;
	int32_t MarkerTextWidth(const std::string& sName) override;
	void DrawKeyBand() override;
	int32_t WaveformHeight() const override;
	void SetWaveformHeight(int32_t i32Height) override;
	void ShowPluginHelp(const ClassIdC& rClass) override;
	void SetFrameWidth(int32_t i32Width, const std::string& sLabel) override;
	void SeekView(int32_t i32Frame) override;

	int TimesegmentTypeIn(const TimesegmentTypeInS& rIn) override;
	int ParamTypeIn(ParamC* pParam, int32_t x, int32_t y, int32_t i32Time) override;
	int32_t FilePopup(int32_t x, int32_t y, ParamC* pParam, int32_t i32Time) override;
	int32_t LabelPopup(int32_t x, int32_t y, ParamC* pParam, int32_t i32Time) override;
	int MarkerTypeIn(MarkerTypeInS& rIo) override;
	int MusicStartTime(MusicStartTimeS& rIo) override;

private:
	CTimelineBar& m_rBar;
	// The menus' icon strips, made when first shown.
	std::map<int32_t, std::unique_ptr<wxImageList>> m_rMenuIcons;
};

// A forward declaration is enough for a function that returns the type by value.
class wxCursor;
// The picture of a pointer; the standard arrow for the arrow and none.
wxCursor TimelineCursorImage(TimelineCursor eCursor);
