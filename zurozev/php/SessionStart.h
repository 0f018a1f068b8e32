// The opening of every generated script that keeps a session: PHP's errors go to the server's
// log and never to the visitor, and the session starts with a cookie that scripts cannot read.
#pragma once
#include "PhpText.h"

namespace zurozev::php {

// PHP statements at `level`, made before anything else can raise an error. A session cookie
// that no session could have (too long, or characters PHP refuses) starts a new session instead
// of logging two warnings on every request that carries it.
void EmitSessionStart(int level, PhpText& out);

} // namespace zurozev::php
