#include "php/PageEncoding.h"

#include "CharacterSet.h"
#include "MD5.h"
#include "core/CodePage.h"

#include <string>

namespace zurozev::php {

UINT PageCodePage(const CString& charset)
{
    if (charset.IsEmpty())
        return CP_THREAD_ACP;
    return UINT(CCharacterSet().GetCodePage(charset));
}

CString PhpHtmlCharset(UINT codePage)
{
    if (codePage == CP_ACP || codePage == CP_THREAD_ACP)
        codePage = GetACP();
    switch (codePage) {
    case CP_UTF8:
        return u"UTF-8";
    case 1251:
        return u"cp1251";
    case 1252:
        return u"cp1252";
    case 20866:
        return u"KOI8-R";
    case 28605:
        return u"ISO-8859-15";
    default:
        return u"ISO-8859-1";
    }
}

CString PageDigest(const CString& text, UINT codePage)
{
    std::string bytes = VmxWideToCodePage(codePage, text.view());
    CMD5 md5;
    md5.Update(reinterpret_cast<const BYTE*>(bytes.data()), std::uint32_t(bytes.size()));
    md5.Final();
    BYTE digest[16];
    md5.GetDigest(digest);
    return MD5DigestToString(digest);
}

} // namespace zurozev::php
