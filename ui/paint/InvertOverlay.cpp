/*
 * Keeps inverted shapes per slot and turns each shape into the rectangles of pixels it changes.
 * Set and Clear return those rectangles so that the window refreshes only them. Bounds narrows a
 * paint's update to the changed pixels, and Apply inverts them in an image copy at paint time.
 * Slots are walked in key order, which does not affect the result because inverting is its own
 * inverse.
 */
#include "ui/paint/InvertOverlay.h"

#include <algorithm>

namespace {

// The pixels a shape changes, as rectangles: a focus frame changes only its
// four edges.
void add_areas(const InvertShape& rShape, std::vector<PaintRect>& rOut)
{
	const PaintRect& r = rShape.m_rRect;
	if (r.IsEmpty())
		return;
	// A frame 2 pixels or less across has no inside, so the whole rectangle is all edge.
	if (rShape.m_eKind == InvertShape::SOLID || r.Width() <= 2 || r.Height() <= 2) {
		rOut.push_back(r);
		return;
	}
	// Top and bottom rows take the full width and the sides leave them out, so no pixel is listed
	// twice and none is inverted twice. For (0, 0, 10, 10) this gives rows 0 and 9, and columns 0
	// and 9 over rows 1 to 8.
	rOut.push_back(PaintRect(r.left, r.top, r.right, r.top + 1));
	rOut.push_back(PaintRect(r.left, r.bottom - 1, r.right, r.bottom));
	rOut.push_back(PaintRect(r.left, r.top + 1, r.left + 1, r.bottom - 1));
	rOut.push_back(PaintRect(r.right - 1, r.top + 1, r.right, r.bottom - 1));
}

PaintRect intersect(const PaintRect& a, const PaintRect& b)
{
	// Gives right below left when the rectangles do not overlap; callers test IsEmpty.
	return PaintRect(
		std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom));
}

// Inverts the pixels of r (window coordinates) that lie in the image; with
// bDotted only every other one, in the checker pattern of the window.
void invert(wxImage& rImage, const wxPoint& rAt, const PaintRect& r, bool bDotted)
{
	// The image's own area in window coordinates, so only pixels in both the shape and the image
	// are touched.
	PaintRect rImageArea(rAt.x, rAt.y, rAt.x + rImage.GetWidth(), rAt.y + rImage.GetHeight());
	PaintRect rPart = intersect(r, rImageArea);
	if (rPart.IsEmpty())
		return;
	unsigned char* pData = rImage.GetData();
	int iWidth = rImage.GetWidth();
	for (int y = rPart.top; y < rPart.bottom; y++) {
		// wxImage data is packed RGB at 3 bytes per pixel, row after row.
		unsigned char* pRow = pData + 3 * ((size_t)(y - rAt.y) * iWidth);
		for (int x = rPart.left; x < rPart.right; x++) {
			// The checker follows window coordinates rather than image ones, so dots stay in place
			// however the update is cut: (3, 4) is skipped and (3, 5) is inverted.
			if (bDotted && ((x + y) & 1) != 0)
				continue;
			unsigned char* p = pRow + 3 * (size_t)(x - rAt.x);
			p[0] = (unsigned char)(255 - p[0]);
			p[1] = (unsigned char)(255 - p[1]);
			p[2] = (unsigned char)(255 - p[2]);
		}
	}
}

}

std::vector<PaintRect> InvertOverlay::Set(int iSlot, const std::vector<InvertShape>& rShapes)
{
	// The old shapes' areas come first; they may overlap the new ones, which only refreshes those
	// pixels twice.
	std::vector<PaintRect> rChanged = Clear(iSlot);
	for (const InvertShape& rShape : rShapes)
		add_areas(rShape, rChanged);
	// An empty list leaves the slot removed rather than stored, so Get returns null for it.
	if (!rShapes.empty())
		m_rSlots[iSlot] = rShapes;
	return rChanged;
}

std::vector<PaintRect> InvertOverlay::Clear(int iSlot)
{
	std::vector<PaintRect> rChanged;
	auto it = m_rSlots.find(iSlot);
	if (it == m_rSlots.end())
		return rChanged;
	for (const InvertShape& rShape : it->second)
		add_areas(rShape, rChanged);
	m_rSlots.erase(it);
	return rChanged;
}

const std::vector<InvertShape>* InvertOverlay::Get(int iSlot) const
{
	auto it = m_rSlots.find(iSlot);
	return it == m_rSlots.end() ? nullptr : &it->second;
}

bool InvertOverlay::Touches(const PaintRect& r) const
{
	return !Bounds(r).IsEmpty();
}

PaintRect InvertOverlay::Bounds(const PaintRect& r) const
{
	std::vector<PaintRect> rAreas;
	for (const auto& rSlot : m_rSlots)
		for (const InvertShape& rShape : rSlot.second)
			add_areas(rShape, rAreas);
	PaintRect rBounds;
	bool bAny = false;
	for (const PaintRect& rArea : rAreas) {
		const PaintRect rPart = intersect(rArea, r);
		if (rPart.IsEmpty())
			continue;
		// The bounding box grows over each overlapping part: parts (0, 0, 5, 1) and (8, 3, 9, 4)
		// give (0, 0, 9, 4).
		rBounds = bAny ? PaintRect(std::min(rBounds.left, rPart.left), std::min(rBounds.top, rPart.top),
							 std::max(rBounds.right, rPart.right), std::max(rBounds.bottom, rPart.bottom))
					   : rPart;
		bAny = true;
	}
	// An empty result lets ComposedPainting skip converting the rectangle to an image.
	return bAny ? rBounds : PaintRect();
}

void InvertOverlay::Apply(wxImage& rImage, const wxPoint& rAt) const
{
	if (!rImage.IsOk())
		return;
	for (const auto& rSlot : m_rSlots) {
		for (const InvertShape& rShape : rSlot.second) {
			std::vector<PaintRect> rAreas;
			add_areas(rShape, rAreas);
			for (const PaintRect& rArea : rAreas)
				invert(rImage, rAt, rArea, rShape.m_eKind == InvertShape::FOCUS);
		}
	}
}
