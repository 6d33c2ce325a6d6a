/*
 * Turns a zone length into a duration read from a script file. The values live in static fields,
 * which the class's runtime type exposes by name; making the singleton builds that type and then
 * has the global script configuration read the file, which writes the fields. GetDuration then
 * only picks a field, so GetInstance must have run before its answers mean anything.
 */
#include "COMMON/INFORMATION/game_transition_zone_length_configuration.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/META/TYPE/meta_scalar_type_of_.h"
#include "KERNEL/COMMON/META/module_table.h"
#include "KERNEL/COMMON/SCRIPT/CONFIGURATION/script_configuration.h"

REAL32 GAME_TRANSITION_ZONE_LENGTH_CONFIGURATION::DurationVeryShort = 0.0f;
REAL32 GAME_TRANSITION_ZONE_LENGTH_CONFIGURATION::DurationShort = 0.0f;
REAL32 GAME_TRANSITION_ZONE_LENGTH_CONFIGURATION::DurationMedium = 0.0f;
REAL32 GAME_TRANSITION_ZONE_LENGTH_CONFIGURATION::DurationLong = 0.0f;
REAL32 GAME_TRANSITION_ZONE_LENGTH_CONFIGURATION::DurationDodge = 0.0f;

namespace
{
// Owns one reference, added in GetInstance and given back in RemoveInstance.
GAME_TRANSITION_ZONE_LENGTH_CONFIGURATION *Instance = nullptr;
} // namespace

// Shutdown may come without the singleton ever having been made; RemoveInstance accepts that.
REGISTER_MODULE_SHUTDOWN(GAME_TRANSITION_ZONE_LENGTH_CONFIGURATION::RemoveInstance,
                         "GAME_TRANSITION_ZONE_LENGTH_CONFIGURATION", "MEMORY", "GAME");

META_DEFINE_CLASS_BUILDER(GAME_TRANSITION_ZONE_LENGTH_CONFIGURATION)

void GAME_TRANSITION_ZONE_LENGTH_CONFIGURATION::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "GAME_TRANSITION_ZONE_LENGTH_CONFIGURATION",
                        sizeof(GAME_TRANSITION_ZONE_LENGTH_CONFIGURATION), META_OBJECT::GetStaticMetaType());
}

void GAME_TRANSITION_ZONE_LENGTH_CONFIGURATION::RegisterMetaMembers(META_TYPE &type)
{
    // Each attribute points at the static field itself, so setting it by name changes what
    // GetDuration returns. The quoted names are those the file has to use; renaming one here
    // breaks its line there.
    type.AddStaticAttribute("DurationVeryShort", &DurationVeryShort, GetStaticMetaTypeOf<REAL32>(),
                            META_TEXT(), META_ATTRIBUTE_StaticField);
    type.AddStaticAttribute("DurationShort", &DurationShort, GetStaticMetaTypeOf<REAL32>(), META_TEXT(),
                            META_ATTRIBUTE_StaticField);
    type.AddStaticAttribute("DurationMedium", &DurationMedium, GetStaticMetaTypeOf<REAL32>(), META_TEXT(),
                            META_ATTRIBUTE_StaticField);
    type.AddStaticAttribute("DurationLong", &DurationLong, GetStaticMetaTypeOf<REAL32>(), META_TEXT(),
                            META_ATTRIBUTE_StaticField);
    type.AddStaticAttribute("DurationDodge", &DurationDodge, GetStaticMetaTypeOf<REAL32>(), META_TEXT(),
                            META_ATTRIBUTE_StaticField);
}

GAME_TRANSITION_ZONE_LENGTH_CONFIGURATION::GAME_TRANSITION_ZONE_LENGTH_CONFIGURATION()
{
    // The file reaches the durations through the type's static attributes.
    GetStaticMetaType();
    SCRIPT_CONFIGURATION *configuration = SCRIPT_CONFIGURATION::GetInstance();
    // Without a global configuration nothing is read and the durations keep their values: zero at
    // first, or those of an earlier reading.
    if (configuration != nullptr)
        configuration->ReadFile("transition_zone_length_configuration.txt");
}

GAME_TRANSITION_ZONE_LENGTH_CONFIGURATION &GAME_TRANSITION_ZONE_LENGTH_CONFIGURATION::GetInstance()
{
    if (Instance == nullptr)
    {
        // Instance stays null until the constructor returns, so nothing reached from the file
        // reading may call GetInstance, which would start a second construction.
        Instance = new GAME_TRANSITION_ZONE_LENGTH_CONFIGURATION;
        Instance->AddReference();
    }
    return *Instance;
}

void GAME_TRANSITION_ZONE_LENGTH_CONFIGURATION::RemoveInstance()
{
    GAME_TRANSITION_ZONE_LENGTH_CONFIGURATION *instance = Instance;
    // Cleared before the release, so code run by the object's destruction no longer finds it, and
    // a second call does nothing.
    Instance = nullptr;
    if (instance != nullptr)
        instance->Release();
}

PRIMITIVE_TIME GAME_TRANSITION_ZONE_LENGTH_CONFIGURATION::GetDuration(INT32 zone_length) const
{
    switch (zone_length)
    {
    // None does not mean zero time: it has a configured duration of its own. With
    // DurationVeryShort at 0.1 and DurationShort at 0.25, length 0 gives 0.1 seconds and length 1
    // gives 0.25.
    case GAME_TRANSITION_ZONE_LENGTH_None:
        return PRIMITIVE_TIME(DurationVeryShort);
    case GAME_TRANSITION_ZONE_LENGTH_Short:
        return PRIMITIVE_TIME(DurationShort);
    case GAME_TRANSITION_ZONE_LENGTH_Medium:
        return PRIMITIVE_TIME(DurationMedium);
    case GAME_TRANSITION_ZONE_LENGTH_Long:
        return PRIMITIVE_TIME(DurationLong);
    case GAME_TRANSITION_ZONE_LENGTH_Dodge:
        return PRIMITIVE_TIME(DurationDodge);
    default:
        // GAME_TRANSITION_ZONE_LENGTH_Unrecognized (-1) ends here, as does a number above 4.
        return PRIMITIVE_TIME();
    }
}
