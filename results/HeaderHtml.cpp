// Slot 5: the head markup, a PHP block that counts the ratings in the review store each time
// the page is served, and the script that turns the counts into the checked star, bar widths,
// bar titles and counts.
#include "PhpLiteral.h"
#include "PhpResource.h"
#include "PhpText.h"
#include "StoreBlock.h"
#include "VellumoExtension.h"

namespace {

// Adds the row's $count to the counter of its $rating.
void CountRating(PhpText& out, int level)
{
    for (int stars = 5; stars >= 1; --stars) {
        CString line;
        line.Format(u"if ($rating == %d) $stars%d += $count;", stars, stars);
        out.Line(level, line);
    }
}

// The text store, read in blocks of whole lines and counted block by block
// (resources/results/php/rating-count.php). An empty file name counts nothing and opens nothing,
// and so does a store that no review has created yet (without the warning fopen would log on
// every view); a store that exists but cannot be read still reaches the server's log. The
// functions are declared once, so two summaries can share a page.
void TextFileCode(PhpText& out, const CString& file)
{
    if (file.IsEmpty())
        return;
    out.Line(u"if (!function_exists('review_store_block'))");
    out.Line(u"{");
    EmitStoreBlockReader(out, 1);
    out.Line(u"}");
    out.Line(u"if (!function_exists('review_store_regular'))");
    out.Line(u"{");
    EmitStoreLayoutCheck(out, 1);
    out.Line(u"}");
    const CString name = PhpSingleQuoted(file);
    out.Line(u"if (is_file('" + name + u"') && ($file = fopen('" + name + u"', 'r')))");
    EmitPhpPiece(out, 0, u"rating-count.php", u"text-store");
}

// The MySQL table, counted by the server one row per rating value. PHP 8's mysqli throws unless
// reporting is off, and a failed connection would end the page in a type error; both end with the
// "MYSQL ERROR: " message instead.
void MySqlCode(PhpText& out, const CVellumoExtension& e)
{
    out.Line(u"mysqli_report(MYSQLI_REPORT_OFF);");
    out.Line(u"$db = mysqli_connect('" + PhpSingleQuoted(e.m_strMySqlServer) + u"', '" +
             PhpSingleQuoted(e.m_strMySqlUser) + u"', '" + PhpSingleQuoted(e.m_strMySqlPassword) + u"');");
    out.Line(u"if (!$db)");
    out.Line(u"{");
    out.Line(u"   die(\"MYSQL ERROR: \" . mysqli_connect_error());");
    out.Line(u"}");
    out.Line(u"mysqli_select_db($db, '" + PhpSingleQuoted(e.m_strMySqlDatabase) + u"');");
    out.Line(u"$sql = '" +
             PhpSingleQuoted(u"SELECT rating, COUNT(*) AS votes FROM " + MySqlIdentifier(e.m_strMySqlTable) +
                             u" GROUP BY rating") +
             u"';");
    out.Line(u"$result = mysqli_query($db, $sql);");
    out.Line(u"if (!$result)");
    out.Line(u"{");
    out.Line(u"   die(\"MYSQL ERROR: \" . mysqli_error($db));");
    out.Line(u"}");
    out.Line(u"while ($row = mysqli_fetch_assoc($result)) ");
    out.Line(u"{");
    out.Line(u"   $rating = $row['rating'];");
    out.Line(u"   $count = intval($row['votes']);");
    CountRating(out, 1);
    out.Line(u"}");
    out.Line(u"mysqli_close($db);");
}

// With no counted review every percentage is 0, not a division by zero ("NaN%").
const char16_t* const kPageScript[] = {
    u"<SCRIPT type=\"text/javascript\">",
    u"document.addEventListener('DOMContentLoaded', function(event)",
    u"{",
    u"   var ratings = [<?php echo \"$stars5, $stars4, $stars3, $stars2, $stars1\" ?>];",
    u"   var total = 0;",
    u"   var votes = 0;",
    u"   for (var i = 0; i < ratings.length; i++)",
    u"   {",
    u"      votes += ratings[i];",
    u"      total += (ratings[i] * (5 - i));",
    u"   }",
    u"   var average = Math.round(total / votes) - 1;",
    u"   var stars = document.getElementsByName('$ID$-star');",
    u"   if (average >= 0 && average < 5)",
    u"   {",
    u"      stars[average].checked = true;",
    u"   }",
    u"   var bars = document.querySelectorAll('#$ID$ .bar-value');",
    u"   var count = document.querySelectorAll('#$ID$ .count');",
    u"   for (var i = 0; i < bars.length; i++)",
    u"   {",
    u"      var percentage = votes > 0 ? 100 * ratings[i] / votes : 0;",
    u"      bars[i].style.width = percentage + '%';",
    u"      bars[i].setAttribute('title', percentage.toFixed(2) + '%');",
    u"      count[i].innerHTML = ratings[i];",
    u"   }",
    u"});",
    u"</SCRIPT>",
};

} // namespace

CString CVellumoExtension::GetHeaderHtml()
{
    PhpText out;
    out.Line(u"<?php");
    for (int stars = 5; stars >= 1; --stars) {
        CString line;
        line.Format(u"$stars%d = 0;", stars);
        out.Line(line);
    }
    // The store code's warnings (a failed connection names the server's folders) go to the
    // server's log, never to visitors, whatever display_errors says; the page's own setting comes
    // back afterwards.
    const bool counts = (m_nDatabaseType == 0 && !m_strDatabaseFile.IsEmpty()) || m_nDatabaseType == 1;
    if (counts) {
        out.Line(u"$verdicta_display_errors = ini_set('display_errors', '0');");
        out.Line(u"$verdicta_log_errors = ini_set('log_errors', '1');");
    }
    if (m_nDatabaseType == 0)
        TextFileCode(out, m_strDatabaseFile);
    else if (m_nDatabaseType == 1)
        MySqlCode(out, *this);
    if (counts) {
        out.Line(u"if ($verdicta_display_errors !== false) ini_set('display_errors', $verdicta_display_errors);");
        out.Line(u"if ($verdicta_log_errors !== false) ini_set('log_errors', $verdicta_log_errors);");
    }
    out.Line(u"?>");
    for (const char16_t* line : kPageScript)
        out.Line(line);
    return out.Text();
}
