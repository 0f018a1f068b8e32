// The host's command-line conventions, as a person meets them in a shell: --help on every
// command, --version, unknown options refused, a word starting with "-" never taken as a file,
// plug-ins by name, and a project that names a library by a path refused before anything loads.
// And the host at its edges: projects and scripts that are no files, files and folders the user
// may not write, numbers out of range, a refused OK; none of them touches a project's bytes.
#include "ProgramRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <cctype>
#include <map>

#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

const std::string kBin = VMX_BIN_DIR;

// A project of one object per plug-in word, each with an empty archive.
std::string ProjectNaming(const std::vector<std::string>& plugins)
{
    std::string objects;
    for (size_t i = 0; i < plugins.size(); ++i)
        objects += std::string(i ? ", " : "") + "{\"plugin\": \"" + plugins[i] +
                   "\", \"id\": " + std::to_string(i + 1) +
                   ", \"rect\": {\"left\": 0, \"top\": 0, \"right\": 400, \"bottom\": 300}, \"archive\": \"\"}";
    return "{\"format\": \"vmxhost-project\", \"version\": 1, \"objects\": [" + objects + "]}\n";
}

// A project of a review object and a rating summary, as `vmxhost new` writes it.
std::string GoodProject()
{
    TempDir dir;
    ProgramRun r = RunProgram(kBin + "/vmxhost", {"new", dir / "p.json", "Zurozev", "Verdicta"});
    EXPECT_EQ(r.status, 0) << r.err;
    return ReadFile(dir / "p.json");
}

// The bytes and permissions of a file.
std::pair<std::string, fs::perms> Snapshot(const std::string& path)
{
    return {ReadFile(path), fs::status(path).permissions()};
}

std::vector<std::string> Entries(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

struct CommandLineCase {
    std::string program;           // "vmxhost" or "sitegen"
    std::vector<std::string> args; // "{T}" stands for the case's folder
    int status;
    bool onStdout; // where `text` is expected
    std::string text;
    std::vector<std::string> created; // what the working folder holds afterwards
    bool markerLoaded = false;
    // Run as an ordinary user, whom file rights bind: as "nobody" when the tests run as root.
    bool unprivileged = false;
    // The project fixtures the command rewrites; every other one keeps its bytes and rights.
    std::vector<std::string> rewritten = {};
};

// Project fixtures: p.json (the good project), ro.json (read-only), link.json (a link to
// p.json), rodir/ (a folder the user cannot write) with ro.json and rw.json (writable), and
// folder.json and fifo.json, which are no files. Scripts are in steps/.
const std::vector<std::string> kFixtures = {"p.json", "ro.json", "rodir/ro.json", "rodir/rw.json", "huge.json"};
const std::map<std::string, std::string> kScripts = {
    {"ok", "page Options\nset \"Admin password\" changed\nok\n"},
    {"click", "click 99999999999\n"},
    {"select", "page Options\nselect \"Database type\" 99999999999\n"},
    {"spin-count", "spin 5065 up 99999999999\n"},
    // Two thousand million presses would take a quarter of an hour: the spin stops at the end.
    {"spin-far", "spin 5065 up 2000000000\nok\n"},
    {"refused", "page Options\nset \"Items per page\" abc\nok\n"},
};

// The command lines of the table: what each prints, where, and with which exit status.
const std::vector<CommandLineCase> kCommandLines = {
    {"vmxhost", {"--help"}, 0, true, "usage: vmxhost [--plugins DIR]", {}},
    {"vmxhost", {"--help"}, 0, true, "\n--profile sets a value of the application profile that plug-ins read", {}},
    {"vmxhost", {"--version"}, 0, true, "vmxhost ", {}},
    {"vmxhost", {"info", "--help"}, 0, true, "usage: vmxhost info PLUGIN", {}},
    {"vmxhost", {"list", "--help"}, 0, true, "usage: vmxhost list PROJECT", {}},
    {"vmxhost", {"new", "--help", "Zurozev"}, 0, true, "usage: vmxhost new PROJECT PLUGIN...", {}},
    {"vmxhost", {"publish", "P", "--help"}, 0, true, "usage: vmxhost publish PROJECT FOLDER", {}},
    {"vmxhost", {"save", "-h"}, 0, true, "usage: vmxhost save PROJECT", {}},
    {"vmxhost", {"smoke", "Zurozev", "--help"}, 0, true, "usage: vmxhost smoke PLUGIN", {}},
    {"vmxhost", {"preview", "P", "1", "out.png", "--help"}, 0, true, "usage: vmxhost preview PROJECT ID OUT.png", {}},
    {"vmxhost", {"edit", "P", "1", "--help"}, 0, true, "usage: vmxhost edit PROJECT ID SCRIPT|-", {}},
    // One step a line, and an example.
    {"vmxhost", {"edit", "--help"}, 0, true, "\n  spin CONTROL up|down [N]  ", {}},
    {"vmxhost", {"edit", "--help"}, 0, true, "\nexample:\n  page Options\n", {}},
    {"vmxhost", {"--bogus", "info", "Zurozev"}, 2, false, "unknown option --bogus", {}},
    {"vmxhost", {"info", "Zurozev", "--bogus"}, 2, false, "vmxhost info: unknown option --bogus", {}},
    {"vmxhost", {"info", "Zurozev", "--bitmap"}, 2, false, "--bitmap wants a value", {}},
    {"vmxhost", {"publish", "{T}/p.json", "-x"}, 2, false, "vmxhost publish: unknown option -x", {}},
    {"vmxhost", {"new", "-x", "Zurozev"}, 2, false, "vmxhost new: unknown option -x", {}},
    {"vmxhost", {"preview", "{T}/p.json", "1", "-x.png"}, 2, false, "vmxhost preview: unknown option -x.png", {}},
    {"vmxhost", {"edit", "{T}/p.json", "1", "-x"}, 2, false, "vmxhost edit: unknown option -x", {}},
    {"vmxhost", {"info", "Zurozev"}, 0, true, "plug-in: " + kBin + "/Zurozev.vmx\n", {}},
    {"vmxhost", {"info", "Verdicta.vmx"}, 0, true, "toolbar text: Verdicta\n", {}},
    {"vmxhost", {"smoke", "Zurozev"}, 0, true, "smoke: all 41 slots called\n", {}},
    {"vmxhost", {"info", "NoSuchPlugin"}, 1, false, "no plug-in file NoSuchPlugin.vmx in the plug-in folder", {}},
    {"vmxhost", {"--plugins", "{T}/plugins", "info", "Zurozev"}, 1, false, "no plug-in file Zurozev.vmx", {}},
    // A path on the command line is the person's own choice: it loads (and shows the marker works).
    {"vmxhost", {"info", std::string(VMX_MARKER_LIBRARY)}, 1, false, "has no export 1", {}, true},
    // Paths in a project file load nothing, whatever folder they would be taken from.
    {"vmxhost", {"publish", "{T}/absolute.json", "site"}, 1, false, "is not a plug-in's name", {}},
    {"vmxhost", {"save", "{T}/up.json"}, 1, false, "\"../Marker.vmx\", which is not a plug-in's name", {}},
    {"vmxhost", {"save", "{T}/fixtures.json"}, 1, false, "not a plug-in's name", {}},
    {"vmxhost", {"list", "{T}/absolute.json"}, 1, false, "never by a path", {}},
    {"vmxhost", {"preview", "{T}/absolute.json", "2", "out.png"}, 1, false, "is not a plug-in's name", {}},
    {"vmxhost", {"edit", "{T}/absolute.json", "2", "-"}, 1, false, "is not a plug-in's name", {}},
    // Every name is found before the first plug-in loads.
    {"vmxhost",
     {"--plugins", "{T}/plugins", "save", "{T}/missing.json"},
     1,
     false,
     "object 2 (Missing): no plug-in file Missing.vmx",
     {}},
    {"sitegen", {"--help"}, 0, true, "usage: sitegen FOLDER", {}},
    {"sitegen", {"-x"}, 2, false, "sitegen: unknown option -x", {}},
    {"sitegen", {"site", "--bogus=1"}, 2, false, "sitegen: unknown option --bogus", {}},
    {"sitegen", {"site"}, 0, true, "\"scriptName\": \"zurozev.php\"", {"site"}},
    // A wrong command line exits with 2, and an option names the bad value and its range.
    {"vmxhost",
     {"preview", "{T}/p.json", "1", "out.png", "--dpi", "-5"},
     2,
     false,
     "--dpi wants a whole number from 24 to 960, not \"-5\"",
     {}},
    {"vmxhost",
     {"edit", "{T}/p.json", "99999999999", "{T}/steps/ok"},
     2,
     false,
     "ID wants a whole number from -2147483648 to 2147483647, not \"99999999999\"",
     {}},
    // Only reading a read-only project is fine.
    {"vmxhost", {"list", "{T}/ro.json"}, 0, true, "2 Verdicta (0, 300, 400, 600)", {}, false, true},
    {"vmxhost", {"publish", "{T}/ro.json", "site"}, 0, true, "published 2 objects", {"site"}, false, true},
    {"vmxhost", {"preview", "{T}/ro.json", "2", "out.png"}, 0, true, "preview of object 2", {"out.png"}, false, true},
    // Saving one this user may not write refuses before anything changes, with the reason.
    {"vmxhost",
     {"save", "{T}/ro.json"},
     1,
     false,
     "{T}/ro.json: cannot write the project: Permission denied",
     {},
     false,
     true},
    {"vmxhost",
     {"edit", "{T}/ro.json", "1", "{T}/steps/ok"},
     1,
     false,
     "{T}/ro.json: cannot write the project: Permission denied",
     {},
     false,
     true},
    {"vmxhost",
     {"edit", "{T}/rodir/ro.json", "1", "{T}/steps/ok"},
     1,
     false,
     "{T}/rodir/ro.json: cannot write the project: Permission denied",
     {},
     false,
     true},
    {"vmxhost",
     {"save", "{T}/p.json", "{T}/rodir/new.json"},
     1,
     false,
     "cannot create the project in the folder {T}/rodir: Permission denied",
     {},
     false,
     true},
    // A writable project in a folder that takes no new file is written in place.
    {"vmxhost",
     {"edit", "{T}/rodir/rw.json", "1", "{T}/steps/ok"},
     0,
     true,
     "sheet: OK",
     {},
     false,
     true,
     {"rodir/rw.json"}},
    // A link is written at its target and stays a link.
    {"vmxhost", {"edit", "{T}/link.json", "1", "{T}/steps/ok"}, 0, true, "sheet: OK", {}, false, false, {"p.json"}},
    {"vmxhost", {"save", "{T}/link.json"}, 0, true, "saved {T}/link.json", {}},
    // Numbers out of range stop the script at their line; the project is saved unchanged.
    {"vmxhost",
     {"edit", "{T}/p.json", "1", "{T}/steps/click"},
     1,
     false,
     "line 1: control id 99999999999 is out of range",
     {}},
    {"vmxhost",
     {"edit", "{T}/p.json", "1", "{T}/steps/select"},
     1,
     false,
     "line 2: select: the entry's index is out of range: 99999999999",
     {}},
    {"vmxhost",
     {"edit", "{T}/p.json", "2", "{T}/steps/spin-count"},
     1,
     false,
     "line 1: spin: the count wants a whole number from 1 to 2147483647, not \"99999999999\"",
     {}},
    {"vmxhost", {"edit", "{T}/p.json", "2", "{T}/steps/spin-far"}, 0, true, "sheet: OK", {}, false, false, {"p.json"}},
    // A refused OK ends the run at the ok step; none of the script's edits was kept anyway.
    {"vmxhost", {"edit", "{T}/p.json", "1", "{T}/steps/refused"}, 1, false, "line 3: ok: the sheet refused OK", {}},
    {"vmxhost", {"edit", "{T}/p.json", "1", "{T}/steps"}, 1, false, "{T}/steps: the script is not a file", {}},
    {"vmxhost",
     {"edit", "{T}/p.json", "1", "{T}/steps/none"},
     1,
     false,
     "{T}/steps/none: cannot read the script: No such file or directory",
     {}},
    // A file that cannot be written is named with the system's reason.
    {"vmxhost",
     {"preview", "{T}/p.json", "2", "{T}/none/out.png"},
     1,
     false,
     "cannot write {T}/none/out.png: No such file or directory",
     {}},
    // A rectangle beyond what a page holds is refused when the project is read.
    {"vmxhost",
     {"preview", "{T}/huge.json", "1", "out.png"},
     1,
     false,
     "\"left\" is -2147483648, outside the page (-1000000 to 1000000)",
     {}},
};

// The table, and a row for every command that reads or writes a project with one that is no file.
std::vector<CommandLineCase> CommandLineCases()
{
    std::vector<CommandLineCase> cases = kCommandLines;
    // A project that is no file is refused by every command that reads or writes one.
    for (const char* kind : {"folder", "FIFO"}) {
        const std::string project = std::string("{T}/") + (kind[0] == 'f' ? "folder" : "fifo") + ".json";
        const std::string refused = project + ": the project is a " + kind + ", not a file";
        for (std::vector<std::string> args : std::vector<std::vector<std::string>>{
                 {"list", project},
                 {"save", project},
                 {"save", "{T}/p.json", project},
                 {"edit", project, "1", "{T}/steps/ok"},
                 {"publish", project, "site"},
                 {"preview", project, "1", "out.png"},
             })
            cases.push_back({"vmxhost",
                             args,
                             1,
                             false,
                             args[0] == "save" && args.size() == 3
                                 ? project + ": cannot write the project: it is a " + kind
                                 : refused,
                             {}});
    }
    return cases;
}

// Lays the fixtures out in `dir`: the marker plug-in, the projects of kFixtures, the no-file
// projects and the scripts of kScripts, readable by an ordinary user.
void LayFixtures(const TempDir& dir, const std::string& marker, const std::string& good)
{
    fs::create_directories(dir / "work");
    fs::create_directories(dir / "plugins");
    fs::copy_file(marker, dir / "Marker.vmx");
    fs::copy_file(marker, dir / "plugins/Marker.vmx");
    WriteFile(dir / "absolute.json", ProjectNaming({"Zurozev", dir / "Marker.vmx"}));
    WriteFile(dir / "up.json", ProjectNaming({"../Marker.vmx"}));
    WriteFile(dir / "fixtures.json", ProjectNaming({"../test-fixtures/Marker.vmx"}));
    WriteFile(dir / "missing.json", ProjectNaming({"Marker", "Missing"}));
    WriteFile(dir / "p.json", good);
    WriteFile(dir / "ro.json", good);
    fs::permissions(dir / "ro.json", fs::perms(0444));
    fs::create_symlink("p.json", dir / "link.json");
    fs::create_directories(dir / "rodir");
    WriteFile(dir / "rodir/ro.json", good);
    fs::permissions(dir / "rodir/ro.json", fs::perms(0444));
    WriteFile(dir / "rodir/rw.json", good);
    fs::permissions(dir / "rodir/rw.json", fs::perms(0666));
    fs::permissions(dir / "rodir", fs::perms(0555));
    std::string huge = good;
    for (auto [from, to] : {std::pair<std::string, std::string>{"\"left\": 0,", "\"left\": -2147483648,"},
                            {"\"right\": 400,", "\"right\": 2147483647,"}})
        huge.replace(huge.find(from), from.size(), to);
    WriteFile(dir / "huge.json", huge);
    fs::create_directories(dir / "folder.json");
    ASSERT_EQ(::mkfifo((dir / "fifo.json").c_str(), 0644), 0);
    fs::create_directories(dir / "steps");
    for (const auto& [name, text] : kScripts)
        WriteFile(dir / ("steps/" + name), text);
    // The ordinary user reads every fixture and works in the working folder.
    fs::permissions(dir.path(), fs::perms(0755));
    fs::permissions(dir / "work", fs::perms(0777));
}

TEST(HostConventionsTest, TheCommandLineFollowsOneRule)
{
    const std::string marker = VMX_MARKER_LIBRARY;
    const std::string good = GoodProject();
    const bool root = ::geteuid() == 0;
    for (const CommandLineCase& c : CommandLineCases()) {
        TempDir dir;
        auto expand = [&](std::string s) {
            for (size_t at; (at = s.find("{T}")) != std::string::npos;)
                s.replace(at, 3, dir.path());
            return s;
        };
        std::string line = c.program;
        std::vector<std::string> args;
        for (const std::string& a : c.args) {
            args.push_back(expand(a));
            line += " " + a;
        }
        SCOPED_TRACE(line);
        LayFixtures(dir, marker, good);
        std::map<std::string, std::pair<std::string, fs::perms>> before;
        for (const std::string& f : kFixtures)
            before[f] = Snapshot(dir / f);

        std::string program = kBin + "/" + c.program;
        if (c.unprivileged && root) {
            args.insert(args.begin(), {"--reuid=nobody", "--regid=nogroup", "--clear-groups", program});
            program = "/usr/bin/setpriv";
        }
        ProgramRun r = RunProgram(program, args, dir / "work", {{"VMX_MARKER_FILE", dir / "marker"}});
        EXPECT_EQ(r.status, c.status) << r.out << r.err;
        const std::string& stream = c.onStdout ? r.out : r.err;
        EXPECT_NE(stream.find(expand(c.text)), std::string::npos) << "stdout:\n" << r.out << "stderr:\n" << r.err;
        EXPECT_EQ(Entries(dir / "work"), c.created);
        EXPECT_EQ(Exists(dir / "marker"), c.markerLoaded);
        for (const std::string& f : kFixtures) {
            const bool rewritten = std::count(c.rewritten.begin(), c.rewritten.end(), f) != 0;
            const auto after = Snapshot(dir / f);
            EXPECT_EQ(after.first != before[f].first, rewritten) << f;
            EXPECT_EQ(after.second, before[f].second) << f << ": its rights";
        }
        EXPECT_TRUE(fs::is_symlink(dir / "link.json"));
        EXPECT_EQ(fs::read_symlink(dir / "link.json"), "p.json");
        EXPECT_EQ(Entries(dir / "rodir"), (std::vector<std::string>{"ro.json", "rw.json"})) << "no file left behind";
    }
}

TEST(HostConventionsTest, VersionAndPagePath)
{
    ProgramRun version = RunProgram(kBin + "/vmxhost", {"--version"});
    // "vmxhost MAJOR.MINOR" on one line.
    const std::string number = version.out.substr(std::min<size_t>(8, version.out.size()));
    EXPECT_EQ(version.out.substr(0, 8), "vmxhost ");
    EXPECT_TRUE(number.size() >= 4 && isdigit(number[0]) && number.find('.') != std::string::npos &&
                number.find_first_not_of("0123456789.\n") == std::string::npos && number.back() == '\n')
        << version.out;
    EXPECT_EQ(version.err, "");

    // The page goes into the folder given without a trailing "/", not beside it.
    TempDir dir;
    ProgramRun run = RunProgram(kBin + "/sitegen", {dir / "site"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(Exists(dir / "site/zurozev.php"));
    EXPECT_FALSE(Exists(dir / "sitezurozev.php"));
}

} // namespace
