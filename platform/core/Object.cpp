/*
 * Implements run-time class checks and a process-wide list of classes that can be found by name.
 * An AFX_CLASSINIT object adds its class when its module loads and removes it on unload, and
 * FromName searches the list module by module. Classes declared with IMPLEMENT_DYNAMIC alone
 * create no such object, so the macro gives them type checks but no lookup by name.
 */
#include "core/Object.h"

#include "core/CString.h"
#include "core/ExtensionModule.h"
#include "core/Module.h"

#include <cstring>
#include <mutex>
#include <vector>

namespace {

struct ClassEntry {
    const CRuntimeClass* cls;
    HMODULE module;
};

struct Classes {
    std::mutex lock;
    std::vector<ClassEntry> list;
};

Classes& All()
{
    static Classes* c = new Classes; // outlives every module's static destructors
    return *c;
}

} // namespace

const CRuntimeClass CObject::classCObject = {"CObject", int(sizeof(CObject)), 0xFFFF, nullptr, nullptr};

CObject::~CObject() = default;
const CRuntimeClass* CObject::GetRuntimeClass() const
{
    return RUNTIME_CLASS(CObject);
}
void CObject::Serialize(CArchive&) {}

BOOL CObject::IsKindOf(const CRuntimeClass* cls) const
{
    return GetRuntimeClass()->IsDerivedFrom(cls);
}

BOOL CObject::IsSerializable() const
{
    return GetRuntimeClass()->m_wSchema != 0xFFFF;
}

CObject* CRuntimeClass::CreateObject() const
{
    return m_pfnCreateObject ? m_pfnCreateObject() : nullptr;
}

BOOL CRuntimeClass::IsDerivedFrom(const CRuntimeClass* base) const
{
    // The walk starts at the class itself, so a class counts as derived from itself.
    for (const CRuntimeClass* c = this; c; c = c->m_pBaseClass)
        if (c == base)
            return TRUE;
    return FALSE;
}

const CRuntimeClass* CRuntimeClass::FromName(LPCSTR name)
{
    if (!name)
        return nullptr;
    std::vector<HMODULE> modules = VmxChainModules();
    modules.push_back(VmxModuleFromAddress(&CObject::classCObject)); // the platform's own classes
    std::lock_guard<std::mutex> g(All().lock);
    // The outer loop runs over modules, so their order decides between equal names: a chained
    // module's class wins over the platform's.
    for (HMODULE m : modules)
        for (const ClassEntry& e : All().list)
            if (e.module == m && std::strcmp(e.cls->m_lpszClassName, name) == 0)
                return e.cls;
    return nullptr;
}

const CRuntimeClass* CRuntimeClass::FromName(LPCWSTR name)
{
    return name ? FromName(CString(name).ToUtf8().c_str()) : nullptr;
}

CObject* CRuntimeClass::CreateObject(LPCSTR name)
{
    const CRuntimeClass* cls = FromName(name);
    return cls ? cls->CreateObject() : nullptr;
}

AFX_CLASSINIT::AFX_CLASSINIT(const CRuntimeClass* cls) : m_class(cls)
{
    std::lock_guard<std::mutex> g(All().lock);
    // The module is taken from the descriptor's own address, which ties the class to the binary
    // that defines it.
    All().list.push_back({cls, VmxModuleFromAddress(cls)});
}

AFX_CLASSINIT::~AFX_CLASSINIT()
{
    std::lock_guard<std::mutex> g(All().lock);
    auto& list = All().list;
    for (auto it = list.begin(); it != list.end(); ++it) {
        // Matching by pointer removes just this class, even if another module registered the same
        // name; leaving it would keep a pointer into unloaded memory.
        if (it->cls == m_class) {
            list.erase(it);
            break;
        }
    }
}
