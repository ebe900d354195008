#include "support/gl_drivers.h"

#include <dlfcn.h>

#include <cstdlib>

#include <initializer_list>

namespace testing_support {

void PinGlDrivers() {
    static const bool pinned = [] {
        // Mesa's shader cache writes from a thread of its own, which may still be going when the leak checker
        // stops every thread at exit and then trips it up; the tests have no use for the cache.
        setenv("MESA_SHADER_CACHE_DISABLE", "true", 0);
        for (const char* lib : {"libGL.so.1", "libEGL.so.1", "libEGL_mesa.so.0", "libGLX_mesa.so.0",
                                "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so"})
            dlopen(lib, RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
        return true;
    }();
    (void)pinned;
}

}  // namespace testing_support
