/*
 * Keeps one flag per event and player and treats an event as having occurred when its flag differs
 * from that event's default. Setting, clearing and testing all go through the same default, so
 * callers need not know which way an event's flag points. The table lives in a singleton made on
 * first use and released at module shutdown.
 */
#include "COMMON/INFORMATION/game_tactical_advisor_system.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/META/module_table.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_diagnostic.h"

namespace
{
GAME_TACTICAL_ADVISOR_SYSTEM *Instance = nullptr;
} // namespace

REGISTER_MODULE_SHUTDOWN(GAME_TACTICAL_ADVISOR_SYSTEM::RemoveInstance, "GAME_TACTICAL_ADVISOR_SYSTEM",
                         "MEMORY", "GAME");

META_DEFINE_NAMED_CLASS(GAME_TACTICAL_ADVISOR_SYSTEM, "GAME_TACTICAL_ADVISOR_SYSTEM")

GAME_TACTICAL_ADVISOR_SYSTEM::GAME_TACTICAL_ADVISOR_SYSTEM()
{
    Reset();
}

GAME_TACTICAL_ADVISOR_SYSTEM &GAME_TACTICAL_ADVISOR_SYSTEM::GetInstance()
{
    if (Instance == nullptr)
    {
        Instance = new GAME_TACTICAL_ADVISOR_SYSTEM;
        // The reference held by Instance, given back by RemoveInstance.
        Instance->AddReference();
    }
    return *Instance;
}

void GAME_TACTICAL_ADVISOR_SYSTEM::RemoveInstance()
{
    // Instance is cleared before the release so that it can't point at a released object; a second
    // call finds null and does nothing.
    GAME_TACTICAL_ADVISOR_SYSTEM *instance = Instance;
    Instance = nullptr;
    if (instance != nullptr)
        instance->Release();
}

bool GAME_TACTICAL_ADVISOR_SYSTEM::GetEventDefault(INT32 event_index)
{
    VALIDATE(event_index >= 0 && event_index < EVENT_COUNT);
    return event_index == EVENT_COUNT - 1;
}

bool GAME_TACTICAL_ADVISOR_SYSTEM::IsValidFlag(INT32 event_index, INT32 player_index)
{
    VALIDATE(event_index >= 0 && event_index < EVENT_COUNT);
    VALIDATE(player_index >= 0 && player_index < PLAYER_COUNT);
    return event_index >= 0 && event_index < EVENT_COUNT && player_index >= 0 && player_index < PLAYER_COUNT;
}

void GAME_TACTICAL_ADVISOR_SYSTEM::SetEventOccurred(INT32 event_index, INT32 player_index)
{
    // For event 22 this stores false, for the others true.
    if (IsValidFlag(event_index, player_index))
        EventFlagTable[player_index][event_index] = !GetEventDefault(event_index);
}

void GAME_TACTICAL_ADVISOR_SYSTEM::ClearEventOccurred(INT32 event_index, INT32 player_index)
{
    if (IsValidFlag(event_index, player_index))
        EventFlagTable[player_index][event_index] = GetEventDefault(event_index);
}

bool GAME_TACTICAL_ADVISOR_SYSTEM::HasEventOccurred(INT32 event_index, INT32 player_index) const
{
    // The validity test comes first, so a bad index never reaches the table.
    return IsValidFlag(event_index, player_index) &&
           EventFlagTable[player_index][event_index] != GetEventDefault(event_index);
}

bool GAME_TACTICAL_ADVISOR_SYSTEM::GetEventFlag(INT32 event_index, INT32 player_index) const
{
    // The raw flag, not the occurrence: after Reset event 22 answers true here and false from
    // HasEventOccurred.
    return IsValidFlag(event_index, player_index) && EventFlagTable[player_index][event_index];
}

void GAME_TACTICAL_ADVISOR_SYSTEM::Reset()
{
    for (INT32 player_index = 0; player_index < PLAYER_COUNT; ++player_index)
        for (INT32 event_index = 0; event_index < EVENT_COUNT; ++event_index)
            EventFlagTable[player_index][event_index] = GetEventDefault(event_index);
}
