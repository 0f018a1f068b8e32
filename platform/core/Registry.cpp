/*
 * Serves the list of fonts as a snapshot taken at opening time. RegOpenKeyExW reads the rows into
 * a heap object and returns its address as the handle, RegEnumValueW copies out one row by index,
 * and RegCloseKey frees the object. A locked set of open keys decides which handles are valid.
 */
#include "core/Registry.h"

#include "core/FontsStore.h"
#include "core/LastError.h"

#include <cstring>
#include <mutex>
#include <set>
#include <vector>

namespace {

struct Key {
    std::vector<VmxFontRow> rows;
};

struct OpenKeys {
    std::mutex lock;
    std::set<Key*> keys;
};

OpenKeys& Open()
{
    static OpenKeys* k = new OpenKeys;
    return *k;
}

// Compares the handle by address without dereferencing it, so a value that is not in the set gives
// null. The lock covers the lookup, not the later use of the rows.
Key* Find(HKEY key)
{
    std::lock_guard<std::mutex> g(Open().lock);
    auto* k = reinterpret_cast<Key*>(key);
    return Open().keys.count(k) ? k : nullptr;
}

} // namespace

LONG RegOpenKeyExW(HKEY key, LPCWSTR subKey, DWORD, REGSAM, PHKEY result)
{
    if (!result)
        return ERROR_INVALID_PARAMETER;
    *result = nullptr;
    CString path(subKey);
    path.Trim(u'\\');
    if (key != HKEY_LOCAL_MACHINE || path.CompareNoCase(u"SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\Fonts") != 0)
        return ERROR_FILE_NOT_FOUND;
    if (!VmxEnsureFontsStore())
        return ERROR_FILE_NOT_FOUND;
    auto* k = new Key{VmxReadFontRows()};
    std::lock_guard<std::mutex> g(Open().lock);
    Open().keys.insert(k);
    *result = reinterpret_cast<HKEY>(k);
    return ERROR_SUCCESS;
}

LONG RegEnumValueW(HKEY key, DWORD index, LPWSTR name, LPDWORD nameLength, LPDWORD, LPDWORD type, LPBYTE data,
                   LPDWORD dataLength)
{
    Key* k = Find(key);
    if (!k)
        return ERROR_INVALID_HANDLE;
    if (!name || !nameLength)
        return ERROR_INVALID_PARAMETER;
    if (index >= k->rows.size())
        return ERROR_NO_MORE_ITEMS;
    const VmxFontRow& row = k->rows[index];
    DWORD nameUnits = DWORD(row.name.GetLength());
    // Counts bytes with the terminator: a file name of 9 characters needs (9 + 1) * 2 = 20.
    DWORD dataBytes = (DWORD(row.file.GetLength()) + 1) * sizeof(WCHAR);
    // The terminator must fit too, so a name of 5 characters needs a length of at least 6.
    if (*nameLength <= nameUnits)
        return ERROR_MORE_DATA;
    // Both size checks come before the first copy, so a call that fails here leaves the name
    // buffer untouched.
    if (data && dataLength && *dataLength < dataBytes) {
        *dataLength = dataBytes;
        return ERROR_MORE_DATA;
    }
    std::memcpy(name, row.name.GetString(), (nameUnits + 1) * sizeof(WCHAR));
    *nameLength = nameUnits;
    if (type)
        *type = REG_SZ;
    if (data && dataLength)
        std::memcpy(data, row.file.GetString(), dataBytes);
    if (dataLength)
        *dataLength = dataBytes;
    return ERROR_SUCCESS;
}

LONG RegCloseKey(HKEY key)
{
    std::lock_guard<std::mutex> g(Open().lock);
    auto* k = reinterpret_cast<Key*>(key);
    // Erasing first makes a second close of the same handle fail here instead of deleting the
    // object twice.
    if (!Open().keys.erase(k))
        return ERROR_INVALID_HANDLE;
    delete k;
    return ERROR_SUCCESS;
}
