/*
 * Finds embedded resources by searching a locked list of tables, one for each living
 * VmxResourceTable. FindResourceW returns the address of the matching entry as its handle, and
 * LoadResource returns the same address under another type. The later calls pass a handle through
 * EntryOf, which checks it against the registered entries before it is read. Nothing is copied, so
 * a table's entries and data must outlive their use.
 */
#include "core/Resource.h"

#include "core/CString.h"
#include "core/LastError.h"
#include "core/Module.h"

#include <mutex>
#include <vector>

namespace {

struct Table {
    HMODULE module;
    const VmxResourceEntry* entries;
    size_t count;
};

struct Tables {
    std::mutex lock;
    std::vector<Table> list;
};

Tables& All()
{
    static Tables* t = new Tables; // outlives every module's static destructors
    return *t;
}

// Matches a type or name argument against one side of an entry.
bool Matches(LPCWSTR wanted, WORD id, const char16_t* text)
{
    // A value below 65536 is a number and not an address, so this test must come before wanted is
    // dereferenced.
    if (IS_INTRESOURCE(wanted))
        return !text && id == WORD(reinterpret_cast<ULONG_PTR>(wanted));
    if (wanted[0] == u'#') {
        unsigned value = 0;
        const char16_t* p = wanted + 1;
        if (!*p)
            return false;
        for (; *p; ++p) {
            // The limit is tested before each multiplication, so value stays below 655360 and
            // cannot wrap. "#65536" gets through the loop and fails the range test after it;
            // "#12a" is rejected here.
            if (*p < u'0' || *p > u'9' || value > 0xFFFF)
                return false;
            value = value * 10 + unsigned(*p - u'0');
        }
        return !text && value <= 0xFFFF && id == value;
    }
    return text && CString(text).CompareNoCase(wanted) == 0;
}

HMODULE Resolve(HMODULE module)
{
    return module ? module : GetModuleHandleW(nullptr);
}

// The entry behind a handle, when the handle is one of this module's entries.
const VmxResourceEntry* EntryOf(HMODULE module, const void* handle)
{
    if (!handle)
        return nullptr;
    std::lock_guard<std::mutex> g(All().lock);
    for (const Table& t : All().list) {
        // A null module searches all tables, which LockResource needs because it receives no
        // module.
        if (module && t.module != module)
            continue;
        // Comparing addresses entry by entry means that a foreign handle is not dereferenced.
        for (size_t i = 0; i < t.count; ++i)
            if (&t.entries[i] == handle)
                return &t.entries[i];
    }
    return nullptr;
}

} // namespace

VmxResourceTable::VmxResourceTable(const VmxResourceEntry* entries, size_t count) : m_entries(entries)
{
    std::lock_guard<std::mutex> g(All().lock);
    All().list.push_back({VmxModuleFromAddress(entries), entries, count});
}

VmxResourceTable::~VmxResourceTable()
{
    std::lock_guard<std::mutex> g(All().lock);
    auto& list = All().list;
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->entries == m_entries) {
            list.erase(it);
            // Erasing invalidates the iterator, so the loop must end here.
            break;
        }
    }
}

HRSRC FindResourceW(HMODULE module, LPCWSTR name, LPCWSTR type)
{
    if (!name || !type) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    HMODULE m = Resolve(module);
    std::lock_guard<std::mutex> g(All().lock);
    // Tables are searched in the order of registration, and the first match wins.
    for (const Table& t : All().list) {
        if (t.module != m)
            continue;
        for (size_t i = 0; i < t.count; ++i) {
            const VmxResourceEntry& e = t.entries[i];
            if (Matches(type, e.typeId, e.typeName) && Matches(name, e.nameId, e.name))
                return reinterpret_cast<HRSRC>(const_cast<VmxResourceEntry*>(&e));
        }
    }
    SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    return nullptr;
}

HGLOBAL LoadResource(HMODULE module, HRSRC resource)
{
    const VmxResourceEntry* e = EntryOf(Resolve(module), resource);
    if (!e) {
        SetLastError(ERROR_RESOURCE_DATA_NOT_FOUND);
        return nullptr;
    }
    return reinterpret_cast<HGLOBAL>(const_cast<VmxResourceEntry*>(e));
}

DWORD SizeofResource(HMODULE module, HRSRC resource)
{
    const VmxResourceEntry* e = EntryOf(Resolve(module), resource);
    return e ? e->size : 0;
}

LPVOID LockResource(HGLOBAL resourceData)
{
    const VmxResourceEntry* e = EntryOf(nullptr, resourceData);
    return e ? const_cast<BYTE*>(e->data) : nullptr;
}

BOOL FreeResource(HGLOBAL)
{
    // There is nothing to release, as the handle is the address of a registered entry. On Windows
    // this function reports success with FALSE.
    return FALSE;
}
