// The dialog templates of the settings pages against tables written from the pages' descriptions:
// caption, size, every control's id, class and text, the label before each box, the styles that
// matter (password, multi-line, unsorted drop-down lists, check boxes) and the lists' entries.
#include "core/Resource.h"
#include "ui/Controls.h"
#include "ui/DialogTemplate.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace {

enum Kind { EditBox, PasswordBox, MultiLineBox, List, CheckBox, Label, Group };

struct Expected {
    int id; // -1 for the labels and groups without their own id
    Kind kind;
    const char* text; // a box's label, or the control's own text
};

struct Page {
    int id;
    const char* caption;
    int cx, cy;
    std::vector<Expected> controls;
    std::map<int, std::vector<CString>> lists;
};

const Page kPages[] = {
    {32686,
     "Text",
     350,
     305,
     {{5010, EditBox, "Name:"},
      {5015, EditBox, "Title:"},
      {5017, EditBox, "Comment:"},
      {5018, EditBox, "Submit:"},
      {5028, EditBox, "Captcha:"},
      {5030, EditBox, "Success:"},
      {5032, EditBox, "Success approval:"},
      {5035, EditBox, "No posts:"},
      {5033, EditBox, "Heading:"},
      {5034, EditBox, "Banned message:"},
      {5038, EditBox, "Post a review:"},
      {5039, EditBox, "Next page:"},
      {5036, EditBox, "Previous page:"},
      {5037, EditBox, "Admin Login:"},
      {5040, EditBox, "Brand:"},
      {5042, EditBox, "Name hint:"},
      {5043, EditBox, "Title hint:"},
      {5044, EditBox, "Comment hint:"},
      {5041, EditBox, "Home:"},
      {5045, EditBox, "Rating:"},
      {5046, EditBox, "I Agree:"},
      {-1, Group, "General"},
      {-1, Group, "Menu"},
      {-1, Group, "Report Strings"}},
     {}},
    {32687,
     "Options",
     350,
     292,
     {{5021, PasswordBox, "Admin password:"},
      {5020, CheckBox, "Show admin login in the menu"},
      {5031, List, "Approval &method:"},
      {5026, EditBox, "Date Format (PHP syntax):"},
      {5041, EditBox, "Breakpoint:"},
      {5027, EditBox, "PHP script name:"},
      {5028, EditBox, "Maximum message length:"},
      {5035, EditBox, "Items per page:"},
      {124, List, "Character Set:"},
      {5022, CheckBox, "Allow URLs"},
      {5050, CheckBox, "Enable IP banning"},
      {5034, CheckBox, "Always show 'Post a review' form"},
      {5044, CheckBox, "Enable HTML5 validation"},
      {5036, List, "Database type:"},
      {5018, Label, "Database filename:"},
      {5024, EditBox, "Database filename:"},
      {5037, Label, "Server:"},
      {5045, EditBox, "Server:"},
      {5038, Label, "Database:"},
      {5046, EditBox, "Database:"},
      {5042, Label, "Table:"},
      {5049, EditBox, "Table:"},
      {5039, Label, "Username:"},
      {5047, EditBox, "Username:"},
      {5040, Label, "Password:"},
      {5048, PasswordBox, "Password:"},
      {-1, Group, "Administrator"},
      {-1, Group, "Miscellaneous"},
      {-1, Group, "Database"}},
     {{5031, {u"Admin", u"Automatic"}}, {5036, {u"Text File", u"MySQL"}}}},
    {32689,
     "Email",
     350,
     263,
     {{5023, CheckBox, "Enable E-mail notification"},
      {5015, EditBox, "E-mail address:"},
      {5011, EditBox, "Subject:"},
      {5030, MultiLineBox, "Message:"},
      {5016, EditBox, "From address:"},
      {5029, CheckBox, "Include posted message"},
      {1373, List, "Mail engine:"},
      {1375, EditBox, "SMTP host:"},
      {1376, EditBox, "SMTP port:"},
      {1377, EditBox, "SMTP username:"},
      {1378, PasswordBox, "SMTP password:"},
      {1374, List, "SMTP encryption:"},
      {1372, CheckBox, "Use SMTP Authentication"},
      {-1, Group, "Email Notification"},
      {-1, Group, "Mail Engine"}},
     {{1373, {u"default", u"mail", u"qmail", u"sendmail", u"SMTP"}}, {1374, {u"none", u"ssl", u"tls"}}}},
};

std::string Describe(const VmxDialogControl& c, const std::string& label)
{
    std::string cls = c.className.ToUtf8();
    DWORD s = c.style;
    const char* kind = "?";
    if (cls == "Edit" && (s & ES_PASSWORD))
        kind = "password";
    else if (cls == "Edit" && (s & ES_MULTILINE) && (s & ES_WANTRETURN) && (s & WS_VSCROLL))
        kind = "multi-line";
    else if (cls == "Edit" && (s & ES_AUTOHSCROLL) && !(s & (ES_MULTILINE | ES_NUMBER)))
        kind = "edit";
    else if (cls == "ComboBox" && (s & 0x3) == CBS_DROPDOWNLIST && !(s & CBS_SORT))
        kind = "list";
    else if (cls == "Button" && (s & BS_TYPEMASK) == BS_AUTOCHECKBOX)
        kind = "check";
    else if (cls == "Button" && (s & BS_TYPEMASK) == BS_GROUPBOX)
        kind = "group";
    else if (cls == "Static")
        kind = "label";
    std::string text = (cls == "Edit" || cls == "ComboBox") ? label : c.text.ToUtf8();
    return std::to_string(c.id) + " " + kind + " " + text;
}

std::string Describe(const Expected& e)
{
    static const char* kinds[] = {"edit", "password", "multi-line", "list", "check", "label", "group"};
    return std::to_string(e.id) + " " + kinds[e.kind] + " " + e.text;
}

TEST(SettingsTemplatesTest, EveryPageHoldsTheControlsItDescribes)
{
    for (const Page& page : kPages) {
        VmxDialogTemplate t;
        std::string error;
        ASSERT_TRUE(VmxLoadDialogTemplate(MAKEINTRESOURCEW(page.id), t, error)) << error;
        EXPECT_EQ(t.id, page.id);
        EXPECT_EQ(t.caption.ToUtf8(), page.caption);
        EXPECT_EQ(t.cx, page.cx) << page.caption;
        EXPECT_EQ(t.cy, page.cy) << page.caption;
        EXPECT_TRUE(t.style & WS_CHILD) << page.caption;
        std::multiset<std::string> actual, expected;
        std::string label;
        for (const VmxDialogControl& c : t.controls) {
            std::string cls = c.className.ToUtf8();
            // Labels without an id only name the box after them; they are checked through it.
            if (!(cls == "Static" && c.id == -1))
                actual.insert(Describe(c, label));
            label = cls == "Static" ? c.text.ToUtf8() : std::string();
            EXPECT_TRUE(c.style & WS_VISIBLE) << page.caption << " " << c.id;
        }
        for (const Expected& e : page.controls)
            expected.insert(Describe(e));
        EXPECT_EQ(actual, expected) << page.caption;
        EXPECT_EQ(t.items, page.lists) << page.caption;
    }
}

TEST(SettingsTemplatesTest, TheFileRowLiesOnTheServerRow)
{
    VmxDialogTemplate t;
    std::string error;
    ASSERT_TRUE(VmxLoadDialogTemplate(MAKEINTRESOURCEW(32687), t, error)) << error;
    std::map<int, VmxDialogControl> byId;
    for (const VmxDialogControl& c : t.controls)
        byId[c.id] = c;
    for (auto [file, server] : {std::pair{5018, 5037}, std::pair{5024, 5045}}) {
        EXPECT_EQ(byId[file].x, byId[server].x);
        EXPECT_EQ(byId[file].y, byId[server].y);
        EXPECT_EQ(byId[file].cx, byId[server].cx);
    }
    // Every control lies inside the page.
    for (const VmxDialogControl& c : t.controls) {
        EXPECT_LE(c.x + c.cx, t.cx) << c.id;
        EXPECT_LE(c.y + c.cy, t.cy) << c.id;
    }
}

} // namespace
