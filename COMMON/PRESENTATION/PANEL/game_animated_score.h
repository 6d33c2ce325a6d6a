#pragma once

#include "KERNEL/COMMON/META/OBJECT/meta_object.h"

// The HUD's animated score: the display that plays a scored level, run until it is finished.
// Its drawing grows from this one.
class GAME_ANIMATED_SCORE : public META_OBJECT
{
public:
    // No level (0), not finished.
    GAME_ANIMATED_SCORE() : ScoreLevel(0), ItIsFinished(false) {}

    // Sets the scoring level the display plays.
    virtual void SetScoreLevel(INT32 level) { ScoreLevel = level; }
    // Returns the scoring level.
    INT32 GetScoreLevel() const { return ScoreLevel; }
    // Ends the display at once.
    virtual void Finish() { ItIsFinished = true; }
    // Tells whether the display has ended.
    bool IsFinished() const { return ItIsFinished; }

    META_DECLARE_CLASS()

private:
    INT32 ScoreLevel;
    bool ItIsFinished;
};
