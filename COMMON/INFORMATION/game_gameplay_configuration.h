#pragma once

#include "KERNEL/COMMON/META/OBJECT/meta_counted_object.h"
#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_name.h"

class META_STREAM;

// The gameplay options: the button naming, the visual cues, the four career unlocks, the
// default language and the game-speed choice (an index into the speeds 0.5, 0.6, 0.75, 1.0,
// 1.2), with the saved cues and speed index that a game mode restores after overriding them.
// Saved as a 14-byte record: the speed index (32-bit), the button naming, the cues and the four
// unlocks (one byte each) and the default language (32-bit), little-endian.
class GAME_GAMEPLAY_CONFIGURATION : public META_COUNTED_OBJECT
{
public:
    // The number of bytes of the saved record.
    static constexpr INT32 RECORD_BYTE_COUNT = 14;
    // The number of game speeds.
    static constexpr INT32 SPEED_COUNT = 5;
    // The index of the normal speed.
    static constexpr INT32 NORMAL_SPEED_INDEX = 3;

    // Generic buttons, cues on, temple, cues-off and exhibition unlocked, extreme mode locked, no
    // default language (0x80000000), normal speed, saved speed index 0x80000000.
    GAME_GAMEPLAY_CONFIGURATION();

    // Returns the speed factor of a speed index (0 to 4); 1.0, with the check reported, outside.
    static REAL32 GetSpeedFactor(INT32 speed_index);
    // Returns the dictionary label that names a speed index (0 to 4), from "SLOW_MOTION_VERY_SLOW"
    // to "SLOW_MOTION_EXTREME"; the empty name outside.
    static PRIMITIVE_NAME GetSlowMotionName(INT32 speed_index);

    // Makes the language system use the button dictionary "platform_buttons" (console buttons)
    // or "gameplay_buttons", and fills the button code table; the caller reloads the language.
    void ApplyButtonNames() const;
    // Inverts the visual cues and saves the new choice; the caller shows it.
    void ToggleVisualCues();
    // Adds the step to the speed index, wrapping below 0 to 4 and above 4 to 0, and saves it.
    void ChangeSlowMotionSpeed(INT32 step);
    // Sets the speed index to the normal speed.
    void ResetSlowMotionSpeed();
    // Tells whether the speed is the extreme one while extreme mode is locked.
    bool IsSlowMotionLocked() const;
    // Tells whether the cues are off while that is not unlocked.
    bool AreVisualCuesLocked() const;
    // The dictionary label of the speed shown: its name, or "SLOW_MOTION_EXTREME_LOCKED".
    PRIMITIVE_NAME GetSlowMotionLabel() const;
    // The dictionary label of the cues shown: "VISUAL_CUE_ON", "VISUAL_CUE_OFF" or
    // "VISUAL_CUE_OFF_LOCKED".
    PRIMITIVE_NAME GetVisualCuesLabel() const;
    // Clamps the default language to 0..1 and both speed indexes to 0..4.
    void Validate();
    // Takes another configuration's options: its button naming (applied when it differs), its
    // cues (saved), its language and speed indexes; each unlock becomes the OR of both, so none
    // is lost. Answers whether the button naming changed, for the caller to reload the language.
    bool MergeFrom(const GAME_GAMEPLAY_CONFIGURATION &other);
    // Writes the 14-byte record; nothing while an error is pending.
    void Save(META_STREAM &stream) const;
    // Reads the 14-byte record; nothing while an error is pending, and nothing changes when the
    // stream cannot supply it.
    void Load(META_STREAM &stream);

    bool ItUsesPS2Buttons;
    bool ItDisplaysVisualCues;
    bool TempleIsUnlocked;
    bool ExtremeModeIsUnlocked;
    bool CuesOffIsUnlocked;
    bool VarekBrannocIsUnlocked;
    // The cues kept while a game mode overrides them.
    bool SavedVisualCues;
    INT32 DefaultLanguage;
    INT32 SlowMotionSpeedPercentageIndex;
    // The speed index kept while a game mode overrides it.
    INT32 SavedSlowMotionSpeedPercentageIndex;

    META_DECLARE_CLASS()
    // Adds the attributes in the order of the saved record.
    static void RegisterMetaMembers(META_TYPE &type);
};
