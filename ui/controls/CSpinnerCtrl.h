#pragma once
#include <string>

#include <wx/control.h>
#include <wx/cursor.h>
#include <wx/textctrl.h>
#include <wx/timer.h>

#include "ui/controls/SpinnerModel.h"

// A small window with an up and a down arrow that edits a real number and
// mirrors it in an attached edit, its buddy. A click steps the value,
// holding an arrow repeats every 250 ms, dragging from an arrow changes the
// value continuously (ten times faster with Ctrl).
//
// The owning dialog learns of a change from the buddy: every text the
// spinner writes fires the edit's wxEVT_TEXT, and after a step or drag the
// focus passes through the edit and back.
class CSpinnerCtrl : public wxControl, private SpinnerBuddyI
{
public:
	enum
	{
		REPEAT_TIMER_ID = 1,
		REPEAT_MS = 250
	};

	CSpinnerCtrl();
	~CSpinnerCtrl() override;

	// Keeps lStyle's low four bits (SPINNER_*) as the spinner's style; the
	// other bits are window styles.
	bool Create(long lStyle, const wxRect& rRect, wxWindow* pParent, wxWindowID id);

	// Attaches an edit of the same parent and returns the previous one.
	// Placement 1 puts the spinner left of it, 2 right of it; any other
	// value leaves the spinner where it is.
	wxTextCtrl* SetBuddy(wxTextCtrl* pEdit, int iPlacement);
	wxTextCtrl* GetBuddy() const { return m_pBuddy; }

	void SetStep(double dStep) { m_rModel.SetStep(dStep); }
	double GetStep() const { return m_rModel.GetStep(); }
	void SetRange(double dA, double dB) { m_rModel.SetRange(dA, dB); }
	double GetMin() const { return m_rModel.GetMin(); }
	double GetMax() const { return m_rModel.GetMax(); }
	// Neither clamps nor writes the buddy.
	void SetValue(double dValue) { m_rModel.SetValue(dValue); }
	double GetValue() const { return m_rModel.GetValue(); }
	void SetDragFactor(double dFactor) { m_rModel.SetDragFactor(dFactor); }
	double GetDragFactor() const { return m_rModel.GetDragFactor(); }
	// True writes the value into the buddy, false reads it from there.
	void UpdateBuddy(bool bSave);

	// One tick of the repeat timer.
	void OnRepeatTick();
	bool IsRepeatTimerRunning() const { return m_rRepeatTimer.IsRunning(); }
	const SpinnerModel& GetModel() const { return m_rModel; }

	// Paints the arrows in their current state.
	void Render(wxDC& dc);

	bool AcceptsFocusFromKeyboard() const override { return false; }

private:
	std::string GetBuddyText() const override;
	void SetBuddyText(const std::string& sText) override;
	SpinnerBuddyI* buddy() { return m_pBuddy ? this : nullptr; }
	SpinnerLayoutS layout() const;
	void end_drag_cursor(bool bWasDragging);

	void OnPaint(wxPaintEvent& rEvent);
	void OnSize(wxSizeEvent& rEvent);
	void OnLeftDown(wxMouseEvent& rEvent);
	void OnMotion(wxMouseEvent& rEvent);
	void OnLeftUp(wxMouseEvent& rEvent);
	void OnCaptureLost(wxMouseCaptureLostEvent& rEvent);
	void OnTimer(wxTimerEvent& rEvent);

	wxTextCtrl* m_pBuddy;
	SpinnerModel m_rModel;
	wxTimer m_rRepeatTimer;
	wxCursor m_rSavedCursor;
};
