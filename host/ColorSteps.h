// The steps of a person at a colour button's popup and the pictures of what the person sees:
//   color CONTROL hover NAME | pick NAME | more 0xBBGGRR | more cancel | esc | outside
//   snapshot FILE [popup]
// A colour step opens the popup with a click on the button when it is not open yet; NAME is a
// colour of the popup's table or "More Colors...", and the mouse goes to the centre of that cell
// as the popup's own layout places it.
#pragma once
#include "core/WinTypes.h"

#include <optional>
#include <string>

namespace vmxhost {

// What the colour dialog is to be answered with: a colour, or nothing for Cancel.
struct ColorAnswer {
    std::optional<COLORREF> color;
};

// Runs a colour step (the words after "color"); false with `failure` set when it cannot be done.
bool RunColorStep(HWND sheet, std::string rest, std::string& failure, std::optional<ColorAnswer>& pending);
// Answers a colour dialog that is open as `modal`; false when `modal` is no colour dialog.
bool AnswerColorDialog(HWND modal, const ColorAnswer& answer);
// Writes a PNG of the sheet, or of the open colour popup.
bool RunSnapshotStep(HWND sheet, const std::string& file, bool popup, std::string& failure);

} // namespace vmxhost
