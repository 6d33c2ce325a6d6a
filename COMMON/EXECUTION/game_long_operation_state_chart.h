#pragma once

#include "COMMON/EXECUTION/game_mode_services.h"
#include "KERNEL/COMMON/COUNTED/counted_ref_to_.h"
#include "KERNEL/COMMON/REACTIVE/reactive_base_event.h"
#include "KERNEL/COMMON/REACTIVE/reactive_state_chart.h"

// An operation that runs over several steps while the menus wait, as a state chart: it shows
// its messages on the message panel, waits three steps after each before its state acts again,
// and ends with a finished flag and a failed flag that its owner polls.
class GAME_LONG_OPERATION_STATE_CHART : public REACTIVE_STATE_CHART
{
public:
    // The event of a step.
    class UPDATE_EVENT : public REACTIVE_BASE_EVENT
    {
    public:
        REACTIVE_DECLARE_EVENT_CLASS("GAME_LONG_OPERATION_STATE_CHART::UPDATE_EVENT")
    };
    // The event of the player's answer: the message panel closed.
    class ACTION_EVENT : public REACTIVE_BASE_EVENT
    {
    public:
        REACTIVE_DECLARE_EVENT_CLASS("GAME_LONG_OPERATION_STATE_CHART::ACTION_EVENT")
    };

    // The value of an unset message mode or volume index.
    static constexpr INT32 NO_VALUE = INT32(0x80000000u);
    // Steps a state waits after showing a message.
    static constexpr INT32 MESSAGE_DELAY = 3;

    // No panel, no mode, no delay, neither finished nor failed; no state until Start.
    GAME_LONG_OPERATION_STATE_CHART();
    // Finalizes the chart when a state is current, hides the message panel and drops it.
    ~GAME_LONG_OPERATION_STATE_CHART() override;

    // Holds the panel and stores the message mode, the pad that answers its messages, then
    // enters the first state.
    virtual void Start(GAME_MODE_SERVICES::MESSAGE_PANEL *message_panel, INT32 message_mode);
    // The step: the shown panel's update, an action event when the player closed it, then one
    // step of the message delay or an update event.
    virtual void Update();
    // The parent of every state: handles nothing.
    virtual REACTIVE_STATE DEFAULT_STATE(REACTIVE_BASE_EVENT &event);
    // Makes the first state current and enters it.
    void Initialize() override;

    // Tells whether the operation is over, and whether it failed.
    bool IsFinished() const { return ItIsFinished != 0; }
    bool HasFailed() const { return ItHasFailed != 0; }
    // Returns the message panel, null before Start.
    GAME_MODE_SERVICES::MESSAGE_PANEL *GetMessagePanel() const { return MessagePanel; }
    // Returns the steps left before the next update event.
    INT32 GetMessageDelay() const { return MessageDelay; }

    META_DECLARE_CLASS()

protected:
    // Returns the state Initialize enters.
    virtual REACTIVE_STATE GetFirstState() { return &GAME_LONG_OPERATION_STATE_CHART::DEFAULT_STATE; }
    // Shows the translated text on the pad of the message mode with the first answer, and
    // starts the message delay.
    void ShowMessage(const FOREIGN_TEXT &text, INT32 kind, INT32 first_answer);
    // Shows the label translated without arguments, answer 1 selected first.
    void ShowPlainMessage(const char *label, INT32 kind);
    // Tells whether the event is the Process of an update event, of an action event.
    static bool IsUpdateEvent(const REACTIVE_BASE_EVENT &event);
    static bool IsActionEvent(const REACTIVE_BASE_EVENT &event);
    // Sets the finished flag and the failed flag.
    void Finish(bool it_has_failed);
    // Finalizes the chart when a state is current; each chart class that adds states calls it
    // from its destructor, while its handlers are still its own.
    void FinalizeCurrentState();

    // The panel, and the counted object that keeps it alive while the chart holds it.
    GAME_MODE_SERVICES::MESSAGE_PANEL *MessagePanel;
    COUNTED_REF_TO_<META_COUNTED_OBJECT> MessagePanelObject;
    INT32 MessageMode;
    INT32 MessageDelay;
    UINT8 ItIsFinished;
    UINT8 ItHasFailed;
};
