#pragma once
#include <cstdint>
#include <vector>

class wxBitmap;
class wxDC;

// A 32-bit, top-down pixel buffer that dialogs draw into and blit from.
// Pixels are 0x00RRGGBB words (bytes blue, green, red, unused), rows top to
// bottom, each row width x 4 bytes.
class CDibSection
{
public:
	CDibSection();
	virtual ~CDibSection();

	// 1 on success; 0 for a size that holds no pixel, leaving no bitmap.
	int Create(int iWidth, int iHeight);
	// A section of the bitmap's size holding its pixels; 1 or 0.
	int LoadBitmap(const wxBitmap& rBitmap);
	void Delete();

	uint32_t* GetBits() { return m_rBits.empty() ? nullptr : m_rBits.data(); }
	const uint32_t* GetBits() const { return m_rBits.empty() ? nullptr : m_rBits.data(); }
	int GetWidth() const { return m_iWidth; }
	int GetHeight() const { return m_iHeight; }

	// Copies the pixels onto the device context with their top-left corner
	// at (x, y).
	void Draw(wxDC& rDC, int x, int y) const;

private:
	CDibSection(const CDibSection&) = delete;
	CDibSection& operator=(const CDibSection&) = delete;

	std::vector<uint32_t> m_rBits;
	int m_iWidth;
	int m_iHeight;
};
