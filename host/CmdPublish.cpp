// vmxhost publish: the project's page as "index.php" (every object's head markup, style rules and
// markup, with $ID$ replaced by the object's name) and whatever each object's CopyFiles writes.
#include "Command.h"
#include "PluginName.h"
#include "ObjectSetup.h"
#include "Project.h"
#include "ReviewStores.h"

#include "core/MessageBox.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The plug-in whose page writes the review store, and the one whose summary counts it.
const char* const kReviewPlugin = "Zurozev";
const char* const kSummaryPlugin = "Verdicta";

// The name that stands for $ID$: the plug-in's toolbar text and the object's id ("Zurozev1"),
// which is also valid in a CSS selector, as a bare number is not.
std::string ObjectName(const vmxhost::OpenProject::Object& object)
{
    std::string name;
    for (char c : object.plugin->ToolbarText().ToUtf8())
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))
            name += c;
    return (name.empty() ? std::string("Object") : name) + std::to_string(object.entry->id);
}

// Replace works in place, so it is given a copy and the object's text stays as it was. With the
// name "Zurozev1", "$ID$_box" becomes "Zurozev1_box", wherever it occurs in the text.
std::string WithId(const CString& text, const std::string& name)
{
    CString s = text;
    s.Replace(u"$ID$", CString::FromUtf8(name));
    return s.ToUtf8();
}

// Goes through the text once and appends to a new string, so the ampersand of a replacement is not
// itself replaced again. Quotation marks pass unchanged: the result fits between tags, as in the
// title, but not inside an attribute.
std::string HtmlText(const std::string& text)
{
    std::string out;
    for (char c : text) {
        if (c == '&')
            out += "&amp;";
        else if (c == '<')
            out += "&lt;";
        else if (c == '>')
            out += "&gt;";
        else
            out += c;
    }
    return out;
}

// What one object adds to the page, with its name already filled in. The pieces are kept apart
// because they go to three different places.
struct Part {
    std::string name;
    RECT rect;
    std::string html, head, css;
};

std::string PageText(const std::string& title, const std::vector<Part>& parts)
{
    std::string page =
        "<!DOCTYPE html>\r\n<html>\r\n<head>\r\n<meta charset=\"utf-8\">\r\n<title>" + HtmlText(title) + "</title>\r\n";
    for (const Part& p : parts)
        page += p.head;
    page += "<style>\r\nbody\r\n{\r\n   margin: 0;\r\n}\r\n";
    for (const Part& p : parts)
        page += p.css;
    page += "</style>\r\n</head>\r\n<body>\r\n";
    for (const Part& p : parts) {
        const RECT& r = p.rect;
        // In a wider type: a difference of two ints need not fit one.
        const long long width = static_cast<long long>(r.right) - r.left;
        const long long height = static_cast<long long>(r.bottom) - r.top;
        page += "<div id=\"wb_" + p.name + "\" style=\"position:absolute;left:" + std::to_string(r.left) +
                "px;top:" + std::to_string(r.top) + "px;width:" + std::to_string(width) +
                "px;height:" + std::to_string(height) + "px;\">\r\n" + p.html + "\r\n</div>\r\n";
    }
    page += "</body>\r\n</html>\r\n";
    return page;
}

} // namespace

VMX_HOST_COMMAND(RunPublish, "publish", "PROJECT FOLDER",
                 "publish the project into FOLDER: index.php with every object's markup, head markup and "
                 "style rules, and the files each object writes")
{
    const std::vector<std::string>& words = args.words;
    if (words.size() != 2)
        return vmxhost::UsageError("publish", words.size() < 2 ? "which project and folder?" : "too many arguments");
    const std::string projectPath = words[0];
    std::string folder = words[1];
    if (folder.empty())
        return vmxhost::UsageError("publish", "the folder is empty");
    if (folder.back() != '/')
        folder += '/';

    std::string error;
    const std::optional<vmxhost::ObjectSetup> setup = vmxhost::HostObjectSetup(error);
    if (!setup)
        return vmxhost::Fail(error);
    std::unique_ptr<vmxhost::OpenProject> project;
    try {
        project = vmxhost::OpenProject::Open(projectPath);
    } catch (const vmxhost::ProjectError& e) {
        return vmxhost::Fail(e.what());
    }
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec || !fs::is_directory(folder))
        return vmxhost::Fail("cannot create the folder " + folder + (ec ? ": " + ec.message() : ""));

    // Errors are shown as they come; warnings are gathered, with the host's own, into the one
    // message box that ends publishing.
    std::vector<std::string> messages, warnings;
    VmxMessageBoxSink previous = VmxSetMessageBoxSink([&messages, &warnings](const VmxMessageBox& box) {
        if ((box.type & 0xF0) == MB_ICONWARNING) {
            warnings.push_back(box.text.ToUtf8());
        } else {
            std::fprintf(stderr, "message box: %s\n", box.text.ToUtf8().c_str());
            messages.push_back(box.text.ToUtf8());
        }
        return IDOK;
    });
    struct RestoreSink {
        VmxMessageBoxSink sink;
        const std::vector<std::string>& warnings;
        ~RestoreSink()
        {
            VmxSetMessageBoxSink(sink);
            std::string text;
            for (const std::string& w : warnings)
                text += (text.empty() ? "" : "\n\n") + w;
            if (!text.empty())
                AfxMessageBox(CString::FromUtf8(text), MB_ICONWARNING);
        }
    } restore{previous, warnings};

    std::vector<Part> parts;
    std::vector<vmxhost::PageStore> writers, summaries;
    for (auto& object : project->Objects()) {
        const std::string name = ObjectName(object);
        std::printf("publishing %s (%s)\n", name.c_str(), object.entry->plugin.c_str());
        std::fflush(stdout);
        CVellumoExtension& ext = *object.object;
        vmxhost::SetUpObject(ext, *setup);
        parts.push_back({name, object.entry->rect, WithId(ext.GetHtml(u""), name), WithId(ext.GetHeaderHtml(), name),
                         WithId(ext.GetCSS(), name)});
        messages.clear();
        if (ext.CopyFiles(CString::FromUtf8(folder), u"") != 1) {
            std::string why;
            for (const std::string& m : messages)
                why += (why.empty() ? ": " : "; ") + m;
            return vmxhost::Fail("publishing " + name + " into " + folder + " failed" + why);
        }
    }
    // The stores are read from the sheets only where a summary may count one of them. A project
    // may name a plug-in "Verdicta" or "Verdicta.vmx".
    auto pluginOf = [](const auto& object) { return vmxhost::PluginName(object.entry->plugin); };
    const auto& objects = project->Objects();
    if (std::any_of(objects.begin(), objects.end(), [&](const auto& o) { return pluginOf(o) == kSummaryPlugin; })) {
        for (auto& object : objects) {
            const std::string plugin = pluginOf(object);
            if (plugin == kReviewPlugin || plugin == kSummaryPlugin)
                (plugin == kReviewPlugin ? writers : summaries)
                    .push_back({ObjectName(object), vmxhost::ReadReviewStore(*object.object)});
        }
        for (const std::string& warning : vmxhost::SummaryStoreWarnings(writers, summaries))
            warnings.push_back(warning);
    }

    const std::string index = folder + "index.php";
    const std::string title = fs::path(projectPath).stem().string();
    {
        errno = 0;
        std::ofstream out(index, std::ios::binary | std::ios::trunc);
        out << PageText(title, parts);
        out.close();
        if (!out)
            return vmxhost::Fail("cannot write " + index + ": " + vmxhost::SystemReason(errno));
    }
    std::printf("published %zu object%s into %s\n", parts.size(), parts.size() == 1 ? "" : "s", folder.c_str());
    return 0;
}
