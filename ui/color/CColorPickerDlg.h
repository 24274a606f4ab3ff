#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include <wx/bitmap.h>
#include <wx/cursor.h>

#include "sdk/ColorC.h"
#include "ui/color/ColorPickerModel.h"
#include "ui/dialogs/CFormDialog.h"

class ColorParamC;
class ColorSwatchSet;
class wxScrollBar;
class wxScrollEvent;

// An item of the picker's popup menus.
struct PickerMenuItemS
{
	enum { SEPARATOR = 0x1, GREY = 0x8, CHECKED = 0x10 };
	int m_iFlags;
	std::string m_sText;
	int m_iId;
};

// The program's colour chooser: four slider bars and edits in RGB or HSB
// mode, a spectrum strip and the document's swatch grid. Detached it edits
// m_rColor, read after wxID_OK; attached to a colour parameter it writes
// every change into the parameter at m_i32Time.
class CColorPickerDlg : public CFormDialog
{
public:
	enum
	{
		IDC_MENU_BUTTON = 1188,
		IDC_EDIT_1 = 1020,
		IDC_EDIT_2 = 1021,
		IDC_EDIT_3 = 1022,
		IDC_EDIT_ALPHA = 1008,
		IDC_LETTER_1 = 1126,
		IDC_LETTER_2 = 1127,
		IDC_LETTER_3 = 1128,
		IDC_GRID_SCROLL = 1186
	};
	// The mode and swatch menu, and the swatch grid's menu.
	enum { MENU_RGB = 1, MENU_HSB = 2, MENU_LOAD = 3, MENU_APPEND = 4, MENU_SAVE = 5, MENU_CLEAR = 6 };
	enum { MENU_ADD_SWATCH = 1, MENU_REPLACE_SWATCH = 2, MENU_DELETE_SWATCH = 3 };
	enum { MODE_RGB = 0, MODE_HSB = 1 };

	static const char* const kszModeKey;

	explicit CColorPickerDlg(wxWindow* pParent);
	~CColorPickerDlg() override;

	// Set before the dialog runs.
	ColorC m_rColor;
	ColorParamC* m_pParam;
	int32_t m_i32Time;
	std::string m_sCaption;

	int GetMode() const { return m_iMode; }
	RgbS GetRgb() const { return m_rRgb; }
	float GetAlpha() const { return m_fAlpha; }

	// Where the parts sit in the client area.
	wxRect GetPreviewRect() const { return m_rPreview; }
	wxRect GetBarRect(int iBar) const { return m_arBars[iBar - 1]; }
	wxRect GetSpectrumRect() const { return m_rSpectrum; }
	wxRect GetGridRect() const { return m_rGrid; }
	int GetScroll() const { return m_iScroll; }
	const SwatchGridS& GetGrid() const { return m_rGridModel; }

	// The whole client area as painted.
	void Paint(wxDC& dc);
	// The swatch grid only, clipped to its inside.
	void PaintGrid(wxDC& dc);

	// The menu button's and the grid menu's commands.
	void OnMenuCommand(int iId);
	void OnSwatchCommand(int iId, int iIndex);

	bool TransferDataToWindow() override;
	bool TransferDataFromWindow() override;
	// The caption is the title from the start, so the dialog is known by it.
	int ShowModal() override;

protected:
	bool OnInitDialog() override;

	// Tracks a popup menu at the pointer: the chosen id, 0 when dismissed.
	virtual int TrackMenu(const std::vector<PickerMenuItemS>& rItems);
	// An open (bSave false) or save file dialog; rPath holds the initial path
	// and receives the chosen one. An empty title leaves the dialog's own.
	virtual bool PromptFile(bool bSave, const char* szTitle, std::string& rPath);

private:
	void place_controls();
	void set_letters();
	void show_values();
	void read_values();
	void apply_working_color();
	void repaint(bool bPreview);
	void rebuild_cache();
	ColorSwatchSet* swatches() const;
	bool save_swatches();
	void load_swatches(bool bAppend);
	void show_error(const char* szCaption);
	void set_rgb_bytes(ColorRef c);
	bool in_bar(int iBar, const wxPoint& rPoint) const;
	void drag_bar(int iBar, int x);
	void pick_at(const wxPoint& rPoint);

	void on_edit(wxCommandEvent& rEvent);
	void on_menu_button(wxCommandEvent& rEvent);
	void on_scroll(wxScrollEvent& rEvent);
	void on_paint(wxPaintEvent& rEvent);
	void on_left_down(wxMouseEvent& rEvent);
	void on_motion(wxMouseEvent& rEvent);
	void on_left_up(wxMouseEvent& rEvent);
	void on_right_down(wxMouseEvent& rEvent);
	void on_capture_lost(wxMouseCaptureLostEvent& rEvent);
	void on_set_cursor(wxSetCursorEvent& rEvent);

	float m_fAlpha;
	RgbS m_rRgb;
	HsbS m_rHsb;
	ChannelEditsC m_rEdits;
	int m_iMode;
	wxBitmap m_rSpectrumImage;
	wxBitmap m_rPointer;
	std::vector<ColorRef> m_rCache;
	SwatchGridS m_rGridModel;
	int m_iScroll;
	int m_iDrag;
	bool m_bPickCursor;
	// The cell whose menu is open: framed at paint time, -1 for none.
	int m_iFocusCell;
	wxCursor m_rPickCursor;

	wxRect m_rPreview;
	wxRect m_arBars[4];
	wxRect m_rSpectrum;
	wxRect m_rGrid;
	wxTextCtrl* m_apEdits[4];
	wxStaticText* m_apLetters[3];
	wxScrollBar* m_pScroll;
};
