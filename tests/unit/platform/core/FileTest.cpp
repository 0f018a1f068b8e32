#include "core/File.h"
#include "core/CodePage.h"
#include "core/MemFile.h"
#include "core/StdioFile.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

namespace {

// The cause of the file exception that `action` raises (deleting it), or -1 when none is raised.
template <typename F> int FileExceptionCause(F action)
{
    try {
        action();
    } catch (CFileException* e) {
        int cause = e->m_cause;
        e->Delete();
        return cause;
    }
    return -1;
}

TEST(CFileTest, WritesReadsSeeksAndTruncates)
{
    TempDir dir;
    CString path = dir.Wide("data.bin");
    {
        CFile f(path, CFile::modeCreate | CFile::modeWrite | CFile::typeBinary);
        f.Write("hello world", 11);
        EXPECT_EQ(f.GetPosition(), 11u);
        f.Seek(-5, CFile::end);
        f.Write("WORLD", 5);
        EXPECT_EQ(f.GetLength(), 11u);
        f.Flush();
        f.Close();
        EXPECT_FALSE(f.IsOpen());
    }
    EXPECT_EQ(ReadFile(dir / "data.bin"), "hello WORLD");

    CFile f;
    ASSERT_TRUE(f.Open(path, CFile::modeRead | CFile::shareDenyWrite));
    char buf[32] = {};
    EXPECT_EQ(f.Read(buf, 5), 5u);
    EXPECT_EQ(std::string(buf, 5), "hello");
    EXPECT_EQ(f.Read(buf, sizeof buf), 6u) << "a read past the end returns what there is";
    EXPECT_EQ(f.Read(buf, sizeof buf), 0u);
    EXPECT_EQ(f.GetFileName(), CString(u"data.bin"));
    f.Close();

    // modeCreate truncates unless modeNoTruncate.
    {
        CFile keep(path, CFile::modeCreate | CFile::modeNoTruncate | CFile::modeReadWrite);
        EXPECT_EQ(keep.GetLength(), 11u);
    }
    {
        CFile cut(path, CFile::modeCreate | CFile::modeWrite);
        EXPECT_EQ(cut.GetLength(), 0u);
    }
}

TEST(CFileTest, OpenFailuresAreReportedThroughTheException)
{
    TempDir dir;
    struct Case {
        std::string path;
        UINT flags;
        int cause;
    } cases[] = {
        {dir / "missing.txt", CFile::modeRead, CFileException::fileNotFound},
        {dir / "no/such/folder/x.txt", CFile::modeCreate | CFile::modeWrite, CFileException::fileNotFound},
        {dir.path(), CFile::modeRead, CFileException::accessDenied},
        {"", CFile::modeRead, CFileException::fileNotFound},
    };
    for (const Case& c : cases) {
        CFile f;
        CFileException error;
        EXPECT_FALSE(f.Open(CString::FromUtf8(c.path), c.flags, &error)) << c.path;
        EXPECT_EQ(error.m_cause, c.cause) << c.path;
        EXPECT_EQ(U8(error.m_strFileName), c.path);
        EXPECT_FALSE(f.Open(CString::FromUtf8(c.path), c.flags)) << "no exception object is fine too";
    }
}

TEST(CFileTest, ConstructorAndClosedFileThrowFileExceptions)
{
    TempDir dir;
    CString missing = dir.Wide("missing.txt");
    try {
        CFile f(missing, CFile::modeRead);
        FAIL() << "no exception";
    } catch (CFileException* e) {
        EXPECT_EQ(e->m_cause, CFileException::fileNotFound);
        EXPECT_EQ(e->m_strFileName, missing);
        CString message;
        EXPECT_TRUE(e->GetErrorMessage(message));
        EXPECT_GE(message.Find(missing), 0);
        e->Delete();
    }
    CFile closed;
    char c;
    EXPECT_EQ(FileExceptionCause([&] { closed.Read(&c, 1); }), CFileException::invalidFile);
    try {
        closed.Write("x", 1);
    } catch (CException* e) {
        EXPECT_TRUE(e->IsKindOf(RUNTIME_CLASS(CFileException)));
        e->Delete();
    }
}

TEST(CExceptionTest, MemoryExceptionIsStaticAndSurvivesDelete)
{
    for (int i = 0; i < 2; ++i) {
        try {
            AfxThrowMemoryException();
        } catch (CException* e) {
            EXPECT_TRUE(e->IsKindOf(RUNTIME_CLASS(CMemoryException)));
            e->Delete(); // must not free the static object
        }
    }
}

TEST(CStdioFileTest, TextModeUsesTheAnsiCodePageAndCrLf)
{
    TempDir dir;
    CString path = dir.Wide("lines.txt");
    {
        CStdioFile f(path, CFile::modeCreate | CFile::modeWrite | CFile::typeText);
        f.WriteString(u"caf\u00e9\n");
        f.WriteString(u"second\n");
        f.WriteString(u"no end");
    }
    EXPECT_EQ(ReadFile(dir / "lines.txt"), "caf\xE9\r\nsecond\r\nno end");
    CStdioFile f(path, CFile::modeRead);
    CString line;
    const char16_t* expected[] = {u"caf\u00e9", u"second", u"no end"};
    for (const char16_t* want : expected) {
        ASSERT_TRUE(f.ReadString(line));
        EXPECT_EQ(line, CString(want));
    }
    EXPECT_FALSE(f.ReadString(line));
    EXPECT_TRUE(line.IsEmpty());
}

TEST(CStdioFileTest, BinaryModeKeepsUtf16UnitsAndMixesWithPlainReads)
{
    TempDir dir;
    CString path = dir.Wide("wide.txt");
    {
        CStdioFile f(path, CFile::modeCreate | CFile::modeWrite | CFile::typeBinary);
        f.WriteString(u"\u263A a\nb");
    }
    EXPECT_EQ(ReadFile(dir / "wide.txt"), std::string("\x3A\x26 \0a\0\n\0b\0", 10));
    CStdioFile f(path, CFile::modeRead | CFile::typeBinary);
    CString line;
    ASSERT_TRUE(f.ReadString(line));
    EXPECT_EQ(line, CString(u"\u263A a"));
    EXPECT_EQ(f.GetPosition(), 8u) << "the position counts only what was consumed";
    char rest[2];
    EXPECT_EQ(f.Read(rest, 2), 2u);
    EXPECT_EQ(rest[0], 'b');
    EXPECT_FALSE(f.ReadString(line));
}

TEST(CMemFileTest, GrowsSeeksAndHandsOverItsBlock)
{
    CMemFile f(4);
    f.Write("abcdefghij", 10);
    EXPECT_EQ(f.GetLength(), 10u);
    f.SeekToBegin();
    char buf[16] = {};
    EXPECT_EQ(f.Read(buf, 3), 3u);
    EXPECT_EQ(std::string(buf, 3), "abc");
    f.Seek(2, CFile::current);
    EXPECT_EQ(f.Read(buf, 16), 5u);
    EXPECT_EQ(std::string(buf, 5), "fghij");
    EXPECT_EQ(FileExceptionCause([&] { f.Seek(-1, CFile::begin); }), CFileException::badSeek);
    f.SetLength(12);
    EXPECT_EQ(f.GetLength(), 12u);
    BYTE* block = f.Detach();
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(std::memcmp(block, "abcdefghij\0\0", 12), 0);
    std::free(block);
    EXPECT_EQ(f.GetLength(), 0u);
}

TEST(CMemFileTest, AttachedBlockIsReadAndDoesNotGrowWithoutGrowBytes)
{
    BYTE data[4] = {'w', 'x', 'y', 'z'};
    CMemFile f(data, sizeof data);
    char buf[4];
    EXPECT_EQ(f.Read(buf, 4), 4u);
    EXPECT_EQ(std::string(buf, 4), "wxyz");
    f.SeekToBegin();
    f.Write("AB", 2);
    EXPECT_EQ(data[0], 'A');
    try {
        f.Write("too long", 8);
        FAIL() << "the fixed block grew";
    } catch (CException* e) {
        e->Delete();
    }
}

} // namespace
