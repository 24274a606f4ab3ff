/*
 * Turns a button state into a look and a layout with no window involved, so CFlatButton::Render()
 * only draws what these return. FlatButtonLook() chooses the frame, the edge, the image, the
 * offset and the emboss; FlatButtonPlace() positions the image and the caption inside the item
 * rectangle.
 */
#include "ui/controls/FlatButtonLook.h"

FlatButtonLookS FlatButtonLook(const FlatButtonStateS& rState)
{
	// A flat button always draws its edge while hovered: nothing turns
	// that off.
	const bool bBorderOnHover = true;
	// A checked check box looks held down exactly like a press.
	const bool bPressed = rState.m_bSelected || (rState.m_bCheckMode && rState.m_bChecked);
	FlatButtonLookS rLook;
	rLook.m_bFrame = !rState.m_bFlat && (rState.m_bFocused || rState.m_bDefault);
	if (bPressed)
		rLook.m_eEdge = (!rState.m_bFlat || bBorderOnHover) ? FLAT_EDGE_SUNKEN : FLAT_EDGE_NONE;
	else if (rState.m_bFlat && !(rState.m_bHovered && bBorderOnHover))
		rLook.m_eEdge = FLAT_EDGE_NONE;
	else
		rLook.m_eEdge = FLAT_EDGE_RAISED;
	// Image 2 shows only while the button is not pressed and is either a check box or not hovered;
	// with no image 1, no image is drawn at all.
	if (!rState.m_bHasImage1)
		rLook.m_iImage = 0;
	else if (rState.m_bHasImage2 && !bPressed && (rState.m_bCheckMode || !rState.m_bHovered))
		rLook.m_iImage = 2;
	else
		rLook.m_iImage = 1;
	// A push button shifts its content right and down by one pixel while held; a check box never
	// shifts.
	rLook.m_iOffset = (bPressed && !rState.m_bCheckMode) ? 1 : 0;
	rLook.m_bActiveColours = rState.m_bHovered || bPressed;
	rLook.m_bEmbossed = !rState.m_bEnabled;
	return rLook;
}

// Example: item (1, 1, 38, 18), a 16 x 16 image, a caption and an offset of 1. iY = 1 + (18 - 16)
// / 2 = 2, so the image goes to (4, 2). The caption starts at 4 + 16 + 3 = 23 with width 38 + 1 -
// 23 = 16. The offset then moves the image to (5, 3) and the caption to (24, 2).
FlatButtonPlacementS FlatButtonPlace(const wxRect& rItem, const wxSize& rImage, bool bCaption, int iOffset)
{
	FlatButtonPlacementS rPlace;
	rPlace.m_rCaption = rItem;
	if (rImage.x > 0 && rImage.y > 0) {
		const int iY = rItem.y + (rItem.height - rImage.y) / 2;
		if (bCaption) {
			rPlace.m_rImage = wxPoint(rItem.x + 3, iY);
			const int iCaptionLeft = rPlace.m_rImage.x + rImage.x + 3;
			rPlace.m_rCaption.width = rItem.GetRight() + 1 - iCaptionLeft;
			rPlace.m_rCaption.x = iCaptionLeft;
		} else {
			rPlace.m_rImage = wxPoint(rItem.x + (rItem.width - rImage.x) / 2, iY);
		}
		rPlace.m_rImage += wxPoint(iOffset, iOffset);
	}
	rPlace.m_rCaption.Offset(iOffset, iOffset);
	return rPlace;
}
