// The full-screen preview's loop with a logging device, a clock moved by the
// test and scripted events.
#include <algorithm>

#include <gtest/gtest.h>

#include "RenderFakes.h"
#include "app/FullscreenPreview.h"

namespace {

class PreviewDeviceC : public RenderDeviceC
{
public:
	using RenderDeviceC::RenderDeviceC;
	bool set_fullscreen(int32_t i32Width, int32_t i32Height, int32_t i32Depth) override
	{
		log("fullscreen " + std::to_string(i32Width) + "x" + std::to_string(i32Height) + " " +
			std::to_string(i32Depth));
		return m_bFullscreen;
	}
	bool set_windowed() override
	{
		log("windowed");
		return true;
	}

	bool m_bFullscreen = true;
};

// Before every frame the clock moves on by a step; after a number of frames
// an event ends the preview.
class ScriptedEventsC : public PreviewEvents
{
public:
	ScriptedEventsC(CallLog* pLog, FakeClockC* pClock, int64_t i64StepMs, int iEndAfter)
		: m_pLog(pLog), m_pClock(pClock), m_i64StepMs(i64StepMs), m_iEndAfter(iEndAfter)
	{
	}

	void Begin(GraphicsDeviceC*) override { m_pLog->push_back("begin"); }
	bool DispatchOne() override
	{
		if (m_iFrames == m_iEndAfter) {
			m_bEnd = true;
			return true;
		}
		// The first frame shows the start.
		if (m_iFrames++ > 0)
			m_pClock->advance_ms(m_i64StepMs);
		return false;
	}
	bool EndRequested() override { return m_bEnd; }
	void End() override { m_pLog->push_back("end"); }

private:
	CallLog* m_pLog;
	FakeClockC* m_pClock;
	int64_t m_i64StepMs;
	int m_iEndAfter;
	int m_iFrames = 0;
	bool m_bEnd = false;
};

class PreviewTest : public DocTest
{
protected:
	PreviewTest() : m_rDoc(&m_rHost, &m_rHost)
	{
		m_rHost.m_bSoundOn = false;
		SceneC* pScene = m_rDoc.GetMainScene();
		// 512 ticks a second, 4 edit ticks a quarter-note (64 ticks each),
		// 10 seconds.
		pScene->set_bpm(120);
		pScene->set_quarter_notes_per_beat(1);
		pScene->set_edit_accuracy(4);
		pScene->set_duration(5120);
		pScene->set_width(320);
		pScene->set_height(200);
		add_back_effect(add_back_layer(pScene), new LogEffectC(&m_rLog, "fx"));
		// Hidden in the layout view, shown in the preview.
		LayerC* pHidden = add_back_layer(pScene);
		pHidden->clear_flags(ITEM_VISIBLE);
		add_back_effect(pHidden, new LogEffectC(&m_rLog, "hidden"));
		m_pDevice = new PreviewDeviceC(&m_rLog);
		m_rDoc.GetDeviceContext()->add_interface(m_pDevice);
		// What the document said on its construction (the colour profile).
		m_rHost.m_rBoxes.clear();
	}

	// What the preview logged: the device's switches, the loop's bounds and
	// the times of the front effect.
	CallLog switches_and_times() const
	{
		CallLog r;
		for (const std::string& s : m_rLog)
			if (s.rfind("fx@", 0) == 0 || s.rfind("fullscreen", 0) == 0 || s == "windowed" || s == "begin" ||
				s == "end")
				r.push_back(s);
		return r;
	}
	int count(const std::string& sEntry) const { return (int)std::count(m_rLog.begin(), m_rLog.end(), sEntry); }
	int count_prefix(const char* szPrefix) const
	{
		return (int)std::count_if(
			m_rLog.begin(), m_rLog.end(), [&](const std::string& s) { return s.rfind(szPrefix, 0) == 0; });
	}

	CallLog m_rLog;
	CVilkoretDoc m_rDoc;
	PreviewDeviceC* m_pDevice;
};

} // namespace

TEST_F(PreviewTest, StopsAtTheFirstTimePastTheEnd)
{
	// A second a frame: 0, 512, ..., 5120 drawn, 5632 ends.
	ScriptedEventsC rEvents(&m_rLog, &m_rHost.m_rClock, 1000, -1);
	EXPECT_EQ(1, RunFullscreenPreview(&m_rDoc, 0, m_rDoc.GetDuration(), true, 24, rEvents));
	CallLog rExpected{ "fullscreen 320x200 24", "begin" };
	for (int i = 0; i <= 10; i++)
		rExpected.push_back("fx@" + std::to_string(i * 512));
	rExpected.push_back("end");
	rExpected.push_back("windowed");
	EXPECT_EQ(rExpected, switches_and_times());
	// Every frame draws the hidden layer too, inside its own bracket.
	EXPECT_EQ(11, count_prefix("hidden@"));
	EXPECT_EQ(11, count("begin_frame"));
	EXPECT_EQ(11, count("push_state"));
	EXPECT_EQ(11, count("flush"));
	EXPECT_EQ(11, count_prefix("clear 15 "));
}

TEST_F(PreviewTest, LoopsFromZeroUntilTheEndRequest)
{
	// 1.5 seconds a frame from edit tick 8 (512 ticks): 512, 1280, ...,
	// 4352, then 5120 is still in, 5888 is past: 0, then on from there.
	ScriptedEventsC rEvents(&m_rLog, &m_rHost.m_rClock, 1500, 10);
	EXPECT_EQ(1, RunFullscreenPreview(&m_rDoc, 8, m_rDoc.GetDuration(), false, 24, rEvents));
	EXPECT_EQ((CallLog{ "fullscreen 320x200 24", "begin", "fx@512", "fx@1280", "fx@2048", "fx@2816", "fx@3584",
				  "fx@4352", "fx@5120", "fx@0", "fx@768", "fx@1536", "end", "windowed" }),
		switches_and_times());
}

TEST_F(PreviewTest, WithoutDeviceOrFullScreenNothingPlays)
{
	ScriptedEventsC rEvents(&m_rLog, &m_rHost.m_rClock, 1000, -1);
	m_pDevice->m_bFullscreen = false;
	m_rHost.m_rAnswers.push_back(wxOK);
	EXPECT_EQ(wxOK, RunFullscreenPreview(&m_rDoc, 0, m_rDoc.GetDuration(), true, 24, rEvents));
	EXPECT_EQ((CallLog{ "fullscreen 320x200 24" }), switches_and_times());
	ASSERT_EQ(1u, m_rHost.m_rBoxes.size());
	EXPECT_EQ("Could not set the graphics device to fullscreen.\r\nCannot preview.", m_rHost.m_rBoxes[0].m_sText);
	EXPECT_EQ("Error!", m_rHost.m_rBoxes[0].m_sCaption);

	m_rLog.clear();
	m_rDoc.GetDeviceContext()->remove_interface(CLASS_OPENGL_DEVICE);
	EXPECT_EQ(0, RunFullscreenPreview(&m_rDoc, 0, m_rDoc.GetDuration(), true, 24, rEvents));
	EXPECT_EQ(0, RunFullscreenPreview(nullptr, 0, 10, true, 24, rEvents));
	EXPECT_TRUE(m_rLog.empty());
	EXPECT_EQ(1u, m_rHost.m_rBoxes.size());
}
