/*
 * Registers the camera interest with the meta type system as a class derived from META_OBJECT, and
 * builds it with its fields set, so the controller can read one before filling it.
 */
#include "COMMON/EXECUTION/game_camera_interest.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"

META_DEFINE_CLASS_BUILDER(GAME_CAMERA_INTEREST)

void GAME_CAMERA_INTEREST::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "GAME_CAMERA_INTEREST", sizeof(GAME_CAMERA_INTEREST),
                        META_OBJECT::GetStaticMetaType());
}

GAME_CAMERA_INTEREST::GAME_CAMERA_INTEREST()
    : Kind(DEFAULT_KIND), ItIsActive(false), Position(0.0f, 0.0f, 0.0f),
      PreviousPosition(0.0f, 0.0f, 0.0f), PointTable{MATH_VECTOR_3(0.0f, 0.0f, 0.0f),
                                                     MATH_VECTOR_3(0.0f, 0.0f, 0.0f)},
      ValueTable()
{
    // A default-built rotation goes into the four entries through the same routine callers use
    // later.
    InitializeRotations(MATH_ROTATION());
}

void GAME_CAMERA_INTEREST::InitializeRotations(const MATH_ROTATION &rotation)
{
    for (MATH_ROTATION &item : RotationTable)
        item = rotation;
}
