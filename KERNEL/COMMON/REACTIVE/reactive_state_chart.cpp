#include "KERNEL/COMMON/REACTIVE/reactive_state_chart.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_diagnostic.h"

namespace
{
// Returns the index of the state in the path, or -1.
int FindPathState(const REACTIVE_STATE *path, int count, REACTIVE_STATE state)
{
    for (int index = 0; index < count; ++index)
    {
        if (path[index] == state)
            return index;
    }
    return -1;
}

// Room for a transition path. Only the entries a path reaches are written, and they are written
// before they are read: the room is left uninitialised.
union STATE_PATH
{
    STATE_PATH() {}
    REACTIVE_STATE StateArray[REACTIVE_STATE_CHART::MAXIMUM_PATH_STATE_COUNT];
};
} // namespace

REACTIVE_STATE_CHART::REACTIVE_STATE_CHART(bool it_must_initialize)
    : PreviousState(nullptr), CurrentState(&REACTIVE_STATE_CHART::Initial), ItIsInTransition(false)
{
    if (it_must_initialize)
        Initialize();
}

REACTIVE_STATE_CHART::~REACTIVE_STATE_CHART()
{
    if (!CurrentState.IsNull())
        Finalize();
}

REACTIVE_STATE REACTIVE_STATE_CHART::Initial(REACTIVE_BASE_EVENT &)
{
    return &REACTIVE_STATE_CHART::Top;
}

REACTIVE_STATE REACTIVE_STATE_CHART::Top(REACTIVE_BASE_EVENT &)
{
    return nullptr;
}

void REACTIVE_STATE_CHART::Initialize()
{
    for (;;)
    {
        const REACTIVE_STATE state = CurrentState;
        if (state.IsNull())
            return;
        SendCommand(REACTIVE_COMMAND_Enter, state);
        if (!SendCommand(REACTIVE_COMMAND_Initialize, state).IsNull())
            return;
        // A null answer that made no sub-state current would enter the same state forever.
        if (CurrentState == state)
            return;
    }
}

void REACTIVE_STATE_CHART::Finalize()
{
    const REACTIVE_STATE top_state = &REACTIVE_STATE_CHART::Top;
    // A parent chain that never reaches Top stops after the longest chain a chart may have.
    for (int step = 0;
         step < MAXIMUM_PATH_STATE_COUNT && !CurrentState.IsNull() && !(CurrentState == top_state); ++step)
    {
        SendCommand(REACTIVE_COMMAND_Exit, CurrentState);
        SendCommand(REACTIVE_COMMAND_Finalize, CurrentState);
        CurrentState = GetSuperState(CurrentState);
    }
    CurrentState = nullptr;
}

void REACTIVE_STATE_CHART::ProcessFromState(REACTIVE_BASE_EVENT &event, REACTIVE_STATE state)
{
    while (!state.IsNull())
        state = CallState(event, state);
}

bool REACTIVE_STATE_CHART::ExtendPath(REACTIVE_STATE *path, int &count, bool &it_has_ended) const
{
    if (it_has_ended)
        return false;
    const REACTIVE_STATE last_state = path[count - 1];
    if (last_state.IsNull() || last_state == REACTIVE_STATE(&REACTIVE_STATE_CHART::Top))
    {
        it_has_ended = true;
        return false;
    }
    if (count == MAXIMUM_PATH_STATE_COUNT)
    {
        PRIMITIVE_AbortInFile(__FILE__, __LINE__, "can't validate count < MAXIMUM_PATH_STATE_COUNT");
        it_has_ended = true;
        return false;
    }
    const REACTIVE_STATE parent_state = GetSuperState(last_state);
    if (parent_state.IsNull())
    {
        it_has_ended = true;
        return false;
    }
    path[count++] = parent_state;
    return true;
}

void REACTIVE_STATE_CHART::Become(REACTIVE_STATE target)
{
    ItIsInTransition = true;
    if (target == CurrentState)
    {
        ItIsInTransition = false;
        return;
    }

    // Both paths climb in turn until one meets a state of the other: the least common
    // ancestor, which ends both paths. Without one, each whole path is left and entered.
    STATE_PATH source_room;
    STATE_PATH target_room;
    REACTIVE_STATE *source_path = source_room.StateArray;
    REACTIVE_STATE *target_path = target_room.StateArray;
    int source_count = 1;
    int target_count = 1;
    source_path[0] = CurrentState;
    target_path[0] = target;
    bool it_has_source_ended = false;
    bool it_has_target_ended = false;
    int exit_count = source_count;
    int enter_count = target_count;
    for (;;)
    {
        const bool it_has_source_grown = ExtendPath(source_path, source_count, it_has_source_ended);
        if (it_has_source_grown)
        {
            const int index = FindPathState(target_path, target_count, source_path[source_count - 1]);
            if (index >= 0)
            {
                exit_count = source_count - 1;
                enter_count = index;
                break;
            }
        }
        const bool it_has_target_grown = ExtendPath(target_path, target_count, it_has_target_ended);
        if (it_has_target_grown)
        {
            const int index = FindPathState(source_path, source_count, target_path[target_count - 1]);
            if (index >= 0)
            {
                exit_count = index;
                enter_count = target_count - 1;
                break;
            }
        }
        if (!it_has_source_grown && !it_has_target_grown)
        {
            exit_count = source_count;
            enter_count = target_count;
            break;
        }
    }

    PreviousState = CurrentState;
    for (int index = 0; index < exit_count; ++index)
        SendCommand(REACTIVE_COMMAND_Exit, source_path[index]);
    for (int index = enter_count - 1; index >= 0; --index)
        SendCommand(REACTIVE_COMMAND_Enter, target_path[index]);
    CurrentState = target;
    ItIsInTransition = false;
}

bool REACTIVE_STATE_CHART::IsAncestorOrSelf(REACTIVE_STATE first, REACTIVE_STATE state) const
{
    if (state.IsNull())
        return false;
    // Top answers a null parent; a chain longer than a chart may have counts as broken.
    for (int step = 0; step <= MAXIMUM_PATH_STATE_COUNT && !first.IsNull(); ++step)
    {
        if (first == state)
            return true;
        first = GetSuperState(first);
    }
    return false;
}

bool REACTIVE_STATE_CHART::IsInState(REACTIVE_STATE state) const
{
    return IsAncestorOrSelf(CurrentState, state);
}

bool REACTIVE_STATE_CHART::WasInState(REACTIVE_STATE state) const
{
    return IsAncestorOrSelf(PreviousState, state);
}

REACTIVE_STATE REACTIVE_STATE_CHART::GetSuperState(REACTIVE_STATE state) const
{
    return SendCommand(REACTIVE_COMMAND_GetSuperState, state);
}

const char *REACTIVE_STATE_CHART::GetStateName(REACTIVE_STATE state) const
{
    REACTIVE_BASE_EVENT event;
    event.Command = REACTIVE_COMMAND_GetStateName;
    CallState(event, state);
    if (event.Command == REACTIVE_COMMAND_GetStateName)
        return "";
    return reinterpret_cast<const char *>(event.Command);
}

REACTIVE_STATE REACTIVE_STATE_CHART::SendCommand(intptr_t command, REACTIVE_STATE state) const
{
    REACTIVE_BASE_EVENT event;
    event.Command = command;
    return CallState(event, state);
}

REACTIVE_STATE REACTIVE_STATE_CHART::CallState(REACTIVE_BASE_EVENT &event, REACTIVE_STATE state) const
{
    if (state.IsNull())
        return nullptr;
    // Handlers belong to the chart; the queries among the commands change nothing.
    REACTIVE_STATE_CHART &chart = const_cast<REACTIVE_STATE_CHART &>(*this);
    return (chart.*state.GetHandler())(event);
}

const char *REACTIVE_STATE_CHART::GetCommandName(intptr_t command)
{
    switch (command)
    {
    case REACTIVE_COMMAND_GetSuperState:
        return "GetSuperState";
    case REACTIVE_COMMAND_GetStateName:
        return "GetStateName";
    case REACTIVE_COMMAND_Initialize:
        return "Initialize";
    case REACTIVE_COMMAND_Finalize:
        return "Finalize";
    case REACTIVE_COMMAND_Enter:
        return "Enter";
    case REACTIVE_COMMAND_Exit:
        return "Exit";
    case REACTIVE_COMMAND_Process:
        return "Process";
    default:
        return "UnknownCommand";
    }
}

META_DEFINE_CLASS_BUILDER(REACTIVE_STATE_CHART)

void REACTIVE_STATE_CHART::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "REACTIVE_STATE_CHART", sizeof(REACTIVE_STATE_CHART),
                        META_OBJECT::GetStaticMetaType());
}
