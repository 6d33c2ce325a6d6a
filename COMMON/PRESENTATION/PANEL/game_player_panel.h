#pragma once

#include "COMMON/PRESENTATION/PANEL/game_panel.h"
#include "KERNEL/COMMON/FOREIGN/foreign_text.h"

class GAME_JOYPAD;
class GAME_JUDOKA_CONFIGURATION;

// The portrait board the judoka selection screens share: one picture per judoka index (0 the
// random judoka, 1 to 9 the built-in ones, 9 the star, 10 and 11 the profile's two judokas),
// player one's index, whether the star may be chosen, and two blinking glows the screens put
// around the chosen portraits. Only ever a base.
class GAME_PLAYER_PANEL : public GAME_PANEL
{
public:
    // The random judoka, the star judoka, the profile's first judoka and the number of indices.
    static constexpr INT32 RANDOM_JUDOKA_INDEX = 0;
    static constexpr INT32 STAR_JUDOKA_INDEX = 9;
    static constexpr INT32 FIRST_PROFILE_JUDOKA_INDEX = 10;
    static constexpr INT32 JUDOKA_INDEX_COUNT = 12;
    // The ends of a glow's blink and the seconds of one leg.
    static constexpr REAL32 GLOW_LOW = 0.2f;
    static constexpr REAL32 GLOW_HIGH = 1.0f;
    static constexpr REAL32 GLOW_LEG_DURATION = 0.65f;
    // The pixels a marker stands beyond its portrait on every side.
    static constexpr REAL32 MARKER_MARGIN = 10.0f;

    // One glow's blink: the value at the start and at the end of the leg, the seconds spent in
    // it, and its length (0: the ends swap every frame).
    struct GLOW
    {
        REAL32 GlowFrom = 0.0f;
        REAL32 GlowTo = 0.0f;
        REAL32 GlowTime = 0.0f;
        REAL32 GlowDuration = 0.0f;

        // Adds the seconds; at the leg's end (or with no length, or equal ends) the ends swap
        // and the time restarts.
        void Advance(REAL32 time_step);
        // The value at the time spent in the leg.
        REAL32 GetValue() const;
    };

    // Player one on the random judoka, the star free, both glows still.
    GAME_PLAYER_PANEL() = default;

    // The base Load; then the star's lock from the gameplay options, every portrait 0 to 9 shown
    // with its picture, and both glows set to blink.
    void Load(GAME_MENU_SEQUENCE *menu_sequence) override;
    // The base step, then the glows.
    void Update() override;
    // Advances both glows by the frame clock's step; the screens add their glow controls.
    virtual void AnimateGlows();

    // Puts the marker on the portrait of the index, MARKER_MARGIN beyond it on every side;
    // nothing when either is missing.
    void PlaceMarkerOnPortrait(INT32 judoka_index, DISPLAY_CONTROL *marker) const;
    // Writes the judoka's name into player one's or the second player's name text and puts the
    // marker on the portrait.
    void ShowSelectedJudoka(INT32 judoka_index, bool it_is_second_player, DISPLAY_CONTROL *marker) const;
    // Writes the judoka's characteristics into the text: nothing for the random judoka or an
    // unused profile slot, a built-in judoka's dictionary marks, a profile judoka's levels in the
    // marks template.
    void ShowJudokaStatistics(INT32 judoka_index, const char *text_name) const;

    // The index moved by the delta (+1 or -1), past the star while it is locked, 12 wrapping to 0
    // and -1 to 11.
    static INT32 MoveJudokaIndex(INT32 judoka_index, INT32 delta, bool star_is_locked);
    // The judoka's shown name: the random judoka's for 0 and an unused profile slot, the profile
    // judoka's own, or the built-in judoka's.
    static FOREIGN_TEXT GetJudokaName(INT32 judoka_index);
    // The profile's judoka of the index (10 or 11); null without a running application or for
    // another index.
    static GAME_JUDOKA_CONFIGURATION *GetProfileJudoka(INT32 judoka_index);
    // Tells whether the index names a profile slot that holds no judoka of its own.
    static bool IsUnusedProfileJudoka(INT32 judoka_index);
    // Writes the judoka's six characteristic levels into the marks template: group c's four
    // characters at 6c become '1' for each level reached; false, the text left, when the
    // template is shorter than the six groups.
    static bool WriteLevelMarks(FOREIGN_TEXT &text, const GAME_JUDOKA_CONFIGURATION &judoka);

    INT32 GetPlayerOneIndex() const { return PlayerOneIndex; }
    bool IsStarJudokaLocked() const { return StarJudokaLocked; }
    const GLOW &GetPlayerOneGlow() const { return PlayerOneGlow; }
    const GLOW &GetSecondGlow() const { return SecondGlow; }

    META_DECLARE_CLASS()

protected:
    // The direction pushed on the pad's menu left or right: -1, +1, or 0 for none.
    static INT32 GetPushedDirection(GAME_JOYPAD &joypad);
    // Writes the settings that ask the profile screen to load a judoka into a profile slot, the
    // screen of the index coming back after it, then asks for that screen.
    static void RequestProfileLoading(GAME_MENU_SEQUENCE &menu_sequence, INT32 return_panel_index,
                                      INT32 player_index, INT32 joypad_index, INT32 judoka_index);
    // Shows the glow's value on the glow panel of the name and puts it on the portrait.
    void ShowGlow(const char *glow_name, const GLOW &glow, INT32 judoka_index, bool it_is_shown) const;

    // Player one's index, copied from and stored back to the screen's menu setting.
    INT32 PlayerOneIndex = 0;
    bool StarJudokaLocked = false;
    GLOW PlayerOneGlow;
    GLOW SecondGlow;
};
