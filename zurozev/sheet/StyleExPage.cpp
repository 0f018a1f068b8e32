/*
 * Connects the Style page to its property grid. The data exchange attaches the grid control,
 * OnInitDialog puts the store into it, and from then on WM_PROPERTY_CHANGED brings edits back to
 * OnPropertyChanged. The page owns the store and deletes it in its destructor.
 */
#include "sheet/StyleExPage.h"

#include "sheet/PageNotify.h"

#include "ui/DataExchange.h"

IMPLEMENT_DYNCREATE(CStyleExPage, CPropertyPage)

BEGIN_MESSAGE_MAP(CStyleExPage, CPropertyPage)
ON_MESSAGE(WM_PROPERTY_CHANGED, OnPropertyChanged)
END_MESSAGE_MAP()

// The number members are set by the sheet's owner before the sheet runs.
CStyleExPage::CStyleExPage() : CPropertyPage(IDD), m_pPropertyStore(nullptr) {}

CStyleExPage::~CStyleExPage()
{
    // The grid lets go of the store before the store goes.
    m_wndPropertyGrid.SetPropertyStore(nullptr);
    delete m_pPropertyStore;
    m_pPropertyStore = nullptr;
}

BOOL CStyleExPage::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    return SettingsPageNotify(*this, wParam, lParam, result);
}

void CStyleExPage::DoDataExchange(CDataExchange* dx)
{
    CPropertyPage::DoDataExchange(dx);
    DDX_Control(dx, 1001, m_wndPropertyGrid);
}

BOOL CStyleExPage::OnInitDialog()
{
    // The base call runs the data exchange that attaches m_wndPropertyGrid, so it must come before
    // any use of the grid.
    CPropertyPage::OnInitDialog();

    for (CExtPropertyGridWnd* wnd : m_wndPropertyGrid.GetGridWindows()) {
        // With sorting off, categories and items appear in the order in which CreatePropertyStore
        // inserts them.
        wnd->SortedCategoriesSet(false);
        wnd->SortedValuesSet(false);
    }
    if (auto* comboBar = static_cast<CExtPropertyGridComboBoxBar*>(
            m_wndPropertyGrid.GetChildByRTC(RUNTIME_CLASS(CExtPropertyGridComboBoxBar)))) {
        // The store reaches the grid through its combo bar. As there is just one store to choose,
        // it is selected here and the bar is hidden.
        comboBar->PropertyStoreInsert(CreatePropertyStore(), -1);
        comboBar->SendMessage(CB_SETCURSEL, 0, 0);
        comboBar->ShowWindow(SW_HIDE);
    }
    if (CWnd* toolBar = m_wndPropertyGrid.GetChildByRTC(RUNTIME_CLASS(CExtPropertyGridToolBar)))
        toolBar->ShowWindow(SW_HIDE);
    // Lays the grid out again so that the space of the hidden bars is used.
    m_wndPropertyGrid.RecalcLayout();
    m_wndPropertyGrid.EnableToolTips(FALSE);
    return TRUE;
}
