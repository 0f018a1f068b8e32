/*
 * Constructs a std::recursive_mutex inside the raw storage of each critical section, so
 * initialization must come before the first enter and deletion after the last leave.
 */
#include "core/Sync.h"

#include <new>

namespace {
std::recursive_mutex& Mutex(LPCRITICAL_SECTION cs)
{
    return *std::launder(reinterpret_cast<std::recursive_mutex*>(cs->storage));
}
} // namespace

void InitializeCriticalSection(LPCRITICAL_SECTION cs)
{
    new (cs->storage) std::recursive_mutex;
    cs->initialized = true;
}

void DeleteCriticalSection(LPCRITICAL_SECTION cs)
{
    // The flag turns a repeated delete into a no-op.
    if (!cs->initialized)
        return;
    Mutex(cs).~recursive_mutex();
    cs->initialized = false;
}

void EnterCriticalSection(LPCRITICAL_SECTION cs)
{
    Mutex(cs).lock();
}
void LeaveCriticalSection(LPCRITICAL_SECTION cs)
{
    Mutex(cs).unlock();
}
