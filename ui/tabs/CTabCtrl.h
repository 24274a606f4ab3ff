#pragma once
// A tab strip drawn entirely by us: one row of fixed-width tabs with a
// display area below, its own hit test and a selection-change event. It
// plays the platform's tab control for CDrawTabCtrl: without owner drawing
// it paints plain tabs itself; with owner drawing it frames each tab and
// leaves the inside to DrawItem.
#include <wx/control.h>

#include "ui/paint/Painter.h"
#include "ui/paint/UiPalette.h"
#include "ui/tabs/TabStrip.h"

class CTabCtrl;
class wxImageList;

// Sent (as a command event, so it reaches the parent) when a click selects
// another tab; GetInt() is the new selection. Setting the selection from
// code sends nothing.
wxDECLARE_EVENT(VK_EVT_TAB_SELCHANGE, wxCommandEvent);

// What an owner-draw hook is given for one tab.
struct TabDrawItem
{
	enum
	{
		ODT_TAB = 101,       // control type
		ODA_DRAWENTIRE = 1,  // item action
		ODS_SELECTED = 1     // item state
	};

	int m_iCtlType;
	int m_iCtlId;
	CTabCtrl* m_pCtrl;
	Painter* m_pPainter;
	int m_iItem;
	unsigned m_uItemAction;
	unsigned m_uItemState;
	PaintRect m_rItem;
};

class CTabCtrl : public wxControl
{
public:
	CTabCtrl();
	~CTabCtrl() override;

	bool Create(wxWindow* pParent, wxWindowID id, const wxPoint& rPos = wxDefaultPosition,
		const wxSize& rSize = wxDefaultSize, long lStyle = 0);

	// Inserts before i (past the end appends); returns the new tab's index.
	int InsertItem(int i, const wxString& sText, int iImage = -1, wxUIntPtr uData = 0);
	bool DeleteItem(int i);
	void DeleteAllItems();
	int GetItemCount() const { return m_rStrip.GetCount(); }
	wxString GetItemText(int i) const;
	bool SetItemText(int i, const wxString& sText);
	int GetItemImage(int i) const;
	bool SetItemImage(int i, int iImage);
	wxUIntPtr GetItemData(int i) const;
	bool SetItemData(int i, wxUIntPtr uData);
	int GetCurSel() const { return m_rStrip.GetSelection(); }
	// Returns the previous selection, or -1 for an index out of range.
	int SetCurSel(int i);

	// The images of the tabs; the list stays the caller's.
	void SetImageList(wxImageList* pImages);
	wxImageList* GetImageList() const { return m_pImages; }
	// The fixed width of every tab.
	void SetItemWidth(int iWidth);

	PaintRect GetItemRect(int i) const { return m_rStrip.GetItemRect(i); }
	// The area below the tabs.
	PaintRect GetDisplayRect() const;
	int HitTest(const wxPoint& rPoint) const { return m_rStrip.HitTest(rPoint.x, rPoint.y); }

	// Whether the tabs' insides are left to DrawItem.
	bool IsOwnerDraw() const { return m_bOwnerDraw; }

	void SetPalette(const UiPalette& rPalette);
	const UiPalette& GetPalette() const { return m_rPalette; }

	// Everything a paint draws: the background, then the tabs.
	void Render(Painter& rPainter);

	bool SetFont(const wxFont& rFont) override;
	// Clicking a tab does not take the focus.
	bool AcceptsFocus() const override { return false; }

protected:
	// Called once the window exists.
	virtual void PreSubclassWindow() {}
	// Draws the inside of one tab when owner drawing is on.
	virtual void DrawItem(const TabDrawItem& rItem) {}
	// The background: button face.
	virtual void OnEraseBkgnd(Painter& rPainter);
	// Plain tabs and the frame of the display area.
	virtual void OnPaint(Painter& rPainter);

	void SetOwnerDraw(bool bOwnerDraw) { m_bOwnerDraw = bOwnerDraw; }
	// A drawing record for tab i (or -1) with the control's fields filled.
	TabDrawItem MakeDrawItem(Painter& rPainter, int i, unsigned uState, const PaintRect& rRect);

	wxSize DoGetBestSize() const override;

private:
	void OnPaintEvent(wxPaintEvent& rEvent);
	void OnLeftDown(wxMouseEvent& rEvent);
	void PaintPlainTab(Painter& rPainter, int i, bool bSelected);
	void UpdateLayout();
	void Changed();

	TabStrip m_rStrip;
	wxImageList* m_pImages;
	UiPalette m_rPalette;
	bool m_bOwnerDraw;
};
