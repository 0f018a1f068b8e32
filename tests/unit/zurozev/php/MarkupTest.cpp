#include "VellumoExtension.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

std::string Utf8(const CString& s)
{
    return s.ToUtf8();
}

const std::string kDefaultCss = "#$ID$\r\n"
                                "{\r\n"
                                "   width: 100%;\r\n"
                                "   height: 300px;\r\n"
                                "   border: 1px #C0C0C0 solid;\r\n"
                                "   box-sizing: border-box;\r\n"
                                "}\r\n";

std::string ResizeScript(long long extra)
{
    return "<script type=\"text/javascript\">\r\n"
           "function resizeZurozev(obj)\r\n"
           "{\r\n"
           "   obj.style.height = (obj.contentWindow.document.documentElement.scrollHeight + " +
           std::to_string(extra) +
           ") + 'px';\r\n"
           "}\r\n"
           "</script>\r\n";
}

struct MarkupCase {
    const char* name;
    std::function<void(CVellumoExtension&)> set;
    std::string html;
    std::string header;
    std::string css;
};

TEST(Markup, FrameHeadScriptAndStyleRuleFollowTheSettings)
{
    const MarkupCase cases[] = {
        {"defaults", [](CVellumoExtension&) {},
         "<iframe id=\"$ID$\" name=\"zurozev\" src=\"./zurozev.php\" frameborder=\"0\"></iframe>", "", kDefaultCss},
        {"transparent", [](CVellumoExtension& e) { e.m_bTransparent = TRUE; },
         "<iframe id=\"$ID$\" name=\"zurozev\" src=\"./zurozev.php\" frameborder=\"0\" "
         "allowtransparency></iframe>",
         "", kDefaultCss},
        {"full height, border 3",
         [](CVellumoExtension& e) {
             e.m_bFullHeight = TRUE;
             e.m_nBorderWidth = 3;
         },
         "<iframe id=\"$ID$\" name=\"zurozev\" src=\"./zurozev.php\" frameborder=\"0\" "
         "onload=\"resizeZurozev(this)\"></iframe>",
         ResizeScript(26),
         "#$ID$\r\n{\r\n   width: 100%;\r\n   height: 300px;\r\n   border: 3px #C0C0C0 solid;\r\n"
         "   box-sizing: border-box;\r\n}\r\n"},
        // An archive limits no width: the script's extra height is worked out beyond int.
        {"full height, the widest border an archive holds",
         [](CVellumoExtension& e) {
             e.m_bFullHeight = TRUE;
             e.m_nBorderWidth = 2147483647;
         },
         "<iframe id=\"$ID$\" name=\"zurozev\" src=\"./zurozev.php\" frameborder=\"0\" "
         "onload=\"resizeZurozev(this)\"></iframe>",
         ResizeScript(2 * 2147483647LL + 20),
         "#$ID$\r\n{\r\n   width: 100%;\r\n   height: 300px;\r\n   border: 2147483647px #C0C0C0 solid;\r\n"
         "   box-sizing: border-box;\r\n}\r\n"},
        {"transparent and full height",
         [](CVellumoExtension& e) {
             e.m_bTransparent = TRUE;
             e.m_bFullHeight = TRUE;
         },
         "<iframe id=\"$ID$\" name=\"zurozev\" src=\"./zurozev.php\" frameborder=\"0\" "
         "allowtransparency "
         "onload=\"resizeZurozev(this)\"></iframe>",
         ResizeScript(22), kDefaultCss},
        {"display mode 0",
         [](CVellumoExtension& e) {
             e.m_nDisplayMode = 0;
             e.m_rect = RECT{10, 20, 500, 999};
         },
         "<iframe id=\"$ID$\" name=\"zurozev\" src=\"./zurozev.php\" frameborder=\"0\"></iframe>", "",
         "#$ID$\r\n{\r\n   width: 100%;\r\n   height: 100%;\r\n   border: 1px #C0C0C0 solid;\r\n"
         "   box-sizing: border-box;\r\n}\r\n"},
        {"border colours, width 0, a rectangle off the origin",
         [](CVellumoExtension& e) {
             e.m_crBorder = 0x0000FF;
             e.m_nBorderWidth = 0;
             e.m_rect = RECT{5, 40, 405, 290};
         },
         "<iframe id=\"$ID$\" name=\"zurozev\" src=\"./zurozev.php\" frameborder=\"0\"></iframe>", "",
         "#$ID$\r\n{\r\n   width: 100%;\r\n   height: 250px;\r\n   border: 0px #FF0000 solid;\r\n"
         "   box-sizing: border-box;\r\n}\r\n"},
        {"script name with a blank",
         [](CVellumoExtension& e) {
             e.m_strScriptName = u"my reviews.php";
             e.m_crBorder = 0xB77A33;
         },
         "<iframe id=\"$ID$\" name=\"zurozev\" src=\"./my reviews.php\" "
         "frameborder=\"0\"></iframe>",
         "",
         "#$ID$\r\n{\r\n   width: 100%;\r\n   height: 300px;\r\n   border: 1px #337AB7 solid;\r\n"
         "   box-sizing: border-box;\r\n}\r\n"},
    };
    for (const MarkupCase& c : cases) {
        SCOPED_TRACE(c.name);
        CVellumoExtension ext;
        RECT rect{0, 0, 400, 300};
        ext.Move(&rect);
        c.set(ext);
        EXPECT_EQ(Utf8(ext.GetHtml(u"ignored")), c.html);
        EXPECT_EQ(Utf8(ext.GetHeaderHtml()), c.header);
        EXPECT_EQ(Utf8(ext.GetCSS()), c.css);
    }
}

TEST(Markup, HeightIsZeroWhenTheHostNeverMovedTheObject)
{
    CVellumoExtension ext;
    EXPECT_NE(Utf8(ext.GetCSS()).find("   height: 0px;\r\n"), std::string::npos);
}

} // namespace
