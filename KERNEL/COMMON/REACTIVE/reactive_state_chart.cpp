#include "KERNEL/COMMON/REACTIVE/reactive_state_chart.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_diagnostic.h"

#include <cstdint>
#include <cstring>
#include <typeinfo>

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

// The most exits, and the most entries, of a kept transition; longer ones are found each time.
constexpr int KEPT_PATH_STATE_COUNT = 8;
// The kept transitions of a thread, in sets of two, so that two transitions that take turns
// (there and back) keep both their paths even when they fall in the same set. A new transition
// goes first in its set and moves the first one second, which drops the second.
constexpr int KEPT_SET_COUNT = 32;
static_assert(KEPT_SET_COUNT == 1 << (64 - 59));
constexpr int KEPT_TRANSITION_COUNT = 2 * KEPT_SET_COUNT;

// A transition between two states of a chart class, with the handlers it calls in their order:
// the exits, innermost first, then the entries, outermost first. Plain handlers, so that the
// thread's table needs no construction.
struct KEPT_TRANSITION
{
    // Null while the slot keeps nothing.
    const std::type_info *ChartClass;
    REACTIVE_STATE_HANDLER Source;
    REACTIVE_STATE_HANDLER Target;
    // The first ExitCount steps are exits, the others entries.
    int ExitCount;
    int StepCount;
    REACTIVE_STATE_HANDLER StepArray[2 * KEPT_PATH_STATE_COUNT];
};

thread_local KEPT_TRANSITION KeptTransitionArray[KEPT_TRANSITION_COUNT];
// The transitions of the thread going along a kept path: their actions run.
thread_local int KeptPathWalkCount = 0;

// The first word of a handler: the function's address, or its virtual table offset plus one.
uintptr_t GetHandlerWord(REACTIVE_STATE state)
{
    const REACTIVE_STATE_HANDLER handler = state.GetHandler();
    uintptr_t word;
    std::memcpy(&word, &handler, sizeof(word));
    return word;
}

// The first of the two slots of the set of the transition between two states of the chart class.
KEPT_TRANSITION *GetKeptSet(const std::type_info *chart_class, REACTIVE_STATE source, REACTIVE_STATE target)
{
    const uintptr_t key =
        reinterpret_cast<uintptr_t>(chart_class) ^ GetHandlerWord(source) ^ (GetHandlerWord(target) << 7);
    return &KeptTransitionArray[2 * ((UINT64(key) * 0x9E3779B97F4A7C15ull) >> 59)];
}

// Tells whether the slot keeps the transition.
bool KeepsTransition(const KEPT_TRANSITION &kept, const std::type_info *chart_class, REACTIVE_STATE source,
                     REACTIVE_STATE target)
{
    return kept.ChartClass == chart_class && kept.Source == source.GetHandler() &&
           kept.Target == target.GetHandler();
}
} // namespace

// The states a transition exits, innermost first, and those it enters, the target first: the
// entries run from the last to the first.
struct REACTIVE_STATE_CHART::TRANSITION_PATH
{
    STATE_PATH ExitRoom;
    STATE_PATH EnterRoom;
    int ExitCount = 0;
    int EnterCount = 0;
};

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

void REACTIVE_STATE_CHART::FindTransitionPath(REACTIVE_STATE target, TRANSITION_PATH &path) const
{
    // Both paths climb in turn until one meets a state of the other: the least common
    // ancestor, which ends both paths. Without one, each whole path is left and entered.
    REACTIVE_STATE *source_path = path.ExitRoom.StateArray;
    REACTIVE_STATE *target_path = path.EnterRoom.StateArray;
    int source_count = 1;
    int target_count = 1;
    source_path[0] = CurrentState;
    target_path[0] = target;
    bool it_has_source_ended = false;
    bool it_has_target_ended = false;
    for (;;)
    {
        const bool it_has_source_grown = ExtendPath(source_path, source_count, it_has_source_ended);
        if (it_has_source_grown)
        {
            const int index = FindPathState(target_path, target_count, source_path[source_count - 1]);
            if (index >= 0)
            {
                path.ExitCount = source_count - 1;
                path.EnterCount = index;
                return;
            }
        }
        const bool it_has_target_grown = ExtendPath(target_path, target_count, it_has_target_ended);
        if (it_has_target_grown)
        {
            const int index = FindPathState(source_path, source_count, target_path[target_count - 1]);
            if (index >= 0)
            {
                path.ExitCount = index;
                path.EnterCount = target_count - 1;
                return;
            }
        }
        if (!it_has_source_grown && !it_has_target_grown)
        {
            path.ExitCount = source_count;
            path.EnterCount = target_count;
            return;
        }
    }
}

void REACTIVE_STATE_CHART::Become(REACTIVE_STATE target)
{
    ItIsInTransition = true;
    if (target == CurrentState)
    {
        ItIsInTransition = false;
        return;
    }
    const std::type_info *chart_class = &typeid(*this);
    const KEPT_TRANSITION *kept_set = GetKeptSet(chart_class, CurrentState, target);
    const KEPT_TRANSITION *found = nullptr;
    if (KeepsTransition(kept_set[0], chart_class, CurrentState, target))
        found = &kept_set[0];
    else if (KeepsTransition(kept_set[1], chart_class, CurrentState, target))
        found = &kept_set[1];
    else
    {
        BecomeAlongNewPath(target);
        return;
    }
    const KEPT_TRANSITION &kept = *found;
    // While the actions run along the kept path, no transition they make replaces a kept one.
    ++KeptPathWalkCount;
    PreviousState = CurrentState;
    REACTIVE_BASE_EVENT event;
    const REACTIVE_STATE_HANDLER *step = kept.StepArray;
    const REACTIVE_STATE_HANDLER *const exit_end = step + kept.ExitCount;
    const REACTIVE_STATE_HANDLER *const step_end = step + kept.StepCount;
    for (; step != exit_end; ++step)
    {
        event.Command = REACTIVE_COMMAND_Exit;
        (this->**step)(event);
    }
    for (; step != step_end; ++step)
    {
        event.Command = REACTIVE_COMMAND_Enter;
        (this->**step)(event);
    }
    --KeptPathWalkCount;
    CurrentState = target;
    ItIsInTransition = false;
}

void REACTIVE_STATE_CHART::BecomeAlongNewPath(REACTIVE_STATE target)
{
    TRANSITION_PATH path;
    FindTransitionPath(target, path);
    // A path through a null state (no current state) is not kept: the kept steps call each
    // handler without a test.
    if (path.ExitCount <= KEPT_PATH_STATE_COUNT && path.EnterCount <= KEPT_PATH_STATE_COUNT &&
        KeptPathWalkCount == 0 && FindPathState(path.ExitRoom.StateArray, path.ExitCount, nullptr) < 0 &&
        FindPathState(path.EnterRoom.StateArray, path.EnterCount, nullptr) < 0)
    {
        const std::type_info *chart_class = &typeid(*this);
        KEPT_TRANSITION *kept_set = GetKeptSet(chart_class, CurrentState, target);
        kept_set[1] = kept_set[0];
        KEPT_TRANSITION &kept = kept_set[0];
        kept.ChartClass = chart_class;
        kept.Source = CurrentState.GetHandler();
        kept.Target = target.GetHandler();
        kept.ExitCount = path.ExitCount;
        kept.StepCount = path.ExitCount + path.EnterCount;
        for (int index = 0; index < path.ExitCount; ++index)
            kept.StepArray[index] = path.ExitRoom.StateArray[index].GetHandler();
        for (int index = 0; index < path.EnterCount; ++index)
            kept.StepArray[path.ExitCount + index] =
                path.EnterRoom.StateArray[path.EnterCount - 1 - index].GetHandler();
    }
    PreviousState = CurrentState;
    for (int index = 0; index < path.ExitCount; ++index)
        SendCommand(REACTIVE_COMMAND_Exit, path.ExitRoom.StateArray[index]);
    for (int index = path.EnterCount - 1; index >= 0; --index)
        SendCommand(REACTIVE_COMMAND_Enter, path.EnterRoom.StateArray[index]);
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
