#include "php/PostHandler.h"

#include "VellumoSettings.h"
#include "php/PageContext.h"
#include "core/CodePage.h"
#include "php/CaptchaCheck.h"
#include "php/PageEncoding.h"
#include "PhpLiteral.h"
#include "PhpResource.h"
#include "php/PostForm.h"
#include "php/PostNotifyMail.h"

#include <algorithm>

namespace zurozev::php {

namespace {

// PCRE alternatives for one character of a multi-byte code page, each ended by "|"; empty for a
// single-byte one.
std::u16string_view MultiByteCharacters(UINT codePage)
{
    if (codePage == CP_ACP || codePage == CP_THREAD_ACP)
        codePage = GetACP();
    switch (codePage) {
    case CP_UTF8: return uR"([\xC0-\xDF][\x80-\xBF]|[\xE0-\xEF][\x80-\xBF]{2}|[\xF0-\xF7][\x80-\xBF]{3}|)";
    case 932: // Shift_JIS
        return uR"([\x81-\x9F\xE0-\xFC][\x40-\x7E\x80-\xFC]|)";
    case 936: // GBK and GB18030
        return uR"([\x81-\xFE][\x30-\x39][\x81-\xFE][\x30-\x39]|[\x81-\xFE][\x40-\x7E\x80-\xFE]|)";
    case 949:   // Korean (Unified Hangul Code)
    case 950:   // Big5
    case 51949: // EUC-KR
        return uR"([\x81-\xFE][\x40-\x7E\x80-\xFE]|)";
    case 51932: // EUC-JP
        return uR"(\x8F[\xA1-\xFE][\xA1-\xFE]|[\x8E\xA1-\xFE][\xA1-\xFE]|)";
    default: return {};
    }
}

// PCRE pattern of one character, so that a cut keeps whole characters: a numeric character
// reference (which a browser sends for a character that the page's charset lacks), a
// character of the code page, or else a byte of its own.
CString CharacterPattern(UINT codePage)
{
    return uR"(/&#(?:[0-9]{1,7}|[xX][0-9A-Fa-f]{1,6});|)" + CString(MultiByteCharacters(codePage)) + uR"([\x00-\xFF]/)";
}

// The code page whose characters the handler counts: UTF-8 for a stateful page, whose posted
// text it handles in UTF-8.
UINT WorkingCodePage(UINT codePage)
{
    return StatefulCharset(codePage).IsEmpty() ? codePage : CP_UTF8;
}

// posted_text: a posted value as text; anything else (missing, an array) counts as empty, and
// the record separator becomes a blank. cut_text: the first characters of a text. On a
// stateful page posted text comes in as UTF-8 and goes back with page_text (text that does not
// convert counts as empty).
void EmitHelpers(const PageContext& page, PhpText& out)
{
    const CString stateful = StatefulCharset(page.codePage);
    if (stateful.IsEmpty()) {
        EmitPhpPiece(out, 0, u"post-helpers.php", u"posted-text");
    } else {
        EmitPhpPiece(out, 0, u"stateful-text.php", u"posted-text");
        out.Line(1, u"$text = @iconv('" + stateful + u"', 'UTF-8', $_POST[$name]);");
        EmitPhpPiece(out, 0, u"stateful-text.php", u"posted-text-end");
        out.Line(1, u"$text = @iconv('UTF-8', '" + stateful + u"', $text);");
        EmitPhpPiece(out, 0, u"stateful-text.php", u"page-text-end");
    }
    EmitPhpPiece(out, 0, u"post-helpers.php", u"cut-text");
    const UINT working = WorkingCodePage(page.codePage);
    if (MultiByteCharacters(working).empty())
        EmitPhpPiece(out, 0, u"post-helpers.php", u"cut-text-single-byte");
    EmitPhpPiece(out, 0, u"post-helpers.php", u"cut-text-split");
    out.Line(1, u"preg_match_all('" + CharacterPattern(working) + u"', $text, $characters);");
    EmitPhpPiece(out, 0, u"post-helpers.php", u"cut-text-end");
    out.Line();
    EmitCaptchaHelpers(page, out);
}

void EmitFields(const PageContext& page, int level, PhpText& out)
{
    const CVellumoSettings& ext = page.settings;
    const bool stateful = !StatefulCharset(page.codePage).IsEmpty();
    const CString charset = stateful ? u", 'UTF-8'" : u"";
    if (page.banning)
        out.Line(level, u"$ip = $_SERVER['REMOTE_ADDR'];");
    // Name and title hold no control character (a line feed would split the record) and are cut
    // to the form's length, like the comment, by characters before they are escaped: a browser's
    // maxlength binds nobody else.
    const CString length = PhpInt(kFieldLength);
    for (const char16_t* field : {u"name", u"title"}) {
        const CString f(field);
        out.Line(level, u"$" + f + u" = trim(strip_tags(preg_replace('/[\\x00-\\x1F\\x7F]/', ' ', posted_text('" + f +
                            u"'))));");
        out.Line(level, u"$" + f + u" = strip_chars(cut_text($" + f + u", " + length + u")" + charset + u");");
    }
    // The comment is cut by characters before it is escaped, so no cut lands inside an entity
    // or a multi-byte character; a line feed counts as one character.
    out.Line(level, u"$comment = trim(str_replace(\"\\r\", '', strip_tags(posted_text('comment'))));");
    out.Line(level, u"$comment = cut_text($comment, " + PhpInt(std::max(0, ext.m_nMaxMessageLength)) + u");");
    out.Line(level, u"$comment = str_replace(\"\\n\", '<br>', strip_chars($comment" + charset + u"));");
    if (ext.m_strRatingLabel.IsEmpty()) {
        out.Line(level, u"$rating = 5;");
    } else {
        out.Line(level, u"$rating = intval(posted_text('rating'));");
        out.Line(level, u"if ($rating < 1) {");
        out.Line(level + 1, u"$rating = 1;");
        out.Line(level, u"} else if ($rating > 5) {");
        out.Line(level + 1, u"$rating = 5;");
        out.Line(level, u"}");
    }
    // The mail says it is UTF-8: on a stateful page its text stays in UTF-8.
    if (ext.m_bEmailNotify)
        out.Line(level, u"$email_comment = str_replace('<br>', \"\\n\", $comment);");
    if (ext.m_bAllowUrls)
        out.Line(level, u"$comment = allowurls($comment);");
    if (stateful) {
        for (const char16_t* field : {u"name", u"title", u"comment"})
            out.Line(level, u"$" + CString(field) + u" = page_text($" + CString(field) + u");");
    }
    out.Line(level, u"$timestamp = time();");
    out.Line(level, ext.m_nApprovalMethod == 1 ? u"$status = 'Approved';" : u"$status = 'Pending';");
}

// Appends the record when name and comment are given, then sends the notification. The text
// store answers the timestamp it gave the record (unique in the file), or false.
void EmitAppend(const PageContext& page, int level, PhpText& out)
{
    const CVellumoSettings& ext = page.settings;
    const CString record = CString(u"array($timestamp, $name, $title, $comment, $rating, ") +
                           (page.banning ? u"$ip" : u"''") + u", $status)";
    out.Line(level, u"if ($name !== '' && $comment !== '') {");
    if (page.mysql) {
        out.Line(level + 1, u"store_append($db, " + record + u");");
    } else {
        out.Line(level + 1, u"$timestamp = store_append(" + record + u");");
        out.Line(level + 1, u"if ($timestamp === false) {");
        // The file, the folder it is taken in and PHP's reason, for the site owner to mend.
        out.Line(level + 2,
                 u"error_log(basename(__FILE__) . ': cannot add a review to ' . DB_FILE . ' in ' . getcwd() . "
                 u"': ' . (error_get_last()['message'] ?? 'no reason given'));");
        EmitPostRedirect(level + 2, u"error", u"'Sorry, your review could not be saved. Please try again later.'", out);
        out.Line(level + 1, u"}");
    }
    if (ext.m_bEmailNotify)
        EmitNotifyMail(page, level + 1, out);
    out.Line(level, u"}");
}

void EmitStore(const PageContext& page, int level, PhpText& out)
{
    const CVellumoSettings& ext = page.settings;
    const bool mysql = page.mysql;
    const bool banning = page.banning;
    const UINT codePage = page.codePage;
    const CString info =
        PhpStringLiteral(ext.m_nApprovalMethod == 1 ? ext.m_strSuccessMessage : ext.m_strApprovalMessage, codePage);

    if (mysql)
        out.Line(level, u"$db = db_open();");
    if (banning)
        out.Line(level, mysql ? u"$banned = is_banned($db, $ip);" : u"$banned = is_banned($ip);");
    int inner = level;
    if (banning) {
        out.Line(level, u"if (!$banned) {");
        ++inner;
    }
    EmitAppend(page, inner, out);
    if (mysql)
        out.Line(inner, u"mysqli_close($db);");
    EmitPostRedirect(inner, u"info", info, out);
    if (banning) {
        out.Line(level, u"}");
        if (mysql)
            out.Line(level, u"mysqli_close($db);");
        EmitPostRedirect(level, u"error", PhpStringLiteral(ext.m_strBannedMessage, codePage), out);
    }
}

} // namespace

void EmitPostRedirect(int level, std::u16string_view parameter, const CString& messageLiteral, PhpText& out)
{
    out.Line(level, u"header('Location: ' . basename(__FILE__) . '?" + CString(parameter) + u"=' . rawurlencode(" +
                        messageLiteral + u"));");
    out.Line(level, u"exit;");
}

void EmitPostHandler(const PageContext& page, PhpText& out)
{
    EmitHelpers(page, out);
    out.Line(u"if ($_SERVER['REQUEST_METHOD'] == 'POST' && posted_text('form') === 'demo') {");
    EmitCaptchaCheck(page, 1, out);
    EmitFields(page, 1, out);
    EmitStore(page, 1, out);
    out.Line(u"}");
}

} // namespace zurozev::php
