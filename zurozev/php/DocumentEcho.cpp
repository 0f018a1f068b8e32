#include "php/DocumentEcho.h"

#include "VellumoSettings.h"
#include "php/PageContext.h"
#include "php/PageEncoding.h"
#include "PhpLiteral.h"

namespace zurozev::php {

namespace {

void Echo(PhpText& out, int level, std::u16string_view body, std::u16string_view end)
{
    std::u16string line = u"echo \"";
    line += body;
    line += end;
    line += u"\";";
    out.Line(level, line);
}

} // namespace

void EchoLine(PhpText& out, int level, std::u16string_view body)
{
    // These are four characters of PHP source; PHP turns them into a carriage return and line feed
    // when the page runs.
    Echo(out, level, body, u"\\r\\n");
}

void EchoInline(PhpText& out, int level, std::u16string_view body)
{
    Echo(out, level, body, u"");
}

void EchoAlertRow(PhpText& out, int level, std::u16string_view classes, std::u16string_view content)
{
    EchoLine(out, level, uR"(<div class=\"row\" style=\"margin-bottom: 0px;\">)");
    EchoLine(out, level, uR"(<div class=\"col-xs-12\">)");
    EchoLine(out, level, u"<div class=\\\"" + std::u16string(classes) + u"\\\">");
    EchoLine(out, level, u"<h3 class=\\\"h3\\\">" + std::u16string(content) + u"</h3>");
    // Closes the alert, the column and the row opened above.
    for (int i = 0; i < 3; ++i)
        EchoLine(out, level, u"</div>");
}

std::u16string SettingInLiteral(const PageContext& page, const CString& text)
{
    return PhpDoubleQuoted(text, page.codePage).str();
}

std::u16string Decimal(int value)
{
    return PhpInt(value).str();
}

} // namespace zurozev::php
