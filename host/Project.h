// The host's project file, a JSON file that lists the page's objects (plug-in, id, rectangle and
// settings archive as base64), and the project opened live: each plug-in loaded once, each object
// created by its plug-in and loaded from its archive through Serialize.
#pragma once
#include "Plugin.h"

#include "core/WinTypes.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace vmxhost {

struct ProjectObject {
    std::string plugin; // the plug-in's name ("Zurozev"), never a path
    int id = 0;
    RECT rect;
    std::vector<BYTE> archive;
};

struct Project {
    std::vector<ProjectObject> objects;
};

// A project that cannot be read, parsed, opened or written; the message says which and why.
class ProjectError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Refuses a project path that is not a regular file or a link to one (a folder, a FIFO, a device,
// nothing at all) before anything opens it: a FIFO would block the read, a folder fails in it.
void CheckProjectFile(const std::string& path);
// Refuses, before anything is changed, a project this user may not write at `path`: a file (or a
// link's target) that is read-only for the user, or a new file in a folder the user cannot write.
// Returns the file that a save writes: the path, or a link's target.
std::string CheckProjectWritable(const std::string& path);

// Refuses a path that CheckProjectFile refuses; a rectangle outside the range a page holds is an
// error too.
Project LoadProject(const std::string& path);
// Writes the project at `path`, or at the target of the link `path` is (the link stays). Where
// the folder allows it, a temporary file beside the target, with the target's permissions, is
// renamed over it, so a failed save loses nothing; a writable file in a folder the user cannot
// write is rewritten in place. Refused with nothing changed where CheckProjectWritable refuses.
void SaveProject(const Project& project, const std::string& path);

std::string Base64Encode(const std::vector<BYTE>& bytes);
// Throws ProjectError on a character outside the alphabet, misplaced padding or a bad length.
std::vector<BYTE> Base64Decode(const std::string& text);

// A project with live objects. Objects go back to their plug-ins before the plug-ins unload.
class OpenProject {
public:
    struct Object {
        ProjectObject* entry;
        const Plugin* plugin;
        ObjectPtr object;
    };

    // Creates each object, gives it its id and rectangle and loads it from its archive. Every
    // plug-in's name is found in the plug-in folder before any plug-in is loaded.
    static std::unique_ptr<OpenProject> Open(const std::string& path);
    // A project of new objects with their default settings, ids 1, 2, ... in the given order.
    // Each plug-in is a name or a path (see PluginFileOf); the project stores its name, so a path
    // must be the plug-in of that name in the plug-in folder.
    static std::unique_ptr<OpenProject> Create(const std::vector<std::string>& plugins);

    std::vector<Object>& Objects() { return m_objects; }
    // Stores every object back into its archive through Serialize, then writes the file.
    void Save(const std::string& path);

private:
    OpenProject() = default;
    const Plugin& PluginFor(const std::string& file);
    void AddObject(ProjectObject& entry, const std::string& file, bool loadArchive);

    Project m_project;
    std::vector<std::unique_ptr<Plugin>> m_plugins; // declared before the objects: they outlive them
    std::vector<Object> m_objects;
};

// The archive an object's Serialize writes; the object loaded from bytes (the whole archive must
// be read). Both turn the class library's exceptions into ProjectError.
std::vector<BYTE> StoreObject(CVellumoExtension& object);
void LoadObject(CVellumoExtension& object, const std::vector<BYTE>& archive);

} // namespace vmxhost
