// Message-sequence recording for the window tests: the messages chosen windows receive, each
// written as one short line ("COMMAND 5010 EN_CHANGE", "NOTIFY 0 PSN_APPLY", "SETFOCUS"), so a
// test compares what a window received with the list it expects. A window is watched for its
// notifications, and on request for its mouse input ("LBUTTONDOWN 10 -4", in its own client
// coordinates; "CAPTURECHANGED", "ACTIVATEAPP 0") and its end ("DESTROY", "NCDESTROY").
#pragma once
#include "ui/Controls.h"
#include "ui/Mouse.h"

#include <map>
#include <string>
#include <vector>

class MessageLog {
public:
    MessageLog() : m_old(VmxSetMessageHook([this](HWND h, UINT m, WPARAM w, LPARAM l) { Record(h, m, w, l); })) {}
    ~MessageLog() { VmxSetMessageHook(m_old); }
    MessageLog(const MessageLog&) = delete;
    MessageLog& operator=(const MessageLog&) = delete;

    enum Kinds { Notifications = 1, Input = 2, Lifetime = 4 };

    // Records what `window` receives of those kinds, each line prefixed with `name` when one is
    // given.
    void Watch(HWND window, std::string name = "", int kinds = Notifications)
    {
        m_watched[window] = {std::move(name), kinds};
    }
    std::vector<std::string> Take()
    {
        std::vector<std::string> lines;
        lines.swap(m_lines);
        return lines;
    }

    static std::string CommandCode(HWND control, WORD code)
    {
        CString cls = VmxClassName(control);
        if (cls.CompareNoCase(u"Edit") == 0) {
            switch (code) {
            case EN_SETFOCUS: return "EN_SETFOCUS";
            case EN_KILLFOCUS: return "EN_KILLFOCUS";
            case EN_CHANGE: return "EN_CHANGE";
            case EN_UPDATE: return "EN_UPDATE";
            case EN_MAXTEXT: return "EN_MAXTEXT";
            }
        }
        if (cls.CompareNoCase(u"ComboBox") == 0) {
            switch (code) {
            case CBN_SELCHANGE: return "CBN_SELCHANGE";
            case CBN_SETFOCUS: return "CBN_SETFOCUS";
            case CBN_KILLFOCUS: return "CBN_KILLFOCUS";
            case CBN_DROPDOWN: return "CBN_DROPDOWN";
            case CBN_CLOSEUP: return "CBN_CLOSEUP";
            case CBN_SELENDOK: return "CBN_SELENDOK";
            case CBN_SELENDCANCEL: return "CBN_SELENDCANCEL";
            }
        }
        if (cls.CompareNoCase(u"Button") == 0 && code == BN_CLICKED)
            return "BN_CLICKED";
        return std::to_string(code);
    }

    static std::string NotifyCode(int code)
    {
        static const std::map<int, std::string> names = {
            {PSN_SETACTIVE, "PSN_SETACTIVE"},
            {PSN_KILLACTIVE, "PSN_KILLACTIVE"},
            {PSN_APPLY, "PSN_APPLY"},
            {PSN_RESET, "PSN_RESET"},
            {PSN_HELP, "PSN_HELP"},
            {PSN_QUERYCANCEL, "PSN_QUERYCANCEL"},
            {TCN_SELCHANGING, "TCN_SELCHANGING"},
            {TCN_SELCHANGE, "TCN_SELCHANGE"},
            {UDN_DELTAPOS, "UDN_DELTAPOS"},
        };
        auto it = names.find(code);
        return it == names.end() ? std::to_string(code) : it->second;
    }

private:
    static std::string Point(LPARAM l)
    {
        return std::to_string(GET_X_LPARAM(l)) + " " + std::to_string(GET_Y_LPARAM(l));
    }

    // The line for a message of the input and lifetime kinds, empty for any other message.
    static std::string InputLine(UINT m, WPARAM w, LPARAM l)
    {
        switch (m) {
        case WM_LBUTTONDOWN: return "LBUTTONDOWN " + Point(l);
        case WM_LBUTTONUP: return "LBUTTONUP " + Point(l);
        case WM_MOUSEMOVE: return "MOUSEMOVE " + Point(l);
        case WM_CAPTURECHANGED: return "CAPTURECHANGED";
        case WM_ACTIVATEAPP: return w ? "ACTIVATEAPP 1" : "ACTIVATEAPP 0";
        default: return "";
        }
    }

    void Record(HWND h, UINT m, WPARAM w, LPARAM l)
    {
        auto it = m_watched.find(h);
        if (it == m_watched.end())
            return;
        const std::string& name = it->second.name;
        auto add = [&](const std::string& line) { m_lines.push_back(name.empty() ? line : name + " " + line); };
        int kinds = it->second.kinds;
        if (kinds & Input) {
            std::string line = InputLine(m, w, l);
            if (!line.empty()) {
                add(line);
                return;
            }
        }
        if ((kinds & Lifetime) && (m == WM_DESTROY || m == WM_NCDESTROY)) {
            add(m == WM_DESTROY ? "DESTROY" : "NCDESTROY");
            return;
        }
        if (!(kinds & Notifications))
            return;
        std::string line;
        switch (m) {
        case WM_COMMAND:
            line = "COMMAND " + std::to_string(LOWORD(w)) + " " + CommandCode(reinterpret_cast<HWND>(l), HIWORD(w));
            break;
        case WM_NOTIFY: {
            auto* h = reinterpret_cast<NMHDR*>(l);
            line = "NOTIFY " + std::to_string(h->idFrom) + " " + NotifyCode(h->code);
            if (h->code == UDN_DELTAPOS)
                line += " " + std::to_string(reinterpret_cast<NMUPDOWN*>(l)->iPos) + " " +
                        std::to_string(reinterpret_cast<NMUPDOWN*>(l)->iDelta);
            break;
        }
        case WM_VSCROLL:
            line = "VSCROLL " + std::string(LOWORD(w) == SB_ENDSCROLL ? "SB_ENDSCROLL" : "SB_THUMBPOSITION") + " " +
                   std::to_string(short(HIWORD(w)));
            break;
        case WM_SETFOCUS: line = "SETFOCUS"; break;
        case WM_KILLFOCUS: line = "KILLFOCUS"; break;
        case WM_SHOWWINDOW: line = w ? "SHOWWINDOW 1" : "SHOWWINDOW 0"; break;
        case WM_INITDIALOG: line = "INITDIALOG"; break;
        default: return;
        }
        add(line);
    }

    struct Watched {
        std::string name;
        int kinds = Notifications;
    };
    std::map<HWND, Watched> m_watched;
    std::vector<std::string> m_lines;
    VmxMessageHook m_old;
};
