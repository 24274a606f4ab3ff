#include "ui/paint/ImageStrip.h"

namespace {

const wxColour kMaskColour(0xFF, 0x00, 0xFF);

}

int AddMaskedStrip(wxImageList& rList, const wxBitmap& rStrip)
{
	wxSize rCell = rList.GetSize();
	if (!rStrip.IsOk() || rCell.x <= 0 || rCell.y <= 0 || rStrip.GetHeight() < rCell.y)
		return -1;
	int iCells = rStrip.GetWidth() / rCell.x;
	int iFirst = -1;
	for (int i = 0; i < iCells; i++) {
		wxBitmap rImage = rStrip.GetSubBitmap(wxRect(i * rCell.x, 0, rCell.x, rCell.y));
		rImage.SetMask(new wxMask(rImage, kMaskColour));
		int iIndex = rList.Add(rImage);
		if (i == 0)
			iFirst = iIndex;
	}
	return iFirst;
}

std::unique_ptr<wxImageList> MakeMaskedImageList(const wxBitmap& rStrip, int iCellWidth)
{
	if (!rStrip.IsOk() || iCellWidth <= 0 || rStrip.GetWidth() < iCellWidth)
		return nullptr;
	std::unique_ptr<wxImageList> pList(new wxImageList(iCellWidth, rStrip.GetHeight(), true));
	if (AddMaskedStrip(*pList, rStrip) < 0)
		return nullptr;
	return pList;
}
