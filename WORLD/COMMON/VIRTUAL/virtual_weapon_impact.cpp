/*
 * Ages one shot and works out how much of its trace is still to be seen. Time enters only through
 * ThrowTime, which GetTraceAge scales so that the trace ends at age 1. GetTrace only reads the
 * entry; Draw is what frees it, by clearing ItHasImpact.
 */
#include "WORLD/COMMON/VIRTUAL/virtual_weapon_impact.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/META/TYPE/meta_scalar_type_of_.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_simple_draw.h"

META_DEFINE_CLASS_BUILDER(VIRTUAL_WEAPON_IMPACT)

void VIRTUAL_WEAPON_IMPACT::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "VIRTUAL_WEAPON_IMPACT", sizeof(VIRTUAL_WEAPON_IMPACT), nullptr);
}

void VIRTUAL_WEAPON_IMPACT::RegisterMetaMembers(META_TYPE &type)
{
    type.AddAttribute("ItHasImpact", META_FIELD_OFFSET(VIRTUAL_WEAPON_IMPACT, ItHasImpact),
                      GetStaticMetaTypeOf<bool>(), META_TEXT(), META_ATTRIBUTE_PersistentField);
    type.AddAttribute("Impact", META_FIELD_OFFSET(VIRTUAL_WEAPON_IMPACT, Impact),
                      GEOMETRIC_SEGMENT::GetStaticMetaType(), META_TEXT(), META_ATTRIBUTE_PersistentField);
    type.AddAttribute("ThrowTime", META_FIELD_OFFSET(VIRTUAL_WEAPON_IMPACT, ThrowTime),
                      PRIMITIVE_TIME::GetStaticMetaType(), META_TEXT(), META_ATTRIBUTE_PersistentField);
}

META_TYPE *VIRTUAL_WEAPON_IMPACT::GetMetaType() const
{
    return GetStaticMetaType();
}

bool VIRTUAL_WEAPON_IMPACT::GetTrace(GEOMETRIC_SEGMENT &trace) const
{
    const REAL32 age = GetTraceAge();
    if (age > 1.0f)
        return false;
    // The start runs towards the hit point: for a shot 10 long at ThrowTime 0.12 s the age is
    // about 0.5, so the trace starts 5 along and covers the second half.
    trace.Origin = Impact.Origin + (Impact.Target - Impact.Origin) * age;
    trace.Target = Impact.Target;
    return true;
}

void VIRTUAL_WEAPON_IMPACT::Draw()
{
    if (!ItHasImpact)
        return;
    GEOMETRIC_SEGMENT trace;
    // An entry past its time stays in use until the first Draw that finds it so; only then can
    // AddImpact take it again.
    if (!GetTrace(trace))
    {
        ItHasImpact = false;
        return;
    }
    if (GetTraceAge() > 0.0f)
    {
        EnableAlphaBlending();
        SetBlendFunctions(GRAPHIC_BLEND_FUNCTION_SourceAlpha, GRAPHIC_BLEND_FUNCTION_InverseSourceAlpha);
    }
    BeginSimpleDraw();
    DrawSimpleLine(trace.Origin, trace.Target, MATH_VECTOR_4(1.0f, 1.0f, 1.0f, 1.0f));
}
