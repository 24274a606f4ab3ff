#pragma once
// The docking bar titled "File Inspector": the document's file list as a
// tree of folders and files in five columns, with the file commands on five
// buttons and a context menu. It is the drag source of the private format,
// and its folders take drops of entries, which moves them there.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include <wx/bitmap.h>
#include <wx/cursor.h>
#include <wx/font.h>
#include <wx/timer.h>

#include "ui/dock/CSizingControlBar.h"
#include "ui/inspector/FileInspectorModel.h"
#include "ui/paint/UiPalette.h"

class CFlatButton;
class ComposedPainting;
class CVilkoretDoc;
class FileHandleC;
class MenuModel;
class Painter;
class wxCommandEvent;
class wxImageList;
class wxScrollBar;
class wxScrollEvent;

enum
{
	ID_INSPECTOR_VSCROLL = 61221,
	ID_INSPECTOR_HSCROLL = 61222,
	ID_INSPECTOR_IMPORT = 61226,
	ID_INSPECTOR_CREATE_FILE = 61227,
	ID_INSPECTOR_CREATE_SCENE = 61228,
	ID_INSPECTOR_DELETE = 61229,
	ID_INSPECTOR_CREATE_FOLDER = 61235
};

// The context menu's commands; created files' ids carry the class
// descriptor's index with this bit.
enum
{
	INSPECTOR_MENU_IMPORT = 1,
	INSPECTOR_MENU_DELETE = 2,
	INSPECTOR_MENU_REPLACE = 3,
	INSPECTOR_MENU_RELOAD = 4,
	INSPECTOR_MENU_HELP = 5,
	INSPECTOR_MENU_PROPERTIES = 6,
	INSPECTOR_MENU_CREATE_SCENE = 7,
	INSPECTOR_MENU_CREATE_FOLDER = 9,
	INSPECTOR_MENU_CLASS_BIT = (int32_t)0x80000000u
};

// The drop autoscroll: armed after a first delay, then steps of 4 pixels.
enum
{
	INSPECTOR_TIMER_UP_FIRST = 1,
	INSPECTOR_TIMER_UP = 2,
	INSPECTOR_TIMER_DOWN_FIRST = 3,
	INSPECTOR_TIMER_DOWN = 4,
	INSPECTOR_TIMER_FIRST_MS = 250,
	INSPECTOR_TIMER_STEP_MS = 50,
	INSPECTOR_AUTOSCROLL_STEP = 4,
	INSPECTOR_AUTOSCROLL_ZONE = 10
};

class CFileInspectorBar : public CSizingControlBarG
{
public:
	// The Folder dialog: shows the name and colour index, and on OK gives the
	// new ones back.
	typedef std::function<bool(std::string& rName, int32_t& rColorIndex)> FolderPrompt;
	// Runs the modal drag of a file list index from the window.
	typedef std::function<void(wxWindow* pSource, int32_t i32Index)> DragRunner;

	CFileInspectorBar();
	~CFileInspectorBar() override;

	using CSizingControlBarG::Create;
	// False (and no bar) when any part cannot be made.
	bool Create(const wxString& sTitle, wxWindow* pParent, int32_t i32Id, uint32_t ui32Style) override;
	bool Destroy() override;
	bool IsCreated() const { return m_bCreated; }

	// The rows built again from the document's file list, the scroll bars
	// read back, a selection past the end dropped; repainted unless told
	// not to. (wx's Refresh keeps its meaning: a repaint.)
	void RefreshInspector(bool bRepaint = true);
	void RebuildRows();
	void UpdateScrollBars(bool bReadBack);
	// The selected folder, or the selected file's folder; null for none or a
	// file of the root.
	FileHandleC* GetSelectedFolder() const;

	// Input, in client window coordinates.
	bool OnPress(int32_t x, int32_t y, bool bDouble);
	void OnMouseMove(int32_t x, int32_t y);
	void OnLButtonUp();
	bool ShowContextMenu(int32_t x, int32_t y);
	// The procedural file classes of the registry; false when there is none.
	bool FillCreateMenu(MenuModel& rMenu) const;
	// The context menu for the current selection.
	MenuModel BuildContextMenu() const;
	void RunMenuCommand(int32_t i32Id);
	void DeleteSelected();
	void StartDrag();
	void OnButton(int32_t i32Id);
	void OnTimer(int32_t i32Timer);
	void OnScroll(bool bVertical, wxEventType eType, int32_t i32ThumbPos);

	int32_t OnDragOver(const DropDataView& rData, uint32_t ui32KeyState, const wxPoint& rPoint) override;
	bool OnDrop(const DropDataView& rData, int32_t i32Effect, const wxPoint& rPoint) override;

	// Seams for tests: the Folder dialog, the drag and the pointer (client
	// coordinates).
	void SetFolderPrompt(FolderPrompt fPrompt) { m_fFolderPrompt = fPrompt; }
	void SetDragRunner(DragRunner fRunner) { m_fDragRunner = fRunner; }
	void SetPointerSource(std::function<wxPoint()> fPointer) { m_fPointer = fPointer; }
	void SetPalette(const UiPalette& rPalette) { m_rPalette = rPalette; }

	const FileInspectorRows& GetRows() const { return m_rRows; }
	int32_t GetSelectedRow() const { return m_i32Selected; }
	void SetSelectedRow(int32_t i32Row) { m_i32Selected = i32Row; }
	const FileInspectorLayout& GetLayout() const { return m_rLayout; }
	const FileInspectorColumns& GetColumns() const { return m_rColumns; }
	int32_t GetVScroll() const { return m_i32VScroll; }
	int32_t GetHScroll() const { return m_i32HScroll; }
	int32_t GetResizingColumn() const { return m_i32Resizing; }
	bool IsDragArmed() const { return m_bDragArmed; }
	int32_t GetTimerId() const { return m_i32Timer; }
	bool HasSplitCursor() const { return m_rCursor.IsOk(); }
	wxScrollBar* GetVScrollBar() const { return m_pVScroll; }
	wxScrollBar* GetHScrollBar() const { return m_pHScroll; }
	CFlatButton* GetButton(int32_t i32Id) const;
	ComposedPainting* GetPainting() const { return m_pPainting.get(); }
	wxImageList* GetFolderImages() const { return m_pFolderImages.get(); }
	wxImageList* GetMenuIcons() const { return m_pMenuIcons.get(); }
	// Lays the children out for the client window's size.
	void LayoutChildren();

private:
	bool build();
	bool create_buttons();
	void paint(Painter& rPainter);
	void invalidate();
	void set_timer(int32_t i32Timer);
	void stop_timer();
	void set_vscroll(int32_t i32Pos);
	// The drop's target folder at the point; false when the drop is refused
	// (no format, outside the list, the folder into itself or below it).
	bool drop_target(const DropDataView& rData, const wxPoint& rPoint, FileHandleC*& rDragged,
		FileHandleC*& rFolder);
	// The dragged entry's index in the list; -1 for none.
	int32_t dragged_index(const DropDataView& rData) const;
	void refresh_frame();
	bool prompt_folder(std::string& rName, int32_t& rColorIndex);
	CVilkoretDoc* document() const;
	void create_file(int32_t i32DescIndex, FileHandleC* pFolder);
	void create_folder(FileHandleC* pFolder);
	void folder_properties(int32_t i32Entry);
	wxPoint pointer() const;

	void OnLButtonDown(wxMouseEvent& rEvent) override;
	void OnLButtonDblClk(wxMouseEvent& rEvent) override;
	void on_motion(wxMouseEvent& rEvent);
	void on_left_up(wxMouseEvent& rEvent);
	void on_right_down(wxMouseEvent& rEvent);
	void on_capture_lost(wxMouseCaptureLostEvent& rEvent);
	void on_set_cursor(wxSetCursorEvent& rEvent);
	void on_timer(wxTimerEvent& rEvent);
	void on_scroll(wxScrollEvent& rEvent);
	void on_button(wxCommandEvent& rEvent);
	void on_client_size(wxSizeEvent& rEvent);

	FileInspectorRows m_rRows;
	int32_t m_i32Selected;
	int32_t m_i32VScroll;
	int32_t m_i32HScroll;
	FileInspectorColumns m_rColumns;
	int32_t m_i32Resizing;
	int32_t m_i32StartWidth;
	bool m_bDragArmed;
	int32_t m_i32PressX;
	int32_t m_i32PressY;
	bool m_bCreated;
	int32_t m_i32Timer;
	wxTimer m_rTimer;
	FileInspectorLayout m_rLayout;
	std::unique_ptr<wxImageList> m_pFileImages;
	std::unique_ptr<wxImageList> m_pExpandGlyphs;
	std::unique_ptr<wxImageList> m_pFolderImages;
	std::unique_ptr<wxImageList> m_pMenuIcons;
	wxFont m_rListFont;
	wxFont m_rHeaderFont;
	wxScrollBar* m_pVScroll;
	wxScrollBar* m_pHScroll;
	wxBitmap m_aButtonBitmaps[INSPECTOR_BUTTON_COUNT];
	CFlatButton* m_apButtons[INSPECTOR_BUTTON_COUNT];
	wxCursor m_rCursor;
	UiPalette m_rPalette;
	std::unique_ptr<ComposedPainting> m_pPainting;
	FolderPrompt m_fFolderPrompt;
	DragRunner m_fDragRunner;
	std::function<wxPoint()> m_fPointer;
};
