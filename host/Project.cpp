#include "Project.h"

#include "HostFolders.h"
#include "PluginName.h"

#include "core/Archive.h"
#include "core/Exception.h"
#include "core/MemFile.h"

#include <nlohmann/json.hpp>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vmxhost {

// Keys keep their order, so the file reads plugin, id, rect, archive.
using json = nlohmann::ordered_json;

namespace {

constexpr const char* kFormat = "vmxhost-project";
constexpr int kFormatVersion = 1;
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
// The coordinates a page of the designer holds, in pixels. Within them every width, height and
// sum of a rectangle fits an int.
constexpr long long kMaxCoordinate = 1000000;

[[noreturn]] void ThrowFor(const std::string& path, const std::string& what)
{
    throw ProjectError(path + ": " + what);
}

// The value of `key` in `object` as the JSON type `type`, or a clear error.
const json& Member(const json& object, const char* key, json::value_t type, const std::string& where)
{
    auto it = object.find(key);
    if (it == object.end())
        throw ProjectError(where + " has no \"" + key + "\"");
    bool ok =
        it->type() == type || (type == json::value_t::number_integer && it->type() == json::value_t::number_unsigned);
    if (!ok)
        throw ProjectError(where + ": \"" + key + "\" has the wrong type");
    return *it;
}

// What a file type is called in a message.
std::string KindOf(mode_t mode)
{
    if (S_ISDIR(mode))
        return "a folder";
    if (S_ISFIFO(mode))
        return "a FIFO";
    if (S_ISSOCK(mode))
        return "a socket";
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return "a device";
    return "not a regular file";
}

std::string FolderOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// The file a save writes: `path` itself, or the file the link `path` leads to. Empty, with
// `error` set, for a link that leads nowhere.
std::string WriteTarget(const std::string& path, std::string& error)
{
    struct stat st {};
    if (lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
        return path;
    char* resolved = realpath(path.c_str(), nullptr);
    if (!resolved) {
        error = std::string("the link leads to no file: ") + std::strerror(errno);
        return std::string();
    }
    std::string target = resolved;
    std::free(resolved);
    return target;
}

int IntMember(const json& object, const char* key, const std::string& where)
{
    const json& v = Member(object, key, json::value_t::number_integer, where);
    long long n = v.get<long long>();
    if (v.type() == json::value_t::number_unsigned && v.get<unsigned long long>() > 0x7FFFFFFFull)
        throw ProjectError(where + ": \"" + key + "\" is out of range");
    if (n < -0x80000000LL || n > 0x7FFFFFFFLL)
        throw ProjectError(where + ": \"" + key + "\" is out of range");
    return int(n);
}

// A rectangle that a page holds: every side within the page's range, right not left of left and
// bottom not above top.
void CheckRect(const RECT& r, const std::string& where)
{
    const std::pair<const char*, long long> sides[] = {
        {"left", r.left}, {"top", r.top}, {"right", r.right}, {"bottom", r.bottom}};
    for (const auto& [name, value] : sides)
        if (value < -kMaxCoordinate || value > kMaxCoordinate)
            throw ProjectError(where + ": \"" + name + "\" is " + std::to_string(value) + ", outside the page (" +
                               std::to_string(-kMaxCoordinate) + " to " + std::to_string(kMaxCoordinate) + ")");
    if (r.right < r.left || r.bottom < r.top)
        throw ProjectError(where + ": right and bottom must not be left of left or above top");
}

} // namespace

std::string Base64Encode(const std::vector<BYTE>& bytes)
{
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (size_t i = 0; i < bytes.size(); i += 3) {
        std::uint32_t n = std::uint32_t(bytes[i]) << 16;
        if (i + 1 < bytes.size())
            n |= std::uint32_t(bytes[i + 1]) << 8;
        if (i + 2 < bytes.size())
            n |= bytes[i + 2];
        out += kAlphabet[(n >> 18) & 63];
        out += kAlphabet[(n >> 12) & 63];
        out += i + 1 < bytes.size() ? kAlphabet[(n >> 6) & 63] : '=';
        out += i + 2 < bytes.size() ? kAlphabet[n & 63] : '=';
    }
    return out;
}

std::vector<BYTE> Base64Decode(const std::string& text)
{
    if (text.size() % 4 != 0)
        throw ProjectError("base64 text of a length that is not a multiple of 4");
    std::vector<BYTE> out;
    out.reserve(text.size() / 4 * 3);
    for (size_t i = 0; i < text.size(); i += 4) {
        std::uint32_t n = 0;
        int pad = 0;
        for (size_t k = 0; k < 4; ++k) {
            char c = text[i + k];
            int v;
            if (c == '=' && i + 4 == text.size() && k >= 2 && (k == 3 || text[i + 3] == '=')) {
                v = 0;
                ++pad;
            } else if (const char* p = c ? std::strchr(kAlphabet, c) : nullptr) {
                if (pad)
                    throw ProjectError("base64 text with data after its padding");
                v = int(p - kAlphabet);
            } else {
                throw ProjectError("base64 text with a character outside its alphabet");
            }
            n = (n << 6) | std::uint32_t(v);
        }
        out.push_back(BYTE(n >> 16));
        if (pad < 2)
            out.push_back(BYTE(n >> 8));
        if (pad < 1)
            out.push_back(BYTE(n));
    }
    return out;
}

void CheckProjectFile(const std::string& path)
{
    struct stat st {};
    if (stat(path.c_str(), &st) != 0)
        ThrowFor(path, std::string("cannot open the project: ") + std::strerror(errno));
    if (!S_ISREG(st.st_mode))
        ThrowFor(path, "the project is " + KindOf(st.st_mode) + ", not a file");
}

std::string CheckProjectWritable(const std::string& path)
{
    std::string error;
    const std::string target = WriteTarget(path, error);
    if (target.empty())
        ThrowFor(path, "cannot write the project: " + error);
    struct stat st {};
    if (stat(target.c_str(), &st) == 0) {
        if (!S_ISREG(st.st_mode))
            ThrowFor(path, "cannot write the project: it is " + KindOf(st.st_mode) + ", not a file");
        if (access(target.c_str(), W_OK) != 0)
            ThrowFor(path, std::string("cannot write the project: ") + std::strerror(errno));
        return target;
    }
    if (errno != ENOENT)
        ThrowFor(path, std::string("cannot write the project: ") + std::strerror(errno));
    const std::string folder = FolderOf(target);
    if (access(folder.c_str(), W_OK | X_OK) != 0)
        ThrowFor(path, "cannot create the project in the folder " + folder + ": " + std::strerror(errno));
    return target;
}

Project LoadProject(const std::string& path)
{
    CheckProjectFile(path);
    std::ifstream in(path, std::ios::binary);
    if (!in)
        ThrowFor(path, std::string("cannot open the project: ") + std::strerror(errno));
    std::string text;
    try {
        text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    } catch (const std::exception&) {
        ThrowFor(path, std::string("cannot read the project: ") + std::strerror(errno));
    }
    if (in.bad())
        ThrowFor(path, std::string("cannot read the project: ") + std::strerror(errno));
    json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded())
        ThrowFor(path, "not a JSON document");
    if (!doc.is_object())
        ThrowFor(path, "the project is not a JSON object");
    Project project;
    try {
        if (Member(doc, "format", json::value_t::string, "the project").get<std::string>() != kFormat)
            throw ProjectError("not a vmxhost project");
        if (IntMember(doc, "version", "the project") != kFormatVersion)
            throw ProjectError("a project of an unknown version");
        std::set<int> ids;
        for (const json& o : Member(doc, "objects", json::value_t::array, "the project")) {
            std::string where = "entry " + std::to_string(project.objects.size() + 1) + " of \"objects\"";
            if (!o.is_object())
                throw ProjectError(where + " is not a JSON object");
            ProjectObject obj;
            obj.plugin = Member(o, "plugin", json::value_t::string, where).get<std::string>();
            if (PluginName(obj.plugin).empty())
                throw ProjectError(where + ": \"plugin\" is \"" + obj.plugin +
                                   "\", which is not a plug-in's name; a project names its plug-ins by name only, "
                                   "such as \"Zurozev\", never by a path");
            obj.id = IntMember(o, "id", where);
            if (!ids.insert(obj.id).second)
                throw ProjectError(where + " repeats the id " + std::to_string(obj.id));
            const json& r = Member(o, "rect", json::value_t::object, where);
            obj.rect.left = IntMember(r, "left", where + " rect");
            obj.rect.top = IntMember(r, "top", where + " rect");
            obj.rect.right = IntMember(r, "right", where + " rect");
            obj.rect.bottom = IntMember(r, "bottom", where + " rect");
            CheckRect(obj.rect, where + " rect");
            try {
                obj.archive = Base64Decode(Member(o, "archive", json::value_t::string, where).get<std::string>());
            } catch (const ProjectError& e) {
                throw ProjectError(where + ": archive: " + e.what());
            }
            project.objects.push_back(std::move(obj));
        }
    } catch (const ProjectError& e) {
        ThrowFor(path, e.what());
    }
    return project;
}

namespace {

// Writes all of `text` to `fd`; the system's reason when that fails, else "".
std::string WriteAll(int fd, const std::string& text)
{
    for (size_t done = 0; done < text.size();) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return std::strerror(n < 0 ? errno : EIO);
        done += size_t(n);
    }
    return std::string();
}

// Rewrites the file that exists at `path` with `text`, in place.
void RewriteInPlace(const std::string& path, const std::string& text)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    if (fd < 0)
        ThrowFor(path, std::string("cannot write the project: ") + std::strerror(errno));
    std::string why = WriteAll(fd, text);
    if (::close(fd) != 0 && why.empty())
        why = std::strerror(errno);
    if (!why.empty())
        ThrowFor(path, "cannot write the project: " + why);
}

} // namespace

void SaveProject(const Project& project, const std::string& path)
{
    json objects = json::array();
    for (const ProjectObject& o : project.objects) {
        objects.push_back(
            {{"plugin", o.plugin},
             {"id", o.id},
             {"rect", {{"left", o.rect.left}, {"top", o.rect.top}, {"right", o.rect.right}, {"bottom", o.rect.bottom}}},
             {"archive", Base64Encode(o.archive)}});
    }
    json doc = {{"format", kFormat}, {"version", kFormatVersion}, {"objects", objects}};
    std::string text = doc.dump(2) + "\n";

    const std::string target = CheckProjectWritable(path);
    struct stat st {};
    const bool exists = stat(target.c_str(), &st) == 0;
    const std::string folder = FolderOf(target);
    if (access(folder.c_str(), W_OK | X_OK) != 0) {
        // The folder takes no new file: the file the user may write is rewritten in place.
        RewriteInPlace(target, text);
        return;
    }
    // A new name beside the target, with the target's permissions (a new file gets the usual
    // ones), renamed over it once it is whole.
    std::string temp;
    int fd = -1;
    for (int attempt = 0; fd < 0 && attempt < 100; ++attempt) {
        temp = target + ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(attempt);
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST)
            break;
    }
    if (fd < 0)
        ThrowFor(temp, std::string("cannot create the file: ") + std::strerror(errno));
    if (exists)
        ::fchmod(fd, st.st_mode & 07777);
    const std::string why = WriteAll(fd, text);
    if (::close(fd) != 0 && why.empty()) {
        const int err = errno;
        ::unlink(temp.c_str());
        ThrowFor(temp, std::string("cannot write the file: ") + std::strerror(err));
    }
    if (!why.empty()) {
        ::unlink(temp.c_str());
        ThrowFor(temp, "cannot write the file: " + why);
    }
    if (std::rename(temp.c_str(), target.c_str()) != 0) {
        int err = errno;
        ::unlink(temp.c_str());
        ThrowFor(path, std::string("cannot replace the project: ") + std::strerror(err));
    }
}

namespace {

// The class library's exception as a message, deleted once read.
std::string Describe(CException* e)
{
    CString message;
    std::string text = e->GetErrorMessage(message) ? message.ToUtf8() : std::string("an error of the class library");
    e->Delete();
    return text;
}

std::string ObjectName(const ProjectObject& o)
{
    return "object " + std::to_string(o.id) + " (" + o.plugin + ")";
}

} // namespace

std::vector<BYTE> StoreObject(CVellumoExtension& object)
{
    try {
        CMemFile file;
        CArchive ar(&file, CArchive::store);
        object.Serialize(ar);
        ar.Close();
        std::vector<BYTE> bytes(size_t(file.GetLength()));
        file.SeekToBegin();
        if (!bytes.empty() && file.Read(bytes.data(), UINT(bytes.size())) != bytes.size())
            throw ProjectError("its archive could not be read back from memory");
        return bytes;
    } catch (CException* e) {
        throw ProjectError("its settings cannot be stored: " + Describe(e));
    }
}

void LoadObject(CVellumoExtension& object, const std::vector<BYTE>& archive)
{
    std::vector<BYTE> copy = archive;
    BYTE none = 0;
    try {
        CMemFile file(copy.empty() ? &none : copy.data(), UINT(copy.size()));
        CArchive ar(&file, CArchive::load);
        object.Serialize(ar);
        ar.Close();
        if (file.GetPosition() != file.GetLength())
            throw ProjectError("its archive holds " + std::to_string(file.GetLength() - file.GetPosition()) +
                               " bytes after the settings that the plug-in did not read");
    } catch (CException* e) {
        throw ProjectError("its settings cannot be loaded: " + Describe(e));
    }
}

const Plugin& OpenProject::PluginFor(const std::string& file)
{
    for (const auto& p : m_plugins)
        if (p->Path() == file)
            return *p;
    std::string error;
    std::unique_ptr<Plugin> plugin = Plugin::Load(file, error);
    if (!plugin)
        throw ProjectError(error);
    m_plugins.push_back(std::move(plugin));
    return *m_plugins.back();
}

void OpenProject::AddObject(ProjectObject& entry, const std::string& file, bool loadArchive)
{
    try {
        const Plugin& plugin = PluginFor(file);
        ObjectPtr object = plugin.CreateObject();
        if (!object)
            throw ProjectError("the plug-in could not create an object");
        object->SetID(entry.id);
        object->Move(&entry.rect);
        if (loadArchive)
            LoadObject(*object, entry.archive);
        m_objects.push_back({&entry, &plugin, std::move(object)});
    } catch (const ProjectError& e) {
        throw ProjectError(ObjectName(entry) + ": " + e.what());
    }
}

std::unique_ptr<OpenProject> OpenProject::Open(const std::string& path)
{
    std::unique_ptr<OpenProject> open(new OpenProject);
    open->m_project = LoadProject(path);
    // Every name is found before the first plug-in loads: a project that names an unknown
    // plug-in runs no plug-in's code at all.
    std::vector<std::string> files;
    for (const ProjectObject& entry : open->m_project.objects) {
        std::string error;
        files.push_back(NamedPluginFile(entry.plugin, error));
        if (files.back().empty())
            ThrowFor(path, ObjectName(entry) + ": " + error);
    }
    try {
        for (size_t i = 0; i < files.size(); ++i)
            open->AddObject(open->m_project.objects[i], files[i], true);
    } catch (const ProjectError& e) {
        ThrowFor(path, e.what());
    }
    return open;
}

std::unique_ptr<OpenProject> OpenProject::Create(const std::vector<std::string>& plugins)
{
    std::unique_ptr<OpenProject> open(new OpenProject);
    std::vector<std::string> files;
    // New objects sit one below the other, each 400 x 300 pixels.
    for (size_t i = 0; i < plugins.size(); ++i) {
        const std::string& word = plugins[i];
        ProjectObject entry;
        entry.plugin = PluginName(std::filesystem::path(word).filename().string());
        entry.id = int(i) + 1;
        entry.rect = RECT{0, LONG(i) * 300, 400, LONG(i + 1) * 300};
        std::string error;
        std::string file = PluginFileOf(word, error);
        if (!file.empty() && word.find('/') != std::string::npos) {
            // The project will find the plug-in by its name: the path must be that plug-in.
            std::string named = NamedPluginFile(entry.plugin, error);
            std::error_code ec;
            if (named.empty() || !std::filesystem::equivalent(file, named, ec)) {
                error = word + " is not the plug-in " + entry.plugin + ".vmx of the plug-in folder " + PluginFolder() +
                        ", and a project names its plug-ins by name (give --plugins FOLDER)";
                file.clear();
            }
        }
        if (file.empty())
            throw ProjectError("object " + std::to_string(entry.id) + " (" + word + "): " + error);
        files.push_back(file);
        open->m_project.objects.push_back(std::move(entry));
    }
    for (size_t i = 0; i < files.size(); ++i)
        open->AddObject(open->m_project.objects[i], files[i], false);
    return open;
}

void OpenProject::Save(const std::string& path)
{
    try {
        for (Object& o : m_objects) {
            try {
                o.entry->archive = StoreObject(*o.object);
            } catch (const ProjectError& e) {
                throw ProjectError(ObjectName(*o.entry) + ": " + e.what());
            }
        }
    } catch (const ProjectError& e) {
        ThrowFor(path, e.what());
    }
    SaveProject(m_project, path);
}

} // namespace vmxhost
