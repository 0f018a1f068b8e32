#include "php/ReviewList.h"

#include "VellumoSettings.h"
#include "php/PageContext.h"
#include "php/DocumentEcho.h"

#include <string>

namespace zurozev::php {

namespace {

using std::u16string;
using std::u16string_view;

// Four non-breaking spaces after each administrator link.
constexpr u16string_view kGap = u"&nbsp;&nbsp;&nbsp;&nbsp;";

class ReviewListWriter {
public:
    ReviewListWriter(const PageContext& page, PhpText& out)
        : m_page(page), m_ext(page.settings), m_out(out), m_mysql(page.mysql)
    {
    }

    // Paging counts only the records this request may see, so no page is empty and none
    // repeats a record of another.
    void Write(int level)
    {
        if (m_mysql)
            CountRows(level);
        else
            ReadVisibleLines(level);
        Php(level, u"if ($total == 0)");
        Php(level, u"{");
        EchoAlertRow(m_out, level + 1, u"alert alert-info text-center",
                     SettingInLiteral(m_page, m_ext.m_strNoPostsMessage));
        Php(level, u"}");
        Php(level, u"else");
        Php(level, u"{");
        ListPage(level + 1);
        Php(level, u"}");
        if (m_mysql)
            Php(level, u"mysqli_close($db);");
    }

private:
    const PageContext& m_page;
    const CVellumoSettings& m_ext;
    PhpText& m_out;
    const bool m_mysql;

    void Php(int level, u16string_view code) { m_out.Line(level, code); }
    static u16string IsAdmin() { return u16string(kIsAdmin); }

    // Text form: the records of the requested page, newest first, and how many the view holds.
    // The administrator sees all of them, or only the pending ones; a visitor the ones not
    // pending; a wrong password none. The store is counted block by block and only the blocks
    // that hold the page are split into records.
    void ReadVisibleLines(int level)
    {
        EntryFromRequest(level);
        Php(level, u"if (" + IsAdmin() + u")");
        Php(level + 1, u"$view = ($display != 'for_approval') ? 'all' : 'pending';");
        Php(level, u"else if (empty($password))");
        Php(level + 1, u"$view = 'visible';");
        Php(level, u"else");
        Php(level + 1, u"$view = '';");
        Php(level, u"$items = store_page($view, $entry, $items_per_page, $total);");
    }

    void EntryFromRequest(int level)
    {
        Php(level, u"$entry = (isset($_GET['entry']) && is_string($_GET['entry'])) ? "
                   u"intval($_GET['entry']) : 0;");
        Php(level, u"if ($entry < 0)");
        Php(level + 1, u"$entry = 0;");
    }

    // MySQL form: the same choice as a condition of both selects, with the text store's exact
    // rule of a pending row (db_pending).
    void CountRows(int level)
    {
        Php(level, u"$db = db_open();");
        Php(level, u"if (" + IsAdmin() + u")");
        Php(level + 1, u"$where = ($display == 'for_approval') ? ' WHERE ' . db_pending($db) : '';");
        Php(level, u"else if (empty($password))");
        Php(level + 1, u"$where = ' WHERE NOT IFNULL(' . db_pending($db) . ', FALSE)';");
        Php(level, u"else");
        Php(level + 1, u"$where = ' WHERE 0';");
        // A visitor's count as all rows less the pending ones: a table that keeps its row count
        // (as the README's tables do) answers it from an index lookup instead of reading every row.
        Php(level, u"$count_sql = 'SELECT COUNT(*) FROM ' . MYSQL_TABLE . $where;");
        Php(level, u"if (!" + IsAdmin() + u" && empty($password))");
        Php(level + 1, u"$count_sql = 'SELECT (SELECT COUNT(*) FROM ' . MYSQL_TABLE . ') - (SELECT COUNT(*) FROM ' . "
                       u"MYSQL_TABLE . ' WHERE ' . db_pending($db) . ')';");
        Php(level, u"$result = db_query($db, $count_sql);");
        Php(level, u"$row = mysqli_fetch_row($result);");
        Php(level, u"$total = intval($row[0]);");
    }

    void ListPage(int level)
    {
        if (m_mysql)
            EntryFromRequest(level);
        Php(level, u"$pages = ceil($total / $items_per_page);");
        Php(level, u"$prev_entry = $entry - $items_per_page;");
        Php(level, u"$next_entry = $entry + $items_per_page;");
        Php(level, u"$item_count = 0;");
        if (m_mysql) {
            // Ordered by timestamp and id, so reviews of one second keep their places across pages.
            Php(level, u"$result = db_page($db, $where, $entry, $items_per_page, $total);");
        }
        EchoLine(m_out, level, uR"(<div class=\"panel-group\">)");
        if (m_mysql) {
            Php(level, u"while ($item_count < $items_per_page && ($row = mysqli_fetch_assoc($result)))");
            Php(level, u"{");
            Php(level + 1, u"$timestamp = strtotime($row['timestamp']);");
            Php(level + 1, u"$name = $row['name'];");
            Php(level + 1, u"$title = $row['title'];");
            Php(level + 1, u"$comment = $row['comment'];");
            Php(level + 1, u"$rating = intval($row['rating']);");
            if (m_page.banning)
                Php(level + 1, u"$ip = $row['ip'];");
            // Read as the text store reads its last field: without white space at the end.
            Php(level + 1, u"$status = rtrim((string)$row['status'], \" \\t\\n\\r\\0\\x0B\");");
        } else {
            Php(level, u"for ($i = 0; $i < count($items) && $item_count < $items_per_page; $i++)");
            Php(level, u"{");
            Php(level + 1, u"list($timestamp, $name, $title, $comment, $rating, $ip, $status) = $items[$i];");
            Php(level + 1, u"$rating = intval($rating);");
        }
        Topic(level + 1);
        Php(level + 1, u"if (" + IsAdmin() + u")");
        Php(level + 1, u"{");
        AdminLinks(level + 2);
        Php(level + 1, u"}");
        Php(level + 1, u"$item_count++;");
        Php(level, u"}");
        EchoLine(m_out, level, u"</div>");
        Pagination(level);
    }

    // One review's panel: name, date and stars in the heading; title and comment in the body.
    void Topic(int level)
    {
        auto add = [&](u16string_view body) { Php(level, u"$topic .= \"" + u16string(body) + u"\\r\\n\";"); };
        Php(level, uR"($topic = "<div class=\"panel panel-info\">\r\n";)");
        add(uR"(<div class=\"panel-heading\">)");
        add(uR"(<h3 class=\"h3\"><strong>" . $name . "</strong> " . date(DATEFORMAT, intval($timestamp)) . "</h3>)");
        if (!m_ext.m_strRatingLabel.IsEmpty()) {
            Php(level, uR"($topic .= "<div class=\"rating\"><div class=\"stars result\">";)");
            Php(level, u"for ($star = 1; $star <= 5; $star++)");
            Php(level + 1, uR"($topic .= ($rating >= $star) ? "<span></span><i></i>" : "<span></span>";)");
            add(u"</div></div>");
        }
        add(u"</div>");
        add(uR"(<div class=\"panel-body\">)");
        add(uR"(<div class=\"title\">" . $title . "</div>)");
        Php(level, uR"($topic .= $comment . "\r\n";)");
        add(u"</div>");
        add(u"</div>");
        Php(level, u"echo $topic;");
    }

    u16string Key() const { return m_mysql ? u"$row['id']" : u"$timestamp"; }

    // Every action link carries the session's token ($admin_token), which the server block
    // checks before it acts.
    void AdminLink(int level, u16string_view action, bool withIp, u16string_view text)
    {
        u16string body = u"<a href=\\\"";
        body += kPageSelf;
        body += u"?admin=";
        body += action;
        body += u"&amp;msg=\" . rawurlencode(" + Key() + u") . \"";
        if (withIp)
            body += u"&amp;ip=\" . rawurlencode($ip) . \"";
        body += u"&amp;token=\" . $admin_token . \"\\\">";
        body += text;
        body += u"</a>";
        body += kGap;
        EchoInline(m_out, level, body);
    }

    void AdminLinks(int level)
    {
        EchoInline(m_out, level, uR"(<div class=\"admin\">)");
        Php(level, u"if ($status == 'Pending')");
        AdminLink(level + 1, u"approve", false, u"[Approve]");
        AdminLink(level, u"delete", false, u"[Delete]");
        if (m_page.banning) {
            AdminLink(level, u"ban", true, u"[Ban]");
            AdminLink(level, u"bandel", true, u"[Delete &amp; Ban]");
            u16string whois = u"<a href=\\\"https://whois.domaintools.com/\" . rawurlencode($ip) . \"\\\" "
                              u"target=\\\"_blank\\\" title=\\\"\" . htmlspecialchars($ip, ENT_QUOTES, "
                              u"PAGE_CHARSET) . \"\\\">[IP "
                              u"whois]</a>";
            whois += kGap;
            EchoInline(m_out, level, whois);
        }
        EchoLine(m_out, level, u"</div><br>");
    }

    // In the administrator's approval view the paging links keep to that view, whose records
    // are the ones counted.
    void Pagination(int level)
    {
        const u16string prev = SettingInLiteral(m_page, m_ext.m_strPrevText);
        const u16string next = SettingInLiteral(m_page, m_ext.m_strNextText);
        const u16string link = u"<li><a href=\\\"" + u16string(kPageSelf) + u"?entry=";
        const u16string disabled = uR"(<li class=\"disabled\"><a href=\"#\">)";
        const int in = level + 1;
        Php(level, u"if ($pages > 1)");
        Php(level, u"{");
        Php(in, u"$paging = (" + IsAdmin() + u" && $display == 'for_approval') ? '&amp;display=for_approval' : '';");
        EchoLine(m_out, in, uR"(<ul class=\"pagination\">)");
        Php(in, u"if ($prev_entry >= 0)");
        EchoLine(m_out, in + 1, link + u"\" . $prev_entry . $paging . \"\\\">" + prev + u"</a></li>");
        Php(in, u"else");
        EchoLine(m_out, in + 1, disabled + prev + u"</a></li>");
        Php(in, u"for ($i = 0; $i < $pages; $i++)");
        Php(in, u"{");
        Php(in + 1, u"if ($i * $items_per_page == $entry)");
        EchoLine(m_out, in + 2, uR"(<li class=\"active\"><a href=\"#\">" . ($i + 1) . "</a></li>)");
        Php(in + 1, u"else");
        EchoLine(m_out, in + 2, link + u"\" . ($i * $items_per_page) . $paging . \"\\\">\" . ($i + 1) . \"</a></li>");
        Php(in, u"}");
        Php(in, u"if ($next_entry < $total)");
        EchoLine(m_out, in + 1, link + u"\" . $next_entry . $paging . \"\\\">" + next + u"</a></li>");
        Php(in, u"else");
        EchoLine(m_out, in + 1, disabled + next + u"</a></li>");
        EchoLine(m_out, in, u"</ul>");
        Php(level, u"}");
    }
};

} // namespace

void EmitReviewList(const PageContext& page, int level, PhpText& out)
{
    ReviewListWriter(page, out).Write(level);
}

} // namespace zurozev::php
