// The review page's HTML document: the head, the navigation bar, and the body's PHP, which
// shows the login form, the redirect alerts, the review list and the post form. HTML outside the
// PHP parts carries the setting texts as they stand.
#include "php/Document.h"

#include "VellumoSettings.h"
#include "php/PageContext.h"
#include "php/DocumentEcho.h"
#include "php/PostForm.h"
#include "php/ReviewList.h"
#include "php/StyleBlock.h"
#include "PhpLiteral.h"

#include <string>

namespace zurozev::php {

namespace {

using std::u16string;
using std::u16string_view;

class DocumentWriter {
public:
    DocumentWriter(const PageContext& page, const CString& scriptFolder, PhpText& out)
        : m_page(page), m_ext(page.settings), m_scriptFolder(scriptFolder), m_out(out)
    {
    }

    // The PHP part opened before Body is closed after it, so Body and the methods it calls write
    // bare PHP statements without tags.
    void Write()
    {
        Head();
        m_out.Lines({u"</head>", u"<body>"});
        // One of these three texts is enough to bring in the bar; the text of the post link alone
        // is not.
        if (!m_ext.m_strBrand.IsEmpty() || !m_ext.m_strHomeText.IsEmpty() || !m_ext.m_strAdminLoginText.IsEmpty())
            Navigation();
        m_out.Lines({u"<div class=\"container\">", u"<?php"});
        Body();
        m_out.Lines({u"?>", u"</div>", u"</body>", u"</html>"});
    }

private:
    const PageContext& m_page;
    const CVellumoSettings& m_ext;
    const CString& m_scriptFolder;
    PhpText& m_out;

    void Php(int level, u16string_view code) { m_out.Line(level, code); }
    static u16string IsAdmin() { return u16string(kIsAdmin); }
    // A setting in the markup outside PHP, as it stands.
    u16string Markup(const CString& text) const { return MarkupOutsidePhp(text, m_page.codePage).str(); }

    void Head()
    {
        m_out.Lines({u"<!DOCTYPE html>", u"<html>", u"<head>"});
        if (!m_ext.m_strCharset.IsEmpty()) {
            CString charset = m_ext.m_strCharset;
            charset.MakeLower();
            m_out.Line(u"<meta charset=\"" + Markup(charset) + u"\">");
        }
        m_out.Line(u"<title>" + Markup(m_ext.m_strBrand) + u"</title>");
        EmitStyleBlock(m_page, m_out);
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
        const u16string siteKey = Markup(m_ext.m_strCaptchaSiteKey);
        if (m_ext.m_nCaptchaType == 3) {
            // The token goes into the form's hidden field as soon as the service's client is ready.
            m_out.Line(u"<script src=\"https://www.google.com/recaptcha/api.js?render=" + siteKey + u"\"></script>");
            m_out.Lines({u"<script type=\"text/javascript\">", u"grecaptcha.ready(function()", u"{"});
            m_out.Line(1, u"grecaptcha.execute('" + siteKey + u"', {action: 'review-vmx'}).then(function(token)");
            m_out.Line(1, u"{");
            m_out.Line(2, u"document.getElementById('g-recaptcha-response').value = token;");
            m_out.Line(1, u"});");
            m_out.Lines({u"});", u"</script>"});
        } else if (m_ext.m_nCaptchaType == 4) {
            m_out.Line(u"<script src=\"https://js.hcaptcha.com/1/api.js\" async defer></script>");
        }
    }

    // The submit button stays disabled until the consent box is ticked. Pages without the form
    // (the administrator's, the list without the form) have no box, so the script checks first.
    void ConsentScript()
    {
        // The script stands in the head and runs before the form exists, so it waits for
        // DOMContentLoaded before it looks for the box.
        m_out.Lines(
            {u"<script type=\"text/javascript\">", u"document.addEventListener('DOMContentLoaded', function()", u"{"});
        m_out.Lines(1, {u"var agree = document.getElementById('agree');", u"if (!agree)"});
        m_out.Line(2, u"return;");
        m_out.Lines(1, {u"agree.addEventListener('click', function()", u"{"});
        m_out.Line(2, u"if (agree.checked)");
        m_out.Line(3, u"document.getElementById('submit').removeAttribute('disabled');");
        m_out.Line(2, u"else");
        m_out.Line(3, u"document.getElementById('submit').setAttribute('disabled', 'true');");
        m_out.Line(1, u"});");
        m_out.Lines({u"});", u"</script>"});
    }

    // Writes exactly one PHP statement. Navigation relies on this, since it puts links under if
    // and else without braces: a second echo would run regardless of the condition, or cut the
    // else off from its if.
    void NavLink(int level, u16string_view query, const CString& text)
    {
        // \\\" here is \" in the page's PHP and a plain quote in the HTML. With the query
        // ?admin=login the link is the page's file name followed by that text; with an empty one
        // it is the bare file name.
        EchoLine(m_out, level,
                 u"<li><a href=\\\"" + u16string(kPageSelf) + u16string(query) + u"\\\">" +
                     SettingInLiteral(m_page, text) + u"</a></li>");
    }

    void Navigation()
    {
        m_out.Lines({
            u"<div class=\"navbar navbar-default\">",
            u"<div class=\"container\">",
            u"<div class=\"navbar-header\">",
            u"<button type=\"button\" class=\"navbar-toggle collapsed\" data-toggle=\"collapse\" "
            u"data-target=\"#navbar\">",
            u"<span class=\"sr-only\">Toggle navigation</span>",
            u"<span class=\"icon-bar\"></span>",
            u"<span class=\"icon-bar\"></span>",
            u"<span class=\"icon-bar\"></span>",
            u"</button>",
        });
        m_out.Line(u"<a class=\"navbar-brand\" href=\"#\">" + Markup(m_ext.m_strBrand) + u"</a>");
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

    // An `admin` entry in the query replaces the whole content: 'login' shows the form, and other
    // values show neither alerts, list nor form.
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
        // The list and the form are chosen separately. $showform 'yes' gives the form without the
        // list, SHOW_FORM 'yes' gives the list with the form below it, and an administrator never
        // gets the form.
        Php(1, u"if ($showform != 'yes')");
        Php(1, u"{");
        EmitReviewList(m_page, 2, m_out);
        Php(1, u"}");
        Php(1, u"if (!" + IsAdmin() + u" && (SHOW_FORM == 'yes' || $showform == 'yes'))");
        Php(1, u"{");
        EmitPostForm(m_page, 2, m_out);
        Php(1, u"}");
        Php(0, u"}");
    }

    // The form posts back to the page itself, with the fields `password` and `submit`. It is
    // written as echoes because Body is inside the PHP part.
    void LoginForm(int level)
    {
        EchoLine(m_out, level, u"<form action=\\\"" + u16string(kPageSelf) + u"\\\" method=\\\"post\\\">");
        EchoLine(m_out, level, uR"(<div class=\"form-group\">)");
        EchoLine(m_out, level, uR"(<label for=\"password\">Password:</label>)");
        EchoLine(m_out, level,
                 uR"(<input class=\"form-control\" type=\"password\" name=\"password\" id=\"password\" size=\"20\">)");
        EchoLine(m_out, level, u"</div>");
        EchoLine(m_out, level, uR"(<input class=\"btn btn-success\" type=\"submit\" value=\"Login\" name=\"submit\">)");
        EchoLine(m_out, level, u"</form>");
    }

    // The redirect messages come from the query, so they are escaped for HTML in the page's
    // charset; ENT_SUBSTITUTE keeps a text with broken bytes from vanishing.
    void QueryAlert(int level, u16string_view name, u16string_view classes)
    {
        // This is PHP source, not a value: for the name "error" it is $_GET['error'], repeated in
        // the condition and in the output below.
        const u16string get = u"$_GET['" + u16string(name) + u"']";
        // A query such as ?error[]=x makes the entry an array, which htmlspecialchars does not
        // accept; is_string skips the alert then.
        Php(level, u"if (isset(" + get + u") && is_string(" + get + u") && " + get + u" != '')");
        Php(level, u"{");
        // The content closes the echoed literal, joins the escaped text and opens the literal
        // again, so the escaping happens when the page is requested.
        EchoAlertRow(m_out, level + 1, classes,
                     u"\" . htmlspecialchars(" + get + u", ENT_QUOTES | ENT_SUBSTITUTE, PAGE_CHARSET) . \"");
        Php(level, u"}");
    }
};

} // namespace

// The writer lives for this one statement, so the references it keeps cannot outlast the
// arguments.
void EmitDocument(const PageContext& page, const CString& scriptFolder, PhpText& out)
{
    DocumentWriter(page, scriptFolder, out).Write();
}

} // namespace zurozev::php
