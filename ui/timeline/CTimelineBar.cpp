/*
 * A dockable timeline bar built on CSizingControlBarG. In its client window it creates flat
 * buttons, scene tabs, a time edit, a zoom label and two scroll bars, and it places them from the
 * rectangles ComputeTimelineGeometry returns. Paints go through a ComposedPainting into OnPaint,
 * which draws the ruler, waveform, layer list and key area with the shared TimelinePaintState.
 * Mouse events go to a TimelineInputController, and keys go to m_pKeyboard. The current time and
 * vertical scroll position live in the document, in ticks and pixels; the bar converts ticks to
 * frames with the document's ticks per edit tick. Create needs an active document, and m_bCreated,
 * set last in build, gates layout, scrolling, painting and the one-time settings write.
 */
#include "ui/timeline/CTimelineBar.h"

#include <algorithm>
#include <vector>

#include <wx/config.h>
#include <wx/cursor.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/imaglist.h>
#include <wx/scrolbar.h>
#include <wx/settings.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/timer.h>

#include "app/CVilkoretDoc.h"
#include "app/CommandIds.h"
#include "sdk/SceneC.h"
#include "ui/CVilkoretView.h"
#include "ui/controls/CFlatButton.h"
#include "ui/controls/CompactEdit.h"
#include "ui/controls/MappedBitmap.h"
#include "ui/controls/ScrollBarPlace.h"
#include "ui/paint/ComposedPainting.h"
#include "ui/paint/ImageStrip.h"
#include "ui/tabs/CImageTabCtrl.h"
#include "ui/timeline/TimeMath.h"
#include "ui/timeline/TimelineArt.h"
#include "ui/timeline/TimelineBarInput.h"
#include "ui/timeline/TimelineDrops.h"
#include "ui/timeline/TimelineKeyArea.h"
#include "ui/timeline/TimelinePaint.h"

namespace {

const char* const kszFace = "arial";

// One button: its command id, bitmap resource id and tooltip. create_buttons, GetButton and
// GetChildWindow index the tables below by position, so reordering a table moves buttons between
// layout slots.
struct ButtonS
{
	int32_t m_i32Id;
	int32_t m_i32Bitmap;
	const char* m_szTooltip;
};

// In the order of the bar's transport, bottom and zoom arrays.
const ButtonS kaTransport[5] = {
	{ ID_TIMELINE_PLAY, IDB_PLAY, "Play" },
	{ ID_TIMELINE_NEXT_MARKER, IDB_NEXT_MARKER, "Forward" },
	{ ID_TIMELINE_PREV_MARKER, IDB_PREV_MARKER, "Back" },
	{ ID_TIMELINE_NEXT_FRAME, IDB_NEXT_FRAME, "Next" },
	{ ID_TIMELINE_PREV_FRAME, IDB_PREV_FRAME, "Prev" },
};
// GetChildWindow expects create layer at 0, create effect at 1 and delete at 2.
const ButtonS kaBottom[3] = {
	{ ID_TIMELINE_CREATE_LAYER, IDB_CREATE_LAYER, "Create Layer" },
	{ ID_TIMELINE_CREATE_EFFECT, IDB_CREATE_EFFECT, "Create Effect" },
	{ ID_TIMELINE_DELETE, IDB_DELETE, "Delete" },
};
// Zoom in must stay at 0 and zoom out at 1, as GetChildWindow reads them.
const ButtonS kaZoom[2] = {
	{ ID_TIMELINE_ZOOM_IN, IDB_ZOOM_IN, "Zoom In" },
	{ ID_TIMELINE_ZOOM_OUT, IDB_ZOOM_OUT, "Zoom Out" },
};

// What the status bar says while the pointer is over a control of the bar.
struct StatusTextS
{
	int32_t m_i32Id;
	const char* m_szText;
};
// build looks each id up under the client window, so every control must carry its id before that
// loop runs. Ids with no window yet are skipped silently.
const StatusTextS kaStatusTexts[] = {
	{ ID_TIMELINE_PLAY, "Play/Stop" },
	{ ID_TIMELINE_PREV_FRAME, "Previous Frame" },
	{ ID_TIMELINE_NEXT_MARKER, "Next Marker" },
	{ ID_TIMELINE_PREV_MARKER, "Previous Marker" },
	{ ID_TIMELINE_NEXT_FRAME, "Next Frame" },
	{ ID_TIMELINE_CREATE_LAYER, "Create a Layer" },
	{ ID_TIMELINE_CREATE_EFFECT, "Create an Effect" },
	{ ID_TIMELINE_DELETE, "Delete Selected" },
	{ ID_TIMELINE_ZOOM_IN, "Zoom In (In Time)" },
	{ ID_TIMELINE_ZOOM_OUT, "Zoom Out (In Time)" },
	{ ID_TIMELINE_VSCROLL, "Layer list scrollbar" },
	{ ID_TIMELINE_HSCROLL, "Timeline scroll" },
	{ ID_TIMELINE_TIME_EDIT, "Frame" },
	{ ID_SCENE_TABS, "Select Scene" },
};

// The frame whose status bar tells about the window: a floating bar's own
// frame has none, its owner has.
wxFrame* status_frame(wxWindow* pWindow)
{
	// Walks outward one top-level window at a time. The parent of a top-level window lies inside
	// the next enclosing one, so a floating bar's own frame, which has no status bar, hands over
	// to its owner's frame.
	for (wxWindow* pTop = wxGetTopLevelParent(pWindow); pTop; pTop = wxGetTopLevelParent(pTop->GetParent())) {
		wxFrame* pFrame = wxDynamicCast(pTop, wxFrame);
		if (pFrame && pFrame->GetStatusBar())
			return pFrame;
		// Stops at the outermost window, which has no parent, and then returns null.
		if (!pTop->GetParent())
			break;
	}
	return nullptr;
}

// A font of the face whose "Xg" is iCellHeight pixels high, as a font of
// that cell height is on Windows.
wxFont cell_font(int iCellHeight, wxFontWeight eWeight, wxFontStyle eStyle)
{
	// Text is measured on a 1x1 memory bitmap, so no window is needed.
	wxBitmap rBitmap(1, 1);
	wxMemoryDC rDC(rBitmap);
	wxFont rBest;
	// Tries pixel heights downward from the cell height and keeps the first whose "Xg" extent
	// fits. Example: for 14, if 14 pixels measures 16 high and 12 pixels measures 14, the 12-pixel
	// font is returned. If nothing fits, the 1-pixel font is returned, and a font that fails to
	// build gives an invalid font.
	for (int iPixels = iCellHeight; iPixels >= 1; iPixels--) {
		wxFont rFont(wxFontInfo(wxSize(0, iPixels)).FaceName(kszFace).Weight(eWeight).Style(eStyle));
		if (!rFont.IsOk())
			return wxFont();
		rDC.SetFont(rFont);
		rBest = rFont;
		if (rDC.GetTextExtent("Xg").GetHeight() <= iCellHeight)
			break;
	}
	return rBest;
}

// wx refuses ids above 32767 when a window is made, not afterwards.
template <class T> T* late_id(T* pWindow, int32_t i32Id)
{
	// Returns the same pointer, so the call can wrap the new expression in place.
	pWindow->SetId((wxWindowID)i32Id);
	return pWindow;
}

}

CTimelineBar::CTimelineBar()
	: m_pDoc(nullptr), m_pVScroll(nullptr), m_pHScroll(nullptr), m_pRenameEdit(nullptr), m_bCreated(false),
	  m_bDestroyed(false), m_apTransport(), m_pSceneTabs(nullptr), m_apBottom(), m_apZoom(), m_pZoomLabel(nullptr),
	  m_pTimeEdit(nullptr), m_i32FirstVisibleFrame(FIRST_VISIBLE_FRAME_AT_START), m_i32FrameWidth(7),
	  m_i32WaveformHeight(32), m_i32FirstVisibleRow(0), m_i32LastVisibleRow(0), m_i32ValueWidth(150),
	  m_rPalette(UiPalette::FromSystem())
{
	// At start only the list's width matters: left 0, right 300. read_settings later replaces the
	// right edge.
	m_rGeometry.m_rList = PaintRect(0, 0, 300, 0);
}

CTimelineBar::~CTimelineBar()
{
	// The timer is stopped first, so no further tick reaches the input controller while members go
	// away.
	if (m_pAutoscroll)
		m_pAutoscroll->Stop();
	// Writes the settings unless Destroy already did; m_bDestroyed turns the second call into a
	// no-op.
	OnDestroy();
	// The rename edit is a child: it would go with the bar, but not before
	// the bar's own members it may reach.
	// Cleared first: its focus loss would cancel a rename being deleted.
	wxTextCtrl* pRenameEdit = m_pRenameEdit;
	m_pRenameEdit = nullptr;
	delete pRenameEdit;
	// The tabs go with the children, after the icons they show.
	if (m_pSceneTabs)
		m_pSceneTabs->SetImageList(nullptr);
}

bool CTimelineBar::Destroy()
{
	// Settings are written here and again in the destructor; OnDestroy does the work only on
	// whichever call comes first.
	OnDestroy();
	return CSizingControlBarG::Destroy();
}

// ---------------------------------------------------------------------------
// Creation

bool CTimelineBar::Create(const wxString& sTitle, wxWindow* pParent, int32_t i32Id, uint32_t ui32Style)
{
	// The bar takes the document that is active at creation and keeps it. Without one, not even
	// the base window is created.
	m_pDoc = GetActiveDoc();
	if (!m_pDoc)
		return false;
	if (!CSizingControlBarG::Create(sTitle, pParent, i32Id, ui32Style))
		return false;
	// A failed build clears m_pDoc, so the methods that test it do nothing afterwards.
	if (!build()) {
		m_pDoc = nullptr;
		return false;
	}
	return true;
}

bool CTimelineBar::build()
{
	// Order matters here. Fonts come before the controls that use them. Every control must have
	// its id before the status-text loop. m_bCreated is set only at the end, and until then
	// layout, scrolling and settings calls return early.
	wxWindow* pClient = GetClientWindow();
	if (!pClient || !create_fonts())
		return false;
	if (!create_buttons())
		return false;

	m_pZoomLabel = new wxStaticText(pClient, wxID_ANY, "Normal", wxPoint(0, 0), wxSize(0, 0),
		wxALIGN_CENTRE_HORIZONTAL | wxST_NO_AUTORESIZE);
	m_pZoomLabel->SetFont(m_aFonts[FONT_SMALL]);
	// The bar owns this image list and the tabs only point at it, which is why the destructor
	// detaches it from the tabs.
	m_pTabIcons = MakeMaskedImageList(TimelineStrip(IDB_SCENE_TAB_ICONS), TAB_ICON_CELL);
	if (!m_pTabIcons)
		return false;
	m_pSceneTabs = new CImageTabCtrl;
	if (!m_pSceneTabs->Create(pClient, ID_SCENE_TABS, wxPoint(0, 0), wxSize(0, 0))) {
		delete m_pSceneTabs;
		m_pSceneTabs = nullptr;
		return false;
	}
	m_pSceneTabs->SetImageList(m_pTabIcons.get());
	m_pSceneTabs->SetFont(m_aFonts[FONT_SMALL]);
	m_pSceneTabs->SetDrawMode(2);
	// Called through the class rather than this instance, so the style is not set on this control
	// alone.
	CImageTabCtrl::SetDrawStyle(true, CImageTabCtrl::STYLE_FACE_UNSELECTED | CImageTabCtrl::STYLE_EDGES_ALL);
	// Fills the tabs from the document's view states before the first paint.
	SyncSceneTabs();

	m_pTimeEdit = late_id(new wxTextCtrl(pClient, wxID_ANY, wxString(), wxPoint(0, 0), wxSize(0, 0),
							  wxTE_RIGHT | wxBORDER_SUNKEN),
		ID_TIMELINE_TIME_EDIT);
	m_pTimeEdit->SetFont(m_aFonts[FONT_BOLD]);
	// The geometry gives it the classic 75 pixels: all of "0:00:00:00" fits
	// only without GTK's padding.
	MakeEditCompact(m_pTimeEdit);
	// The flag is raised around a write made from code, in the same way write_time_text raises it.
	m_rInput.m_bSuppressTimeEdit = true;
	m_pTimeEdit->ChangeValue("0:00:00:00");
	m_rInput.m_bSuppressTimeEdit = false;

	m_pGlyphs = MakeMaskedImageList(TimelineStrip(IDB_TIMELINE_GLYPHS), GLYPH_CELL_WIDTH);
	m_pDots = MakeMaskedImageList(TimelineStrip(IDB_TIMELINE_DOTS), DOT_CELL);
	if (!m_pGlyphs || !m_pDots)
		return false;
	// Ids are set after creation with late_id, so the status-text lookup below finds the scroll
	// bars by id.
	m_pVScroll = late_id(new wxScrollBar(pClient, wxID_ANY, wxPoint(0, 0), wxSize(0, 0), wxSB_VERTICAL),
		ID_TIMELINE_VSCROLL);
	m_pHScroll = late_id(new wxScrollBar(pClient, wxID_ANY, wxPoint(0, 0), wxSize(0, 0), wxSB_HORIZONTAL),
		ID_TIMELINE_HSCROLL);

	for (const StatusTextS& rText : kaStatusTexts) {
		wxWindow* pControl = pClient->FindWindow(rText.m_i32Id);
		if (!pControl)
			continue;
		const wxString sText(rText.m_szText);
		// The text is copied into each handler. Skip lets the control's own enter and leave
		// handling still run. The frame is looked up on every event, so the text goes to whichever
		// frame owns the bar at that moment.
		pControl->Bind(wxEVT_ENTER_WINDOW, [pControl, sText](wxMouseEvent& rEvent) {
			rEvent.Skip();
			if (wxFrame* pFrame = status_frame(pControl))
				pFrame->DoGiveHelp(sText, true);
		});
		pControl->Bind(wxEVT_LEAVE_WINDOW, [pControl](wxMouseEvent& rEvent) {
			rEvent.Skip();
			if (wxFrame* pFrame = status_frame(pControl))
				pFrame->DoGiveHelp(wxString(), false);
		});
	}

	// Paints of the client window are routed through the ComposedPainting into OnPaint.
	m_pPainting.reset(new ComposedPainting(pClient, [this](Painter& rPainter) { OnPaint(rPainter); }));
	m_pPainting->SetComposeOnRefresh(true);

	m_pInputHost.reset(new TimelineBarInput(*this));
	// The host is passed in two places of the controller's constructor. m_rInput is the input
	// state that painting also reads.
	m_pInputController.reset(new TimelineInputController(*m_pDoc, m_rInput, *m_pInputHost, *m_pInputHost));
	// The timer is owned by the bar and sends its events to the bar; 542 binds them by the timer's
	// own id.
	m_pAutoscroll.reset(new wxTimer(this));
	build_editing();
	Bind(wxEVT_TIMER, &CTimelineBar::on_timer, this, m_pAutoscroll->GetId());
	// Mouse and key handlers are bound on the client window, where those events arrive. A right
	// double click goes to the same handler as a right press.
	pClient->Bind(wxEVT_LEFT_UP, &CTimelineBar::on_left_up, this);
	pClient->Bind(wxEVT_MOTION, &CTimelineBar::on_motion, this);
	pClient->Bind(wxEVT_MOUSE_CAPTURE_LOST, &CTimelineBar::on_capture_lost, this);
	pClient->Bind(wxEVT_SET_CURSOR, &CTimelineBar::on_set_cursor, this);
	pClient->Bind(wxEVT_KEY_DOWN, &CTimelineBar::on_key, this);
	pClient->Bind(wxEVT_KEY_UP, &CTimelineBar::on_key, this);
	pClient->Bind(wxEVT_KILL_FOCUS, &CTimelineBar::on_kill_focus, this);
	pClient->Bind(wxEVT_RIGHT_DOWN, &CTimelineBar::OnRButtonDown, this);
	pClient->Bind(wxEVT_RIGHT_DCLICK, &CTimelineBar::OnRButtonDown, this);

	// Button clicks from the children propagate up as command events; on_button skips any id it
	// does not know.
	Bind(wxEVT_BUTTON, &CTimelineBar::on_button, this);
	Bind(VK_EVT_TAB_SELCHANGE, &CTimelineBar::on_tab_change, this, ID_SCENE_TABS);
	pClient->Bind(wxEVT_SIZE, &CTimelineBar::on_client_size, this);

	// Set before the calls below, because they return early until it is set.
	m_bCreated = true;
	SetHScrollPos(FIRST_VISIBLE_FRAME_AT_START);
	UpdateScrollBars();
	// read_settings ends in LayoutChildren, so the first layout uses the stored widths.
	read_settings();
	return true;
}

bool CTimelineBar::create_fonts()
{
	// Cell heights are 14 for the main fonts and 12 for the small one. If any font comes out
	// invalid, building fails.
	m_aFonts[FONT_NORMAL] = cell_font(14, wxFONTWEIGHT_NORMAL, wxFONTSTYLE_NORMAL);
	m_aFonts[FONT_BOLD] = cell_font(14, wxFONTWEIGHT_BOLD, wxFONTSTYLE_NORMAL);
	m_aFonts[FONT_ITALIC] = cell_font(14, wxFONTWEIGHT_NORMAL, wxFONTSTYLE_ITALIC);
	m_aFonts[FONT_SMALL] = cell_font(12, wxFONTWEIGHT_NORMAL, wxFONTSTYLE_NORMAL);
	for (const wxFont& rFont : m_aFonts) {
		if (!rFont.IsOk())
			return false;
	}
	return true;
}

bool CTimelineBar::create_buttons()
{
	wxWindow* pClient = GetClientWindow();
	// If Create fails, the half-made button is deleted and create_buttons stops. Buttons made
	// earlier stay as children of the client window.
	auto make = [pClient](const ButtonS& rDesc) -> CFlatButton* {
		CFlatButton* pButton = new CFlatButton;
		if (!pButton->Create(pClient, rDesc.m_i32Id, wxString(), wxPoint(0, 0), wxSize(0, 0))) {
			delete pButton;
			return nullptr;
		}
		return pButton;
	};
	for (int32_t i = 0; i < 5; i++) {
		if (!(m_apTransport[i] = make(kaTransport[i])))
			return false;
	}
	for (int32_t i = 0; i < 3; i++) {
		if (!(m_apBottom[i] = make(kaBottom[i])))
			return false;
	}
	for (int32_t i = 0; i < 2; i++) {
		if (!(m_apZoom[i] = make(kaZoom[i])))
			return false;
	}

	// There are six bitmaps for five transport buttons. Index 1 is the pause picture, which
	// OnPlayStop swaps onto the play button while playing.
	const int32_t aTransportIds[6] = { IDB_PLAY, IDB_PAUSE, IDB_PREV_FRAME, IDB_NEXT_MARKER, IDB_PREV_MARKER,
		IDB_NEXT_FRAME };
	for (int32_t i = 0; i < 6; i++)
		m_aTransportBitmaps[i] = LoadMappedBitmap(aTransportIds[i]);
	for (int32_t i = 0; i < 3; i++)
		m_aBottomBitmaps[i] = LoadMappedBitmap(kaBottom[i].m_i32Bitmap);
	for (int32_t i = 0; i < 2; i++)
		m_aZoomBitmaps[i] = LoadMappedBitmap(kaZoom[i].m_i32Bitmap);
	for (const wxBitmap& rBitmap : m_aTransportBitmaps) {
		if (!rBitmap.IsOk())
			return false;
	}
	for (const wxBitmap& rBitmap : m_aBottomBitmaps) {
		if (!rBitmap.IsOk())
			return false;
	}
	for (const wxBitmap& rBitmap : m_aZoomBitmaps) {
		if (!rBitmap.IsOk())
			return false;
	}

	// Transport buttons in the table's order: play 0, next marker 3,
	// previous marker 4, next frame 5, previous frame 2.
	const int32_t aTransportBitmap[5] = { 0, 3, 4, 5, 2 };
	for (int32_t i = 0; i < 5; i++) {
		m_apTransport[i]->SetBitmaps(m_aTransportBitmaps[aTransportBitmap[i]]);
		m_apTransport[i]->SetFlat(false);
	}
	for (int32_t i = 0; i < 3; i++)
		m_apBottom[i]->SetBitmaps(m_aBottomBitmaps[i]);
	for (int32_t i = 0; i < 2; i++)
		m_apZoom[i]->SetBitmaps(m_aZoomBitmaps[i]);
	for (int32_t i = 0; i < 5; i++)
		m_apTransport[i]->SetTooltipText(kaTransport[i].m_szTooltip);
	for (int32_t i = 0; i < 3; i++)
		m_apBottom[i]->SetTooltipText(kaBottom[i].m_szTooltip);
	for (int32_t i = 0; i < 2; i++)
		m_apZoom[i]->SetTooltipText(kaZoom[i].m_szTooltip);
	return true;
}

void CTimelineBar::read_settings()
{
	TimelineSettings rSettings;
	// With no config object, the built-in values are used after passing through ApplyLimits.
	if (wxConfigBase* pConfig = wxConfigBase::Get())
		rSettings.Read(*pConfig);
	else
		rSettings.ApplyLimits();
	m_i32ValueWidth = rSettings.m_i32ValueWidth;
	// The stored list width is added back to the current left edge.
	m_rGeometry.m_rList.right = m_rGeometry.m_rList.left + rSettings.m_i32ListWidth;
	m_i32FrameWidth = rSettings.m_i32FrameWidth;
	m_i32WaveformHeight = rSettings.m_i32WaveformHeight;
	m_pZoomLabel->SetLabel(TimeMath::ZoomLabel(m_i32FrameWidth));
	LayoutChildren();
}

void CTimelineBar::OnDestroy()
{
	// Runs once, and only for a bar that finished building, so a failed build never overwrites
	// stored settings.
	if (m_bDestroyed || !m_bCreated)
		return;
	m_bDestroyed = true;
	TimelineSettings rSettings;
	rSettings.m_i32ValueWidth = m_i32ValueWidth;
	// The list's right edge is saved as its width; read_settings adds it back to the left edge.
	rSettings.m_i32ListWidth = m_rGeometry.m_rList.right;
	rSettings.m_i32FrameWidth = m_i32FrameWidth;
	rSettings.m_i32WaveformHeight = m_i32WaveformHeight;
	// Get(false) does not create a config object when none exists, unlike the Get() used in
	// read_settings.
	if (wxConfigBase* pConfig = wxConfigBase::Get(false))
		rSettings.Write(*pConfig);
}

int32_t CTimelineBar::OnDragOver(const DropDataView& rData, uint32_t, const wxPoint& rPoint)
{
	// Returns 0 until the bar is fully built, with a document and a controller.
	if (!m_bCreated || !m_pDoc || !m_pInputController)
		return 0;
	return TimelineDragOver(*m_pDoc, *m_pInputHost, *m_pInputController, rData, rPoint.x, rPoint.y);
}

bool CTimelineBar::OnDrop(const DropDataView& rData, int32_t, const wxPoint& rPoint)
{
	if (!m_bCreated || !m_pDoc || !m_pInputController)
		return false;
	return TimelineDrop(*m_pDoc, *m_pInputHost, *m_pInputController, rData, rPoint.x, rPoint.y);
}

// ---------------------------------------------------------------------------
// Layout and scrolling

wxWindow* CTimelineBar::GetChildWindow(TimelineGeometry::Child eChild) const
{
	// Maps each layout slot to its window. Transport indexes follow kaTransport: CHILD_BACK is
	// previous marker (2), CHILD_PREV previous frame (4), CHILD_NEXT next frame (3) and
	// CHILD_FORWARD next marker (1). Slots with no window give null, which LayoutChildren skips.
	switch (eChild) {
	case TimelineGeometry::CHILD_TABS: return m_pSceneTabs;
	case TimelineGeometry::CHILD_BACK: return m_apTransport[2];
	case TimelineGeometry::CHILD_PREV: return m_apTransport[4];
	case TimelineGeometry::CHILD_PLAY: return m_apTransport[0];
	case TimelineGeometry::CHILD_NEXT: return m_apTransport[3];
	case TimelineGeometry::CHILD_FORWARD: return m_apTransport[1];
	case TimelineGeometry::CHILD_TIME_EDIT: return m_pTimeEdit;
	case TimelineGeometry::CHILD_VSCROLL: return m_pVScroll;
	case TimelineGeometry::CHILD_CREATE_LAYER: return m_apBottom[0];
	case TimelineGeometry::CHILD_CREATE_EFFECT: return m_apBottom[1];
	case TimelineGeometry::CHILD_DELETE: return m_apBottom[2];
	case TimelineGeometry::CHILD_ZOOM_OUT: return m_apZoom[1];
	case TimelineGeometry::CHILD_ZOOM_LABEL: return m_pZoomLabel;
	case TimelineGeometry::CHILD_ZOOM_IN: return m_apZoom[0];
	case TimelineGeometry::CHILD_HSCROLL: return m_pHScroll;
	default: return nullptr;
	}
}

CFlatButton* CTimelineBar::GetButton(int32_t i32Id) const
{
	// Searches the three tables in turn by command id and returns null for any other id.
	for (int32_t i = 0; i < 5; i++) {
		if (kaTransport[i].m_i32Id == i32Id)
			return m_apTransport[i];
	}
	for (int32_t i = 0; i < 3; i++) {
		if (kaBottom[i].m_i32Id == i32Id)
			return m_apBottom[i];
	}
	for (int32_t i = 0; i < 2; i++) {
		if (kaZoom[i].m_i32Id == i32Id)
			return m_apZoom[i];
	}
	return nullptr;
}

void CTimelineBar::on_client_size(wxSizeEvent& rEvent)
{
	// Skip lets the default size handling go on before the children are placed.
	rEvent.Skip();
	if (m_bCreated)
		LayoutChildren();
}

void CTimelineBar::LayoutChildren()
{
	if (!m_bCreated)
		return;
	wxWindow* pClient = GetClientWindow();
	const wxSize rSize = pClient->GetClientSize();
	TimelineGeometryInput rIn;
	rIn.m_rClient = PaintRect(0, 0, rSize.GetWidth(), rSize.GetHeight());
	rIn.m_i32ListRight = m_rGeometry.m_rList.right;
	rIn.m_i32PreviousListLeft = m_rGeometry.m_rList.left;
	rIn.m_i32WaveformHeight = m_i32WaveformHeight;
	rIn.m_i32ScrollV = wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, pClient);
	rIn.m_i32ScrollH = wxSystemSettings::GetMetric(wxSYS_HSCROLL_Y, pClient);
	// Every rectangle is recomputed from the client size, the list's right edge, its previous left
	// edge, the waveform height and the platform's scroll-bar thicknesses.
	m_rGeometry = ComputeTimelineGeometry(rIn);
	for (int32_t i = 0; i < TimelineGeometry::CHILD_COUNT; i++) {
		const TimelineChildRect& r = m_rGeometry.m_aChildren[i];
		wxWindow* pChild = GetChildWindow((TimelineGeometry::Child)i);
		// Scroll bars are placed through PlaceScrollBar. Other children use
		// wxSIZE_ALLOW_MINUS_ONE, so a -1 from the geometry is applied as a value instead of
		// meaning "keep the current one".
		if (pChild == m_pVScroll || pChild == m_pHScroll)
			PlaceScrollBar(static_cast<wxScrollBar*>(pChild), wxRect(r.x, r.y, r.cx, r.cy));
		else if (pChild)
			pChild->SetSize(r.x, r.y, r.cx, r.cy, wxSIZE_ALLOW_MINUS_ONE);
	}
	// Rows are refreshed before the scroll ranges, which read the rows' total height.
	m_pDoc->UpdateRows();
	UpdateScrollBars();
	pClient->Refresh(false);
}

int32_t CTimelineBar::GetVisibleFrames() const
{
	// Counts the whole frames that fit in the ruler: a 700-pixel ruler at 7 pixels a frame gives
	// 100. A zero frame width gives 0 instead of dividing by zero.
	return m_i32FrameWidth > 0 ? m_rGeometry.m_rRuler.Width() / m_i32FrameWidth : 0;
}

int32_t CTimelineBar::horizontal_min() const
{
	return TimeMath::HorizontalRange(m_rGeometry.m_rRuler.Width(), m_i32FrameWidth, m_pDoc->GetDuration()).m_i32Min;
}

void CTimelineBar::UpdateScrollBars()
{
	if (!m_bCreated)
		return;
	// Windows ranges run from a minimum to a maximum position inclusive; a
	// wx range starts at 0 and counts positions, the thumb the page.
	const int32_t i32ListHeight = m_rGeometry.m_rList.Height();
	const TimeMath::HRange rV = TimeMath::VerticalRange(m_pDoc->GetRowsHeight(), i32ListHeight);
	const int32_t i32Offset = GetVScrollPos();
	const int32_t i32VRange = rV.m_i32Max - rV.m_i32Min + 1;
	// The inclusive min..max becomes a count of positions. For example, min 0, max 299 and page
	// 100 give 300 positions and a 100-pixel thumb. The bar is disabled when the page covers the
	// whole range. Negative values are clamped to 0.
	m_pVScroll->SetScrollbar(i32Offset, std::max(0, rV.m_i32Page), std::max(0, i32VRange), std::max(0, rV.m_i32Page));
	m_pVScroll->Enable(rV.m_i32Page < i32VRange);
	m_pVScroll->Refresh();
	const int32_t i32Reported = m_pVScroll->GetThumbPosition();
	// If the bar reports a different position from the one set, that position is written back to
	// the document, so the two agree.
	if (i32Reported != i32Offset)
		SetVScrollPos(i32Reported);

	// Visible rows depend on the vertical position that was just settled.
	UpdateVisibleRows();

	const TimeMath::HRange rH =
		TimeMath::HorizontalRange(m_rGeometry.m_rRuler.Width(), m_i32FrameWidth, m_pDoc->GetDuration());
	const int32_t i32HRange = rH.m_i32Max - rH.m_i32Min + 1;
	// The first visible frame may lie outside the range: it is never read
	// back from the bar.
	m_pHScroll->SetScrollbar(m_i32FirstVisibleFrame - rH.m_i32Min, std::max(0, rH.m_i32Page),
		std::max(0, i32HRange), std::max(0, rH.m_i32Page));
}

void CTimelineBar::SetHScrollPos(int32_t i32FirstFrame)
{
	// Stored even before creation, so the value set in build and later values are kept.
	m_i32FirstVisibleFrame = i32FirstFrame;
	if (!m_bCreated)
		return;
	m_pHScroll->SetThumbPosition(i32FirstFrame - horizontal_min());
	m_pHScroll->Refresh();
}

void CTimelineBar::UpdateVisibleRows()
{
	// Collects each row's top (0 for a missing row), then lets TimeMath find the first and last
	// rows visible at the scroll offset within the list height.
	std::vector<int32_t> rTops;
	const int32_t i32Rows = m_pDoc ? m_pDoc->GetRowCount() : 0;
	rTops.reserve(i32Rows);
	for (int32_t i = 0; i < i32Rows; i++) {
		const TimelineRow* pRow = m_pDoc->GetRow(i);
		rTops.push_back(pRow ? pRow->m_i32Top : 0);
	}
	const TimeMath::VisibleRows r = TimeMath::UpdateVisibleRows(rTops, GetVScrollPos(), m_rGeometry.m_rList.Height());
	m_i32FirstVisibleRow = r.m_i32First;
	m_i32LastVisibleRow = r.m_i32Last;
}

int32_t CTimelineBar::GetVScrollPos() const
{
	// The vertical position is kept in the document, not the bar, so it reads as 0 when there is
	// no document.
	return m_pDoc ? m_pDoc->GetTimelineScroll() : 0;
}

void CTimelineBar::SetVScrollPos(int32_t i32Offset)
{
	if (m_pDoc)
		m_pDoc->SetTimelineScroll(i32Offset);
}

// ---------------------------------------------------------------------------
// Commands

void CTimelineBar::on_button(wxCommandEvent& rEvent)
{
	switch (rEvent.GetId()) {
	case ID_TIMELINE_PLAY: OnPlayStop(); break;
	case ID_TIMELINE_PREV_FRAME: OnPrevFrame(); break;
	case ID_TIMELINE_NEXT_FRAME: OnNextFrame(); break;
	case ID_TIMELINE_PREV_MARKER: OnPrevMarker(); break;
	case ID_TIMELINE_NEXT_MARKER: OnNextMarker(); break;
	case ID_TIMELINE_CREATE_LAYER: OnCreateLayer(); break;
	case ID_TIMELINE_CREATE_EFFECT: OnCreateEffect(); break;
	case ID_TIMELINE_DELETE: OnDeleteSelected(); break;
	case ID_TIMELINE_ZOOM_IN: OnZoomIn(); break;
	case ID_TIMELINE_ZOOM_OUT: OnZoomOut(); break;
	default: rEvent.Skip(); break;
	}
}

void CTimelineBar::refresh_document()
{
	// Ends most commands, so the main frame repaints with the change.
	if (m_pDoc)
		m_pDoc->UpdateMainFrame(HINT_REPAINT, 0);
}

void CTimelineBar::take_focus()
{
	if (wxWindow* pClient = GetClientWindow())
		pClient->SetFocus();
}

void CTimelineBar::zoom_to(int32_t i32FrameWidth)
{
	// Takes the focus first so that keys go to the timeline. The label changes only when the width
	// does.
	take_focus();
	if (i32FrameWidth != m_i32FrameWidth) {
		m_i32FrameWidth = i32FrameWidth;
		m_pZoomLabel->SetLabel(TimeMath::ZoomLabel(m_i32FrameWidth));
	}
	// Refreshed at the ends of the table too.
	refresh_document();
}

void CTimelineBar::OnZoomIn()
{
	zoom_to(TimeMath::ZoomIn(m_i32FrameWidth));
}

void CTimelineBar::OnZoomOut()
{
	zoom_to(TimeMath::ZoomOut(m_i32FrameWidth));
}

void CTimelineBar::SetFrameWidth(int32_t i32Width, const std::string& sLabel)
{
	// Width and label are set as given, with no limit, layout or repaint; the label is not derived
	// with TimeMath::ZoomLabel.
	m_i32FrameWidth = i32Width;
	if (m_pZoomLabel)
		m_pZoomLabel->SetLabel(wxString::FromUTF8(sLabel));
}

void CTimelineBar::step_to(int32_t i32Frame)
{
	const int32_t i32First = m_i32FirstVisibleFrame;
	// The visible span is taken from the key area's width here, whereas SetPlayTime uses the ruler
	// width.
	const int32_t i32Last = TimeMath::LastVisibleFrame(i32First, m_rGeometry.m_rKeys.Width(), m_i32FrameWidth);
	SetCurrentTime(i32Frame, false);
	int32_t i32NewFirst = 0;
	// The frame is read back rather than using i32Frame, because the time is stored in ticks. The
	// view scrolls only when QuarterViewScroll asks for it, and it is then sought to that same
	// frame.
	if (TimeMath::QuarterViewScroll(GetCurrentFrame(), i32First, i32Last, i32NewFirst))
		SetHScrollPos(i32NewFirst);
	SeekView(GetCurrentFrame());
	refresh_document();
}

void CTimelineBar::SeekView(int32_t i32Frame)
{
	if (CVilkoretView* pView = m_pDoc ? wxDynamicCast(m_pDoc->GetFirstView(), CVilkoretView) : nullptr)
		pView->Seek(i32Frame);
}

void CTimelineBar::OnPrevFrame()
{
	take_focus();
	step_to(GetCurrentFrame() - 1);
}

void CTimelineBar::OnNextFrame()
{
	take_focus();
	step_to(GetCurrentFrame() + 1);
}

namespace {

std::vector<int32_t> marker_times(const SceneC* pScene)
{
	std::vector<int32_t> rTimes;
	// Gives an empty list for a null scene, so marker stepping then sees no markers.
	for (int32_t i = 0; pScene && i < pScene->get_marker_count(); i++)
		rTimes.push_back(pScene->get_marker_time(i));
	return rTimes;
}

}

void CTimelineBar::OnPrevMarker()
{
	take_focus();
	step_to(TimeMath::PrevMarkerFrame(marker_times(m_pDoc->GetCurrentScene()), GetCurrentFrame(), GetTicksPerFrame()));
}

void CTimelineBar::OnNextMarker()
{
	take_focus();
	step_to(TimeMath::NextMarkerFrame(
		marker_times(m_pDoc->GetCurrentScene()), GetCurrentFrame(), GetTicksPerFrame(), m_pDoc->GetDuration()));
}

void CTimelineBar::OnPlayStop()
{
	// Toggles through the document's first view, shown with bitmap 1 (pause) while playing and
	// bitmap 0 (play) when stopped. With no such view, only the focus and the refresh still
	// happen.
	CVilkoretView* pView = m_pDoc ? wxDynamicCast(m_pDoc->GetFirstView(), CVilkoretView) : nullptr;
	if (pView) {
		if (pView->IsPlaying()) {
			pView->Stop();
			m_apTransport[0]->SetBitmaps(m_aTransportBitmaps[0]);
		} else {
			pView->Play(GetCurrentFrame(), m_pDoc->GetDuration());
			m_apTransport[0]->SetBitmaps(m_aTransportBitmaps[1]);
		}
	}
	take_focus();
	refresh_document();
}

void CTimelineBar::OnCreateLayer()
{
	take_focus();
	// The new layer starts at the current frame. The scroll ranges are redone because the rows'
	// total height changes.
	m_pDoc->AddNewLayer(GetCurrentFrame());
	UpdateScrollBars();
	refresh_document();
}

void CTimelineBar::OnDeleteSelected()
{
	take_focus();
	m_pDoc->DeleteLayersEffects(false);
	UpdateScrollBars();
	refresh_document();
}

// ---------------------------------------------------------------------------
// The current time

int32_t CTimelineBar::GetTicksPerFrame() const
{
	// One frame here is one edit tick of the document; the value is 0 with no document.
	return m_pDoc ? m_pDoc->GetTicksPerEditTick() : 0;
}

int32_t CTimelineBar::GetCurrentFrame() const
{
	const int32_t k = GetTicksPerFrame();
	// With 100 ticks a frame, a time of 2550 ticks is frame 25; the division truncates. A
	// non-positive tick count gives frame 0.
	return k > 0 ? m_pDoc->GetCurrentTime() / k : 0;
}

void CTimelineBar::SetCurrentTime(int32_t i32Value, bool bInTicks)
{
	if (!m_pDoc)
		return;
	const int32_t k = GetTicksPerFrame();
	int32_t n = 0;
	// A time in ticks is stored as given, and the frame shown is derived from it.
	if (bInTicks) {
		m_pDoc->SetCurrentTime(i32Value);
		n = k > 0 ? i32Value / k : 0;
	} else {
		// Frames are multiplied in 64 bits and clamped to the int32 range. Example: 1000 ticks a
		// frame and frame 3,000,000 gives 3e9, which is stored as INT32_MAX, while the edit still
		// shows the frame that was asked for.
		const int64_t i64Ticks = (int64_t)k * i32Value;
		m_pDoc->SetCurrentTime((int32_t)std::min<int64_t>(std::max<int64_t>(i64Ticks, INT32_MIN), INT32_MAX));
		n = i32Value;
	}
	// Rewrites the edit even when its text would be unchanged.
	write_time_text(n, true);
}

void CTimelineBar::ShowCurrentTime()
{
	// An unchanged text is left alone, with the caret where it is.
	if (m_pDoc)
		write_time_text(GetCurrentFrame(), false);
}

void CTimelineBar::write_time_text(int32_t i32Frame, bool bAlways)
{
	// Not while the edit itself is being typed in.
	if (!m_pTimeEdit || m_rInput.m_bSuppressTimeEdit)
		return;
	// The text comes from the frame and the document's edit ticks per minute.
	const wxString sText = TimeMath::TimeEditText(i32Frame, m_pDoc->GetTimeBase().GetEditTicksPerMinute());
	if (!bAlways && m_pTimeEdit->GetValue() == sText)
		return;
	// Raised around the write, so that the edit's own change handling treats the new text as
	// coming from code, not as typing.
	m_rInput.m_bSuppressTimeEdit = true;
	m_pTimeEdit->ChangeValue(sText);
	m_rInput.m_bSuppressTimeEdit = false;
}

// ---------------------------------------------------------------------------
// Scene tabs

void CTimelineBar::SyncSceneTabs()
{
	if (!m_pSceneTabs || !m_pDoc)
		return;
	// Matches tabs to view states by the scene pointer each tab keeps as its data.
	std::vector<SceneC*> rScenes;
	for (int32_t i = 0; i < m_pDoc->GetViewStateCount(); i++)
		rScenes.push_back(m_pDoc->GetViewStateScene(i));
	SceneC* pCurrent = m_pDoc->GetCurrentScene();

	// Walks backwards, so deleting tab i leaves the indexes still to visit unchanged. A tab whose
	// scene is gone is deleted. A matched scene is erased from the list, so a second tab for the
	// same scene finds it already taken and is deleted too.
	for (int i = m_pSceneTabs->GetItemCount() - 1; i >= 0; i--) {
		SceneC* pScene = reinterpret_cast<SceneC*>(m_pSceneTabs->GetItemData(i));
		auto it = std::find(rScenes.begin(), rScenes.end(), pScene);
		if (it == rScenes.end()) {
			m_pSceneTabs->DeleteItem(i);
			continue;
		}
		// Every paint syncs: an unchanged name leaves the strip unpainted.
		const wxString sName = wxString::FromUTF8(pScene->get_name());
		if (m_pSceneTabs->GetItemText(i) != sName)
			m_pSceneTabs->SetItemText(i, sName);
		if (pScene == pCurrent)
			m_pSceneTabs->SetCurSel(i);
		rScenes.erase(it);
	}
	// Scenes left over have no tab yet and are appended with image 1, in view-state order.
	for (SceneC* pScene : rScenes) {
		const int i = m_pSceneTabs->InsertItem(
			m_pSceneTabs->GetItemCount(), wxString::FromUTF8(pScene->get_name()), 1, reinterpret_cast<wxUIntPtr>(pScene));
		if (pScene == pCurrent)
			m_pSceneTabs->SetCurSel(i);
	}
}

void CTimelineBar::on_tab_change(wxCommandEvent&)
{
	OnSceneTabChange();
}

void CTimelineBar::OnSceneTabChange()
{
	if (!m_pSceneTabs || !m_pDoc)
		return;
	const int iTab = m_pSceneTabs->GetCurSel();
	// No selection, or a tab whose scene is not among the view states, falls back to view state 0.
	SceneC* pScene = iTab >= 0 ? reinterpret_cast<SceneC*>(m_pSceneTabs->GetItemData(iTab)) : nullptr;
	int32_t i32State = 0;
	for (int32_t i = 0; i < m_pDoc->GetViewStateCount(); i++) {
		if (m_pDoc->GetViewStateScene(i) == pScene) {
			i32State = i;
			break;
		}
	}
	m_pDoc->SelectViewState(i32State);
	// One frame wider than the view, unlike the play time's test.
	const int32_t n = GetVisibleFrames();
	const int32_t i32Current = GetCurrentFrame();
	// Example: with 100 visible frames and a first frame of 0, a current frame of 150 lies
	// outside, so the view starts at 150 - 25 = 125, a quarter of the span before it.
	if (i32Current < m_i32FirstVisibleFrame || i32Current > m_i32FirstVisibleFrame + n + 1)
		SetHScrollPos(i32Current - (n + 1) / 4);
	refresh_document();
}

// ---------------------------------------------------------------------------
// Painting

TimelinePaintState CTimelineBar::GetPaintState() const
{
	// A snapshot for the drawing functions. Fonts, glyphs and input are pointers to the bar's
	// members, so the state is valid only while the bar lives.
	TimelinePaintState s;
	s.m_pDoc = m_pDoc;
	s.m_rPalette = m_rPalette;
	s.m_rGeometry = m_rGeometry;
	for (int32_t i = 0; i < FONT_COUNT; i++)
		s.m_apFonts[i] = &m_aFonts[i];
	s.m_pGlyphs = m_pGlyphs.get();
	s.m_pInput = &m_rInput;
	s.m_pRenamedRow = m_pRename && m_pRename->IsOpen() ? &m_pRename->Row() : nullptr;
	s.m_i32FirstVisibleFrame = m_i32FirstVisibleFrame;
	s.m_i32FrameWidth = m_i32FrameWidth;
	s.m_i32ValueWidth = m_i32ValueWidth;
	s.m_i32FirstVisibleRow = m_i32FirstVisibleRow;
	s.m_i32LastVisibleRow = m_i32LastVisibleRow;
	s.m_i32VOffset = GetVScrollPos();
	if (wxWindow* pClient = GetClientWindow()) {
		const wxSize rSize = pClient->GetClientSize();
		s.m_i32ClientWidth = rSize.GetWidth();
		s.m_i32ClientHeight = rSize.GetHeight();
	}
	return s;
}

std::string CTimelineBar::GetRowName(const TimelineRow& rRow) const
{
	return TimelineRowName(m_pDoc, rRow);
}

void CTimelineBar::OnPaint(Painter& rPainter)
{
	// While the program closes, the document goes before the frame's last
	// paints.
	if (!m_bCreated || !m_pDoc || GetActiveDoc() != m_pDoc)
		return;
	// Only the parts that meet what is being composed: moving the cursor
	// composes its band alone, and leaves the tabs and rows as they are.
	const PaintRect rArea = m_pPainting ? m_pPainting->GetComposeArea() : PaintRect();
	const wxSize rClient = GetClientWindow()->GetClientSize();
	// Tabs and visible rows are resynced only on a full compose, meaning an empty area or the
	// whole client, never on partial ones such as a cursor move.
	if (rArea.IsEmpty() || rArea == PaintRect(0, 0, rClient.GetWidth(), rClient.GetHeight())) {
		SyncSceneTabs();
		UpdateVisibleRows();
	}
	const TimelinePaintState s = GetPaintState();
	// An empty area counts as everything. Otherwise rectangles must overlap on open edges, so
	// rectangles that only touch do not meet.
	auto meets = [&rArea](const PaintRect& r) {
		return rArea.IsEmpty()
			|| (r.left < rArea.right && rArea.left < r.right && r.top < rArea.bottom && rArea.top < r.bottom);
	};
	const TimelineGeometry& g = m_rGeometry;
	DrawTimelineFaces(rPainter, s);
	if (meets(g.m_rRuler))
		DrawTimeRuler(rPainter, s);
	if (meets(g.m_rWaveform))
		DrawWaveform(rPainter, s, WaveformSource::FromDocument(m_pDoc));
	// The list is tested with a rectangle that reaches beyond it above and to the right, so
	// drawing just outside the list is recomposed with it.
	if (meets(PaintRect(g.m_rList.left, g.m_rList.top - 22, g.m_rList.right + 1, g.m_rList.bottom)))
		DrawLayerList(rPainter, s);
	if (meets(g.m_rKeys))
		DrawKeyArea(rPainter, KeyAreaViewOf(*this), *m_pDoc);
	// The cursor band and its overlay are drawn on every compose, whatever area it covers.
	DrawTimeCursorBand(rPainter, s);
	if (m_pPainting) {
		m_pPainting->SetOverlay(OVERLAY_TIME_CURSOR, TimeCursorShapes(s, GetCurrentFrame()));
		if (m_rInput.m_bDrawBandAfterPaint)
			m_pPainting->SetOverlay(OVERLAY_RUBBER_BAND, KeyRubberBandShapes(s));
	}
	// Records, in the shared input state, the frame at which the cursor was last drawn.
	m_rInput.m_i32CursorFrame = GetCurrentFrame();
}

void CTimelineBar::Repaint()
{
	if (m_pPainting)
		m_pPainting->Invalidate();
}

// Lighter than Repaint: only the cursor band is invalidated and the overlay moved, and then the
// views get a repaint hint.
void CTimelineBar::UpdateTimeCursor()
{
	if (!m_bCreated || !m_pPainting)
		return;
	const TimelinePaintState s = GetPaintState();
	m_pPainting->Invalidate(TimeCursorBandRect(s));
	m_pPainting->SetOverlay(OVERLAY_TIME_CURSOR, TimeCursorShapes(s, GetCurrentFrame()));
	m_rInput.m_i32CursorFrame = GetCurrentFrame();
	SendViewHint(m_pDoc, VIEW_HINT_REPAINT);
}

void CTimelineBar::SetPlayTime(int32_t i32Ticks)
{
	if (!m_pDoc)
		return;
	// The cursor frame is recorded before the time moves.
	m_rInput.m_i32CursorFrame = GetCurrentFrame();
	SetCurrentTime(i32Ticks, true);
	int32_t i32NewFirst = 0;
	// When the new frame needs a scroll, every column moves, so the whole bar is repainted;
	// otherwise only the cursor band is.
	if (TimeMath::QuarterViewScroll(GetCurrentFrame(), m_i32FirstVisibleFrame,
			m_i32FirstVisibleFrame + GetVisibleFrames() - 1, i32NewFirst)) {
		SetHScrollPos(i32NewFirst);
		Repaint();
	} else {
		UpdateTimeCursor();
	}
}

// ---------------------------------------------------------------------------
// The left button

void CTimelineBar::SetListRight(int32_t i32Right)
{
	// Layout runs at once, and it also redoes the scroll ranges and refreshes the client.
	m_rGeometry.m_rList.right = i32Right;
	LayoutChildren();
}

void CTimelineBar::SetDialogs(TimelineDialogsC* pDialogs)
{
	// A null argument hands the dialogs role back to the input host.
	if (m_pInputController)
		m_pInputController->SetDialogs(pDialogs ? *pDialogs : static_cast<TimelineDialogsC&>(*m_pInputHost));
}

TimelineMouseS CTimelineBar::mouse_of(const wxMouseEvent& rEvent) const
{
	const wxPoint rAt = client_point(rEvent);
	TimelineMouseS r;
	r.x = rAt.x;
	r.y = rAt.y;
	r.m_bShift = rEvent.ShiftDown();
	r.m_bCtrl = rEvent.ControlDown();
	return r;
}

void CTimelineBar::OnLButtonDown(wxMouseEvent& rEvent)
{
	// The press is left to the base class when the bar is not built or the controller does not
	// claim it.
	if (!m_bCreated || !m_pInputController || !m_pInputController->Press(mouse_of(rEvent)))
		CSizingControlBarG::OnLButtonDown(rEvent);
}

void CTimelineBar::OnLButtonDblClk(wxMouseEvent& rEvent)
{
	if (!m_bCreated || !m_pInputController || !m_pInputController->DoubleClick(mouse_of(rEvent)))
		CSizingControlBarG::OnLButtonDblClk(rEvent);
}

void CTimelineBar::on_left_up(wxMouseEvent& rEvent)
{
	// The pointer is reset on every release, whether the controller claimed it or not.
	if (!m_pInputController || !m_pInputController->Release(mouse_of(rEvent)))
		rEvent.Skip();
	// A pointer shown at once during a drag goes with it.
	if (wxWindow* pClient = GetClientWindow())
		pClient->SetCursor(wxNullCursor);
}

void CTimelineBar::on_motion(wxMouseEvent& rEvent)
{
	if (!m_pInputController || !m_pInputController->Move(mouse_of(rEvent)))
		rEvent.Skip();
}

void CTimelineBar::on_capture_lost(wxMouseCaptureLostEvent&)
{
	if (m_pInputController)
		m_pInputController->CaptureLost();
}

void CTimelineBar::on_set_cursor(wxSetCursorEvent& rEvent)
{
	const TimelineCursor eCursor = m_pInputController ? m_pInputController->GetCursor() : TimelineCursorNone;
	// With no cursor from the controller, Skip leaves the default pointer in place.
	if (eCursor == TimelineCursorNone) {
		rEvent.Skip();
		return;
	}
	rEvent.SetCursor(TimelineCursorImage(eCursor));
}

void CTimelineBar::on_key(wxKeyEvent& rEvent)
{
	TimelineKeyS rKey;
	rKey.m_iKey = rEvent.GetKeyCode();
	rKey.m_bCtrl = rEvent.ControlDown();
	rKey.m_bShift = rEvent.ShiftDown();
	rKey.m_bAlt = rEvent.AltDown();
	bool bHandled = false;
	if (m_pKeyboard)
		bHandled = rEvent.GetEventType() == wxEVT_KEY_DOWN ? m_pKeyboard->KeyDown(rKey) : m_pKeyboard->KeyUp(rKey);
	if (!bHandled)
		rEvent.Skip();
}

void CTimelineBar::on_kill_focus(wxFocusEvent& rEvent)
{
	// Skip lets the default focus handling run; the keyboard handler is then told that the focus
	// was lost.
	rEvent.Skip();
	if (m_pKeyboard)
		m_pKeyboard->FocusLost();
}

void CTimelineBar::OnRButtonDown(wxMouseEvent& rEvent)
{
	if (!m_bCreated || !m_pInputController || !m_pInputController->RightButton(mouse_of(rEvent)))
		rEvent.Skip();
}

void CTimelineBar::OnCreateEffect()
{
	// The insertion refreshes, when it happens.
	take_focus();
	// Creating an effect is left entirely to the controller.
	if (m_pInputController)
		m_pInputController->CreateEffect();
}

void CTimelineBar::SetWaveformHeight(int32_t i32Height)
{
	// A new waveform height changes the geometry, so the layout is redone at once.
	m_i32WaveformHeight = i32Height;
	LayoutChildren();
}

void CTimelineBar::on_timer(wxTimerEvent& rEvent)
{
	// Each autoscroll tick is passed to the controller, and Skip lets other handlers see the event
	// too.
	if (m_pInputController)
		m_pInputController->Tick();
	rEvent.Skip();
}
