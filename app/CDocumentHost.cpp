#include "app/CDocumentHost.h"

#include <wx/defs.h>

namespace {

CDocumentHost* s_pApplicationHost = nullptr;

}

CDocumentHost::~CDocumentHost()
{
}

int CDocumentHost::MessageBox(const char*, const char*, long lStyle)
{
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
	static CDocumentHost s_rQuietHost;
	return s_pApplicationHost ? s_pApplicationHost : &s_rQuietHost;
}

void CDocumentHost::SetApplicationHost(CDocumentHost* pHost)
{
	s_pApplicationHost = pHost;
}
