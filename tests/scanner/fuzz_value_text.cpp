// libFuzzer target over the readings of registry data: any bytes a value may hold
// become texts, text lists and folder-row decisions without reading past the data.
#include "scanner/FolderRowMayBeDeleted.h"
#include "scanner/RegValueText.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string text = StoredText(data, size);
    if (text.size() > size)
        std::abort();
    std::vector<std::string> texts = SplitTextList(data, size);
    size_t total = 0;
    for (const std::string& t : texts)
    {
        if (t.empty())
            std::abort();  // an empty text ends the list
        total += t.size() + 1;
    }
    if (total > size + 1)
        std::abort();
    if (TextListText(texts).size() >= ValueTextCapacity ||
        BinaryText(std::vector<uint8_t>(data, data + size)).size() >= ValueTextCapacity)
        std::abort();
    // The first two texts as a path and its base folder: a base folder is never deletable.
    if (texts.size() >= 2 && (FolderRowMayBeDeleted(texts[1], texts[1]) || FolderRowMayBeDeleted(texts[0], "")))
        std::abort();
    return 0;
}
