#pragma once
// libsndfile 1.2.0 (Debian 12) leaks its Vorbis state, about 6 kB, when it
// fails to open a cut Ogg Vorbis file: its Ogg Vorbis open calls
// vorbis_info_init and never frees what that made. The library's own
// functions are unnamed in its stripped build, so the leak is known by the
// Vorbis function that allocates it.
#define VK_SNDFILE_LEAK_SUPPRESSION "leak:vorbis_info_init\n"
