#include "KERNEL/COMMON/FOREIGN/foreign_dictionary.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"
#include "KERNEL/FUZZ/fuzz_target.h"

namespace
{
// Reads the input as the bytes of a dictionary file.
void ReadDictionary(const UINT8 *bytes, size_t byte_count)
{
    FOREIGN_TEXT text;
    text.SetFromFileBytes(bytes, INT32(byte_count));
    FOREIGN_DICTIONARY dictionary;
    dictionary.LoadText(text, "fuzz_dictionary.txt");
    ClearPendingError();
}

// Appends the file bytes of the text: the byte-order mark, then the text's units.
void AppendDictionaryFile(std::vector<FUZZ_INPUT> &seed_array, const char16_t *characters)
{
    FUZZ_INPUT bytes = {0xFF, 0xFE};
    for (const char16_t *unit = characters; *unit != 0; ++unit)
    {
        bytes.push_back(UINT8(*unit & 0xFF));
        bytes.push_back(UINT8(*unit >> 8));
    }
    seed_array.push_back(bytes);
}

void WriteDictionarySeeds(std::vector<FUZZ_INPUT> &seed_array)
{
    AppendDictionaryFile(seed_array, u"[Quit]\r\nQuitter\r\n[Ask]\r\n[Quit] ?\r\n[Same]\r\n=[Ask]\r\n");
    AppendDictionaryFile(seed_array, u"[A]\nHello\n\n[B]\nWorld\n[C]\n=[A]\n[D]\n[A], [B] [\n");
}
} // namespace

FUZZ_TARGET(dictionary, ReadDictionary, WriteDictionarySeeds);
