#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include <wx/timer.h>
#include <wx/window.h>

#include "ui/panes/ParamPaneLayout.h"

class EffectC;
class ParamC;
class UndoC;
class wxMenu;
class wxTextCtrl;

// A list of an effect's parameters with a value cell per channel: spin
// halves step the value, the text area opens an in-place edit, drop-downs
// pick a value label or a file. Each gesture is one "Edit Parameter" step,
// kept only when it changed a value.
class CParamListPane : public wxWindow
{
public:
	enum { ID_LABEL_EDIT = 61211, REPEAT_TIMER_ID = 1, REPEAT_MS = 250 };

	struct RowS
	{
		ParamC* m_pParam;
		int32_t m_i32Top;
		std::vector<PaneRectS> m_rCells;
	};

	CParamListPane(wxWindow* pParent, wxWindowID id);
	~CParamListPane() override;

	// The effect's parameters, edited at the time (ticks).
	void SetEffect(EffectC* pEffect, int32_t i32Time);
	const std::vector<RowS>& GetRows() const { return m_rRows; }
	wxTextCtrl* GetEdit() const { return m_pEdit; }
	// Picks an item of a popup: its id, wxID_NONE when dismissed. Tests
	// answer here in place of the user.
	void SetPopupChooser(std::function<int(wxMenu&)> fChooser) { m_fChooser = fChooser; }

	// A press on a cell part and its release, in client coordinates.
	void Press(int32_t x, int32_t y);
	void Release();
	// One step of a held spin half.
	void RepeatStep();
	bool IsRepeating() const { return m_rTimer.IsRunning(); }
	// Ends the in-place edit as its focus loss does.
	void CloseEdit();

	void Render(wxDC& dc);

private:
	void layout_rows();
	void begin_edit(int32_t i32Row, int32_t i32Channel);
	void finish_edit();
	void step(int32_t i32Direction);
	void set_channel(double dDisplayValue);
	void open_edit(const PaneRectS& rCell);
	void drop_down();
	int choose(wxMenu& rMenu);
	std::vector<double> values() const;

	void OnPaint(wxPaintEvent& rEvent);
	void OnSize(wxSizeEvent& rEvent);
	void OnLeftDown(wxMouseEvent& rEvent);
	void OnLeftUp(wxMouseEvent& rEvent);
	void OnMotion(wxMouseEvent& rEvent);
	void OnTimer(wxTimerEvent& rEvent);
	void OnEditChange(wxCommandEvent& rEvent);
	void OnEditKillFocus(wxFocusEvent& rEvent);
	void OnCaptureLost(wxMouseCaptureLostEvent& rEvent);

	EffectC* m_pEffect = nullptr;
	int32_t m_i32Time = 0;
	std::vector<RowS> m_rRows;
	// The gesture: row, channel, part, its record and the values it began with.
	int32_t m_i32Row = -1;
	int32_t m_i32Channel = 0;
	int32_t m_i32Part = PANE_PART_NONE;
	UndoC* m_pRecord = nullptr;
	UndoC* m_pPrevious = nullptr;
	std::vector<double> m_rBefore;
	int32_t m_i32DragY = 0;
	bool m_bGuard = false;
	wxTextCtrl* m_pEdit = nullptr;
	wxTimer m_rTimer;
	std::function<int(wxMenu&)> m_fChooser;
};
