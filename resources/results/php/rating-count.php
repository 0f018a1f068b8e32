<?php
// The text store's ratings counted block by block. Lines starting with "<?php" are the guard
// line that keeps the store from being served; a line with fewer than seven fields raises no
// notice. A block of records laid out as the page writes them (and no guard line) is counted by
// the ratings read from its lines' ends; another block whose lines all have at least six fields
// by one regular expression that picks every fifth field; any other block line by line. All
// compare each rating loosely (==), as the count always has. The fragment writes the opening of
// the store before the block.
//@ text-store
{
   $carry = '';
   while (($block = review_store_block($file, $carry)) !== false)
   {
      $lines = substr_count($block, "\n");
      if (strncmp($block, '<?php', 5) != 0 && strpos($block, "\n<?php") === false && (review_store_regular($block, $lines, $ratings) || preg_match_all('/^(?:[^\x02\n]*+\x02){4}([^\x02\n]*+)\x02/m', $block, $ratings) == $lines))
      {
         foreach (array_count_values($ratings[1]) as $rating => $count)
         {
            if ($rating == 5) $stars5 += $count;
            if ($rating == 4) $stars4 += $count;
            if ($rating == 3) $stars3 += $count;
            if ($rating == 2) $stars2 += $count;
            if ($rating == 1) $stars1 += $count;
         }
         continue;
      }
      foreach (explode("\n", $block) as $line)
      {
         if (strncmp($line, '<?php', 5) == 0) continue;
         list($timestamp, $name, $title, $comment, $rating, $ip, $status) = array_pad(explode(chr(02), trim($line)), 7, '');
         if ($rating == 5) $stars5++;
         if ($rating == 4) $stars4++;
         if ($rating == 3) $stars3++;
         if ($rating == 2) $stars2++;
         if ($rating == 1) $stars1++;
      }
   }
   fclose($file);
}
