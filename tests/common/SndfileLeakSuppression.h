#pragma once
// libsndfile 1.2.0 (Debian 12) leaks its Vorbis state, about 6 kB, when it
// fails to open a cut Ogg Vorbis file: its Ogg Vorbis open calls
// vorbis_info_init and never frees what that made. Matched by the Vorbis
// library's file name as well as by the function: the module of a frame is
// known without a symbolizer, its function name is not.
#define VK_SNDFILE_LEAK_SUPPRESSION "leak:libvorbis.so\nleak:vorbis_info_init\n"
