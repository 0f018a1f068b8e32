// The host's command-line conventions, as a person meets them in a shell: --help on every
// command, --version, unknown options refused, a word starting with "-" never taken as a file,
// plug-ins by name, and a project that names a library by a path refused before anything loads.
#include "ProgramRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <cctype>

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

std::vector<std::string> Entries(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(HostConventionsTest, TheCommandLineFollowsOneRule)
{
    struct Case {
        std::string program;           // "vmxhost" or "sitegen"
        std::vector<std::string> args; // "{T}" stands for the case's folder
        int status;
        bool onStdout; // where `text` is expected
        std::string text;
        std::vector<std::string> created; // what the working folder holds afterwards
        bool markerLoaded = false;
    };
    const std::string marker = VMX_MARKER_LIBRARY;
    const Case cases[] = {
        {"vmxhost", {"--help"}, 0, true, "usage: vmxhost [--plugins DIR]", {}},
        {"vmxhost", {"--version"}, 0, true, "vmxhost ", {}},
        {"vmxhost", {"info", "--help"}, 0, true, "usage: vmxhost info PLUGIN", {}},
        {"vmxhost", {"list", "--help"}, 0, true, "usage: vmxhost list PROJECT", {}},
        {"vmxhost", {"new", "--help", "Zurozev"}, 0, true, "usage: vmxhost new PROJECT PLUGIN...", {}},
        {"vmxhost", {"publish", "P", "--help"}, 0, true, "usage: vmxhost publish PROJECT FOLDER", {}},
        {"vmxhost", {"save", "-h"}, 0, true, "usage: vmxhost save PROJECT", {}},
        {"vmxhost", {"smoke", "Zurozev", "--help"}, 0, true, "usage: vmxhost smoke PLUGIN", {}},
        {"vmxhost", {"--bogus", "info", "Zurozev"}, 2, false, "unknown option --bogus", {}},
        {"vmxhost", {"info", "Zurozev", "--bogus"}, 2, false, "vmxhost info: unknown option --bogus", {}},
        {"vmxhost", {"info", "Zurozev", "--bitmap"}, 2, false, "--bitmap wants a value", {}},
        {"vmxhost", {"publish", "{T}/p.json", "-x"}, 2, false, "vmxhost publish: unknown option -x", {}},
        {"vmxhost", {"new", "-x", "Zurozev"}, 2, false, "vmxhost new: unknown option -x", {}},
        {"vmxhost", {"info", "Zurozev"}, 0, true, "plug-in: " + kBin + "/Zurozev.vmx\n", {}},
        {"vmxhost", {"info", "Verdicta.vmx"}, 0, true, "toolbar text: Verdicta\n", {}},
        {"vmxhost", {"smoke", "Zurozev"}, 0, true, "smoke: all 41 slots called\n", {}},
        {"vmxhost", {"info", "NoSuchPlugin"}, 1, false, "no plug-in file NoSuchPlugin.vmx in the plug-in folder", {}},
        {"vmxhost", {"--plugins", "{T}/plugins", "info", "Zurozev"}, 1, false, "no plug-in file Zurozev.vmx", {}},
        // A path on the command line is the person's own choice: it loads (and shows the marker works).
        {"vmxhost", {"info", marker}, 1, false, "has no export 1", {}, true},
        // Paths in a project file load nothing, whatever folder they would be taken from.
        {"vmxhost", {"publish", "{T}/absolute.json", "site"}, 1, false, "is not a plug-in's name", {}},
        {"vmxhost", {"save", "{T}/up.json"}, 1, false, "\"../Marker.vmx\", which is not a plug-in's name", {}},
        {"vmxhost", {"save", "{T}/fixtures.json"}, 1, false, "not a plug-in's name", {}},
        {"vmxhost", {"list", "{T}/absolute.json"}, 1, false, "never by a path", {}},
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
    };
    for (const Case& c : cases) {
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
        fs::create_directories(dir / "work");
        fs::create_directories(dir / "plugins");
        fs::copy_file(marker, dir / "Marker.vmx");
        fs::copy_file(marker, dir / "plugins/Marker.vmx");
        WriteFile(dir / "absolute.json", ProjectNaming({"Zurozev", dir / "Marker.vmx"}));
        WriteFile(dir / "up.json", ProjectNaming({"../Marker.vmx"}));
        WriteFile(dir / "fixtures.json", ProjectNaming({"../test-fixtures/Marker.vmx"}));
        WriteFile(dir / "missing.json", ProjectNaming({"Marker", "Missing"}));

        ProgramRun r = RunProgram(kBin + "/" + c.program, args, dir / "work", {{"VMX_MARKER_FILE", dir / "marker"}});
        EXPECT_EQ(r.status, c.status) << r.out << r.err;
        const std::string& stream = c.onStdout ? r.out : r.err;
        EXPECT_NE(stream.find(expand(c.text)), std::string::npos) << "stdout:\n" << r.out << "stderr:\n" << r.err;
        EXPECT_EQ(Entries(dir / "work"), c.created);
        EXPECT_EQ(Exists(dir / "marker"), c.markerLoaded);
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
