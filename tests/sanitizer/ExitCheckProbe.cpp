// Ends the way a program of the sanitizer build ends, with the leak check, in
// one of two states:
//   thread-block  a thread stays alive whose block of a run-time loaded
//                 module's thread-local storage lies 16 bytes into a page,
//                 the one address in 256 where the runtime's TLS guess reads
//                 the allocator's chunk header as glibc's; the block holds the
//                 only pointer to some memory. Exits 0 when the check passes.
//   leak          memory with no pointer left to it, which the check must report.
#include <dlfcn.h>
#include <pthread.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

typedef void** (*ThreadBlockFn)();

ThreadBlockFn g_pThreadBlock = nullptr;
int g_aiReport[2];

// Reports whether this thread's block landed at the unlucky address; a thread
// whose block did stays alive to the end, holding memory only through it.
void* look_at_the_block(void*)
{
	void** ppBlock = g_pThreadBlock();
	char cUnlucky = reinterpret_cast<std::uintptr_t>(ppBlock) % 4096 == 16;
	if (cUnlucky)
		ppBlock[0] = std::malloc(100);
	if (write(g_aiReport[1], &cUnlucky, 1) != 1)
		std::abort();
	if (cUnlucky)
		for (;;)
			pause();
	return nullptr;
}

int end_with_a_thread_block_at_the_unlucky_address()
{
	void* pModule = dlopen(VK_THREAD_BLOCK_MODULE, RTLD_NOW);
	if (!pModule) {
		std::fprintf(stderr, "%s\n", dlerror());
		return 2;
	}
	g_pThreadBlock = reinterpret_cast<ThreadBlockFn>(dlsym(pModule, "vk_thread_block"));
	if (!g_pThreadBlock || pipe(g_aiReport) != 0)
		return 2;
	// Each thread's block is a fresh allocation, so the blocks walk through
	// the allocator's chunks and one lands there within a few hundred.
	const int iMaxThreads = 100000;
	for (int i = 1; i <= iMaxThreads; ++i) {
		pthread_t hThread;
		if (pthread_create(&hThread, nullptr, look_at_the_block, nullptr) != 0)
			return 2;
		char cUnlucky = 0;
		if (read(g_aiReport[0], &cUnlucky, 1) != 1)
			return 2;
		if (cUnlucky) {
			std::printf("thread %d has its block 16 bytes into a page\n", i);
			return 0;
		}
		pthread_join(hThread, nullptr);
	}
	std::fprintf(stderr, "no thread's block landed 16 bytes into a page\n");
	return 3;
}

void* volatile g_pDropped = nullptr;

int end_with_a_leak()
{
	g_pDropped = std::malloc(100);
	g_pDropped = nullptr;
	return 0;
}

}

int main(int iArgc, char** ppArgv)
{
	if (iArgc == 2 && std::strcmp(ppArgv[1], "thread-block") == 0)
		return end_with_a_thread_block_at_the_unlucky_address();
	if (iArgc == 2 && std::strcmp(ppArgv[1], "leak") == 0)
		return end_with_a_leak();
	std::fprintf(stderr, "usage: %s thread-block|leak\n", ppArgv[0]);
	return 2;
}
