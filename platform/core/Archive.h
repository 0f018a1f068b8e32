// CArchive: the class library's binary archive over a CFile (a disk file or a CMemFile), with its
// little-endian numbers and its string form, and CArchiveException for archives that end early
// or are used the wrong way round.
#pragma once
#include "core/CString.h"
#include "core/Exception.h"
#include "core/File.h"

#include <cstdint>

class CArchiveException : public CException {
    DECLARE_DYNAMIC(CArchiveException)
public:
    enum {
        none = 0,
        genericException,
        readOnly,  // stored into an archive that loads
        endOfFile, // the data ended, or a length claims more than remains
        writeOnly, // loaded from an archive that stores
        badIndex,
        badClass,
        badSchema
    };
    explicit CArchiveException(int cause = none, LPCTSTR archiveName = nullptr)
        : m_cause(cause), m_strFileName(archiveName)
    {
    }
    ~CArchiveException() override;
    BOOL GetErrorMessage(CString& message) const override;

    int m_cause;
    CString m_strFileName;
};

[[noreturn]] void AfxThrowArchiveException(int cause, LPCTSTR archiveName = nullptr);

// Reads and writes go straight to the file, so the file's position always matches the archive's;
// Flush and Close have no buffer to empty. The archive does not own the file.
class CArchive {
public:
    enum Mode : UINT { store = 0, load = 1, bNoFlushOnDelete = 2, bNoByteSwap = 4 };

    // The buffer arguments exist for the class library's callers and are not used.
    CArchive(CFile* file, UINT mode, int bufSize = 4096, void* buf = nullptr);
    ~CArchive();
    CArchive(const CArchive&) = delete;
    CArchive& operator=(const CArchive&) = delete;

    BOOL IsLoading() const { return (m_nMode & load) != 0; }
    BOOL IsStoring() const { return (m_nMode & load) == 0; }
    BOOL IsBufferEmpty() const { return TRUE; }
    CFile* GetFile() const { return m_pFile; }

    // Reads up to `count` bytes and returns how many there were; only the typed reads below
    // raise endOfFile.
    UINT Read(void* buffer, UINT count);
    void Write(const void* buffer, UINT count);
    void Flush();
    // Detaches the archive from its file; later use raises genericException.
    void Close();
    void Abort() { m_pFile = nullptr; }

    CArchive& operator<<(BYTE v);
    CArchive& operator<<(WORD v);
    CArchive& operator<<(int v);   // also LONG and BOOL
    CArchive& operator<<(DWORD v); // also UINT and COLORREF
    CArchive& operator>>(BYTE& v);
    CArchive& operator>>(WORD& v);
    CArchive& operator>>(int& v);
    CArchive& operator>>(DWORD& v);

    // Text in the wide form: FF, FFFE, a length of 1, 3, 7 or 15 bytes in UTF-16 units, the
    // units. Loading also takes the older untagged form of single-byte characters in the ANSI
    // code page.
    CArchive& operator<<(const CString& s);
    CArchive& operator>>(CString& s);

    // The string length prefixes on their own, as the class library offers them.
    void WriteStringLength(std::uint64_t length, BOOL unicode);
    // Returns the length and sets `charSize` to 1 (single-byte text) or 2 (wide text).
    std::uint64_t ReadStringLength(int& charSize);

    CString m_strFileName;

private:
    void CheckLoading() const;
    void CheckStoring() const;
    void ReadExact(void* buffer, size_t count);
    template <typename T> T ReadLittleEndian();
    template <typename T> void WriteLittleEndian(T v);

    CFile* m_pFile;
    UINT m_nMode;
};
