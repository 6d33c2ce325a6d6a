#include "MEDIA/COMMON/GRAPHIC/IMAGE/raster_photoshop_type_tool.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace
{
// Where the values lie after the start of their pattern.
constexpr INT64 JUSTIFICATION_OFFSET = 15;
constexpr INT64 FONT_SIZE_OFFSET = 10;
constexpr INT64 FONT_NAME_OFFSET = 26;
constexpr INT64 FILL_COLOR_OFFSET = 34;
// Font sizes past this many digits are not numbers of the data.
constexpr INT32 LARGEST_FONT_SIZE_DIGIT_COUNT = 9;

// The offset of the first match of the pattern in the bytes; -1 when there is none.
INT64 FindPattern(const UINT8 *bytes, INT64 byte_count, const char *pattern)
{
    const UINT8 *end = bytes + byte_count;
    const UINT8 *match = std::search(bytes, end, reinterpret_cast<const UINT8 *>(pattern),
                                     reinterpret_cast<const UINT8 *>(pattern) + std::strlen(pattern));
    return match != end ? match - bytes : -1;
}

// The offset of the first byte from the start on that is the character; -1 when there is none.
INT64 FindCharacter(const UINT8 *bytes, INT64 byte_count, INT64 start, char character)
{
    for (INT64 index = std::max<INT64>(start, 0); index < byte_count; ++index)
    {
        if (bytes[index] == UINT8(character))
            return index;
    }
    return -1;
}
} // namespace

void RASTER_PHOTOSHOP_TYPE_TOOL::Read(RASTER_PHOTOSHOP_READER &reader)
{
    Version = reader.TakeInt16();
    for (REAL64 &value : TransformArray)
        value = reader.TakeReal64();
    TextVersion = reader.TakeInt16();
    DescriptorVersion = reader.TakeInt32();
    TextDescriptor.Read(reader);
    if (reader.HasFailed())
        return;
    const INT64 rest_byte_count = reader.GetRemainingByteCount();
    SearchEngineData(reader.TakeBytes(rest_byte_count), rest_byte_count);
}

void RASTER_PHOTOSHOP_TYPE_TOOL::SearchEngineData(const UINT8 *bytes, INT64 byte_count)
{
    const INT64 justification = FindPattern(bytes, byte_count, "/Justification");
    if (justification >= 0 && justification + JUSTIFICATION_OFFSET < byte_count)
        Justification = INT32(bytes[justification + JUSTIFICATION_OFFSET]) - '0';

    const INT64 font_size = FindPattern(bytes, byte_count, "/FontSize");
    const INT64 font_size_end = FindCharacter(bytes, byte_count, font_size + FONT_SIZE_OFFSET, ' ');
    if (font_size >= 0 && font_size_end >= 0)
    {
        const std::string digits(reinterpret_cast<const char *>(bytes) + font_size + FONT_SIZE_OFFSET,
                                 size_t(font_size_end - font_size - FONT_SIZE_OFFSET));
        if (digits.size() <= size_t(LARGEST_FONT_SIZE_DIGIT_COUNT))
            FontSize = std::atoi(digits.c_str());
    }

    // Every second byte is a character, up to the one followed by ')'.
    const INT64 font_set = FindPattern(bytes, byte_count, "/FontSe");
    if (font_set >= 0)
    {
        PRIMITIVE_TEXT name;
        for (INT64 index = font_set + FONT_NAME_OFFSET; index + 1 < byte_count; index += 2)
        {
            name.AppendCharacter(char(bytes[index]));
            if (bytes[index + 1] == ')')
            {
                FontName = name;
                break;
            }
        }
    }

    const INT64 fill_color = FindPattern(bytes, byte_count, "/FillColor");
    const INT64 fill_color_end = FindCharacter(bytes, byte_count, fill_color + FILL_COLOR_OFFSET, ']');
    if (fill_color >= 0 && fill_color_end >= 0)
    {
        const std::string values(reinterpret_cast<const char *>(bytes) + fill_color + FILL_COLOR_OFFSET,
                                 size_t(fill_color_end - fill_color - FILL_COLOR_OFFSET));
        REAL32 alpha, red, green, blue;
        if (std::sscanf(values.c_str(), "%f %f %f %f", &alpha, &red, &green, &blue) == 4)
        {
            FillColorAlpha = alpha;
            FillColorRed = red;
            FillColorGreen = green;
            FillColorBlue = blue;
        }
    }
}
