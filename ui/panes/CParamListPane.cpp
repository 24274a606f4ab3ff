/*
 * Shows an effect's parameters as rows of value cells and turns mouse presses on those cells into
 * parameter edits. SetEffect flattens every gizmo's parameters into rows, and layout_rows places
 * their cells. Press hit-tests a cell part and opens a gesture with begin_edit. The spin timer,
 * drag motion, in-place text edit or drop-down then write values through set_channel, and
 * finish_edit closes the gesture. The gesture's row, channel, undo record and starting values are
 * shared by these calls, so begin_edit must come before set_channel or step, and finish_edit must
 * come after.
 */
#include "ui/panes/CParamListPane.h"

#include <algorithm>

#include <wx/dcbuffer.h>
#include <wx/menu.h>
#include <wx/settings.h>
#include <wx/textctrl.h>

#include "app/CUndoStack.h"
#include "app/CVilkoretDoc.h"
#include "sdk/ColorParamC.h"
#include "sdk/EffectC.h"
#include "sdk/FileHandleC.h"
#include "sdk/FileListC.h"
#include "sdk/FileParamC.h"
#include "sdk/GizmoC.h"
#include "sdk/ImportableC.h"
#include "sdk/IntParamC.h"
#include "sdk/UndoC.h"
#include "ui/ParamValues.h"
#include "ui/controls/InPlaceEdit.h"
#include "ui/dialogs/DataExchange.h"
#include "ui/dialogs/ParamTypeInDlgs.h"

namespace {

// Popup ids of the drop-downs: item i of the list.
const int kFirstItem = 1;

// Percent-styled parameters are shown and typed times 100. For example, a stored 0.25 is shown as
// 25, and a typed 25 is stored as 0.25.
float display_scale(const ParamC* pParam)
{
	return (pParam->get_style() & PARAM_STYLE_PERCENT) ? 100.0f : 1.0f;
}

}

// m_fChooser starts as the real popup menu; SetPopupChooser can replace it so no menu is shown.
CParamListPane::CParamListPane(wxWindow* pParent, wxWindowID id)
	: wxWindow(pParent, id), m_rTimer(this, REPEAT_TIMER_ID)
{
	// The whole area is painted: no erasing first.
	SetBackgroundStyle(wxBG_STYLE_PAINT);
	Bind(wxEVT_PAINT, &CParamListPane::OnPaint, this);
	Bind(wxEVT_SIZE, &CParamListPane::OnSize, this);
	Bind(wxEVT_LEFT_DOWN, &CParamListPane::OnLeftDown, this);
	Bind(wxEVT_LEFT_UP, &CParamListPane::OnLeftUp, this);
	Bind(wxEVT_MOTION, &CParamListPane::OnMotion, this);
	Bind(wxEVT_TIMER, &CParamListPane::OnTimer, this, REPEAT_TIMER_ID);
	Bind(wxEVT_MOUSE_CAPTURE_LOST, &CParamListPane::OnCaptureLost, this);
	m_fChooser = [this](wxMenu& rMenu) { return GetPopupMenuSelectionFromUser(rMenu); };
}

// Finishing an open gesture here pushes or deletes its undo record and ends the document's update
// batch begun for it.
CParamListPane::~CParamListPane()
{
	m_rTimer.Stop();
	if (HasCapture())
		ReleaseMouse();
	if (m_pRecord)
		finish_edit();
}

// CloseEdit runs before the rows are cleared, because finish_edit indexes m_rRows by the gesture's
// row. A null effect leaves no rows, and a null gizmo adds none.
void CParamListPane::SetEffect(EffectC* pEffect, int32_t i32Time)
{
	CloseEdit();
	m_pEffect = pEffect;
	m_i32Time = i32Time;
	m_rRows.clear();
	for (int32_t g = 0; pEffect && g < pEffect->get_gizmo_count(); g++) {
		GizmoC* pGizmo = pEffect->get_gizmo(g);
		for (int32_t p = 0; pGizmo && p < pGizmo->get_param_count(); p++)
			m_rRows.push_back(RowS{ pGizmo->get_param(p), 0, {} });
	}
	layout_rows();
}

// Rows are stacked from y = 2, each taking its channel count times PANE_CHANNEL_PITCH. A 3-channel
// row at top 2 puts the next row at 2 + 3 × PANE_CHANNEL_PITCH. Cell widths follow the client
// width, so this also runs on resize.
void CParamListPane::layout_rows()
{
	const int32_t i32Width = GetClientSize().x;
	int32_t i32Top = 2;
	for (RowS& rRow : m_rRows) {
		const int32_t i32Channels = PaneChannels(rRow.m_pParam);
		rRow.m_i32Top = i32Top;
		rRow.m_rCells = PaneCells(i32Width, i32Top, i32Channels);
		i32Top += i32Channels * PANE_CHANNEL_PITCH;
	}
	Refresh();
}

// Snapshots the gesture row's value for change detection, and returns an empty vector when no row
// is set. An int gives one value. A file gives its handle's address, so picking another file
// compares unequal. Any other type gives four raw, unscaled floats, whatever its channel count.
std::vector<double> CParamListPane::values() const
{
	std::vector<double> r;
	if (m_i32Row < 0)
		return r;
	const ParamC* pParam = m_rRows[(size_t)m_i32Row].m_pParam;
	if (pParam->get_type() == PARAM_TYPE_INT) {
		int32_t i32Value = 0;
		static_cast<const IntParamC*>(pParam)->get_val(m_i32Time, &i32Value);
		r.push_back(i32Value);
	} else if (pParam->get_type() == PARAM_TYPE_FILE) {
		const FileParamC* pFile = static_cast<const FileParamC*>(pParam);
		r.push_back((double)(uintptr_t)pFile->get_file(m_i32Time));
	} else {
		float afValues[4];
		ReadParamValues(pParam, m_i32Time, afValues);
		r.assign(afValues, afValues + 4);
	}
	return r;
}

// The parameter's previous undo target is kept so finish_edit can restore it. The snapshot is
// taken after begin_edit, so it holds the values the gesture starts from. Opening an update batch
// here requires finish_edit to close it.
void CParamListPane::begin_edit(int32_t i32Row, int32_t i32Channel)
{
	m_i32Row = i32Row;
	m_i32Channel = i32Channel;
	ParamC* pParam = m_rRows[(size_t)i32Row].m_pParam;
	m_pRecord = new UndoC("Edit Parameter");
	m_pPrevious = pParam->begin_edit(m_pRecord);
	m_rBefore = values();
	if (CVilkoretDoc* pDoc = GetActiveDoc())
		pDoc->BeginUpdateBatch();
}

// Returns at once when no gesture is open, so it may be called more than once. m_i32Row and
// m_i32Channel keep their values; only m_i32Part is reset.
void CParamListPane::finish_edit()
{
	if (!m_pRecord)
		return;
	ParamC* pParam = m_rRows[(size_t)m_i32Row].m_pParam;
	pParam->set_undo(m_pPrevious);
	// The record is handed to the document's undo stack only when a value changed and a document
	// exists; otherwise it is deleted, so it is never leaked.
	const bool bChanged = values() != m_rBefore;
	CVilkoretDoc* pDoc = GetActiveDoc();
	// A press that changed nothing leaves no step to undo.
	if (bChanged && pDoc) {
		pDoc->GetUndoStack()->Push(m_pRecord);
		pDoc->SetModifiedFlag();
	} else {
		delete m_pRecord;
	}
	m_pRecord = nullptr;
	m_pPrevious = nullptr;
	m_i32Part = PANE_PART_NONE;
	if (pDoc) {
		pDoc->EndUpdateBatch();
		pDoc->UpdateMainFrame(HINT_REPAINT, 0);
	}
	Refresh();
}

// dDisplayValue is in display units. For an int it is truncated toward zero, so 2.9 becomes 2 and
// −2.9 becomes −2. For other types, only the gesture's channel is replaced after dividing by the
// display scale; the other channels are written back as read. The setter's result goes to the
// document's OnParamChanged.
void CParamListPane::set_channel(double dDisplayValue)
{
	ParamC* pParam = m_rRows[(size_t)m_i32Row].m_pParam;
	int32_t i32Result = 0;
	if (pParam->get_type() == PARAM_TYPE_INT) {
		int32_t i32Value = (int32_t)dDisplayValue;
		i32Result = static_cast<IntParamC*>(pParam)->set_val(m_i32Time, &i32Value);
	} else {
		float afValues[4];
		ReadParamValues(pParam, m_i32Time, afValues);
		afValues[m_i32Channel] = (float)(dDisplayValue / display_scale(pParam));
		i32Result = WriteParamValues(pParam, m_i32Time, afValues);
	}
	if (CVilkoretDoc* pDoc = GetActiveDoc())
		pDoc->OnParamChanged(i32Result);
	Refresh();
}

// Works in display units. For a percent float at 0.25 with increment 0.01, direction 1 gives 25 +
// 1 = 26, and set_channel stores 0.26. i32Direction can exceed ±1 when a drag covers several
// pixels.
void CParamListPane::step(int32_t i32Direction)
{
	ParamC* pParam = m_rRows[(size_t)m_i32Row].m_pParam;
	const float fScale = display_scale(pParam);
	double dValue = 0;
	if (pParam->get_type() == PARAM_TYPE_INT) {
		int32_t i32Value = 0;
		static_cast<IntParamC*>(pParam)->get_val(m_i32Time, &i32Value);
		dValue = i32Value;
	} else {
		float afValues[4];
		ReadParamValues(pParam, m_i32Time, afValues);
		dValue = (double)afValues[m_i32Channel] * fScale;
	}
	set_channel(dValue + i32Direction * (double)pParam->get_increment() * fScale);
}

// Ignored while a gesture is open. The first cell part hit decides. A spin half steps once at once
// and then repeats on the timer. A text hit keeps the gesture open until the edit closes. A
// drop-down runs its menu synchronously and then ends the gesture.
void CParamListPane::Press(int32_t x, int32_t y)
{
	if (m_pRecord)
		return;
	for (size_t r = 0; r < m_rRows.size(); r++) {
		const RowS& rRow = m_rRows[r];
		for (size_t c = 0; c < rRow.m_rCells.size(); c++) {
			const int32_t i32Part = PaneCellPart(rRow.m_rCells[c], PaneCellKind(rRow.m_pParam), x, y);
			if (i32Part == PANE_PART_NONE)
				continue;
			// The colour cell belongs to the colour picker.
			if (i32Part == PANE_PART_SWATCH)
				return;
			begin_edit((int32_t)r, (int32_t)c);
			m_i32Part = i32Part;
			m_i32DragY = y;
			if (i32Part == PANE_PART_UP || i32Part == PANE_PART_DOWN) {
				step(i32Part == PANE_PART_UP ? 1 : -1);
				m_rTimer.Start(REPEAT_MS);
			} else if (i32Part == PANE_PART_TEXT) {
				open_edit(rRow.m_rCells[c]);
			} else if (i32Part == PANE_PART_DROPDOWN) {
				drop_down();
				finish_edit();
			}
			return;
		}
	}
}

// Only spin gestures end here; text gestures end through CloseEdit, and drop-downs end inside
// Press.
void CParamListPane::Release()
{
	if (m_i32Part != PANE_PART_UP && m_i32Part != PANE_PART_DOWN)
		return;
	m_rTimer.Stop();
	finish_edit();
}

void CParamListPane::RepeatStep()
{
	if (m_i32Part == PANE_PART_UP || m_i32Part == PANE_PART_DOWN)
		step(m_i32Part == PANE_PART_UP ? 1 : -1);
}

// m_bGuard makes OnEditChange ignore text events raised while the control is created and its text
// selected, so setup writes no value. The edit is narrower than the cell by the spin strip.
void CParamListPane::open_edit(const PaneRectS& rCell)
{
	ParamC* pParam = m_rRows[(size_t)m_i32Row].m_pParam;
	m_bGuard = true;
	m_pEdit = new wxTextCtrl(this, wxID_ANY, wxString::FromUTF8(PaneEditText(pParam, m_i32Time, m_i32Channel).c_str()),
		wxPoint(rCell.x, rCell.y), wxSize(rCell.w - PANE_SPIN_STRIP, rCell.h), wxBORDER_NONE, wxDefaultValidator,
		"Label Edit");
	// wx refuses ids above 32767 at creation, not afterwards.
	m_pEdit->SetId(ID_LABEL_EDIT);
	m_pEdit->Bind(wxEVT_TEXT, &CParamListPane::OnEditChange, this);
	m_pEdit->Bind(wxEVT_KILL_FOCUS, &CParamListPane::OnEditKillFocus, this);
	m_pEdit->SetFocus();
	m_pEdit->SelectAll();
	m_bGuard = false;
}

// m_pEdit is cleared and the kill-focus handler unbound before destroying the control, so its own
// focus loss cannot call back in; the gesture then ends.
void CParamListPane::CloseEdit()
{
	if (!m_pEdit)
		return;
	wxTextCtrl* pEdit = m_pEdit;
	m_pEdit = nullptr;
	pEdit->Unbind(wxEVT_KILL_FOCUS, &CParamListPane::OnEditKillFocus, this);
	CloseInPlaceEdit(pEdit);
	finish_edit();
}

// Each keystroke that parses as a number writes the value live. Text that does not parse leaves
// the parameter as it was.
void CParamListPane::OnEditChange(wxCommandEvent&)
{
	if (m_bGuard || !m_pEdit || m_i32Row < 0)
		return;
	double dValue = 0;
	if (!ParseDialogReal(std::string(m_pEdit->GetValue().utf8_str()), dValue))
		return;
	set_channel(dValue);
}

// Skip lets the default focus handling run too.
void CParamListPane::OnEditKillFocus(wxFocusEvent& rEvent)
{
	rEvent.Skip();
	// Closing destroys the edit: not inside its own event.
	CallAfter([this] { CloseEdit(); });
}

// With no chooser, the result is wxID_NONE, which drop_down treats as dismissed.
int CParamListPane::choose(wxMenu& rMenu)
{
	return m_fChooser ? m_fChooser(rMenu) : wxID_NONE;
}

// For an int, menu id kFirstItem + i picks label i, and its value goes through set_channel. For a
// file, the first item is "<Empty>", and only files whose importable the parameter accepts are
// listed. If the document then finds a scene file cycle, the file is set back to null and the
// change is reported again.
void CParamListPane::drop_down()
{
	ParamC* pParam = m_rRows[(size_t)m_i32Row].m_pParam;
	wxMenu rMenu;
	if (pParam->get_type() == PARAM_TYPE_INT) {
		IntParamC* pInt = static_cast<IntParamC*>(pParam);
		for (int32_t i = 0; i < pInt->get_label_count(); i++)
			rMenu.Append(kFirstItem + i, wxString::FromUTF8(pInt->get_label_name(i)));
		const int iId = choose(rMenu);
		if (iId >= kFirstItem && iId < kFirstItem + pInt->get_label_count())
			set_channel(pInt->get_label_value(iId - kFirstItem));
		return;
	}
	if (pParam->get_type() != PARAM_TYPE_FILE)
		return;
	FileParamC* pFile = static_cast<FileParamC*>(pParam);
	CVilkoretDoc* pDoc = GetActiveDoc();
	FileListC* pList = pDoc ? pDoc->GetFileList() : nullptr;
	// rFiles[0] stays null for the "<Empty>" item, so rFiles[id − kFirstItem] matches every menu
	// id.
	std::vector<FileHandleC*> rFiles{ nullptr };
	rMenu.Append(kFirstItem, "<Empty>");
	for (int32_t i = 0; pList && i < pList->get_file_count(); i++) {
		FileHandleC* pHandle = pList->get_file(i);
		ImportableC* pImportable = pHandle ? pHandle->get_importable() : nullptr;
		if (!pImportable || !FileParamAccepts(pFile, pImportable))
			continue;
		rMenu.Append(kFirstItem + (int)rFiles.size(), wxString::FromUTF8(pHandle->get_name()));
		rFiles.push_back(pHandle);
	}
	const int iId = choose(rMenu);
	if (iId < kFirstItem || iId >= kFirstItem + (int)rFiles.size())
		return;
	FileHandleC* pChosen = rFiles[(size_t)(iId - kFirstItem)];
	const int32_t i32Result = pFile->set_file(m_i32Time, pChosen);
	if (pDoc) {
		pDoc->OnParamChanged(i32Result);
		if (pChosen && pDoc->CheckSceneFileCycles())
			pDoc->OnParamChanged(pFile->set_file(m_i32Time, nullptr));
	}
}

// Draws each row's name, then its cells. Channel letters appear only when a row has more than one
// cell. Swatches show the colour parameter, and spin and drop-down cells get a strip at their
// right edge.
void CParamListPane::Render(wxDC& dc)
{
	dc.SetBackground(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE)));
	dc.Clear();
	dc.SetFont(GetFont());
	dc.SetTextForeground(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNTEXT));
	static const char* const s_aszChannels[3] = { "X", "Y", "Z" };
	for (size_t r = 0; r < m_rRows.size(); r++) {
		const RowS& rRow = m_rRows[r];
		dc.DrawText(wxString::FromUTF8((std::string(rRow.m_pParam->get_name()) + ":").c_str()), PANE_NAME_X,
			rRow.m_i32Top + 2);
		const int32_t i32Kind = PaneCellKind(rRow.m_pParam);
		for (size_t c = 0; c < rRow.m_rCells.size(); c++) {
			const PaneRectS& rCell = rRow.m_rCells[c];
			if (rRow.m_rCells.size() > 1)
				dc.DrawText(s_aszChannels[c], rCell.x - 12, rCell.y + 2);
			dc.SetPen(wxPen(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNSHADOW)));
			if (i32Kind == PANE_CELL_SWATCH) {
				ColorC rColour(0, 0, 0, 1);
				static_cast<ColorParamC*>(rRow.m_pParam)->get_val(m_i32Time, &rColour);
				// A channel becomes a screen colour by x 255, truncated.
				auto channel = [](float f) { return (unsigned char)std::clamp(f * 255.0f, 0.0f, 255.0f); };
				dc.SetBrush(wxBrush(wxColour(channel(rColour.m_fR), channel(rColour.m_fG), channel(rColour.m_fB))));
				dc.DrawRectangle(rCell.x, rCell.y, rCell.w, rCell.h);
				continue;
			}
			dc.SetBrush(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW)));
			dc.DrawRectangle(rCell.x, rCell.y, rCell.w, rCell.h);
			dc.DrawText(wxString::FromUTF8(PaneValueText(rRow.m_pParam, m_i32Time, (int32_t)c).c_str()), rCell.x + 2,
				rCell.y + 1);
			if (i32Kind == PANE_CELL_SPIN || i32Kind == PANE_CELL_DROPDOWN) {
				const int32_t x = rCell.x + rCell.w - PANE_SPIN_STRIP;
				// Row and channel stay set after a gesture, so the held look depends on m_i32Part,
				// which finish_edit resets.
				const bool bHeld = m_i32Row == (int32_t)r && m_i32Channel == (int32_t)c;
				dc.SetBrush(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE)));
				if (i32Kind == PANE_CELL_SPIN) {
					const int32_t h = rCell.h / 2;
					dc.SetBrush(wxBrush(wxSystemSettings::GetColour(
						bHeld && m_i32Part == PANE_PART_UP ? wxSYS_COLOUR_BTNSHADOW : wxSYS_COLOUR_BTNFACE)));
					dc.DrawRectangle(x, rCell.y, PANE_SPIN_STRIP, h);
					dc.SetBrush(wxBrush(wxSystemSettings::GetColour(
						bHeld && m_i32Part == PANE_PART_DOWN ? wxSYS_COLOUR_BTNSHADOW : wxSYS_COLOUR_BTNFACE)));
					dc.DrawRectangle(x, rCell.y + h, PANE_SPIN_STRIP, rCell.h - h);
				} else {
					dc.DrawRectangle(x, rCell.y, PANE_SPIN_STRIP, rCell.h);
				}
			}
		}
	}
}

void CParamListPane::OnPaint(wxPaintEvent&)
{
	wxAutoBufferedPaintDC dc(this);
	Render(dc);
}

// Re-lays the rows because cell widths depend on the client width; Skip keeps default size
// handling.
void CParamListPane::OnSize(wxSizeEvent& rEvent)
{
	layout_rows();
	rEvent.Skip();
}

// Only spin gestures capture the mouse, so their motion and release still arrive outside the
// window.
void CParamListPane::OnLeftDown(wxMouseEvent& rEvent)
{
	Press(rEvent.GetX(), rEvent.GetY());
	if ((m_i32Part == PANE_PART_UP || m_i32Part == PANE_PART_DOWN) && !HasCapture())
		CaptureMouse();
}

void CParamListPane::OnLeftUp(wxMouseEvent&)
{
	if (HasCapture())
		ReleaseMouse();
	Release();
}

// The step count is the number of pixels moved upward. Pressing at y = 100 and moving to 97 steps
// +3. The repeat timer stops once dragging starts, and m_i32DragY moves on, so the next motion
// counts from here.
void CParamListPane::OnMotion(wxMouseEvent& rEvent)
{
	if (!HasCapture() || (m_i32Part != PANE_PART_UP && m_i32Part != PANE_PART_DOWN))
		return;
	// Dragging from a spin half moves the value a step per pixel.
	const int32_t i32Steps = m_i32DragY - rEvent.GetY();
	if (i32Steps == 0)
		return;
	m_rTimer.Stop();
	step(i32Steps);
	m_i32DragY = rEvent.GetY();
}

void CParamListPane::OnTimer(wxTimerEvent&)
{
	RepeatStep();
}

// A lost capture ends a spin gesture just as a release does.
void CParamListPane::OnCaptureLost(wxMouseCaptureLostEvent&)
{
	Release();
}
