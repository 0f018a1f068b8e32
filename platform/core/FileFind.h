// CFileFind: the class library's folder search over POSIX directories.
//
// A pattern is a folder followed by a last level with "*" and "?" wildcards, matched without
// regard to ASCII case as Windows matches names; "*.*" matches every name, with or without a dot.
// The search lists "." and ".." first, then the entries in the order an NTFS folder returns them
// (sorted by their upper-case form). FindNextFile moves to the next entry and answers whether
// another one follows, so the usual loop is `for (BOOL more = f.FindFile(p); more;) { more =
// f.FindNextFile(); ... }`.
#pragma once
#include "core/CString.h"
#include "core/WinTypes.h"

#include <vector>

class CFileFind {
public:
    CFileFind() = default;
    virtual ~CFileFind() = default;

    // Starts a search; null means "*.*" in the working folder. FALSE when nothing matches.
    virtual BOOL FindFile(LPCWSTR name = nullptr, DWORD unused = 0);
    // Moves to the next entry; FALSE when that entry is the last one (it is still current).
    virtual BOOL FindNextFile();
    void Close();

    CString GetFileName() const;  // "Solid.Pro"
    CString GetFilePath() const;  // the root and the name
    CString GetFileTitle() const; // the name without its extension: "Solid"
    CString GetRoot() const;      // the folder of the pattern, with its trailing separator
    BOOL IsDots() const;          // "." or ".."
    BOOL IsDirectory() const;

private:
    struct Entry {
        CString name;
        bool directory;
    };
    const Entry* Current() const;

    CString m_root;
    std::vector<Entry> m_entries;
    size_t m_next = 0; // index of the entry FindNextFile makes current
};

// Whether a name matches a last-level pattern with "*" and "?", without regard to ASCII case.
bool VmxMatchFilePattern(const CString& pattern, const CString& name);
