/*
 * The file inspector docking bar shows the active document's file list as a scrolled tree, drawn
 * through a composed painting, with two scroll bars, a row of bottom buttons and a context menu.
 * build makes every part after the base window exists and only then sets m_bCreated, which every
 * handler checks before acting. The row model m_rRows is rebuilt from the document's file list
 * whenever it is found invalid. The selection, scroll offsets, column widths and layout it holds
 * are shared by painting, hit testing, drag and drop, and the commands. Commands call the document
 * and then RefreshInspector or refresh_frame so the rows and the main frame show the result.
 * Entries dropped on the list move into the folder under the pointer, and a timer scrolls the list
 * while the pointer stays near its top or bottom edge.
 */
#include "ui/inspector/CFileInspectorBar.h"

#include <algorithm>
#include <cstdlib>

#include <wx/imaglist.h>
#include <wx/scrolbar.h>
#include <wx/settings.h>

#include "app/CDocumentHost.h"
#include "app/CVilkoretDoc.h"
#include "app/CAppServices.h"
#include "sdk/ClassDescC.h"
#include "sdk/FileHandleC.h"
#include "sdk/FileListC.h"
#include "sdk/ImportableC.h"
#include "sdk/PluginClassRegistryC.h"
#include "ui/CMainFrame.h"
#include "ui/controls/CFlatButton.h"
#include "ui/controls/MappedBitmap.h"
#include "ui/controls/ScrollBarPlace.h"
#include "ui/dock/CWndDropTarget.h"
#include "ui/inspector/FileInspectorPaint.h"
#include "ui/inspector/FolderImages.h"
#include "ui/menu/PopupMenu.h"
#include "ui/paint/ComposedPainting.h"
#include "ui/paint/ImageStrip.h"
#include "ui/res/InspectorArt.h"

namespace {

// Face of both the list font and the header font made in build.
const char* const kszFace = "arial";
// Class type of procedural files, made rather than imported.
const int kProceduralClassType = 4;

// One bottom button: its command id, its art resource and its tooltip. An index into kaButtons is
// also the index into m_apButtons, m_aButtonBitmaps and the layout's m_arButtons.
struct ButtonS
{
	int32_t m_i32Id;
	int32_t m_i32Bitmap;
	const char* m_szTooltip;
};

// Left to right along the bottom edge.
const ButtonS kaButtons[INSPECTOR_BUTTON_COUNT] = {
	{ ID_INSPECTOR_IMPORT, IDB_INSPECTOR_IMPORT, "Import File" },
	{ ID_INSPECTOR_CREATE_FILE, IDB_INSPECTOR_CREATE_FILE, "Create File" },
	{ ID_INSPECTOR_CREATE_FOLDER, IDB_INSPECTOR_CREATE_FOLDER, "Create Folder" },
	{ ID_INSPECTOR_CREATE_SCENE, IDB_INSPECTOR_CREATE_SCENE, "Create Scene" },
	{ ID_INSPECTOR_DELETE, IDB_DELETE, "Delete" },
};

// Half-open test: the left and top edges are inside, the right and bottom edges are not. For r =
// {0, 0, 10, 10}, x = 9 is inside and x = 10 is outside.
bool inside(const PaintRect& r, int32_t x, int32_t y)
{
	return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

// Null when there is no document or it has no services; callers then treat every class as unknown.
PluginClassRegistryC* registry(CVilkoretDoc* pDoc)
{
	return pDoc && pDoc->GetServices() ? pDoc->GetServices()->GetPluginRegistry() : nullptr;
}

// Procedural files are made, so they cannot be replaced or reloaded.
bool is_procedural(CVilkoretDoc* pDoc, ImportableC* pFile)
{
	// With no registry or no file the answer is false, so only the other tests can grey Replace
	// and Reload.
	PluginClassRegistryC* pRegistry = registry(pDoc);
	if (!pRegistry || !pFile)
		return false;
	PluginClass::ClassDescC* pDesc = pRegistry->find_classdesc(pFile->get_class_id());
	return pDesc && pDesc->get_classtype() == kProceduralClassType;
}

}

// A selection of -1 means no row. m_bCreated stays false until build succeeds, so input and
// painting are ignored before then.
CFileInspectorBar::CFileInspectorBar()
	: m_i32Selected(-1), m_i32VScroll(0), m_i32HScroll(0), m_i32Resizing(0), m_i32StartWidth(0), m_bDragArmed(false),
	  m_i32PressX(0), m_i32PressY(0), m_bCreated(false), m_i32Timer(0), m_pVScroll(nullptr), m_pHScroll(nullptr),
	  m_apButtons(), m_rPalette(UiPalette::FromSystem())
{
	// The default drag goes through DragFileIndex; SetDragRunner replaces it.
	m_fDragRunner = [](wxWindow* pSource, int32_t i32Index) { DragFileIndex(pSource, i32Index); };
}

// Stopping the timer here keeps a pending tick from reaching a bar that is being destroyed.
CFileInspectorBar::~CFileInspectorBar()
{
	m_rTimer.Stop();
}

// Clears the timer state as well, so m_i32Timer reads 0 once the window is gone.
bool CFileInspectorBar::Destroy()
{
	stop_timer();
	return CSizingControlBarG::Destroy();
}

// The active document, or null when none is active.
CVilkoretDoc* CFileInspectorBar::document() const
{
	return GetActiveDoc();
}

// ---------------------------------------------------------------------------
// Creation

bool CFileInspectorBar::Create(const wxString& sTitle, wxWindow* pParent, int32_t i32Id, uint32_t ui32Style)
{
	// The base makes the bar window first; build needs its client window.
	if (!CSizingControlBarG::Create(sTitle, pParent, i32Id, ui32Style))
		return false;
	// A bar whose parts cannot be made stays an empty window.
	return build();
}

// Order matters: fonts, image lists, scroll bars, buttons and folder images first, then the
// painting and the event bindings, and m_bCreated last. The first failure returns false and leaves
// m_bCreated false.
bool CFileInspectorBar::build()
{
	wxWindow* pClient = GetClientWindow();
	if (!pClient)
		return false;
	// Only a pixel height is given, so wx picks the width: 14 pixels for rows, 12 for the header.
	m_rListFont = wxFont(wxFontInfo(wxSize(0, 14)).FaceName(kszFace));
	m_rHeaderFont = wxFont(wxFontInfo(wxSize(0, 12)).FaceName(kszFace));
	if (!m_rListFont.IsOk() || !m_rHeaderFont.IsOk())
		return false;
	// Each strip is cut into masked images of its own cell width.
	m_pFileImages = MakeMaskedImageList(wxBitmap(InspectorArt(IDB_INSPECTOR_FILE_IMAGES)), INSPECTOR_FILE_CELL);
	m_pExpandGlyphs = MakeMaskedImageList(wxBitmap(InspectorArt(IDB_INSPECTOR_EXPAND)), INSPECTOR_EXPAND_CELL);
	m_pMenuIcons = MakeMaskedImageList(wxBitmap(InspectorArt(IDB_INSPECTOR_MENU_ICONS)), INSPECTOR_MENU_CELL);
	if (!m_pFileImages || !m_pExpandGlyphs || !m_pMenuIcons)
		return false;
	// wx refuses ids above 32767 when a window is made, not afterwards.
	m_pVScroll = new wxScrollBar(pClient, wxID_ANY, wxPoint(0, 0), wxSize(0, 0), wxSB_VERTICAL);
	// 61221 lies above that limit, so the id is given here. on_scroll tells the bars apart by
	// orientation, not by id.
	m_pVScroll->SetId(ID_INSPECTOR_VSCROLL);
	m_pHScroll = new wxScrollBar(pClient, wxID_ANY, wxPoint(0, 0), wxSize(0, 0), wxSB_HORIZONTAL);
	m_pHScroll->SetId(ID_INSPECTOR_HSCROLL);
	if (!create_buttons())
		return false;
	// The folder images are tinted with the palette's button face.
	m_pFolderImages = MakeFolderImages(m_rPalette.m_cButtonFace);
	if (!m_pFolderImages)
		return false;

	// Each composed repaint calls paint, which reads the bar's current state.
	m_pPainting.reset(new ComposedPainting(pClient, [this](Painter& rPainter) { paint(rPainter); }));
	m_pPainting->SetComposeOnRefresh(true);
	// With the bar as owner, the timer's events reach the wxEVT_TIMER binding below.
	m_rTimer.SetOwner(this);
	Bind(wxEVT_TIMER, &CFileInspectorBar::on_timer, this);
	// Clicks from the flat buttons travel up to the bar; on_button dispatches them by the button's
	// id.
	Bind(wxEVT_BUTTON, &CFileInspectorBar::on_button, this);
	// These bindings sit on the client window, so their coordinates are client coordinates. Left
	// presses and double-clicks arrive instead through the OnLButton overrides.
	pClient->Bind(wxEVT_SIZE, &CFileInspectorBar::on_client_size, this);
	pClient->Bind(wxEVT_MOTION, &CFileInspectorBar::on_motion, this);
	pClient->Bind(wxEVT_LEFT_UP, &CFileInspectorBar::on_left_up, this);
	pClient->Bind(wxEVT_RIGHT_DOWN, &CFileInspectorBar::on_right_down, this);
	pClient->Bind(wxEVT_RIGHT_DCLICK, &CFileInspectorBar::on_right_down, this);
	pClient->Bind(wxEVT_MOUSE_CAPTURE_LOST, &CFileInspectorBar::on_capture_lost, this);
	// Every scroll event type goes to on_scroll from both bars.
	const wxEventTypeTag<wxScrollEvent> aScrolls[] = { wxEVT_SCROLL_TOP, wxEVT_SCROLL_BOTTOM, wxEVT_SCROLL_LINEUP,
		wxEVT_SCROLL_LINEDOWN, wxEVT_SCROLL_PAGEUP, wxEVT_SCROLL_PAGEDOWN, wxEVT_SCROLL_THUMBTRACK,
		wxEVT_SCROLL_THUMBRELEASE };
	for (const wxEventTypeTag<wxScrollEvent>& rType : aScrolls) {
		m_pVScroll->Bind(rType, &CFileInspectorBar::on_scroll, this);
		m_pHScroll->Bind(rType, &CFileInspectorBar::on_scroll, this);
	}
	m_bCreated = true;
	// The first layout needs m_bCreated, so it comes after it is set.
	LayoutChildren();
	return true;
}

// Art for Delete comes from the shared button art, the rest from the inspector art. Each image is
// recoloured to the palette, and its bitmap is kept in m_aButtonBitmaps for the button to use. The
// first failure returns false; buttons made before it remain children of the client.
bool CFileInspectorBar::create_buttons()
{
	wxWindow* pClient = GetClientWindow();
	const wxColour rFace = FromColorRef(m_rPalette.m_cButtonFace);
	const wxColour rShadow = FromColorRef(m_rPalette.m_cButtonShadow);
	for (int32_t i = 0; i < INSPECTOR_BUTTON_COUNT; i++) {
		wxImage rArt = kaButtons[i].m_i32Bitmap == IDB_DELETE ? ButtonArt(IDB_DELETE)
															   : InspectorArt(kaButtons[i].m_i32Bitmap);
		if (!rArt.IsOk())
			return false;
		// Recolours the art to the palette's face and shadow colours.
		MapButtonColours(rArt, rFace, rShadow);
		m_aButtonBitmaps[i] = wxBitmap(rArt);
		CFlatButton* pButton = new CFlatButton;
		// A click in the inspector leaves the keyboard where it was, so the
		// timeline's or the layout view's keys still act afterwards.
		if (!pButton->Create(pClient, wxID_ANY, wxString(), wxPoint(0, 0), wxSize(0, 0), FLAT_BUTTON_NO_FOCUS)) {
			// Create failed, so the button is no window yet and is deleted here instead of by its
			// parent.
			delete pButton;
			return false;
		}
		// As with the scroll bars, the id goes on after creation.
		pButton->SetId(kaButtons[i].m_i32Id);
		pButton->SetBitmaps(m_aButtonBitmaps[i]);
		pButton->SetTooltipText(kaButtons[i].m_szTooltip);
		m_apButtons[i] = pButton;
	}
	return true;
}

// Finds a button by its command id, not by its index. It returns null for an id missing from
// kaButtons, and before creation, when every entry is still null.
CFlatButton* CFileInspectorBar::GetButton(int32_t i32Id) const
{
	for (int32_t i = 0; i < INSPECTOR_BUTTON_COUNT; i++) {
		if (kaButtons[i].m_i32Id == i32Id)
			return m_apButtons[i];
	}
	return nullptr;
}

void CFileInspectorBar::on_client_size(wxSizeEvent& rEvent)
{
	// Skip lets the client window's own size handling run too.
	rEvent.Skip();
	LayoutChildren();
}

// Does nothing before creation. Takes the layout from the client size and the system's scroll bar
// thicknesses, then places the bars and buttons.
void CFileInspectorBar::LayoutChildren()
{
	if (!m_bCreated)
		return;
	wxWindow* pClient = GetClientWindow();
	const wxSize rSize = pClient->GetClientSize();
	m_rLayout = ComputeFileInspectorLayout(rSize.GetWidth(), rSize.GetHeight(),
		wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, pClient), wxSystemSettings::GetMetric(wxSYS_HSCROLL_Y, pClient));
	PlaceScrollBar(m_pVScroll, m_rLayout.m_rVScroll);
	PlaceScrollBar(m_pHScroll, m_rLayout.m_rHScroll);
	for (int32_t i = 0; i < INSPECTOR_BUTTON_COUNT; i++)
		m_apButtons[i]->SetSize(m_rLayout.m_arButtons[i]);
	// The read-back makes the offsets follow a thumb the bar moved when a resize shrank its range.
	UpdateScrollBars(true);
	invalidate();
}

// ---------------------------------------------------------------------------
// Rows and scrolling

void CFileInspectorBar::RefreshInspector(bool bRepaint)
{
	// Invalidating first forces a rebuild even when the rows were valid.
	m_rRows.Invalidate();
	RebuildRows();
	UpdateScrollBars(true);
	// For example, with 10 rows and row 9 selected, a deletion that leaves 9 rows clears the
	// selection to -1.
	if (m_i32Selected >= m_rRows.GetCount())
		m_i32Selected = -1;
	if (bRepaint)
		invalidate();
}

void CFileInspectorBar::RebuildRows()
{
	CVilkoretDoc* pDoc = document();
	// Rebuild is given null when no document is active.
	m_rRows.Rebuild(pDoc ? pDoc->GetFileList() : nullptr);
}

// Sets both bars' ranges from the rows and the layout, rebuilding stale rows first. With bReadBack
// it copies the bars' thumb positions into the offsets and repaints when either changed.
void CFileInspectorBar::UpdateScrollBars(bool bReadBack)
{
	if (!m_bCreated)
		return;
	if (!m_rRows.IsValid())
		RebuildRows();
	// A wx range counts positions from 0; the thumb is the page.
	auto set = [](wxScrollBar* pBar, const InspectorScrollRange& r) {
		// For example, min 0, max 200 and page 100 give a range of 201 with a 100-pixel thumb, so
		// the bar is enabled. Max 0 gives a range of 1, and the bar is disabled.
		const int iRange = r.m_i32Max - r.m_i32Min + 1;
		// The current thumb is kept; the bar clamps it into the new range.
		pBar->SetScrollbar(pBar->GetThumbPosition(), r.m_i32Page, iRange, r.m_i32Page);
		// Disabled, not hidden, when everything fits.
		pBar->Enable(iRange > r.m_i32Page);
	};
	set(m_pVScroll, FileInspectorVerticalRange(m_rRows.GetTotalHeight(), m_rLayout.m_rList.Height()));
	set(m_pHScroll, FileInspectorHorizontalRange(m_rColumns, m_rRows.GetMaxDepth(), m_rLayout.m_rHeader.Width()));
	if (!bReadBack)
		return;
	const int32_t i32V = m_pVScroll->GetThumbPosition(), i32H = m_pHScroll->GetThumbPosition();
	if (i32V != m_i32VScroll || i32H != m_i32HScroll) {
		m_i32VScroll = i32V;
		m_i32HScroll = i32H;
		invalidate();
	}
}

void CFileInspectorBar::on_scroll(wxScrollEvent& rEvent)
{
	// The orientation picks the bar; the event's position matters only for thumb events.
	OnScroll(rEvent.GetOrientation() == wxVERTICAL, rEvent.GetEventType(), rEvent.GetPosition());
}

// Steps are one row height vertically and 5 pixels horizontally; page steps use the range's page.
// For example, with an offset of 40 and a page of 120, PAGEDOWN gives 160, then clamped to the
// range's maximum.
void CFileInspectorBar::OnScroll(bool bVertical, wxEventType eType, int32_t i32ThumbPos)
{
	if (!m_bCreated)
		return;
	wxScrollBar* pBar = bVertical ? m_pVScroll : m_pHScroll;
	const InspectorScrollRange r = bVertical
		? FileInspectorVerticalRange(m_rRows.GetTotalHeight(), m_rLayout.m_rList.Height())
		: FileInspectorHorizontalRange(m_rColumns, m_rRows.GetMaxDepth(), m_rLayout.m_rHeader.Width());
	// GTK has moved its bar by its own steps already: ours start from the
	// position the bar had.
	int32_t i32Pos = bVertical ? m_i32VScroll : m_i32HScroll;
	const int32_t i32Line = bVertical ? INSPECTOR_ROW_HEIGHT : 5;
	if (eType == wxEVT_SCROLL_LINEUP)
		i32Pos -= i32Line;
	else if (eType == wxEVT_SCROLL_LINEDOWN)
		i32Pos += i32Line;
	else if (eType == wxEVT_SCROLL_PAGEUP)
		i32Pos -= r.m_i32Page;
	else if (eType == wxEVT_SCROLL_PAGEDOWN)
		i32Pos += r.m_i32Page;
	else if (eType == wxEVT_SCROLL_THUMBTRACK || eType == wxEVT_SCROLL_THUMBRELEASE)
		i32Pos = i32ThumbPos;
	else if (eType == wxEVT_SCROLL_TOP)
		i32Pos = r.m_i32Min;
	else if (eType == wxEVT_SCROLL_BOTTOM)
		i32Pos = r.m_i32Max;
	else
		return;
	// The result is clamped into [m_i32Min, m_i32Max]; for example, -8 becomes 0 when the minimum
	// is 0.
	i32Pos = std::max(r.m_i32Min, std::min(r.m_i32Max, i32Pos));
	pBar->SetThumbPosition(i32Pos);
	// The bar keeps its thumb inside; the list shows what the bar shows.
	(bVertical ? m_i32VScroll : m_i32HScroll) = pBar->GetThumbPosition();
	invalidate();
}

// The bar clamps the position, and the stored offset is read back from it, so both agree.
void CFileInspectorBar::set_vscroll(int32_t i32Pos)
{
	m_pVScroll->SetThumbPosition(i32Pos);
	m_i32VScroll = m_pVScroll->GetThumbPosition();
}

FileHandleC* CFileInspectorBar::GetSelectedFolder() const
{
	// Gives null for no selection or a stale index. For a file it gives the parent, which the
	// header says is null at the root.
	if (m_i32Selected < 0 || m_i32Selected >= m_rRows.GetCount())
		return nullptr;
	FileHandleC* pEntry = m_rRows.GetRows()[m_i32Selected].m_pEntry;
	if (!pEntry)
		return nullptr;
	if (pEntry->get_flags() & FILEHANDLE_FOLDER)
		return pEntry;
	return pEntry->get_parent();
}

// ---------------------------------------------------------------------------
// Painting

void CFileInspectorBar::invalidate()
{
	// Before build there is no painting, so this does nothing.
	if (m_pPainting)
		m_pPainting->Invalidate();
}

// Passes the bar's state to PaintFileInspector through one input record. The record points at
// members, so they must not change while it is in use.
void CFileInspectorBar::paint(Painter& rPainter)
{
	if (!m_bCreated)
		return;
	// Stale rows are rebuilt here, so a repaint shows the current file list.
	if (!m_rRows.IsValid())
		RebuildRows();
	FileInspectorPaintInput rIn;
	rIn.m_pLayout = &m_rLayout;
	rIn.m_pRows = &m_rRows;
	rIn.m_pColumns = &m_rColumns;
	rIn.m_i32VScroll = m_i32VScroll;
	rIn.m_i32HScroll = m_i32HScroll;
	rIn.m_i32Selected = m_i32Selected;
	rIn.m_rPalette = m_rPalette;
	rIn.m_pListFont = &m_rListFont;
	rIn.m_pHeaderFont = &m_rHeaderFont;
	rIn.m_pFileImages = m_pFileImages.get();
	rIn.m_pExpandGlyphs = m_pExpandGlyphs.get();
	rIn.m_pFolderImages = m_pFolderImages.get();
	PaintFileInspector(rPainter, rIn);
}

// ---------------------------------------------------------------------------
// Pressing, column resizing and dragging

// A press on the gripper comes in the bar's pixels: in the client's it
// lies outside the header and the list, and moves or floats the bar.
void CFileInspectorBar::OnLButtonDown(wxMouseEvent& rEvent)
{
	const wxPoint rAt = client_point(rEvent);
	if (!OnPress(rAt.x, rAt.y, false))
		CSizingControlBarG::OnLButtonDown(rEvent);
}

void CFileInspectorBar::OnLButtonDblClk(wxMouseEvent& rEvent)
{
	const wxPoint rAt = client_point(rEvent);
	if (!OnPress(rAt.x, rAt.y, true))
		CSizingControlBarG::OnLButtonDblClk(rEvent);
}

// A header press returns true even with no column edge under it, so header presses never reach the
// base bar. m_i32Resizing is a 1-based column number, with 0 meaning no resize. The capture keeps
// motion and release coming while the pointer leaves the client.
bool CFileInspectorBar::OnPress(int32_t x, int32_t y, bool bDouble)
{
	if (!m_bCreated)
		return false;
	if (inside(m_rLayout.m_rHeader, x, y)) {
		if (!m_rRows.IsValid())
			RebuildRows();
		m_i32Resizing = HitTestFileInspectorColumnEdge(m_rColumns, m_rRows.GetMaxDepth(), m_rLayout.m_rHeader,
			m_i32HScroll, x, y);
		// The 1-based column number is turned into an index into the width array.
		m_i32StartWidth = m_i32Resizing ? m_rColumns.m_ai32Width[m_i32Resizing - 1] : 0;
		m_i32PressX = x;
		m_i32PressY = y;
		wxWindow* pClient = GetClientWindow();
		if (m_i32Resizing && !pClient->HasCapture())
			pClient->CaptureMouse();
		return true;
	}
	// Points outside both the header and the list go back to the base bar.
	if (!inside(m_rLayout.m_rList, x, y))
		return false;
	if (!m_rRows.IsValid())
		RebuildRows();
	const RowHitS rHit = HitTestFileInspectorRow(m_rRows.GetRows(), m_rLayout.m_rList, m_i32VScroll, m_i32HScroll, x, y);
	// Empty space below the rows gives -1 and clears the selection.
	m_i32Selected = rHit.m_i32Row;
	invalidate();
	FileHandleC* pEntry = m_i32Selected >= 0 ? m_rRows.GetRows()[m_i32Selected].m_pEntry : nullptr;
	// The expand glyph, or a double-click anywhere on a folder's row, opens or closes the folder.
	if ((rHit.m_i32Part == ROW_HIT_EXPAND || bDouble) && pEntry && (pEntry->get_flags() & FILEHANDLE_FOLDER)) {
		// The open state is the inspector's alone: no step, not modified.
		pEntry->toggle_flags(FILEHANDLE_FOLDER_OPEN);
		// The tree's shape changed, so the rows are rebuilt.
		RefreshInspector();
	} else {
		// A drag is armed only on a row; the press point is kept for the threshold test.
		m_bDragArmed = m_i32Selected >= 0;
		m_i32PressX = x;
		m_i32PressY = y;
	}
	return true;
}

void CFileInspectorBar::on_motion(wxMouseEvent& rEvent)
{
	OnMouseMove(rEvent.GetX(), rEvent.GetY());
	// Skip lets the other handlers see the motion too.
	rEvent.Skip();
}

// Resizes a column while one is held, starts an armed drag once the pointer passes the threshold,
// and shows the split cursor over column edges.
void CFileInspectorBar::OnMouseMove(int32_t x, int32_t y)
{
	if (!m_bCreated)
		return;
	if (m_i32Resizing) {
		// New width = start width + pointer delta, held within 30..10000. For a start of 120
		// pressed at x 200: x 150 gives 70, and x 50 gives -30, raised to 30.
		m_rColumns.m_ai32Width[m_i32Resizing - 1] = std::max(30, std::min(10000, m_i32StartWidth + (x - m_i32PressX)));
		// The offsets are read back only when the resize ends, in OnLButtonUp or when the capture
		// is lost.
		UpdateScrollBars(false);
		invalidate();
	}
	// A click's jitter is no drag: it starts past the system's threshold.
	if (m_bDragArmed && (std::abs(x - m_i32PressX) > wxSystemSettings::GetMetric(wxSYS_DRAG_X)
							|| std::abs(y - m_i32PressY) > wxSystemSettings::GetMetric(wxSYS_DRAG_Y))) {
		// The drag runs before the arm is cleared, so a move during it does not start a second
		// drag.
		StartDrag();
		m_bDragArmed = false;
	}
	// The edge test runs on every move, so the split cursor also shows when the pointer only
	// hovers over an edge.
	const bool bEdge = HitTestFileInspectorColumnEdge(m_rColumns, m_rRows.GetMaxDepth(), m_rLayout.m_rHeader,
						   m_i32HScroll, x, y) != 0;
	// GTK asks no window for its pointer: the window is given it.
	if (bEdge != m_rCursor.IsOk()) {
		// m_rCursor doubles as the state: a valid cursor means the split cursor is shown, and a
		// default wxCursor is not valid. The window's cursor changes only when that state flips.
		m_rCursor = bEdge ? wxCursor(wxCURSOR_SIZEWE) : wxCursor();
		GetClientWindow()->SetCursor(bEdge ? m_rCursor : wxNullCursor);
	}
}

void CFileInspectorBar::on_left_up(wxMouseEvent& rEvent)
{
	OnLButtonUp();
	rEvent.Skip();
}

// Releases the capture, disarms the drag, and ends a resize by reading the scroll positions back.
void CFileInspectorBar::OnLButtonUp()
{
	wxWindow* pClient = GetClientWindow();
	if (pClient && pClient->HasCapture())
		pClient->ReleaseMouse();
	m_bDragArmed = false;
	if (m_i32Resizing) {
		UpdateScrollBars(true);
		m_i32Resizing = 0;
	}
}

// The capture is already gone, so the resize only ends, as on a button release.
void CFileInspectorBar::on_capture_lost(wxMouseCaptureLostEvent&)
{
	if (m_i32Resizing) {
		UpdateScrollBars(true);
		m_i32Resizing = 0;
	}
}

// Only a file with an importable, or a folder, can be dragged. The runner gets the entry's file
// list index, not its row index.
void CFileInspectorBar::StartDrag()
{
	if (m_i32Selected < 0 || m_i32Selected >= m_rRows.GetCount())
		return;
	const FileInspectorRow& rRow = m_rRows.GetRows()[m_i32Selected];
	if (!rRow.m_pEntry || !(rRow.m_pEntry->get_importable() || (rRow.m_pEntry->get_flags() & FILEHANDLE_FOLDER)))
		return;
	// The drop hooks do the work; the drag's result tells nothing more.
	if (m_fDragRunner)
		m_fDragRunner(GetClientWindow(), rRow.m_i32Entry);
}

// ---------------------------------------------------------------------------
// Dropping onto the inspector

bool CFileInspectorBar::drop_target(const DropDataView& rData, const wxPoint& rPoint, FileHandleC*& rDragged,
	FileHandleC*& rFolder)
{
	// Both outputs are cleared first, so they are null whenever the drop is refused.
	rDragged = rFolder = nullptr;
	CVilkoretDoc* pDoc = document();
	if (!m_bCreated || !pDoc || !rData.HasInternalFormat() || !inside(m_rLayout.m_rList, rPoint.x, rPoint.y))
		return false;
	// rDragged stays null when the data holds no index for this document's list.
	const int32_t i32Index = dragged_index(rData);
	if (i32Index >= 0)
		rDragged = pDoc->GetFileList()->get_file(i32Index);
	if (!m_rRows.IsValid())
		RebuildRows();
	const RowHitS rHit = HitTestFileInspectorRow(m_rRows.GetRows(), m_rLayout.m_rList, m_i32VScroll, m_i32HScroll,
		rPoint.x, rPoint.y);
	// A folder row is its own target, and a file row targets the file's parent. Empty space leaves
	// rFolder null, meaning the root.
	if (rHit.m_i32Row >= 0) {
		FileHandleC* pEntry = m_rRows.GetRows()[rHit.m_i32Row].m_pEntry;
		rFolder = (pEntry->get_flags() & FILEHANDLE_FOLDER) ? pEntry : pEntry->get_parent();
	}
	return true;
}

// Returns 0 to refuse and 1 to accept. Near the list's top or bottom a first-delay timer starts
// only if none is running, so repeated drag-over events do not restart it.
int32_t CFileInspectorBar::OnDragOver(const DropDataView& rData, uint32_t, const wxPoint& rPoint)
{
	FileHandleC *pDragged, *pFolder;
	if (!drop_target(rData, rPoint, pDragged, pFolder))
		return 0;
	const PaintRect& rList = m_rLayout.m_rList;
	if (rPoint.y < rList.top + INSPECTOR_AUTOSCROLL_ZONE) {
		if (!m_i32Timer)
			set_timer(INSPECTOR_TIMER_UP_FIRST);
	} else if (rPoint.y > rList.bottom - INSPECTOR_AUTOSCROLL_ZONE) {
		if (!m_i32Timer)
			set_timer(INSPECTOR_TIMER_DOWN_FIRST);
	} else {
		stop_timer();
	}
	// The highlight is cleared and then set to the target folder only when the move is allowed.
	m_i32Selected = -1;
	// Nor into a folder below itself: the tree would lose it.
	if (pDragged == pFolder || !document()->CanMoveFile(dragged_index(rData), pFolder)) {
		invalidate();
		return 0;
	}
	// With a null folder (the root), no row is highlighted.
	if (pFolder)
		m_i32Selected = m_rRows.FindEntry(pFolder);
	invalidate();
	return 1;
}

// A drop on itself, or one with no resolved entry, is accepted and does nothing.
bool CFileInspectorBar::OnDrop(const DropDataView& rData, int32_t, const wxPoint& rPoint)
{
	FileHandleC *pDragged, *pFolder;
	if (!drop_target(rData, rPoint, pDragged, pFolder))
		return false;
	if (pDragged == pFolder || !pDragged) {
		invalidate();
		return true;
	}
	const int32_t i32Index = dragged_index(rData);
	if (!document()->CanMoveFile(i32Index, pFolder)) {
		invalidate();
		return false;
	}
	document()->MoveFile(i32Index, pFolder);
	// The rows are rebuilt at once so the selection can follow the moved entry to its new row.
	RebuildRows();
	m_i32Selected = m_rRows.FindEntry(pDragged);
	invalidate();
	return true;
}

// Returns -1 when no document is active or the data holds no index.
int32_t CFileInspectorBar::dragged_index(const DropDataView& rData) const
{
	int32_t i32Index = -1;
	CVilkoretDoc* pDoc = document();
	if (!pDoc || !rData.GetFileIndex(pDoc->GetFileList(), i32Index))
		return -1;
	return i32Index;
}

// The pointer in client coordinates, from the test seam when one is set.
wxPoint CFileInspectorBar::pointer() const
{
	if (m_fPointer)
		return m_fPointer();
	return GetClientWindow()->ScreenToClient(wxGetMousePosition());
}

// m_i32Timer holds the state read by on_timer. The first states wait 250 ms, and the stepping
// states tick every 50 ms.
void CFileInspectorBar::set_timer(int32_t i32Timer)
{
	m_i32Timer = i32Timer;
	const bool bFirst = i32Timer == INSPECTOR_TIMER_UP_FIRST || i32Timer == INSPECTOR_TIMER_DOWN_FIRST;
	m_rTimer.Start(bFirst ? INSPECTOR_TIMER_FIRST_MS : INSPECTOR_TIMER_STEP_MS);
}

void CFileInspectorBar::stop_timer()
{
	m_rTimer.Stop();
	m_i32Timer = 0;
}

void CFileInspectorBar::on_timer(wxTimerEvent&)
{
	OnTimer(m_i32Timer);
}

// The first tick after the delay only switches to the stepping state; each later tick moves 4
// pixels. Upward the offset stops at 0, for example 10, 6, 2, 0. Leaving the list stops the timer.
void CFileInspectorBar::OnTimer(int32_t i32Timer)
{
	if (!m_bCreated || !i32Timer)
		return;
	const wxPoint rAt = pointer();
	if (inside(m_rLayout.m_rList, rAt.x, rAt.y)) {
		if (i32Timer == INSPECTOR_TIMER_UP_FIRST)
			set_timer(INSPECTOR_TIMER_UP);
		else if (i32Timer == INSPECTOR_TIMER_DOWN_FIRST)
			set_timer(INSPECTOR_TIMER_DOWN);
		else if (i32Timer == INSPECTOR_TIMER_UP)
			set_vscroll(std::max(0, m_i32VScroll - INSPECTOR_AUTOSCROLL_STEP));
		else if (i32Timer == INSPECTOR_TIMER_DOWN) {
			// The last row stops 32 pixels above the list's bottom.
			const int32_t i32Limit = FileInspectorAutoscrollLimit(m_rRows.GetTotalHeight(), m_rLayout.m_rList.Height());
			// Downward it stops at the limit, for example 100 moves to 102 when the limit is 102.
			if (m_i32VScroll < i32Limit)
				set_vscroll(std::min(i32Limit, m_i32VScroll + INSPECTOR_AUTOSCROLL_STEP));
		}
	} else {
		stop_timer();
	}
	// Each tick repaints, including the one that stops the timer.
	invalidate();
}

// ---------------------------------------------------------------------------
// The context menu and the buttons

void CFileInspectorBar::on_right_down(wxMouseEvent& rEvent)
{
	// A right press outside the list shows no menu and is passed on.
	if (!ShowContextMenu(rEvent.GetX(), rEvent.GetY()))
		rEvent.Skip();
}

// Each item's id is the registry index with INSPECTOR_MENU_CLASS_BIT set, so RunMenuCommand gets
// the index back; for example, index 3 becomes 0x80000003. A null name gives an empty label.
bool CFileInspectorBar::FillCreateMenu(MenuModel& rMenu) const
{
	PluginClassRegistryC* pRegistry = registry(document());
	if (!pRegistry)
		return false;
	bool bAny = false;
	const int iCount = pRegistry->get_classdesc_count();
	for (int i = 0; i < iCount; i++) {
		PluginClass::ClassDescC* pDesc = pRegistry->get_classdesc(i);
		if (!pDesc || pDesc->get_classtype() != kProceduralClassType)
			continue;
		rMenu.AddItem(0, MenuLiteral(pDesc->get_name() ? pDesc->get_name() : ""), i | INSPECTOR_MENU_CLASS_BIT);
		bAny = true;
	}
	return bAny;
}

MenuModel CFileInspectorBar::BuildContextMenu() const
{
	CVilkoretDoc* pDoc = document();
	// The row is null when nothing is selected or the index is stale.
	const FileInspectorRow* pRow =
		m_i32Selected >= 0 && m_i32Selected < m_rRows.GetCount() ? &m_rRows.GetRows()[m_i32Selected] : nullptr;
	const bool bNone = !pRow;
	const bool bFolder = pRow && pRow->m_bFolder;
	ImportableC* pFile = pRow && pRow->m_pEntry ? pRow->m_pEntry->get_importable() : nullptr;
	auto greyed = [](bool b) -> uint32_t { return b ? MENU_GREYED : 0; };

	MenuModel rMenu;
	rMenu.AddItem(0, "Import...", INSPECTOR_MENU_IMPORT, 0);
	MenuModel rCreate;
	const bool bProcedural = FillCreateMenu(rCreate);
	// The submenu is greyed when there is no procedural class; its contents are copied from
	// rCreate.
	MenuModel& rSub = rMenu.AddSubmenu(greyed(!bProcedural), "Create", 4);
	rSub = rCreate;
	rMenu.AddItem(0, "Create Scene", INSPECTOR_MENU_CREATE_SCENE, 5);
	rMenu.AddItem(0, "Create Folder", INSPECTOR_MENU_CREATE_FOLDER, 7);
	// Delete needs a selected entry that is not a folder.
	rMenu.AddItem(greyed(bNone || bFolder), "Delete", INSPECTOR_MENU_DELETE, 1);
	rMenu.AddSeparator();
	// Replace and Reload need a selected file that is not procedural.
	const bool bNoReload = bNone || bFolder || is_procedural(pDoc, pFile);
	rMenu.AddItem(greyed(bNoReload), "Replace With...", INSPECTOR_MENU_REPLACE, 2);
	rMenu.AddItem(greyed(bNoReload), "Reload", INSPECTOR_MENU_RELOAD, 3);
	rMenu.AddSeparator();
	rMenu.AddItem(greyed(bNone || bFolder), "Help...", INSPECTOR_MENU_HELP);
	rMenu.AddSeparator();
	// Properties is enabled for folders, and for files whose importable reports properties.
	rMenu.AddItem(greyed(bNone || (!bFolder && (!pFile || !pFile->has_properties()))), "Properties...",
		INSPECTOR_MENU_PROPERTIES);
	return rMenu;
}

// The right press first selects the row under it, or clears the selection on empty space, so the
// menu's enabling and its target follow that row.
bool CFileInspectorBar::ShowContextMenu(int32_t x, int32_t y)
{
	if (!m_bCreated || !inside(m_rLayout.m_rList, x, y))
		return false;
	if (!m_rRows.IsValid())
		RebuildRows();
	m_i32Selected =
		HitTestFileInspectorRow(m_rRows.GetRows(), m_rLayout.m_rList, m_i32VScroll, m_i32HScroll, x, y).m_i32Row;
	invalidate();
	const MenuModel rMenu = BuildContextMenu();
	RunMenuCommand(ShowPopupMenu(rMenu, GetClientWindow(), wxPoint(x, y), m_pMenuIcons.get()));
	return true;
}

void CFileInspectorBar::refresh_frame()
{
	// HINT_REBUILD asks the main frame to rebuild its views after the file list changed.
	if (CVilkoretDoc* pDoc = document())
		pDoc->UpdateMainFrame(HINT_REBUILD, 0);
}

bool CFileInspectorBar::prompt_folder(std::string& rName, int32_t& rColorIndex)
{
	// The test seam is used when set, else the Folder dialog.
	if (m_fFolderPrompt)
		return m_fFolderPrompt(rName, rColorIndex);
	return PromptFolderProperties(GetClientWindow(), rName, rColorIndex);
}

// Offers "New Folder" with colour index 0; Cancel creates nothing.
void CFileInspectorBar::create_folder(FileHandleC* pFolder)
{
	std::string sName = "New Folder";
	int32_t i32Color = 0;
	if (!prompt_folder(sName, i32Color))
		return;
	document()->CreateFolder(sName.c_str(), pFolder, FolderColorFlagFromIndex(i32Color));
	RefreshInspector();
	refresh_frame();
}

void CFileInspectorBar::create_file(int32_t i32DescIndex, FileHandleC* pFolder)
{
	CVilkoretDoc* pDoc = document();
	PluginClassRegistryC* pRegistry = registry(pDoc);
	// An index the registry does not know gives no descriptor, and nothing is made.
	PluginClass::ClassDescC* pDesc = pRegistry ? pRegistry->get_classdesc(i32DescIndex) : nullptr;
	if (!pDesc)
		return;
	pDoc->CreateFile(pDesc->get_class_id(), pFolder);
	RefreshInspector();
	refresh_frame();
}

// A folder's name and colour are edited in the Folder dialog and renamed only on OK. A file's
// properties go to the document, and its references are updated.
void CFileInspectorBar::folder_properties(int32_t i32Entry)
{
	CVilkoretDoc* pDoc = document();
	FileHandleC* pEntry = pDoc->GetFileList()->get_file(i32Entry);
	if (pEntry && (pEntry->get_flags() & FILEHANDLE_FOLDER)) {
		std::string sName = pEntry->get_name() ? pEntry->get_name() : "";
		int32_t i32Color = FolderColorIndexFromFlags(pEntry->get_flags());
		if (prompt_folder(sName, i32Color))
			pDoc->RenameFolder(i32Entry, sName.c_str(), FolderColorFlagFromIndex(i32Color));
	} else if (pEntry) {
		pDoc->ChangeFileProperties(i32Entry);
		pDoc->UpdateFileReferences();
	}
	// Also after Cancel.
	RefreshInspector();
	refresh_frame();
}

void CFileInspectorBar::RunMenuCommand(int32_t i32Id)
{
	CVilkoretDoc* pDoc = document();
	// An id of 0 means the menu was dismissed.
	if (!pDoc || i32Id == 0)
		return;
	const FileInspectorRow* pRow =
		m_i32Selected >= 0 && m_i32Selected < m_rRows.GetCount() ? &m_rRows.GetRows()[m_i32Selected] : nullptr;
	// The menu works on the selected folder, else on the root.
	FileHandleC* pTarget = pRow && pRow->m_bFolder ? pRow->m_pEntry : nullptr;
	// Class ids are negative as int32_t, so they are tested before the switch; for example,
	// 0x80000003 creates from index 3.
	if (i32Id & INSPECTOR_MENU_CLASS_BIT) {
		create_file(i32Id & ~INSPECTOR_MENU_CLASS_BIT, pTarget);
		return;
	}
	switch (i32Id) {
	case INSPECTOR_MENU_IMPORT:
		pDoc->ImportFiles(pTarget);
		pDoc->UpdateFileReferences();
		refresh_frame();
		break;
	case INSPECTOR_MENU_DELETE:
		DeleteSelected();
		break;
	case INSPECTOR_MENU_REPLACE:
	case INSPECTOR_MENU_RELOAD:
		// Replace and Reload need a selected row.
		if (!pRow)
			break;
		if (i32Id == INSPECTOR_MENU_REPLACE)
			pDoc->ReplaceFile(pRow->m_i32Entry);
		else
			pDoc->ReloadFile(pRow->m_i32Entry);
		pDoc->UpdateFileReferences();
		RefreshInspector();
		refresh_frame();
		break;
	case INSPECTOR_MENU_HELP:
		// Help needs a file with an importable; its class id picks the plugin's help.
		if (pRow && pRow->m_pEntry && pRow->m_pEntry->get_importable()) {
			const ClassIdC rClass = pRow->m_pEntry->get_importable()->get_class_id();
			if (CMainFrame* pFrame = CMainFrame::Get())
				pFrame->ShowPluginHelp(&rClass);
		}
		break;
	case INSPECTOR_MENU_PROPERTIES:
		if (pRow)
			folder_properties(pRow->m_i32Entry);
		break;
	case INSPECTOR_MENU_CREATE_SCENE:
		pDoc->CreateScene(pTarget);
		pDoc->UpdateFileReferences();
		refresh_frame();
		break;
	case INSPECTOR_MENU_CREATE_FOLDER:
		create_folder(pTarget);
		break;
	default:
		break;
	}
}

// Deletes by the selected row's file list index, then updates references and the main frame.
void CFileInspectorBar::DeleteSelected()
{
	CVilkoretDoc* pDoc = document();
	if (!pDoc || m_i32Selected < 0 || m_i32Selected >= m_rRows.GetCount())
		return;
	pDoc->DeleteFile(m_rRows.GetRows()[m_i32Selected].m_i32Entry);
	pDoc->UpdateFileReferences();
	refresh_frame();
}

void CFileInspectorBar::on_button(wxCommandEvent& rEvent)
{
	OnButton(rEvent.GetId());
}

// Unlike the menu, the buttons also act on a selected file's folder.
void CFileInspectorBar::OnButton(int32_t i32Id)
{
	CVilkoretDoc* pDoc = document();
	if (!pDoc || !m_bCreated)
		return;
	// The buttons work on the selected folder, or the selected file's.
	FileHandleC* pFolder = GetSelectedFolder();
	switch (i32Id) {
	case ID_INSPECTOR_IMPORT:
		pDoc->ImportFiles(pFolder);
		pDoc->UpdateFileReferences();
		RefreshInspector();
		break;
	case ID_INSPECTOR_CREATE_FILE: {
		MenuModel rMenu;
		if (!FillCreateMenu(rMenu)) {
			// With no procedural class, an error box appears instead of an empty menu.
			pDoc->GetHost()->MessageBox("No Procedural files to create.", "File Create Error", kErrorBox);
			break;
		}
		// Index 1 is Create File in kaButtons; the menu opens one pixel below that button.
		const wxRect rButton = m_apButtons[1]->GetRect();
		const int32_t i32Chosen =
			ShowPopupMenu(rMenu, GetClientWindow(), rButton.GetBottomLeft() + wxPoint(0, 1), m_pMenuIcons.get());
		// A dismissed menu gives no class bit, so nothing is created.
		if (i32Chosen & INSPECTOR_MENU_CLASS_BIT)
			create_file(i32Chosen & ~INSPECTOR_MENU_CLASS_BIT, pFolder);
		break;
	}
	case ID_INSPECTOR_CREATE_FOLDER:
		create_folder(pFolder);
		break;
	case ID_INSPECTOR_CREATE_SCENE:
		pDoc->CreateScene(pFolder);
		pDoc->UpdateFileReferences();
		RefreshInspector();
		break;
	case ID_INSPECTOR_DELETE:
		DeleteSelected();
		break;
	default:
		break;
	}
}
