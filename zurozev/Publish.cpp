// Publishing: CopyFiles writes the review page and the files it needs into the publish folder.
#include "VellumoExtension.h"

#include "DefaultPassword.h"
#include "Helpers.h"
#include "ReviewHelpers.h"
#include "WideToMultiByte.h"
#include "core/CodePage.h"
#include "core/File.h"
#include "core/FileSystem.h"
#include "core/MessageBox.h"
#include "core/Shell.h"
#include "core/StdioFile.h"
#include "php/CaptchaScript.h"
#include "php/PageContext.h"
#include "php/PageEncoding.h"
#include "php/ReviewPage.h"

#include <cstring>
#include <string>

namespace {

const char16_t* const kScriptFiles[] = {u"jquery-3.6.0.min.js", u"collapse.js", u"dropdown.js", u"transition.js"};
const char16_t* const kMailFiles[] = {u"PHPMailer.php", u"SMTP.php", u"Exception.php"};

// A name with a folder part, or one that is a folder itself: it leads out of the publish folder.
bool HasFolderPart(const CString& name)
{
    return name.FindOneOf(u"/\\") >= 0 || name == u"." || name == u".." || name.Find(u'\0') >= 0;
}

// A name that keeps a file inside the publish folder.
bool IsBareFileName(const CString& name)
{
    return !name.IsEmpty() && !HasFolderPart(name);
}

// What the site owner should know before the site goes live; empty when all is well. A text
// store that is not a ".php" file is served as plain text, visitors' addresses included. The
// ending is compared with its letter case: nginx's and Apache's usual PHP rules match ".php"
// only, and send "reviews.PHP" as a plain file.
CString PublishWarnings(const CVellumoExtension& ext)
{
    CString text;
    if (ext.m_nDatabaseType == 0 && ext.m_strDatabaseFile.Right(4) != u".php") {
        text += u"The review store \"" + ext.m_strDatabaseFile +
                u"\" does not end in \".php\": the web server may send it to anyone as plain text, "
                u"visitors' IP addresses included.";
    }
    const auto add = [&text](const CString& warning) {
        if (!text.IsEmpty())
            text += u"\n\n";
        text += warning;
    };
    if (ext.m_strAdminPassword == kDefaultAdminPassword) {
        add(u"The administrator password is still the default one: anyone who knows it can approve and "
            u"delete reviews. Change it and publish again.");
    } else if (ext.m_strAdminPassword.IsEmpty()) {
        // The page lets nobody in with an empty password.
        add(u"The administrator password is empty: nobody can log in to approve, delete or ban. Set one "
            u"and publish again.");
    }
    return text;
}

// The page in the thread's ANSI code page through the plain file class. Every failure is
// dropped: publishing goes on.
void WritePageAnsi(const CString& path, const CString& text)
{
    try {
        CFile file(path, CFile::modeCreate | CFile::modeWrite);
        std::string bytes = VmxWideToCodePage(CP_THREAD_ACP, text.view());
        file.Write(bytes.data(), UINT(bytes.size()));
        file.Close();
    } catch (CFileException* e) {
        e->Delete();
    }
}

// The page in the code page of its character set through the stream file class. FALSE only
// when the file cannot be opened; a failed write or close is dropped.
BOOL WritePageInCharset(const CString& path, const CString& text, UINT codePage)
{
    CStdioFile file;
    CFileException error;
    if (!file.Open(path, CFile::modeCreate | CFile::modeReadWrite | CFile::typeBinary, &error)) {
        // The path, then the system's reason, so the site owner knows what to mend.
        CString reason = error.m_lOsError > 0 ? CString::FromUtf8(std::strerror(int(error.m_lOsError))) : CString();
        AfxMessageBox(u"Failed to create file: " + path + (reason.IsEmpty() ? CString() : u": " + reason),
                      MB_ICONERROR);
        return FALSE;
    }
    try {
        std::unique_ptr<char[]> bytes = WideToMultiByte(text, -1, codePage);
        if (bytes)
            file.Write(bytes.get(), UINT(std::strlen(bytes.get())));
        file.Close();
    } catch (CFileException* e) {
        e->Delete();
        file.Abort();
    }
    return TRUE;
}

// "gb_captcha.php" in UTF-8; FALSE when it cannot be created or written.
BOOL WriteCaptchaScript(const CString& path, const CString& text)
{
    try {
        CStdioFile file(path, CFile::modeCreate | CFile::modeWrite | CFile::typeBinary);
        std::unique_ptr<char[]> bytes = WideToMultiByte(text, text.GetLength(), CP_UTF8);
        if (bytes)
            file.Write(bytes.get(), UINT(std::strlen(bytes.get())));
        file.Close();
    } catch (CFileException* e) {
        e->Delete();
        return FALSE;
    }
    return TRUE;
}

} // namespace

int CVellumoExtension::CopyFiles(LPCWSTR lpszFolder, LPCWSTR)
{
    const CString folder(lpszFolder);

    // Publishing never writes outside the publish folder: a script or font file name with a
    // folder part would lead there.
    if (!IsBareFileName(m_strScriptName)) {
        AfxMessageBox(u"The script name is not a file name: " + m_strScriptName, MB_ICONERROR);
        return 0;
    }
    if (m_nDatabaseType == 0 && !IsBareFileName(m_strDatabaseFile)) {
        AfxMessageBox(u"The review store is not a file name: " + m_strDatabaseFile, MB_ICONERROR);
        return 0;
    }
    CString fontFile;
    if (m_nCaptchaType == 2) {
        fontFile = GetFontFileName();
        if (!IsBareFileName(fontFile)) {
            AfxMessageBox(u"The CAPTCHA font is not a file name: " + fontFile, MB_ICONERROR);
            return 0;
        }
    }

    // 1. The whole page first, so nothing is written from a half-built text.
    CString scriptFolder = GetPublishSubFolder(u"x.js");
    if (!scriptFolder.IsEmpty())
        scriptFolder += u'/';
    const zurozev::php::PageContext context(*this);
    const CString page = zurozev::php::BuildReviewPage(context, scriptFolder);

    // 2. The page itself.
    const CString pagePath = folder + m_strScriptName;
    if (m_strCharset.IsEmpty()) {
        WritePageAnsi(pagePath, page);
    } else if (!WritePageInCharset(pagePath, page, context.codePage)) {
        return 0;
    }

    // 3. The background image, unless it is an address.
    if (!IsURL(m_strBackgroundImage))
        CopyFileW(m_strBackgroundImage, folder + GetFileName(m_strBackgroundImage), FALSE);

    // 4. The Advanced CAPTCHA's script and its font.
    if (m_nCaptchaType == 2) {
        if (!WriteCaptchaScript(folder + u"gb_captcha.php", zurozev::php::BuildCaptchaScript(context, fontFile)))
            return 0;
        CString fonts;
        if (GetSpecialFolder(fonts, CSIDL_FONTS)) {
            fonts.TrimRight(u"\\/");
            const CString source = fonts + u"/" + fontFile;
            CopyFileW(source, folder + GetFileName(source), FALSE);
        }
    }

    // 5. The scripts the page loads, into their sub-folder.
    const CString scripts = folder + PrepareImagesFolder(folder, u"x.js");
    for (const char16_t* name : kScriptFiles)
        ExtractResourceToFile(name, u"JS", scripts);

    // 6. The mail library, which the page includes for every engine but PHP's mail function.
    if (m_nMailEngine != 0) {
        for (const char16_t* name : kMailFiles)
            ExtractResourceToFile(name, u"PHP", folder);
    }

    // 7. Published, with one word on what the site owner should still change.
    const CString warnings = PublishWarnings(*this);
    if (!warnings.IsEmpty())
        AfxMessageBox(warnings, MB_ICONWARNING);
    return 1;
}
