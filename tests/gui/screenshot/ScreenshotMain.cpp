// Makes the README's screenshot: the program started from its run folder
// with a small demo in it (a picture on a layer through the Alpha Treshold
// effect, its Treshold raised, rulers and grid on), read from the screen
// into a PNG. Run by scripts/screenshot.sh on its own display.
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include <GL/gl.h>
#include <wx/evtloop.h>
#include <wx/fileconf.h>
#include <wx/image.h>
#include <wx/init.h>
#include <wx/statusbr.h>

#include "../XDisplay.h"
#include "app/CVilkoretDoc.h"
#include "common/EventPump.h"
#include "common/SceneFiles.h"
#include "common/TempDir.h"
#include "plugins/JpegMaker.h"
#include "program/CVilkoretApp.h"
#include "sdk/ClassIdC.h"
#include "sdk/EffectC.h"
#include "sdk/FloatParamC.h"
#include "sdk/GizmoC.h"
#include "sdk/ImportableC.h"
#include "sdk/PluginClassRegistryC.h"
#include "ui/CMainFrame.h"
#include "ui/CVilkoretView.h"

namespace {

// Prints the reason on stderr and gives 1, the exit status main returns for every failure.
int fail(const char* szWhat)
{
	std::fprintf(stderr, "screenshot: %s\n", szWhat);
	return 1;
}

// The demo: a picture imported into the file list, dropped on a layer
// (the effect the drop makes for a picture) and made opaque.
bool make_demo(CVilkoretDoc* pDoc, const std::string& sPicture)
{
	PluginClassRegistryC* pRegistry = CVilkoretApp::Get()->GetPluginRegistry();
	// The picture is loaded through the plug-in registry's JPEG importer; a missing plug-in or an
	// unreadable file makes the demo false.
	ImportableC* pPicture = static_cast<ImportableC*>(pRegistry->create_class(CLASS_JPEG_IMPORT));
	if (!pPicture || !pPicture->load_file(sPicture.c_str(), nullptr))
		return false;
	FileHandleC* pFile = pDoc->GetFileList()->add_file(pPicture, nullptr);
	pDoc->GetMainScene()->set_layout_color(ColorC(0.16f, 0.22f, 0.34f, 1));
	pDoc->AddNewLayer(0);
	LayerC* pLayer = pDoc->GetMainScene()->get_layer(0);
	// The new layer gets an effect named Picture that takes the imported file; the frame later
	// waits for this scene to draw.
	EffectC* pEffect = pDoc->AddNewEffect(CLASS_ALPHA_TRESHOLD, "Picture", pLayer, 0, pFile);
	if (!pEffect)
		return false;
	set_vector(static_cast<Vector2ParamC*>(pEffect->get_default_param(DEFAULT_PARAM_POSITION)), 320, 240);
	set_vector(static_cast<Vector2ParamC*>(pEffect->get_default_param(DEFAULT_PARAM_SCALE)), 3, 3);
	const float fOpaque = 255;
	static_cast<FloatParamC*>(pEffect->get_gizmo(1)->get_param_by_id(3))->set_val(0, &fOpaque);
	pDoc->SetShowRulers(true);
	pDoc->SetShowGrid(true);
	pDoc->UpdateFileReferences();
	pDoc->InvalidateRows();
	pDoc->UpdateMainFrame(HINT_RESET, 0);
	return true;
}

}

int main(int argc, char** argv)
{
	// Taking glGetString's address through a volatile keeps a use of the GL library that the
	// optimizer cannot drop.
	volatile auto pfnKeepGL = &glGetString;
	(void)pfnKeepGL;
	if (argc < 2)
		return fail("usage: vk_screenshot OUTPUT.png (run in the program's run folder)");
	const std::string sOutput = argv[1];
	// An overwrite flag of 0 lets a theme or scale already in the environment win, while the XDG
	// folders are always pointed into the temporary folder.
	setenv("GTK_THEME", "Adwaita", 0);
	setenv("GDK_SCALE", "1", 0);
	TempDir rDir;
	setenv("XDG_DATA_HOME", rDir.file("data").c_str(), 1);
	setenv("XDG_CONFIG_HOME", rDir.file("config").c_str(), 1);

	wxApp::SetInstance(new CVilkoretApp);
	// Only the program name is passed to wxWidgets, so the output path is never parsed as one of
	// its options.
	int iArgc = 1;
	if (!wxEntryStart(iArgc, argv))
		return fail("the window system could not be started: is DISPLAY set?");
	wxInitAllImageHandlers();
	// Settings are kept in a file inside the temporary folder and made the global config before
	// the program starts.
	wxFileConfig* pConfig = new wxFileConfig(wxEmptyString, wxEmptyString, rDir.file("vilkoret.conf"), wxEmptyString,
		wxCONFIG_USE_LOCAL_FILE);
	pConfig->Write("/FMOD/Driver", 0L);
	delete wxConfigBase::Set(pConfig);
	// No wxApp main loop runs here, so a loop of its own is made active, and PumpUntil turns it.
	wxEventLoop rLoop;
	wxEventLoopBase::SetActive(&rLoop);

	int iResult = 0;
	CVilkoretApp* pApp = CVilkoretApp::Get();
	if (!pApp->InitInstance(wxString()))
		iResult = fail("the program did not start");
	CMainFrame* pFrame = CMainFrame::Get();
	const std::string sPicture = rDir.file("picture.jpg");
	if (iResult == 0) {
		// A 64×64 JPEG is written to the path that make_demo loads later.
		const std::vector<uint8_t> rJpeg = make_jpeg(JPEG_RGB_444, 64, 64, { 250, 190, 40 }, { 200, 40, 60 }, 95);
		std::ofstream(sPicture, std::ios::binary).write((const char*)rJpeg.data(), (std::streamsize)rJpeg.size());
		pFrame->SetSize(wxSize(1200, 820));
		// A frame counter above 0 shows that the layout view has drawn at least once; the wait
		// lasts up to 20 s.
		if (!PumpUntil(rLoop, [] { return GetActiveDoc() && GetActiveDoc()->GetFrameCounter() > 0; }, 20000))
			iResult = fail("the layout view drew nothing");
	}
	if (iResult == 0 && !make_demo(GetActiveDoc(), sPicture))
		iResult = fail("the demo could not be made (are the plug-ins in ./plugins?)");
	if (iResult == 0) {
		// Counting from here waits for a frame drawn after the demo was made.
		const uint32_t ui32Frames = GetActiveDoc()->GetFrameCounter();
		pFrame->GetLayoutView()->InvalidateView();
		PumpUntil(rLoop, [&] { return GetActiveDoc()->GetFrameCounter() > ui32Frames; }, 20000);
		const wxSize rSize = pFrame->GetSize();
		const wxPoint rAt = pFrame->GetScreenPosition();
		std::vector<unsigned char> rRgb;
		bool bRead = false;
		// Up to 20 tries, each raising the frame, pumping for 50 ms and reading; a window passing
		// over the frame fails a try.
		for (int iTry = 0; iTry < 20 && !bRead; iTry++) {
			RaiseTopLevel(pFrame->GetHandle());
			PumpUntil(rLoop, [] { return false; }, 50);
			bRead = ReadScreenRect(pFrame->GetHandle(), rAt.x, rAt.y, rSize.GetWidth(), rSize.GetHeight(), rRgb);
		}
		if (!bRead)
			iResult = fail("the screen could not be read");
		else {
			// With true, wxImage uses rRgb's bytes without taking ownership, and rRgb outlives
			// rImage here.
			wxImage rImage(rSize.GetWidth(), rSize.GetHeight(), rRgb.data(), true);
			if (!rImage.SaveFile(wxString::FromUTF8(sOutput), wxBITMAP_TYPE_PNG))
				iResult = fail("the PNG could not be written");
		}
	}
	// The demo is let go without the question whether to save it.
	if (GetActiveDoc())
		GetActiveDoc()->Modify(false);
	if (CMainFrame::Get())
		CMainFrame::Get()->Close(true);
	// Close(true) closes the frame without vetoes, and the pump waits up to 10 s for it to be gone
	// before the app is torn down.
	PumpUntil(rLoop, [] { return CMainFrame::Get() == nullptr; }, 10000);
	pApp->ExitInstance();
	// Set(nullptr) returns the config installed earlier, which is deleted here.
	delete wxConfigBase::Set(nullptr);
	wxEventLoopBase::SetActive(nullptr);
	wxEntryCleanup();
	return iResult;
}
