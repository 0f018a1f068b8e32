// The settings pages' rules as tables, driven through `vmxhost edit` as a user drives them: a
// project whose object holds the case's settings, a script of steps, the dump of the pages and
// the settings stored back.
#include "TestFiles.h"
#include "zurozev/ArchiveCodec.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <functional>
#include <sys/wait.h>

extern "C" CVellumoExtension* CreateExtensionObject();
extern "C" void DeleteExtensionObject(CVellumoExtension* object);

namespace {

using json = nlohmann::json;
using Settings = std::function<void(CVellumoExtension&)>;

const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

std::string Base64(const Bytes& b)
{
    std::string out;
    for (size_t i = 0; i < b.size(); i += 3) {
        std::uint32_t n =
            std::uint32_t(b[i]) << 16 | (i + 1 < b.size() ? b[i + 1] << 8 : 0) | (i + 2 < b.size() ? b[i + 2] : 0);
        out += kAlphabet[n >> 18 & 63];
        out += kAlphabet[n >> 12 & 63];
        out += i + 1 < b.size() ? kAlphabet[n >> 6 & 63] : '=';
        out += i + 2 < b.size() ? kAlphabet[n & 63] : '=';
    }
    return out;
}

Bytes Unbase64(const std::string& text)
{
    Bytes out;
    std::uint32_t n = 0;
    int bits = 0;
    for (char c : text) {
        const char* at = std::strchr(kAlphabet, c);
        if (c == '=' || !at || !c)
            continue;
        n = n << 6 | std::uint32_t(at - kAlphabet);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out.push_back(BYTE(n >> bits & 0xFF));
        }
    }
    return out;
}

struct Object {
    Object() : e(CreateExtensionObject()) {}
    ~Object() { DeleteExtensionObject(e); }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    CVellumoExtension* e;
};

struct EditRun {
    int status;
    std::string out;
    std::string err;
    json dump;     // the last "dump FILE" of the script
    Bytes archive; // the object's archive in the project afterwards
    Bytes before;  // and before
};

// Writes a project of one object with the settings, runs the script on it, reads what came back.
EditRun Edit(const Settings& settings, const std::string& script, const std::string& extra = "")
{
    TempDir dir;
    Object o;
    settings(*o.e);
    Bytes archive = StoreToBytes([&](CArchive& ar) { o.e->Serialize(ar); });
    json project = {{"format", "vmxhost-project"},
                    {"version", 1},
                    {"objects",
                     {{{"plugin", "Zurozev"},
                       {"id", 1},
                       {"rect", {{"left", 0}, {"top", 0}, {"right", 400}, {"bottom", 300}}},
                       {"archive", Base64(archive)}}}}};
    WriteFile(dir / "p.json", project.dump());
    std::string steps = script;
    size_t at;
    while ((at = steps.find("DUMP")) != std::string::npos)
        steps.replace(at, 4, dir / "dump.json");
    WriteFile(dir / "script", steps);
    std::string command = "'" VMX_BIN_DIR "/vmxhost' edit '" + (dir / "p.json") + "' 1 " +
                          (extra.empty() ? "'" + (dir / "script") + "'" : extra) + " >'" + (dir / "out") + "' 2>'" +
                          (dir / "err") + "'";
    int raw = std::system(command.c_str());
    EditRun r{
        WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, ReadFile(dir / "out"), ReadFile(dir / "err"), json(), Bytes(), archive};
    if (Exists(dir / "dump.json"))
        r.dump = json::parse(ReadFile(dir / "dump.json"));
    json saved = json::parse(ReadFile(dir / "p.json"));
    r.archive = Unbase64(saved["objects"][0]["archive"].get<std::string>());
    return r;
}

// The settings in an archive, read by a fresh object.
template <typename T> T Stored(const EditRun& r, T CVellumoSettings::*member)
{
    Object o;
    LoadFromBytes(r.archive, [&](CArchive& ar) { o.e->Serialize(ar); });
    return o.e->*member;
}

const json& Control(const json& dump, const std::string& page, int id)
{
    static const json none;
    for (const json& p : dump["pages"])
        if (p["caption"] == page)
            for (const json& c : p["controls"])
                if (c["id"] == id)
                    return c;
    ADD_FAILURE() << "no control " << id << " on page " << page;
    return none;
}

TEST(EditCommandTest, DatabaseTypeShowsItsRowsOnly)
{
    const std::vector<int> fileRow = {5018, 5024};
    const std::vector<int> mysqlRows = {5037, 5038, 5039, 5040, 5042, 5045, 5046, 5047, 5048, 5049};
    struct Case {
        int type;
        bool file, mysql;
        int selection;
    } cases[] = {{-1, false, false, -1}, {0, true, false, 0}, {1, false, true, 1}, {2, false, false, -1}};
    for (const Case& c : cases) {
        EditRun r =
            Edit([&](CVellumoExtension& e) { e.m_nDatabaseType = c.type; }, "page Options\ndump DUMP\ncancel\n");
        ASSERT_EQ(r.status, 0) << r.err;
        for (int id : fileRow)
            EXPECT_EQ(Control(r.dump, "Options", id)["visible"], c.file) << "type " << c.type << " control " << id;
        for (int id : mysqlRows)
            EXPECT_EQ(Control(r.dump, "Options", id)["visible"], c.mysql) << "type " << c.type << " control " << id;
        EXPECT_EQ(Control(r.dump, "Options", 5036)["selection"], c.selection) << "type " << c.type;
        EXPECT_EQ(Control(r.dump, "Options", 5036)["visible"], true);
    }
}

TEST(EditCommandTest, ChoosingTheDatabaseTypeSwitchesTheRowsAndIsStored)
{
    EditRun r = Edit(
        [](CVellumoExtension& e) { e.m_nDatabaseType = 0; },
        "page Options\nselect \"Database type\" \"MySQL\"\nset Server db.local\nset Database shop\ndump DUMP\nok\n");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "sheet: OK\n");
    EXPECT_EQ(Control(r.dump, "Options", 5024)["visible"], false);
    EXPECT_EQ(Control(r.dump, "Options", 5045)["visible"], true);
    EXPECT_EQ(Stored(r, &CVellumoExtension::m_nDatabaseType), 1);
    EXPECT_EQ(Stored(r, &CVellumoExtension::m_strMySqlServer), u"db.local");
    // "Database" is the group's text too; the box labelled "Database:" is meant.
    EXPECT_EQ(Stored(r, &CVellumoExtension::m_strMySqlDatabase), u"shop");
}

TEST(EditCommandTest, CharacterSetListShowsTheLastExactMatchOrNone)
{
    struct Case {
        const char16_t* charset;
        std::string step; // what the person does with the list, if anything
        std::string shown;
        const char16_t* stored;
    } cases[] = {
        {u"UTF-8", "", "Unicode (UTF-8)", u"UTF-8"},
        {u"utf-8", "", "(None)", u"utf-8"}, // another letter case is no match, but is kept
        {u"GB18030", "", "Chinese Simplified (GB18030)", u"GB18030"},
        {u"UTF-8", "select \"Character Set\" \"(None)\"\n", "(None)", u""},
        {u"", "select \"Character Set\" \"Chinese Simplified (GB18030)\"\n", "Chinese Simplified (GB18030)",
         u"GB18030"},
    };
    for (const Case& c : cases) {
        EditRun r = Edit([&](CVellumoExtension& e) { e.m_strCharset = c.charset; },
                         "page Options\n" + c.step + "dump DUMP\nok\n");
        ASSERT_EQ(r.status, 0) << r.err;
        const json& list = Control(r.dump, "Options", 124);
        EXPECT_EQ(list["shown"], c.shown) << CString(c.charset).ToUtf8();
        EXPECT_EQ(list["items"][0], "(None)");
        EXPECT_EQ(list["items"].size(), 29u);
        EXPECT_EQ(Stored(r, &CVellumoExtension::m_strCharset), c.stored) << CString(c.charset).ToUtf8();
    }
}

TEST(EditCommandTest, MailEngineEnablesTheSmtpControls)
{
    for (int engine = 0; engine <= 4; ++engine) {
        for (int auth = 0; auth <= 1; ++auth) {
            EditRun r = Edit(
                [&](CVellumoExtension& e) {
                    e.m_nMailEngine = engine;
                    e.m_bSmtpAuth = auth;
                },
                "page Email\ndump DUMP\ncancel\n");
            ASSERT_EQ(r.status, 0) << r.err;
            bool smtp = engine == 4;
            std::map<int, bool> expected = {{1372, smtp}, {1375, smtp},         {1376, smtp},
                                            {1374, smtp}, {1377, smtp && auth}, {1378, smtp && auth}};
            for (auto [id, enabled] : expected)
                EXPECT_EQ(Control(r.dump, "Email", id)["enabled"], enabled)
                    << "engine " << engine << " auth " << auth << " control " << id;
            // The notification controls never depend on the engine.
            for (int id : {5023, 5015, 5011, 5030, 5016, 5029})
                EXPECT_EQ(Control(r.dump, "Email", id)["enabled"], true) << id;
            EXPECT_EQ(Control(r.dump, "Email", 1373)["selection"], engine);
        }
    }
}

TEST(EditCommandTest, ChoosingSmtpAndAuthenticationEnablesTheirControlsInTurn)
{
    EditRun r = Edit([](CVellumoExtension& e) { e.m_nMailEngine = 0; }, "page Email\nset 1375 typed while disabled\n");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("line 2: control 1375: disabled"), std::string::npos) << r.err;

    r = Edit([](CVellumoExtension& e) { e.m_nMailEngine = 0; },
             "page Email\nselect \"Mail engine\" \"SMTP\"\nset \"SMTP host\" smtp.local\ncheck \"Use SMTP "
             "Authentication\"\nset \"SMTP username\" me\nset \"SMTP port\" 58x\nselect \"Mail engine\" 1\ndump "
             "DUMP\nok\n");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(Control(r.dump, "Email", 1375)["enabled"], false);
    EXPECT_EQ(Control(r.dump, "Email", 1377)["enabled"], false);
    // Disabled controls are read too: what was typed for SMTP stays.
    EXPECT_EQ(Stored(r, &CVellumoExtension::m_nMailEngine), 1);
    EXPECT_EQ(Stored(r, &CVellumoExtension::m_bSmtpAuth), 1);
    EXPECT_EQ(Stored(r, &CVellumoExtension::m_strSmtpHost), u"smtp.local");
    EXPECT_EQ(Stored(r, &CVellumoExtension::m_strSmtpUser), u"me");
    EXPECT_EQ(Stored(r, &CVellumoExtension::m_strSmtpPort), u"58x");
}

TEST(EditCommandTest, BadIntegerGivesTheMessageKeepsThePageAndTheOldValues)
{
    EditRun r = Edit([](CVellumoExtension& e) { e.m_nDatabaseType = 0; },
                     "page Options\nset \"Items per page\" ten\nselect \"Database type\" 1\npage Email\ndump DUMP\nok\n"
                     "cancel\n");
    // The refused OK ends the run there: the cancel after it is never played.
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "vmxhost: line 6: ok: the sheet refused OK and stays open (see the message above); no setting "
                     "was changed\n");
    EXPECT_EQ(r.out, "message box: Please enter an integer.\nmessage box: Please enter an integer.\nmessage box: "
                     "Please enter an integer.\nsheet: Cancel\n");
    EXPECT_EQ(r.dump["active"], "Options");
    // The exchange stopped before the type list: the rows stay those of the text file.
    EXPECT_EQ(Control(r.dump, "Options", 5024)["visible"], true);
    EXPECT_EQ(Control(r.dump, "Options", 5045)["visible"], false);
    EXPECT_EQ(r.archive, r.before);
}

// The list already shows "MySQL" after the refused switch; choosing it again is a choice the page
// hears, and with the number mended the switch goes through.
TEST(EditCommandTest, ChoosingTheTypeAgainAfterABadNumberSwitchesTheRows)
{
    EditRun r = Edit([](CVellumoExtension& e) { e.m_nDatabaseType = 0; },
                     "page Options\nset \"Items per page\" ten\nselect \"Database type\" MySQL\n"
                     "set \"Items per page\" 12\nselect \"Database type\" MySQL\nset Server db.local\ndump DUMP\nok\n");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "message box: Please enter an integer.\nsheet: OK\n");
    EXPECT_EQ(Control(r.dump, "Options", 5024)["visible"], false);
    EXPECT_EQ(Control(r.dump, "Options", 5045)["visible"], true);
    EXPECT_EQ(Stored(r, &CVellumoExtension::m_nDatabaseType), 1);
    EXPECT_EQ(Stored(r, &CVellumoExtension::m_nItemsPerPage), 12);
    EXPECT_EQ(Stored(r, &CVellumoExtension::m_strMySqlServer), u"db.local");
}

TEST(EditCommandTest, PasswordsAreMaskedInTheDump)
{
    EditRun r = Edit([](CVellumoExtension&) {},
                     "page Options\nset \"Admin password\" s3cret\nselect \"Database type\" 1\nset 5048 dbpass\n"
                     "page Email\nselect \"Mail engine\" 4\ncheck \"Use SMTP Authentication\"\ntype \"SMTP password\" "
                     "zq9x\ndump DUMP\nok\n");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(Control(r.dump, "Options", 5021)["shown"], "******");
    EXPECT_EQ(Control(r.dump, "Options", 5021)["text"], "******");
    EXPECT_EQ(Control(r.dump, "Options", 5048)["shown"], "******");
    EXPECT_EQ(Control(r.dump, "Email", 1378)["shown"], "****");
    std::string all = r.dump.dump();
    for (const char* secret : {"s3cret", "dbpass", "zq9x"})
        EXPECT_EQ(all.find(secret), std::string::npos) << secret;
    EXPECT_EQ(Stored(r, &CVellumoExtension::m_strAdminPassword), u"s3cret");
    EXPECT_EQ(Stored(r, &CVellumoExtension::m_strMySqlPassword), u"dbpass");
    EXPECT_EQ(Stored(r, &CVellumoExtension::m_strSmtpPassword), u"zq9x");
}

TEST(EditCommandTest, HelpRecordsTheShellRequestAndLeavesTheSheetOpen)
{
    for (const char* page : {"Text", "Options", "Email"}) {
        EditRun r = Edit([](CVellumoExtension&) {}, std::string("page ") + page + "\nhelp\ndump DUMP\ncancel\n");
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.out, "shell open: " VMX_BIN_DIR "/Zurozev.pdf\nsheet: Cancel\n") << page;
        EXPECT_EQ(r.dump["active"], page);
    }
}

TEST(EditCommandTest, StepsThatCannotBeDoneStopWithTheirLine)
{
    struct Case {
        std::string script;
        std::string error;
    } cases[] = {
        {"page Options\nset Server x\n", "vmxhost: line 2: control Server: hidden\n"},
        {"page Nowhere\n", "vmxhost: line 1: no page \"Nowhere\" (the pages: Text, Style, Options, CAPTCHA, Email)\n"},
        {"# a comment\n\nwiggle 5010\n", "vmxhost: line 3: unknown step \"wiggle\"\n"},
        {"set 9999 x\n", "vmxhost: line 1: no control 9999 on the shown page\n"},
        {"ok\nset 5010 late\n", "vmxhost: line 2: the sheet is closed\n"},
        {"page Options\nselect 5031 7\n", "vmxhost: line 2: control 5031: no such entry\n"},
        {"key 5010 VK_TAB\n", "vmxhost: line 1: unknown key \"VK_TAB\"\n"},
        // An edit box takes 32767 typed characters; the step says so rather than store a cut text.
        {"set 5010 " + std::string(32768, 'n') + "\nok\n",
         "vmxhost: line 1: control 5010: the box takes 32767 characters at most: the rest was not typed\n"},
    };
    for (const Case& c : cases) {
        EditRun r = Edit([](CVellumoExtension&) {}, c.script);
        EXPECT_EQ(r.status, 1) << c.script.substr(0, 40);
        EXPECT_EQ(r.err, c.error) << c.script.substr(0, 40);
        EXPECT_FALSE(r.archive.empty()) << "the project is saved in any case";
        EXPECT_EQ(r.archive, r.before) << "no setting changed";
    }
}

TEST(EditCommandTest, StepsComeFromStandardInput)
{
    TempDir dir;
    WriteFile(dir / "steps", "page Options\nset \"Admin password:\" piped\nok\n");
    EditRun r = Edit([](CVellumoExtension&) {}, "", "- <'" + (dir / "steps") + "'");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "sheet: OK\n");
    EXPECT_EQ(Stored(r, &CVellumoExtension::m_strAdminPassword), u"piped");
}

TEST(EditCommandTest, ScriptEndingWithoutOkClosesTheSheetAsCancel)
{
    EditRun r = Edit([](CVellumoExtension&) {}, "page Options\nset \"Admin password\" unsaved\n");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "sheet: Cancel\n");
    EXPECT_EQ(r.archive, r.before);
}

} // namespace
