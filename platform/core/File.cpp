/*
 * Implements an unbuffered binary file on a POSIX descriptor, where m_fd is negative exactly while
 * the file is closed. Open translates the flags and reports failure through its optional exception
 * object; the constructor builds on it and throws instead. Reading, writing and seeking share the
 * descriptor's single position, and their failures pass through ThrowErrno, which adds the cause
 * and the file name.
 */
#include "core/File.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

IMPLEMENT_DYNAMIC(CFile, CObject)

CFile::CFile() = default;

CFile::CFile(LPCTSTR fileName, UINT openFlags)
{
    CFileException error;
    if (!Open(fileName, openFlags, &error))
        AfxThrowFileException(error.m_cause, error.m_lOsError, error.m_strFileName);
}

CFile::~CFile()
{
    // Abort rather than Close, because Close can throw and a destructor must not.
    if (m_fd >= 0)
        Abort();
}

BOOL CFile::Open(LPCTSTR fileName, UINT openFlags, CFileException* error)
{
    if (m_fd >= 0)
        Abort();
    m_strFileName = fileName;
    int flags = O_CLOEXEC;
    // The low two bits hold the access mode; the value 3 is treated as read-write too.
    switch (openFlags & 3) {
    case modeRead: flags |= O_RDONLY; break;
    case modeWrite: flags |= O_WRONLY; break;
    default: flags |= O_RDWR; break;
    }
    if (openFlags & modeCreate) {
        // modeNoTruncate counts only together with modeCreate. For example, 0x1001 becomes
        // O_WRONLY, O_CREAT and O_TRUNC, while 0x3002 opens read-write and keeps existing
        // contents.
        flags |= O_CREAT;
        if (!(openFlags & modeNoTruncate))
            flags |= O_TRUNC;
    }
    int err = 0;
    if (m_strFileName.IsEmpty()) {
        err = ENOENT;
    } else {
        m_fd = ::open(m_strFileName.ToUtf8().c_str(), flags, 0666);
        if (m_fd < 0)
            err = errno;
    }
    if (m_fd >= 0) {
        // POSIX lets a directory be opened for reading, so it is turned away here and reported as
        // EISDIR.
        struct stat st {};
        if (fstat(m_fd, &st) == 0 && S_ISDIR(st.st_mode)) {
            ::close(m_fd);
            m_fd = -1;
            err = EISDIR;
        }
    }
    if (m_fd < 0) {
        if (error) {
            error->m_cause = CFileException::ErrnoToCause(err);
            error->m_lOsError = err;
            error->m_strFileName = m_strFileName;
        }
        return FALSE;
    }
    return TRUE;
}

void CFile::ThrowErrno(int err) const
{
    AfxThrowFileException(CFileException::ErrnoToCause(err), err, m_strFileName);
}

UINT CFile::Read(void* buffer, UINT count)
{
    if (m_fd < 0)
        ThrowErrno(EBADF);
    UINT done = 0;
    auto* p = static_cast<char*>(buffer);
    // One read may deliver fewer bytes than asked, so the loop goes on until count is reached or
    // the file ends. A result below count therefore means end of file, not an error.
    while (done < count) {
        ssize_t n = ::read(m_fd, p + done, count - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            ThrowErrno(errno);
        }
        if (n == 0)
            break;
        done += UINT(n);
    }
    return done;
}

void CFile::Write(const void* buffer, UINT count)
{
    if (m_fd < 0)
        ThrowErrno(EBADF);
    UINT done = 0;
    auto* p = static_cast<const char*>(buffer);
    while (done < count) {
        ssize_t n = ::write(m_fd, p + done, count - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            ThrowErrno(errno);
        }
        done += UINT(n);
    }
}

void CFile::Flush()
{
    if (m_fd < 0)
        return;
    // EINVAL and EROFS mean that the descriptor cannot be synchronised, as with a pipe, and do not
    // count as failures.
    if (::fsync(m_fd) != 0 && errno != EINVAL && errno != EROFS)
        ThrowErrno(errno);
}

void CFile::Close()
{
    if (m_fd < 0)
        return;
    int fd = m_fd;
    // Cleared before closing, so that a failing close still leaves the object closed and the
    // destructor does not close a number that may by then belong to another file.
    m_fd = -1;
    if (::close(fd) != 0)
        ThrowErrno(errno);
}

void CFile::Abort()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
}

ULONGLONG CFile::Seek(LONGLONG offset, UINT from)
{
    if (m_fd < 0)
        ThrowErrno(EBADF);
    int whence = from == current ? SEEK_CUR : from == end ? SEEK_END : SEEK_SET;
    off_t pos = ::lseek(m_fd, off_t(offset), whence);
    if (pos < 0)
        ThrowErrno(errno);
    return ULONGLONG(pos);
}

ULONGLONG CFile::GetLength() const
{
    if (m_fd < 0)
        ThrowErrno(EBADF);
    struct stat st {};
    if (fstat(m_fd, &st) != 0)
        ThrowErrno(errno);
    return ULONGLONG(st.st_size);
}

void CFile::SetLength(ULONGLONG newLength)
{
    if (m_fd < 0)
        ThrowErrno(EBADF);
    if (::ftruncate(m_fd, off_t(newLength)) != 0)
        ThrowErrno(errno);
}

ULONGLONG CFile::GetPosition() const
{
    if (m_fd < 0)
        ThrowErrno(EBADF);
    // Seeking by zero from the current place reports the position without moving it.
    off_t pos = ::lseek(m_fd, 0, SEEK_CUR);
    if (pos < 0)
        ThrowErrno(errno);
    return ULONGLONG(pos);
}

CString CFile::GetFileName() const
{
    // The later of the two separators wins: "a/b\c.txt" gives index 3 and the name "c.txt".
    int slash = std::max(m_strFileName.ReverseFind(u'/'), m_strFileName.ReverseFind(u'\\'));
    return m_strFileName.Mid(slash + 1);
}

void CFile::Remove(LPCTSTR fileName)
{
    CString name(fileName);
    if (::unlink(name.ToUtf8().c_str()) != 0) {
        int err = errno;
        AfxThrowFileException(CFileException::ErrnoToCause(err), err, name);
    }
}

void CFile::Rename(LPCTSTR oldName, LPCTSTR newName)
{
    CString from(oldName), to(newName);
    if (::rename(from.ToUtf8().c_str(), to.ToUtf8().c_str()) != 0) {
        int err = errno;
        AfxThrowFileException(CFileException::ErrnoToCause(err), err, from);
    }
}
