// The design-time sample of the Advanced CAPTCHA (five fixed characters, each in its colour and
// at its angle) and the drawing of one image-list image stretched into a rectangle.
#pragma once
#include "gdi/Dc.h"

// A new bitmap of width x height for `dc` that the caller owns; the font size is in points.
CBitmap* CreateCaptchaBitmap(CDC* dc, int width, int height, COLORREF background, LPCWSTR face, int fontSize,
                             BOOL shadow, BOOL randomBackground);
// Draws `text` at the left of `rect`, centred vertically and unclipped, turned by `angle`
// degrees (with its shadow first when asked); the advance for the next character.
int DrawCaptchaChar(CDC* dc, RECT* rect, LPCWSTR text, LPCWSTR face, int fontHeight, COLORREF color, int angle,
                    BOOL shadow);
// Draws image `index` of the list, a sourceWidth x sourceHeight picture, stretched to cx x cy at
// (x, y); under its transparent pixels `fill`, or what dc shows there when fill is -1.
void DrawImageStretched(CDC* dc, int x, int y, int cx, int cy, CImageList* list, int index, int sourceWidth,
                        int sourceHeight, COLORREF fill);
