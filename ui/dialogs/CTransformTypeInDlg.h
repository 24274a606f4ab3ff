#pragma once
#include <wx/dialog.h>
#include <wx/image.h>
#include <wx/panel.h>

class CSpinnerCtrl;
class DataExchange;
class wxCheckBox;
class wxNotebook;
class wxTextCtrl;

// One page of the Transform window: number fields, each with a real
// spinner, and "Apply". Enter in the page applies it, Esc does nothing.
class CTransformPage : public wxPanel
{
public:
	enum
	{
		IDC_X = 1016,
		IDC_Y = 1017,
		IDC_ANGLE = 1062,
		IDC_UNIFORM = 1062,
		IDC_APPLY = 1060,
		IDC_SPINNER_1 = 61213,
		IDC_SPINNER_2 = 61214
	};

	// Reads the fields and changes the target effects; a field that is no
	// number is prompted for and nothing changes. True when a record was
	// pushed.
	bool OnApply();
	// Reads (true) or writes the fields; false when a field was refused.
	bool UpdateData(bool bRead);

	wxTextCtrl* GetEdit(int iId) const;
	CSpinnerCtrl* GetSpinner(int iId) const;

protected:
	explicit CTransformPage(wxWindow* pParent);

	virtual void DoDataExchange(DataExchange& rDx) = 0;
	// The page's change of the targets of the active document.
	virtual bool Apply() = 0;

	wxTextCtrl* AddEdit(int iId, int x, int iSpinnerId);
	void AddStatic(const char* szText, int x, int y, int iWidth, int iHeight);

private:
	void OnCharHook(wxKeyEvent& rEvent);
	void OnApplyButton(wxCommandEvent& rEvent);
};

class CTransformMoveDlg : public CTransformPage
{
public:
	explicit CTransformMoveDlg(wxWindow* pParent);
	float m_fX = 0;
	float m_fY = 0;

protected:
	void DoDataExchange(DataExchange& rDx) override;
	bool Apply() override;

private:
	wxTextCtrl* m_pX;
	wxTextCtrl* m_pY;
};

class CTransformRotateDlg : public CTransformPage
{
public:
	explicit CTransformRotateDlg(wxWindow* pParent);
	float m_fAngle = 0;

protected:
	void DoDataExchange(DataExchange& rDx) override;
	bool Apply() override;

private:
	wxTextCtrl* m_pAngle;
};

class CTransformScaleDlg : public CTransformPage
{
public:
	explicit CTransformScaleDlg(wxWindow* pParent);
	float m_fX = 100;
	float m_fY = 100;
	wxCheckBox* GetUniform() const { return m_pUniform; }
	// The check box was clicked.
	void OnUniform();

protected:
	void DoDataExchange(DataExchange& rDx) override;
	bool Apply() override;

private:
	wxTextCtrl* m_pX;
	wxTextCtrl* m_pY;
	wxCheckBox* m_pUniform;
};

// "Transform": the modeless tool window with the Move, Rotate and Scale
// pages on tabs. Closing it only hides it; the typed amounts and the tab
// stay while it lives.
class CTransformTypeInDlg : public wxDialog
{
public:
	enum { IDC_TAB = 1065 };
	enum { PAGE_MOVE, PAGE_ROTATE, PAGE_SCALE };

	CTransformTypeInDlg();

	// An invalid tab image strip fails the creation.
	bool Create(wxWindow* pParent, const wxImage& rTabImages);
	bool Create(wxWindow* pParent);

	wxNotebook* GetTabs() const { return m_pTabs; }
	CTransformPage* GetPage(int iPage) const;
	// Shows a page as a tab click does.
	void SelectPage(int iPage);

private:
	void OnSelChangeTab(wxCommandEvent& rEvent);
	void OnClose(wxCloseEvent& rEvent);

	wxNotebook* m_pTabs = nullptr;
	CTransformPage* m_apPages[3] = { nullptr, nullptr, nullptr };
};
