#pragma once

#include "COMMON/PRESENTATION/TEST/presentation_game_play.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_types.h"

#include <array>
#include <string>
#include <vector>

// The pictures of the mounted file system as the data tool wrote them, and how a drawn frame
// compares with them, for the plays of presentation_game_play.

// A picture: its name, its size and its pixels (blue, green, red, alpha), top row first.
struct GAME_PLAY_PICTURE
{
    std::string Name;
    INT32 Width = 0;
    INT32 Height = 0;
    std::vector<UINT8> Pixels;
    // The picture stretched over the rectangle it was last compared in (left, top, right,
    // bottom): the red, green and blue of each pixel compared, kept for the next frame's
    // comparison in the same rectangle.
    mutable std::array<INT32, 4> StretchedRectangle = {};
    mutable std::vector<REAL32> StretchedChannels;
};

// Reads the picture of the name from its ".dds" file, one A8R8G8B8 level; the fault when the file
// is missing or holds something else, else "".
std::string ReadPlayPicture(const std::string &name, GAME_PLAY_PICTURE &picture);

// The mean difference of a channel between the frame's rectangle (screen pixels from the top
// left) and the picture stretched over it; the rectangle's two outer pixels on each side are left
// out, where the edge is rounded. The largest float when the frame or the rectangle is empty.
REAL32 GetPictureDifference(const std::vector<GAME_PLAY_PIXEL> &pixels, INT32 left, INT32 top, INT32 right,
                            INT32 bottom, const GAME_PLAY_PICTURE &picture);
