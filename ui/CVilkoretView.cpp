/*
 * Hosts the layout view and the canvas window it draws in. The canvas passes paint, size, mouse,
 * key, cursor and capture-loss events to the view, which hands editing input to a
 * LayoutEditController and playback to a PlaybackControl driven by a wx timer. Drawing goes
 * through the document's graphics device when that device's window, found by ID_DEVICE_WINDOW
 * under the canvas, exists; the view hooks that window's paint and destroy events, and otherwise
 * falls back to a buffered paint on the canvas. OnCreate must run before editing or playback work,
 * since it makes the clock, the edit controller and the canvas and attaches the view to the main
 * frame.
 */
#include "ui/CVilkoretView.h"

#include <wx/dcbuffer.h>
#include <wx/utils.h>

#include "app/CVilkoretDoc.h"
#include "app/CommandIds.h"
#include "sdk/GraphicsDeviceC.h"
#include "sdk/ViewportInterfaceC.h"
#include "ui/CMainFrame.h"
#include "ui/LayoutFramePainter.h"
#include "ui/ViewGeometry.h"

wxIMPLEMENT_DYNAMIC_CLASS(CVilkoretView, wxView);

// A handler that calls Skip lets the event go on to the next handler. OnUndoCommand therefore
// blocks Undo, Redo, New, Open and the 16 recent-file ids (FILE1 to FILE1 + 15) only while a drag
// is pending.
wxBEGIN_EVENT_TABLE(CVilkoretView, wxView)
	EVT_MENU(ID_ZOOM_50, CVilkoretView::OnZoomCommand)
	EVT_MENU(ID_ZOOM_100, CVilkoretView::OnZoomCommand)
	EVT_MENU(ID_ZOOM_200, CVilkoretView::OnZoomCommand)
	EVT_MENU(ID_ZOOM_300, CVilkoretView::OnZoomCommand)
	EVT_MENU(ID_ZOOM_400, CVilkoretView::OnZoomCommand)
	EVT_MENU(ID_EDIT_COPY, CVilkoretView::OnClipboardCommand)
	EVT_MENU(ID_EDIT_CUT, CVilkoretView::OnClipboardCommand)
	EVT_MENU(ID_EDIT_PASTE, CVilkoretView::OnClipboardCommand)
	EVT_UPDATE_UI(ID_EDIT_COPY, CVilkoretView::OnUpdateClipboardCommand)
	EVT_UPDATE_UI(ID_EDIT_CUT, CVilkoretView::OnUpdateClipboardCommand)
	EVT_UPDATE_UI(ID_EDIT_PASTE, CVilkoretView::OnUpdateClipboardCommand)
	EVT_MENU(ID_EDIT_UNDO, CVilkoretView::OnUndoCommand)
	EVT_MENU(ID_EDIT_REDO, CVilkoretView::OnUndoCommand)
	EVT_UPDATE_UI(ID_EDIT_UNDO, CVilkoretView::OnUpdateUndoCommand)
	EVT_UPDATE_UI(ID_EDIT_REDO, CVilkoretView::OnUpdateUndoCommand)
	// New and Open would free what the drag's record points into.
	EVT_MENU(ID_FILE_NEW, CVilkoretView::OnUndoCommand)
	EVT_MENU(ID_FILE_OPEN, CVilkoretView::OnUndoCommand)
	EVT_MENU_RANGE(ID_FILE_MRU_FILE1, ID_FILE_MRU_FILE1 + 15, CVilkoretView::OnUndoCommand)
	EVT_UPDATE_UI(ID_FILE_NEW, CVilkoretView::OnUpdateFileCommand)
	EVT_UPDATE_UI(ID_FILE_OPEN, CVilkoretView::OnUpdateFileCommand)
	EVT_TIMER(PlaybackControl::PLAY_TIMER_ID, CVilkoretView::OnTimer)
wxEND_EVENT_TABLE()

namespace {

// Appended after the document's name in the frame title by OnChangeFilename.
const char* const kszAppTitle = "Qurno Vilkoret";

// The keyboard as the display reports it.
class WxKeyStateC : public LayoutKeyStateC
{
public:
	// wxGetKeyState reads the keyboard as it is now, not as it was when an event was queued, so
	// the edit controller can poll keys between events.
	bool IsKeyDown(int iKey) const override { return wxGetKeyState((wxKeyCode)iKey); }
};

// Carries position, Shift, Ctrl and the left button only; Alt and the other buttons are not
// copied.
LayoutMouseS mouse_of(const wxMouseEvent& rEvent)
{
	LayoutMouseS rMouse;
	rMouse.x = rEvent.GetX();
	rMouse.y = rEvent.GetY();
	rMouse.m_bShift = rEvent.ShiftDown();
	rMouse.m_bCtrl = rEvent.ControlDown();
	rMouse.m_bLeftHeld = rEvent.LeftIsDown();
	return rMouse;
}

}

// A null document is ignored. The hint lives on this stack frame, so views may use it only during
// UpdateAllViews. A null sender means every view gets OnUpdate.
void SendViewHint(wxDocument* pDoc, int32_t i32Hint)
{
	if (!pDoc)
		return;
	CViewHint rHint(i32Hint);
	pDoc->UpdateAllViews(nullptr, &rHint);
}

// ---------------------------------------------------------------------------
// The canvas

CLayoutCanvas::CLayoutCanvas(wxWindow* pParent, CVilkoretView* pView)
	: wxWindow(pParent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxWANTS_CHARS | wxCLIP_CHILDREN | wxFULL_REPAINT_ON_RESIZE),
	  m_pView(pView)
{
	// wxAutoBufferedPaintDC needs this style. It also stops wx erasing the background before each
	// paint.
	SetBackgroundStyle(wxBG_STYLE_PAINT);
	Bind(wxEVT_PAINT, &CLayoutCanvas::OnPaint, this);
	Bind(wxEVT_SIZE, &CLayoutCanvas::OnSize, this);
	Bind(wxEVT_LEFT_DOWN, &CLayoutCanvas::OnMouse, this);
	Bind(wxEVT_LEFT_UP, &CLayoutCanvas::OnMouse, this);
	Bind(wxEVT_MOTION, &CLayoutCanvas::OnMouse, this);
	Bind(wxEVT_RIGHT_DOWN, &CLayoutCanvas::OnMouse, this);
	Bind(wxEVT_RIGHT_UP, &CLayoutCanvas::OnMouse, this);
	Bind(wxEVT_KEY_DOWN, &CLayoutCanvas::OnKey, this);
	Bind(wxEVT_KEY_UP, &CLayoutCanvas::OnKey, this);
	Bind(wxEVT_SET_CURSOR, &CLayoutCanvas::OnSetCursor, this);
	Bind(wxEVT_MOUSE_CAPTURE_LOST, &CLayoutCanvas::OnCaptureLost, this);
}

// A wxPaintDC is still made when nothing is drawn, so the damaged region is validated and the
// paint is not sent again.
void CLayoutCanvas::OnPaint(wxPaintEvent&)
{
	// Under the device's window the frame is drawn by the device's paint.
	if (!m_pView || m_pView->HasDeviceWindow()) {
		wxPaintDC rDC(this);
		return;
	}
	wxAutoBufferedPaintDC rDC(this);
	m_pView->OnDraw(&rDC);
}

void CLayoutCanvas::OnSize(wxSizeEvent& rEvent)
{
	rEvent.Skip();
	if (m_pView)
		m_pView->OnCanvasSize(rEvent.GetSize().GetWidth(), rEvent.GetSize().GetHeight());
}

void CLayoutCanvas::OnMouse(wxMouseEvent& rEvent)
{
	if (m_pView)
		m_pView->OnCanvasMouse(rEvent);
	else
		rEvent.Skip();
}

void CLayoutCanvas::OnKey(wxKeyEvent& rEvent)
{
	if (m_pView)
		m_pView->OnCanvasKey(rEvent);
	else
		rEvent.Skip();
}

// Skipping leaves the cursor set on the window, for example by ShowToolCursor, in place.
void CLayoutCanvas::OnSetCursor(wxSetCursorEvent& rEvent)
{
	wxCursor rCursor;
	if (m_pView && m_pView->GetToolCursor(rCursor))
		rEvent.SetCursor(rCursor);
	else
		rEvent.Skip();
}

// Ends any drag as a release, so the edit controller is not left waiting for a button-up that will
// never come.
void CLayoutCanvas::OnCaptureLost(wxMouseCaptureLostEvent&)
{
	if (m_pView)
		m_pView->OnCanvasCaptureLost();
}

// ---------------------------------------------------------------------------
// The view

CVilkoretView::CVilkoretView()
	: m_pCanvas(nullptr), m_pDeviceWindow(nullptr), m_rPlayTimer(this, PlaybackControl::PLAY_TIMER_ID),
	  m_pKeys(new WxKeyStateC), m_i32ShownCursor(TOOL_CURSOR_NONE)
{
	// The playback starts with no clock and gets one in OnCreate; Play, Stop and Seek test
	// m_pClock for that reason.
	m_pPlayback.reset(new PlaybackControl(nullptr, *this));
}

CVilkoretView::~CVilkoretView()
{
	// Stopped first, so no timer tick reaches the view while it is being torn down.
	m_rPlayTimer.Stop();
	if (m_pDeviceWindow) {
		m_pDeviceWindow->Unbind(wxEVT_PAINT, &CVilkoretView::OnDevicePaint, this);
		m_pDeviceWindow->Unbind(wxEVT_DESTROY, &CVilkoretView::OnDeviceDestroy, this);
	}
	// The frame's dock site lays the canvas out: it lets go first.
	if (CMainFrame* pFrame = CMainFrame::Get()) {
		if (pFrame->GetLayoutView() == this)
			pFrame->AttachLayoutView(nullptr);
	}
	// DetachView runs before Destroy, so events the canvas still handles find a null view and do
	// not call into this object.
	if (m_pCanvas) {
		m_pCanvas->DetachView();
		m_pCanvas->Destroy();
	}
}

CVilkoretDoc* CVilkoretView::GetDocument() const
{
	return static_cast<CVilkoretDoc*>(wxView::GetDocument());
}

// Fails when there is no main frame. The canvas is parented to the frame, and the frame is told of
// the view only after the controller and canvas exist.
bool CVilkoretView::OnCreate(wxDocument* pDoc, long)
{
	CMainFrame* pFrame = CMainFrame::Get();
	if (!pFrame)
		return false;
	m_pClock.reset(new DocumentPlayClock(*static_cast<CVilkoretDoc*>(pDoc)));
	m_pPlayback->SetClock(m_pClock.get());
	m_pEdit.reset(new LayoutEditController(*static_cast<CVilkoretDoc*>(pDoc), m_rState, *this, *m_pKeys));
	m_pCanvas = new CLayoutCanvas(pFrame, this);
	SetFrame(pFrame);
	pFrame->AttachLayoutView(this);
	Activate(true);
	return true;
}

bool CVilkoretView::OnClose(bool)
{
	// The document is closed by the document manager already; the view only
	// stops playing.
	if (IsPlaying())
		Stop();
	Activate(false);
	return true;
}

void CVilkoretView::OnChangeFilename()
{
	wxWindow* pFrame = GetFrame();
	CVilkoretDoc* pDoc = GetDocument();
	// The title becomes the document's readable name, " - ", and the application title.
	if (pFrame && pDoc)
		pFrame->SetLabel(pDoc->GetUserReadableName() + " - " + kszAppTitle);
}

GraphicsDeviceC* CVilkoretView::device() const
{
	CVilkoretDoc* pDoc = GetDocument();
	return pDoc ? pDoc->GetGraphicsDevice() : nullptr;
}

ViewportInterfaceC* CVilkoretView::viewport() const
{
	GraphicsDeviceC* pDevice = device();
	return pDevice ? static_cast<ViewportInterfaceC*>(pDevice->get_interface(&SUPERCLASS_VIEWPORT)) : nullptr;
}

// Searches the canvas's children by id on every call, so a device window made after the view is
// found later. Handlers are bound once for each new window pointer.
wxWindow* CVilkoretView::device_window()
{
	if (!m_pCanvas)
		return nullptr;
	wxWindow* pWindow = wxWindow::FindWindowById(ID_DEVICE_WINDOW, m_pCanvas);
	if (pWindow && pWindow != m_pDeviceWindow) {
		// The device leaves its paints to the host: the view draws the frame.
		m_pDeviceWindow = pWindow;
		pWindow->Bind(wxEVT_PAINT, &CVilkoretView::OnDevicePaint, this);
		pWindow->Bind(wxEVT_DESTROY, &CVilkoretView::OnDeviceDestroy, this);
	}
	return pWindow;
}

// Also binds the device window's handlers the first time that window is seen.
bool CVilkoretView::HasDeviceWindow()
{
	return device_window() != nullptr;
}

wxWindow* CVilkoretView::GetKeyboardWindow()
{
	wxWindow* pDevice = device_window();
	return pDevice && pDevice->IsShown() ? pDevice : m_pCanvas;
}

void CVilkoretView::OnDevicePaint(wxPaintEvent& rEvent)
{
	// The frame goes through the device; the device's own handler, which
	// runs next, validates the window.
	OnDraw(nullptr);
	rEvent.Skip();
}

// Only the watched window's own destruction clears the pointer; a later device_window call then
// binds a replacement.
void CVilkoretView::OnDeviceDestroy(wxWindowDestroyEvent& rEvent)
{
	if (rEvent.GetEventObject() == m_pDeviceWindow)
		m_pDeviceWindow = nullptr;
	rEvent.Skip();
}

void CVilkoretView::InvalidateView()
{
	if (wxWindow* pDevice = device_window())
		pDevice->Refresh();
	else if (m_pCanvas)
		m_pCanvas->Refresh();
}

// When DrawLayoutFrame draws through the device, nothing more is done. Otherwise the fallback
// needs a DC, which only the canvas paint passes; a device paint passes null.
void CVilkoretView::OnDraw(wxDC* pDC)
{
	CVilkoretDoc* pDoc = GetDocument();
	if (pDoc && DrawLayoutFrame(*pDoc, m_rState))
		return;
	if (pDC && m_pCanvas)
		DrawLayoutWithoutDevice(*pDC, m_pCanvas->GetClientSize());
}

// The document's current tool is copied on every update, whatever the hint. A missing hint counts
// as 0 and does nothing further.
void CVilkoretView::OnUpdate(wxView*, wxObject* pHint)
{
	CVilkoretDoc* pDoc = GetDocument();
	if (pDoc)
		m_rState.m_i32Tool = pDoc->GetTool();
	const CViewHint* pViewHint = wxDynamicCast(pHint, CViewHint);
	const int32_t i32Hint = pViewHint ? pViewHint->GetHint() : 0;
	if (i32Hint == VIEW_HINT_REPAINT) {
		InvalidateView();
	} else if (i32Hint == VIEW_HINT_RESET_ZOOM) {
		Zoom(ZOOM_100);
		if (ViewportInterfaceC* pViewport = viewport()) {
			// The layout rectangle spans the whole layout: a 640 by 480 layout gives corners (0,
			// 0) and (640, 480).
			const BBox2C rLayout(Vector2C(0, 0),
				Vector2C((float)pDoc->GetLayoutWidth(), (float)pDoc->GetLayoutHeight()));
			pViewport->set_layout_rect(&rLayout);
		}
	}
}

// Nothing happens without a document or a viewport. ZoomedViewRect turns the percent, the layout
// size and the viewport size into the view rectangle, which is stored in the document.
void CVilkoretView::Zoom(int32_t i32Percent)
{
	CVilkoretDoc* pDoc = GetDocument();
	ViewportInterfaceC* pViewport = viewport();
	if (!pDoc || !pViewport)
		return;
	pDoc->SetViewRect(ZoomedViewRect(i32Percent, pDoc->GetLayoutWidth(), pDoc->GetLayoutHeight(),
		pViewport->get_width(), pViewport->get_height()));
	InvalidateView();
}

void CVilkoretView::OnZoomCommand(wxCommandEvent& rEvent)
{
	// Any other id, ID_ZOOM_100 among them, zooms to 100 percent.
	switch (rEvent.GetId()) {
	case ID_ZOOM_50:
		Zoom(ZOOM_50);
		break;
	case ID_ZOOM_200:
		Zoom(ZOOM_200);
		break;
	case ID_ZOOM_300:
		Zoom(ZOOM_300);
		break;
	case ID_ZOOM_400:
		Zoom(ZOOM_400);
		break;
	default:
		Zoom(ZOOM_100);
		break;
	}
}

void CVilkoretView::OnClipboardCommand(wxCommandEvent& rEvent)
{
	CVilkoretDoc* pDoc = GetDocument();
	if (!pDoc)
		return;
	if (!m_pEdit)
		return;
	// Any id other than Copy and Cut is taken as Paste.
	if (rEvent.GetId() == ID_EDIT_COPY)
		m_pEdit->Copy();
	else if (rEvent.GetId() == ID_EDIT_CUT)
		m_pEdit->Cut();
	else
		m_pEdit->Paste();
}

void CVilkoretView::OnUpdateClipboardCommand(wxUpdateUIEvent& rEvent)
{
	if (!m_pEdit) {
		rEvent.Skip();
		return;
	}
	if (rEvent.GetId() == ID_EDIT_COPY)
		rEvent.Enable(m_pEdit->CanCopy());
	else if (rEvent.GetId() == ID_EDIT_CUT)
		rEvent.Enable(m_pEdit->CanCut());
	else
		rEvent.Enable(m_pEdit->CanPaste());
}

// While a drag is pending the event is consumed without Skip, so the frame's own Undo, Redo, New
// or Open handler never runs.
void CVilkoretView::OnUndoCommand(wxCommandEvent& rEvent)
{
	// The drag's record goes on the stack at the release, above the others,
	// and refers into the document as it is.
	if (!m_pEdit || !m_pEdit->IsDragPending())
		rEvent.Skip();
}

void CVilkoretView::OnUpdateUndoCommand(wxUpdateUIEvent& rEvent)
{
	if (m_pEdit && m_pEdit->IsDragPending())
		rEvent.Enable(false);
	else
		rEvent.Skip();
}

void CVilkoretView::OnUpdateFileCommand(wxUpdateUIEvent& rEvent)
{
	// Does not Skip, so New and Open are enabled at all other times no matter what later handlers
	// would decide.
	rEvent.Enable(!m_pEdit || !m_pEdit->IsDragPending());
}

// A zero width or height is ignored. ResizeGrowth compares the viewport's current size with the
// new one; when it reports growth, the document's view rectangles are enlarged before set_size,
// while the viewport still gives the old size.
void CVilkoretView::OnCanvasSize(int32_t i32Width, int32_t i32Height)
{
	GraphicsDeviceC* pDevice = device();
	if (!i32Width || !i32Height || !pDevice)
		return;
	if (ViewportInterfaceC* pViewport = viewport()) {
		Vector2C rGrowth;
		if (ResizeGrowth(pViewport->get_width(), pViewport->get_height(), i32Width, i32Height, rGrowth))
			GetDocument()->ResizeViewRects(rGrowth);
	}
	pDevice->set_size(0, 0, i32Width, i32Height);
}

// ---------------------------------------------------------------------------
// Input

bool CVilkoretView::HasCapture() const
{
	return m_pCanvas && m_pCanvas->HasCapture();
}

void CVilkoretView::CaptureMouse()
{
	if (m_pCanvas)
		m_pCanvas->CaptureMouse();
}

void CVilkoretView::ReleaseMouse()
{
	if (m_pCanvas)
		m_pCanvas->ReleaseMouse();
}

// Only the hand and zoom cursors have their own shape; every other value means the standard
// cursor.
bool CVilkoretView::GetToolCursor(wxCursor& rCursor) const
{
	switch (m_rState.m_i32ToolCursor) {
	case TOOL_CURSOR_HAND:
		rCursor = wxCursor(wxCURSOR_HAND);
		return true;
	case TOOL_CURSOR_ZOOM:
		rCursor = wxCursor(wxCURSOR_MAGNIFIER);
		return true;
	default:
		return false;
	}
}

// The cursor shape is read from m_rState.m_i32ToolCursor, so the state must hold it before this
// call. i32Cursor only decides whether anything changed. The shape is set on both windows, since
// the device window covers the canvas.
void CVilkoretView::ShowToolCursor(int32_t i32Cursor)
{
	if (i32Cursor == m_i32ShownCursor)
		return;
	m_i32ShownCursor = i32Cursor;
	wxCursor rCursor;
	if (!GetToolCursor(rCursor))
		rCursor = wxNullCursor;
	if (m_pCanvas)
		m_pCanvas->SetCursor(rCursor);
	if (wxWindow* pDevice = device_window())
		pDevice->SetCursor(rCursor);
}

void CVilkoretView::OnCanvasMouse(wxMouseEvent& rEvent)
{
	bool bHandled = false;
	if (!m_pEdit) {
		rEvent.Skip();
		return;
	}
	if (rEvent.LeftDown()) {
		bHandled = m_pEdit->Press(mouse_of(rEvent));
	} else if (rEvent.LeftUp()) {
		bHandled = m_pEdit->Release(mouse_of(rEvent));
	} else if (rEvent.RightDown() || rEvent.RightUp()) {
		m_pEdit->RightButton();
	} else if (rEvent.Moving() || rEvent.Dragging()) {
		bHandled = m_pEdit->Move(mouse_of(rEvent));
	}
	if (!bHandled)
		rEvent.Skip();
}

// Key down and key up are both passed on. An unhandled key is skipped, so other handlers still see
// it.
void CVilkoretView::OnCanvasKey(wxKeyEvent& rEvent)
{
	LayoutKeyS rKey;
	rKey.m_iKey = rEvent.GetKeyCode();
	rKey.m_bShift = rEvent.ShiftDown();
	rKey.m_bCtrl = rEvent.ControlDown();
	rKey.m_bAlt = rEvent.AltDown();
	bool bHandled = false;
	if (m_pEdit)
		bHandled = rEvent.GetEventType() == wxEVT_KEY_DOWN ? m_pEdit->KeyDown(rKey) : m_pEdit->KeyUp(rKey);
	if (!bHandled)
		rEvent.Skip();
}

void CVilkoretView::OnCanvasCaptureLost()
{
	// The drag ends where the mouse was last seen.
	if (!m_pEdit)
		return;
	// Modifiers and buttons keep their defaults; only the last stored position is passed on.
	LayoutMouseS rMouse;
	rMouse.x = m_rState.m_i32CurrentPixelX;
	rMouse.y = m_rState.m_i32CurrentPixelY;
	m_pEdit->Release(rMouse);
}

// ---------------------------------------------------------------------------
// Playback

void CVilkoretView::Play(int32_t i32StartFrame, int32_t i32EndFrame)
{
	if (m_pClock)
		m_pPlayback->Play(i32StartFrame, i32EndFrame);
}

void CVilkoretView::Stop()
{
	if (m_pClock)
		m_pPlayback->Stop();
}

void CVilkoretView::Seek(int32_t i32Frame)
{
	if (m_pClock)
		m_pPlayback->Seek(i32Frame);
}

bool CVilkoretView::IsPlaying() const
{
	// m_pPlayback is made in the constructor, so no clock check is needed here.
	return m_pPlayback->IsPlaying();
}

void CVilkoretView::OnTimer(wxTimerEvent&)
{
	m_pPlayback->OnTimer();
}

// The view owns the timer, so each tick reaches OnTimer through the event table's EVT_TIMER entry.
void CVilkoretView::StartPlayTimer()
{
	m_rPlayTimer.Start(PlaybackControl::PLAY_TIMER_MS);
}

void CVilkoretView::StopPlayTimer()
{
	m_rPlayTimer.Stop();
}

void CVilkoretView::PlayStop()
{
	// Goes through the frame when there is one; otherwise the view only stops.
	if (CMainFrame* pFrame = CMainFrame::Get())
		pFrame->PlayStop();
	else
		Stop();
}

void CVilkoretView::FullscreenPreview()
{
	CMainFrame* pFrame = CMainFrame::Get();
	if (!pFrame)
		return;
	// Runs synchronously on the frame's handler, as if ID_PLAY_PREVIEW had been chosen from the
	// menu.
	wxCommandEvent rEvent(wxEVT_MENU, ID_PLAY_PREVIEW);
	rEvent.SetEventObject(pFrame);
	pFrame->GetEventHandler()->ProcessEvent(rEvent);
}

void CVilkoretView::SetPlayTime(int32_t i32Ticks)
{
	// Has no effect when there is no main frame.
	if (CMainFrame* pFrame = CMainFrame::Get())
		pFrame->SetPlayTime(i32Ticks);
}
