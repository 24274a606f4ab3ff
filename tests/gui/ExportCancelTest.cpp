// An AVI export of the running program that does not finish: the user
// clicks " Cancel " in the progress window, or the disk fills up. The path
// it was to write stays exactly as it was.
#include <filesystem>

#include <wx/statusbr.h>

#include "AppSession.h"
#include "ExportCancelClick.h"
#include "common/ByteIO.h"
#include "common/FullDisk.h"

namespace {

class ExportSession : public AppSession
{
protected:
	ExportSession() : AppSession(WITH_OPENGL) {}
};

size_t files_in(const std::filesystem::path& rFolder)
{
	return (size_t)std::distance(std::filesystem::directory_iterator(rFolder), {});
}

} // namespace

TEST_F(ExportSession, AnExportThatDoesNotFinishLeavesThePathAsItWas)
{
	ASSERT_TRUE(start());
	ASSERT_TRUE(pump_until([] { return frame()->GetStatusBar()->GetStatusText(1) == "OpenGL Device Driver"; }));
	// An hour of small frames: the export is still running when the click
	// arrives, however fast the machine writes them.
	SceneC* pScene = doc()->GetMainScene();
	pScene->set_width(16);
	pScene->set_height(16);
	pScene->set_bpm(120);
	pScene->set_quarter_notes_per_beat(1);
	pScene->set_duration(3600 * 512 / doc()->GetTicksPerEditTick());

	struct CaseS
	{
		const char* m_szWhat;
		bool m_bEarlierFile;
		bool m_bDiskFull;
	};
	const CaseS aCases[] = {
		{ "Cancel over an earlier export", true, false },
		{ "Cancel where there was no file", false, false },
		{ "Disk full over an earlier export", true, true },
	};
	const ByteVec rEarlier = { 'R', 'I', 'F', 'F', 0, 1, 2, 3, 'e', 'a', 'r', 'l', 'i', 'e', 'r' };
	int iCase = 0;
	for (const CaseS& c : aCases) {
		SCOPED_TRACE(c.m_szWhat);
		const std::filesystem::path rFolder = m_rDir.path() / ("export" + std::to_string(iCase++));
		std::filesystem::create_directories(rFolder);
		const std::string sPath = (rFolder / "out.avi").string();
		if (c.m_bEarlierFile)
			write_file(sPath, rEarlier);
		m_rAnswers.m_rShown.clear();

		ExportCancelClick rClick([this](const std::function<bool()>& fDone) { return pump_until(fDone); });
		if (!c.m_bDiskFull)
			rClick.Start();
		bool bExported = true;
		{
			FullDisk rDisk(c.m_bDiskFull ? 64 * 1024 : RLIM_INFINITY);
			ASSERT_TRUE(rDisk.is_set());
			bExported = doc()->RenderToAvi(sPath.c_str());
		}
		rClick.Stop();

		EXPECT_FALSE(bExported) << "nothing may say it was exported";
		if (!c.m_bDiskFull) {
			EXPECT_TRUE(rClick.m_bClicked);
			EXPECT_LT(rClick.m_iBarAtClick, rClick.m_iBarRange) << "clicked part-way";
		}
		if (c.m_bEarlierFile)
			EXPECT_EQ(rEarlier, read_file(sPath)) << "the earlier export is kept byte for byte";
		else
			EXPECT_FALSE(std::filesystem::exists(sPath));
		EXPECT_EQ(c.m_bEarlierFile ? 1u : 0u, files_in(rFolder)) << "no temporary file is left";

		// Cancelling says nothing; a failure says which file and why.
		EXPECT_EQ(c.m_bDiskFull ? 1 : 0, m_rAnswers.count("AVI Error"));
		for (const DialogAnswersC::ShownS& rShown : m_rAnswers.m_rShown)
			if (rShown.m_sCaption == "AVI Error") {
				EXPECT_NE(std::string::npos, rShown.m_sMessage.find(sPath)) << rShown.m_sMessage;
				EXPECT_NE(std::string::npos, rShown.m_sMessage.find("File too large")) << rShown.m_sMessage;
				EXPECT_NE(std::string::npos, rShown.m_sMessage.find("Nothing was exported.")) << rShown.m_sMessage;
			}
		EXPECT_TRUE(pump_until([] { return progress_window() == nullptr && frame()->IsEnabled(); }));
	}
}
