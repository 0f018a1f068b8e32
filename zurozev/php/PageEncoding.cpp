#include "php/PageEncoding.h"

#include "php/PageContext.h"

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
    case CP_UTF8: return u"UTF-8";
    case 1251: return u"cp1251";
    case 1252: return u"cp1252";
    case 20866: return u"KOI8-R";
    case 28605: return u"ISO-8859-15";
    case 28595: return u"ISO-8859-5";
    // Multi-byte sets whose byte ranges PHP checks as these code pages write them. GBK (936)
    // is left out: PHP's GB2312 would take its extra characters for broken ones.
    case 932: return u"Shift_JIS";
    case 950: return u"BIG5";
    case 51932: return u"EUC-JP";
    default: return u"ISO-8859-1";
    }
}

CString MySqlCharset(UINT codePage)
{
    if (codePage == CP_ACP || codePage == CP_THREAD_ACP)
        codePage = GetACP();
    switch (codePage) {
    case CP_UTF8: return u"utf8mb4";
    case 1252:
    case 28591: return u"latin1"; // MySQL's latin1 is code page 1252
    case 20127: return u"ascii";
    case 28592: return u"latin2";
    case 28599: return u"latin5";
    case 28597: return u"greek";
    case 28598: return u"hebrew";
    case 1250: return u"cp1250";
    case 1251: return u"cp1251";
    case 1256: return u"cp1256";
    case 1257: return u"cp1257";
    case 20866: return u"koi8r";
    case 874: return u"tis620";
    case 932: return u"cp932";
    case 51932: return u"ujis";
    case 936: return u"gbk";
    case 950: return u"big5";
    case 949:
    case 51949: return u"euckr";
    default: return CString();
    }
}

CString StatefulCharset(UINT codePage)
{
    switch (codePage) {
    case 50220:
    case 50221:
    case 50222: return u"ISO-2022-JP";
    default: return CString();
    }
}

CString PageDigest(const CString& text, UINT codePage)
{
    return MD5StringInCodePage(text, codePage);
}

} // namespace zurozev::php
