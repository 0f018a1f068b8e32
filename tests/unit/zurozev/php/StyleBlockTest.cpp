// The style element of the review page: its layout, every rule in order for a new object, the
// declarations that carry settings, and how changed settings change the rules.
#include "php/StyleBlock.h"
#include "VellumoExtension.h"
#include "php/PageContext.h"
#include "support/CrLfLines.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

using zurozev::php::EmitStyleBlock;
using Decls = std::vector<std::string>;

struct CssRule {
    std::string media; // the @media line, empty outside
    std::string selector;
    Decls decls;
};

std::string StyleText(const CVellumoExtension& ext)
{
    PhpText out;
    EmitStyleBlock(zurozev::php::PageContext(ext), out);
    return out.Text().ToUtf8();
}

// Reads the element back into rules, failing on any line that breaks the layout: selector
// lines, "{", declarations of three blanks, "property: value;", and "}".
std::vector<CssRule> Parse(const std::string& text)
{
    std::vector<std::string> lines = vmxtest::StrictCrLfLines(text);
    std::vector<CssRule> rules;
    EXPECT_GE(lines.size(), 2u);
    if (lines.size() < 2)
        return rules;
    EXPECT_EQ(lines.front(), "<style type=\"text/css\">");
    EXPECT_EQ(lines.back(), "</style>");
    std::string media, selector;
    for (size_t i = 1; i + 1 < lines.size(); ++i) {
        const std::string& line = lines[i];
        if (line.rfind("@media", 0) == 0) {
            EXPECT_TRUE(media.empty()) << "nested media block";
            EXPECT_EQ(lines[++i], "{");
            media = line;
        } else if (line == "}") {
            EXPECT_FALSE(media.empty()) << "stray } at line " << i;
            media.clear();
        } else if (line == "{") {
            ADD_FAILURE() << "rule without selector at line " << i;
        } else if (line.empty() || line[0] == ' ') {
            ADD_FAILURE() << "unexpected line " << i << ": " << line;
        } else {
            selector += selector.empty() ? line : " " + line;
            if (lines[i + 1] != "{")
                continue; // the selector goes on in the next line
            CssRule rule{media, selector, {}};
            selector.clear();
            for (i += 2; i + 1 < lines.size() && lines[i] != "}"; ++i) {
                const std::string& decl = lines[i];
                const bool wellFormed = decl.size() > 4 && decl.compare(0, 3, "   ") == 0 && decl[3] != ' ' &&
                                        decl.back() == ';' && decl.find(": ") != std::string::npos;
                EXPECT_TRUE(wellFormed) << "declaration line: [" << decl << "]";
                rule.decls.push_back(decl.substr(3, decl.size() - 4));
            }
            EXPECT_EQ(lines[i], "}");
            rules.push_back(std::move(rule));
        }
    }
    EXPECT_TRUE(media.empty()) << "media block not closed";
    EXPECT_TRUE(selector.empty()) << "selector without rule: " << selector;
    return rules;
}

std::vector<CssRule> Rules(const CVellumoExtension& ext)
{
    return Parse(StyleText(ext));
}

// The declarations of the n-th rule with the selector (outside the media block unless named).
const Decls* Find(const std::vector<CssRule>& rules, const std::string& selector, int nth = 0,
                  const std::string& media = "")
{
    for (const CssRule& rule : rules) {
        if (rule.selector == selector && rule.media == media && nth-- == 0)
            return &rule.decls;
    }
    return nullptr;
}

Decls DeclsOf(const std::vector<CssRule>& rules, const std::string& selector, int nth = 0,
              const std::string& media = "")
{
    const Decls* decls = Find(rules, selector, nth, media);
    EXPECT_NE(decls, nullptr) << "no rule " << selector;
    return decls ? *decls : Decls{};
}

std::string Joined(const std::vector<std::string>& parts, const std::string& glue)
{
    std::string text;
    for (const std::string& part : parts)
        text += (text.empty() ? "" : glue) + part;
    return text;
}

const char* const kMedia = "@media all and (min-width:768px)";

// The frame that the icon picture keeps when no outline can be made (no font file), with the
// fill inserted before its viewBox, escaped for the data: URI.
std::string EmptyStar(const std::string& color)
{
    return "url('data:image/svg+xml,%3csvg%20style%3d%22fill:%23" + color +
           "%22%20viewBox%3d%220%200%201024%201024%22%20version%3d%221.1%22%20xmlns%3d%22http://www.w3.org/"
           "2000/svg%22%3e%0d%0a%3cpath%20d%3d%22%22/%3e%0d%0a%3c/svg%3e%0d%0a')";
}

// The n-th rule with the selector, inside the media block when one is named.
struct ExpectedRule {
    std::string selector;
    int nth;
    std::string media;
    Decls decls;
};

void ExpectRule(const std::vector<CssRule>& rules, const ExpectedRule& c)
{
    EXPECT_EQ(DeclsOf(rules, c.selector, c.nth, c.media), c.decls) << c.selector << " #" << c.nth;
}

// The rules whose declarations the tables vary in a few places only.
Decls Body(const std::string& background, const std::string& image = "")
{
    Decls decls = {"font-family: Tahoma", "font-weight: normal", "font-size: 13px",
                   "line-height: 1.4285", "margin: 0",           "background-color: " + background,
                   "color: #555555"};
    if (!image.empty())
        decls.insert(decls.end() - 1, "background-image: " + image);
    return decls;
}

Decls StarBox(const std::string& width, const std::string& height, const std::string& color)
{
    return {"font-size: 0",
            "white-space: nowrap",
            "display: inline-block",
            "width: " + width,
            "height: " + height,
            "overflow: hidden",
            "position: relative",
            "background: " + EmptyStar(color),
            "background-size: contain"};
}

Decls StarLayer(const std::string& color)
{
    return {"opacity: 0",
            "position: absolute",
            "left: 0",
            "top: 0",
            "height: 100%",
            "width: 20%",
            "z-index: 1",
            "background: " + EmptyStar(color),
            "background-size: contain"};
}

const std::string kNavbarHeader = ".container > .navbar-header, .container-fluid > .navbar-header, "
                                  ".container > .navbar-collapse, .container-fluid > .navbar-collapse";

// The selectors of a new object's rules outside the media query, in order.
std::vector<std::string> RulesOutsideMedia()
{
    std::vector<std::string> clear16 = {".clearfix",      ".dl-horizontal dd",
                                        ".container",     ".container-fluid",
                                        ".row",           ".form-horizontal .form-group",
                                        ".btn-toolbar",   ".btn-group-vertical > .btn-group",
                                        ".nav",           ".navbar",
                                        ".navbar-header", ".navbar-collapse",
                                        ".pager",         ".panel-body",
                                        ".modal-header",  ".modal-footer"};
    std::vector<std::string> beforeAfter, after, columns, xs;
    for (const std::string& e : clear16) {
        beforeAfter.push_back(e + "::before");
        beforeAfter.push_back(e + "::after");
        after.push_back(e + "::after");
    }
    for (int n = 1; n <= 12; ++n) {
        for (const char* size : {"xs", "sm", "md", "lg"})
            columns.push_back(std::string(".col-") + size + "-" + std::to_string(n));
        xs.push_back(".col-xs-" + std::to_string(n));
    }
    return {
        "body",
        "b, strong",
        "*",
        "html",
        "button, html input[type='button'], input[type='reset'], input[type='submit']",
        "button, input, optgroup, select, textarea",
        "textarea",
        "input",
        "*::before, *::after",
        ".container",
        ".row",
        Joined(beforeAfter, ", "),
        Joined(after, ", "),
        Joined(columns, ", "),
        Joined(xs, ", "),
        ".col-xs-12",
        "html",
        ".form-group",
        "button",
        "button, select",
        "input, button, select, textarea",
        ".btn",
        ".btn-success",
        ".btn-success:disabled",
        "label",
        ".form-control",
        "#agree",
        "#agree-label",
        ".form-control:focus",
        "textarea.form-control",
        ":-ms-input-placeholder.form-control",
        ".text-center",
        ".alert",
        ".alert-info",
        ".alert-danger",
        "h1, h2, h3, h4, h5, h6",
        "h1, h2, h3, h4, h5, h6, .h1, .h2, .h3, .h4, .h5, .h6",
        "h1, .h1",
        "h3, .h3",
        "hr",
        ".panel-group",
        ".panel-body",
        ".panel-group",
        ".panel-body .title",
        ".panel",
        ".panel-info",
        ".panel-group .panel",
        ".panel-group .panel + .panel",
        ".panel-heading",
        ".panel-group .panel-heading",
        ".panel-info > .panel-heading",
        ".panel-heading .rating",
        ".pagination",
        ".pagination > li",
        ".pagination > li > a, .pagination > li > span",
        ".pagination > li:first-child > a, .pagination > li:first-child > span",
        ".pagination > li:last-child > a, .pagination > li:last-child > span",
        ".pagination > .active > a, .pagination > .active > span, .pagination > .active > a:hover, "
        ".pagination > .active > span:hover, .pagination > .active > a:focus, .pagination > .active > span:focus",
        ".pagination > .disabled > span, .pagination > .disabled > span:hover, .pagination > .disabled > "
        "span:focus, .pagination > .disabled > a, .pagination > .disabled > a:hover, .pagination > .disabled > "
        "a:focus",
        ".navbar",
        ".navbar-default",
        ".navbar, .navbar-default",
        kNavbarHeader,
        ".collapse",
        ".navbar-collapse",
        ".collapse.in",
        ".navbar-collapse.in",
        ".collapsing",
        ".navbar-default .navbar-collapse, .navbar-default .navbar-form",
        "ul, ol",
        ".nav",
        ".navbar-nav",
        ".nav > li",
        "a",
        ".nav > li > a",
        ".navbar-nav > li > a",
        ".navbar-default .navbar-nav > li > a, .admin > a",
        ".navbar-toggle",
        ".navbar-default .navbar-toggle",
        ".navbar-brand",
        ".navbar-brand",
        ".navbar-default .navbar-brand",
        ".sr-only",
        ".navbar-toggle .icon-bar",
        ".navbar-toggle .icon-bar + .icon-bar",
        ".navbar-default .navbar-toggle .icon-bar",
    };
}

TEST(StyleBlock, EveryRuleInOrderForANewObject)
{
    CVellumoExtension ext;
    const std::vector<CssRule> rules = Rules(ext);

    const std::vector<std::string> outside = RulesOutsideMedia();
    const std::vector<std::string> media = {
        ".navbar",
        ".navbar-header",
        ".navbar-collapse",
        ".navbar-right",
        ".navbar-collapse.collapse",
        kNavbarHeader,
        ".navbar-nav",
        ".navbar-nav > li",
        ".navbar-nav > li > a",
        ".navbar-toggle",
        ".navbar > .container .navbar-brand, .navbar > .container-fluid .navbar-brand",
    };
    const std::vector<std::string> stars = {
        ".stars",
        ".stars i",
        ".stars input, .stars span",
        ".stars input:hover + i, .stars input:checked + i, .stars.result i",
        ".stars span",
        ".stars i ~ i",
        ".stars i ~ i ~ i",
        ".stars i ~ i ~ i ~ i",
        ".stars i ~ i ~ i ~ i ~ i",
    };
    std::vector<std::pair<std::string, std::string>> expected, actual;
    for (const std::string& s : outside)
        expected.emplace_back("", s);
    for (const std::string& s : media)
        expected.emplace_back(kMedia, s);
    for (const std::string& s : stars)
        expected.emplace_back("", s);
    for (const CssRule& rule : rules)
        actual.emplace_back(rule.media, rule.selector);
    EXPECT_EQ(actual, expected);
    EXPECT_EQ(outside.size() + 1 + stars.size(), 96u);

    // The selectors of the hover rule stand one per line.
    EXPECT_NE(
        StyleText(ext).find("\r\n}\r\n.stars input:hover + i,\r\n.stars input:checked + i,\r\n.stars.result i\r\n{"
                            "\r\n   opacity: 1;\r\n}\r\n"),
        std::string::npos);
}

TEST(StyleBlock, ConstantRulesReadAsBootstrapHasThem)
{
    CVellumoExtension ext;
    const std::vector<CssRule> rules = Rules(ext);
    const ExpectedRule cases[] = {
        {"*", 0, "", {"box-sizing: border-box"}},
        {"html", 0, "", {"font-family: Tahoma", "-webkit-text-size-adjust: 100%", "-ms-text-size-adjust: 100%"}},
        {"html", 1, "", {"font-size: 10px", "-webkit-tap-highlight-color: rgba(0, 0, 0, 0)"}},
        {".col-xs-12", 0, "", {"width: 100%"}},
        {"#agree-label",
         0,
         "",
         {"width: auto", "vertical-align: middle", "margin: 0 0 0 5px", "padding: 0", "font-weight: normal"}},
        {".alert-danger", 0, "", {"color: #a94442", "background-color: #f2dede", "border-color: #ebccd1"}},
        {".panel-group", 1, "", {"margin-top: 0", "margin-bottom: 20px"}},
        {".navbar-brand", 1, "", {"font-size: 22px"}},
        {".sr-only",
         0,
         "",
         {"position: absolute", "width: 1px", "height: 1px", "padding: 0", "margin: -1px", "overflow: hidden",
          "clip: rect(0px, 0px, 0px, 0px)", "border: 0"}},
        {".navbar-collapse.collapse",
         0,
         kMedia,
         {"display: block !important", "height: auto !important", "padding-bottom: 0px",
          "overflow: visible !important"}},
        {".navbar-toggle", 0, kMedia, {"display: none"}},
        {".stars input, .stars span",
         0,
         "",
         {"-moz-appearance: none", "-webkit-appearance: none", "opacity: 0", "cursor: pointer", "display: inline-block",
          "width: 20%", "height: 100%", "margin: 0", "padding: 0", "z-index: 2", "position: relative"}},
        {".stars i ~ i ~ i ~ i ~ i", 0, "", {"width: 100%"}},
    };
    for (const ExpectedRule& c : cases)
        ExpectRule(rules, c);
    const Decls* clearfix = nullptr;
    for (const CssRule& rule : rules) {
        if (rule.selector.rfind(".clearfix::before, .clearfix::after, .dl-horizontal dd::before", 0) == 0)
            clearfix = &rule.decls;
    }
    ASSERT_NE(clearfix, nullptr);
    EXPECT_EQ(*clearfix, (Decls{"display: table", "content: \" \""}));
}

TEST(StyleBlock, DeclarationsFromTheDefaultSettings)
{
    CVellumoExtension ext;
    const std::vector<CssRule> rules = Rules(ext);
    const ExpectedRule cases[] = {
        {"body", 0, "", Body("#FFFFFF")},
        {".btn",
         0,
         "",
         {"display: inline-block", "padding: 6px 12px", "margin-bottom: 0px", "font-weight: normal", "font-size: 13px",
          "line-height: 1.4285", "text-align: center", "white-space: nowrap", "vertical-align: middle",
          "-ms-touch-action: manipulation", "touch-action: manipulation", "cursor: pointer",
          "-webkit-user-select: none", "-moz-user-select: none", "-ms-user-select: none", "user-select: none",
          "background-image: none", "border: 1px solid transparent", "border-radius: 4px"}},
        {".btn-success", 0, "", {"color: #FFFFFF", "background-color: #5CB85C", "border-color: #4CAE4C"}},
        {".form-control",
         0,
         "",
         {"display: block", "width: 100%", "height: 34px", "padding: 6px 12px", "font-size: 13px",
          "line-height: 1.4285", "color: #555555", "background-color: #FFFFFF", "background-image: none",
          "border: 1px solid #CCCCCC", "border-radius: 4px", "box-shadow: inset 0px 1px 1px rgba(0,0,0,0.075)",
          "transition: border-color ease-in-out .15s, box-shadow ease-in-out .15s"}},
        {".form-control:focus",
         0,
         "",
         {"border-color: #66AFE9", "outline: 0",
          "box-shadow: inset 0px 1px 1px rgba(0,0,0,0.075), 0px 0px 8px rgba(102,175,233,0.60)"}},
        {".alert",
         0,
         "",
         {"padding: 15px", "margin-bottom: 20px", "border: 1px solid transparent", "border-radius: 4px"}},
        {"h1, .h1", 0, "", {"font-size: 16px", "color: #4D4D4D", "font-weight: bold", "text-align: left"}},
        {"h3, .h3", 0, "", {"font-size: 13px", "font-weight: bold"}},
        {"hr",
         0,
         "",
         {"height: 0px", "box-sizing: content-box", "margin-top: 20px", "margin-bottom: 20px", "border: 0",
          "border-top: 1px solid #CCCCCC"}},
        {".panel-body", 0, "", {"padding: 0 15px 15px 15px", "font-size: 13px", "color: #818181"}},
        {".panel",
         0,
         "",
         {"margin-bottom: 20px", "background-color: #FFFFFF", "border: 1px solid transparent", "border-radius: 4px",
          "box-shadow: 0px 1px 1px rgba(0,0,0,0.05)"}},
        {".panel-info", 0, "", {"border-color: #CCCCCC"}},
        {".panel-group .panel", 0, "", {"margin-bottom: 5px", "border-radius: 4px"}},
        {".panel-heading",
         0,
         "",
         {"padding: 10px 15px", "border-bottom: 1px solid transparent", "border-top-left-radius: 3px",
          "border-top-right-radius: 3px"}},
        {".panel-info > .panel-heading", 0, "", {"position: relative", "color: #337AB7", "border: none"}},
        {".panel-heading .rating", 0, "", {"position: absolute", "left: auto", "top: 10px", "right: 15px"}},
        {".pagination",
         0,
         "",
         {"display: inline-block", "list-style: none", "padding: 0", "border-radius: 4px", "font-weight: normal",
          "font-size: 0"}},
        {".pagination > li", 0, "", {"display: inline", "font-size: 13px"}},
        {".pagination > li > a, .pagination > li > span",
         0,
         "",
         {"position: relative", "float: left", "padding: 6px 12px", "text-decoration: none", "color: #4CAE4C",
          "border: 1px #4CAE4C solid", "background: transparent", "margin-left: -1px"}},
        {".pagination > li:first-child > a, .pagination > li:first-child > span",
         0,
         "",
         {"margin-left: 0", "border-bottom-left-radius: 4px", "border-top-left-radius: 4px"}},
        {".navbar-default", 0, "", {"border-color: #E7E7E7"}},
        {".navbar, .navbar-default", 0, "", {"padding-top: 20px", "padding-bottom: 0", "background-color: #FFFFFF"}},
        {".nav",
         0,
         "",
         {"padding-left: 0px", "margin-bottom: 0px", "list-style: none", "font-size: 13px", "font-weight: bold"}},
        {"a", 0, "", {"color: #337AB7", "text-decoration: none"}},
        {".navbar-default .navbar-nav > li > a, .admin > a", 0, "", {"color: #4D4D4D"}},
        {".navbar-default .navbar-toggle .icon-bar", 0, "", {"background-color: #4D4D4D"}},
        {".navbar", 0, kMedia, {"border-radius: 4px"}},
        {".stars", 0, "", StarBox("120px", "24px", "59636B")},
        {".stars i", 0, "", StarLayer("FFAD37")},
    };
    for (const ExpectedRule& c : cases)
        ExpectRule(rules, c);
}

struct SettingCase {
    const char* name;
    std::function<void(CVellumoExtension&)> set;
    std::string selector;
    int nth;
    std::string media;
    Decls decls; // empty: the rule is left out
};

const SettingCase kSettingCases[] = {
    {"transparent ignores the colour",
     [](CVellumoExtension& e) {
         e.m_bTransparent = TRUE;
         e.m_crBackground = 0x123456;
     },
     "body", 0, "", Body("transparent")},
    {"page colour, face with blanks, bold italic underlined controls font",
     [](CVellumoExtension& e) {
         e.m_crBackground = 0x123456;
         e.m_styleFormControls.m_strFontName = u"Times New Roman";
         e.m_styleFormControls.m_nFontSize = 12;
         e.m_styleFormControls.m_bBold = TRUE;
         e.m_styleFormControls.m_bItalic = TRUE;
         e.m_styleFormControls.m_bUnderline = TRUE;
         e.m_styleFormControls.m_crText = 0x0000FF;
     },
     "body",
     0,
     "",
     {"font-family: Times New Roman", "font-weight: bold", "font-size: 16px", "font-style: italic",
      "text-decoration: underline", "line-height: 1.4285", "margin: 0", "background-color: #563412", "color: #FF0000"}},
    {"the face is the page's in html too",
     [](CVellumoExtension& e) { e.m_styleFormControls.m_strFontName = u"Open Sans"; },
     "html",
     0,
     "",
     {"font-family: Open Sans", "-webkit-text-size-adjust: 100%", "-ms-text-size-adjust: 100%"}},
    {"local background image: the file name beside the page",
     [](CVellumoExtension& e) { e.m_strBackgroundImage = u"C:\\My Pictures\\back (1).png"; }, "body", 0, "",
     Body("#FFFFFF", "url('back (1).png')")},
    {"background image from a POSIX path, quote escaped",
     [](CVellumoExtension& e) {
         e.m_bTransparent = TRUE;
         e.m_strBackgroundImage = u"/home/site/it's.jpg";
     },
     "body", 0, "", Body("transparent", "url('it\\'s.jpg')")},
    {"web address as it stands",
     [](CVellumoExtension& e) { e.m_strBackgroundImage = u"HTTP://example.com/img/back.png"; }, "body", 0, "",
     Body("#FFFFFF", "url('HTTP://example.com/img/back.png')")},
    {"https address as it stands",
     [](CVellumoExtension& e) { e.m_strBackgroundImage = u"https://example.com/img/back.png"; }, "body", 0, "",
     Body("#FFFFFF", "url('https://example.com/img/back.png')")},
    {"focus #FEFEFE: no focus rule",
     [](CVellumoExtension& e) { e.m_crFocus = 0xFEFEFE; },
     ".form-control:focus",
     0,
     "",
     {}},
    {"focus colour and its glow",
     [](CVellumoExtension& e) { e.m_crFocus = 0x0000FF; },
     ".form-control:focus",
     0,
     "",
     {"border-color: #FF0000", "outline: 0",
      "box-shadow: inset 0px 1px 1px rgba(0,0,0,0.075), 0px 0px 8px rgba(255,0,0,0.60)"}},
    {"near-white focus is a colour",
     [](CVellumoExtension& e) { e.m_crFocus = 0xFEFEFF; },
     ".form-control:focus",
     0,
     "",
     {"border-color: #FFFEFE", "outline: 0",
      "box-shadow: inset 0px 1px 1px rgba(0,0,0,0.075), 0px 0px 8px rgba(255,254,254,0.60)"}},
    {"title centred",
     [](CVellumoExtension& e) { e.m_nTitleAlign = 1; },
     "h1, .h1",
     0,
     "",
     {"font-size: 16px", "color: #4D4D4D", "font-weight: bold", "text-align: center"}},
    {"title align 2 is right",
     [](CVellumoExtension& e) { e.m_nTitleAlign = 2; },
     "h1, .h1",
     0,
     "",
     {"font-size: 16px", "color: #4D4D4D", "font-weight: bold", "text-align: right"}},
    {"title align -1 is right",
     [](CVellumoExtension& e) { e.m_nTitleAlign = -1; },
     "h1, .h1",
     0,
     "",
     {"font-size: 16px", "color: #4D4D4D", "font-weight: bold", "text-align: right"}},
    {"title italic and underlined, not bold, 24 pt",
     [](CVellumoExtension& e) {
         e.m_styleFormTitle.m_bBold = FALSE;
         e.m_styleFormTitle.m_bItalic = TRUE;
         e.m_styleFormTitle.m_bUnderline = TRUE;
         e.m_styleFormTitle.m_nFontSize = 24;
     },
     "h1, .h1",
     0,
     "",
     {"font-size: 32px", "color: #4D4D4D", "font-style: italic", "text-align: left", "text-decoration: underline"}},
    {"review header plain",
     [](CVellumoExtension& e) { e.m_styleReviewHeader.m_bBold = FALSE; },
     "h3, .h3",
     0,
     "",
     {"font-size: 13px"}},
    {"button bold italic",
     [](CVellumoExtension& e) {
         e.m_styleButton.m_bBold = TRUE;
         e.m_styleButton.m_bItalic = TRUE;
         e.m_nPaddingX = 20;
         e.m_nPaddingY = 3;
         e.m_nBorderRadius = 0;
     },
     ".btn",
     0,
     "",
     {"display: inline-block",
      "padding: 3px 20px",
      "margin-bottom: 0px",
      "font-weight: bold",
      "font-size: 13px",
      "font-style: italic",
      "line-height: 1.4285",
      "text-align: center",
      "white-space: nowrap",
      "vertical-align: middle",
      "-ms-touch-action: manipulation",
      "touch-action: manipulation",
      "cursor: pointer",
      "-webkit-user-select: none",
      "-moz-user-select: none",
      "-ms-user-select: none",
      "user-select: none",
      "background-image: none",
      "border: 1px solid transparent",
      "border-radius: 0px"}},
    {"button colours in the active page link",
     [](CVellumoExtension& e) {
         e.m_styleButton.m_crText = 0x010203;
         e.m_styleButton.m_crBack = 0x040506;
         e.m_styleButton.m_crBorder = 0x070809;
     },
     ".pagination > .active > a, .pagination > .active > span, .pagination > .active > a:hover, "
     ".pagination > .active > span:hover, .pagination > .active > a:focus, .pagination > .active > span:focus",
     0,
     "",
     {"z-index: 2", "background-color: #060504", "border-color: #090807", "color: #030201", "cursor: default"}},
    {"panel paddings",
     [](CVellumoExtension& e) {
         e.m_nPanelPaddingX = 7;
         e.m_nPanelPaddingY = 2;
     },
     ".panel-heading .rating",
     0,
     "",
     {"position: absolute", "left: auto", "top: 2px", "right: 7px"}},
    {"panel padding in the body",
     [](CVellumoExtension& e) {
         e.m_nPanelPaddingX = 7;
         e.m_styleReview.m_bBold = TRUE;
     },
     ".panel-body",
     0,
     "",
     {"padding: 0 7px 7px 7px", "font-size: 13px", "color: #818181", "font-weight: bold"}},
    {"empty rating label drops the rating place",
     [](CVellumoExtension& e) { e.m_strRatingLabel = u""; },
     ".panel-heading .rating",
     0,
     "",
     {}},
    {"spacing between reviews",
     [](CVellumoExtension& e) { e.m_nSpacing = 11; },
     ".panel-group .panel",
     0,
     "",
     {"margin-bottom: 11px", "border-radius: 4px"}},
    {"navigation style",
     [](CVellumoExtension& e) {
         e.m_styleNavigation.m_bBold = FALSE;
         e.m_styleNavigation.m_bUnderline = TRUE;
         e.m_styleNavigation.m_nFontSize = 8;
     },
     ".nav",
     0,
     "",
     {"padding-left: 0px", "margin-bottom: 0px", "list-style: none", "font-size: 11px", "text-decoration: underline"}},
    {"breakpoint",
     [](CVellumoExtension& e) { e.m_nBreakpoint = 992; },
     ".navbar-toggle",
     0,
     "@media all and (min-width:992px)",
     {"display: none"}},
    {"icon size 30", [](CVellumoExtension& e) { e.m_nIconSize = 30; }, ".stars", 0, "",
     StarBox("150px", "30px", "59636B")},
    {"a huge icon size does not wrap round", [](CVellumoExtension& e) { e.m_nIconSize = 1000000000; }, ".stars", 0, "",
     StarBox("5000000000px", "1000000000px", "59636B")},
    {"inactive icon colour", [](CVellumoExtension& e) { e.m_crIcon = 0x00FF00; }, ".stars", 0, "",
     StarBox("120px", "24px", "00FF00")},
    {"active icon colour", [](CVellumoExtension& e) { e.m_crIconActive = 0xAB0000; }, ".stars i", 0, "",
     StarLayer("0000AB")},
};

TEST(StyleBlock, SettingsChangeTheirRules)
{
    for (const SettingCase& c : kSettingCases) {
        SCOPED_TRACE(c.name);
        CVellumoExtension ext;
        c.set(ext);
        const std::vector<CssRule> rules = Rules(ext);
        const Decls* decls = Find(rules, c.selector, c.nth, c.media);
        if (c.decls.empty()) {
            EXPECT_EQ(decls, nullptr);
        } else {
            ASSERT_NE(decls, nullptr);
            EXPECT_EQ(*decls, c.decls);
        }
        // The star rules never depend on the rating label.
        EXPECT_NE(Find(rules, ".stars"), nullptr);
    }
}

TEST(StyleBlock, BorderRadiusReachesEveryRoundedBox)
{
    CVellumoExtension ext;
    ext.m_nBorderRadius = 9;
    std::vector<std::string> rounded;
    for (const CssRule& rule : Rules(ext)) {
        for (const std::string& decl : rule.decls) {
            if (decl.find("radius: 9px") != std::string::npos)
                rounded.push_back(rule.media.empty() ? rule.selector : "@" + rule.selector);
        }
    }
    EXPECT_EQ(rounded, (std::vector<std::string>{
                           ".btn", ".form-control", ".alert", ".panel", ".panel-group .panel", ".pagination",
                           ".pagination > li:first-child > a, .pagination > li:first-child > span",
                           ".pagination > li:first-child > a, .pagination > li:first-child > span",
                           ".pagination > li:last-child > a, .pagination > li:last-child > span",
                           ".pagination > li:last-child > a, .pagination > li:last-child > span", ".navbar-toggle",
                           "@.navbar"}));
}

// With the icon library's font at hand both stars trace the glyph; they differ in the fill only.
TEST(StyleBlock, StarsTraceTheIconInBothColours)
{
    const std::filesystem::path fonts = std::filesystem::path(VMX_SOURCE_DIR) / "node_modules/font-awesome/fonts/";
    ASSERT_TRUE(std::filesystem::exists(fonts / "fontawesome-webfont.ttf")) << "npm font-awesome@4.6.3";
    CVellumoExtension ext;
    ext.m_strFontAwesomeFolder = CString::FromUtf8(fonts.string());
    const std::vector<CssRule> rules = Rules(ext);
    const std::string inactive = DeclsOf(rules, ".stars").at(7);
    const std::string active = DeclsOf(rules, ".stars i").at(7);

    const std::string start = "background: url('data:image/svg+xml,%3csvg%20style%3d%22fill:%23";
    ASSERT_EQ(inactive.rfind(start + "59636B%22%20viewBox%3d%220%200%201024%201024%22", 0), 0u) << inactive;
    EXPECT_NE(inactive.find("%3cpath%20d%3d%22M"), std::string::npos) << "the outline is traced";
    EXPECT_EQ(inactive.substr(inactive.size() - 2), "')");
    EXPECT_EQ(inactive.find_first_of(" '\"<>;", start.size()), inactive.size() - 2) << "everything else is escaped";
    std::string recoloured = active;
    recoloured.replace(start.size(), 6, "59636B");
    EXPECT_EQ(recoloured, inactive);

    // An icon the library lacks leaves the frame without outline.
    ext.m_strIcon = u"Star";
    EXPECT_EQ(DeclsOf(Rules(ext), ".stars").at(7), "background: " + EmptyStar("59636B"));
}

} // namespace
