// The table of the Style page's items.
#include "sheet/StyleItems.h"

#include <algorithm>

namespace {

using P = CStyleExPage;
using S = CFontStyle;
using enum StyleCell;

// A member of the page, and a member of one of the page's font styles.
template <auto member> auto& Of(CStyleExPage& page)
{
    return page.*member;
}

template <auto style, auto member> auto& In(CStyleExPage& page)
{
    return (page.*style).*member;
}

// The name of an item and the line the grid shows under it.
struct Texts {
    const char16_t* name;
    const char16_t* description;
};

// The items of a font style, which recur in several categories.
constexpr Texts kBackColor{u"Background Color", u"Specifies the background color"};
constexpr Texts kBold{u"Bold", u"Specifies whether to use Bold style"};
constexpr Texts kBorderColor{u"Border Color", u"Specifies the border color"};
constexpr Texts kFontSize{u"Font Size", u"Specifies the font size"};
constexpr Texts kTextColor{u"Text Color", u"Specifies the text color"};

// A row whose member accessor is the one its kind of cell uses: a member of another type does
// not compile.
template <StyleCell kind, typename T>
constexpr StyleItem Row(const char16_t* category, Texts texts, T& (*member)(CStyleExPage&), int min = 0, int max = 0)
{
    StyleItem item{category, texts.name, texts.description, kind, min, max};
    if constexpr (kind == Color)
        item.color = member;
    else if constexpr (kind == FontFamily || kind == IconName || kind == IconLibrary)
        item.text = member;
    else
        item.number = member;
    return item;
}

constexpr StyleItem Answered(StyleItem item)
{
    item.answered = true;
    return item;
}

constexpr StyleItem kItems[] = {
    Row<Color>(u"General", kBackColor, Of<&P::m_crBackground>),
    Row<Check>(u"General", {u"Background Transparent", u"Specifies whether to use a transparent background"},
               Of<&P::m_bTransparent>),
    Row<Color>(u"General", kBorderColor, Of<&P::m_crBorder>),
    Row<Spin>(u"General", {u"Border Width", u"Specifies the border width"}, Of<&P::m_nBorderWidth>, 0, 99),
    Row<FontFamily>(u"General", {u"Font Family", u"Specifies the font name"},
                    In<&P::m_styleFormControls, &S::m_strFontName>),
    Answered(
        Row<Check>(u"General",
                   {u"Full Height", u"Automatically adjust the height of the review system according to the contents."},
                   Of<&P::m_bFullHeight>)),
    Answered(Row<FullWidth>(
        u"General",
        {u"Full Width", u"Specifies whether the review system is full width when used inside a layout grid."},
        Of<&P::m_nDisplayMode>)),
    Row<Spin>(u"General", {u"Spacing", u"Specifies the spacing between reviews"}, Of<&P::m_nSpacing>, 0, 99),

    Row<Color>(u"Button", kBackColor, In<&P::m_styleButton, &S::m_crBack>),
    Row<Check>(u"Button", kBold, In<&P::m_styleButton, &S::m_bBold>),
    Row<Color>(u"Button", kBorderColor, In<&P::m_styleButton, &S::m_crBorder>),
    Row<FontSize>(u"Button", kFontSize, In<&P::m_styleButton, &S::m_nFontSize>),
    Row<Color>(u"Button", kTextColor, In<&P::m_styleButton, &S::m_crText>),

    Row<Check>(u"Form Title", kBold, In<&P::m_styleFormTitle, &S::m_bBold>),
    Row<FontSize>(u"Form Title", kFontSize, In<&P::m_styleFormTitle, &S::m_nFontSize>),
    Row<Color>(u"Form Title", kTextColor, In<&P::m_styleFormTitle, &S::m_crText>),

    Row<Color>(u"Review Header", kBorderColor, In<&P::m_styleReviewHeader, &S::m_crBorder>),
    Row<Check>(u"Review Header", kBold, In<&P::m_styleReviewHeader, &S::m_bBold>),
    Row<FontSize>(u"Review Header", kFontSize, In<&P::m_styleReviewHeader, &S::m_nFontSize>),
    Row<Color>(u"Review Header", kTextColor, In<&P::m_styleReviewHeader, &S::m_crText>),

    Row<Color>(u"Review", kBackColor, In<&P::m_styleReview, &S::m_crBack>),
    Row<Check>(u"Review", kBold, In<&P::m_styleReview, &S::m_bBold>),
    Row<FontSize>(u"Review", kFontSize, In<&P::m_styleReview, &S::m_nFontSize>),
    Row<Color>(u"Review", kTextColor, In<&P::m_styleReview, &S::m_crText>),

    Row<Color>(u"Form Controls", kBackColor, In<&P::m_styleFormControls, &S::m_crBack>),
    Row<Check>(u"Form Controls", kBold, In<&P::m_styleFormControls, &S::m_bBold>),
    Row<Color>(u"Form Controls", kBorderColor, In<&P::m_styleFormControls, &S::m_crBorder>),
    Row<Spin>(u"Form Controls", {u"Border Radius", u"Specifies the border radius"}, Of<&P::m_nBorderRadius>, 0, 99),
    Row<Color>(u"Form Controls", {u"Focus Color", u"Specifies the color of the input focus outline"},
               Of<&P::m_crFocus>),
    Row<FontSize>(u"Form Controls", kFontSize, In<&P::m_styleFormControls, &S::m_nFontSize>),
    Row<Color>(u"Form Controls", kTextColor, In<&P::m_styleFormControls, &S::m_crText>),

    Row<Color>(u"Navigation", kBackColor, In<&P::m_styleNavigation, &S::m_crBack>),
    Row<Check>(u"Navigation", kBold, In<&P::m_styleNavigation, &S::m_bBold>),
    Row<Color>(u"Navigation", kBorderColor, In<&P::m_styleNavigation, &S::m_crBorder>),
    Row<FontSize>(u"Navigation", kFontSize, In<&P::m_styleNavigation, &S::m_nFontSize>),
    Row<Color>(u"Navigation", kTextColor, In<&P::m_styleNavigation, &S::m_crText>),

    Row<IconName>(u"Rating Stars", {u"Icon", u"Specifies the icon for the rating"}, Of<&P::m_strIcon>),
    Row<Color>(u"Rating Stars", {u"Icon Color", u"Specifies the icon color"}, Of<&P::m_crIcon>),
    Row<Color>(u"Rating Stars", {u"Icon Color - active", u"Specifies the active icon color"}, Of<&P::m_crIconActive>),
    Row<IconLibrary>(u"Rating Stars", {u"Icon Library", u"Specifies the icon library"}, Of<&P::m_strIconLibrary>),
    Row<Spin>(u"Rating Stars", {u"Icon Size", u"Specifies the icon size"}, Of<&P::m_nIconSize>, 0, 999),
};

template <typename Match> const StyleItem* Find(Match match)
{
    auto it = std::ranges::find_if(kItems, match);
    return it == std::end(kItems) ? nullptr : &*it;
}

} // namespace

std::span<const StyleItem> StyleItems()
{
    return kItems;
}

const StyleItem* FindStyleItem(const CString& category, const CString& name)
{
    return Find([&](const StyleItem& i) { return category == i.category && name == i.name; });
}

const StyleItem* FindStyleItem(const CString& category, StyleCell cell)
{
    return Find([&](const StyleItem& i) { return category == i.category && cell == i.cell; });
}
