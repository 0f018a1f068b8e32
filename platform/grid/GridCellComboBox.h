// CExtGridCellComboBox: the combo cell, a list of entries (text and item data) with at most one
// selected, and a text of its own. Choosing an entry shows its text; typing a text that is no
// entry leaves no entry selected. In pick-list mode the text can only be one of the entries:
// typed letters move the selection to the first entry that starts with them.
#pragma once
#include "grid/GridCell.h"

#include <vector>

class VMX_EXPORT CExtGridCellComboBox : public CExtGridCell {
    DECLARE_SERIAL(CExtGridCellComboBox)
public:
    CExtGridCellComboBox() = default;
    ~CExtGridCellComboBox() override;

    // Appends an entry; returns its index.
    int AddEntry(const CString& text, LPARAM data = 0);
    // Inserts before `index` (at the end when index is out of range); returns the index used.
    // The selected entry keeps being the same entry.
    int InsertEntry(int index, const CString& text, LPARAM data = 0);
    int EntryCount() const { return int(m_entries.size()); }
    // The entry's text, or an empty text for an index out of range.
    CString EntryText(int index) const;
    LPARAM EntryData(int index) const;
    // The first entry equal to `text` ignoring case, or -1.
    int FindEntryNoCase(const CString& text) const;
    // Selects an entry and shows its text; -1 (or any index out of range) selects none and
    // keeps the text.
    void SelectEntry(int index);
    int SelectedIndex() const { return m_nSelected; }
    // Shows `text` with no entry selected.
    void TextSet(const CString& text);
    void RemoveAllEntries();
    bool PickListGet() const { return m_bPickList; }
    void PickListSet(bool pickList) { m_bPickList = pickList; }

    // The selected entry's text, or the cell's own text when none is selected.
    CString TextGet() const override;
    // Outside pick-list mode any text is taken: an entry is selected only when it is exactly
    // the text typed, otherwise the text stands alone. In pick-list mode the first entry that
    // starts with the text (ignoring case) is selected, and a text no entry starts with is
    // refused.
    bool TextApply(const CString& text) override;
    bool HasTextEditor() const override { return true; }

    bool HasDropDownList() const override { return true; }
    std::vector<CString> DropDownEntries() const override;
    int DropDownSelected() const override { return m_nSelected; }
    // Selects the entry; false for an index out of range.
    bool DropDownChoose(int index, CWnd* owner) override;
    bool OpenDropDownList(CExtPropertyGridWnd& wnd, int row) override;

    // From another combo cell its entries, selection, text and mode; from any other cell they
    // stay.
    void Assign(const CExtGridCell& other) override;
    // The style, the pick-list flag, the entry count, each entry's text and item data (64
    // bits), the selected index, the text (all numbers 32-bit ints unless noted).
    void Serialize(CArchive& ar) override;

private:
    struct Entry {
        CString text;
        LPARAM data = 0;
    };
    std::vector<Entry> m_entries;
    int m_nSelected = -1;
    CString m_strText;
    bool m_bPickList = false;
};
