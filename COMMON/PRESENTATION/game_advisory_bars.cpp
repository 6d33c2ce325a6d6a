#include "COMMON/PRESENTATION/game_advisory_bars.h"

#include "COMMON/PRESENTATION/PANEL/game_hud_panel.h"
#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"

#include <utility>

META_DEFINE_CLASS_BUILDER(GAME_ADVISORY_BARS)

void GAME_ADVISORY_BARS::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "GAME_ADVISORY_BARS", sizeof(GAME_ADVISORY_BARS),
                        META_OBJECT::GetStaticMetaType());
}

GAME_ADVISORY_BARS::GAME_ADVISORY_BARS() : ItIsLessonMode(false)
{
    for (COUNTED_REF_TO_<GAME_ROLLING_VISUAL_CUE> &cue : CueTable)
        cue = new GAME_ROLLING_VISUAL_CUE;
}

void GAME_ADVISORY_BARS::CreateBars(GAME_HUD_PANEL &hud)
{
    for (INT32 bar = 0; bar < BAR_COUNT; ++bar)
    {
        const INT32 row = bar % 3;
        CueTable[bar]->Clear();
        CueTable[bar] = new GAME_ROLLING_VISUAL_CUE(
            bar / 3, MATH_VECTOR_2(BAR_POINT_X, BAR_POINT_Y + BAR_ROW_STEP * REAL32(row)), BAR_ARM_LENGTH,
            2 - row, row == 2 ? 1 : 0, hud);
    }
}

void GAME_ADVISORY_BARS::Reset()
{
    for (COUNTED_REF_TO_<GAME_ROLLING_VISUAL_CUE> &cue : CueTable)
    {
        cue->Clear();
        cue->Reset();
    }
}

void GAME_ADVISORY_BARS::Update(const PRIMITIVE_TIME &step, GAME_HUD_PANEL &hud)
{
    hud.ClearTimingIntervals();
    UpdateCues(step);
}

void GAME_ADVISORY_BARS::UpdateCues(const PRIMITIVE_TIME &step)
{
    for (COUNTED_REF_TO_<GAME_ROLLING_VISUAL_CUE> &cue : CueTable)
        cue->Update(step.GetSecondCount());
}

void GAME_ADVISORY_BARS::SwapCues(INT32 first_index, INT32 second_index)
{
    std::swap(CueTable[first_index], CueTable[second_index]);
}
