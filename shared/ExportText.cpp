#include "ExportText.h"

#include <algorithm>
#include <cstring>
#include <string_view>

int CopyTextToBuffer(LPWSTR buffer, UINT size, const char16_t* text)
{
    std::u16string_view s(text ? text : u"");
    const UINT length = UINT(s.size());
    if (buffer && size > 0) {
        const UINT copied = std::min(size - 1, length);
        std::memcpy(buffer, s.data(), copied * sizeof(WCHAR));
        buffer[copied] = 0;
    }
    return int(std::min(size, length));
}
