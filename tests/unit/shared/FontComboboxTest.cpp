// The font-face list against what fontconfig lists: every TrueType family once, in the sorted
// order of the template's list, the desktop faces Tahoma, Arial and Verdana, and neither a face
// with only a symbol character map nor one with CFF outlines (fixture fonts of each kind).
#include "FontCombobox.h"

#include "gdi/Dc.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <set>
#include <string>

namespace {

// `fc-list` as a person would run it: family and format of every installed font, with the
// fixture folder added to the fonts fontconfig reads.
std::set<std::string> TrueTypeFamiliesOfFcList()
{
    std::string command =
        "FONTCONFIG_FILE=" + std::string(VMX_FONT_FIXTURE_CONF) + " fc-list --format '%{family[0]}\\t%{fontformat}\\n'";
    std::set<std::string> families;
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    char line[512];
    while (pipe && fgets(line, sizeof line, pipe.get())) {
        std::string row(line);
        row.erase(row.find_last_not_of("\r\n") + 1);
        auto tab = row.find('\t');
        if (tab != std::string::npos && row.substr(tab + 1) == "TrueType")
            families.insert(row.substr(0, tab));
    }
    return families;
}

class FontComboboxTest : public testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(VmxAddApplicationFonts(VMX_FONT_FIXTURE_DIR)); }
};

TEST_F(FontComboboxTest, ListsTheTrueTypeFamiliesWithoutSymbolAndCffFaces)
{
    HWND parent = CreateWindowExW(0, u"#32770", u"", WS_POPUP, 0, 0, 200, 200, nullptr, 0, nullptr);
    HWND list = CreateWindowExW(0, u"ComboBox", u"", WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST | CBS_SORT, 10, 10, 100,
                                70, parent, 813, nullptr);
    ASSERT_TRUE(list);
    CFontCombobox combo;
    ASSERT_TRUE(combo.SubclassWindow(list));
    std::vector<std::string> items;
    for (const CString& item : VmxComboItems(list))
        items.push_back(item.ToUtf8());

    std::set<std::string> expected = TrueTypeFamiliesOfFcList();
    // The symbol fixture is a TrueType file too, so fc-list lists it: the combo must not.
    ASSERT_TRUE(expected.count("Vmx Symbol Fixture"));
    expected.erase("Vmx Symbol Fixture");
    // The desktop's own faces are listed too, by the face that stands in for them where they
    // have no font of their own (fc-list lists Liberation Sans, not Arial).
    expected.insert({"Tahoma", "Arial", "Verdana"});
    EXPECT_TRUE(expected.count("Vmx True Fixture"));
    EXPECT_EQ(std::set<std::string>(items.begin(), items.end()), expected);
    EXPECT_EQ(items.size(), expected.size()); // each family once
    EXPECT_TRUE(std::is_sorted(items.begin(), items.end(), [](const std::string& a, const std::string& b) {
        return CString::FromUtf8(a).CompareNoCase(CString::FromUtf8(b)) < 0;
    }));
    EXPECT_EQ(std::count(items.begin(), items.end(), "Vmx Cff Fixture"), 0);
    combo.Detach();
    DestroyWindow(parent);
}

} // namespace
