#pragma once

#include "KERNEL/COMMON/PRIMITIVE/primitive_uint8_array.h"
#include "TOOLS/DATA/PICTURE/data_picture_stage.h"
#include "TOOLS/DATA/PICTURE/data_review_sheet.h"

#include <array>
#include <string>
#include <vector>

class DATA_MOTION_LIST;
class DATA_REPORT;
class DATA_TRAINING_PATH_LIST;
struct DATA_SAMPLED_MOTION;

// The motion previews of the training menu and the technique pictures: for each training
// technique whose perform path the graph holds, and whose motions carry the phase marks, eight
// pictures "<base>_01" to "_08" (128 x 128) at the marks of the path's motions played in order
// (a path into a duel plays on through the holder's win),
// and for each technique "technique_NN" (256 x 256) at the kake of its motion. The rest cannot be
// drawn yet: their base names are pending.
class DATA_PREVIEW_LIST
{
public:
    static constexpr INT32 PREVIEW_SIDE = 128;
    static constexpr INT32 TECHNIQUE_SIDE = 256;
    // The roster judokas of every preview, the white one performing.
    static constexpr INT32 JUDOKA_INDICES[2] = {0, 1};
    // The picture that the technique picture repeats: the kake's middle.
    static constexpr INT32 KAKE_PICTURE = 4;

    // A time of a path: the motion (an index into the path's motions) and the seconds into it.
    struct PATH_TIME
    {
        INT32 Motion = 0;
        REAL32 Time = 0.0f;
    };

    // The eight times of the path's motions, played in order, from their phase marks: a throw's
    // grip, kuzushi, tsukuri, the kake's start and middle, the fall, the ukemi and the end; the
    // ground's entry, control, the control's middle, three times into the lock (its start, a
    // third and two thirds), the release and the end. False when a mark is missing.
    static bool GetPictureTimes(const std::vector<const DATA_SAMPLED_MOTION *> &motions,
                                std::array<PATH_TIME, 8> &times);

    // The direction across which the path's pictures look: the first of its motions that has a
    // camera or a throw's direction gives its camera, else its direction; 0 when none has either.
    static REAL32 GetCameraDirection(const std::vector<const DATA_SAMPLED_MOTION *> &motions);

    // The outline shot of a preview or technique picture: the same camera and pose, the pair
    // alone, named "<name>_outline". Outlines are checked against, never packed.
    static DATA_PICTURE_SHOT MakeOutlineShot(const DATA_PICTURE_SHOT &shot);
    static std::string GetOutlineName(const std::string &name) { return name + "_outline"; }

    // The faults of a preview or technique picture (DDS bytes of one A8R8G8B8 level) beside its
    // outline (the same size): without a judogi white or a judogi blue pixel (by channel balance,
    // however lit), or with a fighter on a border row or column (a border pixel of the outline
    // not its backdrop: a fighter cut off). Empty when it has none.
    static std::vector<std::string> CheckPicture(const PRIMITIVE_UINT8_ARRAY &picture,
                                                 const PRIMITIVE_UINT8_ARRAY &outline);
    // Reports every fault of the pictures of the shots, in the shots' order: CheckPicture's, and
    // two successive previews of a motion the same; false when there was any. Outline shots are
    // only read beside the picture of their shot.
    static bool CheckPictures(DATA_REPORT &report, const std::vector<DATA_PICTURE_SHOT> &shots,
                              const DATA_GENERATED_FILE_TABLE &pictures);

    // Makes the shots from the graph the mounted file system serves (read through the game's
    // chart, released afterwards) and the motions; the base names that cannot be drawn go into
    // the pending names, in training order, once each.
    void Make(const DATA_TRAINING_PATH_LIST &training_paths, const DATA_MOTION_LIST &motions,
              const std::string &input_key);

    const std::vector<DATA_PICTURE_SHOT> &GetShots() const { return Shots; }
    const std::vector<std::string> &GetUndrawnNames() const { return UndrawnNames; }
    // The drawn previews, in training order, as the review sheets show them: the family is the
    // folder below "MOTION/" of the path's last motion, in lower case; its pictures are the
    // previews' full frames, "<base>_NN_full", twice their size.
    const std::vector<DATA_REVIEW_MOTION> &GetReviewMotions() const { return ReviewMotions; }

private:
    std::vector<DATA_PICTURE_SHOT> Shots;
    std::vector<std::string> UndrawnNames;
    std::vector<DATA_REVIEW_MOTION> ReviewMotions;
};
