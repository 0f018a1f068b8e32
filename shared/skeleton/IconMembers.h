// Definitions of the object's icon-font members: one-line calls that hand its icon library,
// folders and glyph cache to the shared lookup.
// Included by one source file of each plug-in, after that plug-in's "VellumoExtension.h".
// REQUIRES: CVellumoExtension has `m_strFontLibraryFolder`, `m_mapGlyphs`, `m_strIconLibrary`,
// `m_strFontAwesomeFolder` and `m_bNoFontLibrary`.
#pragma once
#include "IconFontLookup.h"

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
