<?php
// The review page's text store. Every writer holds an exclusive lock on the file; a rewrite
// builds the new text in a temporary file beside the store and renames it over the store, so a
// reader sees the old or the new file whole. A writer that waited for the lock while the store
// was replaced locks the new file instead (the name no longer leads to the file it holds).
// The page writes the block reader and the layout check (store-block.php) between the file
// helpers and the listing.
//@ file-helpers
function lock_file($file, $mode, $operation)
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
//@ listing
function store_line_shown($line, $view)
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
//@ ban-list
function is_banned($ip)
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
