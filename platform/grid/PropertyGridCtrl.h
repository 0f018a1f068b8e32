// CExtPropertyGridCtrl: the property grid control. Its children are a combo bar of stores, a
// tool bar that switches between its grid windows, and the grid windows themselves (one by
// category, one of the values alone), each showing the current store with its own copies of
// the cells. An edit in any grid window goes to the value's current cell, then into the other
// windows, then to OnValueChanged; the Reset command copies a value's reset cell back.
#pragma once
#include "grid/PropertyGridWnd.h"
#include "grid/PropertyStore.h"
#include "ui/Wnd.h"

#include <memory>
#include <vector>

#define VMX_PGRID_CTRL_CLASS u"ProfUIS-PropertyGridCtrl"

class CExtPropertyGridComboBoxBar;
class CExtPropertyGridToolBar;

class VMX_EXPORT CExtPropertyGridCtrl : public CWnd {
    DECLARE_DYNAMIC(CExtPropertyGridCtrl)
    DECLARE_MESSAGE_MAP()
public:
    // Registers the window class VMX_PGRID_CTRL_CLASS that dialog templates name.
    CExtPropertyGridCtrl();
    ~CExtPropertyGridCtrl() override;

    // Makes `store` current and shows it in every grid window; returns the previous store.
    // The control does not own stores.
    virtual CExtPropertyStore* SetPropertyStore(CExtPropertyStore* store);
    CExtPropertyStore* GetPropertyStore() const { return m_pStore; }

    // Hooks for the control's owner: a value was changed in grid window `wnd` (after it reached
    // the current cell and the other windows), or reset by the Reset command.
    virtual void OnValueChanged(CExtPropertyGridWnd& wnd, CExtPropertyValue& value);
    // Copies the reset cell into the current cell and into every grid window, and repaints.
    virtual void OnValueReset(CExtPropertyGridWnd& wnd, CExtPropertyValue& value);

    // The kit's keyboard handling: in an in-place editor Enter commits and Escape cancels, and
    // the grid's navigation keys (Up, Down, Page Up, Page Down, Delete) go to the grid window.
    BOOL PreTranslateMessage(MSG* msg) override;

    // The grid windows, in the order the tool bar lists them.
    std::vector<CExtPropertyGridWnd*> GetGridWindows() const;
    // The visible grid window.
    CExtPropertyGridWnd* GetActiveGridWindow() const;
    void SetActiveGridWindow(int index);
    // A child bar by its run-time class (CExtPropertyGridComboBoxBar, CExtPropertyGridToolBar).
    CWnd* GetChildByRTC(const CRuntimeClass* cls) const;
    // Places the visible bars at the top, the description area at the bottom and the grid
    // windows between them.
    void RecalcLayout();
    // The description area: the name and description of the value focused in the visible grid
    // window, or nothing while no value is focused.
    bool DescriptionRect(RECT* rect) const;
    CExtPropertyValue* DescribedValue() const;
    // The tooltips of the grid windows; switching them off hides one that shows.
    void EnableToolTips(BOOL enable);
    bool ToolTipsEnabled() const { return m_bToolTips; }

    // A grid window's cell of `value` was edited: takes it into the current cell and the other
    // windows, then calls OnValueChanged.
    void ApplyFromWindow(CExtPropertyGridWnd& wnd, CExtPropertyValue& value, const CExtGridCell& cell);
    // The Reset command on a value.
    void ResetValue(CExtPropertyGridWnd& wnd, CExtPropertyValue& value);

protected:
    void PreSubclassWindow() override;
    LRESULT OnPaintDescription(WPARAM wParam, LPARAM lParam);

private:
    void CreateChildren();

    CExtPropertyStore* m_pStore = nullptr;
    std::unique_ptr<CExtPropertyGridComboBoxBar> m_comboBar;
    std::unique_ptr<CExtPropertyGridToolBar> m_toolBar;
    std::vector<std::unique_ptr<CExtPropertyGridWnd>> m_windows;
    int m_nActive = 0;
    bool m_bToolTips = true;
};

// The combo bar: the stores a person can choose from. Selecting entry i (CB_SETCURSEL, or a
// person's choice) makes the control show store i.
class VMX_EXPORT CExtPropertyGridComboBoxBar : public CWnd {
    DECLARE_DYNAMIC(CExtPropertyGridComboBoxBar)
    DECLARE_MESSAGE_MAP()
public:
    explicit CExtPropertyGridComboBoxBar(CExtPropertyGridCtrl& ctrl);
    ~CExtPropertyGridComboBoxBar() override;

    // Inserts a store before `position` (-1: at the end); returns its index.
    int PropertyStoreInsert(CExtPropertyStore* store, int position = -1);
    int PropertyStoreCount() const { return int(m_stores.size()); }
    CExtPropertyStore* PropertyStoreGet(int index) const;
    int GetCurSel() const { return m_nSel; }

protected:
    LRESULT OnSetCurSel(WPARAM wParam, LPARAM lParam);

private:
    CExtPropertyGridCtrl& m_ctrl;
    std::vector<CExtPropertyStore*> m_stores;
    int m_nSel = -1;
};

// The tool bar: one button per grid window; a click on button i shows grid window i.
class VMX_EXPORT CExtPropertyGridToolBar : public CWnd {
    DECLARE_DYNAMIC(CExtPropertyGridToolBar)
    DECLARE_MESSAGE_MAP()
public:
    explicit CExtPropertyGridToolBar(CExtPropertyGridCtrl& ctrl);
    ~CExtPropertyGridToolBar() override;
    static constexpr int kButtonWidth = 24;

protected:
    LRESULT OnLButtonDown(WPARAM wParam, LPARAM lParam);

private:
    CExtPropertyGridCtrl& m_ctrl;
};

#define VMX_PGRID_BAR_HEIGHT 24
// The height of the description area below the grid windows: two lines of text.
#define VMX_PGRID_DESCRIPTION_HEIGHT 40
