/*
 * Serves file reads and writes from one block of memory, tracked by a capacity, a file length and
 * a position. Write and SetLength go through GrowTo, which alone enlarges the block, while Read
 * stops at the file length. The ownership flag decides whether Close frees the block: Attach
 * clears it for a caller's block, and growth sets it again once the contents sit in a block of our
 * own.
 */
#include "core/MemFile.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

IMPLEMENT_DYNAMIC(CMemFile, CFile)

CMemFile::CMemFile(UINT growBytes) : m_nGrowBytes(growBytes) {}

CMemFile::CMemFile(BYTE* buffer, UINT size, UINT growBytes) : m_nGrowBytes(growBytes)
{
    Attach(buffer, size, growBytes);
}

CMemFile::~CMemFile()
{
    Close();
}

void CMemFile::Attach(BYTE* buffer, UINT size, UINT growBytes)
{
    Close();
    m_lpBuffer = buffer;
    m_nBufferSize = size;
    // With growBytes 0 the block's bytes are the file's contents, so 100 bytes give length 100;
    // otherwise the block is only room to write in and the file starts empty.
    m_nFileSize = growBytes == 0 ? size : 0;
    m_nGrowBytes = growBytes;
    m_nPosition = 0;
    m_bAutoDelete = false;
}

BYTE* CMemFile::Detach()
{
    BYTE* p = m_lpBuffer;
    m_lpBuffer = nullptr;
    m_nBufferSize = m_nFileSize = m_nPosition = 0;
    m_bAutoDelete = true;
    return p;
}

BOOL CMemFile::Open(LPCTSTR, UINT, CFileException* error)
{
    // A memory file has no name to open.
    if (error) {
        error->m_cause = CFileException::genericException;
        error->m_lOsError = -1;
    }
    return FALSE;
}

void CMemFile::Close()
{
    if (m_bAutoDelete)
        std::free(m_lpBuffer);
    m_lpBuffer = nullptr;
    m_nBufferSize = m_nFileSize = m_nPosition = 0;
    m_bAutoDelete = true;
}

void CMemFile::GrowTo(size_t newCapacity)
{
    if (newCapacity <= m_nBufferSize)
        return;
    if (m_nGrowBytes == 0)
        AfxThrowFileException(CFileException::diskFull);
    // Rounds up to a multiple of m_nGrowBytes: with 1024, a request for 1025 bytes gives 2048.
    size_t grown = (newCapacity + m_nGrowBytes - 1) / m_nGrowBytes * m_nGrowBytes;
    BYTE* p = m_bAutoDelete ? static_cast<BYTE*>(std::realloc(m_lpBuffer, grown)) : nullptr;
    if (!m_bAutoDelete) {
        // The caller's block is copied into one we own before it grows.
        p = static_cast<BYTE*>(std::malloc(grown));
        if (p && m_lpBuffer)
            std::memcpy(p, m_lpBuffer, m_nFileSize);
    }
    // The fields still describe the old block here, so a failed allocation leaves the contents
    // intact.
    if (!p)
        AfxThrowMemoryException();
    m_lpBuffer = p;
    m_nBufferSize = grown;
    m_bAutoDelete = true;
}

UINT CMemFile::Read(void* buffer, UINT count)
{
    if (m_nPosition >= m_nFileSize || count == 0)
        return 0;
    size_t n = std::min<size_t>(count, m_nFileSize - m_nPosition);
    std::memcpy(buffer, m_lpBuffer + m_nPosition, n);
    m_nPosition += n;
    return UINT(n);
}

void CMemFile::Write(const void* buffer, UINT count)
{
    if (count == 0)
        return;
    GrowTo(m_nPosition + count);
    std::memcpy(m_lpBuffer + m_nPosition, buffer, count);
    m_nPosition += count;
    if (m_nPosition > m_nFileSize)
        m_nFileSize = m_nPosition;
}

ULONGLONG CMemFile::Seek(LONGLONG offset, UINT from)
{
    LONGLONG base = from == current ? LONGLONG(m_nPosition) : from == end ? LONGLONG(m_nFileSize) : 0;
    LONGLONG pos = base + offset;
    if (pos < 0)
        AfxThrowFileException(CFileException::badSeek);
    // A position beyond the end is accepted and leaves the length alone; Read there returns 0.
    m_nPosition = size_t(pos);
    return ULONGLONG(pos);
}

void CMemFile::SetLength(ULONGLONG newLength)
{
    GrowTo(size_t(newLength));
    if (newLength > m_nFileSize)
        std::memset(m_lpBuffer + m_nFileSize, 0, size_t(newLength) - m_nFileSize);
    m_nFileSize = size_t(newLength);
    if (m_nPosition > m_nFileSize)
        m_nPosition = m_nFileSize;
}
