// The PHP function that reads the review store in bounded blocks of whole lines, for the page and
// the rating fragment: memory stays bounded by the block size (or the longest line), not the store.
#pragma once
#include "PhpText.h"

// Writes `review_store_block($handle, &$carry)`: the next block of the file (whole lines, each
// ending with "\n"; a last line without one gets it), or false at the end. `$carry` holds the
// start of a line the previous block could not finish and is '' before the first call. The
// function is written at `level` (three blanks each).
void EmitStoreBlockReader(PhpText& out, int level);
