/*
 * Emulates the Windows module calls on top of the ELF dynamic loader. A handle is either an
 * object's load address or the address of a SystemModule entry, so the lookups try the system
 * modules first and turn to the loader only when none matches. One registry, under one mutex,
 * holds the system modules, the DllMain results and the dlopen handles that FreeLibrary must
 * close. That mutex is not recursive, and VmxDllEntry takes it while a library loads or unloads,
 * so dlopen and dlclose of a plug-in must run with it released.
 */
#include "core/Module.h"

#include "core/LastError.h"
#include "core/Resource.h"

#include <algorithm>
#include <cstring>
#include <dlfcn.h>
#include <link.h>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// The last level of a path, split at "/" or "\".
const char16_t* PathBaseName(const CString& path)
{
    const char16_t* s = path.GetString();
    const char16_t* base = s;
    for (const char16_t* p = s; *p; ++p)
        if (*p == u'/' || *p == u'\\')
            base = p + 1;
    return base;
}

// The entry's own address serves as its HMODULE. The registry holds entries through unique_ptr, so
// handles stay valid when the vector reallocates.
struct SystemModule {
    CString name;
    std::map<std::string, FARPROC> procs;
};

struct Registry {
    std::mutex lock;
    std::vector<std::unique_ptr<SystemModule>> systemModules;
    std::map<HMODULE, BOOL> attached;
    // dlopen handles of the modules LoadLibraryW loaded, one per LoadLibraryW call.
    std::multimap<HMODULE, void*> loaded;
};

Registry& Reg()
{
    static Registry* r = new Registry; // outlives every module's static destructors
    return *r;
}

// Both overloads walk the registry without locking; the caller must hold Reg().lock. The handle is
// only compared, never dereferenced, so an ELF load address can be passed in.
SystemModule* FindSystemModule(HMODULE h)
{
    for (auto& m : Reg().systemModules)
        if (reinterpret_cast<HMODULE>(m.get()) == h)
            return m.get();
    return nullptr;
}

// Only the last path level is compared, so a system module is found whatever folder precedes its
// name.
SystemModule* FindSystemModule(const CString& name)
{
    CString base(PathBaseName(name));
    for (auto& m : Reg().systemModules)
        if (m->name.CompareNoCase(base) == 0)
            return m.get();
    return nullptr;
}

HMODULE BaseOfHandle(void* handle)
{
    struct link_map* lm = nullptr;
    if (!handle || dlinfo(handle, RTLD_DI_LINKMAP, &lm) != 0 || !lm)
        return nullptr;
    // l_ld points at the dynamic section, which lies inside the mapped object, so dladdr can turn
    // it into the load address. l_addr would not do: it is an offset, and is 0 for a program
    // linked at a fixed address.
    return VmxModuleFromAddress(lm->l_ld);
}

// Resolved once and kept. The dlclose only gives back the reference taken by dlopen; the program
// itself stays loaded.
HMODULE MainModule()
{
    static HMODULE main = [] {
        void* self = dlopen(nullptr, RTLD_NOW);
        HMODULE h = BaseOfHandle(self);
        if (self)
            dlclose(self);
        return h;
    }();
    return main;
}

} // namespace

HMODULE VmxModuleFromAddress(const void* address)
{
    Dl_info info{};
    if (!address || !dladdr(address, &info))
        return nullptr;
    return static_cast<HMODULE>(info.dli_fbase);
}

CString VmxModuleFileName(HMODULE module)
{
    if (!module || module == MainModule()) {
        char buf[4096];
        // readlink adds no terminating null, so the string is built from the returned length.
        ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
        return n > 0 ? CString::FromUtf8(std::string_view(buf, size_t(n))) : CString();
    }
    {
        std::lock_guard<std::mutex> g(Reg().lock);
        if (SystemModule* sys = FindSystemModule(module))
            return sys->name;
    }
    Dl_info info{};
    // The last test rejects an address that lies inside a module but is not its load address, and
    // so is no handle.
    if (!dladdr(module, &info) || !info.dli_fname || info.dli_fbase != module)
        return CString();
    char* full = realpath(info.dli_fname, nullptr);
    CString path = CString::FromUtf8(full ? full : info.dli_fname);
    std::free(full);
    return path;
}

HMODULE GetModuleHandleW(LPCWSTR moduleName)
{
    if (!moduleName)
        return MainModule();
    CString name(moduleName);
    {
        std::lock_guard<std::mutex> g(Reg().lock);
        if (SystemModule* sys = FindSystemModule(name))
            return reinterpret_cast<HMODULE>(sys);
    }
    struct Search {
        CString base;
        HMODULE found = nullptr;
    } search{PathBaseName(name)};
    // Compares base names without letter case, so the folder in moduleName plays no part. Objects
    // with an empty name, such as the main program, are skipped. The address of the first PT_LOAD
    // segment is converted to the load address, and returning 1 ends the walk.
    dl_iterate_phdr(
        [](struct dl_phdr_info* info, size_t, void* data) {
            auto* s = static_cast<Search*>(data);
            if (!info->dlpi_name || !*info->dlpi_name)
                return 0;
            CString path = CString::FromUtf8(info->dlpi_name);
            if (CString(PathBaseName(path)).CompareNoCase(s->base) != 0)
                return 0;
            for (int i = 0; i < info->dlpi_phnum; ++i) {
                if (info->dlpi_phdr[i].p_type == PT_LOAD) {
                    s->found = VmxModuleFromAddress(
                        reinterpret_cast<const void*>(info->dlpi_addr + info->dlpi_phdr[i].p_vaddr));
                    return 1;
                }
            }
            return 0;
        },
        &search);
    if (!search.found)
        SetLastError(ERROR_MOD_NOT_FOUND);
    return search.found;
}

DWORD GetModuleFileNameW(HMODULE module, LPWSTR fileName, DWORD size)
{
    if (!fileName || size == 0) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    CString path = VmxModuleFileName(module);
    if (path.IsEmpty()) {
        fileName[0] = 0;
        SetLastError(ERROR_MOD_NOT_FOUND);
        return 0;
    }
    DWORD len = DWORD(path.GetLength());
    // One place is kept for the null. With size 5, a path of 4 characters fits and returns 4; one
    // of 10 is cut to 4 characters and returns 5.
    DWORD copy = std::min(len, size - 1);
    std::memcpy(fileName, path.GetString(), copy * sizeof(WCHAR));
    fileName[copy] = 0;
    if (copy < len) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return size;
    }
    SetLastError(ERROR_SUCCESS);
    return len;
}

HMODULE LoadLibraryW(LPCWSTR fileName)
{
    if (!fileName || !*fileName) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    CString name(fileName);
    {
        std::lock_guard<std::mutex> g(Reg().lock);
        if (SystemModule* sys = FindSystemModule(name))
            return reinterpret_cast<HMODULE>(sys);
    }
    // Static objects of the library are built inside this call, so a VmxDllEntry there has already
    // stored its DllMain result when VmxModuleAttached asks for it below.
    void* handle = dlopen(name.ToUtf8().c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        SetLastError(ERROR_MOD_NOT_FOUND);
        return nullptr;
    }
    HMODULE base = BaseOfHandle(handle);
    if (!base || !VmxModuleAttached(base)) {
        dlclose(handle);
        SetLastError(ERROR_DLL_INIT_FAILED);
        return nullptr;
    }
    std::lock_guard<std::mutex> g(Reg().lock);
    // Each successful call adds an entry, even for a module already loaded, so every LoadLibraryW
    // needs its own FreeLibrary.
    Reg().loaded.emplace(base, handle);
    return base;
}

BOOL FreeLibrary(HMODULE module)
{
    void* handle = nullptr;
    {
        std::lock_guard<std::mutex> g(Reg().lock);
        // System modules are never unloaded, so freeing one succeeds and changes nothing.
        if (FindSystemModule(module))
            return TRUE;
        auto it = Reg().loaded.find(module);
        if (it == Reg().loaded.end()) {
            SetLastError(ERROR_INVALID_HANDLE);
            return FALSE;
        }
        handle = it->second;
        Reg().loaded.erase(it);
    }
    // Runs after the lock is released, because unloading may destroy a VmxDllEntry, whose
    // destructor locks the registry.
    return dlclose(handle) == 0;
}

FARPROC GetProcAddress(HMODULE module, LPCSTR procName)
{
    if (!module || !procName) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    {
        std::lock_guard<std::mutex> g(Reg().lock);
        if (SystemModule* sys = FindSystemModule(module)) {
            if (IS_INTRESOURCE(procName))
                return nullptr;
            auto it = sys->procs.find(procName);
            if (it == sys->procs.end()) {
                SetLastError(ERROR_PROC_NOT_FOUND);
                return nullptr;
            }
            return it->second;
        }
    }
    void* handle = nullptr;
    if (module == MainModule()) {
        handle = dlopen(nullptr, RTLD_NOW);
    } else {
        CString path = VmxModuleFileName(module);
        // RTLD_NOLOAD yields a handle only if the module is already loaded, so a lookup never
        // loads anything. It still adds a reference, which the dlclose below gives back.
        if (!path.IsEmpty())
            handle = dlopen(path.ToUtf8().c_str(), RTLD_NOW | RTLD_NOLOAD);
    }
    if (!handle) {
        SetLastError(ERROR_MOD_NOT_FOUND);
        return nullptr;
    }
    std::string name;
    // A pointer value that fits in 16 bits is an ordinal, not a string. An ordinal missing from
    // the table leaves the name empty and ends in ERROR_PROC_NOT_FOUND.
    if (IS_INTRESOURCE(procName)) {
        WORD ordinal = WORD(reinterpret_cast<ULONG_PTR>(procName));
        auto* table = static_cast<const VmxExportOrdinal*>(dlsym(handle, VMX_EXPORT_ORDINALS_SYMBOL));
        for (; table && table->ordinal; ++table)
            if (table->ordinal == ordinal)
                name = table->name;
    } else {
        name = procName;
    }
    void* sym = name.empty() ? nullptr : dlsym(handle, name.c_str());
    // Only the module's own definition counts, not one that a library it uses provides.
    if (sym && VmxModuleFromAddress(sym) != module)
        sym = nullptr;
    dlclose(handle);
    if (!sym)
        SetLastError(ERROR_PROC_NOT_FOUND);
    return reinterpret_cast<FARPROC>(sym);
}

void VmxRegisterSystemModule(LPCWSTR name, std::initializer_list<VmxSystemProc> procs)
{
    std::lock_guard<std::mutex> g(Reg().lock);
    CString n(name);
    SystemModule* sys = FindSystemModule(n);
    if (!sys) {
        Reg().systemModules.push_back(std::make_unique<SystemModule>());
        sys = Reg().systemModules.back().get();
        sys->name = n;
    }
    for (const VmxSystemProc& p : procs)
        sys->procs[p.name] = p.proc;
}

BOOL VmxModuleAttached(HMODULE module)
{
    std::lock_guard<std::mutex> g(Reg().lock);
    auto it = Reg().attached.find(module);
    // Modules without a VmxDllEntry have no record and count as attached.
    return it == Reg().attached.end() ? TRUE : it->second;
}

VmxDllEntry::VmxDllEntry(Fn dllMain)
    : m_fn(dllMain), m_hInstance(VmxModuleFromAddress(reinterpret_cast<const void*>(dllMain)))
{
    // DllMain runs before the lock is taken, so it can call the module functions here without
    // deadlock.
    BOOL ok = m_fn ? m_fn(m_hInstance, DLL_PROCESS_ATTACH, nullptr) : TRUE;
    std::lock_guard<std::mutex> g(Reg().lock);
    Reg().attached[m_hInstance] = ok;
}

VmxDllEntry::~VmxDllEntry()
{
    if (m_fn)
        m_fn(m_hInstance, DLL_PROCESS_DETACH, nullptr);
    std::lock_guard<std::mutex> g(Reg().lock);
    Reg().attached.erase(m_hInstance);
}
