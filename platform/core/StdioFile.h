// CStdioFile: a file read and written by lines. In text mode (the default) lines are bytes of
// the ANSI code page and "\n" is stored as "\r\n"; with typeBinary they are raw UTF-16LE units.
#pragma once
#include "core/File.h"

#include <string>

class CStdioFile : public CFile {
    DECLARE_DYNAMIC(CStdioFile)
public:
    CStdioFile() = default;
    CStdioFile(LPCTSTR fileName, UINT openFlags);

    BOOL Open(LPCTSTR fileName, UINT openFlags, CFileException* error = nullptr) override;
    // The next line without its line feed; FALSE at the end of the file.
    virtual BOOL ReadString(CString& line);
    virtual void WriteString(LPCTSTR text);

    UINT Read(void* buffer, UINT count) override;
    void Write(const void* buffer, UINT count) override;
    ULONGLONG Seek(LONGLONG offset, UINT from) override;
    ULONGLONG GetPosition() const override;
    void Close() override;
    void Abort() override;

private:
    void DropReadAhead();
    bool FillReadAhead();

    bool m_bText = true;
    std::string m_ahead; // bytes read from the descriptor but not yet consumed
    size_t m_aheadPos = 0;
};
