// The plug-in object's icon-font members read the object's library, folders and glyph cache.
#include "IconFontLookup.h"
#include "TestSupport.h"
#include "VellumoExtension.h"

#include <gtest/gtest.h>

#include <memory>

using vmxtest::Utf8;
using vmxtest::Wide;

namespace {

class PluginIcons : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_libraries.Write("Json Lib/home.json", "{\"icons\": {\"e900\": {\"name\": \"home\"}}}");
        m_libraries.Copy(vmxtest::GlyphiconsFont(), "Halflings");
        m_libraries.Write("Halflings/map.json", "{\"icons\": {\"e006\": {\"name\": \"star\"}}}");
        m_fontAwesomeFolder = Wide(vmxtest::FontAwesomeFont().parent_path().string() + "/");
        m_object->SetFontLibraryFolder(m_libraries.Folder(), m_fontAwesomeFolder);
    }

    vmxtest::ScratchFolder m_libraries;
    CString m_fontAwesomeFolder;
    std::unique_ptr<CVellumoExtension> m_object = std::make_unique<CVellumoExtension>();
};

TEST_F(PluginIcons, LookUpThroughTheObjectsFolders)
{
    CStringArray rows;
    m_object->GetIconFontMap(u"Json Lib", rows);
    ASSERT_EQ(rows.GetSize(), 1);
    EXPECT_EQ(rows[0], u"home|e900");
    CStringArray builtIn;
    m_object->GetIconFontMap(u"Font Awesome", builtIn);
    EXPECT_EQ(builtIn.GetSize(), 636);

    EXPECT_EQ(m_object->GetIconFontGlyph(u"Json Lib", u"HOME"), u"\xE900");
    EXPECT_EQ(m_object->GetIconFontGlyph(u"Json Lib", u"home"), u"\xE900");
    EXPECT_EQ(m_object->m_mapGlyphs.GetCount(), 2);
    EXPECT_EQ(m_object->GetIconFontGlyph(u"Json Lib", u"none"), u"");

    EXPECT_EQ(m_object->GetFamilyName(u"Font Awesome"), u"FontAwesome");
    EXPECT_EQ(m_object->GetFamilyName(u"Halflings"), u"GLYPHICONS Halflings Regular");
    EXPECT_EQ(m_object->GetFamilyName(u"Json Lib"), u"Json Lib");
    EXPECT_EQ(m_object->GetIconFontFileName(u"Halflings"),
              m_libraries.Folder() + u"Halflings/glyphicons-halflings-regular.ttf");
    EXPECT_EQ(m_object->GetFontAwesomeFileName(), m_fontAwesomeFolder + u"fontawesome-webfont.ttf");
}

TEST_F(PluginIcons, PublishAndPictureTheChosenLibrary)
{
    EXPECT_EQ(CVellumoExtension().GetFontLibrary(), u"Font Awesome");
    EXPECT_EQ(m_object->GetFontLibrary(), u"Font Awesome");
    const CString star = m_object->GetIconSVG(u"star");
    EXPECT_EQ(star, BuildIconSVG(u"Font Awesome", m_libraries.Folder(), m_fontAwesomeFolder, u"star"));
    EXPECT_NE(Utf8(star).find("<path d=\"M"), std::string::npos);

    m_object->m_strIconLibrary = u"Halflings";
    EXPECT_EQ(m_object->GetFontLibrary(), u"Halflings");
    EXPECT_EQ(m_object->GetIconSVG(u"star"),
              BuildIconSVG(u"Halflings", m_libraries.Folder(), m_fontAwesomeFolder, u"star"));
    EXPECT_NE(m_object->GetIconSVG(u"star"), star);

    m_object->m_bNoFontLibrary = TRUE;
    EXPECT_EQ(m_object->GetFontLibrary(), u"");
}

TEST_F(PluginIcons, FindTheCurrentPageOfTheSiteStructure)
{
    EXPECT_EQ(m_object->FindCurrentPage(nullptr), nullptr);
    m_object->SetSiteStructure(u"<site><page name=\"a\"/><folder><page name=\"b\" current_page=\"TRUE\"/>"
                               u"</folder></site>");
    CXmlElement* page = m_object->FindCurrentPage(nullptr);
    ASSERT_NE(page, nullptr);
    CString name;
    EXPECT_TRUE(page->m_attributes.Lookup(u"name", name));
    EXPECT_EQ(name, u"b");
    EXPECT_EQ(m_object->FindCurrentPage(page), nullptr);
    m_object->SetSiteStructure(u"<site/>");
    EXPECT_EQ(m_object->FindCurrentPage(nullptr), nullptr);
}

} // namespace
