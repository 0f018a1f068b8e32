/*
 * Pins the byte format that CArchive writes and reads, and the causes it raises when input ends
 * early, claims too much or is used in the wrong direction. StoreToBytes and LoadFromBytes run a
 * lambda on an archive over memory; the load returns the end position, so comparing it with the
 * size shows that nothing was left over. ArchiveCause turns a raised exception into its cause for
 * comparison. One test repeats the round trip over a disk file.
 */
#include "AllocationProbe.h"
#include "ArchiveBytes.h"

#include "core/CodePage.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <unistd.h>

namespace {

TEST(Archive, NumbersAreLittleEndianWithoutPadding)
{
    // The values take 4 + 4 + 4 + 2 + 1 + 4 + 4 + 4 = 27 bytes. The LONG starts at the odd offset
    // 15, so any alignment padding would shift it.
    Bytes bytes = StoreToBytes([](CArchive& ar) {
        ar << 101 << -1 << DWORD(0x00E9AF66) << WORD(0xFFFE) << BYTE(0xAB) << LONG(0x12345678);
        // RGB keeps red in the lowest byte, so this colour is 0x00B77A33 and is stored as 33 7A B7
        // 00.
        ar << COLORREF(RGB(0x33, 0x7A, 0xB7)) << BOOL(TRUE);
    });
    EXPECT_EQ(bytes, (Bytes{0x65, 0,    0,    0,    0xFF, 0xFF, 0xFF, 0xFF, 0x66, 0xAF, 0xE9, 0, 0xFE, 0xFF,
                            0xAB, 0x78, 0x56, 0x34, 0x12, 0x33, 0x7A, 0xB7, 0,    1,    0,    0, 0}));
    int i1 = 0, i2 = 0, i3 = 0;
    DWORD d1 = 0, d2 = 0;
    WORD w = 0;
    BYTE b = 0;
    LONG l = 0;
    size_t end = LoadFromBytes(bytes, [&](CArchive& ar) { ar >> i1 >> i2 >> d1 >> w >> b >> l >> d2 >> i3; });
    EXPECT_EQ(end, bytes.size());
    EXPECT_EQ(i1, 101);
    EXPECT_EQ(i2, -1);
    EXPECT_EQ(d1, 0x00E9AF66u);
    EXPECT_EQ(w, 0xFFFE);
    EXPECT_EQ(b, 0xAB);
    EXPECT_EQ(l, 0x12345678);
    EXPECT_EQ(d2, 0xB77A33u);
    EXPECT_EQ(i3, 1);
}

TEST(Archive, WideTextLengthForms)
{
    // FF FE FF marks wide text, then comes the length in units: one byte up to 254, FF and a word
    // up to 0xFFFD, FF FF FF and a double word beyond. 300 is 0x012C, stored as 2C 01. 0xFFFE
    // cannot use the word form because FF followed by that word is the wide mark itself.
    struct Case {
        size_t length;
        Bytes prefix;
    } cases[] = {
        {0, {0xFF, 0xFE, 0xFF, 0x00}},
        {4, {0xFF, 0xFE, 0xFF, 0x04}},
        {254, {0xFF, 0xFE, 0xFF, 0xFE}},
        {255, {0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0x00}},
        {300, {0xFF, 0xFE, 0xFF, 0xFF, 0x2C, 0x01}},
        {0xFFFD, {0xFF, 0xFE, 0xFF, 0xFF, 0xFD, 0xFF}},
        {0xFFFE, {0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        std::u16string text(c.length, u'\0');
        // Every third unit lies above 0xFF, such as 0x441 at index 0, so losing the high byte or
        // swapping the two would show.
        for (size_t i = 0; i < c.length; ++i)
            text[i] = char16_t(0x41 + i % 26 + (i % 3 == 0 ? 0x400 : 0));
        Bytes bytes = StoreToBytes([&](CArchive& ar) { ar << CString(text); });
        EXPECT_EQ(bytes, Concat({c.prefix, Units(text)}));
        CString back;
        EXPECT_EQ(LoadFromBytes(bytes, [&](CArchive& ar) { ar >> back; }), bytes.size());
        EXPECT_EQ(back.str(), text);
    }
    EXPECT_EQ(StoreToBytes([](CArchive& ar) { ar << CString(u"star"); }),
              (Bytes{0xFF, 0xFE, 0xFF, 0x04, 0x73, 0x00, 0x74, 0x00, 0x61, 0x00, 0x72, 0x00}));
}

TEST(Archive, UntaggedSingleByteTextGoesThroughTheAnsiCodePage)
{
    // The expected texts below hold for code page 1252 only.
    ASSERT_EQ(GetACP(), 1252u);
    Bytes tail(300, 'x');
    tail[0] = 0x9C; // œ
    // Without the wide mark the length counts bytes, in the same three forms: 06, FF with the word
    // 0x012C = 300, and FF FF FF with the double word 3.
    struct Case {
        Bytes bytes;
        std::u16string want;
    } cases[] = {
        {{0x00}, u""},
        {{0x06, 'C', 'a', 'f', 0xE9, 0x80, 0x93}, u"Caf\u00E9\u20AC\u201C"},
        {Concat({{0xFF, 0x2C, 0x01}, tail}), u"\u0153" + std::u16string(299, u'x')},
        {Concat({{0xFF, 0xFF, 0xFF, 0x03, 0, 0, 0}, {'a', 'b', 'c'}}), u"abc"},
    };
    for (const Case& c : cases) {
        // The old content shows that a load replaces the text, even when the stored length is 0.
        CString text(u"old");
        EXPECT_EQ(LoadFromBytes(c.bytes, [&](CArchive& ar) { ar >> text; }), c.bytes.size());
        EXPECT_EQ(text.str(), c.want);
    }
    // The same bytes under another ANSI code page.
    VmxSetAnsiCodePage(1251);
    CString text;
    LoadFromBytes(Bytes{0x03, 0xCF, 0xF0, 0xE8}, [&](CArchive& ar) { ar >> text; });
    // The code page is a setting of the process, so it goes back to 1252 for the tests that
    // follow.
    VmxSetAnsiCodePage(1252);
    EXPECT_EQ(text.str(), u"\u041F\u0440\u0438");
}

TEST(Archive, EveryEarlyEndRaisesEndOfFile)
{
    // The three texts use the byte, word and double word length forms, so the cuts fall inside
    // each kind of prefix.
    const Bytes whole = StoreToBytes([](CArchive& ar) {
        ar << 7 << CString(u"ab") << CString(std::u16string(300, u'z')) << CString(std::u16string(0xFFFE, u'y'));
        ar << WORD(1) << BYTE(2) << DWORD(3);
    });
    auto readAll = [](CArchive& ar) {
        int i;
        CString a, b, c;
        WORD w;
        BYTE by;
        DWORD d;
        ar >> i >> a >> b >> c >> w >> by >> d;
    };
    EXPECT_EQ(LoadFromBytes(whole, readAll), whole.size());
    // The long text's prefix occupies offsets 618 to 627, so testing every cut up to 700 covers
    // all prefixes. The last 20 offsets cover the 7 bytes of numbers behind it.
    for (size_t cut = 0; cut < whole.size(); ++cut) {
        // Cuts inside the long text are checked at a sample of offsets to keep the test quick.
        if (cut > 700 && cut < whole.size() - 20 && cut % 997 != 0)
            continue;
        Bytes part(whole.begin(), whole.begin() + long(cut));
        ASSERT_EQ(ArchiveCause([&] { LoadFromBytes(part, readAll); }), CArchiveException::endOfFile) << cut;
    }
}

TEST(Archive, LengthsThatClaimMoreThanRemainAllocateNothingOfTheirSize)
{
    // The first length is 0x7FFFFFF0 units, almost 4 GiB of text. The next two go on to a 64-bit
    // length, the second of them so large that doubling it to bytes overflows. The fourth is the
    // single-byte form, and the last two claim small lengths that still exceed the input.
    const Bytes cases[] = {
        {0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xF0, 0xFF, 0xFF, 0x7F, 'a', 0},
        {0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 1, 0, 0, 0, 'a', 0},
        {0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},
        {0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0xFF, 0x7F, 'a', 'b'},
        {0xFF, 0xFE, 0xFF, 0xFF, 0xFD, 0xFF, 'a'},
        {0x10, 'a'},
    };
    for (const Bytes& bytes : cases) {
        CString text(u"kept");
        // Resetting right before the load keeps earlier allocations out of the measurement.
        probe::ResetLargestAllocation();
        EXPECT_EQ(ArchiveCause([&] { LoadFromBytes(bytes, [&](CArchive& ar) { ar >> text; }); }),
                  CArchiveException::endOfFile);
        EXPECT_LT(probe::LargestAllocation(), 256u * 1024);
        // A failed load leaves the target as it was.
        EXPECT_EQ(text, u"kept");
    }
}

TEST(Archive, WrongDirectionAndClosedArchives)
{
    CMemFile file;
    CArchive storing(&file, CArchive::store);
    EXPECT_TRUE(storing.IsStoring());
    EXPECT_FALSE(storing.IsLoading());
    int i = 0;
    EXPECT_EQ(ArchiveCause([&] { storing >> i; }), CArchiveException::writeOnly);
    storing.Close();
    EXPECT_EQ(ArchiveCause([&] { storing << 1; }), CArchiveException::genericException);

    BYTE data[4] = {1, 0, 0, 0};
    CMemFile input(data, 4);
    CArchive loading(&input, CArchive::load);
    EXPECT_TRUE(loading.IsLoading());
    EXPECT_EQ(ArchiveCause([&] { loading << CString(u"x"); }), CArchiveException::readOnly);
    EXPECT_EQ(loading.GetFile(), &input);
    // The refused store took nothing from the input, so the four bytes still read as 1. That uses
    // them up, and the next read finds none.
    loading >> i;
    EXPECT_EQ(i, 1);
    // Read reports a short count instead of raising.
    BYTE more[4];
    EXPECT_EQ(loading.Read(more, 4), 0u);
}

TEST(Archive, OverADiskFile)
{
    char path[] = "/tmp/vmx-archive-XXXXXX";
    int fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    close(fd);
    CString name = CString::FromUtf8(path);
    {
        // The archive is declared after its file and so is destroyed before it. The block ends
        // before the file is opened again for reading.
        CFile file(name, CFile::modeCreate | CFile::modeWrite);
        CArchive ar(&file, CArchive::store);
        ar << 101 << CString(u"Name:") << COLORREF(0xFFFFFF);
        ar.Flush();
        ar.Close();
    }
    int version = 0;
    CString text;
    COLORREF color = 0;
    int cause = -1;
    {
        CFile file(name, CFile::modeRead);
        CArchive ar(&file, CArchive::load);
        EXPECT_EQ(ar.m_strFileName, name);
        ar >> version >> text >> color;
        // The version takes 4 bytes, the text prefix 4, the five units of text 10 and the colour
        // 4, so reading ends at 22.
        EXPECT_EQ(file.GetPosition(), 4u + 4 + 10 + 4);
        cause = ArchiveCause([&] { ar >> version; });
    }
    std::remove(path);
    EXPECT_EQ(version, 101);
    EXPECT_EQ(text, u"Name:");
    EXPECT_EQ(color, 0xFFFFFFu);
    EXPECT_EQ(cause, CArchiveException::endOfFile);
}

TEST(Archive, ExceptionDescribesItsCause)
{
    CArchiveException e(CArchiveException::endOfFile, u"/tmp/x.json");
    CString message;
    EXPECT_TRUE(e.GetErrorMessage(message));
    EXPECT_NE(message.Find(u"/tmp/x.json"), -1);
    EXPECT_TRUE(e.IsKindOf(RUNTIME_CLASS(CException)));
    // An exception made without a cause has no message to give, and the call answers FALSE.
    CArchiveException plain;
    EXPECT_FALSE(plain.GetErrorMessage(message));
}

} // namespace
