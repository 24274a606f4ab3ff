/*
 * Keeps the pixels in a vector of 0x00RRGGBB words. LoadBitmap fills it from a wx bitmap's RGB
 * bytes, and Draw builds a wxImage from it again. Create and LoadBitmap both free any earlier
 * buffer first.
 */
#include "ui/CDibSection.h"

#include <wx/bitmap.h>
#include <wx/dc.h>
#include <wx/image.h>

namespace {

// Sizes whose pixel count fits the buffer's index type.
const int64_t kMaxPixels = (int64_t)1 << 28;

}

CDibSection::CDibSection() : m_iWidth(0), m_iHeight(0)
{
}

CDibSection::~CDibSection()
{
	Delete();
}

int CDibSection::Create(int iWidth, int iHeight)
{
	Delete();
	// A refused size leaves the section empty, because Delete already ran. 16384 x 16384 is
	// exactly 1 << 28 pixels and still passes.
	if (iWidth <= 0 || iHeight <= 0 || (int64_t)iWidth * iHeight > kMaxPixels)
		return 0;
	m_rBits.assign((size_t)iWidth * (size_t)iHeight, 0);
	m_iWidth = iWidth;
	m_iHeight = iHeight;
	return 1;
}

int CDibSection::LoadBitmap(const wxBitmap& rBitmap)
{
	if (!rBitmap.IsOk())
		return 0;
	const wxImage rImage = rBitmap.ConvertToImage();
	if (!rImage.IsOk() || !Create(rImage.GetWidth(), rImage.GetHeight()))
		return 0;
	const unsigned char* pRgb = rImage.GetData();
	// Each pixel reads three bytes, red first: red 0x12, green 0x34, blue 0x56 become the word
	// 0x00123456.
	for (size_t i = 0; i < m_rBits.size(); i++, pRgb += 3)
		m_rBits[i] = ((uint32_t)pRgb[0] << 16) | ((uint32_t)pRgb[1] << 8) | (uint32_t)pRgb[2];
	return 1;
}

void CDibSection::Delete()
{
	m_rBits.clear();
	m_rBits.shrink_to_fit();
	m_iWidth = 0;
	m_iHeight = 0;
}

void CDibSection::Draw(wxDC& rDC, int x, int y) const
{
	if (m_rBits.empty())
		return;
	wxImage rImage(m_iWidth, m_iHeight, false);
	unsigned char* pRgb = rImage.GetData();
	for (uint32_t ui32Pixel : m_rBits) {
		*pRgb++ = (unsigned char)(ui32Pixel >> 16);
		*pRgb++ = (unsigned char)(ui32Pixel >> 8);
		*pRgb++ = (unsigned char)ui32Pixel;
	}
	rDC.DrawBitmap(wxBitmap(rImage), x, y, false);
}
