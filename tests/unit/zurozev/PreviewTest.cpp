// The design-time preview: its layout read from the call record against coordinates worked out
// from the form's rules (with the "XyZ" heights measured in the same record), its pixels, and
// the device context it hands back.
#include "VellumoExtension.h"
#include "gdi/BitmapFile.h"
#include "support/Canvas.h"
#include "ArchiveCodec.h"
#include "gdi/Dc.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

using vmx::gdi::RecordedCall;

const COLORREF kWhite = RGB(255, 255, 255);

void UseIconFonts()
{
    static bool done = [] {
        VmxAddApplicationFonts((std::string(VMX_SOURCE_DIR) + "/node_modules/font-awesome/fonts").c_str());
        return true;
    }();
    (void)done;
}

std::string ArtifactsDir()
{
    const std::string dir = std::string(VMX_BIN_DIR) + "/../artifacts";
    std::filesystem::create_directories(dir);
    return dir;
}

struct Drawn {
    std::vector<RecordedCall> calls;
    std::vector<std::uint32_t> pixels;
    int width = 0, height = 0;
    COLORREF At(int x, int y) const
    {
        std::uint32_t p = pixels[size_t(y) * size_t(width) + size_t(x)];
        return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
    }
    std::vector<const RecordedCall*> Named(const std::string& name) const
    {
        std::vector<const RecordedCall*> out;
        for (const RecordedCall& c : calls)
            if (c.name == name)
                out.push_back(&c);
        return out;
    }
    const RecordedCall* Text(const std::u16string& text, int nth = 0) const
    {
        for (const RecordedCall* c : Named("DrawTextW"))
            if (c->text == text && nth-- == 0)
                return c;
        return nullptr;
    }
    int Count(COLORREF color, RECT r) const
    {
        int n = 0;
        for (int y = std::max<LONG>(r.top, 0); y < std::min<LONG>(r.bottom, height); ++y)
            for (int x = std::max<LONG>(r.left, 0); x < std::min<LONG>(r.right, width); ++x)
                n += At(x, y) == color;
        return n;
    }
};

// Draws the object into a fresh canvas at `rect` (the canvas is 20 px larger each way) with the
// call record on, and writes the PNG when a name is given.
Drawn Draw(CVellumoExtension& e, RECT rect, const char* png = nullptr, COLORREF canvas = RGB(250, 250, 250))
{
    UseIconFonts();
    Canvas c(rect.right + 20, rect.bottom + 20, canvas);
    VmxStartCallRecord(c.dc);
    e.Draw(c.dc, &rect);
    Drawn d;
    d.calls = VmxGetCallRecord(c.dc)->calls;
    d.pixels = c.Pixels();
    d.width = c.width;
    d.height = c.height;
    if (png)
        vmx::gdi::WritePng(ArtifactsDir() + "/" + png, c.width, c.height, d.pixels.data());
    return d;
}

std::vector<long long> Box(long long l, long long t, long long r, long long b)
{
    return {l, t, r, b};
}

std::vector<long long> First4(const RecordedCall* c)
{
    return c ? std::vector<long long>(c->args.begin(), c->args.begin() + 4) : std::vector<long long>{};
}

// What the form's rules give for one object in rect R: the rectangles of the labels and boxes,
// from the heights t (heading font) and c (form-controls font) measured in the record.
struct Layout {
    std::vector<long long> heading, name, nameBox, title, titleBox, rating, comment, commentBox, button;
    std::vector<std::vector<long long>> icons;
    long long captchaTop = 0, captchaBottom = 0, right = 0, captchaLeft = 0;
};

Layout Expected(const CVellumoExtension& e, RECT R, int t, int c)
{
    Layout L;
    RECT W = R;
    if (e.m_nBorderWidth > 0)
        W = {W.left + e.m_nBorderWidth, W.top + e.m_nBorderWidth, W.right - e.m_nBorderWidth,
             W.bottom - e.m_nBorderWidth};
    W = {W.left + 10, W.top + 10, W.right - 11, W.bottom - 1};
    L.heading = Box(W.left, W.top, W.right, W.bottom);
    W.top += t + 10;
    const long long fTop = W.top, fRight = W.right;
    const int h = c + 2 * e.m_nPaddingY;
    const int n = 6 + (e.m_strTitleLabel.IsEmpty() ? 0 : 2) + (e.m_strRatingLabel.IsEmpty() ? 0 : 2);
    const long long fBottom = fTop + n * h + (h * 13) / 10; // 1.3f is just below 1.3
    W.top += 2;
    W.left += 3;
    long long bt = W.top + 2, bb = W.top + h; // B's top and bottom; B spans W.left .. W.right - 2
    auto label = [&] { return Box(W.left, bt, W.right, bb); };
    auto box = [&] { return Box(W.left, bt, W.right - 2, bb); };
    auto move = [&](long long d) { bt += d, bb += d; };
    L.name = label();
    move(h);
    L.nameBox = box();
    move(h);
    if (!e.m_strTitleLabel.IsEmpty()) {
        L.title = label();
        move(h);
        L.titleBox = box();
        move(h);
    }
    if (!e.m_strRatingLabel.IsEmpty()) {
        L.rating = label();
        move(h);
        if (!e.m_strIcon.IsEmpty())
            for (int i = 0; i < 5; ++i)
                L.icons.push_back(
                    Box(W.left + i * e.m_nIconSize, bt, W.left + (i + 1) * e.m_nIconSize, bt + e.m_nIconSize));
        move(e.m_nIconSize);
    }
    bb += 2 * h - 4;
    L.comment = Box(W.left, bt + e.m_nPaddingY, W.right, bb);
    move(h);
    L.commentBox = box();
    L.captchaTop = bb + 2;
    L.captchaBottom = fBottom - 2;
    L.right = fRight - 2;
    L.captchaLeft = W.left;
    return L;
}

struct Heights {
    int t = 0, c = 0, submit = 0;
};

// "XyZ" in the heading font, then in the form-controls font; the submit text's width.
Heights Measured(const Drawn& d, const CVellumoExtension& e)
{
    Heights m;
    auto ext = d.Named("GetTextExtentPoint32W");
    std::vector<const RecordedCall*> xyz;
    for (auto* c : ext) {
        if (c->text == u"XyZ")
            xyz.push_back(c);
        else if (c->text == std::u16string(e.m_strSubmitText.GetString()))
            m.submit = int(c->out[0]);
    }
    if (xyz.size() == 2) {
        m.t = int(xyz[0]->out[1]);
        m.c = int(xyz[1]->out[1]);
    }
    return m;
}

struct Setting {
    const char* name;
    std::function<void(CVellumoExtension&)> apply;
    RECT rect;
};

const Setting kSettings[] = {
    {"defaults", [](CVellumoExtension&) {}, {0, 0, 400, 520}},
    {"border 0", [](CVellumoExtension& e) { e.m_nBorderWidth = 0; }, {0, 0, 400, 520}},
    {"thick border, offset rectangle", [](CVellumoExtension& e) { e.m_nBorderWidth = 5; }, {7, 9, 380, 500}},
    {"empty title label", [](CVellumoExtension& e) { e.m_strTitleLabel = u""; }, {0, 0, 400, 520}},
    {"empty name label", [](CVellumoExtension& e) { e.m_strNameLabel = u""; }, {0, 0, 400, 520}},
    {"empty rating label", [](CVellumoExtension& e) { e.m_strRatingLabel = u""; }, {0, 0, 400, 520}},
    {"empty icon name", [](CVellumoExtension& e) { e.m_strIcon = u""; }, {0, 0, 400, 520}},
    {"padding and big icons",
     [](CVellumoExtension& e) {
         e.m_nPaddingY = 10;
         e.m_nIconSize = 40;
     },
     {0, 0, 400, 560}},
    {"Simple CAPTCHA", [](CVellumoExtension& e) { e.m_nCaptchaType = 1; }, {0, 0, 400, 520}},
    {"Advanced CAPTCHA", [](CVellumoExtension& e) { e.m_nCaptchaType = 2; }, {0, 0, 400, 520}},
    {"reCAPTCHA", [](CVellumoExtension& e) { e.m_nCaptchaType = 3; }, {0, 0, 400, 560}},
    {"hCaptcha, no label",
     [](CVellumoExtension& e) {
         e.m_nCaptchaType = 4;
         e.m_strCaptchaLabel = u"";
     },
     {0, 0, 400, 560}},
    {"narrow rectangle", [](CVellumoExtension& e) { e.m_nCaptchaType = 2; }, {0, 0, 100, 520}},
    {"120 dpi, Simple CAPTCHA",
     [](CVellumoExtension& e) {
         VmxSetScreenDpi(120, 120);
         e.m_nCaptchaType = 1;
     },
     {0, 0, 400, 560}},
};

TEST(ZurozevPreview, LayoutFollowsTheFormRules)
{
    for (const Setting& s : kSettings) {
        CVellumoExtension e;
        s.apply(e);
        e.CreateFonts();
        const Drawn d = Draw(e, s.rect);
        VmxSetScreenDpi(96, 96);
        const Heights m = Measured(d, e);
        ASSERT_GT(m.t, 0) << s.name;
        ASSERT_GT(m.c, 0) << s.name;
        EXPECT_GT(m.t, m.c) << "12 points bold over 10 points: " << s.name;
        const Layout L = Expected(e, s.rect, m.t, m.c);
        EXPECT_EQ(First4(d.Text(e.m_strHeading.GetString())), L.heading) << s.name;
        EXPECT_EQ(First4(d.Text(e.m_strNameLabel.GetString())), L.name) << s.name;
        EXPECT_EQ(First4(d.Text(e.m_strCommentLabel.GetString())), L.comment) << s.name;
        if (!L.title.empty()) {
            EXPECT_EQ(First4(d.Text(e.m_strTitleLabel.GetString())), L.title) << s.name;
        }
        if (!L.rating.empty()) {
            EXPECT_EQ(First4(d.Text(e.m_strRatingLabel.GetString())), L.rating) << s.name;
        }

        // Boxes in order: name, title, comment, then the CAPTCHA's input box and the button.
        std::vector<std::vector<long long>> boxes;
        for (auto* c : d.Named("RoundRect")) {
            boxes.push_back(First4(c));
            EXPECT_EQ(c->args[4], 2 * e.m_nBorderRadius);
            EXPECT_EQ(c->args[5], 2 * e.m_nBorderRadius);
        }
        std::vector<std::vector<long long>> expected{L.nameBox};
        if (!L.titleBox.empty())
            expected.push_back(L.titleBox);
        expected.push_back(L.commentBox);
        ASSERT_GE(boxes.size(), expected.size()) << s.name;
        EXPECT_EQ(std::vector<std::vector<long long>>(boxes.begin(), boxes.begin() + long(expected.size())), expected)
            << s.name;

        // Icon squares: five cells of the icon size side by side on the row after the label.
        std::vector<std::vector<long long>> icons;
        for (auto* c : d.Named("DrawTextW"))
            if (c->text.size() == 1 && c->text[0] >= 0xE000 && c->text[0] < 0xF900)
                icons.push_back(First4(c));
        EXPECT_EQ(icons, L.icons) << s.name;

        // The CAPTCHA area and the button below it.
        long long bt = L.captchaTop, bb = L.captchaBottom;
        const int h = m.c + 2 * e.m_nPaddingY;
        const long long X = L.right, left = L.captchaLeft;
        const int type = e.m_nCaptchaType;
        const bool labelled = type >= 1 && type <= 4 && !e.m_strCaptchaLabel.IsEmpty();
        if (labelled) {
            EXPECT_EQ(First4(d.Text(e.m_strCaptchaLabel.GetString())),
                      Box(left, bt, s.rect.right - (e.m_nBorderWidth > 0 ? e.m_nBorderWidth : 0) - 11, bb))
                << s.name;
            bt += h, bb += h;
        } else {
            EXPECT_EQ(d.Text(e.m_strCaptchaLabel.GetString()), nullptr) << s.name;
        }
        size_t next = expected.size();
        if (type == 1) {
            EXPECT_EQ(First4(d.Text(u"2803")), Box(left, bt + 2, std::min(left + 48, X), bb - 2)) << s.name;
            ASSERT_GT(boxes.size(), next);
            EXPECT_EQ(boxes[next++], Box(left + 50, bt + 2, std::min(left + 98, X), bb - 2)) << s.name;
            const long long height = bb - bt;
            bt += height, bb += height;
        } else if (type == 2) {
            auto blits = d.Named("BitBlt");
            ASSERT_EQ(blits.size(), 1u) << s.name;
            const long long shown = std::min<long long>(e.m_nCaptchaWidth, X - left);
            EXPECT_EQ(blits[0]->args, (std::vector<long long>{left, bt + 2, shown, e.m_nCaptchaHeight, 0, 0, SRCCOPY}))
                << s.name;
            if (std::min(left + e.m_nCaptchaWidth + 62, X) > left + e.m_nCaptchaWidth + 2) {
                ASSERT_GT(boxes.size(), next);
                EXPECT_EQ(boxes[next++],
                          Box(left + e.m_nCaptchaWidth + 2, bt + 2, std::min(left + e.m_nCaptchaWidth + 62, X), bb - 2))
                    << s.name;
            }
            bt += e.m_nCaptchaHeight + 4, bb += e.m_nCaptchaHeight + 4;
        } else if (type == 3 || type == 4) {
            auto stretches = d.Named("StretchBlt");
            ASSERT_EQ(stretches.size(), 1u) << s.name;
            EXPECT_EQ(std::vector<long long>(stretches[0]->args.begin(), stretches[0]->args.begin() + 8),
                      (std::vector<long long>{left, bt + 2, std::min<long long>(X - left, 302), 76, 0, 0, 302, 76}))
                << s.name;
            bt += 80, bb += 80;
        }
        bt += e.m_nPaddingY + 1, bb += e.m_nPaddingY - 1;
        const long long buttonRight = std::min<long long>(left + m.submit + 2 * e.m_nPaddingX, X);
        ASSERT_GT(boxes.size(), next) << s.name;
        EXPECT_EQ(boxes[next], Box(left, bt, buttonRight, bb)) << s.name;
        EXPECT_EQ(First4(d.Text(e.m_strSubmitText.GetString())), Box(left, bt, buttonRight, bb)) << s.name;
        EXPECT_EQ(boxes.size(), next + 1) << s.name;

        // The border over the whole rectangle, last, with an inside-frame pen.
        auto rects = d.Named("Rectangle");
        if (e.m_nBorderWidth > 0) {
            ASSERT_EQ(rects.size(), 1u) << s.name;
            EXPECT_EQ(rects[0]->args, Box(s.rect.left, s.rect.top, s.rect.right, s.rect.bottom)) << s.name;
        } else {
            EXPECT_TRUE(rects.empty()) << s.name;
        }
    }
}

TEST(ZurozevPreview, CaptionOnlyWhenTheFormIsNotAlwaysShown)
{
    CVellumoExtension e;
    e.m_bAlwaysShowForm = FALSE;
    const RECT R{0, 0, 300, 200};
    const Drawn d = Draw(e, R, "zurozev-caption.png");
    auto texts = d.Named("DrawTextW");
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0]->text, u"Zurozev");
    EXPECT_EQ(First4(texts[0]), Box(11, 11, 288, 198));
    EXPECT_EQ(texts[0]->args[4], DT_SINGLELINE | DT_CENTER | DT_VCENTER | DT_END_ELLIPSIS);
    EXPECT_TRUE(d.Named("RoundRect").empty());
    // The caption's ink stands centred in W in the Form Title colour (0x4D4D4D).
    int minX = 999, maxX = -1, minY = 999, maxY = -1, full = 0;
    for (int y = 11; y < 198; ++y)
        for (int x = 11; x < 288; ++x)
            if (d.At(x, y) != kWhite) {
                minX = std::min(minX, x), maxX = std::max(maxX, x), minY = std::min(minY, y), maxY = std::max(maxY, y);
                full += d.At(x, y) == 0x4D4D4D;
            }
    EXPECT_GT(full, 20);
    EXPECT_NEAR((minX + maxX) / 2.0, (11 + 288) / 2.0, 2.5);
    EXPECT_NEAR((minY + maxY) / 2.0, (11 + 198) / 2.0, 4.0);
}

TEST(ZurozevPreview, ANarrowRectangleEndsTheHeadingWithAnEllipsis)
{
    CVellumoExtension e;
    const RECT R{0, 0, 100, 300};
    const Drawn d = Draw(e, R, "zurozev-narrow.png");
    // W = {11, 11, 88, ...}: the longest start of the heading that fits in 77 pixels with "...".
    Canvas reference(R.right + 20, R.bottom + 20);
    HGDIOBJ old = SelectObject(reference.dc, e.m_fontFormTitle);
    auto width = [&](const std::u16string& s) {
        SIZE size{};
        GetTextExtentPoint32W(reference.dc, s.c_str(), int(s.size()), &size);
        return int(size.cx);
    };
    const std::u16string heading = e.m_strHeading.GetString();
    ASSERT_GT(width(heading), 77);
    size_t keep = heading.size();
    while (keep > 0 && width(heading.substr(0, keep)) + width(u"...") > 77)
        --keep;
    const std::u16string shown = heading.substr(0, keep) + u"...";
    SetTextColor(reference.dc, e.m_styleFormTitle.m_crText);
    SetBkMode(reference.dc, TRANSPARENT);
    RECT W{11, 11, 88, 299};
    DrawTextW(reference.dc, shown.c_str(), int(shown.size()), &W, DT_SINGLELINE);
    SelectObject(reference.dc, old);
    const int t = Measured(d, e).t;
    int differing = 0;
    for (int y = 11; y < 11 + t; ++y)
        for (int x = 11; x < 88; ++x)
            differing += d.At(x, y) != reference.At(x, y);
    EXPECT_EQ(differing, 0) << CString(shown.c_str()).ToUtf8();
    EXPECT_GT(reference.Ink(kWhite, nullptr, {80, 11, 88, 11 + t}), 0) << "the dots reach the right end";
}

TEST(ZurozevPreview, BackgroundBorderAndInvertedRectangle)
{
    struct Case {
        const char* name;
        std::function<void(CVellumoExtension&)> apply;
        RECT rect;
        COLORREF inside; // a pixel just inside the border
        bool formDrawn;
    } cases[] = {
        {"colour",
         [](CVellumoExtension& e) { e.m_crBackground = RGB(200, 230, 250); },
         {0, 0, 300, 400},
         RGB(200, 230, 250),
         true},
        {"transparent",
         [](CVellumoExtension& e) { e.m_bTransparent = TRUE; },
         {0, 0, 300, 400},
         RGB(250, 250, 250),
         true},
        {"picture that cannot be shown",
         [](CVellumoExtension& e) { e.m_strBackgroundImage = u"/nowhere/bg.png"; },
         {0, 0, 300, 400},
         RGB(250, 250, 250),
         true},
        {"smaller than the margins", [](CVellumoExtension&) {}, {0, 0, 15, 8}, kWhite, false},
    };
    for (const Case& c : cases) {
        CVellumoExtension e;
        e.m_nBorderWidth = 3;
        e.m_crBorder = RGB(10, 20, 200);
        c.apply(e);
        const Drawn d = Draw(e, c.rect);
        // A 3-pixel inside frame: rows and columns 0..2 of the rectangle, nothing outside it.
        EXPECT_EQ(d.At(0, 0), RGB(10, 20, 200)) << c.name;
        EXPECT_EQ(d.At(2, c.rect.bottom / 2), RGB(10, 20, 200)) << c.name;
        EXPECT_EQ(d.At(c.rect.right - 3, 3), RGB(10, 20, 200)) << c.name;
        EXPECT_EQ(d.At(c.rect.right - 1, c.rect.bottom - 1), RGB(10, 20, 200)) << c.name;
        EXPECT_EQ(d.At(c.rect.right, 3), RGB(250, 250, 250)) << c.name;
        EXPECT_EQ(d.At(3, c.rect.bottom), RGB(250, 250, 250)) << c.name;
        EXPECT_EQ(d.At(3, 3), c.inside) << c.name;
        EXPECT_EQ(!d.Named("RoundRect").empty(), c.formDrawn) << c.name;
    }
}

TEST(ZurozevPreview, PixelsOfLabelsBoxesAndIcons)
{
    CVellumoExtension e;
    e.m_nBorderRadius = 10;
    e.m_styleFormControls.m_crText = RGB(160, 20, 30);
    e.m_styleFormControls.m_crBorder = RGB(0, 120, 0);
    e.m_styleFormControls.m_crBack = RGB(255, 255, 200);
    e.CreateFonts();
    const Drawn d = Draw(e, {0, 0, 400, 520}, "zurozev-nondefault.png");
    // The name label's glyphs in the Form Controls text colour, inside its rectangle only.
    const auto name = First4(d.Text(u"Name:"));
    ASSERT_EQ(name.size(), 4u);
    const RECT L{LONG(name[0]), LONG(name[1]), LONG(name[2]), LONG(name[3])};
    EXPECT_GT(d.Count(RGB(160, 20, 30), L), 8);
    EXPECT_EQ(d.Count(RGB(160, 20, 30), {0, 0, 400, L.top}), 0);

    // The name box: a radius-10 round rectangle; its corner pixel shows the background, the
    // straight edges 10 pixels in carry the border colour, the inside the box colour.
    auto boxes = d.Named("RoundRect");
    ASSERT_FALSE(boxes.empty());
    const auto b = First4(boxes[0]);
    const int l = int(b[0]), t = int(b[1]), r = int(b[2]), btm = int(b[3]);
    EXPECT_EQ(d.At(l, t), kWhite);
    EXPECT_EQ(d.At(r - 1, btm - 1), kWhite);
    EXPECT_EQ(d.At(l + 1, t + 1), kWhite);
    EXPECT_EQ(d.At(l + 10, t), RGB(0, 120, 0));
    EXPECT_EQ(d.At(r - 11, btm - 1), RGB(0, 120, 0));
    EXPECT_EQ(d.At(l, (t + btm) / 2), RGB(0, 120, 0));
    EXPECT_EQ(d.At((l + r) / 2, (t + btm) / 2), RGB(255, 255, 200));

    // Icons: three stars in the active colour, two in the inactive one, each a star's shape.
    std::vector<const RecordedCall*> icons;
    for (auto* c : d.Named("DrawTextW"))
        if (c->text == u"\xF005")
            icons.push_back(c);
    ASSERT_EQ(icons.size(), 5u);
    for (size_t i = 0; i < 5; ++i) {
        const RECT cell{LONG(icons[i]->args[0]), LONG(icons[i]->args[1]), LONG(icons[i]->args[2]),
                        LONG(icons[i]->args[3])};
        const COLORREF on = i < 3 ? e.m_crIconActive : e.m_crIcon, off = i < 3 ? e.m_crIcon : e.m_crIconActive;
        EXPECT_GT(d.Count(on, cell), 80) << i;
        EXPECT_EQ(d.Count(off, cell), 0) << i;
        EXPECT_EQ(icons[i]->textColor, on) << i;
    }
}

// The desktop faces draw the preview in the face that stands in for each: Tahoma in Wine's
// Tahoma and Arial in Liberation Sans (both unlike DejaVu Sans), Verdana in DejaVu Sans.
TEST(ZurozevPreview, TheDesktopFacesDrawInTheirStandIns)
{
    auto pixels = [](const char16_t* face) {
        CVellumoExtension e;
        e.m_styleFormControls.m_strFontName = face;
        e.CreateFonts();
        return Draw(e, {0, 0, 400, 300}).pixels;
    };
    const auto dejaVu = pixels(u"DejaVu Sans");
    struct Row {
        const char16_t* face;
        const char16_t* standIn; // the family's own name
        bool likeDejaVu;
    } rows[] = {
        {u"Tahoma", u"Tahoma", false}, {u"Arial", u"Liberation Sans", false}, {u"Verdana", u"DejaVu Sans", true}};
    for (const Row& row : rows) {
        const auto drawn = pixels(row.face);
        EXPECT_EQ(drawn, pixels(row.standIn)) << CString(row.face).ToUtf8();
        EXPECT_EQ(drawn == dejaVu, row.likeDejaVu) << CString(row.face).ToUtf8();
    }
}

TEST(ZurozevPreview, TheDeviceContextComesBackAsItWas)
{
    for (int type : {0, 1, 2, 3}) {
        CVellumoExtension e;
        e.m_nCaptchaType = type;
        UseIconFonts();
        Canvas c(420, 560);
        HFONT font = CreateFontW(-9, 0, 0, 0, 400, 0, 0, 0, 0, 0, 0, 0, 0, u"Arial");
        HPEN pen = CreatePen(PS_SOLID, 1, RGB(1, 2, 3));
        HBRUSH brush = CreateSolidBrush(RGB(4, 5, 6));
        SelectObject(c.dc, font);
        SelectObject(c.dc, pen);
        SelectObject(c.dc, brush);
        SetTextColor(c.dc, RGB(7, 8, 9));
        SetBkMode(c.dc, OPAQUE);
        HRGN clip = CreateRectRgn(0, 0, 300, 300);
        SelectClipRgn(c.dc, clip);
        const int objects = VmxLiveGdiObjectCount(), dcs = VmxLiveDcCount();
        RECT r{0, 0, 400, 540};
        e.Draw(c.dc, &r);
        EXPECT_EQ(GetCurrentObject(c.dc, OBJ_FONT), font) << type;
        EXPECT_EQ(GetCurrentObject(c.dc, OBJ_PEN), pen) << type;
        EXPECT_EQ(GetCurrentObject(c.dc, OBJ_BRUSH), brush) << type;
        EXPECT_EQ(GetTextColor(c.dc), RGB(7, 8, 9)) << type;
        EXPECT_EQ(GetBkMode(c.dc), OPAQUE) << type;
        EXPECT_EQ(GetClipRgn(c.dc, clip), 0) << "no clip, even though the caller had one: " << type;
        // Only the cached CAPTCHA sample stays.
        EXPECT_EQ(VmxLiveGdiObjectCount(), objects + (type == 2 ? 1 : 0)) << type;
        EXPECT_EQ(VmxLiveDcCount(), dcs) << type;
        e.Draw(c.dc, &r);
        EXPECT_EQ(VmxLiveGdiObjectCount(), objects + (type == 2 ? 1 : 0)) << "drawn once, then copied: " << type;
        SelectObject(c.dc, GetStockObject(SYSTEM_FONT));
        SelectObject(c.dc, GetStockObject(BLACK_PEN));
        SelectObject(c.dc, GetStockObject(WHITE_BRUSH));
        DeleteObject(font);
        DeleteObject(pen);
        DeleteObject(brush);
        DeleteObject(clip);
    }
}

TEST(ZurozevPreview, FontsFollowTheStylesAndTheScreen)
{
    // Heights: -MulDiv(points, LOGPIXELSY, 72), then through 96 / LOGPIXELSX when that is not 96.
    struct Case {
        int dpiX, dpiY, title, controls, button;
    } cases[] = {
        {96, 96, -16, -13, -15},   // 12, 10 and 11 points
        {120, 120, -16, -14, -14}, // -20 x 96 / 120; -17 x 0.8 = -13.6 and -18 x 0.8 = -14.4 round to -14
        {96, 120, -20, -17, -18},  // only the horizontal resolution scales back
    };
    for (const Case& c : cases) {
        VmxSetScreenDpi(c.dpiX, c.dpiY);
        CVellumoExtension e;
        e.m_styleFormControls.m_strFontName = u"A face name that is longer than thirty-one units";
        e.m_styleButton.m_nFontSize = 11;
        e.m_styleButton.m_bBold = TRUE;
        e.m_styleFormTitle.m_strFontName = u"Ignored";
        e.CreateFonts();
        const struct {
            CFont& font;
            int height, weight;
        } fonts[] = {{e.m_fontFormTitle, c.title, FW_BOLD},
                     {e.m_fontFormControls, c.controls, FW_NORMAL},
                     {e.m_fontButton, c.button, FW_BOLD}};
        for (const auto& f : fonts) {
            LOGFONTW lf{};
            ASSERT_EQ(f.font.GetLogFont(&lf), int(sizeof lf));
            EXPECT_EQ(lf.lfHeight, f.height) << c.dpiX << "x" << c.dpiY;
            EXPECT_EQ(lf.lfWeight, f.weight);
            EXPECT_EQ(lf.lfQuality, CLEARTYPE_NATURAL_QUALITY);
            EXPECT_EQ(std::u16string(lf.lfFaceName), u"A face name that is longer than") << "31 units";
        }
    }
    VmxSetScreenDpi(96, 96);
}

TEST(ZurozevPreview, ArtefactsOfEachCaptchaKind)
{
    for (int type : {1, 2, 3}) {
        CVellumoExtension e;
        e.m_nCaptchaType = type;
        e.m_bCaptchaShadow = TRUE;
        e.m_bCaptchaRandomBackground = type == 2;
        const std::string name = "zurozev-captcha-" + std::to_string(type) + ".png";
        const Drawn d = Draw(e, {0, 0, 400, 560}, name.c_str());
        EXPECT_GT(d.Count(e.m_crIconActive, {0, 0, 400, 560}), 100);
    }
}

// Sizes, paddings and borders that the sheet never gives, read from an archive: the preview
// draws each without an overflow (the sanitizer build stops at the first), with every CAPTCHA
// kind that uses it and at three resolutions, paints inside the rectangle only and hands the
// DC back as it was.
TEST(ZurozevPreview, ExtremeArchiveValuesDrawWithoutOverflow)
{
    const char* members[] = {"m_nBorderWidth",   "m_nBorderRadius",     "m_nPaddingX",      "m_nPaddingY",
                             "m_nIconSize",      "m_nCaptchaWidth",     "m_nCaptchaHeight", "m_nCaptchaFontSize",
                             "m_styleFormTitle", "m_styleFormControls", "m_styleButton"};
    const std::int32_t values[] = {0, -1, INT32_MIN, INT32_MAX, 1 << 30, -(1 << 30)};
    const COLORREF canvas = RGB(250, 250, 250);
    const RECT R{0, 0, 400, 560};
    for (int dpi : {72, 96, 120})
        for (const char* member : members)
            for (std::int32_t v : values)
                for (int type : {1, 2, 3}) {
                    std::vector<Value> archive;
                    for (const Item& it : ArchiveItems()) {
                        const std::string name = it.name;
                        if (name == member && it.kind == Kind::Style) {
                            StyleValues style = std::get<StyleValues>(it.defaultValue);
                            style.size = std::uint32_t(v);
                            archive.emplace_back(std::move(style));
                        } else if (name == member) {
                            archive.emplace_back(std::uint32_t(v));
                        } else if (name == "m_nCaptchaType") {
                            archive.emplace_back(std::uint32_t(type));
                        } else {
                            archive.push_back(it.defaultValue);
                        }
                    }
                    VmxSetScreenDpi(dpi, dpi);
                    CVellumoExtension e;
                    LoadFromBytes(EncodeArchive(101, archive), [&](CArchive& ar) { e.Serialize(ar); });
                    const std::string name = std::string(member) + " " + std::to_string(v) + ", CAPTCHA " +
                                             std::to_string(type) + ", " + std::to_string(dpi) + " dpi";
                    ASSERT_EQ(e.m_nCaptchaType, type) << name;
                    const int objects = VmxLiveGdiObjectCount();
                    const Drawn d = Draw(e, R, nullptr, canvas);
                    VmxSetScreenDpi(96, 96);
                    EXPECT_NE(d.At(R.right - 1, R.bottom - 1), canvas) << "background or border: " << name;
                    EXPECT_EQ(d.Count(canvas, {0, R.bottom, d.width, d.height}) +
                                  d.Count(canvas, {R.right, 0, d.width, R.bottom}),
                              d.width * d.height - (R.right * R.bottom))
                        << "nothing outside the rectangle: " << name;
                    const bool sample = e.m_pCaptchaBitmap && e.m_pCaptchaBitmap->GetSafeHandle();
                    EXPECT_EQ(VmxLiveGdiObjectCount(), objects + (sample ? 1 : 0)) << name;
                }
}

} // namespace
