/*
 * Lends out a fixed stock of burst objects so that starting one needs no allocation. Initialize
 * fills the slots and has to come first, since without slots StartExplosion finds nothing to
 * start. A started burst moves from its slot to the active list; Update, once it has finished, or
 * Reset moves it back to an empty slot.
 */
#include "COMMON/PRESENTATION/game_button_explosion_manager.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "MEDIA/COMMON/DISPLAY/display_panel.h"

META_DEFINE_CLASS_BUILDER(GAME_BUTTON_EXPLOSION_MANAGER)

void GAME_BUTTON_EXPLOSION_MANAGER::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "GAME_BUTTON_EXPLOSION_MANAGER", sizeof(GAME_BUTTON_EXPLOSION_MANAGER),
                        META_OBJECT::GetStaticMetaType());
}

void GAME_BUTTON_EXPLOSION_MANAGER::Initialize(GAME_HUD_PANEL &hud, const MATH_VECTOR_2 &half_size,
                                               INT32 count)
{
    // Running bursts must be back in their slots before assign drops the old references, or their
    // controls would not be released.
    ReleaseAll();
    FreeExplosions.assign(size_t(count), COUNTED_REF_TO_<GAME_BUTTON_EXPLOSION>());
    for (COUNTED_REF_TO_<GAME_BUTTON_EXPLOSION> &slot : FreeExplosions)
    {
        slot = new GAME_BUTTON_EXPLOSION;
        slot->Initialize(hud, half_size);
        if (!slot->Panel.IsNull())
            slot->Panel->ItIsVisible = false;
    }
}

COUNTED_REF_TO_<GAME_BUTTON_EXPLOSION> GAME_BUTTON_EXPLOSION_MANAGER::TakeExplosion()
{
    for (COUNTED_REF_TO_<GAME_BUTTON_EXPLOSION> &slot : FreeExplosions)
        if (!slot.IsNull())
        {
            COUNTED_REF_TO_<GAME_BUTTON_EXPLOSION> explosion = slot;
            // The empty slot marks the burst as taken, while the local reference keeps it alive
            // for the caller.
            slot = nullptr;
            return explosion;
        }
    return COUNTED_REF_TO_<GAME_BUTTON_EXPLOSION>();
}

void GAME_BUTTON_EXPLOSION_MANAGER::ReturnExplosion(GAME_BUTTON_EXPLOSION &explosion)
{
    for (COUNTED_REF_TO_<GAME_BUTTON_EXPLOSION> &slot : FreeExplosions)
        if (slot.IsNull())
        {
            slot = &explosion;
            return;
        }
}

void GAME_BUTTON_EXPLOSION_MANAGER::StartExplosion(const MATH_VECTOR_2 &point, bool it_fades)
{
    const COUNTED_REF_TO_<GAME_BUTTON_EXPLOSION> explosion = TakeExplosion();
    if (explosion.IsNull())
        return;
    explosion->Start(point, it_fades, !it_fades);
    if (!explosion->Panel.IsNull())
        explosion->Panel->ItIsVisible = true;
    ActiveExplosions.push_back(explosion);
}

void GAME_BUTTON_EXPLOSION_MANAGER::Update(const PRIMITIVE_TIME &step)
{
    // The index moves on only past a burst still running. When the second of three finishes, erase
    // shifts the third to index 1, which is looked at next.
    for (size_t index = 0; index < ActiveExplosions.size();)
    {
        GAME_BUTTON_EXPLOSION &explosion = *ActiveExplosions[index];
        explosion.Update(step);
        if (!explosion.IsFinished())
        {
            ++index;
            continue;
        }
        if (!explosion.Panel.IsNull())
            explosion.Panel->ItIsVisible = false;
        // The slot takes its reference before erase drops the list's own, so the burst is never
        // without an owner.
        ReturnExplosion(explosion);
        ActiveExplosions.erase(ActiveExplosions.begin() + std::ptrdiff_t(index));
    }
}

void GAME_BUTTON_EXPLOSION_MANAGER::Reset()
{
    for (COUNTED_REF_TO_<GAME_BUTTON_EXPLOSION> &explosion : ActiveExplosions)
    {
        if (!explosion->Panel.IsNull())
            explosion->Panel->ItIsVisible = false;
        ReturnExplosion(*explosion);
    }
    ActiveExplosions.clear();
}

void GAME_BUTTON_EXPLOSION_MANAGER::ReleaseAll()
{
    Reset();
    // A slot still empty after Reset belongs to a burst taken through TakeExplosion and not
    // returned, so it is skipped.
    for (COUNTED_REF_TO_<GAME_BUTTON_EXPLOSION> &slot : FreeExplosions)
        if (!slot.IsNull())
            slot->ReleaseControls();
}

INT32 GAME_BUTTON_EXPLOSION_MANAGER::GetFreeCount() const
{
    INT32 count = 0;
    for (const COUNTED_REF_TO_<GAME_BUTTON_EXPLOSION> &slot : FreeExplosions)
        count += slot.IsNull() ? 0 : 1;
    return count;
}
