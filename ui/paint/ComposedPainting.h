#pragma once
// Paints a window the way the bars are designed to: the whole client area is
// composed into a cached bitmap and copied at once, the background is never
// erased, and inverted shapes (InvertOverlay) are laid over the copy at paint
// time. Moving an overlay repaints only the pixels it leaves and enters,
// from the cache, without composing again.
#include <functional>
#include <vector>

#include <wx/bitmap.h>
#include <wx/event.h>
#include <wx/region.h>

#include "ui/paint/InvertOverlay.h"
#include "ui/paint/Painter.h"

class wxDC;
class wxWindow;

class ComposedPainting : public wxEvtHandler
{
public:
	// Draws the client area; the painter clips to the part being composed.
	typedef std::function<void(Painter&)> ComposeFn;

	// Takes over the window's painting (wxBG_STYLE_PAINT, paint and size
	// events). Lives no longer than the window, usually as its member.
	ComposedPainting(wxWindow* pWindow, ComposeFn fnCompose);
	~ComposedPainting() override;

	// Composes the whole client area at the next paint.
	void Invalidate();
	// Composes that part again at the next paint.
	void Invalidate(const PaintRect& r);
	// For windows that others repaint with a plain Refresh: a paint that
	// reaches beyond what this object asked for composes the whole window.
	void SetComposeOnRefresh(bool bCompose) { m_bComposeOnRefresh = bCompose; }
	// While composing: the part being composed (window coordinates).
	PaintRect GetComposeArea() const { return PaintRect::FromWx(m_rComposing); }

	// Replaces the shapes of an overlay slot and repaints their old and new
	// pixels.
	void SetOverlay(int iSlot, const std::vector<InvertShape>& rShapes);
	void ClearOverlay(int iSlot);
	const InvertOverlay& GetOverlay() const { return m_rOverlay; }

	// The composed picture, without overlays.
	const wxBitmap& GetCache() const { return m_rCache; }
	// Paints what this object asked to refresh into rDC (the window's
	// area), as the next paint would: for measuring without the window
	// system.
	void PaintRequested(wxDC& rDC);

	// Paints so far: what tests wait on.
	int GetPaintCount() const { return m_iPaints; }

private:
	ComposedPainting(const ComposedPainting&) = delete;
	ComposedPainting& operator=(const ComposedPainting&) = delete;

	void OnPaint(wxPaintEvent& rEvent);
	void OnSize(wxSizeEvent& rEvent);
	void PaintRegion(wxDC& rDC, const wxRegion& rUpdate);
	void RefreshAreas(const std::vector<PaintRect>& rAreas);
	void Compose();

	wxWindow* m_pWindow;
	ComposeFn m_fnCompose;
	wxBitmap m_rCache;
	// What must be composed again, in window coordinates; empty for nothing.
	wxRect m_rDirty;
	wxRect m_rComposing;
	// What this object refreshed since the last paint.
	wxRegion m_rOwnRefresh;
	bool m_bComposeOnRefresh;
	InvertOverlay m_rOverlay;
	int m_iPaints;
};
