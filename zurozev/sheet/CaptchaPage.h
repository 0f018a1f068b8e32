// CCaptchaPage: the "CAPTCHA" page of the settings sheet: the kind of CAPTCHA, the Advanced
// image's size, font, colours and options with a live sample, and the services' keys.
#pragma once
#include "ColorPicker.h"
#include "FontCombobox.h"
#include "ui/PropertySheet.h"

class CCaptchaPage : public CPropertyPage {
    DECLARE_DYNCREATE(CCaptchaPage)
    DECLARE_MESSAGE_MAP()
public:
    enum { IDD = 32685 };
    CCaptchaPage();
    ~CCaptchaPage() override;

    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    BOOL OnInitDialog() override;
    void UpdatePreview();
    // The sample as painted last; null until a paint with the Advanced type.
    CBitmap* PreviewBitmap() const { return m_pPreviewBitmap; }

    COLORREF m_crCaptchaBackground = 0;
    CString m_strCaptchaFont;
    int m_nCaptchaFontSize = 0;
    CBitmap* m_pPreviewBitmap = nullptr;
    int m_bInitialised = 0;
    int m_nCaptchaType = -1;
    CString m_strCaptchaSecretKey;
    CString m_strCaptchaSiteKey;
    CComboBox m_comboFontSize;
    CFontCombobox m_comboFont;
    CColorPicker m_btnBackground;
    CSpinButtonCtrl m_spinHeight;
    CSpinButtonCtrl m_spinWidth;
    int m_nCaptchaWidth = 0;
    int m_nCaptchaHeight = 0;
    int m_bCaptchaRandomBackground = 0;
    int m_bCaptchaShadow = 0;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    void OnSelchangeFont();
    void OnPaint();
    void OnChange();
    LRESULT OnSelchangeBackground(WPARAM wParam, LPARAM lParam);
    void OnSelchangeFontSize();
    void OnRandomBackground();
    void OnSelchangeCaptcha();

private:
    void FillFontSizeCombo(CComboBox& combo, int size);
    void ApplyVisibility();
    void ReadAndCap();
};
