#pragma once
// Our own dock site over a frame: four area windows (59419 top, 59420 left,
// 59421 right, 59422 bottom) around the view, laid out in the frame's size
// events by the window-free site model. Bars are children of their area,
// which clips the 2 pixels they reach past its sides.
#include <cstdint>
#include <memory>
#include <vector>

#include <wx/event.h>

#include <wx/gdicmn.h>

#include "ui/dock/BarState.h"
#include "ui/dock/DockDragTracker.h"
#include "ui/dock/DockSiteModel.h"

class CMiniDockFrame;
class CSizingControlBar;
class DockDragHandler;
class DockOutline;
class wxFrame;
class wxWindow;

class CDockSite : public wxEvtHandler
{
public:
	explicit CDockSite(wxFrame* pFrame);
	~CDockSite() override;

	wxFrame* GetFrame() const { return m_pFrame; }
	DockSiteModel& GetModel() { return m_rModel; }

	// The frame allows docking on the sides of the style (CBRS_ALIGN_
	// bits): their area windows are made.
	void EnableDocking(uint32_t ui32Style);
	wxWindow* GetAreaWindow(uint32_t ui32AreaId) const;
	// A bar of fixed size (a toolbar) may dock on the sides of the style.
	void EnableBarDocking(wxWindow* pBar, uint32_t ui32Style);
	// The window that takes what the areas leave.
	void SetView(wxWindow* pView);
	wxWindow* GetView() const { return m_pView; }

	// Docks the bar in a new last row of the area (0: the first side it
	// may dock on). False when the frame has no such area.
	bool DockControlBar(wxWindow* pBar, uint32_t ui32AreaId = 0);
	// Docks the bar into the area's row under the rectangle (frame client
	// coordinates).
	bool DockControlBar(wxWindow* pBar, uint32_t ui32AreaId, const DockRectS& rRect);
	// Docks the bar on the top area right of its neighbour.
	void DockControlBarLeftOf(wxWindow* pBar, wxWindow* pLeftOf);

	// Lays the frame's client area out now.
	void RecalcLayout();
	// Lays it out once the events waiting now are handled.
	void DelayRecalcLayout();

	DockItem* FindItem(const wxWindow* pBar) const;
	wxWindow* FindBar(int32_t i32Id) const;
	// The bar leaves the site (it is being destroyed).
	void ForgetBar(wxWindow* pBar);

	// Shows or hides a bar, docked or floating; it keeps its place.
	void ShowControlBar(wxWindow* pBar, bool bShow, bool bDelay);
	bool IsBarShown(const wxWindow* pBar) const;
	// Floats the bar in a frame of its own at that screen position.
	void FloatControlBar(wxWindow* pBar, const wxPoint& rScreen);
	// Docked to floating and back to its place; false for a bar that is in
	// no area.
	bool ToggleDocking(wxWindow* pBar);
	// The frame a floating bar is in, null while docked.
	CMiniDockFrame* GetFloatingFrame(const wxWindow* pBar) const;
	// A press at that screen point starts moving the bar; false for a bar
	// that is in no area.
	bool StartDrag(wxWindow* pBar, const wxPoint& rScreen);
	// The same, the move's mouse input coming to another window (the area
	// under a toolbar's gripper).
	bool StartDrag(wxWindow* pBar, const wxPoint& rScreen, wxWindow* pInput);
	// A moved bar: the place under the pointer (screen), and the release
	// there or the move given up.
	void DragTo(const wxPoint& rScreen);
	void EndDrag(const wxPoint& rScreen);
	void CancelDrag();
	bool IsDragging() const { return m_rTracker.IsTracking(); }
	const DockDragTracker& GetTracker() const { return m_rTracker; }
	// The outline that shows the drop place, null while there is none.
	DockOutline* GetOutline() const { return m_pOutline.get(); }
	// A floating bar's frame follows its title.
	void BarTitleChanged(wxWindow* pBar);

	// The layout saved under "/<section>/": taken from the areas and bars,
	// checked against them, and put back.
	DockStateS GetDockState();
	void SaveBarState(const wxString& sSection);
	bool VerifyBarState(const wxString& sSection);
	void LoadBarState(const wxString& sSection);
	void SetDockState(const DockStateS& rState);

	// From a floating frame: its new client size and position.
	void FloatingFrameSized(CMiniDockFrame* pFrame);
	void FloatingFrameMoved(CMiniDockFrame* pFrame);

private:
	struct BarS
	{
		wxWindow* m_pWindow = nullptr;
		DockItem* m_pItem = nullptr;
		// A toolbar's item, owned here; its window sits 2 pixels inside.
		std::unique_ptr<FixedDockItem> m_pFixed;
		CSizingControlBar* m_pSizing = nullptr;
		// A toolbar's hook on its presses.
		void* m_pPressHook = nullptr;
	};

	BarS* find(const wxWindow* pBar) const;
	// The bar a floating frame holds, null when it holds none.
	BarS* floating_bar(const CMiniDockFrame* pFrame) const;
	BarS& add(wxWindow* pBar);
	bool dock(wxWindow* pBar);
	void apply();
	// Windows follow the model: bars into their areas or floating frames,
	// toolbars laid out along their area, frames left empty destroyed.
	void sync_windows();
	void end_drag_input();
	void pop_drag_handler();
	DockDragTracker::FormsS forms(BarS& rBar) const;
	wxPoint site_origin() const;
	void OnFrameSize(wxSizeEvent& rEvent);
	void OnFrameShow(wxShowEvent& rEvent);
	// A left press beside a toolbar's buttons: it moves the toolbar, and a
	// double-click floats or docks it.
	void toolbar_pressed(wxWindow* pBar, const wxPoint& rScreen, bool bDouble);
	// A docked toolbar whose rectangle (gripper and margins too) holds the
	// point of the area window; null when none does.
	BarS* toolbar_at(const wxWindow* pArea, const wxPoint& rAt) const;
	void OnAreaPaint(wxPaintEvent& rEvent);
	void OnAreaLeftDown(wxMouseEvent& rEvent);
	void OnAreaLeftDblClk(wxMouseEvent& rEvent);
	void OnBarDestroyed(wxWindowDestroyEvent& rEvent);

	wxFrame* m_pFrame;
	wxWindow* m_pView;
	// By area: top, left, right, bottom (ids 59419 to 59422).
	wxWindow* m_apAreas[4];
	std::vector<std::unique_ptr<BarS>> m_rBars;
	DockSiteModel m_rModel;
	bool m_bLayoutPending;
	struct FloatingS
	{
		const DockRowModel* m_pArea;
		CMiniDockFrame* m_pFrame;
	};
	std::vector<FloatingS> m_rFloating;
	DockDragTracker m_rTracker;
	wxWindow* m_pDragBar;
	// The window the move's mouse input comes to: the bar, or its area.
	wxWindow* m_pDragInput;
	// The window the drag handler is pushed on, until it comes off.
	wxWindow* m_pPushedOn;
	std::unique_ptr<DockDragHandler> m_pDragHandler;
	std::unique_ptr<DockOutline> m_pOutline;
};
