/*
 * Type-in dialogs for integer, labelled integer, real and vector, and file-reference parameters,
 * plus helpers that list and set a parameter's file. Each dialog derives from CParamTypeInDlg,
 * which places the label and the Apply and Cancel buttons. CreateParamTypeIn fills the dialog's
 * fields and SetParam supplies the parameter, then OnInitDialog reads the value at m_i32Time into
 * the controls. Each change that parses is written straight to the parameter and its result goes
 * to HandOver, which notifies the document and repaints, so the parameter changes while the dialog
 * is still open.
 */
#include "ui/dialogs/ParamTypeInDlgs.h"

#include <algorithm>
#include <cmath>
#include <climits>

#include <wx/choice.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "app/CVilkoretDoc.h"
#include "sdk/FileHandleC.h"
#include "sdk/FileListC.h"
#include "sdk/FileParamC.h"
#include "sdk/ImportableC.h"
#include "sdk/IntParamC.h"
#include "sdk/SceneC.h"
#include "sdk/TimeContextC.h"
#include "ui/ParamValues.h"
#include "ui/controls/CSpinnerCtrl.h"

namespace {

// Unit label for angle-style parameters, given as UTF-8 bytes for FromUTF8.
const char* const kszDegree = "\xC2\xB0";

// A real cut toward zero into the int range; 0 for no finite number.
int32_t truncate_i32(double dValue)
{
	// NaN and infinities give 0; values past the int range are clamped, so 3e9 becomes INT32_MAX.
	if (!std::isfinite(dValue))
		return 0;
	if (dValue >= (double)INT32_MAX)
		return INT32_MAX;
	if (dValue <= (double)INT32_MIN)
		return INT32_MIN;
	return (int32_t)dValue;
}

}

bool FileParamAccepts(const FileParamC* pParam, ImportableC* pImportable)
{
	// A null class or super-class filter accepts any importable.
	const ClassIdC rClass = pParam->get_class_filter();
	const SuperClassIdC rSuper = pParam->get_super_class_filter();
	return (rClass == NULL_CLASSID || rClass == pImportable->get_class_id())
		&& (rSuper == NULL_SUPERCLASS || rSuper == pImportable->get_super_class_id());
}

std::string FileNameOfPath(const char* szPath)
{
	const std::string sPath = szPath ? szPath : "";
	// Both separators count: "a\\b/c.png" gives "c.png"; a path with no separator is returned
	// whole, and a trailing separator gives an empty name.
	const size_t uSlash = sPath.find_last_of("/\\");
	return uSlash == std::string::npos ? sPath : sPath.substr(uSlash + 1);
}

std::vector<FileChoiceS> FileParamChoices(const FileParamC* pParam, FileListC* pList)
{
	std::vector<FileChoiceS> r;
	// A null parameter or list gives an empty vector.
	const int32_t i32Count = pParam && pList ? pList->get_file_count() : 0;
	for (int32_t i = 0; i < i32Count; i++) {
		FileHandleC* pFile = pList->get_file(i);
		ImportableC* pImportable = pFile ? pFile->get_importable() : nullptr;
		// Each choice keeps its index in the full file list, which differs from its position among
		// the choices once any file is filtered out.
		if (pImportable && FileParamAccepts(pParam, pImportable))
			r.push_back(FileChoiceS{ i, FileNameOfPath(pImportable->get_filename()) });
	}
	return r;
}

bool SetParamFileChecked(CVilkoretDoc* pDoc, FileParamC* pParam, int32_t i32Time, FileHandleC* pFile)
{
	// Without a document, the file is set with no notification and no cycle check, and false is
	// returned.
	if (!pDoc) {
		pParam->set_file(i32Time, pFile);
		return false;
	}
	// The set and a possible revert fall in one update batch.
	pDoc->BeginUpdateBatch();
	pDoc->OnParamChanged(pParam->set_file(i32Time, pFile));
	// Only a file being set is checked for cycles; clearing the file is not checked.
	const bool bCycle = pFile && pDoc->CheckSceneFileCycles();
	if (bCycle)
		pDoc->OnParamChanged(pParam->set_file(i32Time, nullptr));
	pDoc->EndUpdateBatch();
	return bCycle;
}

CParamTypeInDlg::CParamTypeInDlg(wxWindow* pParent, int iHeight, int iLabelX, int iLabelY, int iLabelWidth,
	int iButtonY, long lLabelAlign)
	: CFormDialog(pParent, " Type In", 170, iHeight)
{
	// The subclasses choose the dialog height, the label position and width, and the button row;
	// the width is always 170.
	m_pLabel = AddStatic(IDC_LABEL, "", iLabelX, iLabelY, iLabelWidth, 10, lLabelAlign);
	AddButton(wxID_OK, "Apply", 85, iButtonY, 39, 14, false);
	AddButton(wxID_CANCEL, "Cancel", 130, iButtonY, 35, 14, false);
}

void CParamTypeInDlg::SetParam(ParamC* pParam, int32_t i32Time, const std::string& sLabel)
{
	m_pParam = pParam;
	m_i32Time = i32Time;
	m_pLabel->SetLabel(wxString::FromUTF8(sLabel.c_str()));
}

void CParamTypeInDlg::HandOver(int32_t i32Result)
{
	// Without a document nothing is notified; the caller has already written the value.
	if (CVilkoretDoc* pDoc = Doc()) {
		pDoc->OnParamChanged(i32Result);
		pDoc->UpdateMainFrame(HINT_REPAINT, 0);
	}
}

// Integer.

CIntTypeInDlg::CIntTypeInDlg(wxWindow* pParent) : CParamTypeInDlg(pParent, 41, 0, 7, 100, 25)
{
	m_pEdit = AddEdit(IDC_EDIT, 105, 5, 40, wxHSCROLL);
	Bind(wxEVT_TEXT, &CIntTypeInDlg::OnChangeValue, this, IDC_EDIT);
}

void CIntTypeInDlg::DoDataExchange(DataExchange& rDx)
{
	DDX_Int(rDx, m_pEdit, m_i32Value);
}

bool CIntTypeInDlg::OnInitDialog()
{
	// SPINNER_CLAMP is added only when the parameter has a range.
	CSpinnerCtrl* pSpinner =
		AddSpinner(IDC_SPINNER_1, SPINNER_INTEGER | (m_bHasRange ? SPINNER_CLAMP : 0), m_pEdit, m_i32Increment);
	if (!pSpinner || !m_pParam)
		return false;
	if (m_bHasRange)
		pSpinner->SetRange(m_i32Min, m_i32Max);
	// The cast relies on CreateParamTypeIn making this dialog only for PARAM_TYPE_INT.
	static_cast<IntParamC*>(m_pParam)->get_val(m_i32Time, &m_i32Value);
	pSpinner->SetValue(m_i32Value);
	UpdateData(false);
	return true;
}

void CIntTypeInDlg::OnChangeValue(wxCommandEvent&)
{
	if (!m_pParam)
		return;
	int32_t i32Value = 0;
	if (!ParseDialogInt(std::string(m_pEdit->GetValue().utf8_str()), i32Value)) {
		// The prompt waits until the edit's own event is over; by then the
		// text may have been mended.
		CallAfter([this] { UpdateData(true); });
		return;
	}
	// The upper bound is raised to at least the minimum, so an inverted range such as 10..5 clamps
	// to 10 instead of handing std::clamp bounds in the wrong order.
	m_i32Value = m_bHasRange ? std::clamp(i32Value, m_i32Min, std::max(m_i32Min, m_i32Max)) : i32Value;
	// Every keystroke that parses writes to the parameter.
	HandOver(static_cast<IntParamC*>(m_pParam)->set_val(m_i32Time, &m_i32Value));
}

// Enumeration.

CEnumTypeInDlg::CEnumTypeInDlg(wxWindow* pParent) : CParamTypeInDlg(pParent, 41, 0, 7, 90, 25)
{
	m_pList = new wxChoice(this, IDC_LIST, ConvertDialogToPixels(wxPoint(95, 5)), ConvertDialogToPixels(wxSize(70, 12)));
	Bind(wxEVT_CHOICE, &CEnumTypeInDlg::OnSelChangeLabel, this, IDC_LIST);
}

bool CEnumTypeInDlg::OnInitDialog()
{
	if (!m_pParam)
		return false;
	const IntParamC* pParam = static_cast<const IntParamC*>(m_pParam);
	int32_t i32Current = 0;
	pParam->get_val(m_i32Time, &i32Current);
	m_pList->Clear();
	m_rValues.clear();
	int iSelection = -1;
	for (int32_t i = 0; i < pParam->get_label_count(); i++) {
		m_pList->Append(wxString::FromUTF8(pParam->get_label_name(i)));
		m_rValues.push_back(pParam->get_label_value(i));
		// The first label whose value matches is selected, even if later labels share that value.
		if (m_rValues.back() == i32Current && iSelection < 0)
			iSelection = i;
	}
	// With no match, the first label is shown.
	iSelection = std::max(iSelection, 0);
	if (!m_rValues.empty())
		m_pList->SetSelection(iSelection);
	return true;
}

void CEnumTypeInDlg::OnSelChangeLabel(wxCommandEvent&)
{
	if (!m_pParam || m_rValues.empty())
		return;
	const int iSelection = m_pList->GetSelection();
	// A selection out of range, such as -1 for none, falls back to the first label's value.
	int32_t i32Value =
		iSelection >= 0 && iSelection < (int)m_rValues.size() ? m_rValues[(size_t)iSelection] : m_rValues.front();
	HandOver(static_cast<IntParamC*>(m_pParam)->set_val(m_i32Time, &i32Value));
}

// Reals and vectors.

CRealTypeInDlg::CRealTypeInDlg(wxWindow* pParent, int iChannels)
	: CParamTypeInDlg(pParent, iChannels == 1 ? 41 : iChannels == 2 ? 57 : 71, 0, 7, iChannels == 1 ? 100 : 90,
		  iChannels == 1 ? 25 : iChannels == 2 ? 40 : 55),
	  m_iChannels(iChannels)
{
	// Heights by channel count: one channel 41, two 57, any other count 71. A single channel uses
	// IDC_EDIT with no axis letter, like the integer dialog.
	static const int s_aiEdits[3] = { IDC_X, IDC_Y, IDC_Z };
	static const int s_aiUnits[3] = { IDC_UNIT, IDC_UNIT_Y, IDC_UNIT_Z };
	static const char* const s_aszNames[3] = { "X", "Y", "Z" };
	for (int c = 0; c < iChannels; c++) {
		// Rows are 15 dialog units apart.
		const int y = 5 + 15 * c;
		if (iChannels == 1) {
			m_apEdit[c] = AddEdit(IDC_EDIT, 105, y, 40, wxHSCROLL);
		} else {
			AddStatic(wxID_ANY, s_aszNames[c], 95, y + 2, 8, 8);
			m_apEdit[c] = AddEdit(s_aiEdits[c], 105, y, 40, wxHSCROLL);
		}
		m_apUnit[c] = AddStatic(s_aiUnits[c], "", 160, y + 2, 8, 8);
		// All edits share one handler; the event id tells OnChange which one changed.
		Bind(wxEVT_TEXT, &CRealTypeInDlg::OnChange, this, m_apEdit[c]->GetId());
	}
}

void CRealTypeInDlg::DoDataExchange(DataExchange& rDx)
{
	for (int c = 0; c < m_iChannels; c++)
		DDX_ScaledFloat(rDx, m_apEdit[c], m_afValue[c], m_fIncrement, m_fScale);
}

bool CRealTypeInDlg::OnInitDialog()
{
	if (!m_pParam)
		return false;
	for (int c = 0; c < m_iChannels; c++) {
		// Unscaled copies are kept before percent scaling, because OnChange clamps m_afValue in
		// parameter units.
		m_afParamMin[c] = m_afMin[c];
		m_afParamMax[c] = m_afMax[c];
	}
	const int32_t i32Style = m_pParam->get_style();
	const char* szUnit = "";
	if (i32Style & PARAM_STYLE_PERCENT) {
		// Percent style shows values times 100: a stored 0.5 shows as 50, an increment of 0.01 as
		// 1, and a range of 0..1 as 0..100.
		m_fScale = 100.0f;
		m_fIncrement *= 100.0f;
		for (int c = 0; c < m_iChannels; c++) {
			m_afMin[c] *= 100.0f;
			m_afMax[c] *= 100.0f;
		}
		szUnit = "%";
	} else if (i32Style & PARAM_STYLE_ANGLE) {
		szUnit = kszDegree;
	}
	for (int c = 0; c < m_iChannels; c++)
		m_apUnit[c]->SetLabel(wxString::FromUTF8(szUnit));

	CSpinnerCtrl* apSpinner[3] = {};
	for (int c = 0; c < m_iChannels; c++) {
		// Spinner ids run on from IDC_SPINNER_1, one for each channel.
		apSpinner[c] = AddSpinner(IDC_SPINNER_1 + c, SPINNER_REAL | (m_bHasRange ? SPINNER_CLAMP : 0), m_apEdit[c],
			m_fIncrement);
		if (!apSpinner[c])
			return false;
		if (m_bHasRange)
			apSpinner[c]->SetRange(m_afMin[c], m_afMax[c]);
	}
	float afValues[4];
	ReadParamValues(m_pParam, m_i32Time, afValues);
	for (int c = 0; c < m_iChannels; c++) {
		m_afValue[c] = afValues[c];
		apSpinner[c]->SetValue((double)m_afValue[c] * m_fScale);
	}
	UpdateData(false);
	return true;
}

void CRealTypeInDlg::OnChange(wxCommandEvent& rEvent)
{
	if (!m_pParam)
		return;
	// Every channel is read back, but only the edited one is clamped, with the same guard against
	// an inverted range as the integer dialog.
	UpdateData(true);
	for (int c = 0; c < m_iChannels; c++) {
		if (m_bHasRange && m_apEdit[c]->GetId() == rEvent.GetId())
			m_afValue[c] = std::clamp(m_afValue[c], m_afParamMin[c], std::max(m_afParamMin[c], m_afParamMax[c]));
	}
	// The fourth channel is always written as 0.
	float afValues[4] = { m_afValue[0], m_afValue[1], m_afValue[2], 0 };
	HandOver(WriteParamValues(m_pParam, m_i32Time, afValues));
}

// File reference.

CFileTypeInDlg::CFileTypeInDlg(wxWindow* pParent) : CParamTypeInDlg(pParent, 77, 0, 8, 60, 60)
{
	m_pList = new wxChoice(this, IDC_LIST, ConvertDialogToPixels(wxPoint(65, 5)), ConvertDialogToPixels(wxSize(100, 12)));
	AddStatic(wxID_ANY, "Frame Offset:", 0, 27, 60, 8);
	m_pOffset = AddEdit(IDC_OFFSET, 65, 25, 40, wxHSCROLL);
	AddStatic(wxID_ANY, "Speed:", 0, 42, 60, 8);
	m_pSpeed = AddEdit(IDC_SPEED, 65, 40, 40, wxHSCROLL);
	AddStatic(wxID_ANY, "%", 120, 42, 8, 8);
	Bind(wxEVT_CHOICE, &CFileTypeInDlg::OnSelChangeFile, this, IDC_LIST);
	Bind(wxEVT_TEXT, &CFileTypeInDlg::OnChangeSpeed, this, IDC_SPEED);
	Bind(wxEVT_TEXT, &CFileTypeInDlg::OnChangeOffset, this, IDC_OFFSET);
}

// The offset is shown as its fraction of the duration times the label range: an offset of 50 with
// a duration of 200 and a range of 100 shows as 25. A duration of zero or less, or a range of
// zero, shows 0.
int32_t CFileTypeInDlg::ShownOffset(int32_t i32Offset, int32_t i32Duration, double dRange)
{
	if (i32Duration <= 0 || dRange == 0)
		return 0;
	return truncate_i32((double)i32Offset / (double)i32Duration * dRange);
}

// The reverse of ShownOffset: a shown 25 with a duration of 200 and a range of 100 is stored as
// 200 * 0.25 = 50.
int32_t CFileTypeInDlg::StoredOffset(int32_t i32Shown, int32_t i32Duration, double dRange)
{
	if (i32Duration <= 0 || dRange == 0)
		return 0;
	return truncate_i32((double)i32Duration * ((double)i32Shown / dRange));
}

FileParamC* CFileTypeInDlg::file_param() const
{
	return static_cast<FileParamC*>(m_pParam);
}

// The duration is measured with the current scene's timing; it is 0 without a scene.
int32_t CFileTypeInDlg::duration() const
{
	CVilkoretDoc* pDoc = Doc();
	SceneC* pScene = pDoc ? pDoc->GetCurrentScene() : nullptr;
	if (!pScene)
		return 0;
	TimeContextC rTime(pScene->get_bpm(), pScene->get_quarter_notes_per_beat(), pScene->get_edit_accuracy());
	return file_param()->get_duration(m_i32Time, &rTime);
}

void CFileTypeInDlg::DoDataExchange(DataExchange& rDx)
{
	DDX_Int(rDx, m_pOffset, m_i32Offset);
	DDX_ScaledFloat(rDx, m_pSpeed, m_fSpeed, 1.0f, 1.0f);
}

bool CFileTypeInDlg::OnInitDialog()
{
	if (!m_pParam)
		return false;
	FileParamC* pParam = file_param();
	m_pList->Clear();
	m_rFiles.clear();
	// The first entry, "<Empty>", maps to -1, meaning no file.
	m_pList->Append("<Empty>");
	m_rFiles.push_back(-1);
	int iSelection = 0;
	FileHandleC* pCurrent = pParam->get_file(m_i32Time);
	for (const FileChoiceS& rChoice : FileParamChoices(pParam, m_pFileList)) {
		m_pList->Append(wxString::FromUTF8(rChoice.m_sName.c_str()));
		m_rFiles.push_back(rChoice.m_i32Index);
		// m_pFileList is dereferenced only inside the loop, which runs only for a non-null list,
		// because FileParamChoices returns nothing for a null one.
		if (m_pFileList->get_file(rChoice.m_i32Index) == pCurrent)
			iSelection = (int)m_rFiles.size() - 1;
	}
	m_pList->SetSelection(iSelection);

	// The offset spinner is of real type although the offset is stored as an int.
	CSpinnerCtrl* pSpeedSpinner = AddSpinner(IDC_SPINNER_1, SPINNER_REAL | SPINNER_CLAMP, m_pSpeed, 1.0);
	CSpinnerCtrl* pOffsetSpinner = AddSpinner(IDC_SPINNER_2, SPINNER_REAL, m_pOffset, 1.0);
	if (!pSpeedSpinner || !pOffsetSpinner)
		return false;
	pSpeedSpinner->SetRange(MIN_SPEED, MAX_SPEED);

	// The time scale is a factor and is shown as a percent, so 1.0 shows as 100.
	m_fSpeed = pParam->get_time_scale(m_i32Time) * 100.0f;
	CVilkoretDoc* pDoc = Doc();
	SceneC* pScene = pDoc ? pDoc->GetCurrentScene() : nullptr;
	// Without a scene, m_dRange and m_i32Offset keep the values they already had.
	if (pScene) {
		TimeContextC rTime(pScene->get_bpm(), pScene->get_quarter_notes_per_beat(), pScene->get_edit_accuracy());
		m_dRange = (double)pParam->get_end_label(m_i32Time, &rTime) - (double)pParam->get_start_label(m_i32Time, &rTime);
		m_i32Offset = ShownOffset(pParam->get_time_offset(m_i32Time), pParam->get_duration(m_i32Time, &rTime), m_dRange);
	}
	pSpeedSpinner->SetValue(m_fSpeed);
	pOffsetSpinner->SetValue(m_i32Offset);
	UpdateData(false);
	return true;
}

int32_t CFileTypeInDlg::selected_file() const
{
	const int iSelection = m_pList->GetSelection();
	// Gives -1 both for no selection and for "<Empty>".
	return iSelection >= 0 && iSelection < (int)m_rFiles.size() ? m_rFiles[(size_t)iSelection] : -1;
}

void CFileTypeInDlg::OnSelChangeFile(wxCommandEvent&)
{
	if (!m_pParam)
		return;
	const int32_t i32File = selected_file();
	// -1 or a null list gives a null file, which clears the parameter.
	FileHandleC* pFile = i32File >= 0 && m_pFileList ? m_pFileList->get_file(i32File) : nullptr;
	CVilkoretDoc* pDoc = Doc();
	// The list must not claim a file the parameter does not have.
	if (SetParamFileChecked(pDoc, file_param(), m_i32Time, pFile))
		m_pList->SetSelection(0);
	// The repaint happens whether or not the file was reverted.
	if (pDoc)
		pDoc->UpdateMainFrame(HINT_REPAINT, 0);
}

void CFileTypeInDlg::OnChangeSpeed(wxCommandEvent&)
{
	if (!m_pParam)
		return;
	// Only this field is read here: a bad offset is the offset's own
	// event's to report.
	int32_t i32Shown = 0;
	// A valid offset text updates m_i32Offset; otherwise the last valid offset is used.
	if (ParseDialogInt(std::string(m_pOffset->GetValue().utf8_str()), i32Shown))
		m_i32Offset = i32Shown;
	m_fSpeed = ReadScaledFloat(std::string(m_pSpeed->GetValue().utf8_str()), 1.0f);
	m_fSpeed = std::clamp(m_fSpeed, (float)MIN_SPEED, (float)MAX_SPEED);
	// The percent goes back to a factor: 150 is stored as 1.5.
	HandOver(file_param()->set_time_scale(m_i32Time, m_fSpeed * 0.01f));
	// The duration follows the speed: the shown offset is kept.
	HandOver(file_param()->set_time_offset(m_i32Time, StoredOffset(m_i32Offset, duration(), m_dRange)));
}

void CFileTypeInDlg::OnChangeOffset(wxCommandEvent&)
{
	if (!m_pParam)
		return;
	int32_t i32Shown = 0;
	if (!ParseDialogInt(std::string(m_pOffset->GetValue().utf8_str()), i32Shown)) {
		CallAfter([this] { UpdateData(true); });
		return;
	}
	m_i32Offset = i32Shown;
	// The shown offset is turned back into a stored offset using the duration at the current
	// speed.
	HandOver(file_param()->set_time_offset(m_i32Time, StoredOffset(m_i32Offset, duration(), m_dRange)));
}
