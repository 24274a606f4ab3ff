// A module with thread-local storage, loaded at run time as the graphics
// driver's libraries are: each thread's block of it is allocated on its first
// use, with the allocator of the sanitizer build.
static thread_local void* t_apBlock[3];

extern "C" __attribute__((visibility("default"))) void** vk_thread_block()
{
	return t_apBlock;
}
