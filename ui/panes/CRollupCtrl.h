#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include <wx/window.h>

#include "ui/panes/RollupLayout.h"

class GizmoBaseC;
class wxMenu;
class wxToggleButton;

// A scrolling column of collapsible pages, each under a header button that
// opens and closes it. A page linked to a gizmo keeps the gizmo's open
// flag in step, so the timeline shows the same state.
class CRollupCtrl : public wxWindow
{
public:
	CRollupCtrl();
	~CRollupCtrl() override;

	bool Create(long lStyle, const wxRect& rRect, wxWindow* pParent, wxWindowID id);

	// The page window must be a child of this control; its current height is
	// kept as the page's height. Returns the page's index.
	int32_t InsertPage(const char* szCaption, wxWindow* pPage, bool bExpanded, GizmoBaseC* pLinked = nullptr);
	int32_t GetPageCount() const { return (int32_t)m_rPages.size(); }
	wxWindow* GetPage(int32_t i) const;
	wxToggleButton* GetHeader(int32_t i) const;
	void EnablePage(int32_t i, bool bEnable);

	void ExpandPage(int32_t i, bool bExpand, bool bScroll = true);
	void ExpandAllPages(bool bExpand);
	bool IsPageExpanded(int32_t i) const;
	void ScrollToPage(int32_t i);
	int32_t GetOffset() const { return m_i32Offset; }
	int32_t GetContentHeight() const;
	RollupLayoutS GetLayout() const;

	// The context menu: "Expand all", "Collapse all", then the pages.
	wxMenu* BuildContextMenu() const;
	// A command of the control or its menu; false for another id.
	bool OnCommand(int iId);

	void Render(wxDC& dc);

private:
	struct PageS
	{
		wxWindow* m_pWindow;
		wxToggleButton* m_pHeader;
		bool m_bExpanded;
		bool m_bEnabled;
		GizmoBaseC* m_pLinked;
	};

	std::vector<RollupPageS> page_sizes() const;
	void relayout();
	void scroll_to(int32_t i32Offset);
	void take_focus();
	void thumb_to(int32_t y);

	void OnSize(wxSizeEvent& rEvent);
	void OnPaint(wxPaintEvent& rEvent);
	void OnLeftDown(wxMouseEvent& rEvent);
	void OnLeftUp(wxMouseEvent& rEvent);
	void OnMotion(wxMouseEvent& rEvent);
	void OnWheel(wxMouseEvent& rEvent);
	void OnContextMenu(wxContextMenuEvent& rEvent);
	void OnMenu(wxCommandEvent& rEvent);
	void OnHeader(wxCommandEvent& rEvent);
	void OnCaptureLost(wxMouseCaptureLostEvent& rEvent);

	std::vector<PageS> m_rPages;
	int32_t m_i32Offset = 0;
	int32_t m_i32DragOffset = -1;
};
