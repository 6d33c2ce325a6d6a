#pragma once

#include "KERNEL/COMMON/COUNTED/counted_ref_to_.h"
#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_text.h"

class DISPLAY_PANEL;
class GRAPHIC_ANIMATED_TEXTURE;

// The pictures of the techniques and their motions, which the training menu and the judoka
// configuration show: each screen keeps "tech.pak" mounted for its life, and shows a motion as
// its first picture, then as a looping flip-book of its pictures.

// Mounts "tech.pak" as the first input archive while it lives, when the file system finds it;
// unmounts it when it goes.
class GAME_TECHNIQUE_ARCHIVE_MOUNT
{
public:
    // The archive's name.
    static constexpr const char *ARCHIVE_NAME = "tech.pak";

    // Mounts the archive when it is found; a mount that fails is reported and leaves nothing
    // mounted.
    GAME_TECHNIQUE_ARCHIVE_MOUNT();
    // Unmounts what was mounted.
    ~GAME_TECHNIQUE_ARCHIVE_MOUNT();
    GAME_TECHNIQUE_ARCHIVE_MOUNT(const GAME_TECHNIQUE_ARCHIVE_MOUNT &) = delete;
    GAME_TECHNIQUE_ARCHIVE_MOUNT &operator=(const GAME_TECHNIQUE_ARCHIVE_MOUNT &) = delete;

    // Tells whether the archive is mounted.
    bool IsMounted() const { return ItIsMounted; }

private:
    bool ItIsMounted = false;
};

// The frames of a flip-book and its frame rate: eight pictures, the eighth held four frames more.
constexpr int TECHNIQUE_PICTURE_COUNT = 8;
constexpr int TECHNIQUE_ANIMATION_FRAME_COUNT = 12;
constexpr float TECHNIQUE_ANIMATION_FRAME_RATE = 2.0f;

// The base name of a motion's pictures: the name without any "_WINNING" or "_PLAYING", in
// lower case ("ADAKA_JIME_PLAYING" gives "adaka_jime").
PRIMITIVE_TEXT GetTechniquePictureBaseName(const char *motion_name);
// The name of the picture of the number (1 to 8): the base name followed by "_%02d".
PRIMITIVE_TEXT GetTechniquePictureName(const PRIMITIVE_TEXT &base_name, int picture_number);
// A new looping flip-book, playing at two frames a second: the first picture alone, or the
// twelve frames of the animation; each picture a new texture of its ".dds" file, not pooled.
// Null when a picture's file is missing.
COUNTED_REF_TO_<GRAPHIC_ANIMATED_TEXTURE> MakeTechniqueAnimation(const PRIMITIVE_TEXT &base_name,
                                                                 bool it_is_animated);
// Shows the flip-book on the panel, or, for none, the layout's own picture of the name.
void ShowTechniqueAnimation(DISPLAY_PANEL *panel, GRAPHIC_ANIMATED_TEXTURE *animation,
                            const PRIMITIVE_TEXT &layout_picture_name);
