// The class library's exceptions. They are thrown as pointers (`throw new CFileException(...)`)
// and caught as `CException*`; the catcher calls Delete(), which frees heap exceptions and leaves
// the static memory exception alone.
#pragma once
#include "core/CString.h"
#include "core/Object.h"

class CException : public CObject {
    DECLARE_DYNAMIC(CException)
public:
    explicit CException(BOOL autoDelete = TRUE) : m_bAutoDelete(autoDelete) {}
    ~CException() override;
    void Delete();
    // A one-line description for messages; FALSE when there is none.
    virtual BOOL GetErrorMessage(CString& message) const;

protected:
    BOOL m_bAutoDelete;
};

class CMemoryException : public CException {
    DECLARE_DYNAMIC(CMemoryException)
public:
    explicit CMemoryException(BOOL autoDelete = TRUE) : CException(autoDelete) {}
    ~CMemoryException() override;
    BOOL GetErrorMessage(CString& message) const override;
};

class CFileException : public CException {
    DECLARE_DYNAMIC(CFileException)
public:
    enum {
        none = 0,
        genericException,
        fileNotFound,
        badPath,
        tooManyOpenFiles,
        accessDenied,
        invalidFile,
        removeCurrentDir,
        directoryFull,
        badSeek,
        hardIO,
        sharingViolation,
        lockViolation,
        diskFull,
        endOfFile
    };
    explicit CFileException(int cause = none, LONG osError = -1, LPCTSTR fileName = nullptr)
        : m_cause(cause), m_lOsError(osError), m_strFileName(fileName)
    {
    }
    ~CFileException() override;
    BOOL GetErrorMessage(CString& message) const override;
    // The cause that an errno value stands for.
    static int ErrnoToCause(int err);

    int m_cause;
    LONG m_lOsError;
    CString m_strFileName;
};

class CNotSupportedException : public CException {
    DECLARE_DYNAMIC(CNotSupportedException)
public:
    ~CNotSupportedException() override;
};

[[noreturn]] void AfxThrowMemoryException();
[[noreturn]] void AfxThrowFileException(int cause, LONG osError = -1, LPCTSTR fileName = nullptr);
[[noreturn]] void AfxThrowNotSupportedException();
