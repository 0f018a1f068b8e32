#include "core/FileSystem.h"
#include "core/LastError.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

TEST(FileSystemTest, CreateDirectoryTellsNewFromExisting)
{
    TempDir dir;
    CString sub = dir.Wide("sub");
    EXPECT_TRUE(CreateDirectoryW(sub, nullptr));
    EXPECT_FALSE(CreateDirectoryW(sub, nullptr));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_ALREADY_EXISTS));
    EXPECT_FALSE(CreateDirectoryW(dir.Wide("missing/child"), nullptr));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_PATH_NOT_FOUND));
    EXPECT_EQ(GetFileAttributesW(sub), DWORD(FILE_ATTRIBUTE_DIRECTORY));
    EXPECT_TRUE(RemoveDirectoryW(sub));
    EXPECT_EQ(GetFileAttributesW(sub), INVALID_FILE_ATTRIBUTES);
}

TEST(FileSystemTest, CopyFileReplacesUnlessAskedNotTo)
{
    TempDir dir;
    WriteFile(dir / "a", std::string("first\0bytes", 11));
    WriteFile(dir / "b", "old");
    EXPECT_FALSE(CopyFileW(dir.Wide("a"), dir.Wide("b"), TRUE));
    EXPECT_EQ(ReadFile(dir / "b"), "old");
    EXPECT_TRUE(CopyFileW(dir.Wide("a"), dir.Wide("b"), FALSE));
    EXPECT_EQ(ReadFile(dir / "b"), std::string("first\0bytes", 11));
    EXPECT_FALSE(CopyFileW(dir.Wide("missing"), dir.Wide("c"), FALSE));
    EXPECT_FALSE(Exists(dir / "c"));
    EXPECT_FALSE(CopyFileW(dir.Wide(), dir.Wide("d"), FALSE)) << "a folder is not copied";
    // Neither is a FIFO nor a device, and the call does not wait on them (no writer ever opens
    // the FIFO; /dev/zero would never end).
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
    EXPECT_FALSE(CopyFileW(dir.Wide("fifo"), dir.Wide("e"), FALSE));
    EXPECT_FALSE(CopyFileW(u"/dev/zero", dir.Wide("f"), FALSE));
    EXPECT_FALSE(Exists(dir / "e") || Exists(dir / "f"));
    EXPECT_TRUE(DeleteFileW(dir.Wide("b")));
    EXPECT_FALSE(DeleteFileW(dir.Wide("b")));
}

TEST(FileSystemTest, FileAttributesTellReadOnlyFiles)
{
    TempDir dir;
    WriteFile(dir / "ro", "x");
    ::chmod((dir / "ro").c_str(), 0444);
    WriteFile(dir / "rw", "x");
    EXPECT_EQ(GetFileAttributesW(dir.Wide("ro")), DWORD(FILE_ATTRIBUTE_READONLY));
    EXPECT_EQ(GetFileAttributesW(dir.Wide("rw")), DWORD(FILE_ATTRIBUTE_NORMAL));
}

TEST(FileSystemTest, TempPathEndsWithASlashAndReportsTheSizeNeeded)
{
    ScopedEnv tmp("TMPDIR", "/var/tmp");
    WCHAR small[4];
    EXPECT_EQ(GetTempPathW(4, small), 10u);
    WCHAR buf[64];
    EXPECT_EQ(GetTempPathW(64, buf), 9u);
    EXPECT_EQ(CString(buf), CString(u"/var/tmp/"));
    ScopedEnv unset("TMPDIR", std::nullopt);
    GetTempPathW(64, buf);
    EXPECT_EQ(CString(buf), CString(u"/tmp/"));
}

TEST(FileSystemTest, PathSplitterCases)
{
    struct Case {
        const char16_t* path;
        const char16_t *drive, *dir, *fname, *ext;
    } cases[] = {
        {u"/srv/site/images/Photo.JPG", u"", u"/srv/site/images/", u"Photo", u".JPG"},
        {u"C:\\site\\a.b\\file", u"C:", u"\\site\\a.b\\", u"file", u""},
        {u"archive.tar.gz", u"", u"", u"archive.tar", u".gz"},
        {u".htaccess", u"", u"", u"", u".htaccess"},
        {u"folder/", u"", u"folder/", u"", u""},
        {u"", u"", u"", u"", u""},
        {u"mixed\\sep/name.php", u"", u"mixed\\sep/", u"name", u".php"},
    };
    for (const Case& c : cases) {
        CString drive, dir, fname, ext;
        VmxSplitPath(c.path, &drive, &dir, &fname, &ext);
        EXPECT_EQ(drive, CString(c.drive)) << U8(c.path);
        EXPECT_EQ(dir, CString(c.dir)) << U8(c.path);
        EXPECT_EQ(fname, CString(c.fname)) << U8(c.path);
        EXPECT_EQ(ext, CString(c.ext)) << U8(c.path);

        WCHAR d[8], f[64], n[64], e[64];
        ASSERT_EQ(_wsplitpath_s(c.path, d, 8, f, 64, n, 64, e, 64), 0);
        EXPECT_EQ(CString(e), CString(c.ext));
    }
    WCHAR tiny[3];
    EXPECT_NE(_wsplitpath_s(u"name.long", nullptr, 0, nullptr, 0, nullptr, 0, tiny, 3), 0);
    EXPECT_EQ(tiny[0], 0);
    EXPECT_NE(_wsplitpath_s(nullptr, nullptr, 0, nullptr, 0, nullptr, 0, nullptr, 0), 0);
}

TEST(FileSystemTest, PathFindExtensionAndFileName)
{
    struct Case {
        const char16_t *path, *ext, *name;
    } cases[] = {
        {u"/a/b.c/file.txt", u".txt", u"file.txt"},
        {u"/a/b.c/file", u"", u"file"},
        {u"name.with space", u"", u"name.with space"},
        {u"c:\\dir\\x.PNG", u".PNG", u"x.PNG"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CString(PathFindExtensionW(c.path)), CString(c.ext)) << U8(c.path);
        EXPECT_EQ(CString(PathFindFileNameW(c.path)), CString(c.name)) << U8(c.path);
    }
    EXPECT_EQ(PathFindExtensionW(nullptr), nullptr);
}

} // namespace
