#include "COMMON/EXECUTION/game_judoka_pair_state_path_container.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_diagnostic.h"

META_DEFINE_CLASS_BUILDER(GAME_JUDOKA_PAIR_STATE_PATH_CONTAINER)

void GAME_JUDOKA_PAIR_STATE_PATH_CONTAINER::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "GAME_JUDOKA_PAIR_STATE_PATH_CONTAINER",
                        sizeof(GAME_JUDOKA_PAIR_STATE_PATH_CONTAINER), META_OBJECT::GetStaticMetaType());
}

GAME_JUDOKA_PAIR_STATE_PATH_CONTAINER::GAME_JUDOKA_PAIR_STATE_PATH_CONTAINER()
    : KeyTable(), AvailableTable(), PathCount(0), SpecialPathIndex(-1)
{
}

GAME_JUDOKA_PAIR_STATE_PATH_CONTAINER::~GAME_JUDOKA_PAIR_STATE_PATH_CONTAINER() = default;

void GAME_JUDOKA_PAIR_STATE_PATH_CONTAINER::Clear()
{
    PathCount = 0;
    SpecialPathIndex = -1;
}

void GAME_JUDOKA_PAIR_STATE_PATH_CONTAINER::SetPath(INT32 slot_index, const GAME_JUDOKA_PAIR_STATE_PATH &path)
{
    VALIDATE(slot_index >= 0 && slot_index < SLOT_COUNT);
    if (slot_index < 0 || slot_index >= SLOT_COUNT)
        return;
    PathTable[slot_index] = path;
    KeyTable[slot_index] = 0;
    AvailableTable[slot_index] = true;
}

bool GAME_JUDOKA_PAIR_STATE_PATH_CONTAINER::IsPathAvailable(INT32 slot_index) const
{
    return slot_index >= 0 && slot_index < SLOT_COUNT && AvailableTable[slot_index];
}
