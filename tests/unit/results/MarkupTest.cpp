#include "VellumoExtension.h"

#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace {

std::string Lines(std::initializer_list<const char*> lines)
{
    std::string out;
    for (const char* line : lines)
        out += std::string(line) + "\r\n";
    return out;
}

// Runs a command and returns what it printed; `status` receives its exit status.
std::string RunCommand(const std::string& command, int* status)
{
    std::string out;
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe)
        return out;
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0)
        out.append(buffer, n);
    *status = pclose(pipe);
    return out;
}

TEST(VerdictaMarkup, BodyIsTheFixedSkeletonWithTheRowWords)
{
    CVellumoExtension e;
    e.m_strStarsText = u"<b>Sterne</b>";
    e.m_strStarText = u"Stern";
    const std::string expected = Lines({
        "<div id=\"$ID$\">",
        "<div class=\"star-rating\">",
        "<input type=\"radio\" name=\"$ID$-star\" value=\"1\"><i></i>",
        "<input type=\"radio\" name=\"$ID$-star\" value=\"2\"><i></i>",
        "<input type=\"radio\" name=\"$ID$-star\" value=\"3\"><i></i>",
        "<input type=\"radio\" name=\"$ID$-star\" value=\"4\"><i></i>",
        "<input type=\"radio\" name=\"$ID$-star\" value=\"5\"><i></i>",
        "</div>",
        "<div class=\"row\"><span class=\"text\">5 <b>Sterne</b></span><div class=\"bar\"><div "
        "class=\"bar-value\"></div></div><span class=\"count\"></span></div>",
        "<div class=\"row\"><span class=\"text\">4 <b>Sterne</b></span><div class=\"bar\"><div "
        "class=\"bar-value\"></div></div><span class=\"count\"></span></div>",
        "<div class=\"row\"><span class=\"text\">3 <b>Sterne</b></span><div class=\"bar\"><div "
        "class=\"bar-value\"></div></div><span class=\"count\"></span></div>",
        "<div class=\"row\"><span class=\"text\">2 <b>Sterne</b></span><div class=\"bar\"><div "
        "class=\"bar-value\"></div></div><span class=\"count\"></span></div>",
        "<div class=\"row\"><span class=\"text\">1 Stern</span><div class=\"bar\"><div "
        "class=\"bar-value\"></div></div><span class=\"count\"></span></div>",
        "</div>",
    });
    EXPECT_EQ(U8(e.GetHtml(nullptr)), expected);
}

const char* const kCounters[] = {"<?php",        "$stars5 = 0;", "$stars4 = 0;",
                                 "$stars3 = 0;", "$stars2 = 0;", "$stars1 = 0;"};

// The counters, then the store code (if any) between the lines that keep its warnings from
// visitors and put the page's own error settings back.
std::string PhpBlock(std::initializer_list<const char*> store)
{
    std::string out;
    for (const char* line : kCounters)
        out += std::string(line) + "\r\n";
    if (store.size() == 0)
        return out + "?>\r\n";
    out += "$verdicta_display_errors = ini_set('display_errors', '0');\r\n";
    out += "$verdicta_log_errors = ini_set('log_errors', '1');\r\n";
    for (const char* line : store)
        out += std::string(line) + "\r\n";
    out += "if ($verdicta_display_errors !== false) ini_set('display_errors', $verdicta_display_errors);\r\n";
    out += "if ($verdicta_log_errors !== false) ini_set('log_errors', $verdicta_log_errors);\r\n";
    return out + "?>\r\n";
}

// The fragment's PHP block for each kind of store.
struct StoreCase {
    const char* name;
    int type;
    const char16_t* file;
    std::string expected;
};
const StoreCase kStoreCases[] = {
    {"text file with a quote and a backslash", 0, u"d\\ir/it's.php",
     PhpBlock({
         "if (!function_exists('review_store_block'))",
         "{",
         "   function review_store_block($handle, &$carry)",
         "   {",
         "      while (true) {",
         "         $chunk = fread($handle, 262144);",
         "         if ($chunk === false || $chunk === '') {",
         "            $block = $carry === '' ? false : $carry . \"\\n\";",
         "            $carry = '';",
         "            return $block;",
         "         }",
         "         $cut = strrpos($chunk, \"\\n\");",
         "         if ($cut === false) {",
         "            $carry .= $chunk;",
         "            continue;",
         "         }",
         "         $block = $carry . substr($chunk, 0, $cut + 1);",
         "         $carry = substr($chunk, $cut + 1);",
         "         return $block;",
         "      }",
         "   }",
         "}",
         "if (!function_exists('review_store_regular'))",
         "{",
         "   function review_store_regular($block, $lines, &$ratings = null)",
         "   {",
         "      if (substr_count($block, \"\\x02\") != 6 * $lines || "
         "preg_match('/\\A(?:[^\\x02\\n]*+\\x02){6}[^\\x02\\n]*+\\n/', $block) != 1) {",
         "         return false;",
         "      }",
         "      $record = "
         "'/\\x02([1-5])\\x02[0-9A-Fa-f:.]*+\\x02[A-Za-z]*+[ \\t\\r\\x00\\x0B]*+\\n(?:\\z|(?:[^\\x02\\n]*+\\x02){3})/';",
         "      return (func_num_args() > 2 ? preg_match_all($record, $block, $ratings) : preg_match_all($record, "
         "$block)) == $lines;",
         "   }",
         "}",
         "if (is_file('d\\\\ir/it\\'s.php') && ($file = fopen('d\\\\ir/it\\'s.php', 'r')))",
         "{",
         "   $carry = '';",
         "   while (($block = review_store_block($file, $carry)) !== false)",
         "   {",
         "      $lines = substr_count($block, \"\\n\");",
         "      if (strncmp($block, '<?php', 5) != 0 && strpos($block, \"\\n<?php\") === false && "
         "(review_store_regular($block, $lines, $ratings) || "
         "preg_match_all('/^(?:[^\\x02\\n]*+\\x02){4}([^\\x02\\n]*+)\\x02/m', $block, $ratings) == $lines))",
         "      {",
         "         foreach (array_count_values($ratings[1]) as $rating => $count)",
         "         {",
         "            if ($rating == 5) $stars5 += $count;",
         "            if ($rating == 4) $stars4 += $count;",
         "            if ($rating == 3) $stars3 += $count;",
         "            if ($rating == 2) $stars2 += $count;",
         "            if ($rating == 1) $stars1 += $count;",
         "         }",
         "         continue;",
         "      }",
         "      foreach (explode(\"\\n\", $block) as $line)",
         "      {",
         "         if (strncmp($line, '<?php', 5) == 0) continue;",
         "         list($timestamp, $name, $title, $comment, $rating, $ip, $status) = "
         "array_pad(explode(chr(02), trim($line)), 7, '');",
         "         if ($rating == 5) $stars5++;",
         "         if ($rating == 4) $stars4++;",
         "         if ($rating == 3) $stars3++;",
         "         if ($rating == 2) $stars2++;",
         "         if ($rating == 1) $stars1++;",
         "      }",
         "   }",
         "   fclose($file);",
         "}",
     })},
    {"text file without a name opens nothing", 0, u"", PhpBlock({})},
    {"unknown store kind", 2, u"reviews.php", PhpBlock({})},
    {"MySQL", 1, u"",
     PhpBlock({
         "mysqli_report(MYSQLI_REPORT_OFF);",
         "$db = mysqli_connect('h\\\\st', 'us\\'er', 'p\\'w\\\\');",
         "if (!$db)",
         "{",
         "   die(\"MYSQL ERROR: \" . mysqli_connect_error());",
         "}",
         "mysqli_select_db($db, 'd\\'b');",
         "$sql = 'SELECT rating, COUNT(*) AS votes FROM `ta``b\\'le` GROUP BY rating';",
         "$result = mysqli_query($db, $sql);",
         "if (!$result)",
         "{",
         "   die(\"MYSQL ERROR: \" . mysqli_error($db));",
         "}",
         "while ($row = mysqli_fetch_assoc($result)) ",
         "{",
         "   $rating = $row['rating'];",
         "   $count = intval($row['votes']);",
         "   if ($rating == 5) $stars5 += $count;",
         "   if ($rating == 4) $stars4 += $count;",
         "   if ($rating == 3) $stars3 += $count;",
         "   if ($rating == 2) $stars2 += $count;",
         "   if ($rating == 1) $stars1 += $count;",
         "}",
         "mysqli_close($db);",
     })},
};

TEST(VerdictaMarkup, PhpBlockForEachStore)
{
    for (const StoreCase& c : kStoreCases) {
        CVellumoExtension e;
        e.m_nDatabaseType = c.type;
        e.m_strDatabaseFile = c.file;
        e.m_strMySqlServer = u"h\\st";
        e.m_strMySqlUser = u"us'er";
        e.m_strMySqlPassword = u"p'w\\";
        e.m_strMySqlDatabase = u"d'b";
        e.m_strMySqlTable = u"ta`b'le";
        const std::string head = U8(e.GetHeaderHtml());
        EXPECT_EQ(head.substr(0, c.expected.size()), c.expected) << c.name;
        EXPECT_EQ(head.substr(c.expected.size(), 33), "<SCRIPT type=\"text/javascript\">\r\n") << c.name;
        EXPECT_EQ(head.substr(head.size() - 11), "</SCRIPT>\r\n") << c.name;
        for (size_t i = head.find('\n'); i != std::string::npos; i = head.find('\n', i + 1))
            EXPECT_EQ(head[i - 1], '\r') << c.name << " at " << i;
    }
}

TEST(VerdictaMarkup, ScriptNeverDividesByZero)
{
    CVellumoExtension e;
    const std::string head = U8(e.GetHeaderHtml());
    EXPECT_NE(head.find("   var percentage = votes > 0 ? 100 * ratings[i] / votes : 0;\r\n"), std::string::npos);
    EXPECT_NE(head.find("   var stars = document.getElementsByName('$ID$-star');\r\n"), std::string::npos);
}

// The fragment is valid PHP for both stores, and on a text store it counts every record by its
// rating, skips the guard line, and ignores short lines and ratings outside 1..5.
TEST(VerdictaMarkup, FragmentRunsInPhp)
{
    TempDir dir;
    const char sep = '\x02';
    auto record = [&](const std::string& rating, const std::string& status) {
        return "1700000000" + std::string(1, sep) + "Ann" + sep + "T" + sep + "C" + sep + rating + sep + "1.2.3.4" +
               sep + status + "\n";
    };
    WriteFile(dir / "reviews.php", "<?php exit; ?>\n" + record("5", "1") + record("5", "0") + record("4", "1") +
                                       record("1", "1") + record("9", "1") + "short line\n" + record("3", "1"));
    for (int type : {0, 1}) {
        CVellumoExtension e;
        e.m_nDatabaseType = type;
        e.m_strDatabaseFile = CString::FromUtf8(dir / "reviews.php");
        const std::string page = dir / ("page" + std::to_string(type) + ".php");
        WriteFile(page, U8(e.GetHeaderHtml()));
        int status = -1;
        const std::string lint = RunCommand("php -l " + page, &status);
        EXPECT_EQ(status, 0) << lint;
        if (type == 0) {
            const std::string out = RunCommand("php " + page, &status);
            EXPECT_EQ(status, 0) << out;
            EXPECT_NE(out.find("var ratings = [2, 1, 1, 0, 1];"), std::string::npos) << out;
            EXPECT_EQ(out.find("Warning"), std::string::npos) << out;
        }
    }
}

} // namespace
