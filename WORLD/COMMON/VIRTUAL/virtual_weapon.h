#pragma once

#include "KERNEL/COMMON/META/OBJECT/meta_object.h"
#include "WORLD/COMMON/VIRTUAL/virtual_weapon_impact_array.h"

// A ranged weapon of the world library: its range, its spread at that range, its damage per
// impact and its rate of fire, read from the configuration under keys named after the object's
// own type, and the table of its recent impacts with their traces. How a weapon aims and what
// it hits is left to derived types and scripts; the impact bookkeeping is all it does.
class VIRTUAL_WEAPON : public META_OBJECT
{
public:
    // Range 300, spread 3 at that range, damage 5, 50 impacts per second, no impact; then, when
    // asked, ReadConfiguration. A derived type passes false and reads its own keys itself once
    // it is built.
    explicit VIRTUAL_WEAPON(bool it_reads_configuration = true);

    // Reads MaximumDistance, PrecisionAtMaximumDistance, Damage and ImpactCountPerSecond from
    // the global configuration at "WEAPON\" + the object's type name + "\" + "\maximum_distance",
    // "\precision", "\damage" and "\impact_count_per_second"; an absent key leaves its value.
    virtual void ReadConfiguration();

    // Returns the spread at the distance: PrecisionAtMaximumDistance / MaximumDistance x distance.
    REAL32 GetPrecision(REAL32 distance) const;
    // Tells whether 1 / ImpactCountPerSecond seconds have passed since the last impact.
    bool IsReady() const;
    // Records a new impact of the segment in the first free entry, growing the table by one when
    // none is free, and restarts the time since the last impact.
    void AddImpact(const GEOMETRIC_SEGMENT &impact);
    // Adds the step to the time since the last impact and to every entry, live or free.
    void Advance(const PRIMITIVE_TIME &step);
    // Draws every impact in table order (see VIRTUAL_WEAPON_IMPACT::Draw).
    void DrawImpacts();

    // Returns the time since the last impact.
    const PRIMITIVE_TIME &GetTimeSinceLastImpact() const { return TimeSinceLastImpact; }
    // Returns the impacts.
    const VIRTUAL_WEAPON_IMPACT_ARRAY &GetImpactTable() const { return ImpactTable; }

    REAL32 MaximumDistance;
    REAL32 PrecisionAtMaximumDistance;
    REAL32 Damage;
    REAL32 ImpactCountPerSecond;

    META_DECLARE_CLASS()
    // Adds the four tuning values.
    static void RegisterMetaMembers(META_TYPE &type);

private:
    // Reads one real at the key word of the object's type; an absent key leaves the value.
    void ReadConfigurationValue(REAL32 &value, const char *key_word) const;

    PRIMITIVE_TIME TimeSinceLastImpact;
    VIRTUAL_WEAPON_IMPACT_ARRAY ImpactTable;
};
