#pragma once
// The small frame a floating bar sits in: no edges, gripper or close button
// of the bar's own; sizing the frame sets the bar's floating size, and its
// close box hides the bar.
#include <wx/minifram.h>

class CDockSite;

class CMiniDockFrame : public wxMiniFrame
{
public:
	CMiniDockFrame(CDockSite* pSite, wxWindow* pParent, const wxString& sTitle);

	void SetBar(wxWindow* pBar) { m_pBar = pBar; }
	wxWindow* GetBar() const { return m_pBar; }
	// The site is going: the frame no longer reports to it.
	void Detach() { m_pSite = nullptr; }

private:
	void OnClose(wxCloseEvent& rEvent);
	void OnSize(wxSizeEvent& rEvent);
	void OnMove(wxMoveEvent& rEvent);

	CDockSite* m_pSite;
	wxWindow* m_pBar;
};

// The outline of a moved bar's drop place: four thin windows on the
// screen, since GTK draws nothing over other windows by inversion.
class DockOutline
{
public:
	explicit DockOutline(wxWindow* pParent);
	~DockOutline();
	DockOutline(const DockOutline&) = delete;
	DockOutline& operator=(const DockOutline&) = delete;

	// The rectangle on screen, the lines that wide.
	void Show(const wxRect& rScreen, int iWidth);
	void Hide();
	// The parent went, and the windows with it.
	void Forget();
	bool IsShown() const { return m_bShown; }
	const wxRect& GetRect() const { return m_rRect; }

private:
	wxWindow* m_apSides[4];
	wxRect m_rRect;
	bool m_bShown;
};
