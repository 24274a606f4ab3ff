// The program with the shipped OpenGL driver: a demo file opened through the
// document manager is drawn through the driver into the layout view.
#include <fstream>

#include <wx/statusbr.h>

#include "AppSession.h"
#include "app/SceneEffectC.h"
#include "common/SceneFiles.h"
#include "plugins/JpegMaker.h"
#include "sdk/ClassIdC.h"
#include "sdk/EffectC.h"
#include "sdk/FileParamC.h"
#include "sdk/FloatParamC.h"
#include "sdk/GizmoC.h"
#include "sdk/ImportableC.h"
#include "sdk/IntParamC.h"
#include "sdk/PluginClassRegistryC.h"
#include "sdk/SceneC.h"

namespace {

bool near(const wxColour& a, const wxColour& b)
{
	return a.IsOk() && std::abs(a.Red() - b.Red()) <= 2 && std::abs(a.Green() - b.Green()) <= 2
		&& std::abs(a.Blue() - b.Blue()) <= 2;
}

// An expected colour at an offset from the middle of the device's window.
struct ProbeS
{
	int m_iDx, m_iDy;
	wxColour m_rColour;
};

class WithOpenGL : public AppSession
{
protected:
	WithOpenGL() : AppSession(WITH_OPENGL) {}

	// Saves the document, starts a new one and opens the file again through
	// the document manager, so what is shown was read from the file.
	void reopen_as(const char* szName)
	{
		const std::string sPath = file(szName);
		ASSERT_TRUE(doc()->OnSaveDocument(wxString::FromUTF8(sPath)));
		command(ID_FILE_NEW);
		ASSERT_EQ(doc()->GetMainScene()->get_layer_count(), 0);
		ASSERT_NE(app().GetDocManager()->CreateDocument(wxString::FromUTF8(sPath), wxDOC_SILENT), nullptr);
	}

	void expect_probes(wxWindow* pDevice, const std::vector<ProbeS>& rProbes, const char* szWhat)
	{
		const wxSize rSize = pDevice->GetSize();
		const int xMid = rSize.GetWidth() / 2, yMid = rSize.GetHeight() / 2;
		for (const ProbeS& p : rProbes) {
			const wxColour rSeen = screen_pixel(pDevice, xMid + p.m_iDx, yMid + p.m_iDy);
			EXPECT_TRUE(near(rSeen, p.m_rColour))
				<< szWhat << " at " << p.m_iDx << ", " << p.m_iDy << ": " << rSeen.GetAsString();
		}
	}
};


}

TEST_F(WithOpenGL, AnOpenedDemoShowsItsBackgroundAndItsNestedScene)
{
	ASSERT_TRUE(start());
	EXPECT_TRUE(m_rAnswers.m_rShown.empty());
	ASSERT_TRUE(pump_until([] { return frame()->GetStatusBar()->GetStatusText(1) == "OpenGL Device Driver"; }));

	add_green_layout_with_red_scene(doc());
	reopen_as("green.vkt");
	ASSERT_NE(doc()->GetMainScene()->get_layout_color()->m_fG, 0);

	wxWindow* pDevice = device_window();
	ASSERT_NE(pDevice, nullptr);
	ASSERT_TRUE(redrawn());
	const wxColour rGreen(51, 153, 102), rRed(255, 0, 0), rClearGrey(76, 76, 76);
	// At 100% a layout unit is a pixel and the layout's centre the view's.
	expect_probes(pDevice, {
		{ 0, 0, rRed }, { -38, -28, rRed }, { 38, 28, rRed },    // the nested scene
		{ 45, 0, rGreen }, { 0, 35, rGreen }, { -310, 230, rGreen },  // the layout around it
		{ -330, 0, rClearGrey }, { 0, -250, rClearGrey },          // beyond the layout
	}, "100%");
	EXPECT_TRUE(near(screen_pixel(pDevice, 3, 3), rClearGrey));

	// At 200% everything is twice as far from the middle.
	command(ID_ZOOM_200);
	ASSERT_TRUE(redrawn());
	expect_probes(pDevice, { { 75, 0, rRed }, { 0, 55, rRed }, { 85, 0, rGreen }, { -330, 0, rGreen } }, "200%");
}

TEST_F(WithOpenGL, AnAlphaTresholdEffectShowsAJpegPictureOverTheBackground)
{
	ASSERT_TRUE(start());
	EXPECT_TRUE(m_rAnswers.m_rShown.empty());
	ASSERT_TRUE(pump_until([] { return frame()->GetStatusBar()->GetStatusText(1) == "OpenGL Device Driver"; }));

	// A 64 x 64 JPEG, red above and blue below, read by the JPEG plug-in.
	const std::vector<uint8_t> rJpeg = make_jpeg(JPEG_RGB_444, 64, 64, { 255, 0, 0 }, { 0, 0, 255 }, 100);
	ASSERT_FALSE(rJpeg.empty());
	const std::string sPicture = file("picture.jpg");
	std::ofstream(sPicture, std::ios::binary).write((const char*)rJpeg.data(), (std::streamsize)rJpeg.size());
	PluginClassRegistryC* pRegistry = app().GetPluginRegistry();
	ImportableC* pPicture = static_cast<ImportableC*>(pRegistry->create_class(CLASS_JPEG_IMPORT));
	ASSERT_NE(pPicture, nullptr) << "the JPEG importer is not loaded";
	ASSERT_TRUE(pPicture->load_file(sPicture.c_str(), nullptr));
	FileHandleC* pFile = doc()->GetFileList()->add_file(pPicture, nullptr);

	// The plug-in's effect in the middle of a coloured layout, twice the
	// picture's size: (256, 176) - (384, 304), nearest texels, every texel
	// kept (an RGB picture's alpha is 255).
	doc()->GetMainScene()->set_layout_color(ColorC(0.2f, 0.6f, 0.4f, 1));
	EffectC* pEffect = static_cast<EffectC*>(pRegistry->create_class(CLASS_ALPHA_TRESHOLD));
	ASSERT_NE(pEffect, nullptr) << "the Alpha Treshold plug-in is not loaded";
	add_back_effect(add_back_layer(doc()->GetMainScene()), pEffect);
	pEffect->set_default_file(0, pFile);
	set_vector(static_cast<Vector2ParamC*>(pEffect->get_default_param(DEFAULT_PARAM_POSITION)), 320, 240);
	set_vector(static_cast<Vector2ParamC*>(pEffect->get_default_param(DEFAULT_PARAM_SCALE)), 2, 2);
	GizmoC* pAttributes = pEffect->get_gizmo(1);
	ASSERT_NE(pAttributes, nullptr);
	const int32_t i32Nearest = 1;
	static_cast<IntParamC*>(pAttributes->get_param_by_id(2))->set_val(0, &i32Nearest);
	const float fKeepAll = 255;
	static_cast<FloatParamC*>(pAttributes->get_param_by_id(3))->set_val(0, &fKeepAll);
	doc()->UpdateFileReferences();
	reopen_as("picture.vkt");
	ASSERT_EQ(doc()->GetFileList()->get_file_count(), 1);

	wxWindow* pDevice = device_window();
	ASSERT_NE(pDevice, nullptr);
	ASSERT_TRUE(redrawn());
	const wxColour rGreen(51, 153, 102), rRed(255, 0, 0), rBlue(0, 0, 255), rClearGrey(76, 76, 76);
	// Screen y grows downwards: the picture's top row is above the middle.
	expect_probes(pDevice, {
		{ 0, -30, rRed }, { -60, -60, rRed }, { 60, -5, rRed },     // the picture's upper half
		{ 0, 30, rBlue }, { -60, 60, rBlue }, { 60, 5, rBlue },     // its lower half
		{ -70, 0, rGreen }, { 70, 0, rGreen }, { 0, -70, rGreen },  // the layout around it
		{ -330, 0, rClearGrey },                                    // beyond the layout
	}, "the picture");

	// Below 255 the effect keeps none of the picture's texels.
	EffectC* pLoaded = doc()->GetMainScene()->get_layer(0)->get_effect(0);
	ASSERT_EQ(pLoaded->get_class_id(), CLASS_ALPHA_TRESHOLD);
	const float fKeepNone = 254;
	static_cast<FloatParamC*>(pLoaded->get_gizmo(1)->get_param_by_id(3))->set_val(0, &fKeepNone);
	ASSERT_TRUE(redrawn());
	expect_probes(pDevice, { { 0, -30, rGreen }, { 0, 30, rGreen } }, "tresholded away");
}
