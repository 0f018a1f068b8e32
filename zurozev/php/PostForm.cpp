#include "php/PostForm.h"

#include "VellumoSettings.h"
#include "php/PageContext.h"
#include "php/CaptchaImage.h"
#include "php/DocumentEcho.h"

#include <string>

namespace zurozev::php {

namespace {

using std::u16string;
using std::u16string_view;

class PostFormWriter {
public:
    PostFormWriter(const PageContext& page, PhpText& out) : m_page(page), m_ext(page.settings), m_out(out) {}

    void Write(int level)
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
            EmitSimpleCaptchaImage(m_page, level, m_out);
        Echo(level, u"<form action=\\\"" + u16string(kPageSelf) + u"\\\" id=\\\"post-review\\\" method=\\\"post\\\">");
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
                        u" maxlength=\\\"" + Decimal(m_ext.m_nMaxMessageLength) + u"\\\" placeholder=\\\"" +
                        Text(m_ext.m_strCommentHint) + u"\\\" rows=\\\"5\\\"></textarea>");
        Echo(level, u"</div>");
        CaptchaBlock(level);
        if (!m_ext.m_strAgreeText.IsEmpty()) {
            Echo(level, uR"(<div class=\"form-group\" style=\"display:flex;align-items:center;\">)");
            Echo(level,
                 uR"(<input type=\"checkbox\" id=\"agree\" name=\"agree\" class=\"form-control\" value=\"yes\">)");
            Echo(level, uR"(<label id=\"agree-label\" for=\"agree\">)" + Text(m_ext.m_strAgreeText) + u"</label>");
            Echo(level, u"</div>");
        }
        // With a consent text the button starts disabled; the head's script enables it.
        Echo(level, uR"(<button id=\"submit\" name=\"submit\" class=\"btn btn-success\" type=\"submit\")" +
                        u16string(m_ext.m_strAgreeText.IsEmpty() ? u"" : u" disabled") + u">" +
                        Text(m_ext.m_strSubmitText) + u"</button>");
        Echo(level, u"</form>");
        Echo(level, u"<br>");
    }

private:
    const PageContext& m_page;
    const CVellumoSettings& m_ext;
    PhpText& m_out;

    void Echo(int level, u16string_view body) { EchoLine(m_out, level, body); }
    u16string Text(const CString& setting) const { return SettingInLiteral(m_page, setting); }
    u16string Required() const { return m_ext.m_bHtml5Validation ? u" required=\\\"\\\"" : u""; }

    void TextField(int level, u16string_view id, const CString& label, const CString& hint)
    {
        const u16string name(id);
        Echo(level, uR"(<div class=\"form-group\">)");
        Echo(level, u"<label for=\\\"" + name + u"\\\">" + Text(label) + u"</label>");
        Echo(level, u"<input id=\\\"" + name + u"\\\" name=\\\"" + name + u"\\\" class=\\\"form-control\\\"" +
                        Required() + u" type=\\\"text\\\" maxlength=\\\"" + Decimal(kFieldLength) +
                        u"\\\" placeholder=\\\"" + Text(hint) + u"\\\">");
        Echo(level, u"</div>");
    }

    void RatingField(int level)
    {
        Echo(level, uR"(<div class=\"form-group\">)");
        Echo(level, u"<label for=\\\"star1\\\">" + Text(m_ext.m_strRatingLabel) + u"</label>");
        Echo(level, uR"(<div class=\"stars\">)");
        for (int star = 1; star <= 5; ++star) {
            const u16string n = Decimal(star);
            Echo(level, u"<input type=\\\"radio\\\" id=\\\"star" + n + u"\\\" name=\\\"rating\\\" value=\\\"" + n +
                            u"\\\"><i></i>");
        }
        Echo(level, u"</div>");
        Echo(level, u"</div>");
    }

    void CaptchaBlock(int level)
    {
        const u16string codeInput = uR"(&nbsp;<input type=\"text\" name=\"captcha_code\" size=\"4\">&nbsp;)";
        switch (m_ext.m_nCaptchaType) {
        case 1:
            // A picture that could not be made leaves nothing to read: the visitor is told so.
            m_out.Line(level, u"if ($captcha_image !== '') {");
            Echo(level + 1, u"<div><img src=\\\"" + SimpleCaptchaImageSource().str() +
                                uR"(\" width=\"50\" height=\"23\" alt=\"\" align=\"top\">)" + codeInput + u"</div>");
            m_out.Line(level, u"} else {");
            Echo(level + 1, uR"(<div class=\"alert alert-danger\">)" + u16string(kCaptchaImageFailed) + u"</div>");
            m_out.Line(level, u"}");
            break;
        case 2:
            Echo(level, u"<div><img src=\\\"./gb_captcha.php\\\" style=\\\"cursor:pointer;width:" +
                            Decimal(m_ext.m_nCaptchaWidth) + u"px;height:" + Decimal(m_ext.m_nCaptchaHeight) +
                            uR"(px;\" onclick=\"this.src='gb_captcha.php?'+Math.random();\" alt=\"\">)" + codeInput +
                            u"</div>");
            break;
        case 3:
            EchoInline(m_out, level,
                       uR"(<input type=\"hidden\" name=\"g-recaptcha-response\" id=\"g-recaptcha-response\">)");
            break;
        case 4:
            EchoInline(m_out, level,
                       uR"(<div class=\"h-captcha\" data-sitekey=\")" + Text(m_ext.m_strCaptchaSiteKey) +
                           uR"(\"></div>)");
            break;
        default: break;
        }
    }
};

} // namespace

void EmitPostForm(const PageContext& page, int level, PhpText& out)
{
    PostFormWriter(page, out).Write(level);
}

} // namespace zurozev::php
