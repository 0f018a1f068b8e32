#include "VellumoExtension.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

CStringArray Rows(std::initializer_list<const char16_t*> rows)
{
    CStringArray a;
    for (const char16_t* r : rows)
        a.Add(r);
    return a;
}

TEST(PublishFoldersTest, SubFolderOfTheLastMatchingRowInLowerCase)
{
    struct Case {
        std::vector<const char16_t*> rows;
        const char16_t* file;
        const char16_t* folder;
    } cases[] = {
        {{u"js|Scripts", u"png|images"}, u"/srv/site/bg.PNG", u"images"},
        {{u"PNG|Images"}, u"bg.png", u"images"},
        {{u"png|first", u"jpg|photos", u"PNG|Second"}, u"C:\\pics\\bg.png", u"second"},
        {{u"png|images|extra"}, u"bg.png", u"images"},
        {{u"png"}, u"bg.png", u""},
        {{u"png|images"}, u"bg", u""},
        {{u"png|images"}, u"archive.png.gz", u""},
        {{u"png|images"}, u"folder.png/file", u""},
        {{}, u"bg.png", u""},
        {{u"|root"}, u"noext", u""},
        {{u"gz|packed"}, u"archive.tar.gz", u"packed"},
    };
    for (const Case& c : cases) {
        CVellumoExtension o;
        for (const char16_t* r : c.rows)
            o.m_arrPublishFolders.Add(r);
        EXPECT_EQ(o.GetPublishSubFolder(c.file), CString(c.folder)) << U8(c.file);
    }
}

TEST(PublishFoldersTest, RowsAreHeldInLowerCaseOnceVisited)
{
    CVellumoExtension o;
    CStringArray rows = Rows({u"PNG|Images", u"JS|Scripts"});
    o.SetPublishFolders(rows);
    EXPECT_EQ(o.m_arrPublishFolders[0], CString(u"PNG|Images")) << "kept as given until looked up";
    o.GetPublishSubFolder(u"noextension");
    EXPECT_EQ(o.m_arrPublishFolders[0], CString(u"PNG|Images")) << "a name without extension visits no row";
    o.GetPublishSubFolder(u"a.png");
    EXPECT_EQ(o.m_arrPublishFolders[0], CString(u"png|images"));
    EXPECT_EQ(o.m_arrPublishFolders[1], CString(u"js|scripts"));
    EXPECT_EQ(rows[0], CString(u"PNG|Images")) << "the host's rows are not touched";
}

TEST(PublishFoldersTest, ASecondSetReplacesTheRows)
{
    CVellumoExtension o;
    CStringArray first = Rows({u"png|old", u"gif|old"});
    CStringArray second = Rows({u"png|new"});
    o.SetPublishFolders(first);
    o.SetPublishFolders(second);
    ASSERT_EQ(o.m_arrPublishFolders.GetSize(), 1);
    EXPECT_EQ(o.GetPublishSubFolder(u"a.png"), CString(u"new"));
    EXPECT_EQ(o.GetPublishSubFolder(u"a.gif"), CString(u""));
}

TEST(PublishFoldersTest, PrepareImagesFolderCreatesTheSubFolder)
{
    TempDir dir;
    CVellumoExtension o;
    CStringArray rows = Rows({u"png|Media/Images", u"js|js"});
    o.SetPublishFolders(rows);
    CString publish = dir.Wide() + u"/";
    EXPECT_EQ(o.PrepareImagesFolder(publish, u"/elsewhere/bg.png"), CString(u"media/images/"));
    EXPECT_TRUE(std::filesystem::is_directory(dir / "media/images"));
    EXPECT_EQ(o.PrepareImagesFolder(publish, u"bg.png"), CString(u"media/images/")) << "again, folder exists";
    EXPECT_EQ(o.PrepareImagesFolder(publish, u"photo.jpg"), CString(u"")) << "no row: no separator appended";
    EXPECT_EQ(o.PrepareImagesFolder(dir.Wide("new") + u"/", u"photo.jpg"), CString(u""));
    EXPECT_TRUE(std::filesystem::is_directory(dir / "new")) << "an empty sub-folder addresses the folder itself";
}

} // namespace
