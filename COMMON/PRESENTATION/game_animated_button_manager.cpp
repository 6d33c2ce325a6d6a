/*
 * Fades out the glyphs that rolling cues have let go and hands them back to the HUD. An added
 * element is stored as a copy with its own alpha blend, which Update ages until the blend ends;
 * Reset cuts the remaining fades short. Both ways out pass through the same release, which needs
 * the panel linked by Initialize to return a glyph and merely drops the reference without it.
 */
#include "COMMON/PRESENTATION/game_animated_button_manager.h"

#include "COMMON/PRESENTATION/PANEL/game_hud_panel.h"
#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "MEDIA/COMMON/DISPLAY/display_text_box.h"

META_DEFINE_CLASS_BUILDER(GAME_ANIMATED_BUTTON_MANAGER)

void GAME_ANIMATED_BUTTON_MANAGER::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "GAME_ANIMATED_BUTTON_MANAGER", sizeof(GAME_ANIMATED_BUTTON_MANAGER),
                        META_OBJECT::GetStaticMetaType());
}

void GAME_ANIMATED_BUTTON_MANAGER::Initialize(GAME_HUD_PANEL &hud)
{
    Panel = &hud;
}

void GAME_ANIMATED_BUTTON_MANAGER::AddFadingElement(GAME_ROLLING_VISUAL_CUE_ELEMENT &element,
                                                    const PRIMITIVE_TIME &duration)
{
    element.Fading = true;
    element.FadeAlpha.Start = 1.0f;
    element.FadeAlpha.Target = 0.0f;
    element.FadeAlpha.Elapsed = PRIMITIVE_TIME();
    element.FadeAlpha.Duration = duration;
    FadingElements.push_back(element);
}

void GAME_ANIMATED_BUTTON_MANAGER::Reset()
{
    for (GAME_ROLLING_VISUAL_CUE_ELEMENT &element : FadingElements)
    {
        element.Fading = false;
        element.FadeAlpha = VARIABLE_BLENDED_REAL(1.0f);
        ReleaseGlyph(element);
    }
    FadingElements.clear();
}

void GAME_ANIMATED_BUTTON_MANAGER::Update(const PRIMITIVE_TIME &step)
{
    for (size_t index = 0; index < FadingElements.size();)
    {
        GAME_ROLLING_VISUAL_CUE_ELEMENT &element = FadingElements[index];
        if (element.Fading)
        {
            element.FadeAlpha.Age(step);
            // A zero duration counts as already ended, so the glyph is hidden and released in this
            // same update.
            const bool it_runs = element.FadeAlpha.Duration.GetSecondCount() != 0.0f &&
                                 element.FadeAlpha.Elapsed < element.FadeAlpha.Duration;
            const REAL32 alpha = element.FadeAlpha.GetValue();
            if (it_runs)
            {
                if (DISPLAY_TEXT_BOX *glyph = element.DisplayPanel.Get())
                {
                    glyph->InterfaceText->SetModulateColor(MATH_VECTOR_4(1.0f, 1.0f, 1.0f, alpha));
                    glyph->ItIsVisible = true;
                }
            }
            else
                element.Fading = false;
        }
        if (element.Fading)
        {
            ++index;
            continue;
        }
        if (DISPLAY_TEXT_BOX *glyph = element.DisplayPanel.Get())
            glyph->ItIsVisible = false;
        ReleaseGlyph(element);
        // The erase moves the next element into this slot, so the index stays put. It also
        // invalidates the element reference, which is why the glyph is hidden and released first.
        FadingElements.erase(FadingElements.begin() + std::ptrdiff_t(index));
    }
}

void GAME_ANIMATED_BUTTON_MANAGER::ReleaseGlyph(GAME_ROLLING_VISUAL_CUE_ELEMENT &element)
{
    if (GAME_HUD_PANEL *hud = static_cast<GAME_HUD_PANEL *>(Panel.Get()))
        hud->ReleaseDisplayPanel(element);
    else
        element.DisplayPanel = nullptr;
}
