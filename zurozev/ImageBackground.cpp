// The page background of the preview: the colour, or the background picture stretched over the
// rectangle and tiled over that at its own size from the rectangle's top-left corner.
#include "VellumoExtension.h"

#include "gdi/Dc.h"

#include <algorithm>

void CVellumoExtension::DrawBackground(CDC* dc, const RECT* rect)
{
    if (m_bTransparent)
        return;
    if (m_strBackgroundImage.IsEmpty()) {
        dc->FillSolidRect(rect, m_crBackground);
        return;
    }
    if (!m_imgBackground.IsLoaded())
        m_imgBackground.Load(m_strBackgroundImage);
    if (!m_imgBackground.IsLoaded())
        return; // tried again at the next paint

    const CSize size = m_imgBackground.GetSize(dc);
    m_imgBackground.Render(dc, *rect, *rect);
    // A picture of no pixels across or down cannot be tiled: the stretched copy is all.
    if (size.cx <= 0 || size.cy <= 0)
        return;
    for (LONG y = rect->top; y < rect->bottom; y += size.cy)
        for (LONG x = rect->left; x < rect->right; x += size.cx)
            m_imgBackground.RenderUnscaled(
                dc, RECT{x, y, std::min<LONG>(x + size.cx, rect->right), std::min<LONG>(y + size.cy, rect->bottom)});
}
