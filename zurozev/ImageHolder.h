// CImageHolder: the background picture of the design view. PNG pictures are decoded through
// GDI+ into a CImage, so that their alpha channel survives; every other format goes through the
// OLE picture loader of the base. An "http://" address is downloaded into the temporary folder
// first. Once the holder has seen a name that is not a PNG file it uses the picture loader for
// good.
#pragma once
#include "Image.h"

#include "core/CString.h"
#include "gdi/Dc.h"
#include "gdi/Picture.h"

class CImageHolder : public CPictureHolder {
public:
    CImageHolder();
    ~CImageHolder() override;

    // Loads the picture; callers decide by IsLoaded, not by this result.
    BOOL Load(LPCWSTR path);
    BOOL IsLoaded() const;
    // The picture's size in pixels for the device context.
    CSize GetSize(CDC* dc) const;
    // The whole picture stretched into rect.
    void Render(CDC* dc, const RECT& rect, const RECT& bounds);
    // The picture's top-left part of the size of rect, at 1:1.
    void RenderUnscaled(CDC* dc, const RECT& rect);
    void Free();

    CImage m_image;
    BOOL m_bUseGdiPlus;

private:
    // A local file, loaded in the holder's mode.
    BOOL LoadFile(const CString& name);
};

// TRUE when the text after the last "." of the name, upper-cased, is "PNG"; a name without a
// "." counts only when it is exactly "PNG".
BOOL IsPngFile(LPCWSTR name);
