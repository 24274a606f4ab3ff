#pragma once
#include <memory>
#include <string>

#include "app/ProgressIndicator.h"

class wxButton;
class wxCloseEvent;
class wxCommandEvent;
class wxFrame;
class wxGauge;
class wxKeyEvent;
class wxStaticText;
class wxWindow;
class wxWindowDisabler;

// A small top-most window with a message line, a progress bar and a
// " Cancel " button for long work on the window thread. Its caption shows
// the title and the percentage done; its place on the screen is kept in
// the configuration ("Settings" / "X" and "Y").
class CProgressPopupWnd : public ProgressIndicator
{
public:
	enum { IDC_CANCEL = 10, IDC_TEXT = 11, IDC_PROGRESS = 12 };
	enum { WIDTH = 390, HEIGHT = 130, TEXT_LINES = 4 };

	// Creates the window at once, parented by the given window or else the
	// application's main window.
	CProgressPopupWnd(wxWindow* pParent, const char* szTitle, bool bSmooth);
	~CProgressPopupWnd() override;

	// Creates the window when it is gone, then makes it the only window
	// that takes input.
	bool GoModal(const char* szTitle, bool bSmooth);
	bool GoModal() override { return GoModal(m_sTitle.c_str(), true); }
	void Show() override;
	void Hide() override;
	void SetRange(int32_t i32Lower, int32_t i32Upper, int32_t i32Step) override;
	void SetText(const char* szText) override;
	int32_t SetPos(int32_t i32Pos) override;
	int32_t StepIt() override;
	void PeekAndPump(bool bAllowEscape) override;
	bool IsCancelled() const override { return m_bCancelled; }

	void Cancel();
	wxFrame* GetWindow() const { return m_pWindow; }
	wxButton* GetCancelButton() const { return m_pButton; }
	wxStaticText* GetTextLine() const { return m_pText; }
	wxGauge* GetBar() const { return m_pBar; }
	bool IsModal() const { return m_bModal; }
	const ProgressRange& GetRange() const { return m_rRange; }

private:
	CProgressPopupWnd(const CProgressPopupWnd&) = delete;
	CProgressPopupWnd& operator=(const CProgressPopupWnd&) = delete;

	bool create(wxWindow* pParent, bool bSmooth);
	void layout(int iLines, int iWidth);
	void restore_position();
	void save_position();
	void destroy();
	void drop_window();
	void on_char_hook(wxKeyEvent& rEvent);
	void on_cancel(wxCommandEvent& rEvent);
	void on_close(wxCloseEvent& rEvent);

	bool m_bCancelled = false;
	bool m_bModal = false;
	bool m_bRememberPosition = true;
	bool m_bAllowEscape = false;
	ProgressRange m_rRange;
	wxFrame* m_pWindow = nullptr;
	wxStaticText* m_pText = nullptr;
	wxGauge* m_pBar = nullptr;
	wxButton* m_pButton = nullptr;
	std::string m_sTitle = "Progress";
	std::string m_sCancelText = " Cancel ";
	std::unique_ptr<wxWindowDisabler> m_pDisabler;
};
