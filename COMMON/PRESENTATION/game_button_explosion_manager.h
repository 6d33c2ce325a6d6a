#pragma once

#include "COMMON/PRESENTATION/game_button_explosion.h"

#include <vector>

// The pool of button bursts: free bursts wait in their slots (an empty slot is a burst in use),
// started ones run in start order until they finish and go back.
class GAME_BUTTON_EXPLOSION_MANAGER : public META_OBJECT
{
public:
    // Fills the count of slots with new bursts of the half size, their panels hidden.
    void Initialize(GAME_HUD_PANEL &hud, const MATH_VECTOR_2 &half_size, INT32 count);
    // Removes and returns the first free burst; null when every burst is in use.
    COUNTED_REF_TO_<GAME_BUTTON_EXPLOSION> TakeExplosion();
    // Puts the burst in the first empty slot; dropped when there is none.
    void ReturnExplosion(GAME_BUTTON_EXPLOSION &explosion);
    // Starts a free burst at the point (pixels) and shows it: played at full size, or, fading,
    // shrinking on its first frame. Nothing when none is free.
    void StartExplosion(const MATH_VECTOR_2 &point, bool it_fades);
    // Moves every running burst on by the step; a finished one is hidden and goes back.
    void Update(const PRIMITIVE_TIME &step);
    // Hides every running burst and sends it back.
    void Reset();
    // Resets, then drops every burst's flip-book and panel.
    void ReleaseAll();
    // Returns the running bursts, and the free ones.
    INT32 GetActiveCount() const { return INT32(ActiveExplosions.size()); }
    INT32 GetFreeCount() const;
    // Returns the running burst of the index, in start order.
    GAME_BUTTON_EXPLOSION &GetActiveExplosion(INT32 index) const { return *ActiveExplosions[size_t(index)]; }

    META_DECLARE_CLASS()

private:
    std::vector<COUNTED_REF_TO_<GAME_BUTTON_EXPLOSION>> FreeExplosions;
    std::vector<COUNTED_REF_TO_<GAME_BUTTON_EXPLOSION>> ActiveExplosions;
};
