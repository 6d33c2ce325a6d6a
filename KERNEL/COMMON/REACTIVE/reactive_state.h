#pragma once

#include <cstddef>
#include <type_traits>

class REACTIVE_BASE_EVENT;
class REACTIVE_STATE_CHART;
class REACTIVE_STATE;

// A state handler: a member operation of a chart class that takes an event and answers null
// when it handled it, else its parent state.
typedef REACTIVE_STATE (REACTIVE_STATE_CHART::*REACTIVE_STATE_HANDLER)(REACTIVE_BASE_EVENT &event);

// A state of a state chart: a pointer to its handler, compared by value. A pointer to a virtual
// operation dispatches to the override of the chart's own class, so an overridden state keeps
// its identity.
class REACTIVE_STATE
{
public:
    // The null state.
    REACTIVE_STATE() : Handler(nullptr) {}
    // The null state.
    REACTIVE_STATE(std::nullptr_t) : Handler(nullptr) {}
    // The state of a handler of the chart class or of a class derived from it.
    template <typename CHART>
    REACTIVE_STATE(REACTIVE_STATE (CHART::*handler)(REACTIVE_BASE_EVENT &))
        : Handler(static_cast<REACTIVE_STATE_HANDLER>(handler))
    {
        static_assert(std::is_base_of_v<REACTIVE_STATE_CHART, CHART>);
    }

    // Tells whether the state is null.
    bool IsNull() const { return Handler == nullptr; }
    // Returns the handler.
    REACTIVE_STATE_HANDLER GetHandler() const { return Handler; }
    // States are equal when their handler pointers are.
    bool operator==(const REACTIVE_STATE &other) const { return Handler == other.Handler; }

private:
    REACTIVE_STATE_HANDLER Handler;
};
