/*
 * Implements the quiet host for a document without windows. Dialogs report cancellation and
 * message boxes return the answer a dismissed box would give. There is no view window, the view
 * size is 0 by 0, and progress goes to a windowless indicator that only tracks its position.
 * GetApplicationHost returns the host given to SetApplicationHost, or else one built-in quiet
 * instance.
 */
#include "app/CDocumentHost.h"

#include <wx/defs.h>

#include "app/ProgressIndicator.h"

namespace {

// Null until the application sets its host; the pointer is only stored and never deleted here.
CDocumentHost* s_pApplicationHost = nullptr;

// Keeps its range and nothing else.
class WindowlessProgress : public ProgressIndicator
{
public:
	bool GoModal() override { return true; }
	void Show() override {}
	void Hide() override {}
	void SetRange(int32_t i32Lower, int32_t i32Upper, int32_t i32Step) override
	{
		m_rRange.SetRange(i32Lower, i32Upper, i32Step);
	}
	void SetText(const char*) override {}
	int32_t SetPos(int32_t i32Pos) override
	{
		// Returns the position before the move, as SetPos reports it.
		const int32_t i32Old = m_rRange.GetPos();
		m_rRange.SetPos(i32Pos);
		return i32Old;
	}
	// Advances by the step given to SetRange: from 10 with step 5 it moves to 15 and returns 10.
	int32_t StepIt() override { return SetPos(m_rRange.GetPos() + m_rRange.GetStep()); }
	void PeekAndPump(bool) override {}
	// Never cancelled, so work that polls it runs to its end.
	bool IsCancelled() const override { return false; }

private:
	ProgressRange m_rRange;
};

}

CDocumentHost::~CDocumentHost()
{
}

int CDocumentHost::MessageBox(const char*, const char*, long lStyle)
{
	// Cancel wins when the box has one, then No for a yes/no box, else OK. So wxYES_NO|wxCANCEL
	// gives wxCANCEL and wxYES_NO alone gives wxNO.
	if (lStyle & wxYES_NO)
		return (lStyle & wxCANCEL) ? wxCANCEL : wxNO;
	return (lStyle & wxCANCEL) ? wxCANCEL : wxOK;
}

bool CDocumentHost::PromptSaveFile(const char*, const char*, std::string&)
{
	return false;
}

bool CDocumentHost::PromptDocumentPath(bool, const char*, std::string&)
{
	return false;
}

void CDocumentHost::EditDemoProperties(CVilkoretDoc*)
{
}

bool CDocumentHost::EditSceneProperties(ScenePropertiesS&)
{
	return false;
}

bool CDocumentHost::EditSceneToImageProperties(SceneToImagePropertiesS&)
{
	return false;
}

void CDocumentHost::ShowRecursionError(const char*, const std::vector<SceneRefItemS>&)
{
}

bool CDocumentHost::PromptOpenFiles(OpenFilesS&)
{
	return false;
}

bool CDocumentHost::ChooseImporter(const char*, const std::vector<ImporterRowS>&, int32_t&)
{
	return false;
}

bool CDocumentHost::EditExportAvi(ExportAviS&)
{
	return false;
}

bool CDocumentHost::ChooseVideoEncoder(const std::vector<VideoEncoderS>&, int32_t&)
{
	return false;
}

std::unique_ptr<ProgressIndicator> CDocumentHost::CreateProgress(const char*, bool)
{
	// Never null, so callers can drive progress without a check even with no windows.
	return std::make_unique<WindowlessProgress>();
}

void CDocumentHost::RefreshMainFrame(int32_t, int32_t)
{
}

wxWindow* CDocumentHost::GetViewWindow()
{
	return nullptr;
}

void CDocumentHost::GetViewClientSize(int32_t& i32Width, int32_t& i32Height)
{
	i32Width = 0;
	i32Height = 0;
}

void CDocumentHost::ShowWaitCursor(bool)
{
}

CDocumentHost* CDocumentHost::GetApplicationHost()
{
	// A function-local static, built on its first use and living until the program exits.
	static CDocumentHost s_rQuietHost;
	return s_pApplicationHost ? s_pApplicationHost : &s_rQuietHost;
}

void CDocumentHost::SetApplicationHost(CDocumentHost* pHost)
{
	s_pApplicationHost = pHost;
}
