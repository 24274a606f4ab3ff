/*
 * Keeps a window's picture in a cached bitmap. Invalidate marks a dirty rectangle and asks for a
 * refresh; the paint composes that part into the cache through the ComposeFn, copies the update
 * region from the cache and inverts overlay pixels in the copy. m_rOwnRefresh records what this
 * object asked to repaint, so that SetComposeOnRefresh can tell other repaints apart. Overlay
 * changes only refresh: they never mark the cache dirty.
 */
#include "ui/paint/ComposedPainting.h"

#include <wx/dcbuffer.h>
#include <wx/dcmemory.h>
#include <wx/region.h>
#include <wx/window.h>

#include "ui/paint/DcPainter.h"

ComposedPainting::ComposedPainting(wxWindow* pWindow, ComposeFn fnCompose)
	: m_pWindow(pWindow), m_fnCompose(std::move(fnCompose)), m_bComposeOnRefresh(false), m_iPaints(0)
{
	// Stops wx from erasing the background before each paint, since the copy from the cache covers
	// every updated pixel.
	m_pWindow->SetBackgroundStyle(wxBG_STYLE_PAINT);
	m_pWindow->Bind(wxEVT_PAINT, &ComposedPainting::OnPaint, this);
	m_pWindow->Bind(wxEVT_SIZE, &ComposedPainting::OnSize, this);
}

ComposedPainting::~ComposedPainting()
{
	// Unbound with the same handler and object as in the constructor, so the window stops calling
	// into this object.
	m_pWindow->Unbind(wxEVT_PAINT, &ComposedPainting::OnPaint, this);
	m_pWindow->Unbind(wxEVT_SIZE, &ComposedPainting::OnSize, this);
}

void ComposedPainting::Invalidate()
{
	// Not added to m_rOwnRefresh, so with SetComposeOnRefresh this refresh counts as foreign,
	// which also composes the whole window.
	m_rDirty = wxRect(wxPoint(0, 0), m_pWindow->GetClientSize());
	m_pWindow->Refresh(false);
}

void ComposedPainting::Invalidate(const PaintRect& r)
{
	if (r.IsEmpty())
		return;
	// m_rDirty is one rectangle, so separate dirty spots grow to their bounding box: x 0 to 10 and
	// x 50 to 60 compose x 0 to 60.
	m_rDirty = m_rDirty.IsEmpty() ? r.ToWx() : m_rDirty.Union(r.ToWx());
	m_rOwnRefresh.Union(r.ToWx());
	m_pWindow->RefreshRect(r.ToWx(), false);
}

void ComposedPainting::SetOverlay(int iSlot, const std::vector<InvertShape>& rShapes)
{
	const std::vector<InvertShape>* pOld = m_rOverlay.Get(iSlot);
	// Setting unchanged shapes, for example on every mouse move, refreshes nothing.
	if (pOld && *pOld == rShapes)
		return;
	RefreshAreas(m_rOverlay.Set(iSlot, rShapes));
}

void ComposedPainting::ClearOverlay(int iSlot)
{
	RefreshAreas(m_rOverlay.Clear(iSlot));
}

void ComposedPainting::RefreshAreas(const std::vector<PaintRect>& rAreas)
{
	for (const PaintRect& r : rAreas) {
		m_rOwnRefresh.Union(r.ToWx());
		m_pWindow->RefreshRect(r.ToWx(), false);
	}
}

void ComposedPainting::OnSize(wxSizeEvent& rEvent)
{
	Invalidate();
	rEvent.Skip();
}

void ComposedPainting::Compose()
{
	// Taken first: an invalidation while composing asks for another paint.
	wxRect rArea = m_rDirty;
	m_rDirty = wxRect();
	m_rComposing = rArea;
	wxMemoryDC rMemory(m_rCache);
	DcPainter rPainter(rMemory, rArea);
	m_fnCompose(rPainter);
	m_rComposing = wxRect();
}

void ComposedPainting::OnPaint(wxPaintEvent&)
{
	wxAutoBufferedPaintDC rDC(m_pWindow);
	m_iPaints++;
	PaintRegion(rDC, m_pWindow->GetUpdateRegion());
}

void ComposedPainting::PaintRequested(wxDC& rDC)
{
	const wxRegion rRequested = m_rOwnRefresh;
	PaintRegion(rDC, rRequested);
}

void ComposedPainting::PaintRegion(wxDC& rDC, const wxRegion& rUpdate)
{
	wxSize rSize = m_pWindow->GetClientSize();
	if (rSize.x <= 0 || rSize.y <= 0)
		return;
	wxRect rClient(wxPoint(0, 0), rSize);
	// A new or resized cache holds no picture, so all of it is composed.
	if (!m_rCache.IsOk() || m_rCache.GetSize() != rSize) {
		m_rCache.Create(rSize);
		m_rDirty = rClient;
	}
	if (m_bComposeOnRefresh) {
		// Any updated pixel outside what this object refreshed was asked for from elsewhere, and
		// the whole cache is composed again.
		wxRegion rForeign(rUpdate);
		if (!m_rOwnRefresh.IsEmpty())
			rForeign.Subtract(m_rOwnRefresh);
		if (!rForeign.IsEmpty())
			m_rDirty = rClient;
	}
	// Cleared before composing, so an Invalidate made during Compose is kept for the next paint.
	m_rOwnRefresh.Clear();
	// Keeps the composed area inside the window, so an Invalidate beyond the edges composes
	// nothing extra.
	m_rDirty.Intersect(rClient);
	if (!m_rDirty.IsEmpty())
		Compose();

	// The update is copied straight from the cache; only the pixels an
	// overlay changes go through an image that is inverted (a whole bar
	// converted to an image for a one-pixel cursor line costs more than its
	// paint).
	std::vector<wxRect> rPlain, rInverted;
	for (wxRegionIterator it(rUpdate); it; ++it) {
		wxRect r = it.GetRect().Intersect(rClient);
		if (r.IsEmpty())
			continue;
		rPlain.push_back(r);
		// Only overlay pixels inside this update rectangle are converted and inverted; the whole
		// rectangle is already in rPlain.
		const PaintRect rBounds = m_rOverlay.Bounds(PaintRect::FromWx(r));
		if (!rBounds.IsEmpty())
			rInverted.push_back(rBounds.ToWx());
	}
	if (rPlain.empty())
		return;
	{
		// The scope closes this memory DC on the cache before the inverted parts read from the
		// cache.
		wxMemoryDC rMemory(m_rCache);
		for (const wxRect& r : rPlain)
			rDC.Blit(r.x, r.y, r.width, r.height, &rMemory, r.x, r.y);
	}
	for (const wxRect& r : rInverted) {
		// Starts from the cache, not from the window, so each paint inverts once and repeated
		// paints do not toggle pixels back.
		wxImage rImage = m_rCache.GetSubBitmap(r).ConvertToImage();
		m_rOverlay.Apply(rImage, r.GetTopLeft());
		rDC.DrawBitmap(wxBitmap(rImage), r.x, r.y);
	}
}
