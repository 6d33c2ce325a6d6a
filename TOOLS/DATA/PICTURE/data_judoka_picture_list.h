#pragma once

#include "KERNEL/COMMON/PRIMITIVE/primitive_uint8_array.h"
#include "TOOLS/DATA/PICTURE/data_picture_stage.h"
#include "TOOLS/DATA/PICTURE/data_texture_canvas.h"

#include <string>
#include <vector>

class DATA_FONT_LIST;
class DATA_MOTION_LIST;
class DATA_REPORT;
class DATA_TEXTURE_LIST;
struct DATA_MODEL_HEAD;

// The judoka pictures of the textures ("judoka KEY [winning]"), which the engine draws: the
// roster judoka of the key in his judogi over the plain portrait backdrop, head and shoulders
// standing as he waits, or from the head to the belt in the winning pose with the gold medal.
class DATA_JUDOKA_PICTURE_LIST
{
public:
    // The pair motions the pictures pose the judoka in, at their start.
    static constexpr const char *PORTRAIT_MOTION = "judokas_waiting_main_motion";
    static constexpr const char *WINNING_MOTION = "judokas_winning_main_motion";

    // Makes a shot per judoka picture of the textures, the judoka found by his key among the file
    // keys of the roster the mounted file system serves ("roster.txt"), the key of its inputs
    // the input key and the samples of both motions; a key the roster lacks is reported with the
    // picture's line. Keeps the skin and hair colours of each judoka's head (the mean colours of
    // its textures) for the check. False with the errors reported.
    bool Make(DATA_REPORT &report, const DATA_TEXTURE_LIST &textures, const DATA_FONT_LIST &fonts,
              const std::vector<DATA_MODEL_HEAD> &heads, const DATA_MOTION_LIST &motions,
              const std::string &input_key);

    // The faults of a head-and-shoulders picture (DDS bytes of one A8R8G8B8 level) of a judoka of
    // the skin and hair colours: no face colour at its centre, where the mean of the middle
    // 2 x 2 pixels is too dark or, by the balance of its channels, nearer the hair, a judogi's
    // white or the backdrop than the skin. Empty when it has none.
    static std::vector<std::string> CheckPortrait(const PRIMITIVE_UINT8_ARRAY &picture,
                                                  const DATA_TEXTURE_COLOR &skin,
                                                  const DATA_TEXTURE_COLOR &hair);
    // Reports every fault of the drawn pictures with the line of their texture; false when there
    // was any.
    bool CheckPictures(DATA_REPORT &report, const DATA_GENERATED_FILE_TABLE &pictures) const;

    const std::vector<DATA_PICTURE_SHOT> &GetShots() const { return Shots; }

private:
    // What the check knows of each shot, in the same order.
    struct PICTURE
    {
        INT32 Line = 0;
        DATA_TEXTURE_COLOR Skin;
        DATA_TEXTURE_COLOR Hair;
    };

    std::vector<DATA_PICTURE_SHOT> Shots;
    std::vector<PICTURE> Pictures;
};
