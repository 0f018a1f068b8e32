/*
 * Moves numbers and texts between memory and a CFile, with the least significant byte first, and
 * reports failures by throwing a CArchiveException. Typed loads run through ReadLittleEndian,
 * ReadExact and Read, typed stores through WriteLittleEndian and Write, and Read and Write check
 * the archive's direction before they touch the file. A text is a length prefix followed by its
 * units. Numbers carry no type tag, so a loader must ask for the same types in the same order as
 * they were stored.
 */
#include "core/Archive.h"

#include "core/CodePage.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <string>

// Numbers are built by shifts and would work on any host, but the units of a CString are written
// and read as raw memory, which matches the stored order only on a little-endian machine.
static_assert(std::endian::native == std::endian::little, "archive text units are copied as they lie");

IMPLEMENT_DYNAMIC(CArchiveException, CException)

CArchiveException::~CArchiveException() = default;

BOOL CArchiveException::GetErrorMessage(CString& message) const
{
    // A cause without a text, such as none, returns FALSE before `message` is touched, so the
    // caller's string keeps its content.
    const char16_t* text = nullptr;
    switch (m_cause) {
    case genericException: text = u"An unexpected error occurred while using the archive"; break;
    case readOnly: text = u"The archive is open for loading and cannot be written to"; break;
    case endOfFile: text = u"The archive ends before its data does"; break;
    case writeOnly: text = u"The archive is open for storing and cannot be read from"; break;
    case badIndex: text = u"The archive holds an invalid object reference"; break;
    case badClass: text = u"The archive holds an object of an unexpected class"; break;
    case badSchema: text = u"The archive holds an object of an unsupported version"; break;
    default: return FALSE;
    }
    message = text;
    if (!m_strFileName.IsEmpty())
        message += CString(u": ") + m_strFileName;
    return TRUE;
}

// The exception is thrown as a pointer, so a handler has to catch a CArchiveException* or a
// pointer to a base class; catching by reference would miss it.
void AfxThrowArchiveException(int cause, LPCTSTR archiveName)
{
    throw new CArchiveException(cause, archiveName);
}

CArchive::CArchive(CFile* file, UINT mode, int, void*) : m_pFile(file), m_nMode(mode)
{
    // The path is copied now because Close drops the file pointer, and later errors still have to
    // name the file. A null file is accepted here and raises genericException at the first use.
    if (m_pFile)
        m_strFileName = m_pFile->GetFilePath();
}

CArchive::~CArchive()
{
    // Nothing is buffered, so closing cannot fail here.
    m_pFile = nullptr;
}

void CArchive::CheckLoading() const
{
    // The detached state is tested first, so a closed archive reports genericException whatever
    // its direction was.
    if (!m_pFile)
        AfxThrowArchiveException(CArchiveException::genericException, m_strFileName);
    if (!IsLoading())
        AfxThrowArchiveException(CArchiveException::writeOnly, m_strFileName);
}

void CArchive::CheckStoring() const
{
    if (!m_pFile)
        AfxThrowArchiveException(CArchiveException::genericException, m_strFileName);
    if (!IsStoring())
        AfxThrowArchiveException(CArchiveException::readOnly, m_strFileName);
}

UINT CArchive::Read(void* buffer, UINT count)
{
    CheckLoading();
    UINT done = 0;
    // One call may deliver fewer bytes than asked, so reading goes on until the count is met or
    // the file returns 0. A short total is returned, not thrown; ReadExact turns it into
    // endOfFile.
    while (done < count) {
        UINT n = m_pFile->Read(static_cast<BYTE*>(buffer) + done, count - done);
        if (n == 0)
            break;
        done += n;
    }
    return done;
}

void CArchive::Write(const void* buffer, UINT count)
{
    CheckStoring();
    if (count)
        m_pFile->Write(buffer, count);
}

void CArchive::Flush()
{
    if (!m_pFile)
        AfxThrowArchiveException(CArchiveException::genericException, m_strFileName);
}

void CArchive::Close()
{
    // Flush is called for its check alone: a second Close throws, while Abort can be repeated.
    Flush();
    m_pFile = nullptr;
}

void CArchive::ReadExact(void* buffer, size_t count)
{
    // Bytes read before the shortage stay consumed, so the file position has moved when endOfFile
    // is thrown.
    if (Read(buffer, UINT(count)) != count)
        AfxThrowArchiveException(CArchiveException::endOfFile, m_strFileName);
}

template <typename T> T CArchive::ReadLittleEndian()
{
    BYTE bytes[sizeof(T)];
    ReadExact(bytes, sizeof bytes);
    // Bytes 34 12 give 0x34 | 0x12 << 8 = 0x1234. The 64-bit accumulator serves every width used
    // here.
    std::uint64_t v = 0;
    for (size_t i = 0; i < sizeof(T); ++i)
        v |= std::uint64_t(bytes[i]) << (8 * i);
    return T(v);
}

template <typename T> void CArchive::WriteLittleEndian(T v)
{
    BYTE bytes[sizeof(T)];
    for (size_t i = 0; i < sizeof(T); ++i)
        bytes[i] = BYTE(std::uint64_t(v) >> (8 * i));
    Write(bytes, sizeof bytes);
}

CArchive& CArchive::operator<<(BYTE v)
{
    WriteLittleEndian(v);
    return *this;
}
CArchive& CArchive::operator<<(WORD v)
{
    WriteLittleEndian(v);
    return *this;
}
CArchive& CArchive::operator<<(int v)
{
    // Going through the unsigned type fixes the stored form at four bytes: -1 becomes FF FF FF FF
    // and loads back as -1.
    WriteLittleEndian(std::uint32_t(v));
    return *this;
}
CArchive& CArchive::operator<<(DWORD v)
{
    WriteLittleEndian(v);
    return *this;
}
CArchive& CArchive::operator>>(BYTE& v)
{
    v = ReadLittleEndian<BYTE>();
    return *this;
}
CArchive& CArchive::operator>>(WORD& v)
{
    v = ReadLittleEndian<WORD>();
    return *this;
}
CArchive& CArchive::operator>>(int& v)
{
    v = int(ReadLittleEndian<std::uint32_t>());
    return *this;
}
CArchive& CArchive::operator>>(DWORD& v)
{
    v = ReadLittleEndian<DWORD>();
    return *this;
}

void CArchive::WriteStringLength(std::uint64_t length, BOOL unicode)
{
    if (unicode) {
        *this << BYTE(0xFF);
        *this << WORD(0xFFFE);
    }
    // The comparisons are strict because the top values are escapes to the next wider form, and
    // 0xFFFE is the wide tag. A wide text of 300 units starts FF FE FF, then FF 2C 01; a length of
    // exactly 0xFFFE must take the DWORD form, or it would load as a tag.
    if (length < 0xFF) {
        *this << BYTE(length);
    } else if (length < 0xFFFE) {
        *this << BYTE(0xFF);
        *this << WORD(length);
    } else if (length < 0xFFFFFFFF) {
        *this << BYTE(0xFF);
        *this << WORD(0xFFFF);
        *this << DWORD(length);
    } else {
        *this << BYTE(0xFF);
        *this << WORD(0xFFFF);
        *this << DWORD(0xFFFFFFFF);
        WriteLittleEndian(length);
    }
}

std::uint64_t CArchive::ReadStringLength(int& charSize)
{
    charSize = 1;
    BYTE b = ReadLittleEndian<BYTE>();
    if (b < 0xFF)
        return b;
    WORD w = ReadLittleEndian<WORD>();
    if (w == 0xFFFE) {
        // The tag of a wide text; its own length follows from the start.
        charSize = 2;
        b = ReadLittleEndian<BYTE>();
        if (b < 0xFF)
            return b;
        w = ReadLittleEndian<WORD>();
    }
    if (w < 0xFFFF)
        return w;
    DWORD d = ReadLittleEndian<DWORD>();
    if (d < 0xFFFFFFFF)
        return d;
    return ReadLittleEndian<std::uint64_t>();
}

CArchive& CArchive::operator<<(const CString& s)
{
    WriteStringLength(std::uint64_t(s.GetLength()), TRUE);
    // The length counts units and Write wants bytes. Twice the largest int still fits a UINT.
    Write(s.GetString(), UINT(s.GetLength()) * 2);
    return *this;
}

namespace {
// Texts are read in steps, so a length that claims more than the archive holds fails at the end
// of the data instead of allocating what it claims.
constexpr size_t kStepBytes = 64 * 1024;

template <typename Text, typename ReadFn> Text ReadInSteps(size_t length, ReadFn&& readExact)
{
    constexpr size_t unit = sizeof(typename Text::value_type);
    Text text;
    // With 100,000 wide units the step is 32,768 units: three full steps, then 1,696. Each step
    // must be filled by `readExact` before the text grows again.
    while (text.size() < length) {
        size_t at = text.size();
        size_t step = std::min(kStepBytes / unit, length - at);
        text.resize(at + step);
        readExact(reinterpret_cast<char*>(text.data() + at), step * unit);
    }
    return text;
}
} // namespace

CArchive& CArchive::operator>>(CString& s)
{
    int charSize = 1;
    std::uint64_t length = ReadStringLength(charSize);
    // No text of ours comes near this; a bigger claim can only be damage.
    if (length > std::uint64_t(INT_MAX))
        AfxThrowArchiveException(CArchiveException::endOfFile, m_strFileName);
    auto readExact = [this](char* p, size_t n) { ReadExact(p, n); };
    // `s` is assigned only after the whole text has arrived, so a failed load leaves it unchanged.
    // Single-byte text is converted in one piece, which keeps a multi-byte character intact across
    // a step boundary.
    if (charSize == 2)
        s = CString(ReadInSteps<std::u16string>(size_t(length), readExact));
    else
        s = CString(VmxCodePageToWide(CP_THREAD_ACP, ReadInSteps<std::string>(size_t(length), readExact)));
    return *this;
}
