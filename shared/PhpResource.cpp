#include "PhpResource.h"

#include "Helpers.h"

#include "core/Resource.h"

#include <stdexcept>
#include <string>

namespace {

constexpr std::u16string_view kMarker = u"//@ ";

// The name a marker line gives its piece, or an empty view for any other line.
std::u16string_view MarkerName(std::u16string_view line)
{
    const size_t start = line.find_first_not_of(u" \t");
    if (start == std::u16string_view::npos || line.substr(start, kMarker.size()) != kMarker)
        return {};
    return line.substr(start + kMarker.size());
}

std::string Narrow(std::u16string_view text)
{
    return CString(text).ToUtf8();
}

// The text of a PHPCODE resource, decoded from UTF-8.
CString ResourceText(std::u16string_view resource)
{
    const CString name(resource);
    HMODULE module = GetExtensionInstance();
    HRSRC found = FindResourceW(module, name, u"PHPCODE");
    HGLOBAL loaded = found ? LoadResource(module, found) : nullptr;
    const char* bytes = loaded ? static_cast<const char*>(LockResource(loaded)) : nullptr;
    if (!bytes)
        throw std::out_of_range("no PHPCODE resource " + Narrow(resource));
    CString text = CString::FromUtf8(std::string_view(bytes, SizeofResource(module, found)));
    FreeResource(loaded);
    return text;
}

} // namespace

std::u16string_view PhpPiece(std::u16string_view file, std::u16string_view piece)
{
    size_t begin = std::u16string_view::npos;
    size_t at = 0;
    while (at < file.size()) {
        size_t end = file.find(u'\n', at);
        end = end == std::u16string_view::npos ? file.size() : end + 1;
        const std::u16string_view name = MarkerName(file.substr(at, end - at - (file[end - 1] == u'\n')));
        if (!name.empty()) {
            if (begin != std::u16string_view::npos)
                return file.substr(begin, at - begin);
            if (name == piece)
                begin = end;
        }
        at = end;
    }
    if (begin == std::u16string_view::npos)
        throw std::out_of_range("no PHP piece " + Narrow(piece));
    return file.substr(begin);
}

void EmitPhpPiece(PhpText& out, int level, std::u16string_view resource, std::u16string_view piece)
{
    const CString text = ResourceText(resource);
    out.Block(level, PhpPiece(text.view(), piece));
}
