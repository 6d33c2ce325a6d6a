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
    // The bars draw nothing yet: a frame only starts with no window bar handed out.
    (void)step;
    hud.ClearTimingIntervals();
}

void GAME_ADVISORY_BARS::SwapCues(INT32 first_index, INT32 second_index)
{
    std::swap(CueTable[first_index], CueTable[second_index]);
}
