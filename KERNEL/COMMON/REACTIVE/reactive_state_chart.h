#pragma once

#include "KERNEL/COMMON/META/OBJECT/meta_object.h"
#include "KERNEL/COMMON/REACTIVE/reactive_base_event.h"
#include "KERNEL/COMMON/REACTIVE/reactive_state.h"

// The hierarchical state machine. A derived class declares its states as handler operations;
// the chart keeps the current state, hands events to it and to its ancestors, and carries out
// transitions with exit and entry actions ordered by the least common ancestor.
//
// A handler switches on the event's command: "GetSuperState" answers the parent (Top for a
// top-level state); "GetStateName" writes the state's name text (SetStateName) and answers
// the parent; "Initialize" of a state with sub-states calls SetCurrentState with its initial
// sub-state and answers null, else the parent; "Enter" and "Exit" run the actions and answer
// null; "Process" compares the event's class tag with the classes the state handles and
// answers null when it handled it; anything else answers the parent.
//
// A derived chart finalizes itself before it is destroyed: the destructor's own Finalize runs
// after the derived parts are gone.
class REACTIVE_STATE_CHART : public META_OBJECT
{
public:
    // The most states a transition path holds: a state, its ancestors and Top.
    static constexpr int MAXIMUM_PATH_STATE_COUNT = 100;

    // No previous state, current state Initial, not in transition; with the flag, Initialize.
    explicit REACTIVE_STATE_CHART(bool it_must_initialize = true);
    // Finalizes the chart when it still has a current state.
    ~REACTIVE_STATE_CHART() override;

    // Does nothing; entities override it with their set-up.
    virtual void Activate() {}
    // Does nothing; panels override it with the release of their layout.
    virtual void Unload() {}
    // The initial pseudo-state: answers Top to every event.
    virtual REACTIVE_STATE Initial(REACTIVE_BASE_EVENT &event);
    // Sends "Enter" then "Initialize" to the current state, and again to each initial
    // sub-state it makes current, outermost first.
    virtual void Initialize();
    // Sends "Exit" then "Finalize" to the current state and each of its ancestors below Top,
    // innermost first, then clears the current state.
    virtual void Finalize();

    // The root state: handles every event; its parent is null.
    REACTIVE_STATE Top(REACTIVE_BASE_EVENT &event);

    // Stores the state as the current state; sends nothing.
    void SetCurrentState(REACTIVE_STATE state) { CurrentState = state; }
    // Hands the event to the current state, then to each parent the handlers answer, until one
    // answers null; nothing without a current state.
    void Process(REACTIVE_BASE_EVENT &event) { ProcessFromState(event, CurrentState); }
    // The same, starting at the given state.
    void ProcessFromState(REACTIVE_BASE_EVENT &event, REACTIVE_STATE state);
    // Goes from the current state to the target: exits up to the least common ancestor, enters
    // down to the target, which becomes current. Nothing to the current state. Allocates nothing:
    // a state's parent never changes, so the path between two states of a chart class is found
    // once and kept, per thread, for the next transitions between them.
    void Become(REACTIVE_STATE target);
    // Tells whether the state is the current state or one of its ancestors.
    bool IsInState(REACTIVE_STATE state) const;
    // Tells whether the state is the previous state or one of its ancestors.
    bool WasInState(REACTIVE_STATE state) const;
    // Answers the state's parent.
    REACTIVE_STATE GetSuperState(REACTIVE_STATE state) const;
    // Returns the name text the state writes when asked; "" when it writes none.
    const char *GetStateName(REACTIVE_STATE state) const;
    // Sends an event carrying the command to the state and answers the handler's answer.
    REACTIVE_STATE SendCommand(intptr_t command, REACTIVE_STATE state) const;
    // Calls the state's handler with the event and answers its answer; null for a null state.
    REACTIVE_STATE CallState(REACTIVE_BASE_EVENT &event, REACTIVE_STATE state) const;

    // Returns the innermost active state; null after Finalize.
    REACTIVE_STATE GetCurrentState() const { return CurrentState; }
    // Returns the state that was current when the last transition started; null before any.
    REACTIVE_STATE GetPreviousState() const { return PreviousState; }
    // Tells whether Become is running.
    bool IsInTransition() const { return ItIsInTransition; }

    // Returns the name of a reserved command, else "UnknownCommand".
    static const char *GetCommandName(intptr_t command);

    META_DECLARE_CLASS()

private:
    struct TRANSITION_PATH;

    // Appends the parent of the path's last state unless the path has ended (at Top, at a null
    // parent or full); answers whether it grew.
    bool ExtendPath(REACTIVE_STATE *path, int &count, bool &it_has_ended) const;
    // Climbs from the current state and the target to their least common ancestor and writes the
    // states to exit, innermost first, and those to enter, outermost first.
    void FindTransitionPath(REACTIVE_STATE target, TRANSITION_PATH &path) const;
    // Become when the path to the target is not kept: finds it, keeps it when it is short enough,
    // and goes along it.
    void BecomeAlongNewPath(REACTIVE_STATE target);
    // Tells whether the state is reached from the first state through its ancestors.
    bool IsAncestorOrSelf(REACTIVE_STATE first, REACTIVE_STATE state) const;

    REACTIVE_STATE PreviousState;
    REACTIVE_STATE CurrentState;
    bool ItIsInTransition;
};
