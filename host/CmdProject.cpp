// vmxhost new, list and save: create a project of new objects, list a project's objects, and
// open a project and save it again (each object loaded from its archive and stored back).
#include "Command.h"
#include "Project.h"

#include <cstdio>
#include <filesystem>
#include <vector>

namespace {

// Three commands share this way of turning a project error into the program's failure result.
// Creating and saving go through OpenProject, which holds live objects, while listing reads the
// stored entries with LoadProject and needs their data alone. In all three the project work sits
// inside one try block, and the success line is printed after the work is done, so an error on the
// way skips it.
int Failure(const vmxhost::ProjectError& e)
{
    return vmxhost::Fail(e.what());
}

} // namespace

VMX_HOST_COMMAND(RunNew, "new", "PROJECT PLUGIN...",
                 "create a project with one new object per plug-in named (a name of the plug-in folder, "
                 "such as Zurozev, or a path into it), ids 1, 2, ... in that order; the project stores "
                 "each plug-in's name")
{
    const std::vector<std::string>& words = args.words;
    if (words.size() < 2)
        return vmxhost::UsageError("new", words.empty() ? "which project?" : "which plug-ins?");
    const std::string& path = words[0];
    std::error_code ec;
    if (std::filesystem::exists(std::filesystem::symlink_status(path, ec)))
        return vmxhost::Fail(path + ": the project exists already; nothing was written");
    try {
        vmxhost::CheckProjectWritable(path);
        auto project = vmxhost::OpenProject::Create(std::vector<std::string>(words.begin() + 1, words.end()));
        project->Save(path);
        std::printf("created %s with %zu object%s\n", path.c_str(), project->Objects().size(),
                    project->Objects().size() == 1 ? "" : "s");
    } catch (const vmxhost::ProjectError& e) {
        return Failure(e);
    }
    return 0;
}

VMX_HOST_COMMAND(RunList, "list", "PROJECT", "list a project's objects: id, plug-in, rectangle, archive size")
{
    if (args.words.size() != 1)
        return vmxhost::UsageError("list", args.words.empty() ? "which project?" : "one project only");
    try {
        // The size printed for an object is the length of its stored archive in bytes, not the
        // size of anything it publishes.
        vmxhost::Project project = vmxhost::LoadProject(args.words[0]);
        for (const vmxhost::ProjectObject& o : project.objects)
            std::printf("%d %s (%d, %d, %d, %d) %zu bytes\n", o.id, o.plugin.c_str(), int(o.rect.left), int(o.rect.top),
                        int(o.rect.right), int(o.rect.bottom), o.archive.size());
    } catch (const vmxhost::ProjectError& e) {
        return Failure(e);
    }
    return 0;
}

VMX_HOST_COMMAND(RunSave, "save", "PROJECT [NEW-PROJECT]",
                 "open a project (every object loaded from its archive) and save it again, over "
                 "itself or as NEW-PROJECT")
{
    const std::vector<std::string>& words = args.words;
    if (words.empty() || words.size() > 2)
        return vmxhost::UsageError("save", words.empty() ? "which project?" : "too many arguments");
    const std::string& target = words.size() == 2 ? words[1] : words[0];
    try {
        // Both paths are checked before a plug-in loads: a refused save throws nothing away.
        vmxhost::CheckProjectFile(words[0]);
        vmxhost::CheckProjectWritable(target);
        auto project = vmxhost::OpenProject::Open(words[0]);
        project->Save(target);
        std::printf("saved %s\n", target.c_str());
    } catch (const vmxhost::ProjectError& e) {
        return Failure(e);
    }
    return 0;
}
