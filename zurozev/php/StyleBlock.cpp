// The style element of the review page's head: Bootstrap-like rules for the navigation bar,
// alerts, review panels, paging, form controls, button and rating stars, with colours, fonts and
// sizes taken from the object's style settings.
#include "php/StyleBlock.h"

#include "Helpers.h"
#include "CssRules.h"
#include "ReviewHelpers.h"
#include "VellumoSettings.h"
#include "php/PageContext.h"
#include "PhpLiteral.h"

#include <array>
#include <string>
#include <vector>

namespace zurozev::php {

namespace {

using std::u16string;
using std::u16string_view;

// The sixteen elements whose ::before and ::after clear floats.
constexpr std::array<u16string_view, 16> kClearfixElements = {
    u".clearfix",      u".dl-horizontal dd",
    u".container",     u".container-fluid",
    u".row",           u".form-horizontal .form-group",
    u".btn-toolbar",   u".btn-group-vertical > .btn-group",
    u".nav",           u".navbar",
    u".navbar-header", u".navbar-collapse",
    u".pager",         u".panel-body",
    u".modal-header",  u".modal-footer",
};

// Navigation gives these elements negative margins and Breakpoint sets them back to 0. Both need
// the same list, or some element would keep its negative margin on wide screens.
constexpr u16string_view kNavbarHeaderSelectors =
    u".container > .navbar-header, .container-fluid > .navbar-header, .container > .navbar-collapse, "
    u".container-fluid > .navbar-collapse";

class StyleWriter : private CssRules {
public:
    StyleWriter(const PageContext& page, PhpText& out) : CssRules(out), m_page(page), m_ext(page.settings), m_out(out)
    {
    }

    // The order matters: between selectors of equal weight CSS lets the later rule win. Base, for
    // example, gives input the line height normal, and Controls replaces it with inherit.
    void Write()
    {
        m_out.Line(u"<style type=\"text/css\">");
        Base();
        Grid();
        Controls();
        Alerts();
        Headings();
        Panels();
        Pagination();
        Navigation();
        Stars();
        m_out.Line(u"</style>");
    }

private:
    const PageContext& m_page;
    const CVellumoSettings& m_ext;
    PhpText& m_out;

    // COLORREF keeps red in its lowest byte, the reverse of CSS's #RRGGBB, so a colour must be
    // converted and not printed as a hexadecimal number.
    static u16string Color(COLORREF color) { return RGB2String(color).str(); }
    static u16string Px(int n) { return CssPx(n); }
    static u16string FontPx(const CFontStyle& style) { return PointsToPixels(style.m_nFontSize).str() + u"px"; }
    static u16string_view Weight(const CFontStyle& style) { return style.m_bBold ? u"bold" : u"normal"; }

    // A style that is not bold leaves the weight to other rules: a plain form title keeps the 500
    // that Headings gives h1 to h6. Weight, by contrast, also states normal.
    void Bold(const CFontStyle& style)
    {
        if (style.m_bBold)
            D(u"font-weight", u"bold");
    }
    void Italic(const CFontStyle& style)
    {
        if (style.m_bItalic)
            D(u"font-style", u"italic");
    }
    void Underline(const CFontStyle& style)
    {
        if (style.m_bUnderline)
            D(u"text-decoration", u"underline");
    }
    // Leaves the weight out, because callers write it themselves with Weight or Bold.
    void Decoration(const CFontStyle& style)
    {
        Italic(style);
        Underline(style);
    }

    u16string Radius() const { return Px(m_ext.m_nBorderRadius); }
    // CSS reads two padding values as vertical, then horizontal, so Y comes first. With Y 6 and X
    // 12 the result is '6px 12px'.
    u16string PaddingXY() const { return Px(m_ext.m_nPaddingY) + u" " + Px(m_ext.m_nPaddingX); }

    // The image lies beside the page (publishing copies it there) unless it is a web address.
    // The address is quoted so that blanks and parentheses in a file name keep the rule valid.
    u16string BackgroundImageUrl() const
    {
        const CString& image = m_ext.m_strBackgroundImage;
        // Any web address stays whole (an "https://" one too, which the "\"-only split of a
        // Windows path would have left whole); a file path becomes the name copied beside the page.
        const CString address = IsURL(image) || image.Find(u"://") >= 0 ? image : GetFileName(image);
        // Escaped for the CSS string first: the PHP that MarkupOutsidePhp may write in its place
        // (an ISO-2022-JP run) has backslashes of its own that CSS must not double.
        u16string quoted;
        for (char16_t c : address.str()) {
            if (c == u'\'' || c == u'\\')
                quoted += u'\\';
            quoted += c;
        }
        return u"url('" + MarkupOutsidePhp(CString(quoted), m_page.codePage).str() + u"')";
    }

    void Base()
    {
        const CFontStyle& fc = m_ext.m_styleFormControls;
        const u16string face = MarkupOutsidePhp(fc.m_strFontName, m_page.codePage).str();
        D(u"font-family", face).D(u"font-weight", Weight(fc)).D(u"font-size", FontPx(fc));
        Decoration(fc);
        D(u"line-height", u"1.4285").D(u"margin", u"0");
        D(u"background-color", m_ext.m_bTransparent ? u16string(u"transparent") : Color(m_ext.m_crBackground));
        if (!m_ext.m_strBackgroundImage.IsEmpty())
            D(u"background-image", BackgroundImageUrl());
        D(u"color", Color(fc.m_crText));
        Rule(u"body");

        D(u"font-weight", u"bold");
        Rule(u"b, strong");
        D(u"box-sizing", u"border-box");
        Rule(u"*");
        D(u"font-family", face).D(u"-webkit-text-size-adjust", u"100%").D(u"-ms-text-size-adjust", u"100%");
        Rule(u"html");
        D(u"-webkit-appearance", u"button").D(u"cursor", u"pointer");
        Rule(u"button, html input[type='button'], input[type='reset'], input[type='submit']");
        D(u"margin", u"0").D(u"font", u"inherit").D(u"color", u"inherit");
        Rule(u"button, input, optgroup, select, textarea");
        D(u"overflow", u"auto");
        Rule(u"textarea");
        D(u"line-height", u"normal");
        Rule(u"input");
        D(u"box-sizing", u"border-box");
        Rule(u"*::before, *::after");
    }

    void Grid()
    {
        D(u"padding-right", u"15px").D(u"padding-left", u"15px").D(u"margin-right", u"auto").D(u"margin-left", u"auto");
        Rule(u".container");
        // The negative margins cancel the container's padding, so the 15px padding of the columns
        // lines up with the container's other content.
        D(u"margin-right", u"-15px").D(u"margin-left", u"-15px");
        Rule(u".row");

        // Two lists grow together: for .row, both gets '.row::before, .row::after' and after gets
        // only '.row::after'.
        u16string both, after;
        for (u16string_view element : kClearfixElements) {
            for (u16string* list : {&both, &after}) {
                if (!list->empty())
                    *list += u", ";
            }
            both.append(element).append(u"::before, ").append(element).append(u"::after");
            after.append(element).append(u"::after");
        }
        // A pseudo-element without content is not generated, so the blank is required. The table
        // display keeps the children's margins from collapsing through the parent, and clear on
        // ::after makes the parent enclose its floats.
        D(u"display", u"table").D(u"content", u"\" \"");
        Rule(both);
        D(u"clear", u"both");
        Rule(after);

        // Builds 4 x 12 = 48 selectors, from .col-xs-1 to .col-lg-12, for the common rule, and 12
        // for the floated xs columns. Of the widths, only that of .col-xs-12 is set.
        u16string columns, xsColumns;
        for (int n = 1; n <= 12; ++n) {
            const u16string number = IntToString(n).str();
            for (u16string_view size : {u"xs", u"sm", u"md", u"lg"}) {
                if (!columns.empty())
                    columns += u", ";
                columns.append(u".col-").append(size).append(u"-").append(number);
            }
            if (!xsColumns.empty())
                xsColumns += u", ";
            xsColumns += u".col-xs-" + number;
        }
        D(u"position", u"relative").D(u"min-height", u"1px").D(u"padding-right", u"15px").D(u"padding-left", u"15px");
        Rule(columns);
        D(u"float", u"left");
        Rule(xsColumns);
        D(u"width", u"100%");
        Rule(u".col-xs-12");
        D(u"font-size", u"10px").D(u"-webkit-tap-highlight-color", u"rgba(0, 0, 0, 0)");
        Rule(u"html");
    }

    void Controls()
    {
        const CFontStyle& bt = m_ext.m_styleButton;
        const CFontStyle& fc = m_ext.m_styleFormControls;
        D(u"margin-bottom", u"15px");
        Rule(u".form-group");
        D(u"overflow", u"visible");
        Rule(u"button");
        D(u"text-transform", u"none");
        Rule(u"button, select");
        D(u"font-family", u"inherit").D(u"font-size", u"inherit").D(u"line-height", u"inherit");
        Rule(u"input, button, select, textarea");

        D(u"display", u"inline-block").D(u"padding", PaddingXY()).D(u"margin-bottom", u"0px");
        D(u"font-weight", Weight(bt)).D(u"font-size", FontPx(bt));
        Decoration(bt);
        D(u"line-height", u"1.4285").D(u"text-align", u"center").D(u"white-space", u"nowrap");
        D(u"vertical-align", u"middle").D(u"-ms-touch-action", u"manipulation").D(u"touch-action", u"manipulation");
        D(u"cursor", u"pointer").D(u"-webkit-user-select", u"none").D(u"-moz-user-select", u"none");
        D(u"-ms-user-select", u"none").D(u"user-select", u"none").D(u"background-image", u"none");
        // The transparent border reserves its pixel here; .btn-success only colours it, so the
        // button's size does not change.
        D(u"border", u"1px solid transparent").D(u"border-radius", Radius());
        Rule(u".btn");
        D(u"color", Color(bt.m_crText))
            .D(u"background-color", Color(bt.m_crBack))
            .D(u"border-color", Color(bt.m_crBorder));
        Rule(u".btn-success");
        D(u"opacity", u"0.6").D(u"pointer-events", u"none");
        Rule(u".btn-success:disabled");
        D(u"display", u"inline-block").D(u"width", u"100%").D(u"margin-bottom", u"5px").D(u"font-weight", u"bold");
        Rule(u"label");

        D(u"display", u"block").D(u"width", u"100%").D(u"height", u"34px").D(u"padding", PaddingXY());
        D(u"font-size", FontPx(fc)).D(u"line-height", u"1.4285").D(u"color", Color(fc.m_crText));
        D(u"background-color", Color(fc.m_crBack)).D(u"background-image", u"none");
        D(u"border", u"1px solid " + Color(fc.m_crBorder)).D(u"border-radius", Radius());
        D(u"box-shadow", u"inset 0px 1px 1px rgba(0,0,0,0.075)");
        D(u"transition", u"border-color ease-in-out .15s, box-shadow ease-in-out .15s");
        Rule(u".form-control");
        // An id outranks a class, so #agree keeps its natural width although .form-control asks
        // for 100%.
        D(u"width", u"auto").D(u"display", u"inline-block").D(u"box-shadow", u"none");
        Rule(u"#agree");
        D(u"width", u"auto").D(u"vertical-align", u"middle").D(u"margin", u"0 0 0 5px").D(u"padding", u"0");
        D(u"font-weight", u"normal");
        Rule(u"#agree-label");

        // The colour #FEFEFE stands for "no focus colour": the browser's own focus outline stays.
        if (m_ext.m_crFocus != 0xFEFEFE) {
            D(u"border-color", Color(m_ext.m_crFocus)).D(u"outline", u"0");
            // box-shadow replaces the whole earlier value, so the inner shadow of .form-control is
            // repeated in front of the glow.
            D(u"box-shadow",
              u"inset 0px 1px 1px rgba(0,0,0,0.075), 0px 0px 8px " + RGBA2String(m_ext.m_crFocus, 153).str());
            Rule(u".form-control:focus");
        }
        D(u"height", u"auto");
        Rule(u"textarea.form-control");
        D(u"color", u"#999");
        Rule(u":-ms-input-placeholder.form-control");
        D(u"text-align", u"center");
        Rule(u".text-center");
    }

    void Alerts()
    {
        D(u"padding", u"15px").D(u"margin-bottom", u"20px").D(u"border", u"1px solid transparent");
        D(u"border-radius", Radius());
        Rule(u".alert");
        D(u"color", u"#31708f").D(u"background-color", u"#d9edf7").D(u"border-color", u"#bce8f1");
        Rule(u".alert-info");
        D(u"color", u"#a94442").D(u"background-color", u"#f2dede").D(u"border-color", u"#ebccd1");
        Rule(u".alert-danger");
    }

    void Headings()
    {
        const CFontStyle& ft = m_ext.m_styleFormTitle;
        const CFontStyle& rh = m_ext.m_styleReviewHeader;
        D(u"margin-top", u"0px !important").D(u"margin-bottom", u"0px !important");
        Rule(u"h1, h2, h3, h4, h5, h6");
        // This common rule must stand before the h1 and h3 rules, which override it at equal
        // weight.
        D(u"font-family", u"inherit").D(u"font-weight", u"500").D(u"line-height", u"1.1").D(u"color", u"inherit");
        Rule(u"h1, h2, h3, h4, h5, h6, .h1, .h2, .h3, .h4, .h5, .h6");

        D(u"font-size", FontPx(ft)).D(u"color", Color(ft.m_crText));
        Bold(ft);
        Italic(ft);
        const int align = m_ext.m_nTitleAlign;
        // 0 is left, 1 is centre, and any other value gives right.
        D(u"text-align", align == 0 ? u"left" : align == 1 ? u"center" : u"right");
        Underline(ft);
        Rule(u"h1, .h1");
        D(u"font-size", FontPx(rh));
        Bold(rh);
        Decoration(rh);
        Rule(u"h3, .h3");
        D(u"height", u"0px").D(u"box-sizing", u"content-box").D(u"margin-top", u"20px").D(u"margin-bottom", u"20px");
        // The line is the top border alone. The border shorthand resets all four sides, so it must
        // come before border-top.
        D(u"border", u"0").D(u"border-top", u"1px solid " + Color(rh.m_crBorder));
        Rule(u"hr");
    }

    void PanelGroup()
    {
        D(u"margin-top", u"0").D(u"margin-bottom", u"20px");
        Rule(u".panel-group");
    }

    void Panels()
    {
        const CFontStyle& rv = m_ext.m_styleReview;
        const CFontStyle& rh = m_ext.m_styleReviewHeader;
        const u16string qx = Px(m_ext.m_nPanelPaddingX);
        const u16string qy = Px(m_ext.m_nPanelPaddingY);
        PanelGroup();
        // No padding at the top, since the heading above brings its own; the bottom takes the
        // horizontal value. With 15 this gives '0 15px 15px 15px'.
        D(u"padding", u"0 " + qx + u" " + qx + u" " + qx).D(u"font-size", FontPx(rv)).D(u"color", Color(rv.m_crText));
        Bold(rv);
        Rule(u".panel-body");
        PanelGroup();
        D(u"font-weight", u"bold");
        Rule(u".panel-body .title");
        D(u"margin-bottom", u"20px").D(u"background-color", Color(rv.m_crBack)).D(u"border", u"1px solid transparent");
        D(u"border-radius", Radius()).D(u"box-shadow", u"0px 1px 1px rgba(0,0,0,0.05)");
        Rule(u".panel");
        D(u"border-color", Color(rh.m_crBorder));
        Rule(u".panel-info");
        // Two classes outrank the single .panel, so inside a group the spacing setting replaces
        // the 20px margin above.
        D(u"margin-bottom", Px(m_ext.m_nSpacing)).D(u"border-radius", Radius());
        Rule(u".panel-group .panel");
        // Vertical margins of neighbouring blocks collapse, so the gap between two panels is the
        // larger of 5px and the spacing setting: 20 gives 20px, 0 gives 5px.
        D(u"margin-top", u"5px");
        Rule(u".panel-group .panel + .panel");
        D(u"padding", qy + u" " + qx).D(u"border-bottom", u"1px solid transparent");
        D(u"border-top-left-radius", u"3px").D(u"border-top-right-radius", u"3px");
        Rule(u".panel-heading");
        D(u"border-bottom", u"0");
        Rule(u".panel-group .panel-heading");
        D(u"position", u"relative").D(u"color", Color(rh.m_crText)).D(u"border", u"none");
        Rule(u".panel-info > .panel-heading");
        // Only with a rating label is the rating taken out of the flow. It is placed against the
        // heading, which the rule above positions relative, at distances that match the heading's
        // padding.
        if (!m_ext.m_strRatingLabel.IsEmpty()) {
            D(u"position", u"absolute").D(u"left", u"auto").D(u"top", qy).D(u"right", qx);
            Rule(u".panel-heading .rating");
        }
    }

    // "prefix > a, prefix > span, ..." for each of the endings.
    static u16string Each(u16string_view prefix, std::initializer_list<u16string_view> endings)
    {
        // Prefix and ending are joined directly, so the prefix must bring its own combinator and
        // blank: '.pagination > .active > ' with a and span gives '.pagination > .active > a,
        // .pagination > .active > span'.
        u16string list;
        for (u16string_view ending : endings) {
            if (!list.empty())
                list += u", ";
            list.append(prefix).append(ending);
        }
        return list;
    }

    void Pagination()
    {
        const CFontStyle& bt = m_ext.m_styleButton;
        const CFontStyle& nv = m_ext.m_styleNavigation;
        D(u"display", u"inline-block").D(u"list-style", u"none").D(u"padding", u"0").D(u"border-radius", Radius());
        // Size 0 on the list removes the gaps that white space between inline items would leave;
        // the li rule restores the size.
        D(u"font-weight", u"normal").D(u"font-size", u"0");
        Rule(u".pagination");
        D(u"display", u"inline").D(u"font-size", FontPx(nv));
        Rule(u".pagination > li");
        D(u"position", u"relative").D(u"float", u"left").D(u"padding", PaddingXY()).D(u"text-decoration", u"none");
        D(u"color", Color(bt.m_crBorder)).D(u"border", u"1px " + Color(bt.m_crBorder) + u" solid");
        // Shifted left by its border's width, each entry shares one line with its neighbour
        // instead of showing two. The first entry gets 0 back below, and only the outer corners of
        // the row are rounded.
        D(u"background", u"transparent").D(u"margin-left", u"-1px");
        Rule(u".pagination > li > a, .pagination > li > span");
        D(u"margin-left", u"0").D(u"border-bottom-left-radius", Radius()).D(u"border-top-left-radius", Radius());
        Rule(u".pagination > li:first-child > a, .pagination > li:first-child > span");
        D(u"border-bottom-right-radius", Radius()).D(u"border-top-right-radius", Radius());
        Rule(u".pagination > li:last-child > a, .pagination > li:last-child > span");
        // z-index works here because the entries are positioned relative; the current entry then
        // covers the overlapping borders of its neighbours.
        D(u"z-index", u"2").D(u"background-color", Color(bt.m_crBack)).D(u"border-color", Color(bt.m_crBorder));
        D(u"color", Color(bt.m_crText)).D(u"cursor", u"default");
        Rule(Each(u".pagination > .active > ", {u"a", u"span", u"a:hover", u"span:hover", u"a:focus", u"span:focus"}));
        D(u"background-color", u"#FFFFFF").D(u"color", u"#777777").D(u"cursor", u"not-allowed");
        Rule(
            Each(u".pagination > .disabled > ", {u"span", u"span:hover", u"span:focus", u"a", u"a:hover", u"a:focus"}));
    }

    void Navigation()
    {
        const CFontStyle& nv = m_ext.m_styleNavigation;
        const CFontStyle& rh = m_ext.m_styleReviewHeader;
        D(u"position", u"relative").D(u"min-height", u"50px").D(u"margin-bottom", u"20px");
        D(u"border", u"1px solid transparent");
        Rule(u".navbar");
        D(u"border-color", Color(nv.m_crBorder));
        Rule(u".navbar-default");
        D(u"padding-top", u"20px").D(u"padding-bottom", u"0").D(u"background-color", Color(nv.m_crBack));
        Rule(u".navbar, .navbar-default");
        D(u"margin-right", u"-15px").D(u"margin-left", u"-15px");
        Rule(kNavbarHeaderSelectors);
        // Below the breakpoint the links are hidden by .collapse and shown when .in is added;
        // .collapsing covers the change, with a height that moves over .35s.
        D(u"display", u"none");
        Rule(u".collapse");
        D(u"padding-right", u"15px").D(u"padding-left", u"15px").D(u"overflow-x", u"visible");
        D(u"-webkit-overflow-scrolling", u"touch").D(u"border-top", u"1px solid transparent");
        D(u"box-shadow", u"inset 0px 1px 0px rgba(255,255,255,0.1)");
        Rule(u".navbar-collapse");
        D(u"display", u"block");
        Rule(u".collapse.in");
        D(u"overflow-y", u"auto");
        Rule(u".navbar-collapse.in");
        D(u"position", u"relative").D(u"height", u"0").D(u"overflow", u"hidden").D(u"transition", u"height .35s ease");
        Rule(u".collapsing");
        D(u"border-color", Color(nv.m_crBorder));
        Rule(u".navbar-default .navbar-collapse, .navbar-default .navbar-form");
        D(u"margin-top", u"0px").D(u"margin-bottom", u"10px");
        Rule(u"ul, ol");
        D(u"padding-left", u"0px").D(u"margin-bottom", u"0px").D(u"list-style", u"none").D(u"font-size", FontPx(nv));
        Bold(nv);
        Decoration(nv);
        Rule(u".nav");
        D(u"margin", u"7.5px -15px");
        Rule(u".navbar-nav");
        D(u"position", u"relative").D(u"display", u"block");
        Rule(u".nav > li");
        // The default for links on the page; navigation, administrator and paging links get their
        // own colours through selectors of higher weight.
        D(u"color", Color(rh.m_crText)).D(u"text-decoration", u"none");
        Rule(u"a");
        D(u"position", u"relative").D(u"display", u"block").D(u"padding", u"10px 15px");
        Rule(u".nav > li > a");
        D(u"padding-top", u"10px").D(u"padding-bottom", u"10px").D(u"line-height", u"20px");
        Rule(u".navbar-nav > li > a");
        D(u"color", Color(nv.m_crText));
        Rule(u".navbar-default .navbar-nav > li > a, .admin > a");
        D(u"position", u"relative").D(u"float", u"right").D(u"padding", u"9px 10px").D(u"margin-top", u"8px");
        D(u"margin-right", u"15px").D(u"margin-bottom", u"8px").D(u"background-color", u"transparent");
        D(u"background-image", u"none").D(u"border", u"1px solid transparent").D(u"border-radius", Radius());
        Rule(u".navbar-toggle");
        D(u"border-color", Color(nv.m_crText));
        Rule(u".navbar-default .navbar-toggle");
        D(u"float", u"left").D(u"height", u"50px").D(u"padding", u"15px 15px").D(u"font-size", u"18px");
        D(u"line-height", u"20px");
        Rule(u".navbar-brand");
        D(u"font-size", u"22px");
        Rule(u".navbar-brand");
        D(u"color", Color(nv.m_crText));
        Rule(u".navbar-default .navbar-brand");
        // Shrinks the text to one clipped pixel instead of using display none, which would hide it
        // from screen readers too.
        D(u"position", u"absolute").D(u"width", u"1px").D(u"height", u"1px").D(u"padding", u"0").D(u"margin", u"-1px");
        D(u"overflow", u"hidden").D(u"clip", u"rect(0px, 0px, 0px, 0px)").D(u"border", u"0");
        Rule(u".sr-only");
        D(u"display", u"block").D(u"width", u"22px").D(u"height", u"2px").D(u"border-radius", u"1px");
        Rule(u".navbar-toggle .icon-bar");
        D(u"margin-top", u"4px");
        Rule(u".navbar-toggle .icon-bar + .icon-bar");
        D(u"background-color", Color(nv.m_crText));
        Rule(u".navbar-default .navbar-toggle .icon-bar");
        // Must stay last: a media query adds no weight to its selectors, so rules of equal weight
        // above are overridden only because these come later.
        Breakpoint();
    }

    // From the breakpoint up the navigation bar is one row with its links on the right.
    void Breakpoint()
    {
        m_out.Line(u"@media all and (min-width:" + Px(m_ext.m_nBreakpoint) + u")");
        m_out.Line(u"{");
        D(u"border-radius", Radius());
        Rule(u".navbar");
        D(u"float", u"left");
        Rule(u".navbar-header");
        D(u"width", u"auto").D(u"border-top", u"0").D(u"box-shadow", u"none");
        Rule(u".navbar-collapse");
        // With !important the right float holds against the .navbar-nav rule below, which has
        // equal weight and would otherwise win on an element with both classes.
        D(u"float", u"right !important").D(u"margin-right", u"-15px");
        Rule(u".navbar-right");
        // !important beats the display none of .collapse and a height set in the element's style
        // attribute, so the links show here whether or not the menu was opened.
        D(u"display", u"block !important").D(u"height", u"auto !important").D(u"padding-bottom", u"0px");
        D(u"overflow", u"visible !important");
        Rule(u".navbar-collapse.collapse");
        D(u"margin-right", u"0px").D(u"margin-left", u"0px");
        Rule(kNavbarHeaderSelectors);
        D(u"float", u"left").D(u"margin", u"0");
        Rule(u".navbar-nav");
        D(u"float", u"left");
        Rule(u".navbar-nav > li");
        D(u"padding-top", u"15px").D(u"padding-bottom", u"15px");
        Rule(u".navbar-nav > li > a");
        D(u"display", u"none");
        Rule(u".navbar-toggle");
        D(u"margin-left", u"-15px");
        Rule(u".navbar > .container .navbar-brand, .navbar > .container-fluid .navbar-brand");
        m_out.Line(u"}");
    }

    // The rating icon as a data: URI, filled with the colour.
    u16string StarPicture(COLORREF color) const { return CssIconPicture(m_page.iconSvg, color); }

    void Stars()
    {
        // Five icons side by side; computed wide so that a huge size cannot overflow.
        const long long size = m_ext.m_nIconSize;
        D(u"font-size", u"0").D(u"white-space", u"nowrap").D(u"display", u"inline-block");
        D(u"width", CString::FromUtf8(std::to_string(5 * size) + "px").str()).D(u"height", Px(m_ext.m_nIconSize));
        // The icon in the plain colour repeats along a box five icons wide, which draws the
        // unfilled row; contain scales it to fit the box. With size 28 the box is 140px by 28px.
        D(u"overflow", u"hidden").D(u"position", u"relative").D(u"background", StarPicture(m_ext.m_crIcon));
        D(u"background-size", u"contain");
        Rule(u".stars");
        // Each i is a hidden layer in the active colour, starting at the left edge; its width
        // decides how many stars it fills, and 20% is one.
        D(u"opacity", u"0").D(u"position", u"absolute").D(u"left", u"0").D(u"top", u"0").D(u"height", u"100%");
        D(u"width", u"20%").D(u"z-index", u"1").D(u"background", StarPicture(m_ext.m_crIconActive));
        D(u"background-size", u"contain");
        Rule(u".stars i");
        // The inputs are invisible but lie above the layers by z-index, a fifth of the width each,
        // so a click on a star hits its input.
        D(u"-moz-appearance", u"none").D(u"-webkit-appearance", u"none").D(u"opacity", u"0").D(u"cursor", u"pointer");
        D(u"display", u"inline-block").D(u"width", u"20%").D(u"height", u"100%").D(u"margin", u"0").D(u"padding", u"0");
        D(u"z-index", u"2").D(u"position", u"relative");
        Rule(u".stars input, .stars span");
        D(u"opacity", u"1");
        // These two selectors go straight to the output while the opacity waits for Rule, so all
        // three share one body. An input reveals the layer directly after it when pointed at or
        // checked; in .stars.result the layers show without any input.
        m_out.Lines({u".stars input:hover + i,", u".stars input:checked + i,"});
        Rule(u".stars.result i");
        D(u"cursor", u"auto");
        Rule(u".stars span");
        // Each round adds ' ~ i', which needs one more i before the matched one: the second i gets
        // 40%, the third 60%, the fifth 100%. The fifth matches all four selectors, but the
        // longest has the greatest weight and wins. The first keeps the 20% from the .stars i
        // rule.
        u16string layer = u".stars i";
        for (int width = 40; width <= 100; width += 20) {
            layer += u" ~ i";
            D(u"width", IntToString(width).str() + u"%");
            Rule(layer);
        }
    }
};

} // namespace

void EmitStyleBlock(const PageContext& page, PhpText& out)
{
    StyleWriter(page, out).Write();
}

} // namespace zurozev::php
