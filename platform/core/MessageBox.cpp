/*
 * Routes message boxes to one process-wide sink guarded by a mutex, or to standard error with an
 * automatic answer when no sink is set.
 */
#include "core/MessageBox.h"

#include "core/Profile.h"

#include <cstdio>
#include <mutex>

namespace {

struct SinkSlot {
    std::mutex lock;
    VmxMessageBoxSink sink;
};

SinkSlot& Slot()
{
    static SinkSlot* s = new SinkSlot;
    return *s;
}

int FirstButton(UINT type)
{
    // The mask drops the icon bits: MB_YESNO | MB_ICONHAND is 0x14, which masks to 4 and gives
    // IDYES.
    switch (type & MB_TYPEMASK) {
    case MB_ABORTRETRYIGNORE: return IDABORT;
    case MB_YESNOCANCEL:
    case MB_YESNO: return IDYES;
    case MB_RETRYCANCEL: return IDRETRY;
    default: return IDOK;
    }
}

} // namespace

VmxMessageBoxSink VmxSetMessageBoxSink(VmxMessageBoxSink sink)
{
    std::lock_guard<std::mutex> g(Slot().lock);
    std::swap(Slot().sink, sink);
    return sink;
}

int MessageBoxW(HWND, LPCWSTR text, LPCWSTR caption, UINT type)
{
    VmxMessageBox box{CString(text), CString(caption), type};
    VmxMessageBoxSink sink;
    {
        // Copying the sink lets it run without the lock, so it may show another box or install a
        // new sink without deadlock.
        std::lock_guard<std::mutex> g(Slot().lock);
        sink = Slot().sink;
    }
    if (sink)
        return sink(box);
    std::fprintf(stderr, "[message box] %s\n", box.text.ToUtf8().c_str());
    return FirstButton(type);
}

int AfxMessageBox(LPCWSTR text, UINT type, UINT)
{
    return MessageBoxW(nullptr, text, AfxGetApp()->m_pszAppName, type);
}
