/*
 * Converts UTF-16 text in two passes, one that measures and one that fills a block of the measured
 * size plus one byte.
 */
#include "WideToMultiByte.h"

#include "core/CodePage.h"

std::unique_ptr<char[]> WideToMultiByte(LPCWSTR text, int length, UINT codePage)
{
    int size = WideCharToMultiByte(codePage, 0, text, length, nullptr, 0, nullptr, nullptr);
    if (size <= 0)
        return nullptr;
    // With an explicit length the conversion adds no zero of its own, so the extra byte makes room
    // for it.
    std::unique_ptr<char[]> block(new (std::nothrow) char[size_t(size) + 1]);
    if (!block)
        return nullptr;
    int converted = WideCharToMultiByte(codePage, 0, text, length, block.get(), size, nullptr, nullptr);
    if (converted <= 0)
        return nullptr;
    block[size_t(converted)] = '\0';
    return block;
}
