// The common colour dialog (CColorDialog): a modal dialog with the red, green and blue boxes of
// its custom colour, OK and Cancel, run under the modal driver like every dialog. OK takes the
// three values (each cut to 0..255); a box that holds no integer keeps the dialog open.
#pragma once
#include "ui/Dialog.h"

#define CC_RGBINIT 0x00000001
#define CC_FULLOPEN 0x00000002
#define CC_ANYCOLOR 0x00000100

// The ids of the boxes, as the system dialog numbers them.
#define COLOR_RED 706
#define COLOR_GREEN 707
#define COLOR_BLUE 708

struct CHOOSECOLORW {
    DWORD lStructSize;
    HWND hwndOwner;
    COLORREF rgbResult;
    DWORD Flags;
};

class VMX_EXPORT CColorDialog : public CDialog {
public:
    explicit CColorDialog(COLORREF initial = 0, DWORD flags = 0, CWnd* parent = nullptr);
    COLORREF GetColor() const { return m_cc.rgbResult; }
    CHOOSECOLORW m_cc{};

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;

private:
    int m_red = 0, m_green = 0, m_blue = 0;
};
