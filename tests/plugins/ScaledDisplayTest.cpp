// Effects that read the frame buffer beneath them, on a display scaled as
// GDK_SCALE=2 scales it: the surface has twice the pixels of the layout
// view's logical size. The scale is fixed when GTK starts, so the test runs
// itself again in a process of its own with the scale set.
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <GL/gl.h>
#include <wx/window.h>

#include "opengl/GLTestHarness.h"
#include "plugins/effects/GlowEffectC.h"
#include "sdk/ColorParamC.h"
#include "sdk/FloatParamC.h"
#include "sdk/Vector2ParamC.h"

extern char** environ;

namespace {

const char* const SCALED_CHILD = "VK_SCALED_DISPLAY_CHILD";

bool in_scaled_child()
{
	return std::getenv(SCALED_CHILD) != nullptr;
}

// This program again, with only the current test, on a display scaled by 2;
// true when it passed. Its output goes where ours does.
::testing::AssertionResult run_scaled_child()
{
	const ::testing::TestInfo* pInfo = ::testing::UnitTest::GetInstance()->current_test_info();
	std::string sFilter = std::string("--gtest_filter=") + pInfo->test_suite_name() + "." + pInfo->name();
	char szExe[4096] = {};
	if (readlink("/proc/self/exe", szExe, sizeof(szExe) - 1) <= 0)
		return ::testing::AssertionFailure() << "cannot find this program";
	char* rArgv[] = { szExe, sFilter.data(), nullptr };
	std::vector<std::string> rEnv;
	for (char** p = environ; *p; p++)
		if (std::strncmp(*p, "GDK_SCALE=", 10) != 0)
			rEnv.emplace_back(*p);
	rEnv.emplace_back("GDK_SCALE=2");
	rEnv.emplace_back(std::string(SCALED_CHILD) + "=1");
	std::vector<char*> rEnvp;
	for (std::string& e : rEnv)
		rEnvp.push_back(e.data());
	rEnvp.push_back(nullptr);
	pid_t pid = 0;
	if (posix_spawn(&pid, szExe, nullptr, nullptr, rArgv, rEnvp.data()) != 0)
		return ::testing::AssertionFailure() << "cannot start the scaled run";
	int iStatus = 0;
	if (waitpid(pid, &iStatus, 0) != pid || !WIFEXITED(iStatus))
		return ::testing::AssertionFailure() << "the scaled run crashed";
	if (WEXITSTATUS(iStatus) != 0)
		return ::testing::AssertionFailure() << "the scaled run failed: its output is above";
	return ::testing::AssertionSuccess();
}

class ScaledDisplay : public GLHostFixture
{
protected:
	// Windows only in the scaled run.
	void SetUp() override
	{
		if (in_scaled_child())
			GLHostFixture::SetUp();
	}
	void TearDown() override
	{
		if (in_scaled_child())
			GLHostFixture::TearDown();
	}
};

}

// Grey beneath the left part of the glow's box, black elsewhere: glow must
// land only where the grey is, at its place on the twice-as-large surface.
TEST_F(ScaledDisplay, GlowSamplesWhereTheDrawingIs)
{
	if (!in_scaled_child()) {
		EXPECT_TRUE(run_scaled_child());
		return;
	}
	const double s = static_cast<wxWindow*>(m_pDevice->get_hwnd())->GetContentScaleFactor();
	ASSERT_EQ(s, 2.0) << "GDK_SCALE=2 did not scale the display";
	GlowEffectC rEffect;
	const Vector2C rPosition(80, 60);
	rEffect.position()->set_val(0, &rPosition);
	const float fCount = 0, fSize = 1;
	rEffect.sample_count()->set_val(0, &fCount);
	rEffect.glow_size()->set_val(0, &fSize);
	const ColorC rRed(1, 0, 0, 1), rBlack(0, 0, 0, 1);
	rEffect.color()->set_val(0, &rRed);

	m_pDevice->begin_frame();
	m_pDevice->clear(15, &rBlack, 1, 0);
	m_pDevice->push_state();
	const BBox2C rAll(Vector2C(0, 0), Vector2C(W, H));
	m_pDevice->get_viewport()->set_ortho(&rAll, 0, W, H, 0, -1, 1);
	glDisable(GL_TEXTURE_2D);
	glDisable(GL_BLEND);
	glColor3f(0.6f, 0.6f, 0.6f);
	glRectf(0, 0, 70, H);
	m_pDevice->pop_state();
	m_pDevice->push_state();
	rEffect.render(0, m_pContext.get(), &m_rTime);
	m_pDevice->pop_state();
	m_pDevice->end_frame();
	const std::vector<uint8_t> rPixels = read_rgb(2 * W, 2 * H);
	m_pDevice->flush();

	// Grid points (0, 0) at layout (55, 35) on the grey, (12, 6) near
	// (95, 55) on black; surface pixels are layout units times two.
	EXPECT_EQ(pixel_at(rPixels, 2 * W, 110, 70) >> 16, 153u) << "no glow where the grey is";
	EXPECT_EQ(pixel_at(rPixels, 2 * W, 190, 110), 0u) << "glow sampled from the wrong place";
}
