#pragma once
// Sizing control bars: docking bars whose edges are dragged to size them,
// whose docked length is shared with the other bars of their row and whose
// sizes are kept in the configuration. A wx window has no non-client area:
// the bar window paints its border (edges, gripper, close button) itself
// around a client window placed at the client rectangle, in which derived
// bars paint and take their input.
#include <cstdint>

#include <wx/window.h>

#include "ui/dock/SizingBarModel.h"

class CDockSite;
class DropDataView;
class wxDC;

class CSizingControlBar : public wxWindow
{
public:
	CSizingControlBar();
	~CSizingControlBar() override;

	// Bar style and window style as one set of bits (CBRS_ and WS_); the
	// window is made hidden without WS_VISIBLE.
	virtual bool Create(const wxString& sTitle, wxWindow* pParent, int32_t i32Id, uint32_t ui32Style);
	// The three sizes all set to the default size first; the gripper
	// argument is not used.
	virtual bool Create(const wxString& sTitle, wxWindow* pParent, const wxSize& rDefaultSize, bool bWithGripper,
		int32_t i32Id, uint32_t ui32Style);
	// The drop hooks: drags over the client window, the point in its
	// coordinates. Drag-over answers the effect (0 none, 1 copy, 4 link);
	// without a hook of its own a bar takes no drop.
	virtual int32_t OnDragOver(const DropDataView& rData, uint32_t ui32KeyState, const wxPoint& rPoint);
	virtual bool OnDrop(const DropDataView& rData, int32_t i32Effect, const wxPoint& rPoint);
	// The six sizes under "<section>-SCBar-<id>": read values are raised to
	// the minimums, missing ones keep the current size.
	virtual void ReadSizes(const wxString& sSection);
	virtual void WriteSizes(const wxString& sSection);
	// Points in frame client coordinates.
	virtual void BeginEdgeDrag(uint32_t ui32Hit, DockPointS rPoint);
	virtual void EndEdgeDrag();
	virtual void MoveEdgeDrag(DockPointS& rPoint);
	// GTK draws nothing by inversion: the bars follow the mouse instead, so
	// there is no drag line to show.
	virtual void ToggleDragLine();
	// The client rectangle is in window coordinates.
	virtual void PaintGripper(wxDC& rDC, const DockRectS& rClient);
	virtual void ComputeClientRect(DockRectS& rRect, uint32_t ui32DockBarId);
	virtual void LineUpRow();
	// The hit code of a point in frame client coordinates.
	virtual uint32_t NcHitTest(DockPointS rPoint);

	uint32_t GetBarStyle() const { return m_ui32BarStyle; }
	void SetBarStyle(uint32_t ui32Style) { m_ui32BarStyle = ui32Style; }
	// The sides the bar may dock on (CBRS_ALIGN_ bits).
	void EnableDocking(uint32_t ui32Style) { m_rModel.m_ui32DockStyle = ui32Style & CBRS_ALIGN_ANY; }

	SizingBarModel& GetModel() { return m_rModel; }
	const SizingBarModel& GetModel() const { return m_rModel; }
	// The window derived bars paint in.
	wxWindow* GetClientWindow() const { return m_pClient; }
	// The client rectangle, relative to the bar window.
	const DockRectS& GetClientArea() const { return m_rClient; }

	// Showing a docked bar makes it keep its length in the next spreading
	// of its row.
	bool Show(bool bShow = true) override;
	// A floating bar's frame takes its title.
	void SetLabel(const wxString& sLabel) override;

	// The site the bar is docked in (set by the site).
	void SetDockSite(CDockSite* pSite) { m_pSite = pSite; }
	CDockSite* GetDockSite() const { return m_pSite; }
	// The edges from the bar's place in its row, the client rectangle and
	// the close button's place, after every move or resize.
	void UpdateNonClient();

protected:
	// A left press and a double-click in the client area (or on the border
	// where it answers client), for derived bars to handle first: a press
	// moves the bar, a double-click docks or floats it.
	virtual void OnLButtonDown(wxMouseEvent& rEvent);
	virtual void OnLButtonDblClk(wxMouseEvent& rEvent);
	// A left release on the border, with its hit code.
	virtual void OnNcLButtonUp(uint32_t ui32Hit);
	// New close-button states (bars with a gripper).
	virtual void UpdateCloseButton(bool bOver, bool bDown);

	// A point of the bar window in frame client coordinates.
	DockPointS to_site(const wxPoint& rInWindow) const;
	// A mouse event's point in the client window's pixels: presses on the
	// border that answer as client (the gripper) come in the bar's own.
	wxPoint client_point(const wxMouseEvent& rEvent) const;

	SizingBarModel m_rModel;

private:
	void OnPaint(wxPaintEvent& rEvent);
	void OnSize(wxSizeEvent& rEvent);
	void OnNcLeftDown(wxMouseEvent& rEvent);
	void OnNcLeftDblClk(wxMouseEvent& rEvent);
	void OnNcLeftUp(wxMouseEvent& rEvent);
	void OnNcRightDown(wxMouseEvent& rEvent);
	void OnNcMotion(wxMouseEvent& rEvent);
	void OnNcLeave(wxMouseEvent& rEvent);
	void OnCaptureLost(wxMouseCaptureLostEvent& rEvent);
	void OnClientLeftDown(wxMouseEvent& rEvent);
	void OnClientLeftDblClk(wxMouseEvent& rEvent);
	void OnClose(wxCloseEvent& rEvent);
	void set_cursor(uint32_t ui32Hit);
	// The mouse in frame client coordinates.
	DockPointS mouse_in_site() const;

	uint32_t m_ui32BarStyle;
	wxWindow* m_pClient;
	DockRectS m_rClient;
	CDockSite* m_pSite;
	int32_t m_i32Cursor;
};

// A sizing bar with a gripper and a small close button while docked.
class CSizingControlBarG : public CSizingControlBar
{
public:
	CSizingControlBarG();

	virtual bool ShowsGripper() const { return !m_rModel.IsFloating(); }
	void PaintGripper(wxDC& rDC, const DockRectS& rClient) override;
	void ComputeClientRect(DockRectS& rRect, uint32_t ui32DockBarId) override;
	uint32_t NcHitTest(DockPointS rPoint) override;

protected:
	void UpdateCloseButton(bool bOver, bool bDown) override;
	// A release on the close button hides the bar.
	void OnNcLButtonUp(uint32_t ui32Hit) override;
};

// A gripper bar that repaints its border when its title changes.
class CSizingControlBarCF : public CSizingControlBarG
{
public:
	void SetLabel(const wxString& sLabel) override;
};

// A rectangle framed in two colours, top-left and bottom-right.
void Draw3dRect(wxDC& rDC, const DockRectS& rRect, const wxColour& rTopLeft, const wxColour& rBottomRight);
