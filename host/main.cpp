// vmxhost: a small command-line host that loads plug-ins and drives them.
//
//   vmxhost [--profile SECTION/ENTRY=VALUE]... COMMAND [ARGS...]
//
// --profile sets a value of the application profile that plug-ins read (for instance
// --profile Settings/IncludeGDFONTPATH=0). Message boxes and shell requests of the plug-ins are
// printed to standard error.
#include "Command.h"

#include "core/MessageBox.h"
#include "core/Profile.h"
#include "core/Shell.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

void PrintHelp(FILE* out)
{
    std::fprintf(out, "usage: vmxhost [--profile SECTION/ENTRY=VALUE]... COMMAND [ARGS...]\n\ncommands:\n");
    for (const vmxhost::Command& c : vmxhost::Commands())
        std::fprintf(out, "  %s %s\n      %s\n", c.name, c.usage, c.summary);
}

bool SetProfileValue(const std::string& spec)
{
    size_t slash = spec.find('/');
    size_t eq = spec.find('=', slash == std::string::npos ? 0 : slash);
    if (slash == std::string::npos || eq == std::string::npos || slash == 0 || eq == slash + 1)
        return false;
    CString section = CString::FromUtf8(spec.substr(0, slash));
    CString entry = CString::FromUtf8(spec.substr(slash + 1, eq - slash - 1));
    CString value = CString::FromUtf8(spec.substr(eq + 1));
    return AfxGetApp()->WriteProfileString(section, entry, value);
}

void InstallSinks()
{
    VmxSetMessageBoxSink([](const VmxMessageBox& box) {
        std::fprintf(stderr, "message box: %s\n", box.text.ToUtf8().c_str());
        UINT buttons = box.type & MB_TYPEMASK;
        return buttons == MB_YESNO || buttons == MB_YESNOCANCEL ? IDYES : IDOK;
    });
    VmxSetShellSink([](const VmxShellRequest& request) {
        std::fprintf(stderr, "shell %s: %s\n", request.verb.ToUtf8().c_str(), request.file.ToUtf8().c_str());
        return TRUE;
    });
}

} // namespace

int main(int argc, char** argv)
{
    AfxGetApp()->m_pszAppName = u"vmxhost";
    InstallSinks();
    int i = 1;
    for (; i < argc && argv[i][0] == '-'; ++i) {
        std::string option = argv[i];
        if (option == "--help" || option == "-h") {
            PrintHelp(stdout);
            return 0;
        }
        if (option == "--profile" && i + 1 < argc) {
            if (!SetProfileValue(argv[++i]))
                return vmxhost::Fail("--profile wants SECTION/ENTRY=VALUE, not \"" + std::string(argv[i]) + "\"");
            continue;
        }
        return vmxhost::Fail("unknown option " + option + " (try --help)");
    }
    if (i >= argc) {
        PrintHelp(stderr);
        return 2;
    }
    const vmxhost::Command* command = vmxhost::FindCommand(argv[i]);
    if (!command)
        return vmxhost::Fail("unknown command \"" + std::string(argv[i]) + "\" (try --help)");
    vmxhost::Args args(argv + i + 1, argv + argc);
    return command->run(args);
}
