#pragma once
// Shaded tabs with an image and an ellipsised caption. How they are shaded
// is one setting for every image tab control (the draw style); a change
// shows at each control's next paint.
#include "ui/tabs/CDrawTabCtrl.h"

class CImageTabCtrl : public CDrawTabCtrl
{
public:
	// Draw style bits.
	enum
	{
		STYLE_FACE_UNSELECTED = 0x01,  // unselected tabs in the plain face (unless 0x10)
		STYLE_BRIGHT_SELECTED = 0x04,  // the selected tab brighter than the face
		STYLE_GRADIENT = 0x08,         // vertical gradients, on displays of 16 bits or more
		STYLE_EDGES_ALL = 0x10         // every tab gets the selected tab's edges
	};
	// Captions are cut to this many characters.
	enum
	{
		MAX_CAPTION = 99
	};
	// How far right of the image the caption starts.
	enum
	{
		IMAGE_ADVANCE = 19
	};

	CImageTabCtrl();
	~CImageTabCtrl() override;

	// The style becomes iBits when bEnable, else 0.
	static void SetDrawStyle(bool bEnable, int iBits);
	static int GetDrawStyle() { return s_iDrawStyle; }

	void DrawItem(const TabDrawItem& rItem) override;
	void DrawMainBorder(const TabDrawItem& rItem) override;
	void DrawItemBorder(const TabDrawItem& rItem) override;
	ColorRef GetTabColor(bool bSelected) override;
	ColorRef GetTabTextColor(bool bSelected) override;

protected:
	// Owner drawing as well when a draw style is set.
	void PreSubclassWindow() override;

private:
	static int s_iDrawStyle;
};
