// The kit's cells: made by class name, copied, assigned, archived, and what typed text they take.
#include "grid/GridCellBool.h"
#include "grid/GridCellColor.h"
#include "grid/GridCellComboBox.h"
#include "grid/GridCellFile.h"
#include "grid/GridCellNumber.h"

#include "ArchiveBytes.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

Bytes Int32(std::uint32_t v)
{
    return {BYTE(v), BYTE(v >> 8), BYTE(v >> 16), BYTE(v >> 24)};
}

// The wide text form of the archive for a text shorter than 255 units.
Bytes Text(std::u16string_view s)
{
    return Concat({{0xFF, 0xFE, 0xFF, BYTE(s.size())}, Units(s)});
}

template <typename T> std::unique_ptr<T> Make(const char* className)
{
    std::unique_ptr<CObject> made(CRuntimeClass::CreateObject(className));
    auto* cell = dynamic_cast<T*>(made.get());
    if (!cell)
        return nullptr;
    made.release();
    return std::unique_ptr<T>(cell);
}

TEST(GridCellTest, EveryKitCellIsMadeByItsClassNameAndArchivable)
{
    for (const char* name : {"CExtGridCell", "CExtGridCellNumber", "CExtGridCellUpDown", "CExtGridCellBool",
                             "CExtGridCellColor", "CExtGridCellComboBox", "CExtGridCellFile"}) {
        SCOPED_TRACE(name);
        auto cell = Make<CExtGridCell>(name);
        ASSERT_NE(cell, nullptr);
        EXPECT_STREQ(cell->GetRuntimeClass()->m_lpszClassName, name);
        EXPECT_EQ(cell->GetRuntimeClass()->m_wSchema, 0x80000001u) << "schema 1, versionable";
        EXPECT_TRUE(cell->IsSerializable());
        std::unique_ptr<CExtGridCell> copy(cell->Clone());
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->GetRuntimeClass(), cell->GetRuntimeClass());
    }
}

// Each kind with a value set, the bytes it archives (worked out from the layout its header
// states), and what it shows.
struct ArchiveCase {
    const char* name;
    std::function<CExtGridCell*()> make;
    Bytes bytes;
    std::u16string text;
};

std::vector<ArchiveCase> ArchiveCases()
{
    return {
        {"spin 150",
         [] {
             auto* c = new CExtGridCellUpDown;
             c->ValueSet(150);
             return c;
         },
         Concat({Int32(0), {3, 0}, Int32(150)}), u"150"},
        {"spin -2 read-only",
         [] {
             auto* c = new CExtGridCellUpDown;
             c->ValueSet(-2);
             c->StyleSet(GRIDCELL_READONLY);
             return c;
         },
         Concat({Int32(1), {3, 0}, Int32(0xFFFFFFFE)}), u"-2"},
        {"empty number", [] { return new CExtGridCellNumber; }, Concat({Int32(0), {0, 0}}), u""},
        {"checked box",
         [] {
             auto* c = new CExtGridCellBool;
             c->SetCheck(true);
             return c;
         },
         Concat({Int32(0), Int32(1)}), u"True"},
        {"colour in components",
         [] {
             auto* c = new CExtGridCellColor;
             c->ColorSet(RGB(255, 128, 0));
             c->TextModeSet(CExtGridCellColor::eTextRGB);
             c->CustomColorButtonTextSet(u"More");
             return c;
         },
         Concat({Int32(0), {0xFF, 0x80, 0x00, 0x00}, Int32(1), Text(u"More")}), u"255, 128, 0"},
        {"colour in hex",
         [] {
             auto* c = new CExtGridCellColor;
             c->ColorSet(RGB(1, 0xAB, 0x10));
             return c;
         },
         Concat({Int32(0), {0x01, 0xAB, 0x10, 0x00}, Int32(0), Text(u"")}), u"#01AB10"},
        {"combo with selection",
         [] {
             auto* c = new CExtGridCellComboBox;
             c->AddEntry(u"a", 7);
             c->AddEntry(u"bc", LPARAM(0x100000002LL));
             c->SelectEntry(1);
             return c;
         },
         Concat({Int32(0), Int32(0), Int32(2), Text(u"a"), Int32(7), Int32(0), Text(u"bc"), Int32(2), Int32(1),
                 Int32(1), Text(u"bc")}),
         u"bc"},
        {"pick list with typed text",
         [] {
             auto* c = new CExtGridCellComboBox;
             c->PickListSet(true);
             c->TextSet(u"x");
             return c;
         },
         Concat({Int32(0), Int32(1), Int32(0), Int32(0xFFFFFFFF), Text(u"x")}), u"x"},
        {"file",
         [] {
             auto* c = new CExtGridCellFile;
             c->PathSet(u"/a/b.png");
             return c;
         },
         Concat({Int32(0), Text(u"/a/b.png")}), u"/a/b.png"},
    };
}

TEST(GridCellTest, CellsArchiveTheirLayoutAndLoadItBackIntoAFreshCellOfTheirClass)
{
    for (const ArchiveCase& c : ArchiveCases()) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<CExtGridCell> cell(c.make());
        EXPECT_EQ(cell->TextGet().str(), c.text);
        Bytes bytes = StoreToBytes([&](CArchive& ar) { cell->Serialize(ar); });
        EXPECT_EQ(bytes, c.bytes);

        auto loaded = Make<CExtGridCell>(cell->GetRuntimeClass()->m_lpszClassName);
        ASSERT_NE(loaded, nullptr);
        EXPECT_EQ(LoadFromBytes(bytes, [&](CArchive& ar) { loaded->Serialize(ar); }), bytes.size());
        EXPECT_EQ(loaded->TextGet().str(), c.text);
        EXPECT_EQ(loaded->StyleGet(), cell->StyleGet());
        EXPECT_EQ(StoreToBytes([&](CArchive& ar) { loaded->Serialize(ar); }), bytes) << "all of it came back";

        std::unique_ptr<CExtGridCell> clone(cell->Clone());
        EXPECT_EQ(StoreToBytes([&](CArchive& ar) { clone->Serialize(ar); }), bytes) << "a clone holds the same";
    }
}

TEST(GridCellTest, ATruncatedOrBadArchiveIsAnArchiveErrorAndTheCellKeepsItsValue)
{
    CExtGridCellUpDown spin;
    spin.ValueSet(5);
    EXPECT_EQ(ArchiveCause([&] {
                  LoadFromBytes(Concat({Int32(0), {3, 0}, {1, 2}}), [&](CArchive& ar) { spin.Serialize(ar); });
              }),
              CArchiveException::endOfFile);
    EXPECT_EQ(spin.ValueGet(), 5);
    EXPECT_EQ(ArchiveCause([&] {
                  LoadFromBytes(Concat({Int32(0), {8, 0}, Int32(1)}), [&](CArchive& ar) { spin.Serialize(ar); });
              }),
              CArchiveException::badSchema)
        << "a variant type the number cell does not hold";
    EXPECT_EQ(spin.ValueGet(), 5);

    CExtGridCellComboBox combo;
    combo.AddEntry(u"keep");
    combo.SelectEntry(0);
    Bytes selectedPastEnd = Concat({Int32(0), Int32(0), Int32(1), Text(u"a"), Int32(0), Int32(0), Int32(1), Text(u"")});
    EXPECT_EQ(ArchiveCause([&] { LoadFromBytes(selectedPastEnd, [&](CArchive& ar) { combo.Serialize(ar); }); }),
              CArchiveException::badSchema);
    Bytes claimsMillions = Concat({Int32(0), Int32(0), Int32(50000000), Text(u"a"), Int32(0)});
    EXPECT_EQ(ArchiveCause([&] { LoadFromBytes(claimsMillions, [&](CArchive& ar) { combo.Serialize(ar); }); }),
              CArchiveException::endOfFile);
    EXPECT_EQ(combo.EntryCount(), 1);
    EXPECT_EQ(combo.TextGet(), u"keep");
}

TEST(GridCellTest, NumberCellsTakeWholeNumbersInTheir32BitRangeOnly)
{
    struct Case {
        std::u16string typed;
        bool taken;
        LONG value;
    } cases[] = {
        {u"150", true, 150},
        {u"  -7 ", true, -7},
        {u"+3", true, 3},
        {u"2147483647", true, 2147483647},
        {u"-2147483648", true, -2147483647 - 1},
        {u"2147483648", false, 42},
        {u"99999999999999999999", false, 42},
        {u"", false, 42},
        {u"-", false, 42},
        {u"1.5", false, 42},
        {u"12a", false, 42},
        {u"0x10", false, 42},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(CString(c.typed).ToUtf8());
        CExtGridCellUpDown cell;
        cell.ValueSet(42);
        EXPECT_EQ(cell.TextApply(c.typed), c.taken);
        EXPECT_EQ(cell.ValueGet(), c.value);
        EXPECT_EQ(cell.ValueType(), VT_I4);
    }
}

// A spin cell whose arrows are switched off, to show that a step asks first.
class CLockedSpin : public CExtGridCellUpDown {
public:
    bool up = false, down = false;
    mutable int asked = 0;
    bool CanIncrement() const override { return ++asked, up; }
    bool CanDecrement() const override { return ++asked, down; }
};

TEST(GridCellTest, AStepAsksWhetherItsArrowIsEnabledBeforeItMoves)
{
    CLockedSpin spin;
    spin.ValueSet(10);
    EXPECT_FALSE(spin.Step(+1));
    EXPECT_FALSE(spin.Step(-1));
    EXPECT_EQ(spin.ValueGet(), 10);
    EXPECT_EQ(spin.asked, 2);
    spin.up = spin.down = true;
    EXPECT_TRUE(spin.Step(+1));
    EXPECT_EQ(spin.ValueGet(), 11);
    EXPECT_TRUE(spin.Step(-1));
    EXPECT_TRUE(spin.Step(-1));
    EXPECT_EQ(spin.ValueGet(), 9);

    CExtGridCellUpDown edge;
    edge.ValueSet(2147483647);
    EXPECT_FALSE(edge.Step(+1)) << "never wraps round";
    EXPECT_EQ(edge.ValueGet(), 2147483647);
}

TEST(GridCellTest, ColourCellsShowAndTakeTheFormOfTheirTextMode)
{
    struct Case {
        CExtGridCellColor::TextMode mode;
        std::u16string typed;
        bool taken;
        COLORREF color;
        std::u16string shown;
    } cases[] = {
        {CExtGridCellColor::eTextRGB, u"10,20,30", true, RGB(10, 20, 30), u"10, 20, 30"},
        {CExtGridCellColor::eTextRGB, u" 255 , 0 ,  7 ", true, RGB(255, 0, 7), u"255, 0, 7"},
        {CExtGridCellColor::eTextRGB, u"256,0,0", false, RGB(1, 2, 3), u"1, 2, 3"},
        {CExtGridCellColor::eTextRGB, u"1,2", false, RGB(1, 2, 3), u"1, 2, 3"},
        {CExtGridCellColor::eTextRGB, u"1,2,3,4", false, RGB(1, 2, 3), u"1, 2, 3"},
        {CExtGridCellColor::eTextRGB, u"#FF0000", false, RGB(1, 2, 3), u"1, 2, 3"},
        {CExtGridCellColor::eTextHex, u"#ff8000", true, RGB(255, 128, 0), u"#FF8000"},
        {CExtGridCellColor::eTextHex, u"ff8000", false, RGB(1, 2, 3), u"#010203"},
        {CExtGridCellColor::eTextHex, u"#ff800", false, RGB(1, 2, 3), u"#010203"},
        {CExtGridCellColor::eTextHex, u"#gg8000", false, RGB(1, 2, 3), u"#010203"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(CString(c.typed).ToUtf8());
        CExtGridCellColor cell;
        cell.TextModeSet(c.mode);
        cell.ColorSet(RGB(1, 2, 3));
        EXPECT_EQ(cell.TextApply(c.typed), c.taken);
        EXPECT_EQ(cell.ColorGet(), c.color);
        EXPECT_EQ(cell.TextGet().str(), c.shown);
    }
}

TEST(GridCellTest, ComboEntriesAreFoundIgnoringCaseAndInsertionKeepsTheSelectedEntry)
{
    CExtGridCellComboBox combo;
    EXPECT_EQ(combo.AddEntry(u"Arial", 0), 0);
    EXPECT_EQ(combo.AddEntry(u"Verdana", 5), 1);
    EXPECT_EQ(combo.FindEntryNoCase(u"VERDANA"), 1);
    EXPECT_EQ(combo.FindEntryNoCase(u"Verd"), -1);
    combo.SelectEntry(1);
    EXPECT_EQ(combo.InsertEntry(0, u"Ubuntu"), 0);
    EXPECT_EQ(combo.SelectedIndex(), 2);
    EXPECT_EQ(combo.TextGet(), u"Verdana");
    EXPECT_EQ(combo.InsertEntry(99, u"Zed"), 3) << "past the end appends";
    EXPECT_EQ(combo.EntryData(2), 5);
    EXPECT_EQ(combo.EntryText(7), u"");

    combo.TextSet(u"Typed Face");
    EXPECT_EQ(combo.SelectedIndex(), -1);
    EXPECT_EQ(combo.TextGet(), u"Typed Face");
    combo.SelectEntry(-1);
    EXPECT_EQ(combo.TextGet(), u"Typed Face") << "selecting none keeps the text";
    combo.SelectEntry(0);
    combo.RemoveAllEntries();
    EXPECT_EQ(combo.EntryCount(), 0);
    EXPECT_EQ(combo.SelectedIndex(), -1);
}

TEST(GridCellTest, TypingIntoACombo)
{
    struct Case {
        bool pickList;
        std::u16string typed;
        bool taken;
        int selected;
        std::u16string shown;
    } cases[] = {
        {false, u"Verdana", true, 1, u"Verdana"},
        {false, u"verdana", true, -1, u"verdana"}, // a typed face is kept as typed
        {false, u"", true, -1, u""},
        {true, u"1", true, 0, u"10"},
        {true, u"12", true, 2, u"12"},
        {true, u"ve", true, 1, u"Verdana"},
        {true, u"9", false, 2, u"12"},
        {true, u"", false, 2, u"12"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(CString(c.typed).ToUtf8());
        CExtGridCellComboBox combo;
        combo.AddEntry(u"10");
        combo.AddEntry(u"Verdana");
        combo.AddEntry(u"12");
        combo.SelectEntry(2);
        combo.PickListSet(c.pickList);
        EXPECT_EQ(combo.TextApply(c.typed), c.taken);
        EXPECT_EQ(combo.SelectedIndex(), c.selected);
        EXPECT_EQ(combo.TextGet().str(), c.shown);
    }
}

TEST(GridCellTest, AssignCopiesOnlyWhatTheKindUnderstands)
{
    CExtGridCellUpDown spin;
    spin.ValueSet(3);
    CExtGridCellBool box;
    box.SetCheck(true);
    box.StyleSet(GRIDCELL_READONLY);
    spin.Assign(box);
    EXPECT_EQ(spin.ValueGet(), 3);
    EXPECT_EQ(spin.StyleGet(), GRIDCELL_READONLY) << "the style always";

    CExtGridCellNumber number;
    number.ValueSet(77);
    spin.Assign(number);
    EXPECT_EQ(spin.ValueGet(), 77) << "a spin cell is a number cell";

    CExtGridCellComboBox combo;
    combo.AddEntry(u"a");
    combo.SelectEntry(0);
    combo.Assign(combo);
    EXPECT_EQ(combo.EntryCount(), 1) << "assigning a cell to itself keeps it";
    EXPECT_EQ(combo.TextGet(), u"a");
}

TEST(GridCellTest, TheFileCellsBrowseButtonIsNotHandledHereAndThePathStays)
{
    CExtGridCellFile file;
    file.PathSet(u"/x");
    EXPECT_FALSE(file.OnButtonPressed(0));
    EXPECT_EQ(file.PathGet(), u"/x");
}

} // namespace
