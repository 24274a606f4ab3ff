#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "ui/dialogs/CFormDialog.h"

class CSpinnerCtrl;
class CVilkoretDoc;
class FileHandleC;
class FileListC;
class FileParamC;
class ImportableC;
class ParamC;
class wxChoice;

// True when a file parameter's filters pass the importable: each filter is
// null or equals the importable's id.
bool FileParamAccepts(const FileParamC* pParam, ImportableC* pImportable);

// The file name and extension of a path, without its folder.
std::string FileNameOfPath(const char* szPath);

// An entry of the file list a file parameter can take: its index and the
// file name it shows.
struct FileChoiceS
{
	int32_t m_i32Index = -1;
	std::string m_sName;
};
// The entries with an importable that the parameter's filters pass, in
// list order.
std::vector<FileChoiceS> FileParamChoices(const FileParamC* pParam, FileListC* pList);
// Sets the file at t (null for none) inside an update batch, each set's
// result to the document. A file through which a scene would show itself
// is set back to none at once; true then.
bool SetParamFileChecked(CVilkoretDoc* pDoc, FileParamC* pParam, int32_t i32Time, FileHandleC* pFile);

// The modal type-ins of one parameter at one time. Every change of a field
// sets the value at once and tells the document; undo is the caller's.
class CParamTypeInDlg : public CFormDialog
{
public:
	enum
	{
		IDC_LABEL = 1071,
		IDC_EDIT = 1005,
		IDC_LIST = 1026,
		IDC_X = 1016,
		IDC_Y = 1017,
		IDC_Z = 1007,
		IDC_UNIT = 1091,
		IDC_UNIT_Y = 1092,
		IDC_UNIT_Z = 1093,
		IDC_OFFSET = 1203,
		IDC_SPEED = 1204,
		IDC_SPINNER_1 = 61213,
		IDC_SPINNER_2 = 61214,
		IDC_SPINNER_3 = 61215
	};

	// What every caller sets: the parameter, the time in ticks and the label
	// ("name:").
	void SetParam(ParamC* pParam, int32_t i32Time, const std::string& sLabel);
	ParamC* GetParam() const { return m_pParam; }

protected:
	CParamTypeInDlg(wxWindow* pParent, int iHeight, int iLabelX, int iLabelY, int iLabelWidth, int iButtonY,
		long lLabelAlign = wxALIGN_RIGHT);

	// A set's result to the document, then the views' refresh.
	void HandOver(int32_t i32Result);

	ParamC* m_pParam = nullptr;
	int32_t m_i32Time = 0;
	wxStaticText* m_pLabel;
};

// An integer, typed.
class CIntTypeInDlg : public CParamTypeInDlg
{
public:
	explicit CIntTypeInDlg(wxWindow* pParent);

	int32_t m_i32Increment = 1;
	int32_t m_i32Min = 0;
	int32_t m_i32Max = 0;
	bool m_bHasRange = false;
	int32_t m_i32Value = 0;

protected:
	void DoDataExchange(DataExchange& rDx) override;
	bool OnInitDialog() override;

private:
	void OnChangeValue(wxCommandEvent& rEvent);

	wxTextCtrl* m_pEdit;
};

// An integer chosen among its value labels.
class CEnumTypeInDlg : public CParamTypeInDlg
{
public:
	explicit CEnumTypeInDlg(wxWindow* pParent);
	wxChoice* GetList() const { return m_pList; }

protected:
	bool OnInitDialog() override;

private:
	void OnSelChangeLabel(wxCommandEvent& rEvent);

	wxChoice* m_pList;
	std::vector<int32_t> m_rValues;
};

// One to three reals (a real, or a vector's channels), with the percent and
// angle display modes.
class CRealTypeInDlg : public CParamTypeInDlg
{
public:
	float m_fIncrement = 0.1f;
	bool m_bHasRange = false;
	float m_afMin[3] = { 0, 0, 0 };
	float m_afMax[3] = { 0, 0, 0 };
	float m_afValue[3] = { 0, 0, 0 };
	float m_fScale = 1.0f;

protected:
	CRealTypeInDlg(wxWindow* pParent, int iChannels);
	void DoDataExchange(DataExchange& rDx) override;
	bool OnInitDialog() override;

private:
	void OnChange(wxCommandEvent& rEvent);

	int m_iChannels;
	wxTextCtrl* m_apEdit[3] = { nullptr, nullptr, nullptr };
	wxStaticText* m_apUnit[3] = { nullptr, nullptr, nullptr };
	// The parameter's own bounds, before display scaling.
	float m_afParamMin[3] = { 0, 0, 0 };
	float m_afParamMax[3] = { 0, 0, 0 };
};

class CFloatTypeInDlg : public CRealTypeInDlg
{
public:
	explicit CFloatTypeInDlg(wxWindow* pParent) : CRealTypeInDlg(pParent, 1) {}
};

class CVector2TypeInDlg : public CRealTypeInDlg
{
public:
	explicit CVector2TypeInDlg(wxWindow* pParent) : CRealTypeInDlg(pParent, 2) {}
};

// A file reference: the file among those the parameter's filters pass, its
// frame offset and its speed.
class CFileTypeInDlg : public CParamTypeInDlg
{
public:
	// Speeds in percent. 0 would divide the file's duration by zero.
	enum { MIN_SPEED = 1, MAX_SPEED = 10000 };

	explicit CFileTypeInDlg(wxWindow* pParent);

	FileListC* m_pFileList = nullptr;

	wxChoice* GetList() const { return m_pList; }
	// The frame offset shown for a stored offset: O / D x R, truncated; 0
	// when the duration or the label range is 0.
	static int32_t ShownOffset(int32_t i32Offset, int32_t i32Duration, double dRange);
	// The stored offset for a shown one: D x (shown / R), truncated; 0 as above.
	static int32_t StoredOffset(int32_t i32Shown, int32_t i32Duration, double dRange);

protected:
	void DoDataExchange(DataExchange& rDx) override;
	bool OnInitDialog() override;

private:
	void OnSelChangeFile(wxCommandEvent& rEvent);
	void OnChangeSpeed(wxCommandEvent& rEvent);
	void OnChangeOffset(wxCommandEvent& rEvent);
	FileParamC* file_param() const;
	int32_t duration() const;
	// The file list index the selected item names, -1 for "<Empty>".
	int32_t selected_file() const;

	wxChoice* m_pList;
	wxTextCtrl* m_pOffset;
	wxTextCtrl* m_pSpeed;
	std::vector<int32_t> m_rFiles;
	float m_fSpeed = 100.0f;
	int32_t m_i32Offset = 0;
	double m_dRange = 0;
};
