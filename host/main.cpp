// vmxhost: a small command-line host that loads plug-ins and drives them.
//
//   vmxhost [--plugins DIR] [--profile SECTION/ENTRY=VALUE]... COMMAND [ARGS...]
//   vmxhost --help | --version | COMMAND --help
//
// --plugins names the folder plug-ins are found in by name (default: beside vmxhost). --profile
// sets a value of the application profile that plug-ins read (for instance
// --profile Settings/IncludeGDFONTPATH=0). Message boxes and shell requests of the plug-ins are
// printed to standard error.
#include "Command.h"
#include "HostFolders.h"

#include "core/MessageBox.h"
#include "core/Profile.h"
#include "core/Shell.h"

#include <cstdio>
#include <cstring>
#include <vector>
#include <string>

namespace {

const std::vector<vmxhost::OptionSpec> kOptions = {
    {"--plugins", "DIR"}, {"--profile", "SECTION/ENTRY=VALUE"}, {"--version", nullptr}};

void PrintHelp(FILE* out)
{
    std::fprintf(out, "usage: vmxhost [--plugins DIR] [--profile SECTION/ENTRY=VALUE]... COMMAND [ARGS...]\n"
                      "       vmxhost --help | --version | COMMAND --help\n\n"
                      "Plug-ins are found by name in the plug-in folder: beside vmxhost, or DIR of --plugins.\n"
                      "--profile sets a value of the application profile that plug-ins read, for this run only\n"
                      "(repeat it for more values); Zurozev reads Settings/IncludeGDFONTPATH (default 1: the\n"
                      "Advanced CAPTCHA's gb_captcha.php sets PHP's GDFONTPATH to the folder it runs in; 0: not).\n\n"
                      "commands:\n");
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

// A wrong command line: the problem on standard error, status 2.
int Usage(const std::string& problem)
{
    std::fprintf(stderr, "vmxhost: %s (try --help)\n", problem.c_str());
    return 2;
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

#if defined(__SANITIZE_ADDRESS__)
// In sanitizer builds the leak checker does not list the suppressions it used (the fontconfig
// memory the platform tells it to ignore), so standard error stays the program's own.
extern "C" const char* __lsan_default_options()
{
    return "print_suppressions=0";
}
#endif

int main(int argc, char** argv)
{
    AfxGetApp()->m_pszAppName = u"vmxhost";
    InstallSinks();
    const std::vector<std::string> words(argv + 1, argv + argc);
    const vmxhost::CommandLine line = vmxhost::ParseCommandLine(words, kOptions, true);
    if (line.help) {
        PrintHelp(stdout);
        return 0;
    }
    if (!line.error.empty())
        return Usage(line.error);
    if (line.Has("--version")) {
        std::printf("vmxhost %s\n", VMX_HOST_VERSION);
        return 0;
    }
    for (const std::string& spec : line.Values("--profile"))
        if (!SetProfileValue(spec))
            return Usage("--profile wants SECTION/ENTRY=VALUE, not \"" + spec + "\"");
    if (line.Has("--plugins"))
        vmxhost::SetPluginFolder(line.Value("--plugins"));
    if (line.next >= words.size()) {
        PrintHelp(stderr);
        return 2;
    }
    const vmxhost::Command* command = vmxhost::FindCommand(words[line.next]);
    if (!command)
        return Usage("unknown command \"" + words[line.next] + "\"");
    return vmxhost::RunCommand(*command, std::vector<std::string>(words.begin() + long(line.next) + 1, words.end()));
}
