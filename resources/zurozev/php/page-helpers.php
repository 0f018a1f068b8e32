<?php
// The review page's fixed PHP: the mail library it includes, the request's variables, the text
// helpers the post handler sanitises with, the administrator's login, logout and actions.
//
// Values posted as arrays count as empty, the escaping knows the page's charset and never turns
// a text into nothing, and backslashes that a visitor typed are kept. Login keeps the password's
// digest in the session (a later publish with another password ends the login), renews the
// session id, and draws the token that every administrator link must carry. Logging out
// redirects to the bare page (the page writes the redirect at the start of admin-action); an
// administrator's action must carry that token, and the page writes the actions it offers at the
// start of admin-action-end.
//@ mail-library
use PHPMailer\PHPMailer\PHPMailer;
use PHPMailer\PHPMailer\Exception;
require __DIR__ . '/Exception.php';
require __DIR__ . '/PHPMailer.php';
require __DIR__ . '/SMTP.php';
//@ request-variables
$showform = isset($_GET['showform']) ? 'yes' : 'no';
$display = isset($_GET['display']) && is_string($_GET['display']) ? $_GET['display'] : '';
//@ strip-chars
function strip_chars($var, $charset = PAGE_CHARSET)
{
   if (!is_string($var)) {
      return '';
   }
   $var = strip_tags($var);
   $var = htmlspecialchars($var, ENT_QUOTES | ENT_SUBSTITUTE, $charset);
   $var = str_replace("\r", '', $var);
   return trim($var);
}
//@ allow-urls

function allowurls($var)
{
   $var = preg_replace('/http:\/\/[\w]+(.[\w]+)([\w\-\.,@?^=%&:\/~\+#]*[\w\-\@?^=%%&\/~\+#])?/i', '<a href="$0" target="_blank">$0</a>', $var);
   return trim($var);
}
//@ decode-entities

function htmlspecialchars_decode_ex($str)
{
   return strtr($str, array_flip(get_html_translation_table(HTML_SPECIALCHARS)));
}
//@ login
if (isset($_POST['password'])) {
   $password = md5(is_string($_POST['password']) ? $_POST['password'] : '');
   if (ADMIN_PASS != '' && hash_equals(ADMIN_PASS, $password)) {
      session_regenerate_id(true);
      $_SESSION['zurozev_admin'] = ADMIN_PASS;
      $_SESSION['zurozev_token'] = bin2hex(random_bytes(16));
   }
} else if (ADMIN_PASS != '' && isset($_SESSION['zurozev_admin']) && $_SESSION['zurozev_admin'] === ADMIN_PASS) {
   $password = ADMIN_PASS;
} else {
   $password = NULL;
}
$is_admin = ADMIN_PASS != '' && is_string($password) && hash_equals(ADMIN_PASS, $password);
$admin_token = $is_admin && isset($_SESSION['zurozev_token']) && is_string($_SESSION['zurozev_token']) ? $_SESSION['zurozev_token'] : '';
//@ logout
if (isset($_GET['admin']) && $_GET['admin'] === 'logout') {
   unset($_SESSION['zurozev_admin'], $_SESSION['zurozev_token']);
   session_regenerate_id(true);
   unset($password);
   $is_admin = false;
   //@ admin-action
} else if ($is_admin && $admin_token != '' && isset($_GET['admin'], $_GET['token']) && is_string($_GET['token']) && hash_equals($admin_token, $_GET['token'])) {
   $admin_msg = isset($_GET['msg']) && is_string($_GET['msg']) ? $_GET['msg'] : '';
   $admin_ip = isset($_GET['ip']) && is_string($_GET['ip']) ? $_GET['ip'] : '';
   //@ admin-action-end
}
