#include "php/PostNotifyMail.h"

#include "VellumoSettings.h"
#include "php/PageContext.h"
#include "php/PageEncoding.h"
#include "PhpLiteral.h"

namespace zurozev::php {

namespace {

// The body holds the page's own bytes (the mail body setting and the posted comment), so the
// mail names the page's charset; a page without one keeps UTF-8.
CString MailCharset(const PageContext& page)
{
    const CVellumoSettings& ext = page.settings;
    CString charset = ext.m_strCharset;
    if (charset.IsEmpty())
        return u"utf-8";
    for (char16_t ch : charset.str()) {
        bool nameChar = (ch >= u'a' && ch <= u'z') || (ch >= u'A' && ch <= u'Z') || (ch >= u'0' && ch <= u'9') ||
                        ch == u'-' || ch == u'_';
        if (!nameChar)
            return u"utf-8";
    }
    return charset.MakeLower();
}

void EmitPhpMail(const PageContext& page, int level, PhpText& out)
{
    out.Line(level, u"$header = 'From: Zurozev Post Notifier <' . NOTIFY_ADMIN_EMAIL . \">\\r\\n\";");
    out.Line(level, u"$header .= 'Reply-To: ' . $mailfrom . \"\\r\\n\";");
    out.Line(level, u"$header .= \"MIME-Version: 1.0\\r\\n\";");
    out.Line(level, u"$header .= \"Content-Type: text/plain; charset=" + MailCharset(page) + u"\\r\\n\";");
    out.Line(level, u"$header .= \"Content-Transfer-Encoding: 8bit\\r\\n\";");
    out.Line(level, u"$header .= 'X-Mailer: PHP v' . phpversion();");
    out.Line(level, u"mail($mailto, $subject, $body, $header);");
}

void EmitSmtpSettings(const PageContext& page, int level, PhpText& out)
{
    const CVellumoSettings& ext = page.settings;
    const UINT codePage = page.codePage;
    out.Line(level, u"$mail->IsSMTP();");
    out.Line(level, u"$mail->Host = " + PhpStringLiteral(ext.m_strSmtpHost, codePage) + u";");
    // The library's own default port when the setting is not a number.
    out.Line(level, u"$mail->Port = " + PhpIntFromText(ext.m_strSmtpPort, 25) + u";");
    // A server that never answers would otherwise hold the visitor for the library's five minutes.
    out.Line(level, u"$mail->Timeout = 20;");
    out.Line(level, ext.m_bSmtpAuth ? u"$mail->SMTPAuth = true;" : u"$mail->SMTPAuth = false;");
    if (ext.m_bSmtpAuth) {
        out.Line(level, u"$mail->Username = " + PhpStringLiteral(ext.m_strSmtpUser, codePage) + u";");
        out.Line(level, u"$mail->Password = " + PhpStringLiteral(ext.m_strSmtpPassword, codePage) + u";");
    }
    if (ext.m_nSmtpEncryption == 1)
        out.Line(level, u"$mail->SMTPSecure = 'ssl';");
    else if (ext.m_nSmtpEncryption == 2)
        out.Line(level, u"$mail->SMTPSecure = 'tls';");
}

void EmitLibraryMail(const PageContext& page, int level, PhpText& out)
{
    const CVellumoSettings& ext = page.settings;
    out.Line(level, u"$mail = new PHPMailer();");
    switch (ext.m_nMailEngine) {
    case 2: out.Line(level, u"$mail->IsQmail();"); break;
    case 3: out.Line(level, u"$mail->IsSendmail();"); break;
    case 4: EmitSmtpSettings(page, level, out); break;
    default: break;
    }
    out.Line(level, u"$mail->CharSet = '" + MailCharset(page) + u"';");
    out.Line(level, u"$mail->Subject = stripslashes($subject);");
    out.Line(level, u"$mail->From = $mailfrom;");
    out.Line(level, u"$mail->FromName = $mailfrom;");
    out.Line(level, u"foreach (explode(',', $mailto) as $address) {");
    out.Line(level + 1, u"if (trim($address) !== '') {");
    out.Line(level + 2, u"$mail->AddAddress(trim($address), '');");
    out.Line(level + 1, u"}");
    out.Line(level, u"}");
    out.Line(level, u"$mail->AddReplyTo($mailfrom);");
    out.Line(level, u"$mail->WordWrap = 80;");
    out.Line(level, u"$mail->Body = $body;");
    // The review is stored by now. The library's message can carry the mail server's own text,
    // so it goes to the server's error log, and the visitor reads only that sending failed.
    out.Line(level, u"if (!$mail->Send()) {");
    out.Line(level + 1, u"error_log('PHPMailer error: ' . $mail->ErrorInfo);");
    out.Line(level + 1, u"die('PHPMailer error: the notification mail could not be sent.');");
    out.Line(level, u"}");
}

} // namespace

void EmitNotifyMail(const PageContext& page, int level, PhpText& out)
{
    const CVellumoSettings& ext = page.settings;
    out.Line(level, u"$mailto = NOTIFY_ADMIN_EMAIL;");
    out.Line(level, u"$mailfrom = NOTIFY_FROM;");
    out.Line(level, u"$subject = NOTIFY_ADMIN_SUBJECT;");
    out.Line(level, u"$body = NOTIFY_MAIL_BODY . \"\\n\";");
    if (ext.m_nMailEngine != 0)
        out.Line(level, u"ini_set('sendmail_from', $mailfrom);");
    if (ext.m_bIncludeMessage)
        out.Line(level, u"$body .= htmlspecialchars_decode_ex($email_comment) . \"\\n\";");
    if (ext.m_nMailEngine == 0)
        EmitPhpMail(page, level, out);
    else
        EmitLibraryMail(page, level, out);
}

} // namespace zurozev::php
