/*
 * Passes shell requests to a replaceable callback and reports the fonts folder. The callback sits
 * in one locked, process-wide slot, which VmxSetShellSink swaps and ShellExecuteW reads. A static
 * object registers the folder function during static initialization.
 */
#include "core/Shell.h"

#include "core/FontsStore.h"
#include "core/Module.h"

#include <cstdio>
#include <cstring>
#include <mutex>

namespace {

struct SinkSlot {
    std::mutex lock;
    VmxShellSink sink;
};

SinkSlot& Slot()
{
    static SinkSlot* s = new SinkSlot;
    return *s;
}

const struct RegisterShFolder {
    RegisterShFolder()
    {
        VmxRegisterSystemModule(u"SHFolder.dll", {{"SHGetFolderPathW", reinterpret_cast<FARPROC>(&SHGetFolderPathW)}});
    }
} s_registerShFolder;

} // namespace

VmxShellSink VmxSetShellSink(VmxShellSink sink)
{
    std::lock_guard<std::mutex> g(Slot().lock);
    std::swap(Slot().sink, sink);
    return sink;
}

HINSTANCE ShellExecuteW(HWND, LPCWSTR verb, LPCWSTR file, LPCWSTR parameters, LPCWSTR directory, int show)
{
    VmxShellRequest request{CString(verb), CString(file), CString(parameters), CString(directory), show};
    VmxShellSink sink;
    {
        std::lock_guard<std::mutex> g(Slot().lock);
        // Copied so that the sink runs without the lock; a sink that itself calls ShellExecuteW
        // would otherwise deadlock.
        sink = Slot().sink;
    }
    BOOL ok = TRUE;
    if (sink)
        ok = sink(request);
    else
        std::fprintf(stderr, "[shell] %s %s\n", request.verb.ToUtf8().c_str(), request.file.ToUtf8().c_str());
    return reinterpret_cast<HINSTANCE>(ok ? 42 : 2);
}

HRESULT SHGetFolderPathW(HWND, int csidl, HANDLE, DWORD, LPWSTR path)
{
    if (!path)
        return E_INVALIDARG;
    // The bits above the low byte carry flags such as CSIDL_FLAG_CREATE (0x8000) and are ignored,
    // so 0x8014 is accepted.
    if ((csidl & 0xFF) != CSIDL_FONTS)
        return E_INVALIDARG;
    CString folder = VmxFontsFolder();
    // The terminator must fit as well, so the longest accepted folder has 259 characters.
    if (!VmxEnsureFontsStore() || folder.GetLength() >= MAX_PATH)
        return E_FAIL;
    std::memcpy(path, folder.GetString(), (size_t(folder.GetLength()) + 1) * sizeof(WCHAR));
    return S_OK;
}
