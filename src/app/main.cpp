#include "app/Program.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

int main(int argc, char** argv) {
#if defined(__GLIBC__)
    // The software GL driver allocates and frees buffers of some megabytes every frame. With
    // glibc's adaptive thresholds they come back as fresh pages (a page fault per 4 KiB) or are
    // handed back to the system at each free; fixed thresholds keep them in the heap.
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, 256 << 20);
#endif
    return Torvik::App::RunProgram(argc, argv);
}
