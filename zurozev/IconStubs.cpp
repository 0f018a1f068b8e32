// Stand-ins for the icon-font members while the icon-font lookup is not built: each gives its
// empty result. This file's content disappears once the lookup's own definitions exist.
#if !__has_include("IconFontLookup.h")
#include "VellumoExtension.h"

CXmlElement* CVellumoExtension::FindCurrentPage(CXmlElement*) { return nullptr; }
void CVellumoExtension::GetIconFontMap(LPCWSTR, CStringArray&) {}
CString CVellumoExtension::GetIconFontGlyph(LPCWSTR, LPCWSTR) { return CString(); }
CString CVellumoExtension::GetFamilyName(LPCWSTR) { return CString(); }
CString CVellumoExtension::GetIconFontFileName(LPCWSTR) { return CString(); }
CString CVellumoExtension::GetFontAwesomeFileName() { return CString(); }
CString CVellumoExtension::GetIconSVG(LPCWSTR) { return CString(); }
CString CVellumoExtension::GetFontLibrary() { return CString(); }
#endif
