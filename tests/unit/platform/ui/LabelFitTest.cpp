// Every label of every dialog template the plug-ins carry shows its whole text: the text as a
// label draws it (in the dialog font its window starts with, "&" marking a mnemonic) fits the
// label's rectangle, made from the template's dialog units, at 96 and at 120 dots per inch.
#include "ui/Controls.h"
#include "ui/DialogTemplate.h"
#include "gdi/Dc.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

std::vector<std::filesystem::path> Templates()
{
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(std::string(VMX_SOURCE_DIR) + "/resources"))
        if (entry.is_regular_file() && entry.path().extension() == ".dlg")
            files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

TEST(LabelFitTest, EveryLabelOfEveryTemplateShowsItsWholeText)
{
    const std::vector<std::filesystem::path> files = Templates();
    ASSERT_FALSE(files.empty());
    for (int dpi : {96, 120}) {
        VmxSetScreenDpi(dpi, dpi);
        for (const auto& file : files) {
            std::ifstream in(file);
            std::stringstream text;
            text << in.rdbuf();
            VmxDialogTemplate t;
            std::string error;
            ASSERT_TRUE(VmxParseDialogTemplate(text.str(), t, error)) << file << ": " << error;
            HWND dialog = CreateWindowExW(0, u"#32770", u"", WS_POPUP, 0, 0, 800, 800, nullptr, 0, nullptr);
            for (const VmxDialogControl& c : t.controls) {
                if (c.className != CString(u"Static") || c.text.IsEmpty())
                    continue;
                const RECT r = VmxDialogUnitsToPixels(c.x, c.y, c.cx, c.cy);
                HWND label = CreateWindowExW(0, u"Static", c.text, c.style | WS_CHILD, r.left, r.top, r.right - r.left,
                                             r.bottom - r.top, dialog, 0, nullptr);
                RECT client{};
                GetClientRect(label, &client);
                HDC dc = GetDC(label);
                RECT needed{0, 0, 0, 0};
                DrawTextW(dc, c.text, -1, &needed, DT_CALCRECT | DT_LEFT | DT_TOP);
                ReleaseDC(label, dc);
                EXPECT_LE(needed.right, client.right)
                    << file.filename() << " \"" << c.text.ToUtf8() << "\" at " << dpi << " dpi";
                EXPECT_LE(needed.bottom, client.bottom)
                    << file.filename() << " \"" << c.text.ToUtf8() << "\" at " << dpi << " dpi";
            }
            DestroyWindow(dialog);
        }
    }
    VmxSetScreenDpi(96, 96);
}

} // namespace
