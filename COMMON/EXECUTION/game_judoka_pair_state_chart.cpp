#include "COMMON/EXECUTION/game_judoka_pair_state_chart.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/META/TYPE/meta_generic_type_of_.h"
#include "KERNEL/COMMON/META/module_table.h"

namespace
{
GAME_JUDOKA_PAIR_STATE_CHART *Instance = nullptr;
} // namespace

REGISTER_MODULE_SHUTDOWN(GAME_JUDOKA_PAIR_STATE_CHART::RemoveInstance, "GAME_JUDOKA_PAIR_STATE_CHART",
                         "MEMORY", "GAME");

META_DEFINE_CLASS_BUILDER(GAME_JUDOKA_PAIR_STATE_CHART)

void GAME_JUDOKA_PAIR_STATE_CHART::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "GAME_JUDOKA_PAIR_STATE_CHART", sizeof(GAME_JUDOKA_PAIR_STATE_CHART),
                        META_OBJECT::GetStaticMetaType());
}

GAME_JUDOKA_PAIR_STATE_CHART::GAME_JUDOKA_PAIR_STATE_CHART() = default;

GAME_JUDOKA_PAIR_STATE_CHART::~GAME_JUDOKA_PAIR_STATE_CHART() = default;

GAME_JUDOKA_PAIR_STATE_CHART &GAME_JUDOKA_PAIR_STATE_CHART::GetInstance()
{
    if (Instance == nullptr)
    {
        Instance = new GAME_JUDOKA_PAIR_STATE_CHART;
        Instance->AddReference();
    }
    return *Instance;
}

void GAME_JUDOKA_PAIR_STATE_CHART::RemoveInstance()
{
    GAME_JUDOKA_PAIR_STATE_CHART *instance = Instance;
    Instance = nullptr;
    if (instance != nullptr)
        instance->Release();
}

void GAME_JUDOKA_PAIR_STATE_CHART::AddState(GAME_JUDOKA_PAIR_STATE *state)
{
    StateTable.AppendItem(COUNTED_REF_TO_<GAME_JUDOKA_PAIR_STATE>(state));
}

GAME_JUDOKA_PAIR_STATE *GAME_JUDOKA_PAIR_STATE_CHART::FindState(const PRIMITIVE_NAME &name) const
{
    for (INT32 index = 0; index < StateTable.GetItemCount(); ++index)
    {
        if (StateTable[index]->GetName() == name)
            return StateTable[index].Get();
    }
    return nullptr;
}
