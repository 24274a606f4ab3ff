#pragma once
#include <cstdint>
#include <memory>

#include <wx/docview.h>
#include <wx/timer.h>
#include <wx/window.h>

#include "ui/LayoutViewState.h"
#include "ui/PlaybackControl.h"
#include "ui/layout/LayoutEditController.h"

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
	void OnKey(wxKeyEvent& rEvent);
	void OnSetCursor(wxSetCursorEvent& rEvent);
	void OnCaptureLost(wxMouseCaptureLostEvent& rEvent);

	CVilkoretView* m_pView;
};

// The layout view: draws the current scene at its current time through the
// document's graphics device with the editing overlays, zooms and pans the
// visible area and plays the demo. One instance for the whole run.
class CVilkoretView : public wxView, private PlaybackWindowsPort, private LayoutEditHostC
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
	// The window a click in the view gives the keyboard to: the device's
	// window while it is shown, else the canvas.
	wxWindow* GetKeyboardWindow();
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
	void OnCanvasKey(wxKeyEvent& rEvent);
	void OnCanvasCaptureLost();
	// The cursor of the current tool; false for the standard one.
	bool GetToolCursor(wxCursor& rCursor) const;

	// Picking and dragging effects; null before the view has its document.
	LayoutEditController* GetEditController() const { return m_pEdit.get(); }

private:
	void OnZoomCommand(wxCommandEvent& rEvent);
	void OnClipboardCommand(wxCommandEvent& rEvent);
	void OnUpdateClipboardCommand(wxUpdateUIEvent& rEvent);
	// Undo and Redo wait for the end of a drag.
	void OnUndoCommand(wxCommandEvent& rEvent);
	void OnUpdateUndoCommand(wxUpdateUIEvent& rEvent);
	void OnUpdateFileCommand(wxUpdateUIEvent& rEvent);
	void OnTimer(wxTimerEvent& rEvent);
	void OnDevicePaint(wxPaintEvent& rEvent);
	void OnDeviceDestroy(wxWindowDestroyEvent& rEvent);

	// PlaybackWindowsPort
	void StartPlayTimer() override;
	void StopPlayTimer() override;
	void PlayStop() override;
	void SetPlayTime(int32_t i32Ticks) override;

	// LayoutEditHostC
	bool HasCapture() const override;
	void CaptureMouse() override;
	void ReleaseMouse() override;
	void ShowToolCursor(int32_t i32Cursor) override;
	void FullscreenPreview() override;

	GraphicsDeviceC* device() const;
	ViewportInterfaceC* viewport() const;
	// The device's window, watched for its paints.
	wxWindow* device_window();

	CLayoutCanvas* m_pCanvas;
	wxWindow* m_pDeviceWindow;
	LayoutViewStateS m_rState;
	wxTimer m_rPlayTimer;
	std::unique_ptr<DocumentPlayClock> m_pClock;
	std::unique_ptr<PlaybackControl> m_pPlayback;
	std::unique_ptr<LayoutKeyStateC> m_pKeys;
	std::unique_ptr<LayoutEditController> m_pEdit;
	int32_t m_i32ShownCursor;

	wxDECLARE_DYNAMIC_CLASS(CVilkoretView);
	wxDECLARE_EVENT_TABLE();
};
