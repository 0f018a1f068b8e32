#include "StoreBlock.h"

namespace {

// 256 KiB blocks: about a thousand records, few enough that splitting one is cheap, large
// enough that the per-block work is noise beside the read.
constexpr char16_t kReader[] = uR"php(function review_store_block($handle, &$carry)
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
})php";

} // namespace

void EmitStoreBlockReader(PhpText& out, int level)
{
    out.Block(level, kReader);
}
