// A text typed into the Style page's grid and left in its editor is kept when the editor loses
// the focus (OK, another page, another row) and dropped only by Escape; a text the item does not
// take keeps the sheet open and loses nothing. Driven through `vmxhost edit`; what was stored is
// read back from the sheet opened again and from the page `vmxhost publish` writes.
#include "ProgramRun.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

namespace {

const std::string kHost = VMX_BIN_DIR "/vmxhost";

struct Project {
    Project()
    {
        ProgramRun r = RunProgram(kHost, {"new", file, "Zurozev"});
        EXPECT_EQ(r.status, 0) << r.err;
    }
    ProgramRun Edit(const std::string& script) const
    {
        WriteFile(dir / "steps", script);
        return RunProgram(kHost, {"edit", file, "1", dir / "steps"});
    }
    // The text the grid shows for an item when the sheet is opened again.
    std::string Shown(const std::string& category, const std::string& item) const
    {
        ProgramRun r = Edit("page Style\ndump " + (dir / "dump.json") + "\ncancel\n");
        EXPECT_EQ(r.status, 0) << r.err;
        nlohmann::json dump = nlohmann::json::parse(ReadFile(dir / "dump.json"));
        for (const auto& page : dump["pages"])
            for (const auto& control : page["controls"])
                for (const auto& window : control.value("grid", nlohmann::json::array()))
                    if (window["visible"] == true) {
                        bool inCategory = false;
                        for (const auto& row : window["rows"]) {
                            if (row["kind"] == "category")
                                inCategory = row["name"] == category;
                            else if (inCategory && row["name"] == item)
                                return row["text"];
                        }
                    }
        return "(no row)";
    }
    // The value of a property in the first rule for `selector` of a published file.
    std::string Css(const std::string& page, const std::string& selector, const std::string& property) const
    {
        ProgramRun r = RunProgram(kHost, {"publish", file, dir / "site/"});
        EXPECT_EQ(r.status, 0) << r.err;
        std::string text = ReadFile(dir / ("site/" + page));
        size_t rule = text.find("\n" + selector + "\r\n{");
        size_t end = text.find('}', rule);
        size_t at = text.find("   " + property + ": ", rule);
        if (rule == std::string::npos || at == std::string::npos || at > end)
            return "(none)";
        at += property.size() + 5;
        return text.substr(at, text.find(';', at) - at);
    }

    TempDir dir;
    std::string file = dir / "p.json";
};

struct Cell {
    std::string category, item, typed;
    std::string page, selector, property;
    std::string cssTyped, cssBefore;
};

const Cell kCells[] = {
    {"General", "Border Width", "7", "index.php", "#Zurozev1", "border", "7px #C0C0C0 solid", "1px #C0C0C0 solid"},
    {"General", "Background Color", "10, 20, 30", "zurozev.php", "body", "background-color", "#0A141E", "#FFFFFF"},
    {"General", "Font Family", "DejaVu Serif", "zurozev.php", "body", "font-family", "DejaVu Serif", "Tahoma"},
};

struct After {
    const char* what;
    std::string steps; // between the typing and OK; ITEM stands for the typed item's path
    bool kept;
};

const After kAfters[] = {
    {"OK at once", "", true},
    {"another page", "page Options\n", true},
    {"another row", "grid \"General/Full Height\" uncheck\n", true},
    {"Escape", "grid \"ITEM\" key VK_ESCAPE\n", false},
};

std::string Replace(std::string text, const std::string& from, const std::string& to)
{
    for (size_t at; (at = text.find(from)) != std::string::npos;)
        text.replace(at, from.size(), to);
    return text;
}

TEST(GridEditCommitTest, ATypedTextIsStoredWhenTheEditorLosesTheFocusAndDroppedOnEscape)
{
    for (const Cell& cell : kCells) {
        for (const After& after : kAfters) {
            SCOPED_TRACE(cell.item + ", then " + after.what);
            Project project;
            const std::string before = project.Shown(cell.category, cell.item);
            ASSERT_NE(before, cell.typed);
            std::string path = cell.category + "/" + cell.item;
            ProgramRun r = project.Edit("page Style\ngrid \"" + path + "\" type \"" + cell.typed + "\"\n" +
                                        Replace(after.steps, "ITEM", path) + "ok\n");
            ASSERT_EQ(r.status, 0) << r.err;
            EXPECT_EQ(r.out, "sheet: OK\n");
            EXPECT_EQ(project.Shown(cell.category, cell.item), after.kept ? cell.typed : before);
            EXPECT_EQ(project.Css(cell.page, cell.selector, cell.property),
                      after.kept ? cell.cssTyped : cell.cssBefore);
        }
    }
}

TEST(GridEditCommitTest, ATextTheItemRefusesKeepsTheEditorAndTheSheetOpenAndStoresNothing)
{
    const std::string refused = "message box: \"seven\" is not a value this item takes\n";
    struct Case {
        const char* what;
        std::string steps;
        int status;
        std::string out;
    } cases[] = {
        // OK does nothing but tell why, and the script stops at its line: the sheet closes as
        // Cancel and the steps after it never run.
        {"OK, then Cancel", "ok\ncancel\n", 1, refused + "sheet: Cancel\n"},
        // The tab is not taken: the grid is still there for Escape, and then OK closes.
        {"another page, then Escape and OK", "page Options\ngrid \"General/Border Width\" key VK_ESCAPE\nok\n", 0,
         refused + "sheet: OK\n"},
        // A click on another row does not move there: the step cannot be done.
        {"another row", "grid \"General/Full Height\" uncheck\n", 1, refused + "sheet: Cancel\n"},
        // Cancel throws every edit away, so it does not stop to check the text.
        {"Cancel", "cancel\n", 0, "sheet: Cancel\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Project project;
        ProgramRun r = project.Edit("page Style\ngrid \"General/Border Width\" type \"seven\"\n" + c.steps);
        EXPECT_EQ(r.status, c.status) << r.err;
        EXPECT_EQ(r.out, c.out);
        EXPECT_EQ(project.Shown("General", "Border Width"), "1");
        EXPECT_EQ(project.Css("index.php", "#Zurozev1", "border"), "1px #C0C0C0 solid");
    }
}

} // namespace
