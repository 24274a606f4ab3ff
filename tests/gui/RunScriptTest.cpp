// The README's run command starts the program: scripts/run.sh builds it and
// starts it from its run folder; its main window shows on the display.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

#include "XDisplay.h"
#include "common/TempDir.h"

TEST(RunScript, StartsTheProgram)
{
	TempDir rDir;
	const std::string sLog = rDir.file("run.log");
	const pid_t iChild = fork();
	ASSERT_GE(iChild, 0);
	if (iChild == 0) {
		// A group of its own, so the program it becomes can be ended with it.
		setpgid(0, 0);
		setenv("XDG_CONFIG_HOME", rDir.file("config").c_str(), 1);
		setenv("XDG_DATA_HOME", rDir.file("data").c_str(), 1);
		const int iLog = open(sLog.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
		dup2(iLog, 1);
		dup2(iLog, 2);
		execl("/bin/bash", "bash", VK_SOURCE_DIR "/scripts/run.sh", (char*)nullptr);
		_exit(127);
	}
	setpgid(iChild, iChild);
	const std::string sShown = WaitForTopLevelWindow({ "Vilkor - Qurno Vilkoret" }, (long)iChild, 600000);
	kill(-iChild, SIGTERM);
	int iStatus = 0;
	waitpid(iChild, &iStatus, 0);
	std::ifstream rIn(sLog);
	EXPECT_FALSE(sShown.empty()) << std::string(std::istreambuf_iterator<char>(rIn), std::istreambuf_iterator<char>());
}
