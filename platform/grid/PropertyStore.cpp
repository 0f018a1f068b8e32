/*
 * Builds and edits a tree of named items in which a parent owns its children through unique_ptr
 * and a child keeps a plain pointer back. ItemInsert asks the receiving item's CanHold, so the
 * nesting rules sit in the overrides: a store takes categories and values, while a category or a
 * value takes values only. A value also gets its pair of cells from a runtime class, and the two
 * copy methods do nothing until ResetCellCreate has succeeded.
 */
#include "grid/PropertyStore.h"

IMPLEMENT_DYNAMIC(CExtPropertyItem, CObject)
IMPLEMENT_DYNAMIC(CExtPropertyValue, CExtPropertyItem)
IMPLEMENT_DYNAMIC(CExtPropertyCategory, CExtPropertyItem)
IMPLEMENT_DYNAMIC(CExtPropertyStore, CExtPropertyItem)

CExtPropertyItem::CExtPropertyItem(const CString& name) : m_strName(name) {}
CExtPropertyItem::~CExtPropertyItem() = default;

CExtPropertyItem* CExtPropertyItem::ItemGetAt(int index) const
{
    return index >= 0 && index < ItemCount() ? m_children[size_t(index)].get() : nullptr;
}

CExtPropertyItem* CExtPropertyItem::ItemGetByName(const CString& name) const
{
    for (const auto& child : m_children)
        if (child->m_strName == name)
            return child.get();
    return nullptr;
}

bool CExtPropertyItem::ItemInsert(CExtPropertyItem* item, int position)
{
    // Refusals come before any change, so on false the caller still owns the item. One that has a
    // parent must pass through ItemRemove first, or two vectors would own it.
    if (!item || item == this || item->m_pParent || !CanHold(*item))
        return false;
    // A parentless item may still be the root above this one, and inserting it would close a ring
    // of owners. If A holds B, B.ItemInsert(A) climbs from B to A and refuses.
    for (CExtPropertyItem* up = m_pParent; up; up = up->m_pParent)
        if (up == item)
            return false;
    if (position < 0 || position > ItemCount())
        position = ItemCount();
    m_children.insert(m_children.begin() + position, std::unique_ptr<CExtPropertyItem>(item));
    item->m_pParent = this;
    return true;
}

CExtPropertyItem* CExtPropertyItem::ItemRemove(CExtPropertyItem* item)
{
    for (auto it = m_children.begin(); it != m_children.end(); ++it)
        if (it->get() == item) {
            // Release comes before erase, because erasing a slot that still owned the item would
            // delete it.
            CExtPropertyItem* released = it->release();
            m_children.erase(it);
            released->m_pParent = nullptr;
            return released;
        }
    return nullptr;
}

CExtPropertyValue::CExtPropertyValue(const CString& name) : CExtPropertyItem(name) {}
CExtPropertyValue::~CExtPropertyValue() = default;

CExtGridCell* CExtPropertyValue::ResetCellCreate(const CRuntimeClass* cls)
{
    if (!cls || !cls->IsDerivedFrom(RUNTIME_CLASS(CExtGridCell)))
        return nullptr;
    // Both cells exist before either member changes, so a failure keeps the old pair.
    std::unique_ptr<CObject> reset(cls->CreateObject());
    std::unique_ptr<CObject> current(cls->CreateObject());
    if (!reset || !current)
        return nullptr;
    m_reset.reset(static_cast<CExtGridCell*>(reset.release()));
    m_current.reset(static_cast<CExtGridCell*>(current.release()));
    return m_reset.get();
}

void CExtPropertyValue::CurrentFromReset()
{
    if (m_reset && m_current)
        m_current->Assign(*m_reset);
}

void CExtPropertyValue::ResetFromCurrent()
{
    if (m_reset && m_current)
        m_reset->Assign(*m_current);
}

bool CExtPropertyValue::CanHold(const CExtPropertyItem& item) const
{
    return item.IsKindOf(RUNTIME_CLASS(CExtPropertyValue));
}

CExtPropertyCategory::CExtPropertyCategory(const CString& name) : CExtPropertyItem(name) {}
CExtPropertyCategory::~CExtPropertyCategory() = default;

bool CExtPropertyCategory::CanHold(const CExtPropertyItem& item) const
{
    return item.IsKindOf(RUNTIME_CLASS(CExtPropertyValue));
}

CExtPropertyStore::CExtPropertyStore(const CString& name) : CExtPropertyItem(name) {}
CExtPropertyStore::~CExtPropertyStore() = default;

bool CExtPropertyStore::CanHold(const CExtPropertyItem& item) const
{
    return item.IsKindOf(RUNTIME_CLASS(CExtPropertyValue)) || item.IsKindOf(RUNTIME_CLASS(CExtPropertyCategory));
}
