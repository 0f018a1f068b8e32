// Helpers of the archive tests: run a store into bytes, load from bytes, and catch the class
// library's archive exception by its cause.
#pragma once
#include "core/Archive.h"
#include "core/MemFile.h"

#include <functional>
#include <string>
#include <vector>

using Bytes = std::vector<BYTE>;

inline Bytes StoreToBytes(const std::function<void(CArchive&)>& store)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        store(ar);
        ar.Close();
    }
    Bytes bytes(size_t(file.GetLength()));
    file.SeekToBegin();
    if (!bytes.empty())
        file.Read(bytes.data(), UINT(bytes.size()));
    return bytes;
}

// Loads from a private copy of the bytes; returns the file position afterwards.
inline size_t LoadFromBytes(const Bytes& bytes, const std::function<void(CArchive&)>& load)
{
    Bytes copy = bytes;
    BYTE dummy = 0;
    CMemFile file(copy.empty() ? &dummy : copy.data(), UINT(copy.size()));
    CArchive ar(&file, CArchive::load);
    load(ar);
    return size_t(file.GetPosition());
}

// The cause of the CArchiveException that `fn` raises; -1 when it raises none.
inline int ArchiveCause(const std::function<void()>& fn)
{
    try {
        fn();
    } catch (CArchiveException* e) {
        int cause = e->m_cause;
        e->Delete();
        return cause;
    }
    return -1;
}

inline Bytes Concat(std::initializer_list<Bytes> parts)
{
    Bytes all;
    for (const Bytes& p : parts)
        all.insert(all.end(), p.begin(), p.end());
    return all;
}

// UTF-16 units of a text as little-endian bytes.
inline Bytes Units(std::u16string_view text)
{
    Bytes b;
    for (char16_t u : text) {
        b.push_back(BYTE(u));
        b.push_back(BYTE(u >> 8));
    }
    return b;
}
