// The property store of the grid: a tree of a store, its categories and their values. Every
// item has a name and a description and owns its children; a value owns two cells of one
// class, the current cell that the grid shows and edits and the reset cell that the grid's
// Reset command copies back into it.
#pragma once
#include "core/CString.h"
#include "core/Object.h"
#include "grid/GridCell.h"

#include <memory>
#include <vector>

class VMX_EXPORT CExtPropertyItem : public CObject {
    DECLARE_DYNAMIC(CExtPropertyItem)
public:
    ~CExtPropertyItem() override;
    CExtPropertyItem(const CExtPropertyItem&) = delete;
    CExtPropertyItem& operator=(const CExtPropertyItem&) = delete;

    const CString& NameGet() const { return m_strName; }
    void NameSet(const CString& name) { m_strName = name; }
    const CString& DescriptionGet() const { return m_strDescription; }
    void DescriptionSet(const CString& description) { m_strDescription = description; }

    CExtPropertyItem* ItemParentGet() const { return m_pParent; }
    int ItemCount() const { return int(m_children.size()); }
    CExtPropertyItem* ItemGetAt(int index) const;
    // The first child with exactly this name, or null.
    CExtPropertyItem* ItemGetByName(const CString& name) const;
    // Takes ownership of a heap item that has no parent yet and inserts it before `position`
    // (-1 or any position past the end: at the end). False, without taking it, when this item
    // cannot hold it (see CanHold) or it already has a parent.
    bool ItemInsert(CExtPropertyItem* item, int position = -1);
    // Removes a child and hands it back to the caller; null when it is not a child.
    CExtPropertyItem* ItemRemove(CExtPropertyItem* item);

protected:
    explicit CExtPropertyItem(const CString& name);
    // Whether an item may be a child of this one.
    virtual bool CanHold(const CExtPropertyItem& item) const = 0;

private:
    CString m_strName;
    CString m_strDescription;
    CExtPropertyItem* m_pParent = nullptr;
    std::vector<std::unique_ptr<CExtPropertyItem>> m_children;
};

// A value: one row of the grid. It may hold further values (a compound value).
class VMX_EXPORT CExtPropertyValue : public CExtPropertyItem {
    DECLARE_DYNAMIC(CExtPropertyValue)
public:
    explicit CExtPropertyValue(const CString& name = CString());
    ~CExtPropertyValue() override;

    // Replaces both cells with new cells of `cls` (a registered cell class) and returns the
    // reset cell; null, with the cells unchanged, when the class makes no cell.
    CExtGridCell* ResetCellCreate(const CRuntimeClass* cls);
    CExtGridCell* CurrentCellGet() const { return m_current.get(); }
    CExtGridCell* ResetCellGet() const { return m_reset.get(); }
    // Makes the current cell a copy of the reset cell, and the other way round.
    void CurrentFromReset();
    void ResetFromCurrent();

protected:
    bool CanHold(const CExtPropertyItem& item) const override;

private:
    std::unique_ptr<CExtGridCell> m_current;
    std::unique_ptr<CExtGridCell> m_reset;
};

class VMX_EXPORT CExtPropertyCategory : public CExtPropertyItem {
    DECLARE_DYNAMIC(CExtPropertyCategory)
public:
    explicit CExtPropertyCategory(const CString& name = CString());
    ~CExtPropertyCategory() override;

protected:
    bool CanHold(const CExtPropertyItem& item) const override;
};

// The root: categories and values at its top level. Deleting it deletes everything it holds.
class VMX_EXPORT CExtPropertyStore : public CExtPropertyItem {
    DECLARE_DYNAMIC(CExtPropertyStore)
public:
    explicit CExtPropertyStore(const CString& name = CString());
    ~CExtPropertyStore() override;

protected:
    bool CanHold(const CExtPropertyItem& item) const override;
};
