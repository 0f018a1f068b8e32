// The TrueType file of the CAPTCHA font, from the fonts registry key.
#include "VellumoExtension.h"

#include "core/Registry.h"

#include <cstring>

CString CVellumoExtension::GetFontFileName()
{
    CString result(u"verdana.ttf");
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, u"SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\Fonts", 0, KEY_READ,
                      &key) == ERROR_SUCCESS) {
        const int faceLength = m_strCaptchaFont.GetLength();
        for (DWORD index = 0;; ++index) {
            WCHAR name[260];
            DWORD nameLength = 260;
            BYTE data[260];
            DWORD dataLength = sizeof data;
            DWORD type = 0;
            if (RegEnumValueW(key, index, name, &nameLength, nullptr, &type, data, &dataLength) != ERROR_SUCCESS)
                break;
            if (int(nameLength) >= faceLength && CString(name, faceLength).CompareNoCase(m_strCaptchaFont) == 0) {
                std::u16string file(dataLength / sizeof(WCHAR), u'\0');
                std::memcpy(file.data(), data, file.size() * sizeof(WCHAR));
                result = CString(file.c_str());
                break;
            }
        }
        RegCloseKey(key);
    }
    result.MakeLower();
    return result;
}
