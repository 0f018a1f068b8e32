// The settings sheet round trip on the archive bytes: Cancel changes nothing, OK without a change
// changes nothing, OK after edits stores exactly the edits, and the settings no page shows stay.
#include "SheetPerson.h"
#include "zurozev/ArchiveCodec.h"

#include "core/MessageBox.h"
#include "core/Shell.h"
#include "gdi/Bitmap.h"

#include <gtest/gtest.h>

#include <map>

// The fixture gets the object from the first function and hands it back through the second, never
// using delete on it directly.
extern "C" CVellumoExtension* CreateExtensionObject();
extern "C" void DeleteExtensionObject(CVellumoExtension* object);

namespace {

using Steps = std::vector<Person::Step>;

// Runs the sheet on one extension object and compares its archive before and after. Decode returns
// the values in the order of ArchiveItems, so a position found by Index fits the decoded list as
// well.
class SheetRoundTrip : public testing::Test {
protected:
    void SetUp() override
    {
        object = CreateExtensionObject();
        // Every text distinct, so a member copied into the wrong place shows.
        const auto& items = ArchiveItems();
        // Item 0 would get "text 2" and item 5 "text 7". Items of other kinds keep the values the
        // object was created with.
        for (size_t i = 0; i < items.size(); ++i)
            if (items[i].kind == Kind::Text)
                items[i].set(*object, Value(CString::FromUtf8("text " + std::to_string(i + 2)).str()));
        // Set after the loop, which would otherwise overwrite it with one of the numbered texts.
        object->m_strCharset = u"UTF-8";
        // Checked again after OK, to show that a setting without a control survives.
        object->m_nReserved3 = 33;
        // Message boxes are answered with OK at once, so none waits for a real click, and their
        // texts are kept for the tests.
        oldBox = VmxSetMessageBoxSink([this](const VmxMessageBox& b) {
            boxes.push_back(b.text.ToUtf8());
            return IDOK;
        });
        oldShell = VmxSetShellSink([](const VmxShellRequest&) { return TRUE; });
    }
    void TearDown() override
    {
        DeleteExtensionObject(object);
        // The box sink captures this fixture, so it must be replaced before the fixture is gone.
        VmxSetMessageBoxSink(oldBox);
        VmxSetShellSink(oldShell);
    }

    // An unknown name fails the test but still returns a usable index, so the caller does not read
    // out of range.
    static size_t Index(const std::string& name)
    {
        const auto& items = ArchiveItems();
        for (size_t i = 0; i < items.size(); ++i)
            if (name == items[i].name)
                return i;
        ADD_FAILURE() << "no item " << name;
        return 0;
    }
    Bytes Store()
    {
        return StoreToBytes([&](CArchive& ar) { object->Serialize(ar); });
    }
    static std::vector<Value> Decode(const Bytes& bytes)
    {
        ArchiveDecoder d(bytes);
        std::vector<Value> values;
        // The archive starts with a number that is not in the item table. Without reading it
        // first, each later value would be decoded from the wrong place.
        d.Int();
        for (const Item& it : ArchiveItems())
            values.push_back(d.Read(it.kind));
        return values;
    }
    void RunSheet(Steps steps)
    {
        // The steps are handed over before the sheet opens, and the person lives until Properties
        // returns. Each list of steps therefore ends with a button that closes the sheet.
        Person person(std::move(steps));
        object->Properties(nullptr);
    }
    // Order matters, because Shown finds controls only on the page in view: the edits after an
    // OpenPage belong to that page. The caller's steps come last and decide between OK and Cancel.
    static Steps EditEveryPage(Steps then)
    {
        Steps steps = {
            [](HWND s) { Expect(VmxUserReplaceText(Shown(s, 5010), u"")); },
            [](HWND s) { Expect(VmxUserType(Shown(s, 5033), u" more")); },
            [](HWND s) { OpenPage(s, u"Options"); },
            [](HWND s) { Expect(VmxUserReplaceText(Shown(s, 5021), u"n3w pass")); },
            [](HWND s) { Expect(VmxUserChoose(Shown(s, 5036), 1)); },
            [](HWND s) { Expect(VmxUserReplaceText(Shown(s, 5045), u"db.example")); },
            [](HWND s) { Expect(VmxUserReplaceText(Shown(s, 5035), u" 25 ")); },
            [](HWND s) { Expect(VmxUserChoose(Shown(s, 124), 6)); }, // Chinese Simplified (GB18030)
            [](HWND s) { Expect(VmxUserClick(Shown(s, 5050))); },
            [](HWND s) { OpenPage(s, u"Email"); },
            [](HWND s) { Expect(VmxUserChoose(Shown(s, 1373), 4)); },
            [](HWND s) { Expect(VmxUserClick(Shown(s, 1372))); },
            [](HWND s) { Expect(VmxUserReplaceText(Shown(s, 1376), u"25ab")); },
            [](HWND s) { Expect(VmxUserType(Shown(s, 5030), u"line\r\nnext")); },
        };
        steps.insert(steps.end(), then.begin(), then.end());
        return steps;
    }
    static Person::Step Button(int id)
    {
        // The button is looked up on the sheet itself, not on a page, so this works whichever page
        // is shown.
        return [id](HWND s) { Expect(VmxUserClick(GetDlgItem(s, id))); };
    }

    CVellumoExtension* object = nullptr;
    std::vector<std::string> boxes;
    VmxMessageBoxSink oldBox;
    VmxShellSink oldShell;
};

TEST_F(SheetRoundTrip, CancelAfterEditingEveryPageLeavesTheArchiveAsItWas)
{
    auto* sample = new CBitmap;
    object->m_pCaptchaBitmap = sample;
    const Bytes before = Store();
    RunSheet(EditEveryPage({Button(IDCANCEL)}));
    EXPECT_EQ(Store(), before);
    // The pointer is compared, so Cancel must keep the same bitmap, not an equal copy.
    EXPECT_EQ(object->m_pCaptchaBitmap, sample);
    EXPECT_TRUE(boxes.empty());
}

TEST_F(SheetRoundTrip, OkWithoutAChangeLeavesTheArchiveAsItWasAndDropsTheSample)
{
    object->m_pCaptchaBitmap = new CBitmap;
    const Bytes before = Store();
    // A property page is created when it is first shown, so both other tabs are opened to bring
    // their controls into the round trip.
    RunSheet({[](HWND s) { OpenPage(s, u"Options"); }, [](HWND s) { OpenPage(s, u"Email"); }, Button(IDOK)});
    EXPECT_EQ(Store(), before);
    EXPECT_EQ(object->m_pCaptchaBitmap, nullptr);
}

// An edit box takes 32767 characters from a person, but what the sheet puts into it is not cut:
// texts longer than that on every page come back whole.
TEST_F(SheetRoundTrip, OkKeepsTextsLongerThanAPersonMayType)
{
    const auto& items = ArchiveItems();
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i].kind == Kind::Text)
            items[i].set(*object, Value(std::u16string(40000, char16_t(u'A' + i % 26))));
    object->m_strCharset = u"UTF-8";
    const Bytes before = Store();
    RunSheet({[](HWND s) { OpenPage(s, u"Options"); }, [](HWND s) { OpenPage(s, u"CAPTCHA"); },
              [](HWND s) { OpenPage(s, u"Email"); }, Button(IDOK)});
    EXPECT_EQ(Store(), before);
    EXPECT_TRUE(boxes.empty());
}

TEST_F(SheetRoundTrip, OkStoresExactlyTheEditedSettings)
{
    const std::vector<Value> before = Decode(Store());
    RunSheet(EditEveryPage({Button(IDOK)}));
    const std::vector<Value> after = Decode(Store());
    // The typed " 25 " is stored as the number 25, while the port "25ab" stays text as typed. The
    // database and mail engine choices are stored as their index, but charset choice 6 is stored
    // by name.
    const std::map<std::string, Value> edited = {
        {"m_strNameLabel", Value(std::u16string())},
        {"m_strHeading", Value(std::get<std::u16string>(before[Index("m_strHeading")]) + u" more")},
        {"m_strAdminPassword", Value(std::u16string(u"n3w pass"))},
        {"m_nDatabaseType", Value(std::uint32_t(1))},
        {"m_strMySqlServer", Value(std::u16string(u"db.example"))},
        {"m_nItemsPerPage", Value(std::uint32_t(25))},
        {"m_strCharset", Value(std::u16string(u"GB18030"))},
        {"m_bIpBanning", Value(std::uint32_t(0))}, // on by default, clicked off
        {"m_nMailEngine", Value(std::uint32_t(4))},
        {"m_bSmtpAuth", Value(std::uint32_t(1))},
        {"m_strSmtpPort", Value(std::u16string(u"25ab"))},
    };
    const auto& items = ArchiveItems();
    std::map<std::string, Value> changed;
    // Every item is compared, not just the edited ones, so an unwanted change also ends up in the
    // map.
    for (size_t i = 0; i < items.size(); ++i)
        if (!(after[i] == before[i]))
            changed.emplace(items[i].name, after[i]);
    // The mail body ends with what was typed after it.
    auto body = changed.find("m_strMailBody");
    ASSERT_NE(body, changed.end());
    // The typed text is 10 characters long: 4, then the line break's 2, then 4 more.
    EXPECT_EQ(std::get<std::u16string>(body->second).substr(std::get<std::u16string>(body->second).size() - 10),
              u"line\r\nnext");
    // The body was checked by its ending and is not in the expected map, so it must go before the
    // sizes are compared. Equal sizes, with each expected name found, leave no room for an extra
    // change.
    changed.erase(body);
    EXPECT_EQ(changed.size(), edited.size());
    for (const auto& [name, value] : edited) {
        auto it = changed.find(name);
        ASSERT_NE(it, changed.end()) << name << " kept its old value";
        EXPECT_TRUE(it->second == value) << name;
    }
    EXPECT_EQ(object->m_nReserved3, 33);
}

TEST_F(SheetRoundTrip, ABadNumberKeepsThePageOpenAndTheOldValues)
{
    const Bytes before = Store();
    bool stayed = false, stillOpen = false;
    RunSheet({
        [](HWND s) { OpenPage(s, u"Options"); },
        [](HWND s) { Expect(VmxUserReplaceText(Shown(s, 5028), u"long")); },
        [](HWND s) { OpenPage(s, u"Email"); },
        [&](HWND s) {
            // The click on the Email tab must have been refused, leaving Options in front and the
            // focus on the bad field. The result is kept in a flag and checked once the sheet has
            // closed.
            stayed = SheetOf(s)->GetActivePage()->VmxCaption() == u"Options" && GetFocus() == Shown(s, 5028);
            Expect(VmxUserClick(GetDlgItem(s, IDOK)));
        },
        [&](HWND s) {
            stillOpen = IsWindowVisible(s);
            Expect(VmxUserClick(GetDlgItem(s, IDCANCEL)));
        },
    });
    EXPECT_TRUE(stayed);
    EXPECT_TRUE(stillOpen);
    // One box comes from trying to change the page and one from OK. Cancel adds none.
    EXPECT_EQ(boxes, (std::vector<std::string>{"Please enter an integer.", "Please enter an integer."}));
    EXPECT_EQ(Store(), before);
}

} // namespace
