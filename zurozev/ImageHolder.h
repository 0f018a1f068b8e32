// CImageHolder: the background image of the design view, loaded from the stored path.
// Loading and drawing come with the preview; until then the holder is always empty.
#pragma once

class CImageHolder {
public:
    CImageHolder() = default;
    virtual ~CImageHolder() = default;
    CImageHolder(const CImageHolder&) = delete;
    CImageHolder& operator=(const CImageHolder&) = delete;
};
