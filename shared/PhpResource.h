// PHP that no setting changes, which a plug-in carries as ".php" resources of type "PHPCODE"
// (resources/*/php/). Each file is PHP that stands alone for PHP's own tools: it opens with
// "<?php". It holds named pieces: a line "//@ NAME" (indented or not) starts the piece NAME,
// which runs to the next such line or the end of the file. The text before the first piece (the
// opening tag, a comment on the file) and the marker lines are never emitted; every other line
// is emitted as it stands, empty lines included.
#pragma once
#include "PhpText.h"

#include <string_view>

// The piece `piece` of a resource file's text. Throws std::out_of_range when there is none.
std::u16string_view PhpPiece(std::u16string_view file, std::u16string_view piece);

// Writes the piece `piece` of the plug-in's PHPCODE resource `resource` (a file name such as
// "text-store.php") with every non-empty line indented by `level`. A resource or piece that the
// build did not embed throws std::out_of_range.
void EmitPhpPiece(PhpText& out, int level, std::u16string_view resource, std::u16string_view piece);
