// The Ogg Vorbis decoder itself: Debian's libstb-dev's stb_vorbis, compiled once here. It is
// written in C and compiles as C++; its own warnings are not ours to fix.
#include <stb/stb_vorbis.h>
