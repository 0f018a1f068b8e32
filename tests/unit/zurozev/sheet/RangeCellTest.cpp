// The plug-in's own grid cells: the spin cell with limits and the cells it registers.
#include "sheet/GridCellFontComboBox.h"
#include "sheet/GridCellImages.h"
#include "sheet/GridCellUpDownRange.h"

#include "ArchiveBytes.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Lowest byte first, the order in which the archive holds a 32-bit number: 0xFFFFFFFD becomes FD
// FF FF FF.
Bytes Int32(std::uint32_t v)
{
    return {BYTE(v), BYTE(v >> 8), BYTE(v >> 16), BYTE(v >> 24)};
}

TEST(RangeCellTest, TheOwnCellsAreRegisteredByNameWithVersionableSchemaOne)
{
    for (const char* name : {"CExtGridCellUpDownRange", "CExtGridCellFontComboBox", "CExtGridCellImages",
                             "CExtGridCellDataSet", "CExtGridCellURL"}) {
        SCOPED_TRACE(name);
        const CRuntimeClass* cls = CRuntimeClass::FromName(name);
        ASSERT_NE(cls, nullptr);
        // The high bit is the versionable flag of MFC's schema word, and the rest is schema number
        // 1.
        EXPECT_EQ(cls->m_wSchema, 0x80000001u);
        std::unique_ptr<CObject> made(cls->CreateObject());
        auto* cell = dynamic_cast<CExtGridCell*>(made.get());
        ASSERT_NE(cell, nullptr);
        std::unique_ptr<CExtGridCell> clone(cell->Clone());
        // A class that inherits Clone without making its own type would return a base cell here
        // and lose its extra members.
        EXPECT_EQ(clone->GetRuntimeClass(), cls);
    }
    EXPECT_TRUE(RUNTIME_CLASS(CExtGridCellUpDownRange)->IsDerivedFrom(RUNTIME_CLASS(CExtGridCellUpDown)));
    EXPECT_TRUE(RUNTIME_CLASS(CExtGridCellFontComboBox)->IsDerivedFrom(RUNTIME_CLASS(CExtGridCellComboBox)));
    EXPECT_TRUE(RUNTIME_CLASS(CExtGridCellDataSet)->IsDerivedFrom(RUNTIME_CLASS(CExtGridCellImages)));
    EXPECT_TRUE(RUNTIME_CLASS(CExtGridCellURL)->IsDerivedFrom(RUNTIME_CLASS(CExtGridCellFile)));
}

TEST(RangeCellTest, MadeByClassNameItHoldsZeroAsA32BitIntegerWithLimitsZeroTo99)
{
    std::unique_ptr<CObject> made(CRuntimeClass::CreateObject("CExtGridCellUpDownRange"));
    auto* cell = dynamic_cast<CExtGridCellUpDownRange*>(made.get());
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->ValueType(), VT_I4);
    EXPECT_EQ(cell->ValueGet(), 0);
    EXPECT_EQ(cell->m_nMin, 0);
    EXPECT_EQ(cell->m_nMax, 99);
}

TEST(RangeCellTest, TheArrowsStopAtTheLimitsButTypedValuesAreNotLimited)
{
    // The flags up and down say whether a step that way is possible. A value beyond a limit can
    // only move back towards the range: 150 with a maximum of 99 steps down but not up. With both
    // limits at 7 neither arrow works.
    struct Case {
        int value, min, max;
        bool up, down;
    } cases[] = {
        {99, 0, 99, false, true},  {0, 0, 99, true, false},  {50, 0, 99, true, true},
        {150, 0, 99, false, true}, {-5, 0, 99, true, false}, {7, 7, 7, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        CExtGridCellUpDownRange cell;
        cell.m_nMin = c.min;
        cell.m_nMax = c.max;
        cell.ValueSet(c.value);
        EXPECT_EQ(cell.CanIncrement(), c.up);
        EXPECT_EQ(cell.CanDecrement(), c.down);
        EXPECT_EQ(cell.Step(+1), c.up);
        // The step up may have moved the value, for example from 50 to 51, so it is put back
        // before the step down is tried.
        cell.ValueSet(c.value);
        EXPECT_EQ(cell.Step(-1), c.down);
    }
    CExtGridCellUpDownRange cell;
    cell.ValueSet(98);
    EXPECT_TRUE(cell.Step(+1));
    // The first step took 98 to 99, and this one is refused and leaves 99 in place.
    EXPECT_FALSE(cell.Step(+1));
    EXPECT_EQ(cell.ValueGet(), 99);
    EXPECT_TRUE(cell.TextApply(u"150"));
    EXPECT_EQ(cell.ValueGet(), 150);
}

TEST(RangeCellTest, ItsArchiveIsTheSpinCellsBytesThenMinAndMax)
{
    CExtGridCellUpDownRange cell;
    cell.ValueSet(12);
    // A negative minimum shows that the limits are stored as signed numbers, -3 being 0xFFFFFFFD
    // in the expected bytes.
    cell.m_nMin = -3;
    cell.m_nMax = 999;
    // Style word 0, variant type VT_I4 (3), the value, then the two limits.
    Bytes expected = Concat({Int32(0), {3, 0}, Int32(12), Int32(0xFFFFFFFD), Int32(999)});
    Bytes bytes = StoreToBytes([&](CArchive& ar) { cell.Serialize(ar); });
    EXPECT_EQ(bytes, expected);

    CExtGridCellUpDownRange loaded;
    // The result is compared with the full size, so a load that leaves bytes unread fails as well.
    EXPECT_EQ(LoadFromBytes(bytes, [&](CArchive& ar) { loaded.Serialize(ar); }), bytes.size());
    EXPECT_EQ(loaded.ValueGet(), 12);
    EXPECT_EQ(loaded.m_nMin, -3);
    EXPECT_EQ(loaded.m_nMax, 999);

    // These bytes stop after the first limit. Reading the second one must raise the end-of-file
    // error, not quietly keep the old maximum.
    Bytes noLimits = Concat({Int32(0), {3, 0}, Int32(12), Int32(1)});
    EXPECT_EQ(ArchiveCause([&] { LoadFromBytes(noLimits, [&](CArchive& ar) { loaded.Serialize(ar); }); }),
              CArchiveException::endOfFile);
}

TEST(RangeCellTest, AssignTakesLimitsOnlyFromAnotherRangeCell)
{
    CExtGridCellUpDownRange source;
    source.ValueSet(5);
    source.m_nMin = 1;
    source.m_nMax = 9;
    CExtGridCellUpDownRange target;
    target.Assign(source);
    EXPECT_EQ(target.ValueGet(), 5);
    EXPECT_EQ(target.m_nMin, 1);
    EXPECT_EQ(target.m_nMax, 9);

    CExtGridCellUpDown plain;
    plain.ValueSet(200);
    // A plain spin cell has no limits to give. Its 200 is taken although the target's maximum is
    // 9, so Assign does not clamp.
    target.Assign(plain);
    EXPECT_EQ(target.ValueGet(), 200);
    EXPECT_EQ(target.m_nMin, 1) << "limits stay";
    EXPECT_EQ(target.m_nMax, 9);

    std::unique_ptr<CExtGridCell> clone(source.Clone());
    auto* copy = dynamic_cast<CExtGridCellUpDownRange*>(clone.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->ValueGet(), 5);
    EXPECT_EQ(copy->m_nMin, 1);
    EXPECT_EQ(copy->m_nMax, 9);
}

TEST(RangeCellTest, ImagesDataSetAndUrlCellsCopyAndArchiveWhatTheyKeep)
{
    // These variables only lend distinct addresses. The cells' pointers are compared with them and
    // not followed in this test.
    int a = 0, b = 0, c = 0;
    CExtGridCellImages images;
    images.PathSet(u"p");
    images.m_strText = u"t";
    images.m_pReference = &a;
    images.m_dwValue = 0x01020304;
    // The file cell (style, path), then the text, then the 32-bit value.
    Bytes expected =
        Concat({Int32(0), {0xFF, 0xFE, 0xFF, 1, 'p', 0}, {0xFF, 0xFE, 0xFF, 1, 't', 0}, Int32(0x01020304)});
    EXPECT_EQ(StoreToBytes([&](CArchive& ar) { images.Serialize(ar); }), expected);

    CExtGridCellDataSet set;
    set.m_strText = u"s";
    set.m_pReference = &b;
    set.m_pFirst = &b;
    set.m_pSecond = &c;
    set.m_dwValue = 77;
    CExtGridCellDataSet setCopy;
    // The 5 differs from the source's 77 and from zero, so both copying and clearing the member
    // would be noticed.
    setCopy.m_dwValue = 5;
    setCopy.Assign(set);
    EXPECT_EQ(setCopy.m_strText, u"s");
    EXPECT_EQ(setCopy.m_pFirst, &b);
    EXPECT_EQ(setCopy.m_pSecond, &c);
    EXPECT_EQ(setCopy.m_dwValue, 5u) << "the Images value is not copied";
    // An Images cell is not a data set, so the text and the pointers are cleared, even though this
    // one holds "t" and a reference of its own.
    setCopy.Assign(images);
    EXPECT_EQ(setCopy.m_strText, u"");
    EXPECT_EQ(setCopy.m_pReference, nullptr);
    EXPECT_EQ(setCopy.m_pFirst, nullptr);

    CExtGridCellImages imagesCopy;
    imagesCopy.Assign(set);
    EXPECT_EQ(imagesCopy.m_strText, u"s") << "a data set is an Images cell";
    EXPECT_EQ(imagesCopy.m_dwValue, 77u);
    // A plain file cell has none of the Images members, so they fall back to null and zero and do
    // not keep what the data set gave.
    imagesCopy.Assign(CExtGridCellFile());
    EXPECT_EQ(imagesCopy.m_pReference, nullptr);
    EXPECT_EQ(imagesCopy.m_dwValue, 0u);

    CExtGridCellURL url;
    url.PathSet(u"p");
    url.m_pReference = &a;
    // The URL cell adds nothing to the file cell's style and path. Its reference is left out of
    // the archive, but Clone carries it over.
    EXPECT_EQ(StoreToBytes([&](CArchive& ar) { url.Serialize(ar); }),
              Concat({Int32(0), {0xFF, 0xFE, 0xFF, 1, 'p', 0}}));
    std::unique_ptr<CExtGridCell> urlClone(url.Clone());
    EXPECT_EQ(static_cast<CExtGridCellURL*>(urlClone.get())->m_pReference, &a);

    EXPECT_TRUE(images.OnButtonPressed(0)) << "the browse button is taken and does nothing";
    EXPECT_EQ(images.PathGet(), u"p");
    EXPECT_FALSE(images.OnButtonPressed(1));
    EXPECT_EQ(images.HintText(), u"Click to add/remove files");
    EXPECT_EQ(set.HintText(), u"Click to modify this property");
}

} // namespace
