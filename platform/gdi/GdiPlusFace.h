// FreeType faces of font files as the GDI+ stand-in and the font-resource query share them:
// one process-wide FreeType library behind a lock, and names read from a face's naming table.
#pragma once
#include <ft2build.h>
#include FT_FREETYPE_H

#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace vmx::gdiplus {

// Every FreeType call of the stand-in runs under this lock (the library is shared).
std::recursive_mutex& FreeTypeMutex();

// One face of a font file; the FT_Face is released with the last reference.
struct Face {
    FT_Face face = nullptr;
    std::u16string family; // the naming table's family (name 1), as GDI groups faces
    bool bold = false;
    bool italic = false;
    ~Face();
};
using FaceRef = std::shared_ptr<const Face>;

// All faces of a font file; empty when FreeType cannot read it. Takes the lock itself.
std::vector<FaceRef> OpenFontFile(const std::string& path);

// A name of the face's naming table (1 family, 4 full name), preferring the Windows
// platform's US English entry; empty when the table has none. Call under the lock.
std::u16string ReadFontName(FT_Face face, unsigned nameId);

} // namespace vmx::gdiplus
