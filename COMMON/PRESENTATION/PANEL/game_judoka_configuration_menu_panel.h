#pragma once

#include "COMMON/EXECUTION/game_menu_panel_index.h"
#include "COMMON/INFORMATION/game_combat_technique_index.h"
#include "COMMON/PRESENTATION/PANEL/game_panel.h"
#include "COMMON/PRESENTATION/PANEL/game_technique_picture.h"
#include "MEDIA/COMMON/GRAPHIC/TEXTURE/graphic_animated_texture.h"

class GAME_JUDOKA_CONFIGURATION;

// The career screen on which the career judoka spends what his career earned: free
// characteristic points, free technique points and experience. The left column shows the six
// characteristics with their level marks and the price of their next level, the right one the
// technique list around the selected technique with its level, price, perform and resist values,
// command and animated picture. Purchases change a working copy; the copy goes back to the
// judoka only when the player leaves for the championship selection (MenuX, once no free point
// remains) or for the save screen (MenuY). "tech.pak" stays mounted while the screen lives.
class GAME_JUDOKA_CONFIGURATION_MENU_PANEL : public GAME_PANEL
{
public:
    static constexpr INT32 PANEL_INDEX = GAME_MENU_PANEL_INDEX_JudokaConfiguration;
    // The positions of the technique list.
    static constexpr INT32 TECHNIQUE_POSITION_COUNT = 37;
    // The highest characteristic and technique levels.
    static constexpr INT32 MAXIMUM_CHARACTERISTIC_LEVEL = 4;
    static constexpr INT32 MAXIMUM_TECHNIQUE_LEVEL = 3;

    // Its layout files; mounts "tech.pak".
    GAME_JUDOKA_CONFIGURATION_MENU_PANEL();
    // Releases the picture; unmounts "tech.pak".
    ~GAME_JUDOKA_CONFIGURATION_MENU_PANEL() override;

    // The base Load; the working copy taken from the career judoka and every text drawn.
    void Load(GAME_MENU_SEQUENCE *menu_sequence) override;
    // The base step; the column and the selection follow the directions, the focus forced to
    // the column whose points remain; then player one's MenuX, MenuY or validate; the
    // technique's animation once its first picture has shown half a second.
    void Update() override;
    // Takes the kept characteristic and technique position.
    void OnLoaded() override;
    // Keeps them.
    void OnClosing() override;

    // The judoka the screen works for: the career judoka of the game's profile unless one was
    // given (null gives the profile's back).
    void SetJudoka(GAME_JUDOKA_CONFIGURATION *judoka);

    // The technique at a position of the list; -1 outside it.
    static GAME_COMBAT_TECHNIQUE_INDEX GetTechniqueAtPosition(INT32 position);
    // The level marks: the level as '1' characters, then '0' up to the maximum.
    static PRIMITIVE_TEXT GetLevelMarks(INT32 level, INT32 maximum);
    // The price of the characteristic's, or the technique's, next level from the rules; 0 at
    // the top level.
    static INT32 GetCharacteristicPrice(INT32 level);
    static INT32 GetTechniquePrice(INT32 level);

    // Buys the characteristic's next level: a free point first, else its price in experience;
    // "invalid_action" and nothing bought at the top or without enough experience.
    void BuyCharacteristic(INT32 characteristic);
    // The same for the technique, with free technique points.
    void BuyTechnique(GAME_COMBAT_TECHNIQUE_INDEX technique);
    // Writes the working copy into the judoka and marks it changed.
    void ApplyToJudoka();

    INT32 GetSelectedCharacteristic() const { return SelectedCharacteristic; }
    INT32 GetSelectedTechniquePosition() const { return SelectedTechniquePosition; }
    GAME_COMBAT_TECHNIQUE_INDEX GetSelectedTechnique() const { return SelectedTechnique; }
    bool CharacteristicColumnHasFocus() const { return ItIsCharacteristicColumnFocused; }
    INT32 GetExperienceToSpend() const { return ExperienceToSpend; }
    INT32 GetFreeCharacteristicPoints() const { return FreeCharacteristicPoints; }
    INT32 GetFreeTechniquePoints() const { return FreeTechniquePoints; }
    // The working level of a characteristic (0 to 5) or technique.
    INT32 GetCharacteristicLevel(INT32 characteristic) const;
    INT32 GetTechniqueLevel(GAME_COMBAT_TECHNIQUE_INDEX technique) const;
    // The technique's picture; null when it has none.
    GRAPHIC_ANIMATED_TEXTURE *GetTechniqueAnimation() const { return TechniqueAnimation.Get(); }
    bool IsTechniqueAnimationPlayed() const { return TechniqueAnimationPlayed; }

    META_DECLARE_CLASS()

private:
    // The judoka the screen works for; null when there is none.
    GAME_JUDOKA_CONFIGURATION *FindJudoka() const;
    // Writes the text into the text box of the name; nothing when absent.
    void ShowText(const PRIMITIVE_TEXT &name, const FOREIGN_TEXT &text) const;
    void ShowText(const PRIMITIVE_TEXT &name, const char *text) const;
    // What can be spent: technique points, else characteristic points, else experience.
    void ShowExperience() const;
    // The characteristic's marks and price.
    void ShowCharacteristic(INT32 characteristic) const;
    // The three technique lines around the selection.
    void ShowTechniqueLines() const;
    // The selected technique's values, picture, command and lines.
    void ShowTechniqueDetails();
    // A new picture of the selected technique: its first picture, or its animation.
    void ShowTechniquePicture(bool it_is_animated);
    // Colours the selected characteristic's caption and the selected technique's line after
    // the focus.
    void ShowFocus() const;
    // Raises the level by one for a free point, else for the price in experience, and shows
    // what can be spent; "invalid_action" and false at the maximum or short of experience.
    bool BuyLevel(INT32 &level, INT32 maximum, INT32 &free_points, INT32 price);
    // Plays the boost sound of the level.
    static void PlayBoostSound(INT32 level);
    // Moves the selection of the focused column by the step (-1 up, +1 down).
    void MoveSelection(INT32 step);

    GAME_TECHNIQUE_ARCHIVE_MOUNT TechniqueArchive;
    COUNTED_REF_TO_<GAME_JUDOKA_CONFIGURATION> Judoka;
    INT32 SelectedCharacteristic = 0;
    INT32 SelectedTechniquePosition = 0;
    INT32 ExperienceToSpend = 0;
    INT32 FreeCharacteristicPoints = 0;
    INT32 FreeTechniquePoints = 0;
    GAME_COMBAT_TECHNIQUE_INDEX SelectedTechnique = 0;
    bool ItIsCharacteristicColumnFocused = true;
    bool TechniqueAnimationPlayed = false;
    // Six characteristic levels, then the 42 technique levels.
    INT32 WorkingLevels[6 + GAME_COMBAT_TECHNIQUE_COUNT] = {};
    COUNTED_REF_TO_<GRAPHIC_ANIMATED_TEXTURE> TechniqueAnimation;
    REAL32 TechniqueAnimationTimer = 0.0f;
    // The layout's own picture, shown for a technique without pictures.
    PRIMITIVE_TEXT LayoutPictureName;
};
