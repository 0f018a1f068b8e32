#include "core/FileSystem.h"

#include "core/LastError.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string Utf8(LPCWSTR p)
{
    return CString(p).ToUtf8();
}

BOOL Fail(int err)
{
    SetLastError(VmxErrnoToLastError(err));
    return FALSE;
}

bool IsSeparator(char16_t c)
{
    return c == u'/' || c == u'\\';
}

bool WriteAll(int fd, const char* p, size_t n)
{
    while (n) {
        ssize_t w = ::write(fd, p, n);
        if (w < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        p += w;
        n -= size_t(w);
    }
    return true;
}

} // namespace

BOOL CreateDirectoryW(LPCWSTR path, void*)
{
    std::string p = Utf8(path);
    if (p.empty())
        return Fail(ENOENT);
    if (::mkdir(p.c_str(), 0777) != 0) {
        // A missing parent is a missing path, as Windows reports it.
        if (errno == ENOENT) {
            SetLastError(ERROR_PATH_NOT_FOUND);
            return FALSE;
        }
        return Fail(errno);
    }
    SetLastError(ERROR_SUCCESS);
    return TRUE;
}

BOOL RemoveDirectoryW(LPCWSTR path)
{
    if (::rmdir(Utf8(path).c_str()) != 0)
        return Fail(errno);
    return TRUE;
}

BOOL CopyFileW(LPCWSTR existingFile, LPCWSTR newFile, BOOL failIfExists)
{
    std::string from = Utf8(existingFile), to = Utf8(newFile);
    // Opened without waiting, and copied only when it is a regular file: a path that names a
    // FIFO or a device (it can come from someone else's project) never blocks the caller.
    int in = ::open(from.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (in < 0)
        return Fail(errno);
    struct stat st {};
    const int refused = fstat(in, &st) != 0 ? errno : S_ISDIR(st.st_mode) ? EISDIR : S_ISREG(st.st_mode) ? 0 : EINVAL;
    if (refused != 0) {
        ::close(in);
        return Fail(refused);
    }
    int flags = O_WRONLY | O_CREAT | O_CLOEXEC | (failIfExists ? O_EXCL : O_TRUNC);
    int out = ::open(to.c_str(), flags, st.st_mode & 0777);
    if (out < 0) {
        int err = errno;
        ::close(in);
        return Fail(err);
    }
    char buf[65536];
    int err = 0;
    for (;;) {
        ssize_t n = ::read(in, buf, sizeof buf);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            err = errno;
            break;
        }
        if (n == 0)
            break;
        if (!WriteAll(out, buf, size_t(n))) {
            err = errno;
            break;
        }
    }
    ::close(in);
    if (::close(out) != 0 && !err)
        err = errno;
    if (err)
        return Fail(err);
    SetLastError(ERROR_SUCCESS);
    return TRUE;
}

BOOL DeleteFileW(LPCWSTR path)
{
    if (::unlink(Utf8(path).c_str()) != 0)
        return Fail(errno);
    return TRUE;
}

DWORD GetFileAttributesW(LPCWSTR path)
{
    struct stat st {};
    if (::stat(Utf8(path).c_str(), &st) != 0) {
        Fail(errno);
        return INVALID_FILE_ATTRIBUTES;
    }
    if (S_ISDIR(st.st_mode))
        return FILE_ATTRIBUTE_DIRECTORY;
    return (st.st_mode & 0222) ? FILE_ATTRIBUTE_NORMAL : FILE_ATTRIBUTE_READONLY;
}

DWORD GetTempPathW(DWORD bufferLength, LPWSTR buffer)
{
    const char* env = std::getenv("TMPDIR");
    CString path = CString::FromUtf8(env && *env ? env : "/tmp");
    if (!IsSeparator(path[path.GetLength() - 1]))
        path += u'/';
    DWORD needed = DWORD(path.GetLength()) + 1;
    if (!buffer || bufferLength < needed)
        return needed;
    std::memcpy(buffer, path.GetString(), needed * sizeof(WCHAR));
    return needed - 1;
}

LPCWSTR PathFindFileNameW(LPCWSTR path)
{
    if (!path)
        return nullptr;
    LPCWSTR name = path;
    for (LPCWSTR p = path; *p; ++p)
        if (IsSeparator(*p) && p[1])
            name = p + 1;
    return name;
}

LPCWSTR PathFindExtensionW(LPCWSTR path)
{
    if (!path)
        return nullptr;
    LPCWSTR dot = nullptr;
    LPCWSTR p = path;
    for (; *p; ++p) {
        if (*p == u'.')
            dot = p;
        else if (IsSeparator(*p) || *p == u' ')
            dot = nullptr;
    }
    return dot ? dot : p;
}

void VmxSplitPath(const CString& path, CString* drive, CString* dir, CString* fname, CString* ext)
{
    std::u16string_view s = path.view();
    size_t start = 0;
    if (s.size() >= 2 && s[1] == u':')
        start = 2;
    size_t lastSep = std::u16string_view::npos;
    for (size_t i = start; i < s.size(); ++i)
        if (IsSeparator(s[i]))
            lastSep = i;
    size_t nameStart = lastSep == std::u16string_view::npos ? start : lastSep + 1;
    size_t dot = s.rfind(u'.');
    if (dot == std::u16string_view::npos || dot < nameStart)
        dot = s.size();
    if (drive)
        *drive = CString(s.substr(0, start));
    if (dir)
        *dir = CString(s.substr(start, nameStart - start));
    if (fname)
        *fname = CString(s.substr(nameStart, dot - nameStart));
    if (ext)
        *ext = CString(s.substr(dot));
}

int _wsplitpath_s(LPCWSTR path, LPWSTR drive, size_t driveSize, LPWSTR dir, size_t dirSize, LPWSTR fname,
                  size_t fnameSize, LPWSTR ext, size_t extSize)
{
    struct Part {
        LPWSTR buf;
        size_t size;
        CString value;
    } parts[4] = {{drive, driveSize, {}}, {dir, dirSize, {}}, {fname, fnameSize, {}}, {ext, extSize, {}}};
    auto clear = [&] {
        for (auto& part : parts)
            if (part.buf && part.size)
                part.buf[0] = 0;
    };
    if (!path) {
        clear();
        return EINVAL;
    }
    VmxSplitPath(CString(path), &parts[0].value, &parts[1].value, &parts[2].value, &parts[3].value);
    for (auto& part : parts) {
        if (part.buf && size_t(part.value.GetLength()) + 1 > part.size) {
            clear();
            return ERANGE;
        }
    }
    for (auto& part : parts)
        if (part.buf)
            std::memcpy(part.buf, part.value.GetString(), (size_t(part.value.GetLength()) + 1) * sizeof(WCHAR));
    return 0;
}
