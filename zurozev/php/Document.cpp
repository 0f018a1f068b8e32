// The review page's HTML document: head, navigation bar, login form, alerts, the paged review
// list and the post form. HTML outside the PHP parts carries the setting texts as they stand;
// inside them every line is an echo of a double-quoted PHP string ending in "\r\n".
#include "php/Document.h"

#include "VellumoExtension.h"
#include "php/CaptchaImage.h"
#include "php/PageEncoding.h"
#include "php/PhpLiteral.h"
#include "php/StyleBlock.h"

#include <string>

namespace zurozev::php {

namespace {

using std::u16string;
using std::u16string_view;

// Pieces of echoed PHP strings: the page's own file name, spliced into a "..." literal.
constexpr u16string_view kSelf = u"\" . basename(__FILE__) . \"";
// Four non-breaking spaces after each administrator link.
constexpr u16string_view kGap = u"&nbsp;&nbsp;&nbsp;&nbsp;";

class DocumentWriter {
public:
    DocumentWriter(const CVellumoExtension& ext, const CString& scriptFolder, PhpText& out)
        : m_ext(ext), m_scriptFolder(scriptFolder), m_out(out), m_mysql(ext.m_nDatabaseType == 1),
          m_codePage(PageCodePage(ext.m_strCharset))
    {
    }

    void Write()
    {
        Head();
        m_out.Lines({u"</head>", u"<body>"});
        if (!m_ext.m_strBrand.IsEmpty() || !m_ext.m_strHomeText.IsEmpty() || !m_ext.m_strAdminLoginText.IsEmpty())
            Navigation();
        m_out.Lines({u"<div class=\"container\">", u"<?php"});
        Body();
        m_out.Lines({u"?>", u"</div>", u"</body>", u"</html>"});
    }

private:
    const CVellumoExtension& m_ext;
    const CString& m_scriptFolder;
    PhpText& m_out;
    const bool m_mysql;
    const UINT m_codePage;

    // One PHP line at a nesting level.
    void Php(int level, u16string_view code) { m_out.Line(level, code); }

    // echo "<body>\r\n"; — `body` is the inside of a double-quoted PHP literal.
    void Echo(int level, u16string_view body)
    {
        u16string line = u"echo \"";
        line += body;
        line += u"\\r\\n\";";
        m_out.Line(level, line);
    }

    // The same without the line end, for the CAPTCHA fields that sit inline in the form.
    void EchoInline(int level, u16string_view body)
    {
        u16string line = u"echo \"";
        line += body;
        line += u"\";";
        m_out.Line(level, line);
    }

    // A setting text pasted into an echoed literal.
    u16string Text(const CString& setting) const { return PhpDoubleQuoted(setting, m_codePage).str(); }
    static u16string Number(int value) { return PhpInt(value).str(); }

    void Head()
    {
        m_out.Lines({u"<!DOCTYPE html>", u"<html>", u"<head>"});
        if (!m_ext.m_strCharset.IsEmpty()) {
            CString charset = m_ext.m_strCharset;
            charset.MakeLower();
            m_out.Line(u"<meta charset=\"" + charset.str() + u"\">");
        }
        m_out.Line(u"<title>" + m_ext.m_strBrand.str() + u"</title>");
        EmitStyleBlock(m_ext, m_out);
        for (u16string_view file : {u"jquery-3.6.0.min.js", u"collapse.js", u"dropdown.js", u"transition.js"}) {
            u16string line = u"<script type=\"text/javascript\" src=\"";
            line += m_scriptFolder.str();
            line += file;
            line += u"\"></script>";
            m_out.Line(line);
        }
        CaptchaScripts();
        if (!m_ext.m_strAgreeText.IsEmpty())
            ConsentScript();
    }

    void CaptchaScripts()
    {
        const u16string& siteKey = m_ext.m_strCaptchaSiteKey.str();
        if (m_ext.m_nCaptchaType == 3) {
            m_out.Line(u"<script src=\"https://www.google.com/recaptcha/api.js?render=" + siteKey + u"\"></script>");
            m_out.Line(u"<script type=\"text/javascript\">");
            m_out.Line(u"grecaptcha.ready(function()");
            m_out.Line(u"{");
            m_out.Line(1, u"grecaptcha.execute('" + siteKey + u"', {action: 'review-vmx'}).then(function(token)");
            m_out.Line(1, u"{");
            m_out.Line(2, u"document.getElementById('g-recaptcha-response').value = token;");
            m_out.Line(1, u"});");
            m_out.Line(u"});");
            m_out.Line(u"</script>");
        } else if (m_ext.m_nCaptchaType == 4) {
            m_out.Line(u"<script src=\"https://js.hcaptcha.com/1/api.js\" async defer></script>");
        }
    }

    // The submit button stays disabled until the consent box is ticked. Pages without the form
    // (the administrator's list, the list without the form) have no box, so the script checks.
    void ConsentScript()
    {
        m_out.Line(u"<script type=\"text/javascript\">");
        m_out.Line(u"document.addEventListener('DOMContentLoaded', function()");
        m_out.Line(u"{");
        m_out.Line(1, u"var agree = document.getElementById('agree');");
        m_out.Line(1, u"if (!agree)");
        m_out.Line(2, u"return;");
        m_out.Line(1, u"agree.addEventListener('click', function()");
        m_out.Line(1, u"{");
        m_out.Line(2, u"if (agree.checked)");
        m_out.Line(3, u"document.getElementById('submit').removeAttribute('disabled');");
        m_out.Line(2, u"else");
        m_out.Line(3, u"document.getElementById('submit').setAttribute('disabled', 'true');");
        m_out.Line(1, u"});");
        m_out.Line(u"});");
        m_out.Line(u"</script>");
    }

    void NavLink(int level, u16string_view query, const CString& text)
    {
        u16string body = u"<li><a href=\\\"";
        body += kSelf;
        body += query;
        body += u"\\\">";
        body += Text(text);
        body += u"</a></li>";
        Echo(level, body);
    }

    void Navigation()
    {
        m_out.Lines({
            u"<div class=\"navbar navbar-default\">",
            u"<div class=\"container\">",
            u"<div class=\"navbar-header\">",
            u"<button type=\"button\" class=\"navbar-toggle collapsed\" data-toggle=\"collapse\" data-target=\"#navbar\">",
            u"<span class=\"sr-only\">Toggle navigation</span>",
            u"<span class=\"icon-bar\"></span>",
            u"<span class=\"icon-bar\"></span>",
            u"<span class=\"icon-bar\"></span>",
            u"</button>",
        });
        m_out.Line(u"<a class=\"navbar-brand\" href=\"#\">" + m_ext.m_strBrand.str() + u"</a>");
        m_out.Lines({
            u"</div>",
            u"<div class=\"collapse navbar-collapse\" id=\"navbar\">",
            u"<ul class=\"nav navbar-nav navbar-right\">",
            u"<?php",
        });
        NavLink(0, u"", m_ext.m_strHomeText);
        Php(0, u"if ($showform != 'yes')");
        Php(0, u"{");
        Php(1, u"if (" + IsAdmin() + u")");
        Php(1, u"{");
        NavLink(2, u"?admin=logout", CString(u"Logout"));
        Php(2, u"if ($display != 'for_approval')");
        NavLink(3, u"?display=for_approval", CString(u"Show posts for Approval"));
        Php(2, u"else");
        NavLink(3, u"", CString(u"Show All posts"));
        Php(1, u"}");
        Php(1, u"else");
        Php(1, u"{");
        Php(2, u"if (SHOW_FORM == 'no')");
        NavLink(3, u"?showform=yes", m_ext.m_strPostReviewText);
        if (m_ext.m_bShowAdminLogin)
            NavLink(2, u"?admin=login", m_ext.m_strAdminLoginText);
        Php(1, u"}");
        Php(0, u"}");
        m_out.Lines({u"?>", u"</ul>", u"</div>", u"</div>", u"</div>"});
    }

    void Body()
    {
        Php(0, u"if (isset($_GET['admin']))");
        Php(0, u"{");
        Php(1, u"if ($_GET['admin'] == 'login')");
        Php(1, u"{");
        LoginForm(2);
        Php(2, u"exit;");
        Php(1, u"}");
        Php(0, u"}");
        Php(0, u"else");
        Php(0, u"{");
        QueryAlert(1, u"error", u"alert alert-danger text-center");
        QueryAlert(1, u"info", u"alert alert-info text-center");
        Php(1, u"if ($showform != 'yes')");
        Php(1, u"{");
        ReviewList(2);
        Php(1, u"}");
        Php(1, u"if (!" + IsAdmin() + u" && (SHOW_FORM == 'yes' || $showform == 'yes'))");
        Php(1, u"{");
        PostForm(2);
        Php(1, u"}");
        Php(0, u"}");
    }

    void LoginForm(int level)
    {
        Echo(level, u"<form action=\\\"" + u16string(kSelf) + u"\\\" method=\\\"post\\\">");
        Echo(level, uR"(<div class=\"form-group\">)");
        Echo(level, uR"(<label for=\"password\">Password:</label>)");
        Echo(level, uR"(<input class=\"form-control\" type=\"password\" name=\"password\" id=\"password\" size=\"20\">)");
        Echo(level, uR"(</div>)");
        Echo(level, uR"(<input class=\"btn btn-success\" type=\"submit\" value=\"Login\" name=\"submit\">)");
        Echo(level, uR"(</form>)");
    }

    // An alert row; `phpText` is a PHP expression or a piece of an echoed literal.
    void Alert(int level, u16string_view classes, u16string_view content)
    {
        Echo(level, uR"(<div class=\"row\" style=\"margin-bottom: 0px;\">)");
        Echo(level, uR"(<div class=\"col-xs-12\">)");
        Echo(level, u"<div class=\\\"" + u16string(classes) + u"\\\">");
        Echo(level, u"<h3 class=\\\"h3\\\">" + u16string(content) + u"</h3>");
        Echo(level, u"</div>");
        Echo(level, u"</div>");
        Echo(level, u"</div>");
    }

    // The redirect messages come from the query: escaped for HTML in the page's charset, and
    // ENT_SUBSTITUTE keeps a text with broken bytes from vanishing.
    void QueryAlert(int level, u16string_view name, u16string_view classes)
    {
        const u16string get = u"$_GET['" + u16string(name) + u"']";
        Php(level, u"if (isset(" + get + u") && is_string(" + get + u") && " + get + u" != '')");
        Php(level, u"{");
        Alert(level + 1, classes,
              u"\" . htmlspecialchars(" + get + u", ENT_QUOTES | ENT_SUBSTITUTE, PAGE_CHARSET) . \"");
        Php(level, u"}");
    }

    // The server block sets $is_admin for the administrator only, and $admin_token, the
    // session's token that every action link must carry.
    static u16string IsAdmin() { return u"$is_admin"; }
    static u16string TokenQuery() { return u"&amp;token=\" . $admin_token . \""; }

    // Which records this request may see, as a condition on $status (text form) or as the
    // WHERE part of the selects (MySQL form). Paging counts these records only.
    void Visibility(int level)
    {
        if (m_mysql) {
            Php(level, u"if (" + IsAdmin() + u")");
            Php(level + 1, u"$where = ($display == 'for_approval') ? \" WHERE status = 'Pending'\" : \"\";");
            Php(level, u"else if (empty($password))");
            Php(level + 1, u"$where = \" WHERE NOT (status <=> 'Pending')\";");
            Php(level, u"else");
            Php(level + 1, u"$where = \" WHERE 0\";");
        }
    }

    void ReadTextStore(int level)
    {
        Php(level, u"$items = array();");
        Php(level, u"foreach (array_reverse(store_lines()) as $line)");
        Php(level, u"{");
        Php(level + 1, u"$row = array_pad(explode(chr(02), trim($line)), 7, '');");
        Php(level + 1, u"$status = $row[6];");
        Php(level + 1, u"if (" + IsAdmin() + u")");
        Php(level + 2, u"$shown = ($display != 'for_approval' || $status == 'Pending');");
        Php(level + 1, u"else");
        Php(level + 2, u"$shown = empty($password) && $status != 'Pending';");
        Php(level + 1, u"if ($shown)");
        Php(level + 2, u"$items[] = $row;");
        Php(level, u"}");
        Php(level, u"$total = count($items);");
    }

    void CountMySqlRows(int level)
    {
        Php(level, u"$db = db_open();");
        Visibility(level);
        Php(level, u"$sql = \"SELECT COUNT(*) FROM \" . MYSQL_TABLE . $where;");
        Php(level, u"$result = db_query($db, $sql);");
        Php(level, u"$row = mysqli_fetch_row($result);");
        Php(level, u"$total = intval($row[0]);");
    }

    void ReviewList(int level)
    {
        if (m_mysql)
            CountMySqlRows(level);
        else
            ReadTextStore(level);
        Php(level, u"if ($total == 0)");
        Php(level, u"{");
        Alert(level + 1, u"alert alert-info text-center", Text(m_ext.m_strNoPostsMessage));
        Php(level, u"}");
        Php(level, u"else");
        Php(level, u"{");
        ListPage(level + 1);
        Php(level, u"}");
        if (m_mysql)
            Php(level, u"mysqli_close($db);");
    }

    void ListPage(int level)
    {
        Php(level, u"$entry = (isset($_GET['entry']) && is_string($_GET['entry'])) ? intval($_GET['entry']) : 0;");
        Php(level, u"if ($entry < 0)");
        Php(level + 1, u"$entry = 0;");
        Php(level, u"$pages = ceil($total / $items_per_page);");
        Php(level, u"$prev_entry = $entry - $items_per_page;");
        Php(level, u"$next_entry = $entry + $items_per_page;");
        Php(level, u"$item_count = 0;");
        if (m_mysql) {
            // Rows of one second would come in any order; the id keeps pages apart.
            Php(level, u"$sql = \"SELECT * FROM \" . MYSQL_TABLE . $where . \" ORDER BY timestamp DESC, id DESC LIMIT $entry, $items_per_page\";");
            Php(level, u"$result = db_query($db, $sql);");
        }
        Echo(level, uR"(<div class=\"panel-group\">)");
        if (m_mysql) {
            Php(level, u"while ($item_count < $items_per_page && ($row = mysqli_fetch_assoc($result)))");
            Php(level, u"{");
            Php(level + 1, u"$timestamp = strtotime($row['timestamp']);");
            Php(level + 1, u"$name = $row['name'];");
            Php(level + 1, u"$title = $row['title'];");
            Php(level + 1, u"$comment = $row['comment'];");
            Php(level + 1, u"$rating = intval($row['rating']);");
            if (m_ext.m_bIpBanning)
                Php(level + 1, u"$ip = $row['ip'];");
            Php(level + 1, u"$status = $row['status'];");
        } else {
            Php(level, u"for ($i = $entry; $i < $total && $item_count < $items_per_page; $i++)");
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
        Echo(level, u"</div>");
        Pagination(level);
    }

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

    void AdminLink(int level, u16string_view action, bool withIp, u16string_view text)
    {
        u16string body = u"<a href=\\\"";
        body += kSelf;
        body += u"?admin=";
        body += action;
        body += u"&amp;msg=\" . rawurlencode(" + Key() + u") . \"";
        if (withIp)
            body += u"&amp;ip=\" . rawurlencode($ip) . \"";
        body += TokenQuery();
        body += u"\\\">";
        body += text;
        body += u"</a>";
        body += kGap;
        EchoInline(level, body);
    }

    u16string Key() const { return m_mysql ? u"$row['id']" : u"$timestamp"; }

    // Every action link carries the session's token, which the server block checks.
    void AdminLinks(int level)
    {
        EchoInline(level, uR"(<div class=\"admin\">)");
        Php(level, u"if ($status == 'Pending')");
        AdminLink(level + 1, u"approve", false, u"[Approve]");
        AdminLink(level, u"delete", false, u"[Delete]");
        if (m_ext.m_bIpBanning) {
            AdminLink(level, u"ban", true, u"[Ban]");
            AdminLink(level, u"bandel", true, u"[Delete &amp; Ban]");
            u16string whois = u"<a href=\\\"https://whois.domaintools.com/\" . rawurlencode($ip) . \"\\\" "
                              u"target=\\\"_blank\\\" title=\\\"\" . htmlspecialchars($ip) . \"\\\">[IP whois]</a>";
            whois += kGap;
            EchoInline(level, whois);
        }
        Echo(level, u"</div><br>");
    }

    // Paging links; in the administrator's approval view they keep to that view, whose records
    // are the ones counted.
    void Pagination(int level)
    {
        Php(level, u"if ($pages > 1)");
        Php(level, u"{");
        const int in = level + 1;
        Php(in, u"$paging = (" + IsAdmin() + u" && $display == 'for_approval') ? '&amp;display=for_approval' : '';");
        Echo(in, uR"(<ul class=\"pagination\">)");
        const u16string entryLink = u"<li><a href=\\\"" + u16string(kSelf) + u"?entry=";
        Php(in, u"if ($prev_entry >= 0)");
        Echo(in + 1, entryLink + u"\" . $prev_entry . $paging . \"\\\">" + Text(m_ext.m_strPrevText) + u"</a></li>");
        Php(in, u"else");
        Echo(in + 1, uR"(<li class=\"disabled\"><a href=\"#\">)" + Text(m_ext.m_strPrevText) + u"</a></li>");
        Php(in, u"for ($i = 0; $i < $pages; $i++)");
        Php(in, u"{");
        Php(in + 1, u"if ($i * $items_per_page == $entry)");
        Echo(in + 2, uR"(<li class=\"active\"><a href=\"#\">" . ($i + 1) . "</a></li>)");
        Php(in + 1, u"else");
        Echo(in + 2, entryLink + u"\" . ($i * $items_per_page) . $paging . \"\\\">\" . ($i + 1) . \"</a></li>");
        Php(in, u"}");
        Php(in, u"if ($next_entry < $total)");
        Echo(in + 1, entryLink + u"\" . $next_entry . $paging . \"\\\">" + Text(m_ext.m_strNextText) + u"</a></li>");
        Php(in, u"else");
        Echo(in + 1, uR"(<li class=\"disabled\"><a href=\"#\">)" + Text(m_ext.m_strNextText) + u"</a></li>");
        Echo(in, u"</ul>");
        Php(level, u"}");
    }

    u16string Required() const { return m_ext.m_bHtml5Validation ? u" required=\\\"\\\"" : u""; }

    void TextField(int level, u16string_view id, const CString& label, const CString& hint)
    {
        const u16string name(id);
        Echo(level, uR"(<div class=\"form-group\">)");
        Echo(level, u"<label for=\\\"" + name + u"\\\">" + Text(label) + u"</label>");
        Echo(level, u"<input id=\\\"" + name + u"\\\" name=\\\"" + name + u"\\\" class=\\\"form-control\\\"" + Required() +
                        u" type=\\\"text\\\" maxlength=\\\"50\\\" placeholder=\\\"" + Text(hint) + u"\\\">");
        Echo(level, u"</div>");
    }

    void PostForm(int level)
    {
        if (!m_ext.m_strHeading.IsEmpty()) {
            Echo(level, u"<hr>");
            Echo(level, uR"(<div class=\"row\">)");
            Echo(level, uR"(<div class=\"col-xs-12\">)");
            Echo(level, u"<h1>" + Text(m_ext.m_strHeading) + u"</h1>");
            Echo(level, u"</div>");
            Echo(level, u"</div><br>");
        }
        if (m_ext.m_nCaptchaType == 1)
            EmitSimpleCaptchaImage(m_ext, level, m_out);
        Echo(level, u"<form action=\\\"" + u16string(kSelf) + u"\\\" id=\\\"post-review\\\" method=\\\"post\\\">");
        Echo(level, uR"(<input type=\"hidden\" name=\"form\" value=\"demo\">)");
        if (!m_ext.m_strNameLabel.IsEmpty())
            TextField(level, u"name", m_ext.m_strNameLabel, m_ext.m_strNameHint);
        if (!m_ext.m_strRatingLabel.IsEmpty())
            RatingField(level);
        if (!m_ext.m_strTitleLabel.IsEmpty())
            TextField(level, u"title", m_ext.m_strTitleLabel, m_ext.m_strTitleHint);
        Echo(level, uR"(<div class=\"form-group\">)");
        Echo(level, u"<label for=\\\"comment\\\">" + Text(m_ext.m_strCommentLabel) + u"</label>");
        Echo(level, u"<textarea id=\\\"comment\\\" name=\\\"comment\\\" class=\\\"form-control\\\"" + Required() +
                        u" maxlength=\\\"" + Number(m_ext.m_nMaxMessageLength) + u"\\\" placeholder=\\\"" +
                        Text(m_ext.m_strCommentHint) + u"\\\" rows=\\\"5\\\"></textarea>");
        Echo(level, u"</div>");
        CaptchaBlock(level);
        if (!m_ext.m_strAgreeText.IsEmpty()) {
            Echo(level, uR"(<div class=\"form-group\" style=\"display:flex;align-items:center;\">)");
            Echo(level, uR"(<input type=\"checkbox\" id=\"agree\" name=\"agree\" class=\"form-control\" value=\"yes\">)");
            Echo(level, uR"(<label id=\"agree-label\" for=\"agree\">)" + Text(m_ext.m_strAgreeText) + u"</label>");
            Echo(level, u"</div>");
        }
        Echo(level, uR"(<button id=\"submit\" name=\"submit\" class=\"btn btn-success\" type=\"submit\")" +
                        u16string(m_ext.m_strAgreeText.IsEmpty() ? u"" : u" disabled") + u">" +
                        Text(m_ext.m_strSubmitText) + u"</button>");
        Echo(level, u"</form>");
        Echo(level, u"<br>");
    }

    void RatingField(int level)
    {
        Echo(level, uR"(<div class=\"form-group\">)");
        Echo(level, u"<label for=\\\"star1\\\">" + Text(m_ext.m_strRatingLabel) + u"</label>");
        Echo(level, uR"(<div class=\"stars\">)");
        for (int star = 1; star <= 5; ++star) {
            const u16string n = Number(star);
            Echo(level, u"<input type=\\\"radio\\\" id=\\\"star" + n + u"\\\" name=\\\"rating\\\" value=\\\"" + n +
                            u"\\\"><i></i>");
        }
        Echo(level, u"</div>");
        Echo(level, u"</div>");
    }

    void CaptchaBlock(int level)
    {
        constexpr u16string_view codeInput = uR"(&nbsp;<input type=\"text\" name=\"captcha_code\" size=\"4\">&nbsp;)";
        switch (m_ext.m_nCaptchaType) {
        case 1:
            Echo(level, u"<div><img src=\\\"" + SimpleCaptchaImageSource().str() +
                            uR"(\" width=\"50\" height=\"23\" alt=\"\" align=\"top\">)" + u16string(codeInput) + u"</div>");
            break;
        case 2:
            Echo(level, u"<div><img src=\\\"./gb_captcha.php\\\" style=\\\"cursor:pointer;width:" +
                            Number(m_ext.m_nCaptchaWidth) + u"px;height:" + Number(m_ext.m_nCaptchaHeight) +
                            uR"(px;\" onclick=\"this.src='gb_captcha.php?'+Math.random();\" alt=\"\">)" +
                            u16string(codeInput) + u"</div>");
            break;
        case 3:
            EchoInline(level, uR"(<input type=\"hidden\" name=\"g-recaptcha-response\" id=\"g-recaptcha-response\">)");
            break;
        case 4:
            EchoInline(level, uR"(<div class=\"h-captcha\" data-sitekey=\")" + Text(m_ext.m_strCaptchaSiteKey) +
                                  uR"(\"></div>)");
            break;
        default:
            break;
        }
    }
};

} // namespace

void EmitDocument(const CVellumoExtension& ext, const CString& scriptFolder, PhpText& out)
{
    DocumentWriter(ext, scriptFolder, out).Write();
}

} // namespace zurozev::php
