#pragma once
#include <cstdint>
#include <memory>

#include <wx/docview.h>
#include <wx/timer.h>
#include <wx/window.h>

#include "ui/LayoutViewState.h"
#include "ui/PlaybackControl.h"

class CVilkoretDoc;
class CVilkoretView;
class GraphicsDeviceC;
class ViewportInterfaceC;

// A hint for the views, carried by wxDocument::UpdateAllViews.
class CViewHint : public wxObject
{
public:
	explicit CViewHint(int32_t i32Hint) : m_i32Hint(i32Hint) {}
	int32_t GetHint() const { return m_i32Hint; }

private:
	int32_t m_i32Hint;
};

// Sends the hint to every view of the document.
void SendViewHint(wxDocument* pDoc, int32_t i32Hint);

// The view's window: it fills the frame's client area and parents the
// graphics device's window, which covers it and passes its input on.
class CLayoutCanvas : public wxWindow
{
public:
	CLayoutCanvas(wxWindow* pParent, CVilkoretView* pView);
	void DetachView() { m_pView = nullptr; }

private:
	void OnPaint(wxPaintEvent& rEvent);
	void OnSize(wxSizeEvent& rEvent);
	void OnMouse(wxMouseEvent& rEvent);
	void OnCaptureLost(wxMouseCaptureLostEvent& rEvent);

	CVilkoretView* m_pView;
};

// The layout view: draws the current scene at its current time through the
// document's graphics device with the editing overlays, zooms and pans the
// visible area and plays the demo. One instance for the whole run.
class CVilkoretView : public wxView, private PlaybackWindowsPort
{
public:
	CVilkoretView();
	~CVilkoretView() override;

	bool OnCreate(wxDocument* pDoc, long lFlags) override;
	bool OnClose(bool bDeleteWindow) override;
	void OnDraw(wxDC* pDC) override;
	void OnUpdate(wxView* pSender, wxObject* pHint) override;
	void OnChangeFilename() override;

	CVilkoretDoc* GetDocument() const;
	CLayoutCanvas* GetCanvas() const { return m_pCanvas; }
	LayoutViewStateS& GetState() { return m_rState; }

	// Zoom to a level in percent (50, 100, 200, 300, 400).
	void Zoom(int32_t i32Percent);
	// The device's window covers the view.
	bool HasDeviceWindow();
	// Repaints the view (the device's window when there is one).
	void InvalidateView() override;

	// Playback; frames are edit ticks.
	void Play(int32_t i32StartFrame, int32_t i32EndFrame);
	void Stop();
	void Seek(int32_t i32Frame);
	bool IsPlaying() const;
	const PlaybackControl& GetPlayback() const { return *m_pPlayback; }

	// Called by the canvas.
	void OnCanvasSize(int32_t i32Width, int32_t i32Height);
	void OnCanvasMouse(wxMouseEvent& rEvent);
	void OnCanvasCaptureLost();

private:
	void OnZoomCommand(wxCommandEvent& rEvent);
	void OnClipboardCommand(wxCommandEvent& rEvent);
	void OnTimer(wxTimerEvent& rEvent);
	void OnDevicePaint(wxPaintEvent& rEvent);
	void OnDeviceDestroy(wxWindowDestroyEvent& rEvent);

	// PlaybackWindowsPort
	void StartPlayTimer() override;
	void StopPlayTimer() override;
	void PlayStop() override;
	void SetPlayTime(int32_t i32Ticks) override;

	GraphicsDeviceC* device() const;
	ViewportInterfaceC* viewport() const;
	// The device's window, watched for its paints.
	wxWindow* device_window();
	void set_tool_cursor(const wxCursor& rCursor);
	void on_press(wxMouseEvent& rEvent);
	void on_move(wxMouseEvent& rEvent);
	void on_release(wxMouseEvent& rEvent);

	CLayoutCanvas* m_pCanvas;
	wxWindow* m_pDeviceWindow;
	LayoutViewStateS m_rState;
	wxTimer m_rPlayTimer;
	std::unique_ptr<DocumentPlayClock> m_pClock;
	std::unique_ptr<PlaybackControl> m_pPlayback;

	wxDECLARE_DYNAMIC_CLASS(CVilkoretView);
	wxDECLARE_EVENT_TABLE();
};
