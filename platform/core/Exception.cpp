/*
 * Raises errors as pointers to exception objects and turns them into readable messages. The Afx
 * throw functions supply either a shared static object or a new heap object, and a handler
 * finishes with Delete(), which works for both. For file errors, ErrnoToCause reduces a system
 * error to a cause, and GetErrorMessage later uses that cause to pick the text.
 */
#include "core/Exception.h"

#include <cerrno>
#include <cstring>

IMPLEMENT_DYNAMIC(CException, CObject)
IMPLEMENT_DYNAMIC(CMemoryException, CException)
IMPLEMENT_DYNAMIC(CFileException, CException)
IMPLEMENT_DYNAMIC(CNotSupportedException, CException)

CException::~CException() = default;
CMemoryException::~CMemoryException() = default;
CFileException::~CFileException() = default;
CNotSupportedException::~CNotSupportedException() = default;

// Frees the object only if it was marked for it, since deleting a static one would be undefined.
// The caller must not touch the exception afterwards.
void CException::Delete()
{
    if (m_bAutoDelete)
        delete this;
}

// The base class has no text to offer. It clears message so that a reused string doesn't show an
// earlier error.
BOOL CException::GetErrorMessage(CString& message) const
{
    message.Empty();
    return FALSE;
}

BOOL CMemoryException::GetErrorMessage(CString& message) const
{
    message = u"Out of memory.";
    return TRUE;
}

BOOL CFileException::GetErrorMessage(CString& message) const
{
    // Indexed directly by cause, so the order must follow the cause values from 0 up to endOfFile.
    // Cause 2 with file name a.txt gives "The file was not found: a.txt."
    static const char16_t* const texts[] = {u"No error occurred",
                                            u"An unspecified error occurred",
                                            u"The file was not found",
                                            u"The path is invalid",
                                            u"Too many files are open",
                                            u"Access was denied",
                                            u"The file handle is invalid",
                                            u"The current directory cannot be removed",
                                            u"The directory is full",
                                            u"The seek failed",
                                            u"A hardware I/O error was reported",
                                            u"A sharing violation occurred",
                                            u"A locking violation occurred",
                                            u"The disk is full",
                                            u"The end of the file was reached"};
    // A cause outside the table falls back to the generic one instead of reading past the array.
    int cause = (m_cause >= 0 && m_cause <= endOfFile) ? m_cause : genericException;
    message = texts[cause];
    if (!m_strFileName.IsEmpty())
        message += u": " + m_strFileName;
    message += u".";
    return TRUE;
}

// Expects a positive errno value. Several errors share one cause, so the mapping can't be
// reversed, and unlisted ones become genericException.
int CFileException::ErrnoToCause(int err)
{
    switch (err) {
    case 0: return none;
    case ENOENT: return fileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP: return badPath;
    case EMFILE:
    case ENFILE: return tooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case EEXIST: return accessDenied;
    case EBADF: return invalidFile;
    case ENOSPC:
    // An exhausted user quota is reported like a full disk.
    case EDQUOT: return diskFull;
    case EIO: return hardIO;
    case ESPIPE:
    case EINVAL: return badSeek;
    case ETXTBSY:
    case EBUSY: return sharingViolation;
    default: return genericException;
    }
}

void AfxThrowMemoryException()
{
    // One static object: raising it needs no memory, and Delete() leaves it alone.
    static CMemoryException s_memoryException(FALSE);
    // The pointer stays valid after this function is left because the object is static; each throw
    // hands out the same address.
    throw &s_memoryException;
}

void AfxThrowFileException(int cause, LONG osError, LPCTSTR fileName)
{
    // Allocated on the heap, so the handler must call Delete() or the object leaks. A handler for
    // CException* catches it too.
    throw new CFileException(cause, osError, fileName);
}

void AfxThrowNotSupportedException()
{
    throw new CNotSupportedException;
}
