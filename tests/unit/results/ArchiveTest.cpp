#include "Archive.h"
#include "VellumoExtension.h"

#include "core/Archive.h"
#include "core/Exception.h"
#include "core/MemFile.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

namespace {

std::vector<std::uint8_t> Store(CVellumoExtension& e)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        e.Serialize(ar);
    }
    std::vector<std::uint8_t> bytes(size_t(file.GetLength()));
    file.SeekToBegin();
    file.Read(bytes.data(), UINT(bytes.size()));
    return bytes;
}

// Loads the bytes; true when the archive raised an archive exception.
bool Load(CVellumoExtension& e, std::vector<std::uint8_t> bytes)
{
    CMemFile file(bytes.data(), UINT(bytes.size()));
    CArchive ar(&file, CArchive::load);
    try {
        e.Serialize(ar);
    } catch (CArchiveException* ex) {
        ex->Delete();
        return true;
    }
    return false;
}

void ChangeEverything(CVellumoExtension& e)
{
    e.m_nID = 42;
    e.m_strDatabaseFile = u"data/reviews.php";
    e.m_nDatabaseType = 1;
    e.m_strMySqlDatabase = u"db";
    e.m_strMySqlPassword = u"p'w\\";
    e.m_strMySqlServer = u"localhost";
    e.m_strMySqlUser = u"user";
    e.m_crIcon = 0x010203;
    e.m_crIconActive = 0x040506;
    e.m_crText = 0x070809;
    e.m_nAlign = 7;
    e.m_nFontSize = -3;
    e.m_strFontName = u"Times New Roman";
    e.m_bBold = TRUE;
    e.m_bItalic = TRUE;
    e.m_nIconSize = 30;
    e.m_nPadding = 5;
    e.m_nIconMargin = 6;
    e.m_nHorzSpacing = 8;
    e.m_nRowSpacing = 9;
    e.m_nBarHeight = 11;
    e.m_strResultsScript = u"r.php";
    e.m_strStarText = u"étoile";
    e.m_strStarsText = u"étoiles";
    e.m_nDisplayMode = 2;
    e.m_strIconLibrary = u"Material Icons";
    e.m_strIcon = u"grade";
    e.m_mapBreakpointData.SetAt(u"a", u"1");
    e.m_mapBreakpointData.SetAt(u"b", u"2");
    e.m_strMySqlTable = u"tab`le";
}

TEST(VerdictaArchive, NewObjectStoresItsDefaultsInArchiveOrder)
{
    CVellumoExtension e;
    e.SetID(7);
    ArchiveBytes expected = DefaultItems(101);
    expected.Word(0).Text(u"ZUROZEV");
    EXPECT_EQ(Store(e), expected.bytes);
}

TEST(VerdictaArchive, RoundTripGivesBackEveryArchivedMember)
{
    CVellumoExtension a;
    ChangeEverything(a);
    const auto bytes = Store(a);
    CVellumoExtension b;
    b.m_strRootFolder = u"/keep/";
    ASSERT_FALSE(Load(b, bytes));
    EXPECT_EQ(Store(b), bytes);
    EXPECT_EQ(b.m_strMySqlTable, u"tab`le");
    CString value;
    EXPECT_TRUE(b.m_mapBreakpointData.Lookup(u"b", value));
    EXPECT_EQ(value, u"2");
    EXPECT_EQ(b.m_strRootFolder, u"/keep/") << "folders are not archived";
}

TEST(VerdictaArchive, TableIsReadOnlyFromVersion101)
{
    struct Case {
        int version;
        bool hasTable;
        const char16_t* table;
    } cases[] = {{100, false, u"ZUROZEV"}, {0, false, u"ZUROZEV"}, {101, true, u"OTHER"}, {102, true, u"OTHER"}};
    for (const Case& c : cases) {
        ArchiveBytes a = DefaultItems(c.version);
        a.Word(1).Text(u"k").Text(u"v");
        if (c.hasTable)
            a.Text(u"OTHER");
        CVellumoExtension e;
        e.m_mapBreakpointData.SetAt(u"old", u"kept");
        ASSERT_FALSE(Load(e, a.bytes)) << c.version;
        EXPECT_EQ(e.m_strMySqlTable, c.table) << c.version;
        EXPECT_EQ(e.m_nID, 7);
        EXPECT_EQ(e.m_mapBreakpointData.GetCount(), 2) << "pairs already in the map stay";
    }
}

TEST(VerdictaArchive, CutArchiveRaisesAndChangesNoSetting)
{
    CVellumoExtension source;
    ChangeEverything(source);
    const auto bytes = Store(source);
    CVellumoExtension fresh;
    const auto freshBytes = Store(fresh);
    for (size_t cut = 0; cut < bytes.size(); ++cut) {
        CVellumoExtension e;
        EXPECT_TRUE(Load(e, std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + long(cut)))) << cut;
        EXPECT_EQ(Store(e), freshBytes) << "cut at " << cut;
    }
}

TEST(VerdictaArchive, MapCountBeyondTheArchiveIsAnArchiveError)
{
    ArchiveBytes a = DefaultItems(101);
    a.Word(0xFFFF).Int(0x7FFFFFFF).Text(u"k");
    CVellumoExtension e;
    EXPECT_TRUE(Load(e, a.bytes));
    EXPECT_TRUE(e.m_mapBreakpointData.IsEmpty());
}

TEST(VerdictaArchive, LongTextsUseTheLongerLengthForm)
{
    for (int length : {254, 255, 300}) {
        CVellumoExtension e;
        e.SetID(7);
        e.m_strIcon = CString(std::u16string(size_t(length), u'x').c_str());
        const auto bytes = Store(e);
        ArchiveBytes expected = DefaultItems(101);
        // Replace the last item (the icon name) by the long one.
        constexpr size_t kTail = 4 + 2 * 4;
        ASSERT_GE(expected.bytes.size(), kTail);
        expected.bytes.erase(expected.bytes.end() - long(kTail), expected.bytes.end());
        expected.Text(std::u16string(size_t(length), u'x')).Word(0).Text(u"ZUROZEV");
        EXPECT_EQ(bytes, expected.bytes) << length;
    }
}

} // namespace
