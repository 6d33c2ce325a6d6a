/*
 * Mounts the technique archive for the life of an object and builds flip-book textures from
 * numbered picture files. A motion name becomes a base name, then one file name for each picture,
 * and MakeTechniqueAnimation loads those into the frames. ShowTechniqueAnimation takes the result,
 * null included, and puts it or the layout's picture on the panel.
 */
#include "COMMON/PRESENTATION/PANEL/game_technique_picture.h"

#include "COMMON/PRESENTATION/PANEL/game_panel.h"
#include "KERNEL/COMMON/PERSISTENT/LOGICAL/persistent_system.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_diagnostic.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"
#include "MEDIA/COMMON/DISPLAY/display_panel.h"
#include "MEDIA/COMMON/GRAPHIC/TEXTURE/graphic_2d_texture.h"
#include "MEDIA/COMMON/GRAPHIC/TEXTURE/graphic_animated_texture.h"

#include <cstdio>

GAME_TECHNIQUE_ARCHIVE_MOUNT::GAME_TECHNIQUE_ARCHIVE_MOUNT()
{
    PERSISTENT_SYSTEM &system = PERSISTENT_SYSTEM::GetInstance();
    if (!system.HasInputFile(ARCHIVE_NAME))
        return;
    // The count is taken before the mount so that an error already pending from earlier work is
    // not blamed on this archive.
    const UINT32 error_count = GetRaisedErrorCount();
    system.MountFirstEnabledInputArchive(PERSISTENT_FILE_PATH(ARCHIVE_NAME));
    if (GetRaisedErrorCount() != error_count && IsErrorPending())
    {
        ReportErrorInFile(ARCHIVE_NAME, NO_INDEX, "%s", GetPendingError()->GetMessage());
        ClearPendingError();
        return;
    }
    // Reached only when the mount raised no pending error; the destructor relies on it to unmount
    // nothing that was not mounted here.
    ItIsMounted = true;
}

GAME_TECHNIQUE_ARCHIVE_MOUNT::~GAME_TECHNIQUE_ARCHIVE_MOUNT()
{
    if (ItIsMounted)
        PERSISTENT_SYSTEM::GetInstance().UnmountArchive(PERSISTENT_FILE_PATH(ARCHIVE_NAME));
}

PRIMITIVE_TEXT GetTechniquePictureBaseName(const char *motion_name)
{
    PRIMITIVE_TEXT base_name(motion_name);
    // The markers are in capitals, so they are removed before the name is put in lower case.
    base_name.ReplaceText(PRIMITIVE_TEXT("_WINNING"), PRIMITIVE_TEXT(""));
    base_name.ReplaceText(PRIMITIVE_TEXT("_PLAYING"), PRIMITIVE_TEXT(""));
    base_name.ConvertToLowercase();
    return base_name;
}

PRIMITIVE_TEXT GetTechniquePictureName(const PRIMITIVE_TEXT &base_name, int picture_number)
{
    char number[16];
    std::snprintf(number, sizeof(number), "_%02d", picture_number);
    return PRIMITIVE_TEXT::AddCharactersAfter(base_name, number);
}

COUNTED_REF_TO_<GRAPHIC_ANIMATED_TEXTURE> MakeTechniqueAnimation(const PRIMITIVE_TEXT &base_name,
                                                                 bool it_is_animated)
{
    COUNTED_REF_TO_<GRAPHIC_ANIMATED_TEXTURE> animation(new GRAPHIC_ANIMATED_TEXTURE);
    animation->SetLooping(true);
    animation->Play();
    animation->FrameRate = TECHNIQUE_ANIMATION_FRAME_RATE;
    const int frame_count = it_is_animated ? TECHNIQUE_ANIMATION_FRAME_COUNT : 1;
    PERSISTENT_SYSTEM &system = PERSISTENT_SYSTEM::GetInstance();
    animation->SubTextureTable.SetItemCount(frame_count);
    for (int frame = 0; frame < frame_count; ++frame)
    {
        // Frames 0 to 7 take pictures 1 to 8 and frames 8 to 11 repeat picture 8. The still has
        // frame 0 alone, picture 1.
        const int picture_number = frame < TECHNIQUE_PICTURE_COUNT ? frame + 1 : TECHNIQUE_PICTURE_COUNT;
        const PRIMITIVE_TEXT picture_name = GetTechniquePictureName(base_name, picture_number);
        // One missing picture gives up the whole flip-book; the counted reference releases the
        // frames made so far.
        if (!system.HasInputFile(PRIMITIVE_TEXT::AddCharactersAfter(picture_name, ".dds")))
            return COUNTED_REF_TO_<GRAPHIC_ANIMATED_TEXTURE>();
        COUNTED_REF_TO_<GRAPHIC_2D_TEXTURE> picture = GRAPHIC_2D_TEXTURE::CreateFromDdsFile(picture_name);
        animation->SubTextureTable[frame] = picture.Get();
    }
    // Twelve frames at two a second last 6 seconds; the single still lasts 0.5.
    animation->SetDuration(PRIMITIVE_TIME(REAL32(frame_count) / TECHNIQUE_ANIMATION_FRAME_RATE));
    return animation;
}

void ShowTechniqueAnimation(DISPLAY_PANEL *panel, GRAPHIC_ANIMATED_TEXTURE *animation,
                            const PRIMITIVE_TEXT &layout_picture_name)
{
    if (panel == nullptr)
        return;
    if (animation != nullptr)
        panel->SetTexture(*animation);
    else
        GAME_PANEL::ShowPicture(panel, layout_picture_name);
}
