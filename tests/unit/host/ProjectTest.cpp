/*
 * Checks the host's project files from two sides: it runs the built vmxhost for new, list and
 * save, and reads the resulting files in-process through LoadProject and the Base64 functions.
 * Each ProjectFile test works in a temporary folder of its own, where NewProject has the host
 * write a valid project that the test then compares, edits or damages. Statuses, messages and file
 * contents are compared exactly where a save must change nothing. The Base64 test stands apart and
 * needs neither the host nor a folder.
 */
#include "Project.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/wait.h>

namespace fs = std::filesystem;

namespace {

// The unnamed namespace keeps this type and the helpers below local to this file, apart from those
// of the same names in the shared test headers.
struct HostRun {
    int status;
    std::string output; // standard output and standard error
};

// The arguments reach the shell unquoted, so paths passed in must hold no spaces or shell
// characters. The status is -1 when the pipe cannot be opened or the command did not exit
// normally.
HostRun Host(const std::string& arguments)
{
    std::string command = std::string(VMX_BIN_DIR) + "/vmxhost " + arguments + " 2>&1";
    HostRun run{-1, {}};
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return run;
    char buffer[4096];
    // The pipe is read to its end before pclose; closing it earlier could cut off a host that is
    // still writing.
    while (size_t n = fread(buffer, 1, sizeof buffer, pipe))
        run.output.append(buffer, n);
    int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// A file that cannot be opened reads as empty text.
std::string ReadFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void WriteFile(const fs::path& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

class ProjectFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp replaces the X characters in place, so the folder's real name is in pattern only
        // after the call.
        std::string pattern = (fs::temp_directory_path() / "vmx-project-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_dir = pattern;
    }
    void TearDown() override
    {
        // The error_code form keeps a failed clean-up from throwing out of TearDown.
        std::error_code ec;
        fs::remove_all(m_dir, ec);
    }
    std::string Path(const char* name) const { return (m_dir / name).string(); }

    // A project of two Zurozev objects, made by the host.
    std::string NewProject(const char* name = "page.json")
    {
        std::string path = Path(name);
        HostRun run = Host("new " + path + " Zurozev Zurozev");
        EXPECT_EQ(run.status, 0) << run.output;
        return path;
    }

    fs::path m_dir;
};

std::vector<std::vector<BYTE>> Archives(const std::string& path)
{
    std::vector<std::vector<BYTE>> archives;
    for (const vmxhost::ProjectObject& o : vmxhost::LoadProject(path).objects)
        archives.push_back(o.archive);
    return archives;
}

TEST_F(ProjectFile, NewCreatesObjectsWithIdsRectanglesAndDefaultArchives)
{
    std::string path = NewProject();
    vmxhost::Project project = vmxhost::LoadProject(path);
    ASSERT_EQ(project.objects.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        const vmxhost::ProjectObject& o = project.objects[i];
        EXPECT_EQ(o.id, int(i) + 1);
        EXPECT_EQ(o.plugin, "Zurozev");
        // Objects are stacked downwards, 300 units each: the second spans 300 to 600, as the list
        // output below also shows.
        EXPECT_EQ(o.rect.top, LONG(i) * 300);
        EXPECT_EQ(o.rect.right, 400);
        // A new object's archive: version 101, then "Name:" as the first text.
        const std::vector<BYTE> start = {0x65, 0, 0, 0, 0xFF, 0xFE, 0xFF, 0x05, 'N', 0};
        // The expected bytes are 101 (0x65) as a four-byte little-endian number, the mark FF FE FF
        // of a UTF-16 string, its length 5, and the first letter. The size is asserted first
        // because std::equal reads that many archive bytes without a bound of its own.
        ASSERT_GT(o.archive.size(), start.size());
        EXPECT_TRUE(std::equal(start.begin(), start.end(), o.archive.begin()));
    }
    EXPECT_EQ(project.objects[0].archive, project.objects[1].archive);

    HostRun list = Host("list " + path);
    EXPECT_EQ(list.status, 0);
    std::string size = std::to_string(project.objects[0].archive.size());
    EXPECT_EQ(list.output,
              "1 Zurozev (0, 0, 400, 300) " + size + " bytes\n2 Zurozev (0, 300, 400, 600) " + size + " bytes\n");
}

TEST_F(ProjectFile, SaveAndReopenKeepEveryArchiveByteForByte)
{
    std::string path = NewProject();
    const std::string original = ReadFile(path);
    ASSERT_EQ(Host("save " + path + " " + Path("copy.json")).status, 0);
    EXPECT_EQ(Archives(Path("copy.json")), Archives(path));
    EXPECT_EQ(ReadFile(Path("copy.json")), original);
    // The second save starts from what the first one wrote, so a change that builds up from save
    // to save would show.
    ASSERT_EQ(Host("save " + path).status, 0);
    ASSERT_EQ(Host("save " + path).status, 0);
    EXPECT_EQ(ReadFile(path), original);
}

TEST_F(ProjectFile, SaveStoresEachObjectBackThroughItsArchive)
{
    // An archive of version 100 comes back as version 101: it went through Serialize.
    std::string path = NewProject();
    // The ordered type keeps the keys in the order the host wrote them when the document is dumped
    // again.
    nlohmann::ordered_json doc = nlohmann::ordered_json::parse(ReadFile(path));
    std::vector<BYTE> archive = vmxhost::Base64Decode(doc["objects"][1]["archive"].get<std::string>());
    const std::vector<BYTE> stored = archive;
    // The first byte is the low byte of the version, so this alone turns 101 into 100. The copy in
    // stored was taken before the change and is what the host must write back.
    archive[0] = 100;
    doc["objects"][1]["archive"] = vmxhost::Base64Encode(archive);
    WriteFile(path, doc.dump(2));
    ASSERT_EQ(Host("save " + path).status, 0);
    EXPECT_EQ(Archives(path)[1], stored);
}

TEST_F(ProjectFile, BadProjectsFailClearlyAndAreLeftAlone)
{
    std::string good = NewProject("good.json");
    nlohmann::ordered_json doc = nlohmann::ordered_json::parse(ReadFile(good));
    std::string archive = doc["objects"][0]["archive"].get<std::string>();
    std::vector<BYTE> bytes = vmxhost::Base64Decode(archive);
    // Both lambdas edit a fresh copy of doc, so one case's damage never reaches the next. This one
    // replaces the archive of object 1, while withField changes object 2, which is how setting its
    // id to 1 makes a repeat.
    auto withArchive = [&](const std::vector<BYTE>& b) {
        nlohmann::ordered_json d = doc;
        d["objects"][0]["archive"] = vmxhost::Base64Encode(b);
        return d.dump();
    };
    auto withField = [&](const char* key, nlohmann::ordered_json value) {
        nlohmann::ordered_json d = doc;
        d["objects"][1][key] = value;
        return d.dump();
    };
    // One byte too few must fail while loading, and one too many must be reported as 1 byte left
    // over.
    std::vector<BYTE> cut(bytes.begin(), bytes.end() - 1), longer = bytes;
    longer.push_back(0);
    struct Case {
        const char* name;
        std::string text;
        const char* message;
    } cases[] = {
        {"not-json", "{\"format\": ", "not a JSON document"},
        {"other", "{\"format\": \"other\", \"version\": 1, \"objects\": []}", "not a vmxhost project"},
        {"cut-archive", withArchive(cut), "object 1 (Zurozev): its settings cannot be loaded"},
        {"long-archive", withArchive(longer), "1 bytes after the settings"},
        {"bad-base64", withField("archive", archive.substr(1)), "base64"},
        {"same-id", withField("id", 1), "repeats the id 1"},
        {"no-rect", withField("rect", "here"), "\"rect\" has the wrong type"},
        {"no-plugin", withField("plugin", "Missing"), "no plug-in file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string path = Path(c.name);
        WriteFile(path, c.text);
        HostRun run = Host("save " + path);
        EXPECT_EQ(run.status, 1);
        EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
        // save without a second path writes to the file it read, so a failed run must leave that
        // file's text as it was.
        EXPECT_EQ(ReadFile(path), c.text);
    }
    HostRun missing = Host("list " + Path("missing.json"));
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.output.find("cannot open the project"), std::string::npos) << missing.output;

    // new never writes over a file that exists, and names the plug-in it cannot load.
    const std::string before = ReadFile(good);
    EXPECT_EQ(Host("new " + good + " Zurozev").status, 1);
    EXPECT_EQ(ReadFile(good), before);
    // The first plug-in is good and the second is not, so this also shows that no partial project
    // is written.
    HostRun unknown = Host("new " + Path("other.json") + " Zurozev NoSuchPlugin");
    EXPECT_EQ(unknown.status, 1);
    EXPECT_NE(unknown.output.find("object 2 (NoSuchPlugin)"), std::string::npos) << unknown.output;
    EXPECT_FALSE(fs::exists(Path("other.json")));
    EXPECT_EQ(Host("new " + Path("x.json")).status, 2);
}

TEST(Base64, EncodesAndDecodesStrictly)
{
    // Lengths 0 to 6 cover each remainder by three: one byte left over ends in "==", two in "=",
    // none without padding.
    const std::pair<const char*, const char*> vectors[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
    };
    for (const auto& [plain, encoded] : vectors) {
        std::vector<BYTE> bytes(plain, plain + std::strlen(plain));
        EXPECT_EQ(vmxhost::Base64Encode(bytes), encoded);
        EXPECT_EQ(vmxhost::Base64Decode(encoded), bytes);
    }
    // All byte values are covered, zero and those above 127 included, and 256 leaves a remainder
    // of 1, so the text ends in padding.
    std::vector<BYTE> all;
    for (int i = 0; i < 256; ++i)
        all.push_back(BYTE(i));
    EXPECT_EQ(vmxhost::Base64Decode(vmxhost::Base64Encode(all)), all);
    // In turn: a length that is no multiple of four, too much padding, a foreign character, data
    // after padding, padding inside a group, padding at the start, and a line break that fills the
    // group to four.
    for (const char* bad : {"Zg=", "Z===", "Zm9v!A==", "Zg==Zg==", "Zm=v", "=AAA", "Zm9\n"})
        EXPECT_THROW(vmxhost::Base64Decode(bad), vmxhost::ProjectError) << bad;
}

} // namespace
