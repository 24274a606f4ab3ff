#include "ui/paint/ImageStrip.h"

#include <wx/image.h>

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
	// The strip's pixels are read once; cutting and masking bitmap by
	// bitmap reads them back from the window system for every cell.
	const wxImage rStripImage = rStrip.ConvertToImage();
	for (int i = 0; i < iCells; i++) {
		wxImage rCellImage = rStripImage.GetSubImage(wxRect(i * rCell.x, 0, rCell.x, rCell.y));
		rCellImage.SetMaskColour(kMaskColour.Red(), kMaskColour.Green(), kMaskColour.Blue());
		int iIndex = rList.Add(wxBitmap(rCellImage));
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
