// What publishing a page warns about, in its one message box, and that it still publishes: the
// review object's own warnings and a rating summary that would count none of the page's reviews
// (it names no store, or one that no review object on the page writes). The stores are set on the
// objects' settings sheets, as a person sets them.
#include "ProgramRun.h"

#include <gtest/gtest.h>

namespace {

const std::string kBin = VMX_BIN_DIR;

ProgramRun Host(const std::vector<std::string>& args)
{
    return RunProgram(kBin + "/vmxhost", args);
}

// The text of every "message box: ..." on standard error; a box's text runs to the next box or
// to the end.
std::vector<std::string> MessageBoxes(const std::string& err)
{
    std::vector<std::string> boxes;
    const std::string mark = "message box: ";
    for (size_t at = err.find(mark); at != std::string::npos;) {
        const size_t next = err.find("\n" + mark, at);
        boxes.push_back(
            err.substr(at + mark.size(), (next == std::string::npos ? err.size() - 1 : next) - at - mark.size()));
        at = next == std::string::npos ? next : next + 1;
    }
    return boxes;
}

const std::string kReviewMySql = "select \"Database type\" \"MySQL\"\nset Table REVIEWS\n";
const std::string kDefaultPassword = "The administrator password is still the default one: anyone who knows it can "
                                     "approve and delete reviews. Change it and publish again.";

TEST(PublishWarningsTest, OneMessageBoxTellsWhatASummaryWouldNotCount)
{
    struct Case {
        const char* name;
        std::vector<std::string> plugins;
        std::string reviewSteps;  // on the review object's Options page, before OK ("" leaves it as it is)
        std::string summarySteps; // on the summary's page, before OK
        std::string expected;     // the one message box; "" for none
    } cases[] = {
        {"a new page",
         {"Zurozev", "Verdicta"},
         "",
         "",
         kDefaultPassword + "\n\nThe rating summary Verdicta2 names no review store: it counts no reviews. Set its "
                            "store to the one the review page writes and publish again."},
        {"the summary counts the review page's store",
         {"Zurozev", "Verdicta"},
         "set \"Admin password\" s3cret\n",
         "set \"Database filename\" reviewsdb.php\n",
         ""},
        {"another text file",
         {"Zurozev", "Verdicta"},
         "set \"Admin password\" s3cret\n",
         "set \"Database filename\" reviews.php\n",
         "The rating summary Verdicta2 counts the text file \"reviews.php\", which no review object on this page "
         "writes: it counts none of their reviews. Zurozev1 writes the text file \"reviewsdb.php\"."},
        {"a table where the reviews go to a file",
         {"Zurozev", "Verdicta"},
         "set \"Admin password\" s3cret\n",
         kReviewMySql,
         "The rating summary Verdicta2 counts the MySQL table \"REVIEWS\", which no review object on this page "
         "writes: it counts none of their reviews. Zurozev1 writes the text file \"reviewsdb.php\"."},
        {"the same table", {"Zurozev", "Verdicta"}, "set \"Admin password\" s3cret\n" + kReviewMySql, kReviewMySql, ""},
        {"a table of another name",
         {"Zurozev", "Verdicta"},
         "set \"Admin password\" s3cret\n" + kReviewMySql,
         "select \"Database type\" \"MySQL\"\nset Table reviews\n",
         "The rating summary Verdicta2 counts the MySQL table \"reviews\", which no review object on this page "
         "writes: it counts none of their reviews. Zurozev1 writes the MySQL table \"REVIEWS\"."},
        {"an empty table name",
         {"Zurozev", "Verdicta"},
         "set \"Admin password\" s3cret\n" + kReviewMySql,
         "select \"Database type\" \"MySQL\"\nclear Table\n",
         "The rating summary Verdicta2 names no review store: it counts no reviews. Set its store to the one the "
         "review page writes and publish again."},
        {"no review object on the page",
         {"Verdicta"},
         "",
         "set \"Database filename\" reviewsdb.php\n",
         "The rating summary Verdicta1 counts the text file \"reviewsdb.php\", which no review object on this page "
         "writes: it counts none of their reviews."},
        {"an empty administrator password",
         {"Zurozev"},
         "clear \"Admin password\"\n",
         "",
         "The administrator password is empty: nobody can log in to approve, delete or ban. Set one and publish "
         "again."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        std::vector<std::string> create = {"new", dir / "page.json"};
        create.insert(create.end(), c.plugins.begin(), c.plugins.end());
        ASSERT_EQ(Host(create).status, 0);
        for (size_t i = 0; i < c.plugins.size(); ++i) {
            const bool review = c.plugins[i] == "Zurozev";
            const std::string& steps = review ? c.reviewSteps : c.summarySteps;
            if (steps.empty())
                continue;
            WriteFile(dir / "steps", (review ? "page Options\n" : "") + steps + "ok\n");
            ProgramRun edit = Host({"edit", dir / "page.json", std::to_string(i + 1), dir / "steps"});
            ASSERT_EQ(edit.status, 0) << edit.out << edit.err;
            ASSERT_EQ(edit.out, "sheet: OK\n");
        }
        ProgramRun publish = Host({"publish", dir / "page.json", dir / "site"});
        EXPECT_EQ(publish.status, 0) << publish.err;
        EXPECT_TRUE(Exists(dir / "site/index.php")) << "a warning still publishes";
        const std::vector<std::string> boxes = MessageBoxes(publish.err);
        if (c.expected.empty()) {
            EXPECT_EQ(publish.err, "");
        } else {
            EXPECT_EQ(boxes, std::vector<std::string>{c.expected}) << publish.err;
        }
    }
}

// A project file may name a plug-in by its file ("Verdicta.vmx"): the summary is still checked.
TEST(PublishWarningsTest, APluginNamedByItsFileIsCheckedToo)
{
    TempDir dir;
    ASSERT_EQ(Host({"new", dir / "page.json", "Zurozev", "Verdicta"}).status, 0);
    std::string project = ReadFile(dir / "page.json");
    for (const std::string name : {"Zurozev", "Verdicta"}) {
        const std::string from = "\"plugin\": \"" + name + "\"";
        project.replace(project.find(from), from.size(), "\"plugin\": \"" + name + ".vmx\"");
    }
    WriteFile(dir / "page.json", project);
    ProgramRun publish = Host({"publish", dir / "page.json", dir / "site"});
    EXPECT_EQ(publish.status, 0) << publish.err;
    EXPECT_EQ(MessageBoxes(publish.err),
              std::vector<std::string>{kDefaultPassword +
                                       "\n\nThe rating summary Verdicta2 names no review store: it counts no reviews. "
                                       "Set its store to the one the review page writes and publish again."});
}

} // namespace
