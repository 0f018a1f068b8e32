// Slot 5: the head markup, a PHP block that counts the ratings in the review store each time
// the page is served, and the script that turns the counts into the checked star, bar widths,
// bar titles and counts.
#include "SummaryText.h"
#include "VellumoExtension.h"

namespace {

void Line(CString& out, const CString& text)
{
    out += text;
    out += u"\r\n";
}

void CountRating(CString& out, const char16_t* indent)
{
    for (int stars = 5; stars >= 1; --stars) {
        CString line;
        line.Format(u"%sif ($rating == %d) $stars%d++;", indent, stars, stars);
        Line(out, line);
    }
}

// The text store. Lines starting with "<?php" are the guard line that keeps the store from being
// served; a line with fewer than seven fields counts nothing and raises no notice. An empty
// file name counts nothing and opens nothing, and so does a store that no review has created
// yet (without the warning fopen would log on every view); a store that exists but cannot be
// read still reaches the server's log.
void TextFileCode(CString& out, const CString& file)
{
    if (file.IsEmpty())
        return;
    const CString name = PhpSingleQuoted(file);
    Line(out, u"if (is_file('" + name + u"') && ($file = fopen('" + name + u"', 'r')))");
    Line(out, u"{");
    Line(out, u"   while (($line = fgets($file)) !== false)");
    Line(out, u"   {");
    Line(out, u"      if (strncmp($line, '<?php', 5) == 0) continue;");
    Line(out, u"      list($timestamp, $name, $title, $comment, $rating, $ip, $status) = "
              u"array_pad(explode(chr(02), trim($line)), 7, '');");
    CountRating(out, u"      ");
    Line(out, u"   }");
    Line(out, u"   fclose($file);");
    Line(out, u"}");
}

// The MySQL table. PHP 8's mysqli throws unless reporting is off, and a failed connection would
// end the page in a type error; both end with the "MYSQL ERROR: " message instead.
void MySqlCode(CString& out, const CVellumoExtension& e)
{
    Line(out, u"mysqli_report(MYSQLI_REPORT_OFF);");
    Line(out, u"$db = mysqli_connect('" + PhpSingleQuoted(e.m_strMySqlServer) + u"', '" +
                  PhpSingleQuoted(e.m_strMySqlUser) + u"', '" + PhpSingleQuoted(e.m_strMySqlPassword) + u"');");
    Line(out, u"if (!$db)");
    Line(out, u"{");
    Line(out, u"   die(\"MYSQL ERROR: \" . mysqli_connect_error());");
    Line(out, u"}");
    Line(out, u"mysqli_select_db($db, '" + PhpSingleQuoted(e.m_strMySqlDatabase) + u"');");
    Line(out, u"$sql = '" + PhpSingleQuoted(u"SELECT rating FROM " + MySqlIdentifier(e.m_strMySqlTable)) + u"';");
    Line(out, u"$result = mysqli_query($db, $sql);");
    Line(out, u"if (!$result)");
    Line(out, u"{");
    Line(out, u"   die(\"MYSQL ERROR: \" . mysqli_error($db));");
    Line(out, u"}");
    Line(out, u"while ($row = mysqli_fetch_assoc($result)) ");
    Line(out, u"{");
    Line(out, u"   $rating = $row['rating'];");
    CountRating(out, u"   ");
    Line(out, u"}");
    Line(out, u"mysqli_close($db);");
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
    CString out;
    Line(out, u"<?php");
    for (int stars = 5; stars >= 1; --stars) {
        CString line;
        line.Format(u"$stars%d = 0;", stars);
        Line(out, line);
    }
    if (m_nDatabaseType == 0)
        TextFileCode(out, m_strDatabaseFile);
    else if (m_nDatabaseType == 1)
        MySqlCode(out, *this);
    Line(out, u"?>");
    for (const char16_t* line : kPageScript)
        Line(out, line);
    return out;
}
