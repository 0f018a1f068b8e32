// Leak checking in sanitizer builds: fontconfig keeps memory from parsing its configuration
// that no caller can free; that is not a leak of this system's code.
#include "core/WinTypes.h"

extern "C" VMX_EXPORT const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n";
}
