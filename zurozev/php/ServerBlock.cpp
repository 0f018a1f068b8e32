#include "php/ServerBlock.h"

#include "VellumoSettings.h"
#include "php/PageContext.h"
#include "php/PageEncoding.h"
#include "PhpLiteral.h"
#include "StoreBlock.h"
#include "php/PostHandler.h"
#include "php/SessionStart.h"

#include <algorithm>

namespace zurozev::php {

namespace {

void Define(PhpText& out, const PageContext& page, std::u16string_view name, const CString& value)
{
    out.Line((u"define ('" + CString(name) + u"', " + PhpStringLiteral(value, page.codePage) + u");").view());
}

void EmitMailLibrary(PhpText& out)
{
    out.Block(uR"php(use PHPMailer\PHPMailer\PHPMailer;
use PHPMailer\PHPMailer\Exception;
require __DIR__ . '/Exception.php';
require __DIR__ . '/PHPMailer.php';
require __DIR__ . '/SMTP.php';
)php");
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
    out.Block(uR"php($showform = isset($_GET['showform']) ? 'yes' : 'no';
$display = isset($_GET['display']) && is_string($_GET['display']) ? $_GET['display'] : '';
)php");
    out.Line();
}

// Text store. Every writer holds an exclusive lock on the file; a rewrite builds the new text in
// a temporary file beside the store and renames it over the store, so a reader sees the old or
// the new file whole. A writer that waited for the lock while the store was replaced locks the
// new file instead (the name no longer leads to the file it holds).
void EmitFileHelpers(PhpText& out)
{
    out.Block(uR"php(function lock_file($file, $mode, $operation)
{
   if ($file === '') {
      return false;
   }
   for ($attempt = 0; $attempt < 100; $attempt++) {
      $handle = @fopen($file, $mode);
      if ($handle === false) {
         return false;
      }
      if (!flock($handle, $operation)) {
         fclose($handle);
         return false;
      }
      clearstatcache(true, $file);
      $opened = fstat($handle);
      $current = @stat($file);
      if ($current !== false && $opened['ino'] == $current['ino'] && $opened['dev'] == $current['dev']) {
         return $handle;
      }
      flock($handle, LOCK_UN);
      fclose($handle);
   }
   return false;
}

function unlock_file($handle)
{
   fflush($handle);
   flock($handle, LOCK_UN);
   fclose($handle);
}

function read_lines($file)
{
   $lines = array();
   $handle = lock_file($file, 'r', LOCK_SH);
   if ($handle !== false) {
      while (($line = fgets($handle)) !== false) {
         if (trim($line) !== '' && strncmp($line, '<?php', 5) != 0) {
            $lines[] = $line;
         }
      }
      unlock_file($handle);
   }
   return $lines;
}

function ensure_store()
{
   if (DB_FILE === '' || file_exists(DB_FILE)) {
      return;
   }
   $handle = @fopen(DB_FILE, 'x');
   if ($handle !== false) {
      flock($handle, LOCK_EX);
      if (fstat($handle)['size'] == 0) {
         fwrite($handle, "<?php exit; ?>\n");
      }
      unlock_file($handle);
   }
}

function store_lines()
{
   return read_lines(DB_FILE);
}
)php");
    out.Line();
    EmitStoreBlockReader(out, 0);
    out.Line();
    EmitStoreLayoutCheck(out, 0);
    out.Line();
    out.Block(uR"php(function store_line_shown($line, $view)
{
   if (trim($line) === '' || strncmp($line, '<?php', 5) == 0) {
      return false;
   }
   if ($view === 'all') {
      return true;
   }
   $row = array_pad(explode(chr(2), trim($line)), 7, '');
   return ($row[6] === 'Pending') === ($view === 'pending');
}

function store_block_shown($block, $view)
{
   if (strncmp($block, '<?php', 5) == 0 || strpos($block, "\n<?php") !== false) {
      $shown = 0;
      foreach (explode("\n", $block) as $line) {
         if (store_line_shown($line, $view)) {
            $shown++;
         }
      }
      return $shown;
   }
   $lines = substr_count($block, "\n");
   $pending = 0;
   if ($view !== 'all' && ($mentions = substr_count($block, 'Pending')) > 0) {
      $pending = store_block_pending($block, $lines, $mentions);
   }
   if ($view === 'pending') {
      return $pending;
   }
   return $lines - preg_match_all('/^[ \t\r\x00\x0B]*\n/m', $block) - $pending;
}

// The pending records of a block without a guard line, whose text holds "Pending" `$mentions`
// times. A record is pending when its seventh field is "Pending", so its line holds "\x02Pending",
// and the page writes the status as the last field. Where most lines mention it, a block laid out
// as the page writes it is counted by its status fields alone; otherwise each line that ends with
// that status is checked for six separators before it. Where "\x02Pending" stands inside a line,
// the line rule's own pattern counts.
function store_block_pending($block, $lines, $mentions)
{
   if ($mentions * 2 > $lines && review_store_regular($block, $lines)) {
      return preg_match_all('/\x02Pending[ \t\r\x00\x0B]*+\n/', $block);
   }
   preg_match_all('/\x02Pending(?:[ \t\r\x00\x0B]*+\n)?/', $block, $statuses, PREG_OFFSET_CAPTURE);
   $pending = 0;
   foreach ($statuses[0] as $status) {
      if (substr($status[0], -1) !== "\n") {
         return preg_match_all('/^(?:[^\x02\n]*+\x02){6}Pending(?:\x02|[ \t\r\x00\x0B]*$)/m', $block);
      }
      $start = strrpos($block, "\n", $status[1] - strlen($block));
      $start = $start === false ? 0 : $start + 1;
      if ($status[1] > $start && substr_count($block, "\x02", $start, $status[1] - $start) == 5) {
         $pending++;
      }
   }
   return $pending;
}

function store_page($view, $entry, $count, &$total)
{
   $total = 0;
   $rows = array();
   if ($view === '') {
      return $rows;
   }
   $handle = lock_file(DB_FILE, 'r', LOCK_SH);
   if ($handle === false) {
      return $rows;
   }
   $blocks = array();
   $offset = 0;
   $carry = '';
   while (($block = review_store_block($handle, $carry)) !== false) {
      $shown = store_block_shown($block, $view);
      if ($shown > 0) {
         $blocks[] = array($offset, strlen($block), $shown);
      }
      $offset += strlen($block);
      $total += $shown;
   }
   $last = $total - 1 - $entry;
   $first = max(0, $last - $count + 1);
   $index = 0;
   foreach ($blocks as $block) {
      list($offset, $length, $shown) = $block;
      if ($index <= $last && $index + $shown > $first) {
         fseek($handle, $offset);
         foreach (explode("\n", fread($handle, $length)) as $line) {
            if (store_line_shown($line, $view)) {
               if ($index >= $first && $index <= $last) {
                  $rows[] = array_pad(explode(chr(2), trim($line)), 7, '');
               }
               $index++;
            }
         }
      } else {
         $index += $shown;
      }
   }
   unlock_file($handle);
   return array_reverse($rows);
}

function store_append($record)
{
   $handle = lock_file(DB_FILE, 'a+', LOCK_EX);
   if ($handle === false) {
      return false;
   }
   $record = str_replace(array("\r", "\n", chr(2)), ' ', array_values($record));
   // The page appends every record after the newest, so the last record of the store holds the
   // greatest timestamp, and a record that takes more than that has an address of its own. Only
   // the end of the store is read, back to the start of its last record.
   $size = fstat($handle)['size'];
   $newest = 0;
   $step = 8192;
   do {
      $from = max(0, $size - $step);
      $step *= 2;
      fseek($handle, $from);
      $tail = $size > $from ? fread($handle, $size - $from) : '';
      $lines = explode("\n", $tail);
      // The first line may have begun before $from.
      for ($i = count($lines) - 1; $i >= ($from == 0 ? 0 : 1); $i--) {
         if (trim($lines[$i]) !== '' && strncmp($lines[$i], '<?php', 5) != 0) {
            $newest = intval(explode(chr(2), trim($lines[$i]))[0]);
            break 2;
         }
      }
   } while ($from > 0);
   if (intval($record[0]) <= $newest) {
      $record[0] = (string)($newest + 1);
   }
   $line = implode(chr(2), $record) . " \n";
   // A request that created the file may not have written its first line yet: the first
   // record then brings it, so the file never starts with a record.
   if ($size == 0) {
      $line = "<?php exit; ?>\n" . $line;
   } else if (substr($tail, -1) !== "\n") {
      // A file edited by hand may end without a line feed: the record starts a line of its own.
      $line = "\n" . $line;
   }
   $written = fwrite($handle, $line);
   if ($written !== strlen($line)) {
      ftruncate($handle, $size);
   }
   unlock_file($handle);
   return $written === strlen($line) ? $record[0] : false;
}

function replace_file($handle, $file, $data, $old)
{
   // The copy ends in ".php", so like the store itself (which begins with its guard line) it is
   // run rather than shown, even if a crash leaves it behind.
   $temp = $file . '.' . bin2hex(random_bytes(8)) . '.tmp.php';
   if (@file_put_contents($temp, $data) === strlen($data)) {
      @chmod($temp, fileperms($file) & 0777);
      if (@rename($temp, $file)) {
         return;
      }
   }
   @unlink($temp);
   // No file can be made beside the store, or the system cannot replace an open file.
   rewind($handle);
   if (fwrite($handle, $data) === strlen($data)) {
      ftruncate($handle, strlen($data));
   } else {
      // A short write leaves old and new bytes mixed: put the old text back.
      rewind($handle);
      fwrite($handle, $old);
      ftruncate($handle, strlen($old));
   }
}

// Approval changes "Pending \n" at the end of a line as the page writes it into "Approved\n":
// the same length, so those nine bytes can be written where they are. Only when they lie within
// one 512-byte sector (a write that a crash cannot leave half done) and the line reads back
// exactly as the rewrite would write it; false otherwise, and the caller rewrites the file.
function store_approve_in_place($handle, $key)
{
   $offset = 0;
   $carry = '';
   while (($block = review_store_block($handle, $carry)) !== false) {
      if (strpos($block, $key) !== false) {
         $start = $offset;
         foreach (explode("\n", $block) as $line) {
            $fields = explode(chr(2), trim($line));
            if (strncmp($line, '<?php', 5) != 0 && $fields[0] === $key) {
               $at = $start + strlen($line) - 8;
               $same = count($fields) == 7 && $fields[6] === 'Pending' && $line . "\n" === implode(chr(2), $fields) . " \n";
               if (!$same || $at + 9 > fstat($handle)['size'] || intdiv($at, 512) != intdiv($at + 8, 512)) {
                  return false;
               }
               fseek($handle, $at);
               return fwrite($handle, "Approved\n") === 9;
            }
            $start += strlen($line) + 1;
         }
      }
      $offset += strlen($block);
   }
   return false;
}

function store_rewrite($key, $approve)
{
   if (!is_string($key) || $key === '') {
      return;
   }
   $handle = lock_file(DB_FILE, 'r+', LOCK_EX);
   if ($handle === false) {
      return;
   }
   if ($approve && store_approve_in_place($handle, $key)) {
      unlock_file($handle);
      return;
   }
   rewind($handle);
   $data = '';
   $old = '';
   $found = false;
   while (($line = fgets($handle)) !== false) {
      $old .= $line;
      if (!$found && strncmp($line, '<?php', 5) != 0) {
         $fields = explode(chr(2), trim($line));
         if ($fields[0] === $key) {
            $found = true;
            if ($approve) {
               $fields = array_pad($fields, 7, '');
               $fields[6] = 'Approved';
               $data .= implode(chr(2), $fields) . "\n";
            }
            continue;
         }
      }
      $data .= $line;
   }
   if ($found && feof($handle)) {
      replace_file($handle, DB_FILE, $data, $old);
   }
   unlock_file($handle);
}

function store_approve($key)
{
   store_rewrite($key, true);
}

function store_delete($key)
{
   store_rewrite($key, false);
}
)php");
    out.Line();
}

void EmitFileBanHelpers(PhpText& out)
{
    out.Block(uR"php(function is_banned($ip)
{
   foreach (read_lines(BANNED_DB_FILE) as $line) {
      if (trim($line) === $ip) {
         return true;
      }
   }
   return false;
}

function ban_ip($ip)
{
   if (!is_string($ip) || filter_var($ip, FILTER_VALIDATE_IP) === false) {
      return true;
   }
   $handle = lock_file(BANNED_DB_FILE, 'a+', LOCK_EX);
   if ($handle === false) {
      error_log(basename(__FILE__) . ': cannot open the ban list ' . BANNED_DB_FILE . ' in ' . getcwd() . ' for writing: ' . (error_get_last()['message'] ?? 'no reason given'));
      return false;
   }
   rewind($handle);
   while (($line = fgets($handle)) !== false) {
      if (trim($line) === $ip) {
         unlock_file($handle);
         return true;
      }
   }
   $size = fstat($handle)['size'];
   $line = ($size == 0 ? "<?php exit; ?>\n" : '') . $ip . "\n";
   $written = fwrite($handle, $line) === strlen($line);
   if (!$written) {
      ftruncate($handle, $size);
      error_log(basename(__FILE__) . ': cannot write the ban list ' . BANNED_DB_FILE . ' in ' . getcwd() . ': ' . (error_get_last()['message'] ?? 'no reason given'));
   }
   unlock_file($handle);
   return $written;
}
)php");
    out.Line();
}

void EmitDatabaseHelpers(PhpText& out, const PageContext& page)
{
    out.Block(uR"php(function db_open()
{
   $db = mysqli_connect(MYSQL_HOST, MYSQL_USER, MYSQL_PASSWORD);
   if ($db === false) {
      die('MYSQL ERROR: ' . mysqli_connect_error());
   }
   mysqli_select_db($db, MYSQL_DATABASE);)php");
    // The connection speaks the page's own encoding, so posted text is stored as it was typed;
    // a UTF-8 page uses utf8mb4, since MySQL's utf8 drops four-byte characters.
    CString charset = MySqlCharset(page.codePage);
    if (!charset.IsEmpty())
        out.Line(1, (u"mysqli_set_charset($db, '" + charset + u"');").view());
    out.Block(uR"php(   return $db;
}

function db_query($db, $sql)
{
   $result = mysqli_query($db, $sql);
   if ($result === false) {
      die('MYSQL ERROR: ' . mysqli_error($db));
   }
   return $result;
}

function db_string($db, $value)
{
   return "'" . mysqli_real_escape_string($db, (string)$value) . "'";
}

function db_id($key)
{
   return is_string($key) && preg_match('/^[0-9]{1,18}$/D', $key) ? intval($key) : false;
}

// The condition of a row that waits for approval: its status is "Pending" exactly, letter case
// included, followed by nothing but the white space that the text store's reading drops at a
// line's end. SQL's own comparison would ignore case; the LIKE lets the server find the
// candidates through the status index, the binary comparisons decide (the pattern only for a
// status that is not "Pending" byte for byte).
function db_pending($db)
{
   return "(status LIKE 'Pending%' AND (BINARY status = 'Pending' OR BINARY status REGEXP " . db_string($db, "^Pending[ \t\n\r\0\x0B]*\$") . '))';
}

// One page of the list, newest first: `$count` rows from `$entry` of the `$total` rows that
// `$where` selects. The page's ids come through the listing index (timestamp, id) first, then
// only their rows, so the server never sorts whole rows to skip them; a page in the back half
// is counted from the oldest row, so no page steps over more than half of the rows.
function db_page($db, $where, $entry, $count, $total)
{
   $ids = array();
   if ($entry < $total) {
      $back = $total - $entry - $count;
      if ($back < $entry) {
         $order = 'timestamp, id LIMIT ' . max(0, $back) . ', ' . ($count + min(0, $back));
      } else {
         $order = 'timestamp DESC, id DESC LIMIT ' . $entry . ', ' . $count;
      }
      $result = db_query($db, 'SELECT id FROM ' . MYSQL_TABLE . $where . ' ORDER BY ' . $order);
      while ($row = mysqli_fetch_row($result)) {
         $ids[] = intval($row[0]);
      }
   }
   $in = $ids ? 'id IN (' . implode(', ', $ids) . ')' : '0';
   return db_query($db, 'SELECT * FROM ' . MYSQL_TABLE . ' WHERE ' . $in . ' ORDER BY timestamp DESC, id DESC');
}

function store_append($db, $record)
{
   $values = array('NOW()');
   for ($i = 1; $i < 7; $i++) {
      $values[] = db_string($db, $record[$i]);
   }
   db_query($db, 'INSERT INTO ' . MYSQL_TABLE . ' (timestamp, name, title, comment, rating, ip, status) VALUES (' . implode(', ', $values) . ')');
   return true;
}

function store_approve($db, $key)
{
   $id = db_id($key);
   if ($id !== false) {
      db_query($db, 'UPDATE ' . MYSQL_TABLE . " SET status = 'Approved' WHERE id = " . $id);
   }
}

function store_delete($db, $key)
{
   $id = db_id($key);
   if ($id !== false) {
      db_query($db, 'DELETE FROM ' . MYSQL_TABLE . ' WHERE id = ' . $id);
   }
}
)php");
    if (page.banning) {
        out.Block(uR"php(
function is_banned($db, $ip)
{
   $result = db_query($db, 'SELECT ip FROM ' . MYSQL_TABLE . '_BANNED WHERE ip = ' . db_string($db, $ip));
   return mysqli_num_rows($result) > 0;
}

function ban_ip($db, $ip)
{
   if (is_string($ip) && filter_var($ip, FILTER_VALIDATE_IP) !== false && !is_banned($db, $ip)) {
      db_query($db, 'INSERT INTO ' . MYSQL_TABLE . '_BANNED (ip) VALUES (' . db_string($db, $ip) . ')');
   }
   return true;
}
)php");
    }
    out.Line();
}

// The helpers the post handler sanitises with. Values posted as arrays count as empty, the
// escaping knows the page's charset and never turns a text into nothing, and backslashes that a
// visitor typed are kept.
void EmitTextHelpers(PhpText& out, const PageContext& page)
{
    out.Block(uR"php(function strip_chars($var, $charset = PAGE_CHARSET)
{
   if (!is_string($var)) {
      return '';
   }
   $var = strip_tags($var);
   $var = htmlspecialchars($var, ENT_QUOTES | ENT_SUBSTITUTE, $charset);
   $var = str_replace("\r", '', $var);
   return trim($var);
}
)php");
    if (page.settings.m_bAllowUrls) {
        out.Block(uR"php(
function allowurls($var)
{
   $var = preg_replace('/http:\/\/[\w]+(.[\w]+)([\w\-\.,@?^=%&:\/~\+#]*[\w\-\@?^=%%&\/~\+#])?/i', '<a href="$0" target="_blank">$0</a>', $var);
   return trim($var);
}
)php");
    }
    if (page.settings.m_bEmailNotify && page.settings.m_bIncludeMessage) {
        out.Block(uR"php(
function htmlspecialchars_decode_ex($str)
{
   return strtr($str, array_flip(get_html_translation_table(HTML_SPECIALCHARS)));
}
)php");
    }
    out.Line();
}

// Login keeps the password's digest in the session (a later publish with another password
// ends the login), renews the session id, and draws the token that every administrator link
// must carry.
void EmitLogin(PhpText& out)
{
    out.Block(uR"php(if (isset($_POST['password'])) {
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
)php");
    out.Line();
}

void EmitRedirect(PhpText& out, int level)
{
    out.Line(level, u"header('Location: ' . basename(__FILE__));");
    out.Line(level, u"exit;");
}

// After a ban: the bare page, or the page with an alert when the ban list could not be written
// (the address would otherwise stay free without a word).
void EmitBanRedirect(PhpText& out, int level)
{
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
    EmitRedirect(out, 2);
}

void EmitLogoutAndActions(PhpText& out, const PageContext& page)
{
    out.Block(uR"php(if (isset($_GET['admin']) && $_GET['admin'] === 'logout') {
   unset($_SESSION['zurozev_admin'], $_SESSION['zurozev_token']);
   session_regenerate_id(true);
   unset($password);
   $is_admin = false;)php");
    EmitRedirect(out, 1);
    out.Block(
        uR"php(} else if ($is_admin && $admin_token != '' && isset($_GET['admin'], $_GET['token']) && is_string($_GET['token']) && hash_equals($admin_token, $_GET['token'])) {
   $admin_msg = isset($_GET['msg']) && is_string($_GET['msg']) ? $_GET['msg'] : '';
   $admin_ip = isset($_GET['ip']) && is_string($_GET['ip']) ? $_GET['ip'] : '';)php");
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
    out.Line(u"}");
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
