/*
 * Writes the PHP lines that direct errors, check the session cookie and start the session; the
 * cookie parameters must be set before session_start.
 */
#include "php/SessionStart.h"

namespace zurozev::php {

void EmitSessionStart(int level, PhpText& out)
{
    out.Lines(level, {
                         u"ini_set('display_errors', '0');",
                         u"ini_set('log_errors', '1');",
                         u"if (isset($_COOKIE[session_name()]) && (!is_string($_COOKIE[session_name()]) || "
                         u"!preg_match('/^[A-Za-z0-9,-]{1,256}$/D', $_COOKIE[session_name()]))) {",
                     });
    // session_start takes the id from $_COOKIE, so removing the entry is enough.
    out.Line(level + 1, u"unset($_COOKIE[session_name()]);");
    out.Lines(level, {
                         u"}",
                         u"session_set_cookie_params(array('httponly' => true, 'samesite' => 'Lax'));",
                         u"session_start();",
                     });
}

} // namespace zurozev::php
