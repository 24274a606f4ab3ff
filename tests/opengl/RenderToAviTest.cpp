// The document's AVI export through the OpenGL driver: the main scene is
// rendered into an off-screen buffer frame by frame and read back from the
// written file with FFmpeg.
#include <filesystem>

#include <GL/gl.h>

#include "app/CAviFileWriter.h"
#include "app/CDocumentHost.h"
#include "app/CVilkoretDoc.h"
#include "app/ProgressIndicator.h"
#include "common/AviProbe.h"
#include "common/ByteIO.h"
#include "common/SceneFiles.h"
#include "common/TempDir.h"
#include "common/TestEffectC.h"
#include "opengl/GLTestHarness.h"
#include "sdk/DeviceContextC.h"
#include "sdk/ItemFlags.h"
#include "sdk/ViewportInterfaceC.h"

namespace {

// Fills the right half of the layout in blue.
class RightHalfEffectC : public TestEffectC
{
public:
	void render(int32_t, DeviceContextC* pDevice, TimeContextC*) override
	{
		DeviceInterfaceC* pGraphics = pDevice->find_interface_by_class(CLASS_OPENGL_DEVICE);
		ViewportInterfaceC* pViewport =
			static_cast<ViewportInterfaceC*>(pGraphics->get_interface(&SUPERCLASS_VIEWPORT));
		const BBox2C rLayout = *pViewport->get_layout_rect();
		pViewport->set_ortho(&rLayout, rLayout.min.x, rLayout.max.x, rLayout.max.y, rLayout.min.y, -1, 1);
		const float fMid = (rLayout.min.x + rLayout.max.x) / 2;
		glDisable(GL_BLEND);
		glDisable(GL_DEPTH_TEST);
		glDisable(GL_TEXTURE_2D);
		glColor4f(0, 0, 1, 1);
		glBegin(GL_QUADS);
		glVertex2f(fMid, rLayout.min.y);
		glVertex2f(rLayout.max.x, rLayout.min.y);
		glVertex2f(rLayout.max.x, rLayout.max.y);
		glVertex2f(fMid, rLayout.max.y);
		glEnd();
	}
};

// Cancels once it has been stepped a number of times.
class CancellingProgressC : public ProgressIndicator
{
public:
	CancellingProgressC(int iCancelAfter, std::vector<std::string>* pLog) : m_iCancelAfter(iCancelAfter), m_pLog(pLog)
	{
	}
	bool GoModal() override
	{
		m_pLog->push_back("modal");
		return true;
	}
	void Show() override { m_pLog->push_back("show"); }
	void Hide() override { m_pLog->push_back("hide"); }
	void SetRange(int32_t i32Lower, int32_t i32Upper, int32_t) override
	{
		m_pLog->push_back("range " + std::to_string(i32Lower) + " " + std::to_string(i32Upper));
	}
	void SetText(const char* szText) override { m_pLog->push_back(szText); }
	int32_t SetPos(int32_t) override { return 0; }
	int32_t StepIt() override { return m_iSteps++; }
	void PeekAndPump(bool) override {}
	bool IsCancelled() const override { return m_iSteps == m_iCancelAfter; }

private:
	int m_iSteps = 0;
	int m_iCancelAfter;
	std::vector<std::string>* m_pLog;
};

class ExportHostC : public CDocumentHost
{
public:
	int MessageBox(const char* szText, const char*, long) override
	{
		m_rBoxes.push_back(szText);
		return wxOK;
	}
	bool EditExportAvi(ExportAviS& rOptions) override
	{
		m_rShown = rOptions;
		if (m_i32Width)
			rOptions.m_i32Width = m_i32Width;
		if (m_i32End)
			rOptions.m_i32End = m_i32End;
		return true;
	}
	bool ChooseVideoEncoder(const std::vector<VideoEncoderS>&, int32_t& rChoice) override
	{
		rChoice = 0;
		return m_bChoose;
	}
	std::unique_ptr<ProgressIndicator> CreateProgress(const char* szTitle, bool) override
	{
		m_rProgress.push_back(szTitle);
		return std::make_unique<CancellingProgressC>(m_iCancelAfter, &m_rProgress);
	}

	std::vector<std::string> m_rBoxes;
	std::vector<std::string> m_rProgress;
	ExportAviS m_rShown;
	int32_t m_i32Width = 0;
	int32_t m_i32End = 0;
	int m_iCancelAfter = -1;
	bool m_bChoose = true;
};

class RenderToAviTest : public GLFixture
{
protected:
	void SetUp() override
	{
		GLFixture::SetUp();
		m_pDevice = make_device();
	}

	// A document drawing into the fixture's device: a 10-second scene at 120
	// beats per minute, one quarter-note a beat, W x H on red, with a hidden
	// layer filling its right half in blue.
	std::unique_ptr<CVilkoretDoc> make_document()
	{
		auto pDoc = std::make_unique<CVilkoretDoc>(&m_rHost, nullptr);
		// What it said on its construction (the colour profile).
		m_rHost.m_rBoxes.clear();
		SceneC* pScene = pDoc->GetMainScene();
		pScene->set_bpm(120);
		pScene->set_quarter_notes_per_beat(1);
		pScene->set_edit_accuracy(4);
		pScene->set_duration(5120);
		pScene->set_width(W);
		pScene->set_height(H);
		pScene->set_layout_color(ColorC(1, 0, 0, 1));
		LayerC* pLayer = add_back_layer(pScene);
		pLayer->clear_flags(ITEM_VISIBLE);
		add_back_effect(pLayer, new RightHalfEffectC);
		// The document owns the device from here on.
		pDoc->GetDeviceContext()->add_interface(m_pDevice);
		m_pDevice = nullptr;
		return pDoc;
	}

	TempDir m_rDir;
	ExportHostC m_rHost;
};

const uint32_t RED = rgb(255, 0, 0);
const uint32_t BLUE = rgb(0, 0, 255);

} // namespace

TEST_F(RenderToAviTest, TenSecondsAtThirtyFramesWriteEveryFrameOfTheScene)
{
	std::unique_ptr<CVilkoretDoc> pDoc = make_document();
	const std::string sPath = m_rDir.file("demo.avi");
	ASSERT_TRUE(pDoc->RenderToAvi(sPath.c_str()));
	EXPECT_TRUE(m_rHost.m_rBoxes.empty());
	EXPECT_EQ((std::vector<std::string>{ "Rendering", "hide", "show", "modal", "range 0 300", "Rendering..." }),
		m_rHost.m_rProgress);
	EXPECT_EQ(30, m_rHost.m_rShown.m_i32FramesPerSecond);
	EXPECT_EQ(W, m_rHost.m_rShown.m_i32Width);
	EXPECT_EQ(5120, m_rHost.m_rShown.m_i32End);

	const AviProbeS rProbe = probe_avi(sPath);
	ASSERT_TRUE(rProbe.m_bOpened);
	EXPECT_EQ(1, rProbe.m_iStreams);
	EXPECT_EQ(301, rProbe.m_iFrames);
	EXPECT_EQ(W, rProbe.m_iWidth);
	EXPECT_EQ(H, rProbe.m_iHeight);
	EXPECT_EQ(30, rProbe.m_rRate.num / std::max(1, rProbe.m_rRate.den));
	// Red on the left, the hidden layer's blue on the right, top to bottom.
	for (int y : { 0, H / 2, H - 1 }) {
		EXPECT_EQ(RED, rProbe.pixel(rProbe.m_rFirst, 2, y)) << y;
		EXPECT_EQ(BLUE, rProbe.pixel(rProbe.m_rFirst, W - 3, y)) << y;
		EXPECT_EQ(RED, rProbe.pixel(rProbe.m_rLast, W / 2 - 2, y)) << y;
		EXPECT_EQ(BLUE, rProbe.pixel(rProbe.m_rLast, W / 2 + 1, y)) << y;
	}
}

TEST_F(RenderToAviTest, CancellingLeavesAnEarlierFileAsItWasAndNothingBeside)
{
	m_rHost.m_iCancelAfter = 4;
	std::unique_ptr<CVilkoretDoc> pDoc = make_document();
	const std::string sPath = m_rDir.file("demo.avi");
	const ByteVec rEarlier = { 'R', 'I', 'F', 'F', 9, 8, 7 };
	write_file(sPath, rEarlier);
	EXPECT_FALSE(pDoc->RenderToAvi(sPath.c_str()));
	EXPECT_EQ(rEarlier, read_file(sPath));
	EXPECT_EQ(1, std::distance(std::filesystem::directory_iterator(m_rDir.path()), {}));
	EXPECT_TRUE(m_rHost.m_rBoxes.empty());
}

TEST_F(RenderToAviTest, AWidthOf642WritesTheMiddle640)
{
	m_rHost.m_i32Width = 642;
	// Frames at 0 and 17 ticks.
	m_rHost.m_i32End = 20;
	std::unique_ptr<CVilkoretDoc> pDoc = make_document();
	const std::string sPath = m_rDir.file("wide.avi");
	EXPECT_TRUE(pDoc->RenderToAvi(sPath.c_str()));
	const AviProbeS rProbe = probe_avi(sPath);
	ASSERT_TRUE(rProbe.m_bOpened);
	EXPECT_EQ(640, rProbe.m_iWidth);
	EXPECT_EQ(H, rProbe.m_iHeight);
	EXPECT_EQ(2, rProbe.m_iFrames);
	// Each row is one rendered row: the halves meet at the same column on
	// every row.
	for (int y : { 0, H / 2, H - 1 }) {
		EXPECT_EQ(RED, rProbe.pixel(rProbe.m_rFirst, 318, y)) << y;
		EXPECT_EQ(BLUE, rProbe.pixel(rProbe.m_rFirst, 320, y)) << y;
	}
}

TEST_F(RenderToAviTest, AFailedOrCancelledOpenLeavesNoFile)
{
	std::unique_ptr<CVilkoretDoc> pDoc = make_document();
	const std::string sPath = m_rDir.file("missing/demo.avi");
	EXPECT_FALSE(pDoc->RenderToAvi(sPath.c_str()));
	ASSERT_EQ(1u, m_rHost.m_rBoxes.size());
	EXPECT_EQ(0u, m_rHost.m_rBoxes[0].find("Failed to open AVI file for writing."));
	EXPECT_FALSE(std::filesystem::exists(sPath));

	// Cancelling the encoder's choice says nothing and leaves nothing.
	m_rHost.m_bChoose = false;
	m_rHost.m_rProgress.clear();
	const std::string sOther = m_rDir.file("demo.avi");
	EXPECT_FALSE(pDoc->RenderToAvi(sOther.c_str()));
	EXPECT_EQ(1u, m_rHost.m_rBoxes.size());
	EXPECT_FALSE(std::filesystem::exists(sOther));
	EXPECT_EQ((std::vector<std::string>{ "Rendering", "hide" }), m_rHost.m_rProgress) << "no frame loop";
}
