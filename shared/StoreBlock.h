// The PHP function that reads the review store in bounded blocks of whole lines, for the page and
// the rating fragment: memory stays bounded by the block size (or the longest line), not the store.
// The PHP is resources/shared/php/store-block.php, which both plug-ins embed.
#pragma once
#include "PhpText.h"

// Writes `review_store_block($handle, &$carry)`: the next block of the file (whole lines, each
// ending with "\n"; a last line without one gets it), or false at the end. `$carry` holds the
// start of a line the previous block could not finish and is '' before the first call. The
// function is written at `level` (three blanks each).
void EmitStoreBlockReader(PhpText& out, int level);

// Writes `review_store_regular($block, $lines[, &$ratings])`: true when every one of the block's
// `$lines` lines is a record as the page writes it, seven fields whose last three are a rating
// from 1 to 5, an address and a status word. Its fields can then be read from a line's end: the
// rating is the third field from the end and the status the last one. `$ratings`, when given,
// gets every line's rating in `$ratings[1]`, in file order. Written at `level`.
void EmitStoreLayoutCheck(PhpText& out, int level);
