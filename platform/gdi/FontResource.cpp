// GetFontResourceInfoW over FreeType's naming-table access.
#include "gdi/FontResource.h"

#include "core/CString.h"
#include "core/Module.h"
#include "gdi/GdiPlusFace.h"

#include FT_TRUETYPE_IDS_H

#include <cstring>

extern "C" BOOL GetFontResourceInfoW(LPCWSTR filename, DWORD* size, LPVOID buffer, DWORD queryType)
{
    if (!filename || !size || queryType != GFRI_DESCRIPTION)
        return FALSE;
    const auto faces = vmx::gdiplus::OpenFontFile(CString(filename).ToUtf8());
    if (faces.empty())
        return FALSE;
    std::u16string name;
    {
        std::lock_guard<std::recursive_mutex> lock(vmx::gdiplus::FreeTypeMutex());
        FT_Face face = faces.front()->face;
        name = vmx::gdiplus::ReadFontName(face, TT_NAME_ID_FULL_NAME);
        if (name.empty()) {
            name = faces.front()->family;
            if (face->style_name && std::strcmp(face->style_name, "Regular") != 0)
                name += u' ' + CString::FromUtf8(face->style_name).str();
        }
    }
    if (name.empty())
        return FALSE;
    const DWORD needed = DWORD((name.size() + 1) * sizeof(char16_t));
    const DWORD available = *size;
    *size = needed;
    if (!buffer || available < needed)
        return FALSE;
    std::memcpy(buffer, name.c_str(), needed);
    return TRUE;
}

namespace {

// Callers find the query by name in "gdi32.dll", as on Windows.
const bool g_registered = [] {
    VmxRegisterSystemModule(u"gdi32.dll", {{"GetFontResourceInfoW", reinterpret_cast<FARPROC>(&GetFontResourceInfoW)}});
    return true;
}();

} // namespace
