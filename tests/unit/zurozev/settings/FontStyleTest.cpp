#include "FontStyle.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(FontStyleTest, ANewRecordAndItsCopies)
{
    CFontStyle s;
    EXPECT_EQ(s.m_crText, 0x000000u);
    EXPECT_EQ(s.m_crBack, 0xFFFFFFFFu);
    EXPECT_EQ(s.m_crBorder, 0xFFFFFFu);
    EXPECT_EQ(s.m_strFontName, CString(u"Tahoma"));
    EXPECT_EQ(s.m_nFontSize, 12);
    EXPECT_FALSE(s.m_bBold || s.m_bItalic || s.m_bUnderline);

    CFontStyle other;
    other.m_crText = 1;
    other.m_crBack = 2;
    other.m_crBorder = 3;
    other.m_strFontName = u"Verdana";
    other.m_nFontSize = 9;
    other.m_bBold = other.m_bItalic = other.m_bUnderline = TRUE;
    s = other;
    CFontStyle copy(other);
    for (const CFontStyle* c : {&s, &copy}) {
        EXPECT_EQ(c->m_crText, 1u);
        EXPECT_EQ(c->m_crBack, 2u);
        EXPECT_EQ(c->m_crBorder, 3u);
        EXPECT_EQ(c->m_strFontName, CString(u"Verdana"));
        EXPECT_EQ(c->m_nFontSize, 9);
        EXPECT_TRUE(c->m_bBold && c->m_bItalic && c->m_bUnderline);
    }
    CFontStyle& self = s;
    s = self;
    EXPECT_EQ(s.m_strFontName, CString(u"Verdana"));
}

TEST(FontStyleTest, IsAnArchivableRunTimeClassFoundByName)
{
    const CRuntimeClass* cls = CRuntimeClass::FromName("CFontStyle");
    ASSERT_EQ(cls, RUNTIME_CLASS(CFontStyle));
    EXPECT_EQ(cls->m_wSchema, 1u);
    std::unique_ptr<CObject> made(cls->CreateObject());
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(made->IsKindOf(RUNTIME_CLASS(CFontStyle)));
    EXPECT_TRUE(made->IsSerializable());
    EXPECT_EQ(static_cast<CFontStyle*>(made.get())->m_nFontSize, 12);
}

} // namespace
