// The object's icon-font members: one-line calls that hand its icon library, folders and glyph
// cache to the shared lookup.
#include "IconFontLookup.h"
#include "VellumoExtension.h"

void CVellumoExtension::GetIconFontMap(LPCWSTR library, CStringArray& icons)
{
    BuildIconFontMap(m_strFontLibraryFolder, library, icons);
}

CString CVellumoExtension::GetIconFontGlyph(LPCWSTR library, LPCWSTR icon)
{
    return LookupIconFontGlyph(m_strFontLibraryFolder, m_mapGlyphs, library, icon);
}

CString CVellumoExtension::GetFamilyName(LPCWSTR library)
{
    return IconFontFamilyName(m_strFontLibraryFolder, library);
}

CString CVellumoExtension::GetIconFontFileName(LPCWSTR library)
{
    return FindIconFontFile(m_strFontLibraryFolder, library);
}

CString CVellumoExtension::GetFontAwesomeFileName()
{
    return FontAwesomeFilePath(m_strFontAwesomeFolder);
}

CString CVellumoExtension::GetFontLibrary()
{
    return m_bNoFontLibrary ? CString() : m_strIconLibrary;
}

CString CVellumoExtension::GetIconSVG(LPCWSTR icon)
{
    return BuildIconSVG(m_strIconLibrary, m_strFontLibraryFolder, m_strFontAwesomeFolder, icon);
}
