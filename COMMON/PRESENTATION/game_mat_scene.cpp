/*
 * Builds a small standing scene in a level: a dojo, two models and a fixed camera. Load keeps the
 * level it was given and borrows a combat sequence for its dojo loading, then adds each model and
 * aims the camera. Unload undoes this through the same level, so the level must outlive the loaded
 * scene. Errors are reported and cleared after each part, which lets the following parts go on.
 */
#include "COMMON/PRESENTATION/game_mat_scene.h"

#include "COMMON/EXECUTION/game_archive_mount.h"
#include "COMMON/PRESENTATION/game_application.h"
#include "COMMON/PRESENTATION/game_level.h"
#include "KERNEL/COMMON/PERSISTENT/LOGICAL/persistent_system.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_diagnostic.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"
#include "KERNEL/COMMON/SPATIAL/spatial_perspective_camera.h"
#include "WORLD/COMMON/VIRTUAL/virtual_positionable.h"

namespace
{
// Reports the pending error of the part, if any, and clears it so that the next part loads.
void ReportPartError(const char *part)
{
    if (!IsErrorPending())
        return;
    ReportErrorInFile(__FILE__, __LINE__, "the scene's %s: %s", part, GetPendingError()->GetMessage());
    ClearPendingError();
}

// Mounts "<name>_flattened.pak", else "<name>.pak", when it exists; answers the path mounted,
// empty for none.
PRIMITIVE_TEXT MountModelArchive(const char *archive_name)
{
    PRIMITIVE_TEXT flattened_name(archive_name);
    flattened_name.AppendCharacters("_flattened.pak");
    PRIMITIVE_TEXT plain_name(archive_name);
    plain_name.AppendCharacters(".pak");
    return MountArchiveFlattenedFirst(flattened_name, plain_name, true, false);
}
} // namespace

const MATH_VECTOR_3 GAME_MAT_SCENE::EYE_POSITION(4.0f, 2.5f, -10.0f);
const MATH_VECTOR_3 GAME_MAT_SCENE::TARGET_POSITION(-3.0f, 1.0f, -3.0f);

GAME_MAT_SCENE::GAME_MAT_SCENE() : Level(nullptr)
{
}

GAME_MAT_SCENE::~GAME_MAT_SCENE()
{
    Unload();
}

GAME_DOJO *GAME_MAT_SCENE::GetDojo() const
{
    return Mode.IsNull() ? nullptr : Mode->GetDojo();
}

void GAME_MAT_SCENE::Load(GAME_LEVEL &level)
{
    // Unloading first empties the previous level, which may differ from the new one, before the
    // Level pointer is overwritten.
    Unload();
    Level = &level;
    Mode = new GAME_COMBAT_SEQUENCE;
    Mode->DojoName = DOJO_NAME;
    Mode->LoadDojo(Mode->DojoName, level);
    ReportPartError("dojo");
    PairModel = LoadModel(PAIR_ENTITY_NAME, PAIR_ARCHIVE_NAME, MATH_VECTOR_3(0.0f, 0.0f, 0.0f));
    RefereeModel =
        LoadModel(REFEREE_ENTITY_NAME, REFEREE_ARCHIVE_NAME, GAME_COMBAT_SEQUENCE::REFEREE_POSITION);
    FixCamera();
}

void GAME_MAT_SCENE::Unload()
{
    // Level doubles as the loaded mark: Load sets it together with Mode, so Mode can be used below
    // without a null check.
    if (Level == nullptr)
        return;
    for (VIRTUAL_POSITIONABLE_REF *model : {&PairModel, &RefereeModel})
    {
        // The level drops the entity while the scene's own reference still holds it; a model that
        // failed to load is null and is skipped.
        if (!model->IsNull())
            Level->RemoveEntity(model->Get());
        model->Reset();
    }
    // The dojo leaves the level before the mode that owns it is released.
    Mode->UnloadDojo(*Level);
    Mode.Reset();
    Level = nullptr;
    // The pools let go of what only they still hold, as at a mode's end, while the device that
    // made it lives.
    if (GAME_APPLICATION *application = GAME_APPLICATION::GetInstance())
        application->RemoveUnusedPoolEntries();
}

VIRTUAL_POSITIONABLE_REF GAME_MAT_SCENE::LoadModel(const char *entity_name, const char *archive_name,
                                                   const MATH_VECTOR_3 &position)
{
    const PRIMITIVE_TEXT archive_path = MountModelArchive(archive_name);
    // A mounting error is cleared here, so the report after Create concerns the entity alone.
    ReportPartError(archive_name);
    VIRTUAL_POSITIONABLE_REF model(new VIRTUAL_POSITIONABLE);
    model->RepresentationName = PRIMITIVE_NAME(entity_name);
    model->Pose.Position = position;
    model->Create();
    // The archive is needed only during Create. It is unmounted before the representation is
    // checked, so a failed model does not leave it mounted; an empty path means nothing was
    // mounted.
    if (archive_path.GetCharacterCount() > 0)
        PERSISTENT_SYSTEM::GetInstance().UnmountArchive(PERSISTENT_FILE_PATH(archive_path.GetCharacters()));
    ReportPartError(entity_name);
    // A model without a representation never enters the level, and the null answer tells Unload
    // there is nothing to remove.
    if (!model->HasRepresentation())
        return VIRTUAL_POSITIONABLE_REF();
    Level->AddEntity(model.Get());
    return model;
}

void GAME_MAT_SCENE::FixCamera()
{
    SPATIAL_PERSPECTIVE_CAMERA *camera =
        Level->Camera.IsNull() ? nullptr : Level->Camera->GetPerspectiveCamera();
    // A level without a perspective camera keeps its view as it is.
    if (camera == nullptr)
        return;
    // The view looks at the target, as the match camera's does.
    camera->ObserverMatrix.ItHasTargetPosition = true;
    Level->Camera->EyePosition = EYE_POSITION;
    Level->Camera->TargetPosition = TARGET_POSITION;
    // The update comes after both positions are set and passes a zero time step.
    Level->Camera->Update(0.0f);
}
