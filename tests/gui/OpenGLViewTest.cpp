// The program with the shipped OpenGL driver: a demo file opened through the
// document manager is drawn through the driver into the layout view.
#include <wx/statusbr.h>

#include "AppSession.h"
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

TEST_F(WithOpenGL, AnOpenedDemoShowsItsBackgroundWhereTheLayoutIs)
{
	ASSERT_TRUE(start());
	EXPECT_TRUE(m_rAnswers.m_rShown.empty());
	ASSERT_TRUE(pump_until([] { return frame()->GetStatusBar()->GetStatusText(1) == "OpenGL Device Driver"; }));

	// A demo with a coloured background, saved and opened again.
	doc()->GetMainScene()->set_layout_color(ColorC(0.2f, 0.6f, 0.4f, 1));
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
	const wxColour rGreen(51, 153, 102), rClearGrey(76, 76, 76);
	EXPECT_TRUE(near(screen_pixel(pDevice, xMid, yMid), rGreen)) << screen_pixel(pDevice, xMid, yMid).GetAsString();
	EXPECT_TRUE(near(screen_pixel(pDevice, 3, 3), rClearGrey)) << screen_pixel(pDevice, 3, 3).GetAsString();
	// At 100% the 640 x 480 layout ends 320 pixels left of the middle.
	EXPECT_TRUE(near(screen_pixel(pDevice, xMid - 330, yMid), rClearGrey));
	EXPECT_TRUE(near(screen_pixel(pDevice, xMid - 310, yMid), rGreen));

	// At 200% it reaches twice as far.
	command(ID_ZOOM_200);
	ASSERT_TRUE(redrawn());
	EXPECT_TRUE(near(screen_pixel(pDevice, xMid - 330, yMid), rGreen));
	EXPECT_TRUE(near(screen_pixel(pDevice, xMid, yMid - 230), rGreen));
}
