/*
 * A tab control that paints itself on wxWidgets. A TabStrip holds the items, the selection and the
 * tab geometry, and every call that changes what is shown ends in Changed(), which repaints only
 * once a window handle exists. Painting runs OnPaintEvent, then Render, then the virtual
 * OnEraseBkgnd and OnPaint. Each plain tab is drawn by PaintPlainTab, which hands its inside to
 * DrawItem when owner drawing is on. A click on another tab selects it and sends
 * VK_EVT_TAB_SELCHANGE carrying the new index.
 */
#include "ui/tabs/CTabCtrl.h"

#include <algorithm>

#include <wx/dcbuffer.h>
#include <wx/imaglist.h>

#include "ui/paint/DcPainter.h"

wxDEFINE_EVENT(VK_EVT_TAB_SELCHANGE, wxCommandEvent);

CTabCtrl::CTabCtrl() : m_pImages(nullptr), m_rPalette(UiPalette::FromSystem()), m_bOwnerDraw(false)
{
}

CTabCtrl::~CTabCtrl()
{
}

bool CTabCtrl::Create(wxWindow* pParent, wxWindowID id, const wxPoint& rPos, const wxSize& rSize, long lStyle)
{
	// The paint background style goes with the wxAutoBufferedPaintDC used in OnPaintEvent.
	SetBackgroundStyle(wxBG_STYLE_PAINT);
	// wx refuses ids above 32767 when a window is made (Windows kept them in
	// 16 bits), not afterwards; the program's ids go up to 61xxx.
	if (!wxControl::Create(pParent, wxID_ANY, rPos, rSize, lStyle | wxBORDER_NONE, wxDefaultValidator, "tabctrl"))
		return false;
	if (id != wxID_ANY)
		SetId(id);
	Bind(wxEVT_PAINT, &CTabCtrl::OnPaintEvent, this);
	Bind(wxEVT_LEFT_DOWN, &CTabCtrl::OnLeftDown, this);
	// Double clicks take the same path as single clicks.
	Bind(wxEVT_LEFT_DCLICK, &CTabCtrl::OnLeftDown, this);
	// Runs after the window exists so that GetCharHeight can be used. PreSubclassWindow runs last,
	// from a fully built object, so a derived class's override is the one called.
	UpdateLayout();
	PreSubclassWindow();
	return true;
}

int CTabCtrl::InsertItem(int i, const wxString& sText, int iImage, wxUIntPtr uData)
{
	// The index the strip actually used is returned, which may differ from i.
	i = m_rStrip.Insert(i, sText, iImage, uData);
	Changed();
	return i;
}

bool CTabCtrl::DeleteItem(int i)
{
	if (!m_rStrip.Remove(i))
		return false;
	Changed();
	return true;
}

void CTabCtrl::DeleteAllItems()
{
	m_rStrip.RemoveAll();
	Changed();
}

wxString CTabCtrl::GetItemText(int i) const
{
	const TabStrip::Item* pItem = m_rStrip.GetItem(i);
	return pItem ? pItem->m_sText : wxString();
}

bool CTabCtrl::SetItemText(int i, const wxString& sText)
{
	TabStrip::Item* pItem = m_rStrip.GetItem(i);
	if (!pItem)
		return false;
	pItem->m_sText = sText;
	Changed();
	return true;
}

int CTabCtrl::GetItemImage(int i) const
{
	const TabStrip::Item* pItem = m_rStrip.GetItem(i);
	return pItem ? pItem->m_iImage : -1;
}

bool CTabCtrl::SetItemImage(int i, int iImage)
{
	TabStrip::Item* pItem = m_rStrip.GetItem(i);
	if (!pItem)
		return false;
	pItem->m_iImage = iImage;
	Changed();
	return true;
}

wxUIntPtr CTabCtrl::GetItemData(int i) const
{
	const TabStrip::Item* pItem = m_rStrip.GetItem(i);
	return pItem ? pItem->m_uData : 0;
}

bool CTabCtrl::SetItemData(int i, wxUIntPtr uData)
{
	TabStrip::Item* pItem = m_rStrip.GetItem(i);
	if (!pItem)
		return false;
	pItem->m_uData = uData;
	// Item data is never painted, so no repaint is needed here.
	return true;
}

int CTabCtrl::SetCurSel(int i)
{
	// An out-of-range index returns -1, the same value as an earlier "no selection", and changes
	// nothing.
	if (i < -1 || i >= GetItemCount())
		return -1;
	int iOld = m_rStrip.SetSelection(i);
	if (iOld != i)
		Changed();
	return iOld;
}

void CTabCtrl::SetImageList(wxImageList* pImages)
{
	m_pImages = pImages;
	UpdateLayout();
	Changed();
}

void CTabCtrl::SetItemWidth(int iWidth)
{
	m_rStrip.SetTabWidth(iWidth);
	Changed();
}

PaintRect CTabCtrl::GetDisplayRect() const
{
	wxSize rSize = GetClientSize();
	return m_rStrip.GetDisplayRect(rSize.x, rSize.y);
}

void CTabCtrl::SetPalette(const UiPalette& rPalette)
{
	m_rPalette = rPalette;
	Changed();
}

bool CTabCtrl::SetFont(const wxFont& rFont)
{
	if (!wxControl::SetFont(rFont))
		return false;
	UpdateLayout();
	Changed();
	return true;
}

void CTabCtrl::UpdateLayout()
{
	// Room for a line of text or an image, whichever is taller, and 2 pixels
	// above and below.
	int iHeight = GetHandle() ? GetCharHeight() : 0;
	// With a character height of 13 and 16-pixel images, the tab height becomes 20.
	if (m_pImages)
		iHeight = std::max(iHeight, m_pImages->GetSize().y);
	m_rStrip.SetTabHeight(iHeight + 4);
	InvalidateBestSize();
}

void CTabCtrl::Changed()
{
	if (GetHandle())
		Refresh();
}

wxSize CTabCtrl::DoGetBestSize() const
{
	// An empty control is still sized for one tab.
	int iCount = std::max(GetItemCount(), 1);
	PaintRect rDisplay = m_rStrip.GetDisplayRect(0, 0);
	return wxSize(2 * TabStrip::MARGIN + iCount * m_rStrip.GetTabWidth(), rDisplay.top + TabStrip::MARGIN);
}

TabDrawItem CTabCtrl::MakeDrawItem(Painter& rPainter, int i, unsigned uState, const PaintRect& rRect)
{
	TabDrawItem rItem;
	rItem.m_iCtlType = TabDrawItem::ODT_TAB;
	rItem.m_iCtlId = GetId();
	rItem.m_pCtrl = this;
	rItem.m_pPainter = &rPainter;
	rItem.m_iItem = i;
	rItem.m_uItemAction = TabDrawItem::ODA_DRAWENTIRE;
	rItem.m_uItemState = uState;
	rItem.m_rItem = rRect;
	return rItem;
}

void CTabCtrl::Render(Painter& rPainter)
{
	rPainter.SetFont(GetFont());
	OnEraseBkgnd(rPainter);
	// Both steps are virtual, so derived controls replace the erase and the paint separately while
	// keeping this order.
	OnPaint(rPainter);
}

void CTabCtrl::OnEraseBkgnd(Painter& rPainter)
{
	wxSize rSize = GetClientSize();
	rPainter.FillRect(PaintRect(0, 0, rSize.x, rSize.y), m_rPalette.m_cButtonFace);
}

void CTabCtrl::OnPaint(Painter& rPainter)
{
	wxSize rSize = GetClientSize();
	PaintRect rDisplay = GetDisplayRect();
	// This line runs from 2 pixels above the display area.
	rPainter.Draw3dRect(
		PaintRect(0, rDisplay.top - 2, rSize.x, rSize.y), m_rPalette.m_cButtonHighlight, m_rPalette.m_cButtonShadow);
	int iSelected = GetCurSel();
	for (int i = 0; i < GetItemCount(); i++)
		if (i != iSelected)
			PaintPlainTab(rPainter, i, false);
	// The selected tab is painted after all the others so it covers them.
	if (iSelected >= 0)
		PaintPlainTab(rPainter, iSelected, true);
}

void CTabCtrl::PaintPlainTab(Painter& rPainter, int i, bool bSelected)
{
	PaintRect r = GetItemRect(i);
	// The selected tab stands out and covers the line under it.
	if (bSelected)
		r = PaintRect(r.left - 2, r.top - 2, r.right + 2, r.bottom + 1);
	rPainter.FillRect(r, m_rPalette.m_cButtonFace);
	rPainter.FillRect(PaintRect(r.left, r.top + 1, r.left + 1, r.bottom), m_rPalette.m_cButtonHighlight);
	rPainter.FillRect(PaintRect(r.left + 1, r.top, r.right - 1, r.top + 1), m_rPalette.m_cButtonHighlight);
	rPainter.FillRect(PaintRect(r.right - 1, r.top + 1, r.right, r.bottom), m_rPalette.m_cButtonShadow);
	if (m_bOwnerDraw) {
		// DrawItem receives the enlarged rectangle, without padding or clipping, and the plain
		// image and caption are skipped.
		DrawItem(MakeDrawItem(rPainter, i, bSelected ? TabDrawItem::ODS_SELECTED : 0, r));
		return;
	}
	// The image and text are clipped to 4 pixels inside each side of the tab.
	PaintRect rInside(r.left + 4, r.top + 1, r.right - 4, r.bottom);
	rPainter.PushClip(rInside);
	int x = rInside.left;
	int iImage = GetItemImage(i);
	if (m_pImages && iImage >= 0 && iImage < m_pImages->GetImageCount()) {
		wxSize rImage = m_pImages->GetSize();
		rPainter.Glyph(*m_pImages, iImage, x, rInside.top + (rInside.Height() - rImage.y) / 2);
		// The caption starts 3 pixels right of a drawn image; an invalid image index takes no
		// room.
		x += rImage.x + 3;
	}
	wxString sText = GetItemText(i);
	wxSize rText = rPainter.TextExtent(sText);
	// The caption is centred in what is left of the tab; when it is too wide, it starts at x and
	// the clip cuts it.
	x += std::max(0, (rInside.right - x - rText.x) / 2);
	rPainter.Text(x, rInside.top + (rInside.Height() - rText.y) / 2, sText, m_rPalette.m_cWindowText);
	rPainter.PopClip();
}

void CTabCtrl::OnPaintEvent(wxPaintEvent&)
{
	wxAutoBufferedPaintDC rDC(this);
	DcPainter rPainter(rDC);
	Render(rPainter);
}

void CTabCtrl::OnLeftDown(wxMouseEvent& rEvent)
{
	int i = HitTest(rEvent.GetPosition());
	// A click that misses every tab, or hits the selected one, does nothing and sends no event.
	if (i < 0 || i == GetCurSel())
		return;
	SetCurSel(i);
	wxCommandEvent rChange(VK_EVT_TAB_SELCHANGE, GetId());
	rChange.SetEventObject(this);
	rChange.SetInt(i);
	// The event is sent only after the selection has changed, so handlers that read GetCurSel see
	// the new tab.
	ProcessWindowEvent(rChange);
}
