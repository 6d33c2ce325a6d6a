#pragma once

#include "TOOLS/DATA/PICTURE/data_texture_canvas.h"
#include "TOOLS/DATA/data_generated_file_table.h"

#include <string>
#include <vector>

class DATA_FONT_LIST;
class DATA_REPORT;

// A drawn preview as the review sheets show it: the family of its motion, its training name, its
// command as the training menu writes it (the glyphs of its path's cue text) and the names of its
// eight pictures, without ".dds".
struct DATA_REVIEW_MOTION
{
    std::string Family;
    std::u16string Name;
    std::u16string Command;
    std::vector<std::string> PictureNames;
};

// The review sheets of the motion previews, for a person who knows judo to look at beside the
// replays: one PNG file per technique family, "<family>.png", the family's name on a title
// strip, then for each of its motions a caption strip with the motion's name and its command
// and the motion's pictures in a row. They are written into the build tree, never packed.
class DATA_REVIEW_SHEET
{
public:
    // The sheet's margin, the space between two pictures and the heights of the strips.
    static constexpr INT32 MARGIN = 8;
    static constexpr INT32 PICTURE_GAP = 4;
    static constexpr INT32 TITLE_HEIGHT = 56;
    static constexpr INT32 CAPTION_HEIGHT = 44;
    // The side of a picture's place.
    static constexpr INT32 PICTURE_SIDE = 256;
    // The sheet's ground.
    static constexpr DATA_TEXTURE_COLOR GROUND = {32, 32, 36, 255};

    // The sheet of the family's motions, in their order, from the pictures (DDS files of one
    // A8R8G8B8 level, drawn at their size in a place of PICTURE_SIDE); a missing picture leaves
    // its place empty. False with the error when a text cannot be drawn.
    static bool MakeSheet(DATA_TEXTURE_CANVAS &sheet, const std::string &family,
                          const std::vector<const DATA_REVIEW_MOTION *> &motions,
                          const DATA_GENERATED_FILE_TABLE &pictures, const DATA_FONT_LIST &fonts,
                          std::string &error);
    // Writes the sheet of every family of the motions into the folder (a physical path ending
    // with '\', made when missing) through the engine's PNG writer. A sheet whose motions and
    // pictures are those it was written from (a hash kept beside it, "<family>.hash") is left
    // as it is. False with the errors reported.
    static bool WriteSheets(DATA_REPORT &report, const std::string &folder_path,
                            const std::vector<DATA_REVIEW_MOTION> &motions,
                            const DATA_GENERATED_FILE_TABLE &pictures, const DATA_FONT_LIST &fonts);
    // Writes the canvas, opaque, as an RGB PNG file to the physical path with the engine's
    // writer; false with the error.
    static bool WritePng(const DATA_TEXTURE_CANVAS &canvas, const std::string &path, std::string &error);
    // The picture of a DDS file of one A8R8G8B8 level; false when the bytes hold none.
    static bool ReadDdsPicture(const PRIMITIVE_UINT8_ARRAY &bytes, DATA_TEXTURE_CANVAS &picture);
};
