#include "COMMON/PRESENTATION/game_rolling_timing_interval.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"

META_DEFINE_CLASS_BUILDER(GAME_ROLLING_TIMING_INTERVAL)

void GAME_ROLLING_TIMING_INTERVAL::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "GAME_ROLLING_TIMING_INTERVAL", sizeof(GAME_ROLLING_TIMING_INTERVAL),
                        META_OBJECT::GetStaticMetaType());
}

GAME_ROLLING_TIMING_INTERVAL::GAME_ROLLING_TIMING_INTERVAL()
    : Point(0.0f, 0.0f), Offsets(0.0f, 0.0f), Level(0), Direction(0.0f), TextureWindowEnd(0.0f),
      ItIsShown(false)
{
}

void GAME_ROLLING_TIMING_INTERVAL::Show(const MATH_VECTOR_2 &point, const MATH_VECTOR_2 &offsets, INT32 level,
                                        REAL32 direction, REAL32 texture_window_end)
{
    Point = point;
    Offsets = offsets;
    Level = level;
    Direction = direction;
    TextureWindowEnd = texture_window_end;
    ItIsShown = true;
}
