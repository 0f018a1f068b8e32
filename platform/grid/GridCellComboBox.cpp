/*
 * Holds a list of entries, the selected index and a free text. The index is -1 or a valid position
 * in the list, and the methods that change the list keep it so, because TextGet uses it unchecked.
 * At -1 the free text is what the cell shows. Typed text goes through TextApply, which picks an
 * entry or, outside pick-list mode, may store the text itself.
 */
#include "grid/GridCellComboBox.h"

IMPLEMENT_SERIAL(CExtGridCellComboBox, CExtGridCell, VERSIONABLE_SCHEMA | 1)

CExtGridCellComboBox::~CExtGridCellComboBox() = default;

int CExtGridCellComboBox::AddEntry(const CString& text, LPARAM data)
{
    m_entries.push_back({text, data});
    return int(m_entries.size()) - 1;
}

int CExtGridCellComboBox::InsertEntry(int index, const CString& text, LPARAM data)
{
    // An index out of range appends; the return value tells where the entry really went.
    if (index < 0 || index > EntryCount())
        index = EntryCount();
    m_entries.insert(m_entries.begin() + index, Entry{text, data});
    // Keeps the same entry selected after the shift: with 2 selected, inserting at 1 makes it 3.
    // An index of -1 is never moved.
    if (m_nSelected >= index)
        ++m_nSelected;
    return index;
}

CString CExtGridCellComboBox::EntryText(int index) const
{
    return index >= 0 && index < EntryCount() ? m_entries[size_t(index)].text : CString();
}

LPARAM CExtGridCellComboBox::EntryData(int index) const
{
    // Returns 0 for a bad index too, so the result alone can't tell that from an entry whose data
    // is 0.
    return index >= 0 && index < EntryCount() ? m_entries[size_t(index)].data : 0;
}

int CExtGridCellComboBox::FindEntryNoCase(const CString& text) const
{
    for (int i = 0; i < EntryCount(); ++i)
        if (m_entries[size_t(i)].text.CompareNoCase(text) == 0)
            return i;
    return -1;
}

void CExtGridCellComboBox::SelectEntry(int index)
{
    if (index < 0 || index >= EntryCount()) {
        // Clears the selection but not the free text, so the cell goes on showing the text last
        // stored there.
        m_nSelected = -1;
        return;
    }
    m_nSelected = index;
    m_strText = m_entries[size_t(index)].text;
}

void CExtGridCellComboBox::TextSet(const CString& text)
{
    m_nSelected = -1;
    m_strText = text;
}

void CExtGridCellComboBox::RemoveAllEntries()
{
    m_entries.clear();
    m_nSelected = -1;
}

CString CExtGridCellComboBox::TextGet() const
{
    return m_nSelected >= 0 ? m_entries[size_t(m_nSelected)].text : m_strText;
}

bool CExtGridCellComboBox::TextApply(const CString& text)
{
    // Outside pick-list mode any text is accepted. An exact, case-sensitive match selects the
    // entry, which keeps its data reachable through the index; other text is stored as free text.
    if (!m_bPickList) {
        for (int i = 0; i < EntryCount(); ++i)
            if (m_entries[size_t(i)].text == text) {
                SelectEntry(i);
                return true;
            }
        TextSet(text);
        return true;
    }
    // Empty text would match the start of every entry and select the first one.
    if (text.IsEmpty())
        return false;
    for (int i = 0; i < EntryCount(); ++i)
        if (m_entries[size_t(i)].text.Left(text.GetLength()).CompareNoCase(text) == 0) {
            SelectEntry(i);
            return true;
        }
    return false;
}

void CExtGridCellComboBox::Assign(const CExtGridCell& other)
{
    CExtGridCell::Assign(other);
    if (auto* cell = dynamic_cast<const CExtGridCellComboBox*>(&other); cell && cell != this) {
        m_entries = cell->m_entries;
        m_nSelected = cell->m_nSelected;
        m_strText = cell->m_strText;
        m_bPickList = cell->m_bPickList;
    }
}

void CExtGridCellComboBox::Serialize(CArchive& ar)
{
    CExtGridCell::Serialize(ar);
    if (ar.IsStoring()) {
        ar << int(m_bPickList ? 1 : 0) << int(m_entries.size());
        for (const Entry& e : m_entries) {
            // The data is written as two 32-bit halves, low first: 0x100000002 goes out as 2, then
            // 1. Reading joins them in the same order.
            auto data = std::uint64_t(e.data);
            ar << e.text << DWORD(data) << DWORD(data >> 32);
        }
        ar << m_nSelected << m_strText;
        return;
    }
    int pickList = 0, count = 0;
    ar >> pickList >> count;
    if (count < 0)
        AfxThrowArchiveException(CArchiveException::badSchema);
    // Everything is read into locals and stored only after the last check, so a bad archive leaves
    // the entries and selection as they were.
    std::vector<Entry> entries;
    for (int i = 0; i < count; ++i) {
        Entry e;
        DWORD low = 0, high = 0;
        ar >> e.text >> low >> high;
        e.data = LPARAM(std::uint64_t(low) | (std::uint64_t(high) << 32));
        entries.push_back(std::move(e));
    }
    int selected = -1;
    CString text;
    ar >> selected >> text;
    // Accepts -1 for no selection; any other index must lie within the entries just read, or
    // TextGet would read outside the list.
    if (selected < -1 || selected >= count)
        AfxThrowArchiveException(CArchiveException::badSchema);
    m_bPickList = pickList != 0;
    m_entries = std::move(entries);
    m_nSelected = selected;
    m_strText = text;
}

std::vector<CString> CExtGridCellComboBox::DropDownEntries() const
{
    std::vector<CString> texts;
    for (const Entry& e : m_entries)
        texts.push_back(e.text);
    return texts;
}

bool CExtGridCellComboBox::DropDownChoose(int index, CWnd*)
{
    if (index < 0 || index >= EntryCount())
        return false;
    SelectEntry(index);
    return true;
}

bool CExtGridCellComboBox::OpenDropDownList(CExtPropertyGridWnd& wnd, int row)
{
    return CExtGridCell::OpenDropDownList(wnd, row);
}
