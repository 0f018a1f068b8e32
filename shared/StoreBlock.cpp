#include "StoreBlock.h"

#include "PhpResource.h"

void EmitStoreLayoutCheck(PhpText& out, int level)
{
    EmitPhpPiece(out, level, u"store-block.php", u"layout-check");
}

void EmitStoreBlockReader(PhpText& out, int level)
{
    EmitPhpPiece(out, level, u"store-block.php", u"block-reader");
}
