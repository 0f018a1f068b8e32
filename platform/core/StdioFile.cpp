/*
 * Adds line handling and a read-ahead buffer to CFile, so that ReadString can take single bytes
 * without a system call for each. The descriptor therefore stands ahead of the caller's position
 * by the unread part of m_ahead. Write, Seek and GetPosition correct for that distance, while
 * Open, Close and Abort simply empty the buffer. Written data is not buffered here.
 */
#include "core/StdioFile.h"

#include "core/CodePage.h"

#include <algorithm>
#include <cerrno>
#include <unistd.h>

IMPLEMENT_DYNAMIC(CStdioFile, CFile)

CStdioFile::CStdioFile(LPCTSTR fileName, UINT openFlags)
{
    CFileException error;
    if (!Open(fileName, openFlags, &error))
        AfxThrowFileException(error.m_cause, error.m_lOsError, error.m_strFileName);
}

BOOL CStdioFile::Open(LPCTSTR fileName, UINT openFlags, CFileException* error)
{
    m_ahead.clear();
    m_aheadPos = 0;
    m_bText = !(openFlags & typeBinary);
    return CFile::Open(fileName, openFlags, error);
}

// Reads up to 4096 new bytes once the old ones are used up, and keeps unread bytes otherwise.
// False means that CFile::Read delivered nothing.
bool CStdioFile::FillReadAhead()
{
    if (m_aheadPos < m_ahead.size())
        return true;
    m_ahead.resize(4096);
    m_aheadPos = 0;
    UINT n = CFile::Read(m_ahead.data(), UINT(m_ahead.size()));
    m_ahead.resize(n);
    return n > 0;
}

// Moves the descriptor back over the unread bytes, so that a write lands where the caller stopped
// reading. With 4096 bytes buffered and 10 consumed, it seeks back by 4086.
void CStdioFile::DropReadAhead()
{
    size_t unread = m_ahead.size() - m_aheadPos;
    m_ahead.clear();
    m_aheadPos = 0;
    if (unread && m_fd >= 0 && ::lseek(m_fd, -off_t(unread), SEEK_CUR) < 0)
        ThrowErrno(errno);
}

UINT CStdioFile::Read(void* buffer, UINT count)
{
    auto* out = static_cast<char*>(buffer);
    UINT done = 0;
    // A request may span several buffers; the count falls short only when no more bytes come.
    while (done < count && FillReadAhead()) {
        size_t n = std::min<size_t>(count - done, m_ahead.size() - m_aheadPos);
        m_ahead.copy(out + done, n, m_aheadPos);
        m_aheadPos += n;
        done += UINT(n);
    }
    return done;
}

void CStdioFile::Write(const void* buffer, UINT count)
{
    DropReadAhead();
    CFile::Write(buffer, count);
}

ULONGLONG CStdioFile::Seek(LONGLONG offset, UINT from)
{
    // A relative offset counts from the caller's position, not the descriptor's: with 100 bytes
    // unread, a move of 10 becomes -90.
    if (from == current)
        offset -= LONGLONG(m_ahead.size() - m_aheadPos);
    m_ahead.clear();
    m_aheadPos = 0;
    return CFile::Seek(offset, from);
}

ULONGLONG CStdioFile::GetPosition() const
{
    return CFile::GetPosition() - (m_ahead.size() - m_aheadPos);
}

void CStdioFile::Close()
{
    m_ahead.clear();
    m_aheadPos = 0;
    CFile::Close();
}

void CStdioFile::Abort()
{
    m_ahead.clear();
    m_aheadPos = 0;
    CFile::Abort();
}

BOOL CStdioFile::ReadString(CString& line)
{
    line.Empty();
    if (m_bText) {
        std::string bytes;
        // Tells an empty line from the end of the file: a lone line feed gives TRUE with empty
        // text, no byte at all gives FALSE. A last line without a line feed is still returned.
        bool any = false;
        char c;
        while (Read(&c, 1) == 1) {
            any = true;
            if (c == '\n')
                break;
            bytes += c;
        }
        if (!any)
            return FALSE;
        if (!bytes.empty() && bytes.back() == '\r')
            bytes.pop_back();
        // Converted as a whole line, because a character may take several bytes in a multi-byte
        // code page.
        line = CString(VmxCodePageToWide(CP_ACP, bytes));
        return TRUE;
    }
    std::u16string units;
    bool any = false;
    unsigned char pair[2];
    // A carriage return stays in the line in this mode. A single odd byte at the end is consumed
    // but not returned.
    while (Read(pair, 2) == 2) {
        any = true;
        char16_t u = char16_t(pair[0] | (pair[1] << 8));
        if (u == u'\n')
            break;
        units += u;
    }
    if (!any)
        return FALSE;
    line = CString(std::move(units));
    return TRUE;
}

void CStdioFile::WriteString(LPCTSTR text)
{
    CString s(text);
    if (m_bText) {
        s.Replace(u"\n", u"\r\n");
        std::string bytes = VmxWideToCodePage(CP_ACP, s.view());
        Write(bytes.data(), UINT(bytes.size()));
        return;
    }
    std::string bytes;
    bytes.reserve(size_t(s.GetLength()) * 2);
    for (char16_t u : s.view()) {
        // Low byte first whatever the host's byte order, matching how ReadString joins the pair.
        bytes += char(u & 0xFF);
        bytes += char(u >> 8);
    }
    Write(bytes.data(), UINT(bytes.size()));
}
