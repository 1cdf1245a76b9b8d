/*
 * Settles which rotation an evaluation uses: a process-wide choice, computed once from the
 * processor and the environment, which a scope object can override for its own thread.
 */
#include "SeriesRotation.h"

#include "SineMethod.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

thread_local bool rotationInUse = false;
thread_local SeriesRotation rotationOnThisThread = SeriesRotation::Off;

bool Avx512Supported()
{
#if defined(__x86_64__) || defined(__i386__)
    return __builtin_cpu_supports("avx512f");
#else
    return false;
#endif
}

bool IsSetTo(const char* name, const char* value)
{
    const char* setting = std::getenv(name);
    return setting != nullptr && std::strcmp(setting, value) == 0;
}

} // namespace

SeriesRotation WidestSupportedRotation()
{
    if (!KernelSineSupported())
        return SeriesRotation::Off;
    return Avx512Supported() ? SeriesRotation::Vectors512 : SeriesRotation::Vectors256;
}

SeriesRotation ActiveSeriesRotation()
{
    static const SeriesRotation rotation = [] {
        if (ActiveSineMethod() == SineMethod::Library || IsSetTo("SINUSCRIBE_ROTATION", "off"))
            return SeriesRotation::Off;
        const SeriesRotation widest = WidestSupportedRotation();
        // The enumerators rise with vector width, so min lets "256" lower Vectors512 but not raise
        // Off.
        if (IsSetTo("SINUSCRIBE_ROTATION", "256"))
            return std::min(widest, SeriesRotation::Vectors256);
        return widest;
    }();
    return rotation;
}

SeriesRotation CurrentSeriesRotation()
{
    return rotationInUse ? rotationOnThisThread : ActiveSeriesRotation();
}

// Both thread-locals are saved before they change, so a nested scope gives the outer one's
// rotation back. Scopes must therefore end in reverse order, on the thread that began them.
SeriesRotationInUse::SeriesRotationInUse(SeriesRotation rotation)
    : m_previous(rotationOnThisThread), m_bHadPrevious(rotationInUse)
{
    rotationInUse = true;
    // The limit is the processor's, not ActiveSeriesRotation's, so a scope can use rotation even
    // where the environment turned it off.
    rotationOnThisThread = std::min(rotation, WidestSupportedRotation());
}

SeriesRotationInUse::~SeriesRotationInUse()
{
    rotationInUse = m_bHadPrevious;
    rotationOnThisThread = m_previous;
}
