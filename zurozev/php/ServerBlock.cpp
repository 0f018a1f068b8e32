#include "php/ServerBlock.h"

#include "VellumoSettings.h"
#include "php/PageContext.h"
#include "php/PageEncoding.h"
#include "PhpLiteral.h"
#include "StoreBlock.h"
#include "PhpResource.h"
#include "php/PostHandler.h"
#include "php/SessionStart.h"

#include <algorithm>

namespace zurozev::php {

namespace {

// The name is placed between quotes unchanged, so it must be a plain constant name from this code;
// the value is arbitrary settings text and goes through PhpStringLiteral.
void Define(PhpText& out, const PageContext& page, std::u16string_view name, const CString& value)
{
    out.Line((u"define ('" + CString(name) + u"', " + PhpStringLiteral(value, page.codePage) + u");").view());
}

void EmitMailLibrary(PhpText& out)
{
    EmitPhpPiece(out, 0, u"page-helpers.php", u"mail-library");
    out.Line();
}

void EmitConstants(PhpText& out, const PageContext& page)
{
    const CVellumoSettings& ext = page.settings;
    // An empty password setting allows no login: the digest of the empty text would let anyone
    // in who posts an empty password.
    CString digest;
    if (!ext.m_strAdminPassword.IsEmpty())
        digest = PageDigest(ext.m_strAdminPassword, page.codePage);
    Define(out, page, u"ADMIN_PASS", digest);
    if (ext.m_bEmailNotify) {
        Define(out, page, u"NOTIFY_ADMIN_EMAIL", ext.m_strMailTo);
        Define(out, page, u"NOTIFY_ADMIN_SUBJECT", ext.m_strMailSubject);
        Define(out, page, u"NOTIFY_MAIL_BODY", ext.m_strMailBody);
        Define(out, page, u"NOTIFY_FROM", ext.m_strMailFrom);
    }
    if (page.mysql) {
        Define(out, page, u"MYSQL_HOST", ext.m_strMySqlServer);
        Define(out, page, u"MYSQL_USER", ext.m_strMySqlUser);
        Define(out, page, u"MYSQL_PASSWORD", ext.m_strMySqlPassword);
        Define(out, page, u"MYSQL_DATABASE", ext.m_strMySqlDatabase);
        // The table name goes into statements through a constant, never through a PHP literal
        // of its own.
        Define(out, page, u"MYSQL_TABLE", ext.m_strMySqlTable);
    } else {
        Define(out, page, u"DB_FILE", ext.m_strDatabaseFile);
    }
    Define(out, page, u"DATEFORMAT", ext.m_strDateFormat);
    if (!page.mysql && page.banning)
        out.Line(u"define ('BANNED_DB_FILE', 'BANNED_'.DB_FILE);");
    Define(out, page, u"SHOW_FORM", ext.m_bAlwaysShowForm ? u"yes" : u"no");
    Define(out, page, u"PAGE_CHARSET", PhpHtmlCharset(page.codePage));
}

void EmitVariables(PhpText& out, const PageContext& page)
{
    // Fewer than one item per page would make the list divide by zero or never fill a page.
    out.Line((u"$items_per_page = " + PhpInt(std::max(1, page.settings.m_nItemsPerPage)) + u";").view());
    EmitPhpPiece(out, 0, u"page-helpers.php", u"request-variables");
    out.Line();
}

// Text store: the locking file helpers, the block reader and layout check shared with the rating
// summary, then listing and writing (resources/zurozev/php/text-store.php).
void EmitFileHelpers(PhpText& out)
{
    EmitPhpPiece(out, 0, u"text-store.php", u"file-helpers");
    out.Line();
    EmitStoreBlockReader(out, 0);
    out.Line();
    EmitStoreLayoutCheck(out, 0);
    out.Line();
    EmitPhpPiece(out, 0, u"text-store.php", u"listing");
    out.Line();
}

void EmitFileBanHelpers(PhpText& out)
{
    EmitPhpPiece(out, 0, u"text-store.php", u"ban-list");
    out.Line();
}

void EmitDatabaseHelpers(PhpText& out, const PageContext& page)
{
    EmitPhpPiece(out, 0, u"mysql-store.php", u"db-open");
    // The connection speaks the page's own encoding, so posted text is stored as it was typed;
    // a UTF-8 page uses utf8mb4, since MySQL's utf8 drops four-byte characters.
    CString charset = MySqlCharset(page.codePage);
    if (!charset.IsEmpty())
        out.Line(1, (u"mysqli_set_charset($db, '" + charset + u"');").view());
    EmitPhpPiece(out, 0, u"mysql-store.php", u"db-helpers");
    if (page.banning)
        EmitPhpPiece(out, 0, u"mysql-store.php", u"ban-table");
    out.Line();
}

// The helpers the post handler sanitises with (resources/zurozev/php/page-helpers.php).
void EmitTextHelpers(PhpText& out, const PageContext& page)
{
    EmitPhpPiece(out, 0, u"page-helpers.php", u"strip-chars");
    if (page.settings.m_bAllowUrls)
        EmitPhpPiece(out, 0, u"page-helpers.php", u"allow-urls");
    if (page.settings.m_bEmailNotify && page.settings.m_bIncludeMessage)
        EmitPhpPiece(out, 0, u"page-helpers.php", u"decode-entities");
    out.Line();
}

// Login, which draws the token that every administrator link must carry.
void EmitLogin(PhpText& out)
{
    EmitPhpPiece(out, 0, u"page-helpers.php", u"login");
    out.Line();
}

// The target is the bare file name without a query, so reloading the page does not repeat the
// action. Without exit, PHP would go on running after the header.
void EmitRedirect(PhpText& out, int level)
{
    out.Line(level, u"header('Location: ' . basename(__FILE__));");
    out.Line(level, u"exit;");
}

// After a ban: the bare page, or the page with an alert when the ban list could not be written
// (the address would otherwise stay free without a word).
void EmitBanRedirect(PhpText& out, int level)
{
    // Needs $banned set by the PHP written before it. The exit keeps the plain redirect below from
    // replacing this header.
    out.Line(level, u"if (!$banned) {");
    out.Line(level + 1, u"header('Location: ' . basename(__FILE__) . '?error=' . rawurlencode('The address could not "
                        u"be banned: the ban list cannot be written.'));");
    out.Line(level + 1, u"exit;");
    out.Line(level, u"}");
    EmitRedirect(out, level);
}

// One action: a store call and the redirect, with a connection of its own in the MySQL form.
void EmitAction(PhpText& out, const PageContext& page, std::u16string_view function, std::u16string_view argument)
{
    if (page.mysql)
        out.Line(2, u"$db = db_open();");
    out.Line(2, (CString(function) + (page.mysql ? u"($db, " : u"(") + CString(argument) + u");").view());
    if (page.mysql)
        out.Line(2, u"mysqli_close($db);");
    // The redirect exits, so nothing written after it would run; the connection is closed first.
    EmitRedirect(out, 2);
}

void EmitLogoutAndActions(PhpText& out, const PageContext& page)
{
    EmitPhpPiece(out, 0, u"page-helpers.php", u"logout");
    EmitRedirect(out, 1);
    EmitPhpPiece(out, 0, u"page-helpers.php", u"admin-action");
    if (page.banning) {
        out.Line(1, u"if ($_GET['admin'] === 'delete' || $_GET['admin'] === 'bandel') {");
        if (page.mysql)
            out.Line(2, u"$db = db_open();");
        out.Line(2, page.mysql ? u"store_delete($db, $admin_msg);" : u"store_delete($admin_msg);");
        out.Line(2, u"$banned = $_GET['admin'] !== 'bandel' || " +
                        CString(page.mysql ? u"ban_ip($db, $admin_ip);" : u"ban_ip($admin_ip);"));
        if (page.mysql)
            out.Line(2, u"mysqli_close($db);");
        EmitBanRedirect(out, 2);
        out.Line(1, u"} else if ($_GET['admin'] === 'ban') {");
        if (page.mysql)
            out.Line(2, u"$db = db_open();");
        out.Line(2, page.mysql ? u"$banned = ban_ip($db, $admin_ip);" : u"$banned = ban_ip($admin_ip);");
        if (page.mysql)
            out.Line(2, u"mysqli_close($db);");
        EmitBanRedirect(out, 2);
    } else {
        out.Line(1, u"if ($_GET['admin'] === 'delete') {");
        EmitAction(out, page, u"store_delete", u"$admin_msg");
    }
    out.Line(1, u"} else if ($_GET['admin'] === 'approve') {");
    EmitAction(out, page, u"store_approve", u"$admin_msg");
    out.Line(1, u"}");
    EmitPhpPiece(out, 0, u"page-helpers.php", u"admin-action-end");
    out.Line();
}

} // namespace

void EmitServerBlock(const PageContext& page, PhpText& out)
{
    const CVellumoSettings& ext = page.settings;

    out.Line(u"<?php");
    EmitSessionStart(0, out);
    // PHP names UTF-8 in its Content-Type header unless told otherwise, and browsers follow the
    // header over the page's meta element: a page in another character set says so itself.
    if (!ext.m_strCharset.IsEmpty()) {
        CString charset = ext.m_strCharset;
        charset.MakeLower();
        out.Line((u"header('Content-Type: text/html; charset=" + PhpSingleQuoted(charset) + u"');").view());
    }
    // PHP 8 makes mysqli throw; the page reports failed statements itself.
    if (page.mysql)
        out.Line(u"mysqli_report(MYSQLI_REPORT_OFF);");
    if (ext.m_nMailEngine != 0)
        EmitMailLibrary(out);
    EmitConstants(out, page);
    EmitVariables(out, page);
    if (page.mysql) {
        EmitDatabaseHelpers(out, page);
    } else {
        EmitFileHelpers(out);
        if (page.banning)
            EmitFileBanHelpers(out);
        out.Line(u"ensure_store();");
        out.Line();
    }
    EmitTextHelpers(out, page);
    EmitLogin(out);
    EmitLogoutAndActions(out, page);
    EmitPostHandler(page, out);
    out.Line(u"?>");
}

} // namespace zurozev::php
