/*
 * Holds the tuning values of a ranged weapon and the book of its recent impacts. AddImpact starts
 * an entry and restarts the fire timer; Advance ages both the timer that IsReady reads and the
 * entries, so it has to be called as time passes. Only drawing frees an entry whose trace has run
 * out: while DrawImpacts is not called, each further impact makes the table grow.
 */
#include "WORLD/COMMON/VIRTUAL/virtual_weapon.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/META/TYPE/meta_scalar_type_of_.h"
#include "KERNEL/COMMON/SCRIPT/CONFIGURATION/script_configuration.h"

META_DEFINE_CLASS_BUILDER(VIRTUAL_WEAPON)

void VIRTUAL_WEAPON::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "VIRTUAL_WEAPON", sizeof(VIRTUAL_WEAPON), META_OBJECT::GetStaticMetaType());
}

void VIRTUAL_WEAPON::RegisterMetaMembers(META_TYPE &type)
{
    type.AddAttribute("MaximumDistance", META_FIELD_OFFSET(VIRTUAL_WEAPON, MaximumDistance),
                      GetStaticMetaTypeOf<REAL32>(), META_TEXT(), META_ATTRIBUTE_PersistentField);
    type.AddAttribute("PrecisionAtMaximumDistance",
                      META_FIELD_OFFSET(VIRTUAL_WEAPON, PrecisionAtMaximumDistance),
                      GetStaticMetaTypeOf<REAL32>(), META_TEXT(), META_ATTRIBUTE_PersistentField);
    type.AddAttribute("Damage", META_FIELD_OFFSET(VIRTUAL_WEAPON, Damage), GetStaticMetaTypeOf<REAL32>(),
                      META_TEXT(), META_ATTRIBUTE_PersistentField);
    type.AddAttribute("ImpactCountPerSecond", META_FIELD_OFFSET(VIRTUAL_WEAPON, ImpactCountPerSecond),
                      GetStaticMetaTypeOf<REAL32>(), META_TEXT(), META_ATTRIBUTE_PersistentField);
}

VIRTUAL_WEAPON::VIRTUAL_WEAPON(bool it_reads_configuration)
    : MaximumDistance(300.0f), PrecisionAtMaximumDistance(3.0f), Damage(5.0f), ImpactCountPerSecond(50.0f)
{
    // Virtual calls made while this constructor runs stop at VIRTUAL_WEAPON, so a derived type's
    // own ReadConfiguration is not reached from here.
    if (it_reads_configuration)
        ReadConfiguration();
}

void VIRTUAL_WEAPON::ReadConfigurationValue(REAL32 &value, const char *key_word) const
{
    const SCRIPT_CONFIGURATION *configuration = SCRIPT_CONFIGURATION::GetInstance();
    if (configuration == nullptr)
        return;
    PRIMITIVE_TEXT key("WEAPON\\");
    key.AppendCharacters(GetMetaType()->GetName().GetCharacters());
    key.AppendCharacters("\\");
    key.AppendCharacters(key_word);
    configuration->FindReal(value, key);
}

void VIRTUAL_WEAPON::ReadConfiguration()
{
    ReadConfigurationValue(MaximumDistance, "\\maximum_distance");
    ReadConfigurationValue(PrecisionAtMaximumDistance, "\\precision");
    ReadConfigurationValue(Damage, "\\damage");
    ReadConfigurationValue(ImpactCountPerSecond, "\\impact_count_per_second");
}

// The spread is a straight line through zero: with the default values, distance 150 gives 3 / 300
// x 150 = 1.5. It is not capped, so it goes on growing beyond MaximumDistance.
REAL32 VIRTUAL_WEAPON::GetPrecision(REAL32 distance) const
{
    return PrecisionAtMaximumDistance / MaximumDistance * distance;
}

// At the default 50 impacts per second the wait is 1 / 50 = 0.02 s. AddImpact does not ask this
// itself; the caller has to.
bool VIRTUAL_WEAPON::IsReady() const
{
    return TimeSinceLastImpact.GetSecondCount() >= 1.0f / ImpactCountPerSecond;
}

void VIRTUAL_WEAPON::AddImpact(const GEOMETRIC_SEGMENT &impact)
{
    TimeSinceLastImpact = PRIMITIVE_TIME();
    // Freed entries are used again before the table grows, so its size settles at the largest
    // number of impacts in use at once.
    INT32 index = 0;
    while (index < ImpactTable.GetItemCount() && ImpactTable[index].ItHasImpact)
        ++index;
    if (index == ImpactTable.GetItemCount())
        ImpactTable.SetItemCount(index + 1);
    ImpactTable[index] = VIRTUAL_WEAPON_IMPACT(impact);
}

void VIRTUAL_WEAPON::Advance(const PRIMITIVE_TIME &step)
{
    TimeSinceLastImpact += step;
    for (INT32 index = 0; index < ImpactTable.GetItemCount(); ++index)
        ImpactTable[index].Advance(step);
}

void VIRTUAL_WEAPON::DrawImpacts()
{
    for (INT32 index = 0; index < ImpactTable.GetItemCount(); ++index)
        ImpactTable[index].Draw();
}
