#pragma once
// The docking bar titled "Timeline": the current scene as a time-line with
// its scene tabs, transport row, time text, zoom and scroll bars. Its
// children and their places are built here; painting and input fill the
// client window.
#include <cstdint>
#include <memory>
#include <string>

#include <wx/bitmap.h>
#include <wx/font.h>

#include "ui/dock/CSizingControlBar.h"
#include "ui/paint/UiPalette.h"
#include "ui/timeline/TimelineGeometry.h"
#include "ui/timeline/TimelineInput.h"
#include "ui/timeline/TimelineInputState.h"
#include "ui/timeline/TimelineKeyboard.h"
#include "ui/timeline/TimelineRename.h"
#include "ui/timeline/TimelinePaint.h"
#include "ui/timeline/TimelineSettings.h"

class CFlatButton;
class TimelineBarInput;
class TimelineDialogsC;
class TimelineInputController;
class wxMouseCaptureLostEvent;
class wxSetCursorEvent;
class wxTimer;
class wxTimerEvent;
class wxKeyEvent;
class ComposedPainting;
class Painter;
class CImageTabCtrl;
class CVilkoretDoc;
class wxCommandEvent;
class wxImageList;
class wxScrollBar;
class wxSizeEvent;
class wxStaticText;
class wxTextCtrl;
class wxFocusEvent;
class wxScrollEvent;

// The bar's child windows and commands.
enum
{
	ID_TIMELINE_VSCROLL = 61206,
	ID_TIMELINE_PLAY = 61207,
	ID_TIMELINE_PREV_FRAME = 61208,
	ID_TIMELINE_NEXT_MARKER = 61209,
	ID_TIMELINE_HSCROLL = 61210,
	ID_TIMELINE_TIME_EDIT = 61217,
	ID_TIMELINE_PREV_MARKER = 61218,
	ID_TIMELINE_NEXT_FRAME = 61219,
	ID_TIMELINE_CREATE_LAYER = 61223,
	ID_TIMELINE_CREATE_EFFECT = 61224,
	ID_TIMELINE_DELETE = 61225,
	ID_TIMELINE_ZOOM_IN = 61230,
	ID_TIMELINE_ZOOM_OUT = 61231
};

class CTimelineBar : public CSizingControlBarG, public TimelineFonts
{
public:
	enum { FIRST_VISIBLE_FRAME_AT_START = -5 };

	CTimelineBar();
	~CTimelineBar() override;

	// Builds the bar on the active document; false (and the bar unusable)
	// without one or when any child cannot be made.
	using CSizingControlBarG::Create;
	bool Create(const wxString& sTitle, wxWindow* pParent, int32_t i32Id, uint32_t ui32Style) override;
	bool Destroy() override;

	// Layout and scrolling; nothing until the bar is built.
	void LayoutChildren();
	void UpdateScrollBars();
	void SetHScrollPos(int32_t i32FirstFrame);
	void UpdateVisibleRows();

	// Commands of the zoom, transport and bottom buttons.
	void OnZoomIn();
	void OnZoomOut();
	void OnPrevMarker();
	void OnNextMarker();
	void OnPrevFrame();
	void OnNextFrame();
	void OnPlayStop();
	void OnCreateLayer();
	void OnDeleteSelected();

	// The current time, in ticks or in frames; the time edit follows.
	void SetCurrentTime(int32_t i32Value, bool bInTicks);
	// The time edit shows the document's time again: the document changes
	// it without the bar too (a new or opened demo, another time base).
	void ShowCurrentTime();
	int32_t GetCurrentFrame() const;
	int32_t GetTicksPerFrame() const;
	// The vertical offset, kept per scene by the document.
	int32_t GetVScrollPos() const;
	void SetVScrollPos(int32_t i32Offset);

	void SyncSceneTabs();
	void OnSceneTabChange();

	// Painting. The whole client area is composed into a cached picture; the
	// time cursor's line and cells are inverted over it.
	void OnPaint(Painter& rPainter);
	// Recomposes and shows the whole bar at the next paint.
	void Repaint();
	// The cursor band again, and the cursor at the current frame.
	void UpdateTimeCursor();
	// The playback timer's step: scrolls when the time leaves the view.
	void SetPlayTime(int32_t i32Ticks);
	std::string GetRowName(const TimelineRow& rRow) const;
	TimelinePaintState GetPaintState() const;
	// The colours and sizes painting uses; tests give fixed ones.
	void SetPalette(const UiPalette& rPalette) { m_rPalette = rPalette; }
	ComposedPainting* GetPainting() const { return m_pPainting.get(); }
	enum { OVERLAY_TIME_CURSOR = 0, OVERLAY_RUBBER_BAND = 1 };

	// The drop target's hooks: files from the file inspector.
	int32_t OnDragOver(const DropDataView& rData, uint32_t ui32KeyState, const wxPoint& rPoint) override;
	bool OnDrop(const DropDataView& rData, int32_t i32Effect, const wxPoint& rPoint) override;
	// Writes the settings; runs once, before the children go.
	void OnDestroy();

	// The input side: the splitters' widths, the rename and the left
	// button's controller.
	void SetValueWidth(int32_t i32Width) { m_i32ValueWidth = i32Width; }
	void SetListRight(int32_t i32Right);
	bool IsRenameOpen() const { return m_pRenameEdit != nullptr; }
	void CancelRename();
	void BeginLabelEdit(const TimelineRow& rRow);
	// The right button and the Create Effect button (61224).
	void OnRButtonDown(wxMouseEvent& rEvent);
	void OnCreateEffect();
	// Sets the waveform band's height and lays the bar out again.
	void SetWaveformHeight(int32_t i32Height);
	// The ruler menu's scale: the width and the zoom label, without the
	// scroll bars or a repaint.
	void SetFrameWidth(int32_t i32Width, const std::string& sLabel);
	// The document's first view goes to the frame.
	void SeekView(int32_t i32Frame);
	// Null until the bar is built.
	TimelineInputController* GetInputController() const { return m_pInputController.get(); }
	// Dialogs and popups answered elsewhere (tests); null for the real ones.
	void SetDialogs(TimelineDialogsC* pDialogs);
	wxTimer* GetAutoscrollTimer() const { return m_pAutoscroll.get(); }

	bool IsCreated() const { return m_bCreated; }
	CVilkoretDoc* GetDocument() const { return m_pDoc; }
	const TimelineGeometry& GetGeometry() const { return m_rGeometry; }
	TimelineInputState& GetInputState() { return m_rInput; }
	int32_t GetFirstVisibleFrame() const { return m_i32FirstVisibleFrame; }
	int32_t GetFrameWidth() const { return m_i32FrameWidth; }
	int32_t GetValueWidth() const { return m_i32ValueWidth; }
	int32_t GetListRight() const { return m_rGeometry.m_rList.right; }
	int32_t GetWaveformHeight() const { return m_i32WaveformHeight; }
	int32_t GetFirstVisibleRow() const { return m_i32FirstVisibleRow; }
	int32_t GetLastVisibleRow() const { return m_i32LastVisibleRow; }
	// The frames the ruler shows.
	int32_t GetVisibleFrames() const;

	wxWindow* GetChildWindow(TimelineGeometry::Child eChild) const;
	CImageTabCtrl* GetSceneTabs() const { return m_pSceneTabs; }
	wxStaticText* GetZoomLabel() const { return m_pZoomLabel; }
	wxTextCtrl* GetTimeEdit() const { return m_pTimeEdit; }
	wxScrollBar* GetVScrollBar() const { return m_pVScroll; }
	wxScrollBar* GetHScrollBar() const { return m_pHScroll; }
	CFlatButton* GetButton(int32_t i32Id) const;
	const wxFont& GetFont(Font eFont) const { return m_aFonts[eFont]; }
	wxImageList* GetGlyphs() const { return m_pGlyphs.get(); }
	wxImageList* GetDots() const { return m_pDots.get(); }

	// Renaming, the keyboard, the scroll bars and the time edit.
	// A text's size in the edit's font, as the edit lays it out.
	static wxSize MeasureText(wxTextCtrl* pEdit, const wxString& sText);
	wxTextCtrl* GetRenameEdit() const { return m_pRenameEdit; }
	TimelineKeyboard* GetKeyboard() const { return m_pKeyboard.get(); }
	// A scroll bar's message; the thumb in frames or in pixels.
	void OnHScroll(TimelineScrollCode eCode, int32_t i32ThumbFrame);
	void OnVScroll(TimelineScrollCode eCode, int32_t i32ThumbOffset);
	void OnTimeEditChange();

protected:
	void OnLButtonDown(wxMouseEvent& rEvent) override;
	void OnLButtonDblClk(wxMouseEvent& rEvent) override;

private:
	bool build();
	TimelineMouseS mouse_of(const wxMouseEvent& rEvent) const;
	void on_left_up(wxMouseEvent& rEvent);
	void on_motion(wxMouseEvent& rEvent);
	void on_capture_lost(wxMouseCaptureLostEvent& rEvent);
	void on_set_cursor(wxSetCursorEvent& rEvent);
	void on_key(wxKeyEvent& rEvent);
	void on_kill_focus(wxFocusEvent& rEvent);
	void on_timer(wxTimerEvent& rEvent);
	bool create_fonts();
	bool create_buttons();
	void read_settings();
	void refresh_document();
	// Focus on the bar's client window, where its keys arrive.
	void take_focus();
	void write_time_text(int32_t i32Frame, bool bAlways);
	void zoom_to(int32_t i32FrameWidth);
	// The frame step and marker step's end: time set, brought into view,
	// the view seeks, refresh.
	void step_to(int32_t i32Frame);
	int32_t horizontal_min() const;
	void on_button(wxCommandEvent& rEvent);
	void on_tab_change(wxCommandEvent& rEvent);
	void on_client_size(wxSizeEvent& rEvent);

	CVilkoretDoc* m_pDoc;
	wxScrollBar* m_pVScroll;
	wxScrollBar* m_pHScroll;
	std::unique_ptr<wxImageList> m_pGlyphs;
	std::unique_ptr<wxImageList> m_pDots;
	std::unique_ptr<wxImageList> m_pTabIcons;
	wxFont m_aFonts[FONT_COUNT];
	wxTextCtrl* m_pRenameEdit;
	bool m_bCreated;
	bool m_bDestroyed;
	// Play, pause, previous frame, next marker, previous marker, next frame.
	wxBitmap m_aTransportBitmaps[6];
	CFlatButton* m_apTransport[5];
	CImageTabCtrl* m_pSceneTabs;
	wxBitmap m_aBottomBitmaps[3];
	CFlatButton* m_apBottom[3];
	wxBitmap m_aZoomBitmaps[2];
	CFlatButton* m_apZoom[2];
	wxStaticText* m_pZoomLabel;
	wxTextCtrl* m_pTimeEdit;
	TimelineGeometry m_rGeometry;
	PaintRect m_rSplitterStart;
	int32_t m_i32FirstVisibleFrame;
	int32_t m_i32FrameWidth;
	int32_t m_i32WaveformHeight;
	int32_t m_i32FirstVisibleRow;
	int32_t m_i32LastVisibleRow;
	int32_t m_i32ValueWidth;
	TimelineInputState m_rInput;
	UiPalette m_rPalette;
	std::unique_ptr<ComposedPainting> m_pPainting;
	std::unique_ptr<TimelineBarInput> m_pInputHost;
	std::unique_ptr<TimelineInputController> m_pInputController;
	std::unique_ptr<wxTimer> m_pAutoscroll;

	// Renaming, the keyboard, the scroll bars and the time edit.
	void build_editing();
	void commit_rename();
	// Takes the rename edit away; it is destroyed once the current message
	// is done.
	void close_rename_edit();
	void on_rename_text(wxCommandEvent& rEvent);
	void on_rename_key(wxKeyEvent& rEvent);
	void on_rename_focus(wxFocusEvent& rEvent);
	void on_scroll(wxScrollEvent& rEvent);
	std::unique_ptr<TimelineRename> m_pRename;
	std::unique_ptr<TimelineTransportC> m_pTransport;
	std::unique_ptr<TimelineKeyboard> m_pKeyboard;
};
