#pragma once
// The small frame a floating bar sits in: no edges, gripper or close button
// of the bar's own; sizing the frame sets the bar's floating size, and its
// close box hides the bar. The frame draws its own caption above the bar:
// a title bar of the window manager reports neither a double-click nor
// where a drag of it ends, and those dock the bar.
#include <memory>

#include <wx/minifram.h>

class CDockSite;
class KeyboardHome;
struct _GtkWidget;
union _GdkEvent;

class CMiniDockFrame : public wxMiniFrame
{
public:
	CMiniDockFrame(CDockSite* pSite, wxWindow* pParent, const wxString& sTitle);
	~CMiniDockFrame() override;

	void SetBar(wxWindow* pBar) { m_pBar = pBar; }
	wxWindow* GetBar() const { return m_pBar; }
	// The site is going: the frame no longer reports to it.
	void Detach() { m_pSite = nullptr; }
	// The caption strip; the bar lies under it, in the rest of the client
	// size (which the frame reports without the caption).
	wxWindow* GetCaption() const { return m_pCaption; }
	static int CaptionHeight();
	// Places the caption and, under it, the bar at that size.
	void LayoutBar(const wxSize& rBar);
	void SetTitle(const wxString& sTitle) override;
	// The window manager has put the frame on the screen: only then is the
	// place it reports where the frame stands.
	bool IsPlacedOnScreen() const { return m_bPlaced; }
	// The close box, in the caption's pixels.
	wxRect GetCloseBox() const;

protected:
	// Setting the client size goes through this too, so the caption is
	// added to the frame's size once.
	void DoGetClientSize(int* pWidth, int* pHeight) const override;

private:
	void OnClose(wxCloseEvent& rEvent);
	void OnSize(wxSizeEvent& rEvent);
	void OnMove(wxMoveEvent& rEvent);
	void OnCaptionPaint(wxPaintEvent& rEvent);
	void OnCaptionLeftDown(wxMouseEvent& rEvent);
	void OnCaptionLeftUp(wxMouseEvent& rEvent);
	void OnCaptionDblClk(wxMouseEvent& rEvent);
	void OnCaptionMotion(wxMouseEvent& rEvent);
	void OnCaptionLeave(wxMouseEvent& rEvent);
	static int on_map(_GtkWidget* pWidget, _GdkEvent* pEvent, void* pFrame);
	static int on_unmap(_GtkWidget* pWidget, _GdkEvent* pEvent, void* pFrame);
	void set_close_box(bool bHot, bool bPushed);

	CDockSite* m_pSite;
	wxWindow* m_pBar;
	wxWindow* m_pCaption;
	bool m_bCloseHot;
	bool m_bClosePushed;
	// A press on the title, not yet a move.
	bool m_bArmed;
	wxPoint m_rPress;
	bool m_bPlaced;
	// The owner's shortcuts reach the frame's key table only through a
	// window of the frame that has the keyboard.
	std::unique_ptr<KeyboardHome> m_pKeyboardHome;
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
