#include "SettingsTable.h"
#include "VellumoExtension.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

std::string Show(const CString& s)
{
    return "\"" + s.ToUtf8() + "\"";
}
std::string Show(const char16_t* s)
{
    return Show(CString(s));
}
std::string Show(int v)
{
    return std::to_string(v);
}
std::string Show(unsigned v)
{
    return std::to_string(v);
}

struct Row {
    const char* member;
    std::string actual;
    std::string expected;
};
#define ROW(member, expected)                                                                                          \
    Row                                                                                                                \
    {                                                                                                                  \
#member, Show(o.member), Show(expected)                                                                        \
    }

// A value of the settings table as text, so a failing row says what it holds.
std::string Show(const Value& v)
{
    if (const auto* n = std::get_if<std::uint32_t>(&v))
        return Show(unsigned(*n));
    if (const auto* t = std::get_if<std::u16string>(&v))
        return Show(t->c_str());
    const StyleValues& st = std::get<StyleValues>(v);
    return "{" + Show(st.text) + " " + Show(st.back) + " " + Show(st.border) + " " + Show(st.face.c_str()) + " " +
           Show(st.size) + " " + Show(st.bold) + " " + Show(st.italic) + " " + Show(st.underline) + "}";
}

// The archived settings take their defaults from the archive's table; the rows below are the
// members a new object holds that the archive does not.
TEST(DefaultsTest, EverySettingOfANewObject)
{
    auto object = std::make_unique<CVellumoExtension>();
    const CVellumoExtension& o = *object;
    for (const Item& item : ArchiveItems())
        EXPECT_EQ(Show(item.get(o)), Show(item.defaultValue)) << item.name;

    const Row rows[] = {
        ROW(m_rect.left, 0),
        ROW(m_rect.top, 0),
        ROW(m_rect.right, 0),
        ROW(m_rect.bottom, 0),
        ROW(m_strFontLibraryFolder, u""),
        ROW(m_strFontAwesomeFolder, u""),
        ROW(m_bNoFontLibrary, 0),
        ROW(m_mapGlyphs.GetCount(), 0),
        ROW(m_arrPublishFolders.GetSize(), 0),
    };
    for (const Row& row : rows)
        EXPECT_EQ(row.actual, row.expected) << row.member;
    EXPECT_NE(o.m_strMailTo, o.m_strMailFrom);
    EXPECT_EQ(o.m_pCaptchaBitmap, nullptr);
    EXPECT_NE(o.m_fontFormTitle.GetSafeHandle(), nullptr) << "the preview fonts exist from construction";
}

TEST(ObjectTest, TheConstructorBuildsTheBadgeImageList)
{
    CVellumoExtension o;
    ASSERT_EQ(o.m_imageListBadge.GetImageCount(), 1);
    const vmx::gdi::ImageList* list = vmx::gdi::GetImageList(o.m_imageListBadge);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->cx, 302);
    EXPECT_EQ(list->cy, 76);
    EXPECT_EQ(list->flags, UINT(ILC_COLOR16 | ILC_MASK));
    const auto& mask = list->images[0].mask;
    EXPECT_EQ(mask.front(), 1) << "the badge's magenta corner is transparent";
    EXPECT_EQ(mask[size_t(38 * 302 + 151)], 0) << "its middle is not";
}

} // namespace
