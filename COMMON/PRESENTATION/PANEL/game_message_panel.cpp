#include "COMMON/PRESENTATION/PANEL/game_message_panel.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"

META_DEFINE_CLASS_BUILDER(GAME_MESSAGE_PANEL)

void GAME_MESSAGE_PANEL::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "GAME_MESSAGE_PANEL", sizeof(GAME_MESSAGE_PANEL),
                        META_OBJECT::GetStaticMetaType());
}

GAME_MESSAGE_PANEL::GAME_MESSAGE_PANEL()
    : Kind(0), Mode(0), SelectedAnswer(0), GivenAnswer(-1), ItIsShown(false)
{
}

void GAME_MESSAGE_PANEL::ShowMessage(const PRIMITIVE_NAME &label, const FOREIGN_TEXT &text, INT32 kind,
                                     INT32 mode, INT32 first_answer)
{
    Label = label;
    Text.CopyFrom(text);
    Kind = kind;
    Mode = mode;
    SelectedAnswer = first_answer;
    GivenAnswer = -1;
    ItIsShown = true;
}

void GAME_MESSAGE_PANEL::Update()
{
    if (GivenAnswer < 0)
        return;
    SelectedAnswer = GivenAnswer;
    GivenAnswer = -1;
    ItIsShown = false;
}
