/*
 * Loads an uncompressed picture out of the game's input files and scores how far a drawn 640 by
 * 480 frame is from it inside a rectangle. ReadPlayPicture fills a GAME_PLAY_PICTURE, whose blue,
 * green, red, alpha bytes GetPictureDifference then resamples through SampleChannel. The resampled
 * values stay in the picture's mutable fields, so a later comparison in the same rectangle goes
 * straight to the summing. Failures come back as values: a message from the reader, the largest
 * float from the comparison.
 */
#include "COMMON/PRESENTATION/TEST/presentation_picture_reading.h"

#include "KERNEL/COMMON/PERSISTENT/LOGICAL/persistent_system.h"
#include "KERNEL/COMMON/PERSISTENT/persistent_file.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>

namespace
{
constexpr INT32 SCREEN_WIDTH = 640;
constexpr INT32 SCREEN_HEIGHT = 480;

// The picture's colour channel at a point of its texture space (texel centres at half units),
// interpolated between the four texels around it.
REAL32 SampleChannel(const GAME_PLAY_PICTURE &picture, REAL32 u, REAL32 v, INT32 channel)
{
    // Half a unit is taken off because texel centres lie at halves: u = 2.0 gives x = 1.5, midway
    // between texels 1 and 2. The clamp repeats the border texel outside the picture and needs a
    // width and height of at least 1.
    const REAL32 x = std::clamp(u - 0.5f, 0.0f, REAL32(picture.Width - 1));
    const REAL32 y = std::clamp(v - 0.5f, 0.0f, REAL32(picture.Height - 1));
    const INT32 x0 = INT32(x), y0 = INT32(y);
    // On the last column or row the second texel is the first again, so the blend never reads past
    // the pixels.
    const INT32 x1 = std::min(x0 + 1, picture.Width - 1), y1 = std::min(y0 + 1, picture.Height - 1);
    const REAL32 fx = x - REAL32(x0), fy = y - REAL32(y0);
    const auto at = [&](INT32 px, INT32 py) {
        return REAL32(
            picture.Pixels[(size_t(py) * size_t(picture.Width) + size_t(px)) * 4 + size_t(channel)]);
    };
    return (at(x0, y0) * (1 - fx) + at(x1, y0) * fx) * (1 - fy) +
           (at(x0, y1) * (1 - fx) + at(x1, y1) * fx) * fy;
}
} // namespace

// The picture is written only after every check has passed, so a failed read leaves it as it was.
std::string ReadPlayPicture(const std::string &name, GAME_PLAY_PICTURE &picture)
{
    PERSISTENT_SYSTEM &system = PERSISTENT_SYSTEM::GetInstance();
    const PRIMITIVE_TEXT path((name + ".dds").c_str());
    if (!system.HasInputFile(path))
        return name + ": no file";
    PERSISTENT_FILE_REF file = system.OpenInputFile(path);
    PRIMITIVE_UINT8_ARRAY bytes;
    if (!file.IsNull() && !IsErrorPending())
        file->OpenBinaryInput();
    if (!file.IsNull() && !IsErrorPending())
        file->ReadAllBytes(bytes);
    constexpr INT32 HEADER_SIZE = 128;
    if (IsErrorPending() || bytes.GetItemCount() < HEADER_SIZE)
    {
        // The message has to be copied out before ClearPendingError, which keeps this fault from
        // showing up as pending in later calls.
        const std::string fault =
            name + ": " + (IsErrorPending() ? GetPendingError()->GetMessage() : "no header");
        ClearPendingError();
        return fault;
    }
    UINT32 height = 0, width = 0;
    // In a DDS file the height stands before the width.
    std::memcpy(&height, bytes.GetItemArray() + 12, 4);
    std::memcpy(&width, bytes.GetItemArray() + 16, 4);
    // A 64 by 32 picture needs 128 + 8192 = 8320 bytes. Longer files pass and their remaining
    // bytes are ignored. Widening to size_t comes before the multiplication.
    if (width == 0 || height == 0 || width > 1024 || height > 1024 ||
        size_t(bytes.GetItemCount()) < HEADER_SIZE + size_t(width) * height * 4)
        return name + ": not a picture of one level";
    picture.Name = name;
    picture.Width = INT32(width);
    picture.Height = INT32(height);
    picture.Pixels.assign(bytes.GetItemArray() + HEADER_SIZE,
                          bytes.GetItemArray() + HEADER_SIZE + size_t(width) * height * 4);
    return "";
}

REAL32 GetPictureDifference(const std::vector<GAME_PLAY_PIXEL> &pixels, INT32 left, INT32 top, INT32 right,
                            INT32 bottom, const GAME_PLAY_PICTURE &picture)
{
    constexpr INT32 EDGE = 2;
    if (pixels.size() != size_t(SCREEN_WIDTH) * SCREEN_HEIGHT || picture.Pixels.empty() ||
        right - left <= 2 * EDGE || bottom - top <= 2 * EDGE)
        return std::numeric_limits<REAL32>::max();
    // The ranges are half open and cut to the screen: top -10 and bottom 50 give rows 0 to 47. A
    // rectangle wholly off the screen gives an empty range, and so the largest float at the end.
    const INT32 first_row = std::max(top + EDGE, 0), last_row = std::min(bottom - EDGE, SCREEN_HEIGHT);
    const INT32 first_column = std::max(left + EDGE, 0), last_column = std::min(right - EDGE, SCREEN_WIDTH);
    // The stretching depends on the rectangle alone: a watch compares the same control frame
    // after frame.
    const std::array<INT32, 4> rectangle = {left, top, right, bottom};
    if (picture.StretchedChannels.empty() || picture.StretchedRectangle != rectangle)
    {
        // This writes through a const reference, so two threads must not compare with the same
        // picture at once.
        picture.StretchedRectangle = rectangle;
        picture.StretchedChannels.clear();
        for (INT32 row = first_row; row < last_row; ++row)
            for (INT32 column = first_column; column < last_column; ++column)
            {
                // The half takes the middle of the screen pixel. With left 100, right 300 and a
                // picture 100 wide, column 102 gives 2.5 / 200 * 100 = 1.25.
                const REAL32 u =
                    (REAL32(column - left) + 0.5f) / REAL32(right - left) * REAL32(picture.Width);
                const REAL32 v = (REAL32(row - top) + 0.5f) / REAL32(bottom - top) * REAL32(picture.Height);
                // The bytes lie blue first, so 2, 1, 0 stores red, green, blue, the order in which
                // the sum below reads them.
                for (const INT32 channel : {2, 1, 0})
                    picture.StretchedChannels.push_back(SampleChannel(picture, u, v, channel));
            }
    }
    REAL64 sum = 0.0;
    INT64 count = 0;
    // This pointer moves by three for each pixel and is never set back, so the loops must visit
    // rows and columns in the order that filled the array.
    const REAL32 *stretched = picture.StretchedChannels.data();
    for (INT32 row = first_row; row < last_row; ++row)
    {
        const GAME_PLAY_PIXEL *pixel = pixels.data() + size_t(row) * SCREEN_WIDTH + size_t(first_column);
        for (INT32 column = first_column; column < last_column; ++column, ++pixel, stretched += 3)
            sum += std::fabs(stretched[0] - pixel->Red) + std::fabs(stretched[1] - pixel->Green) +
                   std::fabs(stretched[2] - pixel->Blue);
        count += 3 * INT64(std::max(last_column - first_column, 0));
    }
    return count != 0 ? REAL32(sum / REAL64(count)) : std::numeric_limits<REAL32>::max();
}
