/*
 * Renders the complete review page for chosen settings and looks for fragments of the PHP and HTML
 * source. The tests set members of an extension object, call Document, which runs EmitDocument
 * over a PageContext, and search the resulting UTF-8 string; no PHP is executed. Much of the page
 * sits inside double-quoted echo statements, so many expected pieces contain backslashes before
 * their quotes, whereas those in the head do not. Most settings start at their defaults, and
 * several checks rely on those defaults being non-empty.
 */
#include "php/Document.h"
#include "VellumoExtension.h"
#include "php/PageContext.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using zurozev::php::EmitDocument;

// The folder is put directly before the script names, so it has to bring its own slash: js/ gives
// js/collapse.js, and an empty folder gives the bare name.
std::string Document(const CVellumoExtension& ext, const char16_t* scriptFolder = u"js/")
{
    PhpText out;
    EmitDocument(zurozev::php::PageContext(ext), CString(scriptFolder), out);
    return out.Text().ToUtf8();
}

bool Has(const std::string& text, const std::string& piece)
{
    return text.find(piece) != std::string::npos;
}

// The document without the head's style element, which has its own tests; the element must
// stand right after the title.
std::string WithoutStyleElement(const std::string& doc)
{
    const size_t start = doc.find("</title>\r\n<style type=\"text/css\">\r\n");
    const size_t end = doc.find("</style>\r\n");
    EXPECT_NE(start, std::string::npos);
    EXPECT_NE(end, std::string::npos);
    // The checks above record the failure but do not leave the function, so the positions are
    // tested again before they are used. The caller then gets the whole document.
    if (start == std::string::npos || end == std::string::npos)
        return doc;
    // Both closing tags with their line break are 10 characters long: 8 for the tag and 2 for CR
    // and LF. The first part thus keeps the title line, and the second starts just after the style
    // element.
    return doc.substr(0, start + 10) + doc.substr(end + 10);
}

TEST(Document, EveryLineEndsWithCrLf)
{
    CVellumoExtension ext;
    // The captcha type and the storage type select different parts of the page, so all ten
    // combinations are rendered. The trace number holds both, for example 31 for captcha type 3
    // with store 1.
    for (int captcha = 0; captcha <= 4; ++captcha) {
        for (int store = 0; store <= 1; ++store) {
            ext.m_nCaptchaType = captcha;
            ext.m_nDatabaseType = store;
            const std::string doc = Document(ext);
            SCOPED_TRACE(captcha * 10 + store);
            ASSERT_GE(doc.size(), 2u);
            EXPECT_EQ(doc.substr(doc.size() - 2), "\r\n");
            for (size_t i = doc.find('\n'); i != std::string::npos; i = doc.find('\n', i + 1))
                ASSERT_EQ(doc[i - 1], '\r') << "bare line feed at " << i;
        }
    }
}

TEST(Document, HeadCarriesCharsetTitleAndScriptsFromTheFolder)
{
    CVellumoExtension ext;
    std::string doc = WithoutStyleElement(Document(ext));
    // Searching backwards from position 0 can only match at the very start, so this fixes the
    // exact order of the head, including that nothing precedes the doctype. The charset setting
    // UTF-8 is written in lower case.
    EXPECT_EQ(doc.rfind("<!DOCTYPE html>\r\n<html>\r\n<head>\r\n<meta "
                        "charset=\"utf-8\">\r\n<title>Zurozev</title>\r\n"
                        "<script type=\"text/javascript\" src=\"js/jquery-3.6.0.min.js\"></script>\r\n"
                        "<script type=\"text/javascript\" src=\"js/collapse.js\"></script>\r\n"
                        "<script type=\"text/javascript\" src=\"js/dropdown.js\"></script>\r\n"
                        "<script type=\"text/javascript\" src=\"js/transition.js\"></script>\r\n",
                        0),
              0u);

    // An empty charset drops the meta element altogether instead of writing an empty attribute,
    // and the title follows the head tag directly.
    ext.m_strCharset = u"";
    doc = WithoutStyleElement(Document(ext, u""));
    EXPECT_FALSE(Has(doc, "<meta"));
    EXPECT_TRUE(Has(doc, "<head>\r\n<title>Zurozev</title>\r\n<script type=\"text/javascript\" "
                         "src=\"jquery-3.6.0.min.js\">"));
}

TEST(Document, CaptchaAndConsentScriptsInTheHead)
{
    CVellumoExtension ext;
    ext.m_strCaptchaSiteKey = u"site-key-1";
    const std::string head = "</head>";

    ext.m_nCaptchaType = 3;
    std::string doc = Document(ext);
    size_t end = doc.find(head);
    // A missing piece gives npos, the largest size_t, so the less-than check fails for an absent
    // script as well as for one placed after the head.
    EXPECT_LT(doc.find("<script src=\"https://www.google.com/recaptcha/api.js?render=site-key-1\"></script>"), end);
    EXPECT_LT(doc.find("grecaptcha.execute('site-key-1', {action: 'review-vmx'})"), end);
    EXPECT_LT(doc.find("document.getElementById('g-recaptcha-response').value = token;"), end);
    // The token field sits in the form only, echoed without a line end.
    EXPECT_GT(doc.find(R"(echo "<input type=\"hidden\" name=\"g-recaptcha-response\" id=\"g-recaptcha-response\">";)"),
              doc.find("id=\\\"post-review\\\""));

    // For type 4 the site key is not part of the script address. It appears in the form as the
    // data-sitekey attribute, and nothing of type 3 may remain.
    ext.m_nCaptchaType = 4;
    doc = Document(ext);
    EXPECT_LT(doc.find("<script src=\"https://js.hcaptcha.com/1/api.js\" async defer></script>"), doc.find(head));
    EXPECT_TRUE(Has(doc, R"(echo "<div class=\"h-captcha\" data-sitekey=\"site-key-1\"></div>";)"));
    EXPECT_FALSE(Has(doc, "grecaptcha"));

    // The consent text is still at its non-empty default here. The submit button therefore starts
    // disabled, and the page carries the script that waits for the document to load.
    EXPECT_TRUE(Has(doc, "document.addEventListener('DOMContentLoaded'"));
    EXPECT_TRUE(Has(doc, R"(class=\"btn btn-success\" type=\"submit\" disabled>Submit</button>)"));
    // Without a consent text there is no box to tick, so the button must not start disabled, as
    // nothing on the page would enable it.
    ext.m_strAgreeText = u"";
    doc = Document(ext);
    EXPECT_FALSE(Has(doc, "DOMContentLoaded"));
    EXPECT_FALSE(Has(doc, "id=\\\"agree\\\""));
    EXPECT_TRUE(Has(doc, R"(class=\"btn btn-success\" type=\"submit\">Submit</button>)"));
}

TEST(Document, NavigationBarNeedsBrandHomeOrLoginText)
{
    struct Case {
        const char16_t *brand, *home, *login;
        bool bar;
    } cases[] = {
        {u"", u"", u"", false},
        {u"Shop", u"", u"", true},
        {u"", u"Home", u"", true},
        {u"", u"", u"Admin login", true},
    };
    for (const Case& c : cases) {
        // A new object has text in all three settings, so each case must assign all of them, the
        // empty ones included.
        CVellumoExtension ext;
        ext.m_strBrand = c.brand;
        ext.m_strHomeText = c.home;
        ext.m_strAdminLoginText = c.login;
        SCOPED_TRACE(CString(c.brand).ToUtf8() + "/" + CString(c.home).ToUtf8() + "/" + CString(c.login).ToUtf8());
        EXPECT_EQ(Has(Document(ext), "<div class=\"navbar navbar-default\">"), c.bar);
    }
}

TEST(Document, RequiredAttributesFollowHtml5Validation)
{
    CVellumoExtension ext;
    const std::vector<std::string> fields = {
        R"(<input id=\"name\" name=\"name\" class=\"form-control\")",
        R"(<input id=\"title\" name=\"title\" class=\"form-control\")",
        R"(<textarea id=\"comment\" name=\"comment\" class=\"form-control\")",
    };
    for (BOOL on : {TRUE, FALSE}) {
        ext.m_bHtml5Validation = on;
        const std::string doc = Document(ext);
        SCOPED_TRACE(on);
        for (const std::string& field : fields) {
            size_t at = doc.find(field);
            ASSERT_NE(at, std::string::npos) << field;
            // Cutting the text off at the line end ties the attribute to this one field. Otherwise
            // a required attribute on a later field would satisfy the check.
            const std::string line = doc.substr(at, doc.find('\n', at) - at);
            EXPECT_EQ(Has(line, R"( required=\"\")"), bool(on)) << line;
        }
        // With validation off, this also covers elements that are not in the list above.
        EXPECT_EQ(Has(doc, "required="), bool(on));
    }
}

TEST(Document, HiddenFieldsAndRatingFollowTheirLabels)
{
    // An empty label removes its whole field, not just the caption. The comment label keeps its
    // default here, and the text area is expected to remain.
    CVellumoExtension ext;
    ext.m_strNameLabel = u"";
    ext.m_strTitleLabel = u"";
    ext.m_strRatingLabel = u"";
    ext.m_strHeading = u"";
    const std::string doc = Document(ext);
    EXPECT_FALSE(Has(doc, R"(id=\"name\")"));
    EXPECT_FALSE(Has(doc, R"(id=\"title\")"));
    // The style element is cut out first, so that a rule in the style sheet cannot be taken for
    // the rating itself.
    EXPECT_FALSE(Has(WithoutStyleElement(doc), "stars"));
    EXPECT_FALSE(Has(doc, "<h1>"));
    EXPECT_FALSE(Has(doc, "<hr>"));
    EXPECT_TRUE(Has(doc, R"(<textarea id=\"comment\")"));
}

TEST(Document, SettingTextsCannotEndTheEchoedLiteral)
{
    CVellumoExtension ext;
    // Holds the three characters that matter in a double-quoted PHP string. The quote, the dollar
    // and the backslash each gain a backslash, so $5 becomes \$5 and \o/ becomes \\o/.
    ext.m_strHeading = u"Say \"hi\" for $5 \\o/";
    // PHP would replace a brace followed by a dollar with the variable's value. The backslash
    // between the two keeps the text literal.
    ext.m_strNoPostsMessage = u"{$x}";
    const std::string doc = Document(ext);
    EXPECT_TRUE(Has(doc, R"(echo "<h1>Say \"hi\" for \$5 \\o/</h1>\r\n";)"));
    EXPECT_TRUE(Has(doc, R"(<h3 class=\"h3\">{\$x}</h3>)"));
}

TEST(Document, AdministratorLinksCarryTheTokenAndTheRecordKey)
{
    struct Case {
        int store;
        BOOL banning;
        // The PHP expression that identifies a record: the timestamp for store 0, the row's id for
        // store 1.
        std::string key;
    } cases[] = {{0, TRUE, "$timestamp"}, {1, TRUE, "$row['id']"}, {0, FALSE, "$timestamp"}};
    for (const Case& c : cases) {
        CVellumoExtension ext;
        ext.m_nDatabaseType = c.store;
        ext.m_bIpBanning = c.banning;
        const std::string doc = Document(ext);
        SCOPED_TRACE(c.store * 10 + c.banning);
        // The quotes close the echoed literal, join the encoded key and open it again. The key and
        // the address pass through rawurlencode, while the token is joined as it is.
        const std::string msg = "&amp;msg=\" . rawurlencode(" + c.key + ") . \"";
        const std::string token = "&amp;token=\" . $admin_token . \"";
        EXPECT_TRUE(Has(doc, "?admin=approve" + msg + token + "\\\">[Approve]</a>"));
        EXPECT_TRUE(Has(doc, "?admin=delete" + msg + token + "\\\">[Delete]</a>"));
        const std::string ip = "&amp;ip=\" . rawurlencode($ip) . \"";
        // With banning off, both ban links and the whois link disappear, but approve and delete
        // must stay, as the checks above expect them in all three cases.
        EXPECT_EQ(Has(doc, "?admin=ban" + msg + ip + token + "\\\">[Ban]</a>"), bool(c.banning));
        EXPECT_EQ(Has(doc, "?admin=bandel" + msg + ip + token + "\\\">[Delete &amp; Ban]</a>"), bool(c.banning));
        EXPECT_EQ(Has(doc, "[IP whois]"), bool(c.banning));
    }
}

} // namespace
