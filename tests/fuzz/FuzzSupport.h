#pragma once
// What every fuzz target uses: a check that stops the run, so libFuzzer
// keeps the input as a finding, and scratch files of this process.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "common/ByteIO.h"

// Stops the run on a broken rule, naming it.
#define FUZZ_CHECK(bCondition)                                                                                      \
	do {                                                                                                            \
		if (!(bCondition)) {                                                                                        \
			std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #bCondition);                    \
			std::abort();                                                                                           \
		}                                                                                                           \
	} while (0)

// A scratch file of this process, for what the document reads and writes.
inline std::string fuzz_path(const char* szName)
{
	const char* szDir = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
	return std::string(szDir) + "/vk-fuzz-" + std::to_string(getpid()) + "-" + szName;
}
