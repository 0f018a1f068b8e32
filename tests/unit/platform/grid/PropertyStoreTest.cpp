// The property store: its tree, what each item may hold, and a value's two cells.
#include "grid/GridCellNumber.h"
#include "grid/PropertyStore.h"

#include <gtest/gtest.h>

namespace {

// Index -1 appends and 0 puts the item in front, so inserting General, Button and then First at 0
// gives First, General, Button.
TEST(PropertyStoreTest, ItemsKeepTheirInsertionOrderAndAreFoundByExactName)
{
    CExtPropertyStore store(u"Extension");
    auto* general = new CExtPropertyCategory(u"General");
    auto* button = new CExtPropertyCategory(u"Button");
    ASSERT_TRUE(store.ItemInsert(general, -1));
    ASSERT_TRUE(store.ItemInsert(button, -1));
    auto* first = new CExtPropertyCategory(u"First");
    ASSERT_TRUE(store.ItemInsert(first, 0));
    ASSERT_EQ(store.ItemCount(), 3);
    EXPECT_EQ(store.ItemGetAt(0), first);
    EXPECT_EQ(store.ItemGetAt(1), general);
    EXPECT_EQ(store.ItemGetAt(2), button);
    // One past the last item is a valid question and is answered with null.
    EXPECT_EQ(store.ItemGetAt(3), nullptr);
    EXPECT_EQ(store.ItemGetByName(u"Button"), button);
    // The lookup compares case, so "button" does not find "Button".
    EXPECT_EQ(store.ItemGetByName(u"button"), nullptr);
    EXPECT_EQ(general->ItemParentGet(), &store);
    EXPECT_EQ(store.ItemParentGet(), nullptr);
    EXPECT_EQ(store.NameGet(), u"Extension");
}

TEST(PropertyStoreTest, AnItemGoesOnlyWhereItsKindBelongsAndOnlyOnce)
{
    CExtPropertyStore store;
    auto* category = new CExtPropertyCategory(u"C");
    ASSERT_TRUE(store.ItemInsert(category));
    auto* value = new CExtPropertyValue(u"V");
    ASSERT_TRUE(category->ItemInsert(value));
    EXPECT_FALSE(store.ItemInsert(value)) << "already has a parent";
    auto* nested = new CExtPropertyCategory(u"N");
    // Both refusals leave nested without a parent, so the test still holds it and deletes it at
    // the end.
    EXPECT_FALSE(category->ItemInsert(nested)) << "a category holds values only";
    EXPECT_FALSE(value->ItemInsert(nested)) << "a value holds values only";
    CExtPropertyStore other;
    EXPECT_FALSE(store.ItemInsert(&other)) << "a store is always a root";
    auto* part = new CExtPropertyValue(u"Part");
    EXPECT_TRUE(value->ItemInsert(part)) << "a compound value";
    EXPECT_EQ(part->ItemParentGet(), value);
    // Removing hands the item back alive and clears its parent. The caller must then delete it, as
    // the test does below, while part still hangs under it.
    EXPECT_EQ(category->ItemRemove(value), value);
    EXPECT_EQ(value->ItemParentGet(), nullptr);
    EXPECT_EQ(category->ItemCount(), 0);
    delete value;
    delete nested;
}

TEST(PropertyStoreTest, AValueOwnsACurrentAndAResetCellOfOneClass)
{
    CExtPropertyValue value(u"Border Width");
    EXPECT_EQ(value.CurrentCellGet(), nullptr);
    // A class that is not a cell yields null, and a later call with a proper class still works.
    EXPECT_EQ(value.ResetCellCreate(RUNTIME_CLASS(CExtPropertyStore)), nullptr) << "not a cell class";
    auto* reset = dynamic_cast<CExtGridCellUpDown*>(value.ResetCellCreate(RUNTIME_CLASS(CExtGridCellUpDown)));
    ASSERT_NE(reset, nullptr);
    EXPECT_EQ(value.ResetCellGet(), reset);
    reset->ValueSet(4);
    // There is no current cell yet, so this step also creates one, of the reset cell's class and
    // holding its 4.
    value.CurrentFromReset();
    auto* current = dynamic_cast<CExtGridCellUpDown*>(value.CurrentCellGet());
    ASSERT_NE(current, nullptr);
    EXPECT_NE(current, reset);
    EXPECT_EQ(current->ValueGet(), 4);
    current->ValueSet(9);
    EXPECT_EQ(reset->ValueGet(), 4) << "the cells are separate";
    // The copy goes into the existing reset cell: the pointer taken earlier now reads 9 instead of
    // 4.
    value.ResetFromCurrent();
    EXPECT_EQ(reset->ValueGet(), 9);
}

} // namespace
