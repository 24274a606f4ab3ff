#pragma once
// Our own dock site over a frame: four area windows (59419 top, 59420 left,
// 59421 right, 59422 bottom) around the view, laid out in the frame's size
// events by the window-free site model. Bars are children of their area,
// which clips the 2 pixels they reach past its sides.
#include <cstdint>
#include <memory>
#include <vector>

#include <wx/event.h>

#include "ui/dock/DockSiteModel.h"

class CSizingControlBar;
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
	// The bar leaves the site (it is being destroyed).
	void ForgetBar(wxWindow* pBar);

private:
	struct BarS
	{
		wxWindow* m_pWindow = nullptr;
		DockItem* m_pItem = nullptr;
		// A toolbar's item, owned here; its window sits 2 pixels inside.
		std::unique_ptr<FixedDockItem> m_pFixed;
		CSizingControlBar* m_pSizing = nullptr;
	};

	BarS* find(const wxWindow* pBar) const;
	BarS& add(wxWindow* pBar);
	bool dock(wxWindow* pBar);
	void apply();
	void OnFrameSize(wxSizeEvent& rEvent);
	void OnBarDestroyed(wxWindowDestroyEvent& rEvent);

	wxFrame* m_pFrame;
	wxWindow* m_pView;
	// By area: top, left, right, bottom (ids 59419 to 59422).
	wxWindow* m_apAreas[4];
	std::vector<std::unique_ptr<BarS>> m_rBars;
	DockSiteModel m_rModel;
	bool m_bLayoutPending;
};
