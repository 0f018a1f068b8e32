// The class library's string collections: CStringArray and CMapStringToString.
#pragma once
#include "core/CString.h"

#include <memory>
#include <vector>

// Iteration cursor of the class library's collections; null ends an iteration.
struct __POSITION {};
using POSITION = __POSITION*;

class CStringArray {
public:
    int GetSize() const { return int(m_items.size()); }
    int GetCount() const { return int(m_items.size()); }
    int GetUpperBound() const { return int(m_items.size()) - 1; }
    bool IsEmpty() const { return m_items.empty(); }
    void SetSize(int n) { m_items.resize(size_t(n < 0 ? 0 : n)); }
    int Add(const CString& s)
    {
        m_items.push_back(s);
        return int(m_items.size()) - 1;
    }
    int Append(const CStringArray& other);
    void Copy(const CStringArray& other) { m_items = other.m_items; }
    const CString& GetAt(int i) const { return m_items.at(size_t(i)); }
    CString& ElementAt(int i) { return m_items.at(size_t(i)); }
    void SetAt(int i, const CString& s) { m_items.at(size_t(i)) = s; }
    void SetAtGrow(int i, const CString& s);
    const CString& operator[](int i) const { return m_items.at(size_t(i)); }
    CString& operator[](int i) { return m_items.at(size_t(i)); }
    void InsertAt(int i, const CString& s, int count = 1);
    void RemoveAt(int i, int count = 1);
    void RemoveAll() { m_items.clear(); }
    std::vector<CString>::const_iterator begin() const { return m_items.begin(); }
    std::vector<CString>::const_iterator end() const { return m_items.end(); }

private:
    std::vector<CString> m_items;
};

// A text-to-text hash map that iterates in the class library's order: buckets in index order,
// each bucket newest entry first, keys hashed as nHash = nHash * 33 + unit.
class CMapStringToString {
public:
    explicit CMapStringToString(int blockSize = 10);
    CMapStringToString(const CMapStringToString& other);
    CMapStringToString& operator=(const CMapStringToString& other);
    ~CMapStringToString();

    int GetCount() const { return m_count; }
    int GetSize() const { return m_count; }
    bool IsEmpty() const { return m_count == 0; }
    BOOL Lookup(const char16_t* key, CString& value) const;
    const CString* PLookup(const char16_t* key) const;
    void SetAt(const char16_t* key, const CString& value) { (*this)[key] = value; }
    CString& operator[](const char16_t* key);
    BOOL RemoveKey(const char16_t* key);
    void RemoveAll();
    // Sets the bucket count; only takes effect while the map is empty.
    void InitHashTable(UINT size, BOOL allocNow = TRUE);
    UINT GetHashTableSize() const { return m_hashSize; }
    POSITION GetStartPosition() const;
    void GetNextAssoc(POSITION& pos, CString& key, CString& value) const;

private:
    struct Assoc {
        Assoc* next;
        UINT hash;
        CString key;
        CString value;
    };
    static UINT HashKey(const char16_t* key);
    Assoc* Find(const char16_t* key, UINT& bucket) const;

    std::vector<Assoc*> m_table;
    UINT m_hashSize = 17;
    int m_count = 0;
};
