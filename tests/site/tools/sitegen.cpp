// sitegen: publishes a Zurozev review page with chosen settings, for the site tests.
//
//   sitegen FOLDER [--folder ROW]... [--ansi-code-page N] [--archive FILE] [MEMBER=VALUE]...
//   sitegen --help
//
// Loads Zurozev.vmx from its own folder as a host does, creates an object through the plug-in's
// CreateExtensionObject, sets each named member
// (texts as UTF-8; numbers, BOOLs and COLORREFs in decimal or 0x hex; style members as
// m_styleButton.m_crText), gives it the publish-folder rows ("js|js") and calls CopyFiles with
// FOLDER. Prints a JSON report {"result", "scriptName", "messages": [{"text", "type"}]} and exits
// with 0 when CopyFiles gave 1, 1 when it gave 0, 2 when the arguments are wrong. --archive
// also writes the object's settings archive (Serialize) into FILE, for a host project.
#include "CommandLine.h"
#include "VellumoExtension.h"

#include "core/Archive.h"
#include "core/CodePage.h"
#include "core/Collections.h"
#include "core/MemFile.h"
#include "core/MessageBox.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <type_traits>
#include <vector>

#include <dlfcn.h>
#include <unistd.h>

namespace {

using Setter = std::function<bool(CVellumoExtension&, const std::string&)>;

bool ParseNumber(const std::string& text, long long& value)
{
    if (text == "true" || text == "false") {
        value = text == "true";
        return true;
    }
    if (text.empty())
        return false;
    errno = 0;
    char* end = nullptr;
    value = std::strtoll(text.c_str(), &end, 0);
    return errno == 0 && *end == '\0';
}

Setter Member(CString CVellumoSettings::*member)
{
    return [member](CVellumoExtension& ext, const std::string& value) {
        ext.*member = CString::FromUtf8(value);
        return true;
    };
}

template <typename T> Setter Member(T CVellumoSettings::*member)
{
    return [member](CVellumoExtension& ext, const std::string& value) {
        long long n = 0;
        if (!ParseNumber(value, n))
            return false;
        ext.*member = T(n);
        return true;
    };
}

Setter Rect(LONG RECT::*member)
{
    return [member](CVellumoExtension& ext, const std::string& value) {
        long long n = 0;
        if (!ParseNumber(value, n))
            return false;
        ext.m_rect.*member = LONG(n);
        return true;
    };
}

template <typename T> Setter Style(CFontStyle CVellumoSettings::*style, T CFontStyle::*member)
{
    return [style, member](CVellumoExtension& ext, const std::string& value) {
        if constexpr (std::is_same_v<T, CString>) {
            (ext.*style).*member = CString::FromUtf8(value);
        } else {
            long long n = 0;
            if (!ParseNumber(value, n))
                return false;
            (ext.*style).*member = T(n);
        }
        return true;
    };
}

// The members that a number or a text sets directly.
void AddPlainMembers(std::map<std::string, Setter>& members)
{
    members.insert({
        {"m_strNameLabel", Member(&CVellumoExtension::m_strNameLabel)},
        {"m_strHeading", Member(&CVellumoExtension::m_strHeading)},
        {"m_strTitleLabel", Member(&CVellumoExtension::m_strTitleLabel)},
        {"m_strCommentLabel", Member(&CVellumoExtension::m_strCommentLabel)},
        {"m_strRatingLabel", Member(&CVellumoExtension::m_strRatingLabel)},
        {"m_strSubmitText", Member(&CVellumoExtension::m_strSubmitText)},
        {"m_strHomeText", Member(&CVellumoExtension::m_strHomeText)},
        {"m_strNameHint", Member(&CVellumoExtension::m_strNameHint)},
        {"m_strTitleHint", Member(&CVellumoExtension::m_strTitleHint)},
        {"m_strCommentHint", Member(&CVellumoExtension::m_strCommentHint)},
        {"m_strSuccessMessage", Member(&CVellumoExtension::m_strSuccessMessage)},
        {"m_strApprovalMessage", Member(&CVellumoExtension::m_strApprovalMessage)},
        {"m_strVerifyMessage", Member(&CVellumoExtension::m_strVerifyMessage)},
        {"m_strNoPostsMessage", Member(&CVellumoExtension::m_strNoPostsMessage)},
        {"m_strBannedMessage", Member(&CVellumoExtension::m_strBannedMessage)},
        {"m_strBrand", Member(&CVellumoExtension::m_strBrand)},
        {"m_strAgreeText", Member(&CVellumoExtension::m_strAgreeText)},
        {"m_strBackgroundImage", Member(&CVellumoExtension::m_strBackgroundImage)},
        {"m_strAdminPassword", Member(&CVellumoExtension::m_strAdminPassword)},
        {"m_strDatabaseFile", Member(&CVellumoExtension::m_strDatabaseFile)},
        {"m_strScriptName", Member(&CVellumoExtension::m_strScriptName)},
        {"m_strDateFormat", Member(&CVellumoExtension::m_strDateFormat)},
        {"m_strCaptchaLabel", Member(&CVellumoExtension::m_strCaptchaLabel)},
        {"m_strMailBody", Member(&CVellumoExtension::m_strMailBody)},
        {"m_strMailTo", Member(&CVellumoExtension::m_strMailTo)},
        {"m_strMailFrom", Member(&CVellumoExtension::m_strMailFrom)},
        {"m_strMailSubject", Member(&CVellumoExtension::m_strMailSubject)},
        {"m_strIcon", Member(&CVellumoExtension::m_strIcon)},
        {"m_strIconLibrary", Member(&CVellumoExtension::m_strIconLibrary)},
        {"m_strFontLibraryFolder", Member(&CVellumoExtension::m_strFontLibraryFolder)},
        {"m_strFontAwesomeFolder", Member(&CVellumoExtension::m_strFontAwesomeFolder)},
        {"m_strPostReviewText", Member(&CVellumoExtension::m_strPostReviewText)},
        {"m_strNextText", Member(&CVellumoExtension::m_strNextText)},
        {"m_strPrevText", Member(&CVellumoExtension::m_strPrevText)},
        {"m_strAdminLoginText", Member(&CVellumoExtension::m_strAdminLoginText)},
        {"m_strCharset", Member(&CVellumoExtension::m_strCharset)},
        {"m_strMySqlDatabase", Member(&CVellumoExtension::m_strMySqlDatabase)},
        {"m_strMySqlPassword", Member(&CVellumoExtension::m_strMySqlPassword)},
        {"m_strMySqlServer", Member(&CVellumoExtension::m_strMySqlServer)},
        {"m_strMySqlUser", Member(&CVellumoExtension::m_strMySqlUser)},
        {"m_strMySqlTable", Member(&CVellumoExtension::m_strMySqlTable)},
        {"m_strCaptchaFont", Member(&CVellumoExtension::m_strCaptchaFont)},
        {"m_strCaptchaSecretKey", Member(&CVellumoExtension::m_strCaptchaSecretKey)},
        {"m_strCaptchaSiteKey", Member(&CVellumoExtension::m_strCaptchaSiteKey)},
        {"m_strSmtpHost", Member(&CVellumoExtension::m_strSmtpHost)},
        {"m_strSmtpPassword", Member(&CVellumoExtension::m_strSmtpPassword)},
        {"m_strSmtpPort", Member(&CVellumoExtension::m_strSmtpPort)},
        {"m_strSmtpUser", Member(&CVellumoExtension::m_strSmtpUser)},
        {"m_bIpBanning", Member(&CVellumoExtension::m_bIpBanning)},
        {"m_crBackground", Member(&CVellumoExtension::m_crBackground)},
        {"m_bTransparent", Member(&CVellumoExtension::m_bTransparent)},
        {"m_nTitleAlign", Member(&CVellumoExtension::m_nTitleAlign)},
        {"m_crFocus", Member(&CVellumoExtension::m_crFocus)},
        {"m_nReserved1", Member(&CVellumoExtension::m_nReserved1)},
        {"m_crBorder", Member(&CVellumoExtension::m_crBorder)},
        {"m_nBorderWidth", Member(&CVellumoExtension::m_nBorderWidth)},
        {"m_nBorderRadius", Member(&CVellumoExtension::m_nBorderRadius)},
        {"m_nItemsPerPage", Member(&CVellumoExtension::m_nItemsPerPage)},
        {"m_nReserved2", Member(&CVellumoExtension::m_nReserved2)},
        {"m_nReserved3", Member(&CVellumoExtension::m_nReserved3)},
        {"m_nMaxMessageLength", Member(&CVellumoExtension::m_nMaxMessageLength)},
        {"m_nReserved4", Member(&CVellumoExtension::m_nReserved4)},
        {"m_bAllowUrls", Member(&CVellumoExtension::m_bAllowUrls)},
        {"m_bShowAdminLogin", Member(&CVellumoExtension::m_bShowAdminLogin)},
        {"m_bEmailNotify", Member(&CVellumoExtension::m_bEmailNotify)},
        {"m_nApprovalMethod", Member(&CVellumoExtension::m_nApprovalMethod)},
        {"m_bIncludeMessage", Member(&CVellumoExtension::m_bIncludeMessage)},
        {"m_nPaddingX", Member(&CVellumoExtension::m_nPaddingX)},
        {"m_nPaddingY", Member(&CVellumoExtension::m_nPaddingY)},
        {"m_nPanelPaddingX", Member(&CVellumoExtension::m_nPanelPaddingX)},
        {"m_nPanelPaddingY", Member(&CVellumoExtension::m_nPanelPaddingY)},
        {"m_bFullHeight", Member(&CVellumoExtension::m_bFullHeight)},
        {"m_nIconSize", Member(&CVellumoExtension::m_nIconSize)},
        {"m_crIcon", Member(&CVellumoExtension::m_crIcon)},
        {"m_crIconActive", Member(&CVellumoExtension::m_crIconActive)},
        {"m_bNoFontLibrary", Member(&CVellumoExtension::m_bNoFontLibrary)},
        {"m_nID", Member(&CVellumoExtension::m_nID)},
        {"m_bAlwaysShowForm", Member(&CVellumoExtension::m_bAlwaysShowForm)},
        {"m_nSpacing", Member(&CVellumoExtension::m_nSpacing)},
        {"m_nReserved5", Member(&CVellumoExtension::m_nReserved5)},
        {"m_nBreakpoint", Member(&CVellumoExtension::m_nBreakpoint)},
        {"m_bHtml5Validation", Member(&CVellumoExtension::m_bHtml5Validation)},
        {"m_nDatabaseType", Member(&CVellumoExtension::m_nDatabaseType)},
        {"m_crCaptchaBackground", Member(&CVellumoExtension::m_crCaptchaBackground)},
        {"m_nCaptchaFontSize", Member(&CVellumoExtension::m_nCaptchaFontSize)},
        {"m_nCaptchaType", Member(&CVellumoExtension::m_nCaptchaType)},
        {"m_nReserved6", Member(&CVellumoExtension::m_nReserved6)},
        {"m_nCaptchaWidth", Member(&CVellumoExtension::m_nCaptchaWidth)},
        {"m_nCaptchaHeight", Member(&CVellumoExtension::m_nCaptchaHeight)},
        {"m_bCaptchaRandomBackground", Member(&CVellumoExtension::m_bCaptchaRandomBackground)},
        {"m_bCaptchaShadow", Member(&CVellumoExtension::m_bCaptchaShadow)},
        {"m_nMailEngine", Member(&CVellumoExtension::m_nMailEngine)},
        {"m_bSmtpAuth", Member(&CVellumoExtension::m_bSmtpAuth)},
        {"m_nSmtpEncryption", Member(&CVellumoExtension::m_nSmtpEncryption)},
        {"m_nDisplayMode", Member(&CVellumoExtension::m_nDisplayMode)},
        {"m_rect.left", Rect(&RECT::left)},
        {"m_rect.top", Rect(&RECT::top)},
        {"m_rect.right", Rect(&RECT::right)},
        {"m_rect.bottom", Rect(&RECT::bottom)},
    });
}

// The members of the font styles.
void AddStyleMembers(std::map<std::string, Setter>& members)
{
    members.insert({
        {"m_styleFormTitle.m_crText", Style(&CVellumoExtension::m_styleFormTitle, &CFontStyle::m_crText)},
        {"m_styleFormTitle.m_crBack", Style(&CVellumoExtension::m_styleFormTitle, &CFontStyle::m_crBack)},
        {"m_styleFormTitle.m_crBorder", Style(&CVellumoExtension::m_styleFormTitle, &CFontStyle::m_crBorder)},
        {"m_styleFormTitle.m_strFontName", Style(&CVellumoExtension::m_styleFormTitle, &CFontStyle::m_strFontName)},
        {"m_styleFormTitle.m_nFontSize", Style(&CVellumoExtension::m_styleFormTitle, &CFontStyle::m_nFontSize)},
        {"m_styleFormTitle.m_bBold", Style(&CVellumoExtension::m_styleFormTitle, &CFontStyle::m_bBold)},
        {"m_styleFormTitle.m_bItalic", Style(&CVellumoExtension::m_styleFormTitle, &CFontStyle::m_bItalic)},
        {"m_styleFormTitle.m_bUnderline", Style(&CVellumoExtension::m_styleFormTitle, &CFontStyle::m_bUnderline)},
        {"m_styleReview.m_crText", Style(&CVellumoExtension::m_styleReview, &CFontStyle::m_crText)},
        {"m_styleReview.m_crBack", Style(&CVellumoExtension::m_styleReview, &CFontStyle::m_crBack)},
        {"m_styleReview.m_crBorder", Style(&CVellumoExtension::m_styleReview, &CFontStyle::m_crBorder)},
        {"m_styleReview.m_strFontName", Style(&CVellumoExtension::m_styleReview, &CFontStyle::m_strFontName)},
        {"m_styleReview.m_nFontSize", Style(&CVellumoExtension::m_styleReview, &CFontStyle::m_nFontSize)},
        {"m_styleReview.m_bBold", Style(&CVellumoExtension::m_styleReview, &CFontStyle::m_bBold)},
        {"m_styleReview.m_bItalic", Style(&CVellumoExtension::m_styleReview, &CFontStyle::m_bItalic)},
        {"m_styleReview.m_bUnderline", Style(&CVellumoExtension::m_styleReview, &CFontStyle::m_bUnderline)},
        {"m_styleReviewHeader.m_crText", Style(&CVellumoExtension::m_styleReviewHeader, &CFontStyle::m_crText)},
        {"m_styleReviewHeader.m_crBack", Style(&CVellumoExtension::m_styleReviewHeader, &CFontStyle::m_crBack)},
        {"m_styleReviewHeader.m_crBorder", Style(&CVellumoExtension::m_styleReviewHeader, &CFontStyle::m_crBorder)},
        {"m_styleReviewHeader.m_strFontName",
         Style(&CVellumoExtension::m_styleReviewHeader, &CFontStyle::m_strFontName)},
        {"m_styleReviewHeader.m_nFontSize", Style(&CVellumoExtension::m_styleReviewHeader, &CFontStyle::m_nFontSize)},
        {"m_styleReviewHeader.m_bBold", Style(&CVellumoExtension::m_styleReviewHeader, &CFontStyle::m_bBold)},
        {"m_styleReviewHeader.m_bItalic", Style(&CVellumoExtension::m_styleReviewHeader, &CFontStyle::m_bItalic)},
        {"m_styleReviewHeader.m_bUnderline", Style(&CVellumoExtension::m_styleReviewHeader, &CFontStyle::m_bUnderline)},
        {"m_styleFormControls.m_crText", Style(&CVellumoExtension::m_styleFormControls, &CFontStyle::m_crText)},
        {"m_styleFormControls.m_crBack", Style(&CVellumoExtension::m_styleFormControls, &CFontStyle::m_crBack)},
        {"m_styleFormControls.m_crBorder", Style(&CVellumoExtension::m_styleFormControls, &CFontStyle::m_crBorder)},
        {"m_styleFormControls.m_strFontName",
         Style(&CVellumoExtension::m_styleFormControls, &CFontStyle::m_strFontName)},
        {"m_styleFormControls.m_nFontSize", Style(&CVellumoExtension::m_styleFormControls, &CFontStyle::m_nFontSize)},
        {"m_styleFormControls.m_bBold", Style(&CVellumoExtension::m_styleFormControls, &CFontStyle::m_bBold)},
        {"m_styleFormControls.m_bItalic", Style(&CVellumoExtension::m_styleFormControls, &CFontStyle::m_bItalic)},
        {"m_styleFormControls.m_bUnderline", Style(&CVellumoExtension::m_styleFormControls, &CFontStyle::m_bUnderline)},
        {"m_styleNavigation.m_crText", Style(&CVellumoExtension::m_styleNavigation, &CFontStyle::m_crText)},
        {"m_styleNavigation.m_crBack", Style(&CVellumoExtension::m_styleNavigation, &CFontStyle::m_crBack)},
        {"m_styleNavigation.m_crBorder", Style(&CVellumoExtension::m_styleNavigation, &CFontStyle::m_crBorder)},
        {"m_styleNavigation.m_strFontName", Style(&CVellumoExtension::m_styleNavigation, &CFontStyle::m_strFontName)},
        {"m_styleNavigation.m_nFontSize", Style(&CVellumoExtension::m_styleNavigation, &CFontStyle::m_nFontSize)},
        {"m_styleNavigation.m_bBold", Style(&CVellumoExtension::m_styleNavigation, &CFontStyle::m_bBold)},
        {"m_styleNavigation.m_bItalic", Style(&CVellumoExtension::m_styleNavigation, &CFontStyle::m_bItalic)},
        {"m_styleNavigation.m_bUnderline", Style(&CVellumoExtension::m_styleNavigation, &CFontStyle::m_bUnderline)},
        {"m_styleButton.m_crText", Style(&CVellumoExtension::m_styleButton, &CFontStyle::m_crText)},
        {"m_styleButton.m_crBack", Style(&CVellumoExtension::m_styleButton, &CFontStyle::m_crBack)},
        {"m_styleButton.m_crBorder", Style(&CVellumoExtension::m_styleButton, &CFontStyle::m_crBorder)},
        {"m_styleButton.m_strFontName", Style(&CVellumoExtension::m_styleButton, &CFontStyle::m_strFontName)},
        {"m_styleButton.m_nFontSize", Style(&CVellumoExtension::m_styleButton, &CFontStyle::m_nFontSize)},
        {"m_styleButton.m_bBold", Style(&CVellumoExtension::m_styleButton, &CFontStyle::m_bBold)},
        {"m_styleButton.m_bItalic", Style(&CVellumoExtension::m_styleButton, &CFontStyle::m_bItalic)},
        {"m_styleButton.m_bUnderline", Style(&CVellumoExtension::m_styleButton, &CFontStyle::m_bUnderline)},
    });
}

const std::map<std::string, Setter>& Members()
{
    static const std::map<std::string, Setter> members = [] {
        std::map<std::string, Setter> all;
        AddPlainMembers(all);
        AddStyleMembers(all);
        return all;
    }();
    return members;
}

std::string Json(const std::string& text)
{
    std::string out = "\"";
    for (unsigned char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += char(c);
        } else if (c < 0x20) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", c);
            out += buf;
        } else {
            out += char(c);
        }
    }
    return out + "\"";
}

// The plug-in beside this program.
std::string PluginPath()
{
    char self[4096];
    ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    std::string path = n > 0 ? std::string(self, size_t(n)) : std::string("./sitegen");
    return path.substr(0, path.rfind('/') + 1) + "Zurozev.vmx";
}

constexpr const char* kUsage =
    "usage: sitegen FOLDER [--folder ROW]... [--ansi-code-page N] [--archive FILE] [MEMBER=VALUE]...\n";

int Usage(const std::string& problem)
{
    std::fprintf(stderr, "sitegen: %s\n%s", problem.c_str(), kUsage);
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    const std::vector<vmxhost::OptionSpec> options = {
        {"--folder", "ROW"}, {"--ansi-code-page", "N"}, {"--archive", "FILE"}};
    const vmxhost::CommandLine line =
        vmxhost::ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc), options);
    if (line.help) {
        std::printf("%spublishes a Zurozev review page with the settings given into FOLDER\noptions:\n%s  --help\n",
                    kUsage, vmxhost::OptionsUsage(options).c_str());
        return 0;
    }
    if (!line.error.empty())
        return Usage(line.error);
    if (line.words.empty() || line.words[0].empty())
        return Usage("no publish folder");
    // The plug-in joins its page's name to the folder as it is given; the folder is made as the
    // host's publish makes it.
    std::string folder = line.words[0];
    if (folder.back() != '/')
        folder += '/';
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec)
        return Usage("cannot create the folder " + folder + ": " + ec.message());
    std::vector<std::pair<std::string, std::string>> settings;
    for (size_t i = 1; i < line.words.size(); ++i) {
        const std::string& arg = line.words[i];
        const size_t eq = arg.find('=');
        if (eq == std::string::npos)
            return Usage("unknown argument " + arg);
        settings.emplace_back(arg.substr(0, eq), arg.substr(eq + 1));
    }
    CStringArray rows;
    for (const std::string& row : line.Values("--folder"))
        rows.Add(CString::FromUtf8(row));
    const std::string archiveFile = line.Value("--archive");
    if (line.Has("--ansi-code-page")) {
        long long cp = 0;
        const std::string value = line.Value("--ansi-code-page");
        if (!ParseNumber(value, cp) || !VmxIsCodePageSupported(UINT(cp)))
            return Usage("unsupported code page " + value);
        VmxSetAnsiCodePage(UINT(cp));
    }

    std::vector<VmxMessageBox> messages;
    VmxSetMessageBoxSink([&messages](const VmxMessageBox& box) {
        messages.push_back(box);
        return IDOK;
    });

    const std::string plugin = PluginPath();
    void* module = dlopen(plugin.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module) {
        std::fprintf(stderr, "sitegen: %s\n", dlerror());
        return 2;
    }
    using CreateFn = CVellumoExtension* (*)();
    using DeleteFn = void (*)(CVellumoExtension*);
    auto CreateExtensionObject = reinterpret_cast<CreateFn>(dlsym(module, "CreateExtensionObject"));
    auto DeleteExtensionObject = reinterpret_cast<DeleteFn>(dlsym(module, "DeleteExtensionObject"));
    if (!CreateExtensionObject || !DeleteExtensionObject) {
        std::fprintf(stderr, "sitegen: %s lacks its exports\n", plugin.c_str());
        return 2;
    }
    CVellumoExtension* ext = CreateExtensionObject();
    if (!ext) {
        std::fprintf(stderr, "sitegen: the plug-in created no object\n");
        return 2;
    }
    for (const auto& [name, value] : settings) {
        auto it = Members().find(name);
        if (it == Members().end()) {
            DeleteExtensionObject(ext);
            return Usage("no member " + name);
        }
        if (!it->second(*ext, value)) {
            DeleteExtensionObject(ext);
            return Usage("not a number for " + name + ": " + value);
        }
    }
    if (!archiveFile.empty()) {
        // The object's settings archive, for a host project that holds these settings.
        CMemFile file;
        CArchive ar(&file, CArchive::store);
        ext->Serialize(ar);
        ar.Close();
        std::vector<BYTE> bytes(size_t(file.GetLength()));
        file.SeekToBegin();
        file.Read(bytes.data(), UINT(bytes.size()));
        std::ofstream(archiveFile, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    ext->SetPublishFolders(rows);
    const int result = ext->CopyFiles(CString::FromUtf8(folder), u"");
    const std::string scriptName = ext->m_strScriptName.ToUtf8();
    DeleteExtensionObject(ext);

    std::string report =
        "{\"result\": " + std::to_string(result) + ", \"scriptName\": " + Json(scriptName) + ", \"messages\": [";
    for (size_t i = 0; i < messages.size(); ++i) {
        report += i ? ", " : "";
        report +=
            "{\"text\": " + Json(messages[i].text.ToUtf8()) + ", \"type\": " + std::to_string(messages[i].type) + "}";
    }
    report += "]}\n";
    std::fputs(report.c_str(), stdout);
    if (result != 1) {
        for (const auto& box : messages)
            std::fprintf(stderr, "sitegen: message: %s\n", box.text.ToUtf8().c_str());
        std::fprintf(stderr, "sitegen: CopyFiles gave %d for %s\n", result, folder.c_str());
        return 1;
    }
    return 0;
}
