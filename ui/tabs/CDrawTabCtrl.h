#pragma once
// A tab control with a draw mode and overridable drawing and colour hooks.
// Mode 0 paints plain tabs, mode 1 plain frames with DrawItem inside each
// tab, mode 2 paints everything through the hooks: the line along the top of
// the display area, then the tabs from the last to the first with the
// selected one last and larger, over its neighbours.
#include "ui/tabs/CTabCtrl.h"

class CDrawTabCtrl : public CTabCtrl
{
public:
	explicit CDrawTabCtrl(int iDrawMode);
	~CDrawTabCtrl() override;

	// 0 … 2; anything else is refused and changes nothing. Owner drawing is
	// on for modes 1 and 2, and the control is repainted.
	bool SetDrawMode(int iMode);
	int GetDrawMode() const { return m_iDrawMode; }

	// The line along the top of the display area.
	virtual void DrawMainBorder(const TabDrawItem& rItem) {}
	// The edges of one tab.
	virtual void DrawItemBorder(const TabDrawItem& rItem) {}
	// Button face.
	virtual ColorRef GetTabColor(bool bSelected);
	// Window text.
	virtual ColorRef GetTabTextColor(bool bSelected);

protected:
	void PreSubclassWindow() override;
	// Button face, then the face again on the bands around the tabs.
	void OnEraseBkgnd(Painter& rPainter) override;
	void OnPaint(Painter& rPainter) override;

private:
	int m_iDrawMode;
};
