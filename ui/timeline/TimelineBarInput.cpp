/*
 * Implements the controller's host and dialog interfaces on top of CTimelineBar. Most methods
 * forward straight to the bar. The methods that reach its client window, composed painting or
 * timer check for them first, and do nothing or return 0 or false without them. The type-in
 * methods build a modal dialog parented on the bar and copy the inputs and the scene's timing into
 * it. They run it, copy results back where the caller's struct is passed in and out, and return
 * ShowModal's code.
 */
#include "ui/timeline/TimelineBarInput.h"

#include <wx/cursor.h>
#include <wx/dcmemory.h>
#include <wx/imaglist.h>
#include <wx/timer.h>

#include "app/CVilkoretDoc.h"
#include "ui/CMainFrame.h"
#include "ui/dialogs/CTimesegmentTypeInDlg.h"
#include "ui/dialogs/MarkerDialogs.h"
#include "ui/dialogs/ParamTypeIn.h"
#include "ui/menu/PopupMenu.h"
#include "ui/paint/ComposedPainting.h"
#include "ui/paint/ImageStrip.h"
#include "ui/timeline/CTimelineBar.h"
#include "ui/timeline/TimelineMenuArt.h"
#include "ui/timeline/TimelinePaint.h"
#include "ui/timeline/TimelinePopups.h"

namespace {

const int kAutoscrollMilliseconds = 50;

// The scene's timing the time dialogs show their times in.
template <class Dialog, class Input>
void give_timing(Dialog& rDialog, const Input& rIn)
{
	// Fits any dialog and input type with these three same-named members; the marker and
	// music-start dialogs use it.
	rDialog.m_i32BeatsPerMinute = rIn.m_i32BeatsPerMinute;
	rDialog.m_i32QuarterNotesPerBeat = rIn.m_i32QuarterNotesPerBeat;
	rDialog.m_i32EditAccuracy = rIn.m_i32EditAccuracy;
}

}

// Several states share one pointer: row height, adjust and value drag all show the north-south
// resize cursor. ShowCursor maps TimelineCursorNone to wxNullCursor before this is reached.
wxCursor TimelineCursorImage(TimelineCursor eCursor)
{
	switch (eCursor) {
	case TimelineCursorSplitter: return wxCursor(wxCURSOR_SIZEWE);
	case TimelineCursorMove: return wxCursor(wxCURSOR_SIZING);
	case TimelineCursorKey: return wxCursor(wxCURSOR_CROSS);
	case TimelineCursorRowHeight: return wxCursor(wxCURSOR_SIZENS);
	case TimelineCursorAdjust: return wxCursor(wxCURSOR_SIZENS);
	case TimelineCursorHand: return wxCursor(wxCURSOR_HAND);
	case TimelineCursorValueCell: return wxCursor(wxCURSOR_IBEAM);
	case TimelineCursorRowDrag: return wxCursor(wxCURSOR_POINT_LEFT);
	case TimelineCursorValueDrag: return wxCursor(wxCURSOR_SIZENS);
	default: return wxCursor(wxCURSOR_ARROW);
	}
}

const TimelineGeometry& TimelineBarInput::Geometry() const
{
	return m_rBar.GetGeometry();
}

int32_t TimelineBarInput::ClientRight() const
{
	wxWindow* pClient = m_rBar.GetClientWindow();
	// 0 while the bar has no client window.
	return pClient ? pClient->GetClientSize().GetWidth() : 0;
}

int32_t TimelineBarInput::FirstVisibleFrame() const
{
	return m_rBar.GetFirstVisibleFrame();
}

void TimelineBarInput::SetFirstVisibleFrame(int32_t i32Frame)
{
	// The first visible frame is the bar's horizontal scroll position, so setting it scrolls the
	// view.
	m_rBar.SetHScrollPos(i32Frame);
}

int32_t TimelineBarInput::FrameWidth() const
{
	return m_rBar.GetFrameWidth();
}

int32_t TimelineBarInput::ValueWidth() const
{
	return m_rBar.GetValueWidth();
}

void TimelineBarInput::SetValueWidth(int32_t i32Width)
{
	m_rBar.SetValueWidth(i32Width);
}

void TimelineBarInput::SetListRight(int32_t i32Right)
{
	m_rBar.SetListRight(i32Right);
}

int32_t TimelineBarInput::FirstVisibleRow() const
{
	return m_rBar.GetFirstVisibleRow();
}

int32_t TimelineBarInput::LastVisibleRow() const
{
	return m_rBar.GetLastVisibleRow();
}

void TimelineBarInput::SetCurrentFrame(int32_t i32Frame)
{
	m_rBar.SetCurrentTime(i32Frame, false);
}

void TimelineBarInput::UpdateScrollBars()
{
	m_rBar.UpdateScrollBars();
}

void TimelineBarInput::Repaint()
{
	m_rBar.Repaint();
}

void TimelineBarInput::RepaintList()
{
	const PaintRect& r = m_rBar.GetGeometry().m_rList;
	// Only the list is invalidated, from 22 pixels above its top to one past its right edge.
	// Without a composed painting nothing is marked.
	if (ComposedPainting* pPainting = m_rBar.GetPainting())
		pPainting->Invalidate(PaintRect(r.left, r.top - 22, r.right + 1, r.bottom));
}

void TimelineBarInput::UpdateTimeCursor()
{
	m_rBar.UpdateTimeCursor();
}

bool TimelineBarInput::HasCapture() const
{
	wxWindow* pClient = m_rBar.GetClientWindow();
	return pClient && pClient->HasCapture();
}

void TimelineBarInput::CaptureMouse()
{
	if (wxWindow* pClient = m_rBar.GetClientWindow())
		pClient->CaptureMouse();
}

void TimelineBarInput::ReleaseMouse()
{
	if (wxWindow* pClient = m_rBar.GetClientWindow())
		pClient->ReleaseMouse();
}

void TimelineBarInput::TakeFocus()
{
	if (wxWindow* pClient = m_rBar.GetClientWindow())
		pClient->SetFocus();
}

void TimelineBarInput::StartTimer(int32_t)
{
	// The timer is owned by the bar. Calling this again while it runs restarts its period.
	if (wxTimer* pTimer = m_rBar.GetAutoscrollTimer())
		pTimer->Start(kAutoscrollMilliseconds);
}

void TimelineBarInput::StopTimer()
{
	if (wxTimer* pTimer = m_rBar.GetAutoscrollTimer())
		pTimer->Stop();
}

void TimelineBarInput::ShowCursor(TimelineCursor eCursor)
{
	// None clears the window's own cursor, so the pointer falls back to the default; any other
	// state goes through TimelineCursorImage.
	if (wxWindow* pClient = m_rBar.GetClientWindow())
		pClient->SetCursor(eCursor == TimelineCursorNone ? wxNullCursor : TimelineCursorImage(eCursor));
}

bool TimelineBarInput::IsRenameOpen() const
{
	return m_rBar.IsRenameOpen();
}

void TimelineBarInput::CancelRename()
{
	m_rBar.CancelRename();
}

void TimelineBarInput::BeginLabelEdit(const TimelineRow& rRow)
{
	m_rBar.BeginLabelEdit(rRow);
}

int32_t TimelineBarInput::ShowMenu(const MenuModel& rMenu, int32_t x, int32_t y, int32_t i32IconStrip)
{
	wxWindow* pClient = m_rBar.GetClientWindow();
	if (!pClient)
		return 0;
	// Each icon strip's image list is made once, on first use, and kept in m_rMenuIcons for this
	// object's life; the popup gets a raw pointer to it.
	auto it = m_rMenuIcons.find(i32IconStrip);
	if (it == m_rMenuIcons.end())
		it = m_rMenuIcons.emplace(i32IconStrip, MakeMaskedImageList(TimelineMenuStrip(i32IconStrip), MENU_ICON_CELL))
				 .first;
	return ShowPopupMenu(rMenu, pClient, wxPoint(x, y), it->second.get());
}

int32_t TimelineBarInput::MarkerTextWidth(const std::string& sName)
{
	// A 1 x 1 bitmap gives a memory DC to measure in without a window, using the bar's small font.
	wxBitmap rBitmap(1, 1);
	wxMemoryDC rDC(rBitmap);
	rDC.SetFont(m_rBar.GetFont(CTimelineBar::FONT_SMALL));
	return rDC.GetTextExtent(wxString::FromUTF8(sName)).GetWidth();
}

void TimelineBarInput::DrawKeyBand()
{
	// An overlay: the band is inverted over the composed picture.
	if (ComposedPainting* pPainting = m_rBar.GetPainting())
		pPainting->SetOverlay(CTimelineBar::OVERLAY_RUBBER_BAND, KeyRubberBandShapes(m_rBar.GetPaintState()));
}

void TimelineBarInput::SetFrameWidth(int32_t i32Width, const std::string& sLabel)
{
	m_rBar.SetFrameWidth(i32Width, sLabel);
}

void TimelineBarInput::SeekView(int32_t i32Frame)
{
	m_rBar.SeekView(i32Frame);
}

int TimelineBarInput::TimesegmentTypeIn(const TimesegmentTypeInS& rIn)
{
	// Inputs are copied in only, so the returned code is all the caller gets back.
	CTimesegmentTypeInDlg rDialog(&m_rBar);
	rDialog.m_pSegment = rIn.m_pSegment;
	rDialog.m_ui32RowFlags = rIn.m_ui32RowFlags;
	rDialog.m_i32BeatsPerMinute = rIn.m_i32BeatsPerMinute;
	rDialog.m_i32EditAccuracy = rIn.m_i32EditAccuracy;
	rDialog.m_i32QuarterNotesPerBeat = rIn.m_i32QuarterNotesPerBeat;
	rDialog.m_i32ParentStart = rIn.m_i32ParentStart;
	rDialog.m_i32CurrentTime = rIn.m_i32Time;
	return rDialog.ShowModal();
}

int TimelineBarInput::ParamTypeIn(ParamC* pParam, int32_t, int32_t, int32_t i32Time)
{
	CVilkoretDoc* pDoc = m_rBar.GetDocument();
	// Without a document the type-in gets a null file list.
	return RunParamTypeIn(&m_rBar, pParam, i32Time, pDoc ? pDoc->GetFileList() : nullptr);
}

int32_t TimelineBarInput::FilePopup(int32_t x, int32_t y, ParamC* pParam, int32_t i32Time)
{
	CVilkoretDoc* pDoc = m_rBar.GetDocument();
	// Returns 0 without a document, since the popup needs one.
	return pDoc ? ShowFileParamPopup(*pDoc, *this, x, y, pParam, i32Time) : 0;
}

int32_t TimelineBarInput::LabelPopup(int32_t x, int32_t y, ParamC* pParam, int32_t i32Time)
{
	CVilkoretDoc* pDoc = m_rBar.GetDocument();
	return pDoc ? ShowIntLabelPopup(*pDoc, *this, x, y, pParam, i32Time) : 0;
}

int TimelineBarInput::MarkerTypeIn(MarkerTypeInS& rIo)
{
	CMarkerTypeInDlg rDialog(&m_rBar);
	give_timing(rDialog, rIo);
	rDialog.m_i32Time = rIo.m_i32Time;
	rDialog.m_sName = rIo.m_sName;
	// Time and name are copied back whatever the result, so the caller must check the code before
	// using them.
	const int iCode = rDialog.ShowModal();
	rIo.m_i32Time = rDialog.m_i32Time;
	rIo.m_sName = rDialog.m_sName;
	return iCode;
}

int32_t TimelineBarInput::WaveformHeight() const
{
	return m_rBar.GetWaveformHeight();
}

void TimelineBarInput::SetWaveformHeight(int32_t i32Height)
{
	m_rBar.SetWaveformHeight(i32Height);
}

void TimelineBarInput::ShowPluginHelp(const ClassIdC& rClass)
{
	// Does nothing while there is no main frame.
	if (CMainFrame* pFrame = CMainFrame::Get())
		pFrame->ShowPluginHelp(&rClass);
}

int TimelineBarInput::MusicStartTime(MusicStartTimeS& rIo)
{
	CMusicStartTimeDlg rDialog(&m_rBar);
	give_timing(rDialog, rIo);
	rDialog.m_i32Start = rIo.m_i32Start;
	// Each marker is offered by name and time; only the start is copied back, also when the dialog
	// is cancelled.
	for (const auto& rMarker : rIo.m_rMarkers)
		rDialog.AddMarker(rMarker.first.c_str(), rMarker.second);
	const int iCode = rDialog.ShowModal();
	rIo.m_i32Start = rDialog.m_i32Start;
	return iCode;
}
