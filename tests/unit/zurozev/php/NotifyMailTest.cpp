// The notification mail's emitted PHP for each mail engine and its SMTP settings.
#include "EmittedText.h"

#include "VellumoExtension.h"
#include "php/PageContext.h"
#include "PhpText.h"
#include "php/PostNotifyMail.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using post_test::Contains;
using post_test::HasLine;
using post_test::SplitLines;

namespace {

CString Mail(const CVellumoExtension& ext)
{
    PhpText out;
    zurozev::php::EmitNotifyMail(zurozev::php::PageContext(ext), 0, out);
    return out.Text();
}

std::unique_ptr<CVellumoExtension> Notifying(int engine)
{
    auto ext = std::make_unique<CVellumoExtension>();
    ext->m_bEmailNotify = 1;
    ext->m_nMailEngine = engine;
    return ext;
}

TEST(NotifyMail, PhpMailFunctionBuildsTheHeaderLines)
{
    auto ext = Notifying(0);
    const std::vector<std::string> expected = {
        "$mailto = NOTIFY_ADMIN_EMAIL;",
        "$mailfrom = NOTIFY_FROM;",
        "$subject = NOTIFY_ADMIN_SUBJECT;",
        "$body = NOTIFY_MAIL_BODY . \"\\n\";",
        "$header = 'From: Zurozev Post Notifier <' . NOTIFY_ADMIN_EMAIL . \">\\r\\n\";",
        "$header .= 'Reply-To: ' . $mailfrom . \"\\r\\n\";",
        "$header .= \"MIME-Version: 1.0\\r\\n\";",
        "$header .= \"Content-Type: text/plain; charset=utf-8\\r\\n\";",
        "$header .= \"Content-Transfer-Encoding: 8bit\\r\\n\";",
        "$header .= 'X-Mailer: PHP v' . phpversion();",
        "mail($mailto, $subject, $body, $header);",
    };
    EXPECT_EQ(SplitLines(Mail(*ext)), expected);
}

TEST(NotifyMail, MessageIsAppendedOnlyWhenIncluded)
{
    for (int engine : {0, 4}) {
        auto ext = Notifying(engine);
        EXPECT_FALSE(Contains(Mail(*ext), "$email_comment")) << engine;
        ext->m_bIncludeMessage = 1;
        EXPECT_TRUE(HasLine(Mail(*ext), "$body .= htmlspecialchars_decode_ex($email_comment) . \"\\n\";")) << engine;
    }
}

TEST(NotifyMail, MailCharsetFollowsThePage)
{
    struct Case {
        const char16_t* charset;
        std::string name;
    };
    for (const Case& c : std::vector<Case>{{u"UTF-8", "utf-8"},
                                           {u"ISO-8859-1", "iso-8859-1"},
                                           {u"SHIFT_JIS", "shift_jis"},
                                           {u"", "utf-8"},
                                           {u"utf-8\r\nBcc: x", "utf-8"}}) {
        auto php = Notifying(0);
        php->m_strCharset = c.charset;
        EXPECT_TRUE(HasLine(Mail(*php), "$header .= \"Content-Type: text/plain; charset=" + c.name + "\\r\\n\";"))
            << c.name;
        auto library = Notifying(1);
        library->m_strCharset = c.charset;
        EXPECT_TRUE(HasLine(Mail(*library), "$mail->CharSet = '" + c.name + "';")) << c.name;
    }
}

TEST(NotifyMail, LibraryEnginesChooseTheirTransport)
{
    struct Case {
        int engine;
        std::string transport; // empty: the library's default (PHP's mail)
    };
    for (const Case& c :
         std::vector<Case>{{1, ""}, {2, "$mail->IsQmail();"}, {3, "$mail->IsSendmail();"}, {4, "$mail->IsSMTP();"}}) {
        auto ext = Notifying(c.engine);
        const CString text = Mail(*ext);
        for (const char* other : {"IsQmail", "IsSendmail", "IsSMTP"}) {
            if (c.transport.find(other) == std::string::npos) {
                EXPECT_FALSE(Contains(text, other)) << c.engine << " " << other;
            }
        }
        if (!c.transport.empty()) {
            EXPECT_TRUE(HasLine(text, c.transport)) << c.engine;
        }
        for (const std::string& line : {
                 std::string("ini_set('sendmail_from', $mailfrom);"),
                 std::string("$mail = new PHPMailer();"),
                 std::string("$mail->Subject = stripslashes($subject);"),
                 std::string("$mail->From = $mailfrom;"),
                 std::string("$mail->FromName = $mailfrom;"),
                 std::string("foreach (explode(',', $mailto) as $address) {"),
                 std::string("$mail->AddAddress(trim($address), '');"),
                 std::string("$mail->AddReplyTo($mailfrom);"),
                 std::string("$mail->WordWrap = 80;"),
                 std::string("$mail->Body = $body;"),
                 std::string("if (!$mail->Send()) {"),
             })
            EXPECT_TRUE(HasLine(text, line)) << c.engine << ": " << line;
        // The library's message stays out of the visitor's page.
        EXPECT_TRUE(HasLine(text, "error_log('PHPMailer error: ' . $mail->ErrorInfo);"));
        EXPECT_TRUE(HasLine(text, "die('PHPMailer error: the notification mail could not be sent.');"));
        EXPECT_FALSE(Contains(text, "mail($mailto"));
    }
}

TEST(NotifyMail, SmtpSettings)
{
    struct Case {
        const char16_t* port;
        BOOL auth;
        int encryption;
        std::vector<std::string> present;
        std::vector<std::string> absent;
    };
    const std::vector<Case> cases = {
        {u"25", 0, 0, {"$mail->Port = 25;", "$mail->SMTPAuth = false;"}, {"Username", "Password", "SMTPSecure"}},
        {u" 587 ",
         1,
         2,
         {"$mail->Port = 587;", "$mail->SMTPAuth = true;", "$mail->Username = 'mailer';",
          "$mail->Password = 'p\\'w\\\\d';", "$mail->SMTPSecure = 'tls';"},
         {"'ssl'"}},
        {u"465", 1, 1, {"$mail->Port = 465;", "$mail->SMTPSecure = 'ssl';"}, {"'tls'"}},
        {u"", 0, 0, {"$mail->Port = 25;"}, {}},
        {u"smtp", 0, 0, {"$mail->Port = 25;"}, {}},
    };
    for (const Case& c : cases) {
        auto ext = Notifying(4);
        ext->m_strSmtpHost = u"mail.example.test";
        ext->m_strSmtpPort = c.port;
        ext->m_bSmtpAuth = c.auth;
        ext->m_strSmtpUser = u"mailer";
        ext->m_strSmtpPassword = u"p'w\\d";
        ext->m_nSmtpEncryption = c.encryption;
        const CString text = Mail(*ext);
        EXPECT_TRUE(HasLine(text, "$mail->Host = 'mail.example.test';"));
        for (const auto& line : c.present)
            EXPECT_TRUE(HasLine(text, line)) << line;
        for (const auto& part : c.absent)
            EXPECT_FALSE(Contains(text, part)) << part;
    }
}

} // namespace
