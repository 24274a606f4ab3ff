// How the flat button looks in each state, and where its image and caption
// go.
#include <gtest/gtest.h>

#include "ui/controls/FlatButtonLook.h"

// Each case packs a state into bits and names the expected look: m_iImage 1 or 2 picks an image
// and 0 none, and m_iOffset is the pixel shift of a pressed button's contents.
TEST(FlatButtonLookTest, LookOfEachState)
{
	// These bits only make the table compact; each sets one FlatButtonStateS field in the loop,
	// and the two image bits clear image flags rather than set them.
	enum
	{
		FLAT = 1,
		HOVER = 2,
		HELD = 4,
		CHECK_MODE = 8,
		CHECKED = 16,
		FOCUS = 32,
		DEFAULT = 64,
		DISABLED = 128,
		NO_IMAGE_2 = 256,
		NO_IMAGE = 512
	};
	// A flat button shows an edge only when hovered or held, and never a frame. A raised one
	// always has an edge and gets a frame when focused or default, and holding sinks it even
	// without hover. In check mode, checked or held sinks with no offset, hovering keeps image 2,
	// and disabled buttons are embossed.
	struct
	{
		const char* m_szName;
		int m_iState;
		FlatButtonEdge m_eEdge;
		bool m_bFrame;
		int m_iImage, m_iOffset;
		bool m_bActive, m_bEmbossed;
	} aCases[] = {
		{ "flat, idle", FLAT, FLAT_EDGE_NONE, false, 2, 0, false, false },
		{ "flat, hovered", FLAT | HOVER, FLAT_EDGE_RAISED, false, 1, 0, true, false },
		{ "flat, pressed", FLAT | HOVER | HELD, FLAT_EDGE_SUNKEN, false, 1, 1, true, false },
		{ "flat, focused", FLAT | FOCUS, FLAT_EDGE_NONE, false, 2, 0, false, false },
		{ "flat, default", FLAT | DEFAULT, FLAT_EDGE_NONE, false, 2, 0, false, false },
		{ "raised, idle", 0, FLAT_EDGE_RAISED, false, 2, 0, false, false },
		{ "raised, focused", FOCUS, FLAT_EDGE_RAISED, true, 2, 0, false, false },
		{ "raised, default", DEFAULT, FLAT_EDGE_RAISED, true, 2, 0, false, false },
		{ "raised, pressed", HELD | FOCUS, FLAT_EDGE_SUNKEN, true, 1, 1, true, false },
		{ "check mode, checked", FLAT | CHECK_MODE | CHECKED, FLAT_EDGE_SUNKEN, false, 1, 0, true, false },
		{ "check mode, hovered", FLAT | CHECK_MODE | HOVER, FLAT_EDGE_RAISED, false, 2, 0, true, false },
		{ "check mode, held", FLAT | CHECK_MODE | HOVER | HELD, FLAT_EDGE_SUNKEN, false, 1, 0, true, false },
		{ "disabled", DISABLED, FLAT_EDGE_RAISED, false, 2, 0, false, true },
		{ "only image 1", FLAT | NO_IMAGE_2, FLAT_EDGE_NONE, false, 1, 0, false, false },
		{ "no image", FLAT | NO_IMAGE, FLAT_EDGE_NONE, false, 0, 0, false, false },
	};
	for (const auto& rCase : aCases) {
		FlatButtonStateS rState;
		rState.m_bFlat = rCase.m_iState & FLAT;
		rState.m_bHovered = rCase.m_iState & HOVER;
		rState.m_bSelected = rCase.m_iState & HELD;
		rState.m_bCheckMode = rCase.m_iState & CHECK_MODE;
		rState.m_bChecked = rCase.m_iState & CHECKED;
		rState.m_bFocused = rCase.m_iState & FOCUS;
		rState.m_bDefault = rCase.m_iState & DEFAULT;
		rState.m_bEnabled = !(rCase.m_iState & DISABLED);
		rState.m_bHasImage1 = !(rCase.m_iState & NO_IMAGE);
		// Image 2 counts as missing under either bit, so NO_IMAGE leaves neither image. The look
		// then falls back from image 2 to image 1, or to 0.
		rState.m_bHasImage2 = !(rCase.m_iState & (NO_IMAGE | NO_IMAGE_2));
		const FlatButtonLookS rLook = FlatButtonLook(rState);
		EXPECT_EQ(rLook.m_eEdge, rCase.m_eEdge) << rCase.m_szName;
		EXPECT_EQ(rLook.m_bFrame, rCase.m_bFrame) << rCase.m_szName;
		EXPECT_EQ(rLook.m_iImage, rCase.m_iImage) << rCase.m_szName;
		EXPECT_EQ(rLook.m_iOffset, rCase.m_iOffset) << rCase.m_szName;
		EXPECT_EQ(rLook.m_bActiveColours, rCase.m_bActive) << rCase.m_szName;
		EXPECT_EQ(rLook.m_bEmbossed, rCase.m_bEmbossed) << rCase.m_szName;
	}
}

// The item is 40 by 20 at (1, 1) and the image 11 by 9. With a caption, the image sits at x 1 + 3
// = 4 and y 1 + (20 - 9) / 2 = 6. The caption starts at 4 + 11 + 3 = 18 and runs to the item's
// right edge at 41, so it is 23 wide.
TEST(FlatButtonLookTest, ImageAndCaptionPlaces)
{
	const wxRect rItem(1, 1, 40, 20);
	const wxSize rImage(11, 9);
	// With a caption: 3 pixels from the left, the caption 3 pixels after.
	FlatButtonPlacementS rPlace = FlatButtonPlace(rItem, rImage, true, 0);
	EXPECT_EQ(rPlace.m_rImage, wxPoint(4, 6));
	EXPECT_EQ(rPlace.m_rCaption, wxRect(18, 1, 23, 20));
	// Pressed: both one pixel right and down.
	rPlace = FlatButtonPlace(rItem, rImage, true, 1);
	EXPECT_EQ(rPlace.m_rImage, wxPoint(5, 7));
	EXPECT_EQ(rPlace.m_rCaption, wxRect(19, 2, 23, 20));
	// Without a caption the image is centred.
	rPlace = FlatButtonPlace(rItem, rImage, false, 0);
	// Centred: x = 1 + (40 - 11) / 2 = 15, with y as before.
	EXPECT_EQ(rPlace.m_rImage, wxPoint(15, 6));
	// Without an image the caption has the whole button.
	rPlace = FlatButtonPlace(rItem, wxSize(0, 0), true, 0);
	EXPECT_EQ(rPlace.m_rCaption, rItem);
}
