#include "SineMethod.h"

#include <cstdlib>
#include <cstring>

bool KernelSineSupported()
{
#if defined(__x86_64__) || defined(__i386__)
    return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma");
#else
    return false;
#endif
}

SineMethod ActiveSineMethod()
{
    // The processor and the environment do not change while the program runs,
    // so the repaint and every single evaluation keep the same sine.
    static const SineMethod method = [] {
        const char* forced = std::getenv("SINUSCRIBE_SINE");
        if (forced != nullptr && std::strcmp(forced, "library") == 0)
            return SineMethod::Library;
        return KernelSineSupported() ? SineMethod::Kernel : SineMethod::Library;
    }();
    return method;
}
