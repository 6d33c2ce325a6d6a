/*
 * Steps an operation as a state chart. Start stores the panel and enters the first state; Update
 * then turns the panel's closing into an ACTION_EVENT and, once the message delay has run out,
 * sends an UPDATE_EVENT. State handlers show messages, which restart the delay, and end the
 * operation through Finish.
 */
#include "COMMON/EXECUTION/game_long_operation_state_chart.h"

#include "KERNEL/COMMON/FOREIGN/foreign_system.h"
#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"

META_DEFINE_CLASS_BUILDER(GAME_LONG_OPERATION_STATE_CHART)

void GAME_LONG_OPERATION_STATE_CHART::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "GAME_LONG_OPERATION_STATE_CHART", sizeof(GAME_LONG_OPERATION_STATE_CHART),
                        REACTIVE_STATE_CHART::GetStaticMetaType());
}

GAME_LONG_OPERATION_STATE_CHART::GAME_LONG_OPERATION_STATE_CHART()
    : REACTIVE_STATE_CHART(false), MessagePanel(nullptr), MessageMode(NO_VALUE), MessageDelay(0),
      ItIsFinished(0), ItHasFailed(0)
{
}

GAME_LONG_OPERATION_STATE_CHART::~GAME_LONG_OPERATION_STATE_CHART()
{
    FinalizeCurrentState();
    if (MessagePanel != nullptr)
        MessagePanel->Hide();
    MessagePanel = nullptr;
    // The counted reference goes last: Hide still needs the panel alive, and this release may
    // destroy it.
    MessagePanelObject.Reset();
}

void GAME_LONG_OPERATION_STATE_CHART::FinalizeCurrentState()
{
    if (!GetCurrentState().IsNull())
        Finalize();
}

void GAME_LONG_OPERATION_STATE_CHART::Start(GAME_MODE_SERVICES::MESSAGE_PANEL *message_panel,
                                            INT32 message_mode)
{
    MessagePanel = message_panel;
    MessagePanelObject = message_panel != nullptr ? &message_panel->GetPanelObject() : nullptr;
    MessageMode = message_mode;
    Initialize();
}

void GAME_LONG_OPERATION_STATE_CHART::Initialize()
{
    SetCurrentState(GetFirstState());
    REACTIVE_STATE_CHART::Initialize();
}

void GAME_LONG_OPERATION_STATE_CHART::Update()
{
    if (MessagePanel != nullptr && MessagePanel->IsShown())
    {
        MessagePanel->Update();
        // Closing is found by comparing IsShown before and after the panel's own update, so a
        // panel hidden between two steps sends no action event.
        if (!MessagePanel->IsShown())
        {
            ACTION_EVENT action_event;
            Process(action_event);
        }
    }
    if (MessageDelay > 0)
    {
        // A delay of 3 set during an update event uses up the next three steps (3 to 2, 1, 0) and
        // the fourth sends an update event; one set during the action event above loses its first
        // count in this same step.
        --MessageDelay;
        return;
    }
    UPDATE_EVENT update_event;
    Process(update_event);
}

REACTIVE_STATE GAME_LONG_OPERATION_STATE_CHART::DEFAULT_STATE(REACTIVE_BASE_EVENT &event)
{
    if (event.Command == REACTIVE_COMMAND_GetStateName)
        event.SetStateName("GAME_LONG_OPERATION_STATE_CHART::DEFAULT_STATE");
    else if (event.Command == REACTIVE_COMMAND_Process)
        return nullptr;
    return &REACTIVE_STATE_CHART::Top;
}

void GAME_LONG_OPERATION_STATE_CHART::ShowMessage(const FOREIGN_TEXT &text, INT32 kind, INT32 first_answer)
{
    // Set even without a panel, so the states keep the same timing when nothing is shown.
    MessageDelay = MESSAGE_DELAY;
    if (MessagePanel != nullptr)
        MessagePanel->ShowMessage(text, kind, MessageMode, first_answer);
}

void GAME_LONG_OPERATION_STATE_CHART::ShowPlainMessage(const char *label, INT32 kind)
{
    FOREIGN_TEXT text;
    if (const FOREIGN_SYSTEM *system = FOREIGN_SYSTEM::GetInstance())
        text.CopyFrom(system->GetTranslation(PRIMITIVE_NAME(label)));
    ShowMessage(text, kind, 1);
}

void GAME_LONG_OPERATION_STATE_CHART::Finish(bool it_has_failed)
{
    // Update does not test these flags, so events keep coming until the owner stops stepping the
    // chart.
    ItIsFinished = 1;
    ItHasFailed = it_has_failed ? 1 : 0;
}

bool GAME_LONG_OPERATION_STATE_CHART::IsUpdateEvent(const REACTIVE_BASE_EVENT &event)
{
    return event.Command == REACTIVE_COMMAND_Process && event.IsKindOf(UPDATE_EVENT::GetStaticClassTag());
}

bool GAME_LONG_OPERATION_STATE_CHART::IsActionEvent(const REACTIVE_BASE_EVENT &event)
{
    return event.Command == REACTIVE_COMMAND_Process && event.IsKindOf(ACTION_EVENT::GetStaticClassTag());
}
