<?php
// The review store read in bounded blocks of whole lines, for the review page and the rating
// summary: memory stays bounded by the block size (or the longest line), not the store.
//
// review_store_block reads 256 KiB blocks: about a thousand records, few enough that splitting
// one is cheap, large enough that the per-block work is noise beside the read.
//
// review_store_regular: reading a field from a line's end is cheap: a search jumps from one
// record's rating to the next and walks only the short fields around it, never the comment. It
// is sound only when every line has exactly six separators, which the function proves without
// walking the comments: the first line is walked whole; each match of the record pattern holds
// the last three separators of one line and the first three of the next, matches never overlap,
// so one match per line gives every other line at least six; and six separators per line in all
// leaves none with more.
//@ block-reader
function review_store_block($handle, &$carry)
{
   while (true) {
      $chunk = fread($handle, 262144);
      if ($chunk === false || $chunk === '') {
         $block = $carry === '' ? false : $carry . "\n";
         $carry = '';
         return $block;
      }
      $cut = strrpos($chunk, "\n");
      if ($cut === false) {
         $carry .= $chunk;
         continue;
      }
      $block = $carry . substr($chunk, 0, $cut + 1);
      $carry = substr($chunk, $cut + 1);
      return $block;
   }
}
//@ layout-check
function review_store_regular($block, $lines, &$ratings = null)
{
   if (substr_count($block, "\x02") != 6 * $lines || preg_match('/\A(?:[^\x02\n]*+\x02){6}[^\x02\n]*+\n/', $block) != 1) {
      return false;
   }
   $record = '/\x02([1-5])\x02[0-9A-Fa-f:.]*+\x02[A-Za-z]*+[ \t\r\x00\x0B]*+\n(?:\z|(?:[^\x02\n]*+\x02){3})/';
   return (func_num_args() > 2 ? preg_match_all($record, $block, $ratings) : preg_match_all($record, $block)) == $lines;
}
