// Reading a picture file whole, for the picture loaders. Only a regular file is read: a path that
// names a FIFO, a device or a folder is refused without waiting on it, since such a path can
// come from someone else's project file and a read from it would block a paint for ever.
#pragma once
#include "core/CString.h"

#include <cstddef>
#include <string>

namespace vmx::gdi {

enum class PictureFileStatus { Read, NotAFile, TooLarge };

// The largest picture file the loaders read (1 GiB).
constexpr std::size_t kMaxPictureFileBytes = std::size_t(1) << 30;

// The bytes of the regular file `path`, when it holds at most `maxBytes` bytes. NotAFile for a
// missing, unreadable or non-regular file (and for a read that fails), TooLarge for a bigger
// file; `bytes` is then empty.
PictureFileStatus ReadPictureFile(const CString& path, std::size_t maxBytes, std::string& bytes);

} // namespace vmx::gdi
