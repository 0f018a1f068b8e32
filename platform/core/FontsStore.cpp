#include "core/FontsStore.h"

#include "core/DesktopFonts.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fontconfig/fontconfig.h>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string Env(const char* name)
{
    const char* v = std::getenv(name);
    return v && *v ? std::string(v) : std::string();
}

std::string BaseDir(const char* xdgVar, const char* homeSuffix)
{
    std::string dir = Env(xdgVar);
    if (dir.empty()) {
        std::string home = Env("HOME");
        dir = (home.empty() ? std::string("/tmp") : home) + homeSuffix;
    }
    return dir;
}

std::string FileUtf8()
{
    std::string f = Env("VMX_FONTS_FILE");
    return f.empty() ? BaseDir("XDG_CONFIG_HOME", "/.config") + "/vmx/fonts.txt" : f;
}

std::string FolderUtf8()
{
    std::string d = Env("VMX_FONTS_DIR");
    return d.empty() ? BaseDir("XDG_DATA_HOME", "/.local/share") + "/vmx/fonts" : d;
}

bool Exists(const std::string& path)
{
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

void MakeDirs(const std::string& path)
{
    for (size_t i = 1; i <= path.size(); ++i)
        if (i == path.size() || path[i] == '/')
            ::mkdir(path.substr(0, i).c_str(), 0777);
}

std::string Lower(std::string s)
{
    for (char& c : s)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    return s;
}

std::string BaseName(const std::string& path)
{
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string FcString(FcPattern* p, const char* object)
{
    FcChar8* v = nullptr;
    return FcPatternGetString(p, object, 0, &v) == FcResultMatch && v ? reinterpret_cast<char*>(v) : "";
}

// Usual Windows faces and the file names Windows keeps them under.
const std::pair<const char*, const char*> kWindowsFaces[] = {
    {"Arial", "arial.ttf"},     {"Comic Sans MS", "comic.ttf"},   {"Courier New", "cour.ttf"},
    {"Georgia", "georgia.ttf"}, {"Impact", "impact.ttf"},         {"Segoe UI", "segoeui.ttf"},
    {"Tahoma", "tahoma.ttf"},   {"Times New Roman", "times.ttf"}, {"Trebuchet MS", "trebuc.ttf"},
    {"Verdana", "verdana.ttf"},
};

struct Built {
    std::map<std::string, std::string> rows;  // "Face (TrueType)" -> link name
    std::map<std::string, std::string> links; // link name -> real file
};

void AddInstalledFonts(Built& b)
{
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FONTFORMAT, reinterpret_cast<const FcChar8*>("TrueType"));
    FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, FC_STYLE, FC_FULLNAME, FC_FILE, nullptr);
    FcFontSet* set = FcFontList(nullptr, pattern, objects);
    std::vector<std::pair<std::string, std::string>> found;
    for (int i = 0; set && i < set->nfont; ++i) {
        std::string file = FcString(set->fonts[i], FC_FILE);
        std::string name = FcString(set->fonts[i], FC_FULLNAME);
        if (name.empty()) {
            std::string style = FcString(set->fonts[i], FC_STYLE);
            name = FcString(set->fonts[i], FC_FAMILY);
            if (!style.empty() && style != "Regular" && style != "Book")
                name += " " + style;
        }
        if (!file.empty() && !name.empty())
            found.emplace_back(file, name);
    }
    // Sorted by file so that the same machine always builds the same rows.
    std::sort(found.begin(), found.end());
    for (const auto& [file, name] : found) {
        std::string link = Lower(BaseName(file));
        if (b.links.count(link) && b.links[link] != file)
            continue;
        b.links[link] = file;
        b.rows.emplace(name + " (TrueType)", link);
    }
    if (set)
        FcFontSetDestroy(set);
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
}

void AddWindowsFaces(Built& b)
{
    for (const auto& [face, winFile] : kWindowsFaces) {
        std::string row = std::string(face) + " (TrueType)";
        if (b.rows.count(row))
            continue;
        FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(face));
        FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        FcResult result = FcResultNoMatch;
        FcPattern* match = FcFontMatch(nullptr, pattern, &result);
        std::string file = match ? FcString(match, FC_FILE) : "";
        if (!file.empty() && !b.links.count(winFile)) {
            b.links[winFile] = file;
            b.rows.emplace(row, winFile);
        }
        if (match)
            FcPatternDestroy(match);
        FcPatternDestroy(pattern);
    }
}

bool BuildStore(const std::string& filePath, const std::string& folder)
{
    if (!FcInit())
        return false;
    VmxRegisterDesktopFonts();
    Built b;
    AddInstalledFonts(b);
    AddWindowsFaces(b);

    // The folder is built beside its final place and renamed, so that processes that build the
    // store at the same time never see half a folder.
    if (!Exists(folder)) {
        MakeDirs(folder.substr(0, folder.rfind('/')));
        std::string temp = folder + ".tmp" + std::to_string(::getpid());
        MakeDirs(temp);
        for (const auto& [link, target] : b.links)
            if (::symlink(target.c_str(), (temp + "/" + link).c_str()) != 0)
                return false;
        if (::rename(temp.c_str(), folder.c_str()) != 0) {
            for (const auto& [link, target] : b.links)
                ::unlink((temp + "/" + link).c_str());
            ::rmdir(temp.c_str());
        }
    }
    if (Exists(filePath))
        return true;
    std::vector<std::pair<std::string, std::string>> rows(b.rows.begin(), b.rows.end());
    std::sort(rows.begin(), rows.end(), [](const auto& x, const auto& y) { return Lower(x.first) < Lower(y.first); });
    MakeDirs(filePath.substr(0, filePath.rfind('/')));
    std::string temp = filePath + ".tmp" + std::to_string(::getpid());
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        for (const auto& [name, file] : rows)
            out << name << '=' << file << '\n';
        if (!out)
            return false;
    }
    return ::rename(temp.c_str(), filePath.c_str()) == 0;
}

} // namespace

CString VmxFontsFile()
{
    return CString::FromUtf8(FileUtf8());
}
CString VmxFontsFolder()
{
    return CString::FromUtf8(FolderUtf8());
}

BOOL VmxEnsureFontsStore()
{
    std::string file = FileUtf8();
    if (Exists(file) && Exists(FolderUtf8()))
        return TRUE;
    return BuildStore(file, FolderUtf8()) ? TRUE : FALSE;
}

std::vector<VmxFontRow> VmxReadFontRows()
{
    std::vector<VmxFontRow> rows;
    std::ifstream in(FileUtf8(), std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        size_t eq = line.find('=');
        if (line.empty() || line[0] == '#' || line[0] == ';' || eq == std::string::npos)
            continue;
        rows.push_back({CString::FromUtf8(line.substr(0, eq)), CString::FromUtf8(line.substr(eq + 1))});
    }
    return rows;
}
