<?php
// The review page's MySQL store. Between db-open and db-helpers the page sets the connection's
// character set, which follows the page's own.
//@ db-open
function db_open()
{
   $db = mysqli_connect(MYSQL_HOST, MYSQL_USER, MYSQL_PASSWORD);
   if ($db === false) {
      die('MYSQL ERROR: ' . mysqli_connect_error());
   }
   mysqli_select_db($db, MYSQL_DATABASE);
   //@ db-helpers
   return $db;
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
//@ ban-table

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
