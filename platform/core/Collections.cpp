/*
 * Implements a growing string array that throws std::out_of_range for bad positions, and a chained
 * hash map that owns its nodes through raw pointers. Map calls hash the key, take the remainder by
 * m_hashSize as the bucket and walk that bucket's list. The bucket table stays empty until the
 * first insertion, so code that indexes it must first know that it exists. Once allocated, its
 * size must equal m_hashSize. Iteration uses a node's address as its cursor.
 */
#include "core/Collections.h"

#include <stdexcept>

int CStringArray::Append(const CStringArray& other)
{
    int first = GetSize();
    m_items.insert(m_items.end(), other.m_items.begin(), other.m_items.end());
    return first;
}

// Positions between the old end and i become empty strings: with 2 items, setting index 5 leaves 6
// items, with 2 to 4 empty.
void CStringArray::SetAtGrow(int i, const CString& s)
{
    if (i < 0)
        throw std::out_of_range("CStringArray::SetAtGrow");
    if (size_t(i) >= m_items.size())
        m_items.resize(size_t(i) + 1);
    m_items[size_t(i)] = s;
}

void CStringArray::InsertAt(int i, const CString& s, int count)
{
    if (i < 0 || count < 0)
        throw std::out_of_range("CStringArray::InsertAt");
    // Pads with empty strings so that begin() + i is a valid place to insert. This happens even
    // when count is 0.
    if (size_t(i) > m_items.size())
        m_items.resize(size_t(i));
    m_items.insert(m_items.begin() + i, size_t(count), s);
}

void CStringArray::RemoveAt(int i, int count)
{
    // Both values are widened before the addition, so the sum can't overflow int. Removing 0 items
    // at the very end is allowed.
    if (i < 0 || count < 0 || size_t(i) + size_t(count) > m_items.size())
        throw std::out_of_range("CStringArray::RemoveAt");
    m_items.erase(m_items.begin() + i, m_items.begin() + i + count);
}

// The block size has no effect, since nodes are allocated one at a time.
CMapStringToString::CMapStringToString(int) {}

CMapStringToString::CMapStringToString(const CMapStringToString& other)
{
    *this = other;
}

CMapStringToString& CMapStringToString::operator=(const CMapStringToString& other)
{
    // Without this test, self-assignment would delete the entries about to be copied.
    if (this == &other)
        return *this;
    RemoveAll();
    // Must be set before the first insertion, which sizes the table from it; the same count puts
    // each key in the same bucket.
    m_hashSize = other.m_hashSize;
    // Re-inserting bucket by bucket, oldest first, keeps each bucket's order.
    for (Assoc* head : other.m_table) {
        // Insertion puts new nodes at the head, so a chain C, B, A is re-inserted as A, B, C to
        // come out the same.
        std::vector<Assoc*> chain;
        for (Assoc* a = head; a; a = a->next)
            chain.push_back(a);
        for (auto it = chain.rbegin(); it != chain.rend(); ++it)
            (*this)[(*it)->key] = (*it)->value;
    }
    return *this;
}

CMapStringToString::~CMapStringToString()
{
    RemoveAll();
}

// Unsigned arithmetic wraps on long keys. For "ab" the hash is 97 * 33 + 98 = 3299, which is
// bucket 1 of 17. A null key hashes to 0, like an empty one.
UINT CMapStringToString::HashKey(const char16_t* key)
{
    UINT h = 0;
    if (key)
        while (*key)
            h = (h << 5) + h + UINT(*key++);
    return h;
}

// Sets bucket even when nothing is found, so operator[] can insert there without dividing again.
CMapStringToString::Assoc* CMapStringToString::Find(const char16_t* key, UINT& bucket) const
{
    UINT h = HashKey(key);
    bucket = h % m_hashSize;
    if (m_table.empty())
        return nullptr;
    std::u16string_view k = key ? key : u"";
    for (Assoc* a = m_table[bucket]; a; a = a->next)
        if (a->hash == h && a->key.view() == k)
            return a;
    return nullptr;
}

// On a miss, value is left as it was.
BOOL CMapStringToString::Lookup(const char16_t* key, CString& value) const
{
    UINT b;
    Assoc* a = Find(key, b);
    if (!a)
        return FALSE;
    value = a->value;
    return TRUE;
}

// The pointer leads into the node, so it lasts until that entry is removed or the map is cleared
// or reassigned.
const CString* CMapStringToString::PLookup(const char16_t* key) const
{
    UINT b;
    Assoc* a = Find(key, b);
    return a ? &a->value : nullptr;
}

// A missing key is added with an empty value. The returned reference survives later insertions
// because nodes don't move.
CString& CMapStringToString::operator[](const char16_t* key)
{
    UINT b;
    if (Assoc* a = Find(key, b))
        return a->value;
    if (m_table.empty())
        m_table.assign(m_hashSize, nullptr);
    Assoc* a = new Assoc{m_table[b], HashKey(key), CString(key), CString()};
    m_table[b] = a;
    ++m_count;
    return a->value;
}

BOOL CMapStringToString::RemoveKey(const char16_t* key)
{
    if (m_table.empty())
        return FALSE;
    UINT h = HashKey(key);
    std::u16string_view k = key ? key : u"";
    // link is the address of the pointer that leads to the current node, so the head and later
    // nodes are unlinked the same way.
    Assoc** link = &m_table[h % m_hashSize];
    for (Assoc* a = *link; a; link = &a->next, a = a->next) {
        if (a->hash == h && a->key.view() == k) {
            *link = a->next;
            delete a;
            --m_count;
            return TRUE;
        }
    }
    return FALSE;
}

void CMapStringToString::RemoveAll()
{
    for (Assoc*& head : m_table) {
        while (head) {
            Assoc* n = head->next;
            delete head;
            head = n;
        }
    }
    // Drops the table but keeps m_hashSize, so the next insertion rebuilds it at the same size.
    m_table.clear();
    m_count = 0;
}

void CMapStringToString::InitHashTable(UINT size, BOOL)
{
    // Size 0 is refused because the bucket is found by a remainder. The table is cleared because a
    // map emptied by RemoveKey still has one of the old size.
    if (m_count == 0 && size > 0) {
        m_table.clear();
        m_hashSize = size;
    }
}

POSITION CMapStringToString::GetStartPosition() const
{
    if (m_count == 0)
        return nullptr;
    for (Assoc* head : m_table)
        if (head)
            return reinterpret_cast<POSITION>(head);
    return nullptr;
}

// Moves pos on before returning, so the entry just handed out may be removed during iteration, but
// not the one pos now names. A null pos leaves key and value alone.
void CMapStringToString::GetNextAssoc(POSITION& pos, CString& key, CString& value) const
{
    Assoc* a = reinterpret_cast<Assoc*>(pos);
    if (!a) {
        pos = nullptr;
        return;
    }
    key = a->key;
    value = a->value;
    Assoc* next = a->next;
    if (!next) {
        // At the end of a chain, the search resumes in the bucket after this node's own; pos
        // becomes null if the rest are empty.
        for (UINT b = a->hash % m_hashSize + 1; b < m_hashSize && !next; ++b)
            next = m_table[b];
    }
    pos = reinterpret_cast<POSITION>(next);
}
