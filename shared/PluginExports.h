// What the plug-ins' five plain exports do; each plug-in defines the exports themselves (they
// name its own object and texts) as one-line calls of these. No exception leaves them: a
// failure becomes the null result. The ordinal table of the exports is defined here once.
#pragma once
#include "ExportText.h"

#include "core/Exception.h"
#include "core/WinTypes.h"

// The plug-in's toolbar bitmap resource `id`, found through the module's resource chain; null
// when it is missing or cannot be made.
HBITMAP LoadToolbarBitmap(UINT id);

// A new default object, or null when its constructor throws.
template <typename Object> Object* CreateObjectNoThrow()
{
    try {
        return new Object;
    } catch (CException* e) {
        e->Delete();
    } catch (...) {
    }
    return nullptr;
}

// Deletes the object (null is allowed); an exception from its destructor is swallowed.
template <typename Object> void DeleteObjectNoThrow(Object* object)
{
    try {
        delete object;
    } catch (CException* e) {
        e->Delete();
    } catch (...) {
    }
}
