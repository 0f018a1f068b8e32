// Modules: a module handle is the load address of an ELF object (the program, a plug-in, the
// platform library), or the handle of a "system module" that the platform provides in place of
// a Windows DLL (for instance "SHFolder.dll"), whose exports are functions of the platform.
// LoadLibraryW runs dlopen; a module's DllMain runs from VMX_DLL_ENTRY_POINT while it loads.
#pragma once
#include "core/CString.h"
#include "core/WinTypes.h"

#include <initializer_list>

#define DLL_PROCESS_DETACH 0
#define DLL_PROCESS_ATTACH 1
#define DLL_THREAD_ATTACH 2
#define DLL_THREAD_DETACH 3

using FARPROC = void (*)();

HMODULE GetModuleHandleW(LPCWSTR moduleName);
// Copies the module's full path by the Windows rule: at most size - 1 characters and a null;
// returns the length copied, or `size` (last error ERROR_INSUFFICIENT_BUFFER) when it was cut.
DWORD GetModuleFileNameW(HMODULE module, LPWSTR fileName, DWORD size);
// A system module by its name (letter case ignored), else dlopen of the path. Null when the
// library cannot be loaded or its DllMain refused the attach.
HMODULE LoadLibraryW(LPCWSTR fileName);
BOOL FreeLibrary(HMODULE module);
// An export by name, or by ordinal (MAKEINTRESOURCEA) through the module's ordinal table.
FARPROC GetProcAddress(HMODULE module, LPCSTR procName);

// The module that holds an address (code or data); null for an address outside every module.
HMODULE VmxModuleFromAddress(const void* address);
// The module's full path (empty when unknown).
CString VmxModuleFileName(HMODULE module);

// A platform function standing for an export of a Windows DLL.
struct VmxSystemProc {
    const char* name;
    FARPROC proc;
};
// Makes LoadLibraryW(name) succeed with a module whose GetProcAddress finds these functions.
// Registering a name again adds to (or replaces) its functions.
void VmxRegisterSystemModule(LPCWSTR name, std::initializer_list<VmxSystemProc> procs);

// The ordinal table of a module's plain exports, exported as data under this symbol name
// (VmxExportOrdinals, an array ending with ordinal 0).
struct VmxExportOrdinal {
    WORD ordinal;
    const char* name;
};
#define VMX_EXPORT_ORDINALS_SYMBOL "VmxExportOrdinals"

// Calls a module's DllMain with DLL_PROCESS_ATTACH while the module's static objects are built
// and with DLL_PROCESS_DETACH when they are destroyed. The result of the attach is kept: a
// module whose DllMain answered FALSE is unloaded again by LoadLibraryW.
class VmxDllEntry {
public:
    using Fn = BOOL (*)(HINSTANCE, DWORD, LPVOID);
    explicit VmxDllEntry(Fn dllMain);
    ~VmxDllEntry();
    VmxDllEntry(const VmxDllEntry&) = delete;
    VmxDllEntry& operator=(const VmxDllEntry&) = delete;

private:
    Fn m_fn;
    HINSTANCE m_hInstance;
};
#define VMX_DLL_ENTRY_POINT(dllMain) static VmxDllEntry vmx_dllEntry_##dllMain(dllMain)

// FALSE when the module's DllMain refused the attach; TRUE otherwise (also for modules without
// a DllMain).
BOOL VmxModuleAttached(HMODULE module);
