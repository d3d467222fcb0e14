#include "platform/engine/LeakReports.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TORVIK_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define TORVIK_ASAN 1
#endif

#ifdef TORVIK_ASAN
#include <dlfcn.h>
#include <link.h>
#endif

namespace Torvik::Engine {

void KeepLoadedLibrariesForLeakReports() {
#ifdef TORVIK_ASAN
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void*) -> int {
            // RTLD_NOLOAD takes a reference only on what is already loaded; RTLD_NODELETE
            // makes a later dlclose leave it mapped. The reference is never dropped: by design.
            if (info->dlpi_name && info->dlpi_name[0]) dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
            return 0;
        },
        nullptr);
#endif
}

}  // namespace Torvik::Engine
