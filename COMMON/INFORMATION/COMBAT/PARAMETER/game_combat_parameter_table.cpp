/*
 * Gives each combat parameter's property its name, kind and zero value, at construction and
 * whenever DefineParameters runs again, and resets the properties on destruction.
 */
#include "COMMON/INFORMATION/COMBAT/PARAMETER/game_combat_parameter_table.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"

GAME_COMBAT_PARAMETER_TABLE::GAME_COMBAT_PARAMETER_TABLE()
{
    DefineParameters();
}

GAME_COMBAT_PARAMETER_TABLE::~GAME_COMBAT_PARAMETER_TABLE()
{
    for (PRIMITIVE_PROPERTY &property : PropertyArray)
        property.Reset();
}

void GAME_COMBAT_PARAMETER_TABLE::DefineParameters()
{
    for (INT32 index = 0; index < GAME_COMBAT_PARAMETER_Count; ++index)
    {
        PRIMITIVE_PROPERTY &property = PropertyArray[index];
        property.Reset();
        property.SetName(PRIMITIVE_NAME(GetCombatParameterName(index)));
        // A writer may have changed the kind; once it is restored, flat conditions made for the
        // parameter's own kind test their range again instead of falling back to the full
        // condition.
        property.SetTypeIndex(GetCombatParameterKind(index));
        property.SetValueWord(0);
    }
}

META_DEFINE_CLASS_BUILDER(GAME_COMBAT_PARAMETER_TABLE)

void GAME_COMBAT_PARAMETER_TABLE::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "GAME_COMBAT_PARAMETER_TABLE", sizeof(GAME_COMBAT_PARAMETER_TABLE),
                        META_COUNTED_OBJECT::GetStaticMetaType());
}
