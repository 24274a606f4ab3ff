/*
 * Paints shaded tabs, each with an image and a caption, using one draw style stored as a static
 * and shared by every instance. The colour hooks read that style, and DrawItem and the border
 * hooks use the hooks' colours. The constructor passes draw mode 0, so by default CTabCtrl paints
 * plain frames and calls DrawItem inside them once owner drawing is on. DrawMainBorder and
 * DrawItemBorder run only when the draw mode is set to 2.
 */
#include "ui/tabs/CImageTabCtrl.h"

#include <wx/imaglist.h>

// Shared by every instance; SetDrawStyle changes it for all of them at once.
int CImageTabCtrl::s_iDrawStyle = 0;

namespace {

// The light and dark edge colours of a tab colour.
ColorRef light_of(ColorRef c)
{
	return BrightenColor(c, 1.5f);
}

ColorRef dark_of(ColorRef c)
{
	return ScaleColor(c, 0.75f);
}

// One channel of the gradient from c to e over iHeight pixels, i pixels down.
int gradient_channel(int c, int e, int i, int iHeight)
{
	// Steps linearly from c toward e. For c = 200, e = 140, i = 10 and iHeight = 20 it gives 200 +
	// 10 × (-60) / 20 = 170. DrawItem's loop never calls it with a height of 0.
	return c + (i * (e - c)) / iHeight;
}

}

CImageTabCtrl::CImageTabCtrl() : CDrawTabCtrl(0)
{
}

CImageTabCtrl::~CImageTabCtrl()
{
}

void CImageTabCtrl::SetDrawStyle(bool bEnable, int iBits)
{
	s_iDrawStyle = bEnable ? iBits : 0;
}

void CImageTabCtrl::PreSubclassWindow()
{
	CDrawTabCtrl::PreSubclassWindow();
	// Owner drawing is chosen here, during Create, from the style in force at that moment.
	if (s_iDrawStyle != 0)
		SetOwnerDraw(true);
}

ColorRef CImageTabCtrl::GetTabColor(bool bSelected)
{
	ColorRef cFace = GetPalette().m_cButtonFace;
	if (bSelected)
		return (s_iDrawStyle & STYLE_BRIGHT_SELECTED) ? BrightenColor(cFace, 1.4f) : cFace;
	// With style 0, unselected tabs are darkened to 0.9 of the face. They take the plain face only
	// when the face bit is set and the edges-all bit is not.
	if ((s_iDrawStyle & STYLE_EDGES_ALL) || !(s_iDrawStyle & STYLE_FACE_UNSELECTED))
		return ScaleColor(cFace, 0.9f);
	return cFace;
}

ColorRef CImageTabCtrl::GetTabTextColor(bool bSelected)
{
	// Unselected captions use half the face colour rather than the window text colour.
	return bSelected ? GetPalette().m_cWindowText : ScaleColor(GetPalette().m_cButtonFace, 0.5f);
}

void CImageTabCtrl::DrawItem(const TabDrawItem& rItem)
{
	Painter& rPainter = *rItem.m_pPainter;
	wxImageList* pImages = GetImageList();
	bool bSelected = rItem.m_iItem == GetCurSel();
	PaintRect r = rItem.m_rItem;
	// The selected tab's fill is pulled 1 pixel up from its bottom edge, while unselected fills
	// reach 2 pixels lower.
	r.bottom += bSelected ? -1 : 2;

	ColorRef c = GetTabColor(bSelected);
	if ((s_iDrawStyle & STYLE_GRADIENT) && GetPalette().m_iDisplayDepth >= 16) {
		ColorRef cFace = GetPalette().m_cButtonFace;
		ColorRef e = bSelected ? cFace : ScaleColor(cFace, 0.7f);
		int iHeight = r.Height();
		// Bands are 2 pixels high. Each band's colour is taken at its top row, blending from the
		// tab colour toward the face (for the selected tab) or toward 0.7 of the face (for the
		// others).
		for (int i = 0; i < iHeight; i += 2) {
			ColorRef cBand = MakeColorRef(gradient_channel(ColorRefRed(c), ColorRefRed(e), i, iHeight),
				gradient_channel(ColorRefGreen(c), ColorRefGreen(e), i, iHeight),
				gradient_channel(ColorRefBlue(c), ColorRefBlue(e), i, iHeight));
			rPainter.FillRect(PaintRect(r.left, r.top + i, r.right, r.top + i + 2), cBand);
		}
	} else {
		rPainter.FillRect(r, c);
	}

	int iLeft = r.left + 3;
	// The selected tab's contents sit 1 pixel lower.
	int iTop = r.top + 3 + (bSelected ? 1 : 0);
	wxString sCaption = GetItemText(rItem.m_iItem).Left(MAX_CAPTION);
	if (pImages) {
		int iImage = GetItemImage(rItem.m_iItem);
		// An image index outside the list is skipped, but the caption below still moves right by
		// IMAGE_ADVANCE whenever an image list is set.
		if (iImage >= 0 && iImage < pImages->GetImageCount())
			rPainter.Glyph(*pImages, iImage, iLeft, iTop);
		iLeft += IMAGE_ADVANCE;
	}
	int iRight = r.right - 3;
	wxSize rText = FitTextWithEllipsis(sCaption, rPainter, iRight - iLeft);
	// The caption is centred in the space between the image and 3 pixels short of the right edge,
	// using the width FitTextWithEllipsis returns.
	rPainter.Text(iLeft + (iRight - iLeft - rText.x) / 2, iTop, sCaption, GetTabTextColor(bSelected));
}

void CImageTabCtrl::DrawItemBorder(const TabDrawItem& rItem)
{
	Painter& rPainter = *rItem.m_pPainter;
	bool bSelected = rItem.m_iItem == GetCurSel();
	ColorRef c = GetTabColor(bSelected);
	ColorRef cLight = light_of(c);
	ColorRef cDark = dark_of(c);
	const PaintRect& r = rItem.m_rItem;
	if (bSelected || (s_iDrawStyle & STYLE_EDGES_ALL)) {
		// The selected tab's edges stop 1 pixel short of its bottom, while other tabs' edges run 1
		// pixel past it.
		int iBottom = r.bottom + (bSelected ? -1 : 1);
		rPainter.Line(r.left, r.top, r.left, iBottom, cLight);
		rPainter.Line(r.left, r.top, r.right, r.top, cLight);
		rPainter.Line(r.right - 1, r.top, r.right - 1, iBottom, cDark);
	} else {
		// Without full edges, an unselected tab gets only dark lines, just left of its left edge
		// and on its right edge.
		rPainter.Line(r.left - 1, r.top, r.left - 1, r.bottom, cDark);
		rPainter.Line(r.right - 1, r.top, r.right - 1, r.bottom, cDark);
	}
}

void CImageTabCtrl::DrawMainBorder(const TabDrawItem& rItem)
{
	ColorRef c = GetTabColor(false);
	const PaintRect& r = rItem.m_rItem;
	// A 1-pixel band along the top of the item rectangle, shaded light and dark from the
	// unselected tab colour.
	rItem.m_pPainter->Draw3dRect(PaintRect(r.left, r.top, r.right, r.top + 1), light_of(c), dark_of(c));
}
