// vmxhost smoke: creates an object, calls each of its 41 slots once with plain arguments,
// prints what each answered and deletes the object.
#include "Command.h"
#include "Plugin.h"
#include "PluginName.h"
#include "IconFonts.h"
#include "PreviewCanvas.h"

#include "core/Archive.h"
#include "core/MemFile.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

// The start of a text on one line, line breaks shown as \r and \n.
std::string Quote(const CString& text)
{
    std::string s;
    for (char c : text.ToUtf8())
        s += c == '\n' ? std::string("\\n") : c == '\r' ? std::string("\\r") : std::string(1, c);
    // Measured after the line breaks were spelled out, so each counts as two characters. A text of
    // 60 stays whole; one of 61 is cut to 57 plus three dots, which is 60 again.
    if (s.size() > 60)
        s = s.substr(0, 57) + "...";
    return "\"" + s + "\"";
}

void Report(int slot, const char* name, const std::string& result)
{
    std::printf("%2d %-24s %s\n", slot, name, result.c_str());
}

// A fresh folder for CopyFiles, removed again when the run ends.
struct TempFolder {
    std::string path;
    TempFolder()
    {
        // mkdtemp writes the final name over the six X characters, so it needs a string it may
        // change. When it fails, path stays empty; the command tests for that, and the destructor
        // then removes nothing.
        std::string pattern = (std::filesystem::temp_directory_path() / "vmxhost-smoke-XXXXXX").string();
        if (mkdtemp(pattern.data()))
            path = pattern + "/";
    }
    ~TempFolder()
    {
        // With an error code remove_all reports trouble without throwing its filesystem error,
        // which must not leave a destructor.
        std::error_code ec;
        if (!path.empty())
            std::filesystem::remove_all(path, ec);
    }
};

} // namespace

VMX_HOST_COMMAND(RunSmoke, "smoke", "PLUGIN",
                 "create an object, call every slot once and delete it; PLUGIN is a name of the plug-in folder "
                 "(such as Zurozev) or a path")
{
    if (args.words.size() != 1)
        return vmxhost::UsageError("smoke", args.words.empty() ? "which plug-in?" : "one plug-in only");
    const std::string& word = args.words[0];
    std::string error;
    const std::string file = vmxhost::PluginFileOf(word, error);
    auto plugin = file.empty() ? nullptr : vmxhost::Plugin::Load(file, error);
    if (!plugin)
        return vmxhost::Fail(error);
    vmxhost::ObjectPtr object = plugin->CreateObject();
    if (!object)
        return vmxhost::Fail(word + ": the plug-in could not create an object");
    CVellumoExtension& o = *object;
    TempFolder publish;
    if (publish.path.empty())
        return vmxhost::Fail("cannot make a temporary publish folder in " +
                             std::filesystem::temp_directory_path().string() + ": " + vmxhost::SystemReason(errno));

    RECT rect{0, 0, 400, 300};
    CStringArray rows, resources, fonts;
    rows.Add(u"js|js");
    rows.Add(u"png|images");
    int width = 0, height = 0;

    Report(1, "GetVersion", std::to_string(o.GetVersion()));
    {
        // The stars draw from the host's icon font when it is there.
        std::string noFont;
        if (std::optional<vmxhost::ObjectSetup> setup = vmxhost::HostObjectSetup(noFont))
            vmxhost::RegisterIconFonts(*setup);
        const vmxhost::PreviewDrawing d = vmxhost::DrawPreview(o, 400, 300, false);
        int painted = 0;
        for (std::uint32_t p : d.pixels)
            painted += (p & 0xFFFFFF) != 0xFFFFFF;
        std::string changed;
        for (const std::string& c : d.changed)
            changed += (changed.empty() ? "; left changed: " : ", ") + c;
        Report(2, "Draw", "400 x 300 into a memory DC, " + std::to_string(painted) + " pixels painted" + changed);
    }
    o.Properties(nullptr);
    Report(3, "Properties", "called");
    Report(4, "GetHtml", Quote(o.GetHtml(u"")));
    Report(5, "GetHeaderHtml", Quote(o.GetHeaderHtml()));
    Report(6, "CopyFiles", std::to_string(o.CopyFiles(CString::FromUtf8(publish.path), u"")));
    o.Move(&rect);
    Report(7, "Move", "0,0,400,300");
    {
        CMemFile memory;
        CArchive archive(&memory, CArchive::store);
        o.Serialize(archive);
        archive.Close();
        Report(8, "Serialize", std::to_string(memory.GetLength()) + " bytes stored");
    }
    Report(9, "UseDIV", std::to_string(o.UseDIV()));
    o.GetMinimumSize(width, height);
    Report(10, "GetMinimumSize", std::to_string(width) + " x " + std::to_string(height));
    Report(11, "GetBkColor", Quote(o.GetBkColor()));
    Report(12, "GetBkImage", Quote(o.GetBkImage()));
    Report(13, "GetUniqueName", Quote(o.GetUniqueName()));
    o.SetUniqueName(u"object1");
    Report(14, "SetUniqueName", "object1");
    o.SetSiteStructure(u"<site><page name=\"index\"/></site>");
    Report(15, "SetSiteStructure", "one page");
    o.SetID(1);
    Report(16, "SetID", "1");
    Report(17, "IncludePngFix", std::to_string(o.IncludePngFix()));
    Report(18, "GetURLCount", std::to_string(o.GetURLCount()));
    Report(19, "GetURL", Quote(o.GetURL(0)));
    o.SetURL(0, u"http://localhost/");
    Report(20, "SetURL", "http://localhost/");
    Report(21, "GetStartofPageHTML", Quote(o.GetStartofPageHTML()));
    Report(22, "GetAssetCount", std::to_string(o.GetAssetCount()));
    Report(23, "GetAssetFileName", Quote(o.GetAssetFileName(0)));
    o.SetAssetFileName(0, u"");
    Report(24, "SetAssetFileName", "\"\"");
    Report(25, "GetDocumentReadyScript", Quote(o.GetDocumentReadyScript()));
    o.IncludeResource(resources);
    Report(26, "IncludeResource", std::to_string(resources.GetSize()) + " resources");
    Report(27, "GetTheme", Quote(o.GetTheme()));
    o.SetPublishFolders(rows);
    Report(28, "SetPublishFolders", "js|js, png|images");
    o.SetStyleSheet(u"");
    Report(29, "SetStyleSheet", "\"\"");
    o.SetRootFolder(CString::FromUtf8(publish.path));
    Report(30, "SetRootFolder", publish.path);
    o.SetSharedFolder(CString::FromUtf8(publish.path));
    Report(31, "SetSharedFolder", publish.path);
    Report(32, "GetBeginOfBodyHTML", Quote(o.GetBeginOfBodyHTML()));
    Report(33, "GetEndOfBodyHTML", Quote(o.GetEndOfBodyHTML()));
    Report(34, "GetCSS", Quote(o.GetCSS()));
    o.IncludeFonts(fonts);
    Report(35, "IncludeFonts", std::to_string(fonts.GetSize()) + " fonts");
    Report(36, "GetDisplayMode", std::to_string(o.GetDisplayMode()));
    o.LoadBreakpointData(0, 0);
    Report(37, "LoadBreakpointData", "0, 0");
    Report(38, "GetBreakPointCSS", Quote(o.GetBreakPointCSS(0, 400, 300, 0)));
    o.SetFontLibraryFolder(u"", u"");
    Report(39, "SetFontLibraryFolder", "\"\", \"\"");
    Report(40, "GetFontLibrary", Quote(o.GetFontLibrary()));
    object.reset();
    Report(0, "destructor", "called");
    std::printf("smoke: all 41 slots called\n");
    return 0;
}
