// Property sheets and pages. The sheet is a frame with a tab per page, OK, Cancel, Apply and
// Help. A page's window is made the first time it is shown. Leaving a page asks it
// (PSN_KILLACTIVE: a page whose exchange fails keeps the user there); OK asks the active page,
// then applies every page made so far (PSN_APPLY); Cancel resets them (PSN_RESET); Help sends
// PSN_HELP to the active page.
#pragma once
#include "ui/Controls.h"
#include "ui/Dialog.h"

#include <vector>

#define PSH_NOAPPLYNOW 0x00000080
#define PSH_HASHELP 0x00000200
#define PSP_USETITLE 0x00000008
#define PSP_HASHELP 0x00000020

struct PROPSHEETHEADERW {
    DWORD dwSize = sizeof(PROPSHEETHEADERW);
    DWORD dwFlags = 0;
    HWND hwndParent = nullptr;
    LPCWSTR pszCaption = nullptr;
    UINT nPages = 0;
    UINT nStartPage = 0;
};

struct PROPSHEETPAGEW {
    DWORD dwSize = sizeof(PROPSHEETPAGEW);
    DWORD dwFlags = 0;
    LPCWSTR pszTemplate = nullptr;
    LPCWSTR pszTitle = nullptr;
};

class VMX_EXPORT CPropertyPage : public CDialog {
    DECLARE_DYNAMIC(CPropertyPage)
    DECLARE_MESSAGE_MAP()
public:
    explicit CPropertyPage(UINT templateId, UINT captionId = 0);

    virtual BOOL OnSetActive();
    virtual BOOL OnKillActive();
    virtual BOOL OnApply();
    virtual void OnReset();
    virtual BOOL OnQueryCancel();
    void OnOK() override;
    void OnCancel() override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;

    // The tab caption: the template's caption unless the page names one.
    CString VmxCaption();

    PROPSHEETPAGEW m_psp;

protected:
    BOOL m_bFirstSetActive = TRUE;
};

class VMX_EXPORT CPropertySheet : public CWnd {
    DECLARE_DYNAMIC(CPropertySheet)
    DECLARE_MESSAGE_MAP()
public:
    explicit CPropertySheet(LPCWSTR caption, CWnd* parent = nullptr, UINT selectPage = 0);
    ~CPropertySheet() override;

    void AddPage(CPropertyPage* page);
    int GetPageCount() const { return int(m_pages.size()); }
    CPropertyPage* GetPage(int index) const;
    CPropertyPage* GetActivePage() const;
    int GetActiveIndex() const { return m_active; }
    // Leaves the active page (which may refuse) and shows page `index`.
    BOOL SetActivePage(int index);
    HWND GetTabControl() const;

    virtual INT_PTR DoModal();

    PROPSHEETHEADERW m_psh;
    CString m_strCaption;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;

private:
    LRESULT NotifyPage(CPropertyPage* page, int code);
    bool Activate(int index);
    bool LeaveActive();
    bool Apply();
    void PressOK();
    void PressCancel();
    bool CreateFrame();

    std::vector<CPropertyPage*> m_pages;
    CWnd* m_pParentWnd;
    int m_active = -1;
    int m_result = -1;
    bool m_ended = false;
    RECT m_pageRect;
};
