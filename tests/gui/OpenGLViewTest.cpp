// The program with the shipped OpenGL driver: a demo file opened through the
// document manager is drawn through the driver into the layout view.
#include <wx/statusbr.h>

#include "AppSession.h"
#include "app/SceneEffectC.h"
#include "common/SceneFiles.h"
#include "sdk/FileParamC.h"
#include "sdk/SceneC.h"

namespace {

bool near(const wxColour& a, const wxColour& b)
{
	return a.IsOk() && std::abs(a.Red() - b.Red()) <= 2 && std::abs(a.Green() - b.Green()) <= 2
		&& std::abs(a.Blue() - b.Blue()) <= 2;
}

class WithOpenGL : public AppSession
{
protected:
	WithOpenGL() : AppSession(WITH_OPENGL) {}
};

}

TEST_F(WithOpenGL, AnOpenedDemoShowsItsBackgroundAndItsNestedScene)
{
	ASSERT_TRUE(start());
	EXPECT_TRUE(m_rAnswers.m_rShown.empty());
	ASSERT_TRUE(pump_until([] { return frame()->GetStatusBar()->GetStatusText(1) == "OpenGL Device Driver"; }));

	// A demo with a coloured background and, in its middle, a Scene Effect
	// showing a red 40 x 30 scene twice as large: (280, 210) - (360, 270).
	doc()->GetMainScene()->set_layout_color(ColorC(0.2f, 0.6f, 0.4f, 1));
	FileHandleC* pNested = add_scene_file(*doc()->GetFileList(), 40, 30, "Red");
	scene_in(pNested)->set_layout_color(ColorC(1, 0, 0, 1));
	SceneEffectC* pEffect = add_back_effect(add_back_layer(doc()->GetMainScene()), new SceneEffectC);
	pEffect->get_scene_param()->set_file(0, pNested);
	set_vector(pEffect->get_position_param(), 320, 240);
	set_vector(pEffect->get_scale_param(), 2, 2);
	doc()->UpdateFileReferences();
	const std::string sPath = file("green.vkt");
	ASSERT_TRUE(doc()->OnSaveDocument(wxString::FromUTF8(sPath)));
	command(ID_FILE_NEW);
	ASSERT_EQ(doc()->GetMainScene()->get_layout_color()->m_fG, 0);
	ASSERT_NE(app().GetDocManager()->CreateDocument(wxString::FromUTF8(sPath), wxDOC_SILENT), nullptr);

	wxWindow* pDevice = device_window();
	ASSERT_NE(pDevice, nullptr);
	ASSERT_TRUE(redrawn());
	const wxSize rSize = pDevice->GetSize();
	const int xMid = rSize.GetWidth() / 2, yMid = rSize.GetHeight() / 2;
	const wxColour rGreen(51, 153, 102), rRed(255, 0, 0), rClearGrey(76, 76, 76);
	struct ProbeS
	{
		int m_iDx, m_iDy;
		wxColour m_rColour;
	};
	// At 100% a layout unit is a pixel and the layout's centre the view's.
	const ProbeS aAt100[] = {
		{ 0, 0, rRed }, { -38, -28, rRed }, { 38, 28, rRed },    // the nested scene
		{ 45, 0, rGreen }, { 0, 35, rGreen }, { -310, 230, rGreen },  // the layout around it
		{ -330, 0, rClearGrey }, { 0, -250, rClearGrey },          // beyond the layout
	};
	for (const ProbeS& p : aAt100) {
		const wxColour rSeen = screen_pixel(pDevice, xMid + p.m_iDx, yMid + p.m_iDy);
		EXPECT_TRUE(near(rSeen, p.m_rColour)) << "100% at " << p.m_iDx << ", " << p.m_iDy << ": " << rSeen.GetAsString();
	}
	EXPECT_TRUE(near(screen_pixel(pDevice, 3, 3), rClearGrey));

	// At 200% everything is twice as far from the middle.
	command(ID_ZOOM_200);
	ASSERT_TRUE(redrawn());
	const ProbeS aAt200[] = { { 75, 0, rRed }, { 0, 55, rRed }, { 85, 0, rGreen }, { -330, 0, rGreen } };
	for (const ProbeS& p : aAt200) {
		const wxColour rSeen = screen_pixel(pDevice, xMid + p.m_iDx, yMid + p.m_iDy);
		EXPECT_TRUE(near(rSeen, p.m_rColour)) << "200% at " << p.m_iDx << ", " << p.m_iDy << ": " << rSeen.GetAsString();
	}
}
