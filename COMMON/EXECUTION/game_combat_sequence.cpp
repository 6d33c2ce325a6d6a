/*
 * Runs a mode's bouts inside a level, from building the arena to taking it down. SetScreen has to
 * come before StartInLevel, because the HUD's view is used there without a null check. BuildArena
 * makes the pair, the referee and the dojo, and CreateCombat then hands them as plain pointers to
 * a combat whose class depends on the kind. Update steps that combat and its observer, and calls
 * virtual hooks when the result has been shown and when the combat is over, so a derived mode can
 * set up another bout. The HUD, the level and the observer are linked to the current combat by
 * CreateCombat and unlinked by ReleaseCombat. EndInLevel releases the combat before the entities
 * and the dojo it was given.
 */
#include "COMMON/EXECUTION/game_combat_sequence.h"

#include "COMMON/EXECUTION/LESSON/game_lesson_combat.h"
#include "COMMON/EXECUTION/game_archive_mount.h"
#include "COMMON/EXECUTION/game_demo_combat.h"
#include "COMMON/EXECUTION/game_level.h"
#include "COMMON/EXECUTION/game_one_player_combat.h"
#include "COMMON/EXECUTION/game_tutorial_combat.h"
#include "COMMON/EXECUTION/game_two_player_combat.h"
#include "COMMON/INFORMATION/game_lesson_dictionary.h"
#include "COMMON/INFORMATION/game_predefined_judoka.h"
#include "COMMON/INFORMATION/game_profile.h"
#include "KERNEL/COMMON/FOREIGN/foreign_argument.h"
#include "KERNEL/COMMON/FOREIGN/foreign_system.h"
#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/PERSISTENT/LOGICAL/persistent_system.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_diagnostic.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"
#include "WORLD/COMMON/VIRTUAL/virtual_region.h"
#include "WORLD/COMMON/VIRTUAL/virtual_sector.h"

#include <cstring>

namespace
{
// The lower-case first name of the roster judoka, the name of his head.
PRIMITIVE_TEXT GetHeadName(INT32 roster_index)
{
    PRIMITIVE_TEXT head_name = GetPredefinedJudokaFirstName(roster_index);
    head_name.ConvertToLowercase();
    return head_name;
}

// The comparison is exact and case-sensitive: "Outdoor" does not match "outdoor".
bool IsNamed(const PRIMITIVE_TEXT &text, const char *name)
{
    return std::strcmp(text.GetCharacters(), name) == 0;
}
} // namespace

const MATH_VECTOR_3 GAME_COMBAT_SEQUENCE::REFEREE_POSITION(-6.0f, 0.0f, -6.0f);

META_DEFINE_CLASS_BUILDER(GAME_COMBAT_SEQUENCE)

void GAME_COMBAT_SEQUENCE::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "GAME_COMBAT_SEQUENCE", sizeof(GAME_COMBAT_SEQUENCE),
                        META_COUNTED_OBJECT::GetStaticMetaType());
}

// StartInLevel reads the kind, the dojo name, the indices and the AI level, so they are configured
// between construction and the start. The screen pointers and the cached roster levels get their
// defaults in the class declaration.
GAME_COMBAT_SEQUENCE::GAME_COMBAT_SEQUENCE()
    : CombatKind(0), JudokaIndices{-1, -1}, AILevel(-1), ItIsFinished(false),
      ItHasHandledResult(false), ItHasPublicStand{false, false}
{
}

GAME_COMBAT_SEQUENCE::~GAME_COMBAT_SEQUENCE()
{
    // Members are destroyed in reverse order of declaration, which would let go of the dojo, the
    // pair and the referee before CurrentCombat. Resetting it here drops the combat while the
    // objects it was handed are still held. Stopping the combat and emptying the level are left to
    // EndInLevel.
    CurrentCombat.Reset();
    CombatObserver.Reset();
}

void GAME_COMBAT_SEQUENCE::SetScreen(GAME_HUD_VIEW &hud_view, GAME_MODE_SERVICES &services)
{
    HudView = &hud_view;
    Services = &services;
}

GAME_PROFILE *GAME_COMBAT_SEQUENCE::FindProfile() const
{
    return Services != nullptr ? Services->FindProfile() : nullptr;
}

// A roster judoka's record is built on first use and kept per player, so CreateJudokaPair and
// GetJudokaName get the same object while the index and the level stay unchanged.
GAME_JUDOKA_CONFIGURATION *GAME_COMBAT_SEQUENCE::GetJudokaConfiguration(INT32 player_index)
{
    if (player_index < 0 || player_index > 1)
        return nullptr;
    const INT32 judoka_index = JudokaIndices[player_index];
    if (judoka_index >= ROSTER_JUDOKA_COUNT)
    {
        // The profile's record is chosen by the player, not by the judoka index: 9 and 10 give the
        // same player the same record. Without a profile the result is null, which callers have to
        // expect.
        GAME_PROFILE *profile = FindProfile();
        return profile != nullptr ? &profile->GetPlayerJudoka(player_index) : nullptr;
    }
    COUNTED_REF_TO_<GAME_JUDOKA_CONFIGURATION> &record = RosterJudokas[player_index];
    const INT32 level = GetRosterProfileLevel(player_index);
    // The null test comes first because the next one reads the record. A changed index or level
    // makes the record stale: if the computer's fighter goes from AI level 1 to 3, the kept level
    // 1 differs from 3 and a new record is made.
    if (record.IsNull() || record->Head != judoka_index || RosterProfileLevels[player_index] != level)
    {
        record = new GAME_JUDOKA_CONFIGURATION;
        record->InitializeFromLevelProfile(judoka_index, level);
        RosterProfileLevels[player_index] = level;
    }
    return record.Get();
}

INT32 GAME_COMBAT_SEQUENCE::GetRosterProfileLevel(INT32 player_index) const
{
    // The AI level's offset and weight scale are in its profile: the computer's fighter wears them.
    if (CombatKind == 0 && player_index == 1 && AILevel >= 0 && AILevel <= 3)
        return AILevel;
    // Player one, the kinds other than 0 and an AI level outside 0 to 3, such as the initial -1,
    // all end here. Kind 0 with AI level 3 gives 3 for player 1 but 2 for player 0.
    return 2;
}

FOREIGN_TEXT GAME_COMBAT_SEQUENCE::GetJudokaName(INT32 player_index)
{
    // A judoka of his own (the profile's, the career's) goes by his name; the roster's records
    // hold none, and their judokas go by the roster's.
    const GAME_JUDOKA_CONFIGURATION *record = GetJudokaConfiguration(player_index);
    FOREIGN_TEXT name;
    if (record != nullptr && record->Name.GetCharacterCount() > 0)
        name.CopyFrom(record->Name);
    else if (JudokaIndices[player_index] >= 0 && JudokaIndices[player_index] < ROSTER_JUDOKA_COUNT)
        name = GetPredefinedJudokaName(JudokaIndices[player_index]);
    // The name stays empty when the record has none and the index lies outside the roster, as for
    // a profile judoka not yet named.
    return name;
}

FOREIGN_TEXT GAME_COMBAT_SEQUENCE::GetPlayerName(INT32 player_index)
{
    FOREIGN_TEXT name = GetJudokaName(player_index);
    const FOREIGN_SYSTEM *system = FOREIGN_SYSTEM::GetInstance();
    // The names are compared, not the indices, so two different judokas with equal names are told
    // apart as well. An empty name returns early, so two nameless fighters are not labelled by
    // colour.
    if (name.GetCharacterCount() == 0 || system == nullptr || name != GetJudokaName(1 - player_index))
        return name;
    const FOREIGN_TEXT told_apart = system->GetTranslationWithArgument(
        PRIMITIVE_NAME(player_index == 0 ? "JudokaInWhite" : "JudokaInBlue"),
        FOREIGN_ARGUMENT("player", name));
    // An empty translation falls back to the plain name, so the label is not lost.
    return told_apart.GetCharacterCount() > 0 ? told_apart : name;
}

void GAME_COMBAT_SEQUENCE::StartInLevel(GAME_LEVEL &level)
{
    // The arena comes first: NewCombat passes on whatever dojo, pair and referee exist at that
    // moment. The false flag lets kinds 0, 1 and 5 keep their camera path.
    BuildArena(level, true);
    CreateCombat(CombatKind, PRIMITIVE_TIME(UNLIMITED_DURATION), false);
}

void GAME_COMBAT_SEQUENCE::BuildArena(GAME_LEVEL &level, bool it_has_referee)
{
    // CreateCombat and ReleaseCombat reach the level through this link, so it is set before any
    // combat is made.
    Level = &level;
    // A mode started again must clear this flag, or Update would skip the combat and go on asking
    // for the finished panel.
    ItIsFinished = false;
    HudView->SetRoundTextsVisible(false);
    CreateJudokaPair(level);
    if (it_has_referee)
        CreateReferee(level);
    LoadDojo(DojoName, level);
}

void GAME_COMBAT_SEQUENCE::CreateJudokaPair(GAME_LEVEL &level)
{
    GAME_JUDOKA_CONFIGURATION *record_table[2] = {};
    PRIMITIVE_TEXT head_name_table[2];
    for (INT32 player_index = 0; player_index < 2; ++player_index)
    {
        // The record is null for a profile index without a profile; that fighter's head name then
        // stays empty. The head comes from the record's Head, since a profile judoka's own index
        // lies beyond the roster.
        record_table[player_index] = GetJudokaConfiguration(player_index);
        if (record_table[player_index] != nullptr)
            head_name_table[player_index] = GetHeadName(record_table[player_index]->Head);
    }
    JudokaPair = NewJudokaPair(record_table[0], record_table[1], head_name_table[0], head_name_table[1]);
    // NewJudokaPair can be overridden; a null pair leaves the level and the HUD untouched, and the
    // combat is then handed a null pair.
    if (JudokaPair.IsNull())
        return;
    JudokaPair->SetPosition(MATH_VECTOR_3(0.0f, 0.0f, 0.0f));
    level.AddEntity(JudokaPair.Get());
    HudView->SetJudokaPair(JudokaPair.Get());
    for (INT32 player_index = 0; player_index < 2; ++player_index)
    {
        // The record is put in place before the body is dressed.
        JudokaPair->JudokaConfigurations[player_index] = record_table[player_index];
        JudokaPair->DressBody(player_index);
    }
}

COUNTED_REF_TO_<GAME_JUDOKA_PAIR> GAME_COMBAT_SEQUENCE::NewJudokaPair(GAME_JUDOKA_CONFIGURATION *judoka_0,
                                                                      GAME_JUDOKA_CONFIGURATION *judoka_1,
                                                                      const PRIMITIVE_TEXT &head_name_0,
                                                                      const PRIMITIVE_TEXT &head_name_1)
{
    COUNTED_REF_TO_<GAME_JUDOKA_PAIR> pair(new GAME_JUDOKA_PAIR(judoka_0, judoka_1));
    pair->Initialize(head_name_0, head_name_1);
    return pair;
}

void GAME_COMBAT_SEQUENCE::CreateReferee(GAME_LEVEL &level)
{
    Referee = NewReferee();
    if (Referee.IsNull())
        return;
    Referee->SetPosition(REFEREE_POSITION);
    level.AddEntity(Referee.Get());
}

COUNTED_REF_TO_<GAME_REFEREE> GAME_COMBAT_SEQUENCE::NewReferee()
{
    return COUNTED_REF_TO_<GAME_REFEREE>(new GAME_REFEREE(PRIMITIVE_NAME("referee_entity")));
}

COUNTED_REF_TO_<GAME_COMBAT> GAME_COMBAT_SEQUENCE::NewCombat(INT32 kind, const PRIMITIVE_TIME &duration)
{
    // These pointers may be null, for example the referee when BuildArena was told to leave him
    // out.
    GAME_DOJO *dojo = Dojo.Get();
    GAME_JUDOKA_PAIR *pair = JudokaPair.Get();
    switch (kind)
    {
    case 0:
        return COUNTED_REF_TO_<GAME_COMBAT>(
            new GAME_ONE_PLAYER_COMBAT(*HudView, *Services, dojo, pair, Referee.Get(), duration, AILevel));
    case 1:
        return COUNTED_REF_TO_<GAME_COMBAT>(
            new GAME_TWO_PLAYER_COMBAT(*HudView, *Services, dojo, pair, Referee.Get(), duration));
    case 2:
        return COUNTED_REF_TO_<GAME_COMBAT>(
            new GAME_LESSON_COMBAT(*HudView, *Services, dojo, pair, Referee.Get(), duration, AILevel));
    // Kinds 3 and 4 share one class, and its constructor takes no referee.
    case 3:
    case 4:
        return COUNTED_REF_TO_<GAME_COMBAT>(
            new GAME_TUTORIAL_COMBAT(*HudView, *Services, dojo, pair, duration, AILevel));
    case 5:
        return COUNTED_REF_TO_<GAME_COMBAT>(
            new GAME_DEMO_COMBAT(*HudView, *Services, dojo, pair, Referee.Get(), duration, AILevel));
    // The null reference is how CreateCombat learns that the kind is unknown.
    default:
        return COUNTED_REF_TO_<GAME_COMBAT>();
    }
}

void GAME_COMBAT_SEQUENCE::CreateCombat(INT32 kind, const PRIMITIVE_TIME &duration, bool it_skips_intro)
{
    // The combat is made before any member or link changes, so an unknown kind leaves the current
    // combat running as it was.
    COUNTED_REF_TO_<GAME_COMBAT> combat = NewCombat(kind, duration);
    if (combat.IsNull())
    {
        RAISE_ERROR(PRIMITIVE_DATA_ERROR, "no such combat kind");
        return;
    }
    CurrentCombat = combat;
    // Update reports a result once per combat; clearing the flag lets the new combat report its
    // own.
    ItHasHandledResult = false;
    GAME_HUD_VIEW &hud = *HudView;
    hud.SetCombat(combat.Get());
    combat->SetLevel(Level.Get());
    if (GAME_LEVEL *level = Level.Get())
        level->SetCurrentCombat(combat.Get());
    // The observer exists only if LoadDojo made one, which it does not for lessons.
    if (!CombatObserver.IsNull())
        CombatObserver->SetCombat(combat.Get());
    for (INT32 player_index = 0; player_index < 2; ++player_index)
        combat->JudokaIndices[player_index] = JudokaIndices[player_index];
    const FOREIGN_TEXT player_one_name = GetPlayerName(0);
    const FOREIGN_TEXT player_two_name = GetPlayerName(1);
    combat->SetPlayerNames(player_one_name, player_two_name);
    hud.SetPlayerNames(player_one_name, player_two_name);
    // CompetitionName is a key into the lesson dictionary, not the text to show; an empty key
    // leaves the combat's text alone.
    if (!CompetitionName.IsEmpty())
        combat->CompetitionText.CopyFrom(GAME_LESSON_DICTIONARY::GetInstance().GetText(CompetitionName));
    // Start comes after the links, indices, names and competition text, so the combat has them all
    // when it begins.
    combat->Start();
    // The condition covers all three comparisons. Kind 0 with a false flag gives false and keeps
    // the camera path, while kind 2 with the same flag gives true.
    combat->ItSkipsCameraPath = kind == 0 || kind == 1 || kind == 5 ? it_skips_intro : true;
}

void GAME_COMBAT_SEQUENCE::ReleaseCombat()
{
    // Without a combat nothing is touched, not even the HUD's scores, so a second call has no
    // effect.
    if (CurrentCombat.IsNull())
        return;
    // The combat is stopped while the HUD, the level and the observer are still linked to it.
    CurrentCombat->Stop();
    GAME_HUD_VIEW &hud = *HudView;
    hud.SetCombat(nullptr);
    // The level may already run another combat, and that link must not be cleared.
    if (GAME_LEVEL *level = Level.Get())
        if (level->GetCurrentCombat() == CurrentCombat.Get())
            level->SetCurrentCombat(nullptr);
    if (!CombatObserver.IsNull())
        CombatObserver->SetCombat(nullptr);
    CurrentCombat.Reset();
    hud.ResetScores();
}

void GAME_COMBAT_SEQUENCE::SetScoringLevel(INT32 level)
{
    // The level is not stored in the mode: without a combat it is dropped, and a later combat has
    // to be given it again.
    if (!CurrentCombat.IsNull())
        CurrentCombat->SetScoringLevel(level);
}

void GAME_COMBAT_SEQUENCE::Update(const PRIMITIVE_TIME &step,
                                  GAME_MODE_SERVICES::MENU_SEQUENCE *menu_sequence)
{
    GAME_COMBAT *combat = CurrentCombat.Get();
    if (combat != nullptr && combat->IsFinished())
    {
        // PrepareNextCombat returns true to carry on with a new current combat. The base version
        // returns false, which ends the mode after one bout.
        if (!PrepareNextCombat())
            ItIsFinished = true;
    }
    else if (combat != nullptr && combat->ItHasShownWinner && !ItHasHandledResult)
    {
        // The flag is set before the hook runs, so if OnCombatEnded creates another combat, the
        // cleared flag from CreateCombat survives.
        ItHasHandledResult = true;
        OnCombatEnded();
    }
    if (!ItIsFinished)
    {
        // The pointer is fetched again because the hooks above may have replaced the combat; a new
        // one gets its first update in this same step.
        if (GAME_COMBAT *running_combat = CurrentCombat.Get())
            running_combat->Update(step);
        if (!CombatObserver.IsNull())
            CombatObserver->Update(step);
    }
    // The HUD's screen fade runs while the HUD is hidden too: the bout's end waits for it.
    HudView->Update(step);
    // The request is repeated on each update while the mode stays finished and a menu sequence is
    // given.
    if (ItIsFinished && menu_sequence != nullptr)
        menu_sequence->RequestPanel(GetFinishedPanel());
}

void GAME_COMBAT_SEQUENCE::EndInLevel(GAME_LEVEL &level)
{
    Services->ClearPausePanelLists();
    // The combat goes first, as it was handed the referee, the pair and the dojo removed below.
    ReleaseCombat();
    RemoveReferee(level);
    RemoveJudokaPair(level);
    UnloadDojo(level);
    HudView->Hide();
}

void GAME_COMBAT_SEQUENCE::RemoveJudokaPair(GAME_LEVEL &level)
{
    // The entity leaves the level before the reference is dropped, since the call needs the
    // pointer.
    if (!JudokaPair.IsNull())
        level.RemoveEntity(JudokaPair.Get());
    JudokaPair.Reset();
    HudView->SetJudokaPair(nullptr);
}

void GAME_COMBAT_SEQUENCE::RemoveReferee(GAME_LEVEL &level)
{
    if (!Referee.IsNull())
        level.RemoveEntity(Referee.Get());
    Referee.Reset();
}

PRIMITIVE_TEXT GAME_COMBAT_SEQUENCE::GetDojoSoundBankName(const PRIMITIVE_TEXT &dojo_name)
{
    // The outdoor dojo shares the traditional bank. "world_championship" gives
    // "combat_world_championship", and any name not tested here falls through to
    // "combat_championship".
    if (IsNamed(dojo_name, "outdoor"))
        return PRIMITIVE_TEXT("combat_traditional");
    if (IsNamed(dojo_name, "traditional") || IsNamed(dojo_name, "world_championship"))
    {
        PRIMITIVE_TEXT bank_name("combat_");
        bank_name.Append(dojo_name);
        return bank_name;
    }
    return PRIMITIVE_TEXT("combat_championship");
}

PRIMITIVE_TEXT GAME_COMBAT_SEQUENCE::GetDojoSoundArchiveName(const PRIMITIVE_TEXT &dojo_name)
{
    PRIMITIVE_TEXT archive_name = GetDojoSoundBankName(dojo_name);
    archive_name.Append("_sounds.pak");
    return archive_name;
}

// Loading and unloading derive the archive from the same dojo name, so "outdoor" mounts and later
// unmounts "combat_traditional_sounds.pak".
void GAME_COMBAT_SEQUENCE::LoadDojoSounds(const PRIMITIVE_TEXT &dojo_name, bool it_loads)
{
    const PRIMITIVE_TEXT bank_name = GetDojoSoundBankName(dojo_name);
    const PRIMITIVE_TEXT archive_name = GetDojoSoundArchiveName(dojo_name);
    PERSISTENT_SYSTEM &system = PERSISTENT_SYSTEM::GetInstance();
    const bool it_has_archive = system.HasInputFile(archive_name);
    if (!it_loads)
    {
        if (it_has_archive)
            system.UnmountArchive(PERSISTENT_FILE_PATH(archive_name.GetCharacters()));
        return;
    }
    // A missing archive does not stop the load: the bank is still activated by name.
    if (it_has_archive)
        system.MountFirstEnabledInputArchive(PERSISTENT_FILE_PATH(archive_name.GetCharacters()), false);
    if (Services != nullptr)
        Services->ActivateSoundBank(PRIMITIVE_NAME(bank_name));
}

void GAME_COMBAT_SEQUENCE::LoadDojo(const PRIMITIVE_TEXT &dojo_name, GAME_LEVEL &level)
{
    LogFormat("############# dojo_name = %s\n", dojo_name.GetCharacters());
    LoadDojoSounds(dojo_name, true);
    Dojo = new GAME_DOJO;
    // The name is kept as given because UnloadDojo derives the sound archive from it.
    Dojo->Name = dojo_name;

    // For "outdoor" the sources are "outdoor_dojo.pak", "outdoor_dojo_flattened.pak" and the
    // folder "PC\DOJO\OUTDOOR\".
    PRIMITIVE_TEXT lower_name(dojo_name);
    lower_name.ConvertToLowercase();
    PRIMITIVE_TEXT upper_name(dojo_name);
    upper_name.ConvertToUppercase();
    PRIMITIVE_TEXT archive_name(lower_name);
    archive_name.Append("_dojo.pak");
    PRIMITIVE_TEXT flattened_name(lower_name);
    flattened_name.Append("_dojo_flattened.pak");
    PRIMITIVE_TEXT directory_name("PC\\DOJO\\");
    directory_name.Append(upper_name);
    directory_name.Append("\\");

    PERSISTENT_SYSTEM &system = PERSISTENT_SYSTEM::GetInstance();
    const PRIMITIVE_TEXT mounted_archive =
        MountArchiveFlattenedFirst(flattened_name, archive_name, false, true);
    // An empty name means no archive was mounted. The folder is the fallback for that case, but
    // not while an error is pending.
    const bool it_reads_directory = mounted_archive.GetCharacterCount() == 0 && !IsErrorPending();
    if (it_reads_directory)
        system.MountLastEnabledInputDirectory(PERSISTENT_DIRECTORY_PATH(directory_name.GetCharacters()));

    PRIMITIVE_TEXT region_name(dojo_name);
    region_name.Append("_dojo");
    Dojo->AddRegion(region_name);
    for (INT32 index = 0; index < 2; ++index)
    {
        PRIMITIVE_TEXT stand_name(region_name);
        stand_name.Append(index == 0 ? "_public0" : "_public1");
        PRIMITIVE_TEXT stand_file_name(stand_name);
        stand_file_name.Append("_graphic_region.bin");
        // The test has to run while the archive or folder is mounted. For "outdoor" the first
        // stand needs "outdoor_dojo_public0_graphic_region.bin"; a dojo may have both stands, one
        // or none.
        ItHasPublicStand[index] = system.HasInputFile(stand_file_name);
        if (!ItHasPublicStand[index])
            continue;
        PublicStands[index] = new VIRTUAL_SECTOR;
        PublicStands[index]->AddRegion(stand_name);
    }

    // The regions have been added by now, so the one source mounted above is unmounted again,
    // whichever it was.
    if (mounted_archive.GetCharacterCount() > 0)
        system.UnmountArchive(PERSISTENT_FILE_PATH(mounted_archive.GetCharacters()));
    else if (it_reads_directory)
        system.UnmountDirectory(PERSISTENT_DIRECTORY_PATH(directory_name.GetCharacters()));

    level.AddSector(Dojo.Get());
    for (INT32 index = 0; index < 2; ++index)
        if (ItHasPublicStand[index])
            level.AddSector(PublicStands[index].Get());

    // The observer is made here, before CreateCombat, which links it to the combat.
    if (!IsLessonMode() && Services != nullptr)
    {
        GAME_MODE_SERVICES::AUDIENCE::STAND_REGION_ARRAY stand_regions;
        for (INT32 index = 0; index < 2; ++index)
        {
            if (!ItHasPublicStand[index])
                continue;
            const VIRTUAL_REGION_REF_ARRAY &region_table = PublicStands[index]->RegionTable;
            // The observer is given plain pointers to the graphic regions of the stands that
            // exist; PublicStands keeps the sectors that hold them.
            for (INT32 region_index = 0; region_index < region_table.GetItemCount(); ++region_index)
                stand_regions.push_back(region_table[region_index]->GraphicRegion.Get());
        }
        CombatObserver = new GAME_COMBAT_OBSERVER;
        CombatObserver->SetDojo(*Services, dojo_name, stand_regions);
    }
}

void GAME_COMBAT_SEQUENCE::UnloadDojo(GAME_LEVEL &level)
{
    if (Dojo.IsNull())
        return;
    // The dojo's name is read here, so this has to come before the dojo is released.
    LoadDojoSounds(Dojo->Name, false);
    level.RemoveSector(Dojo.Get());
    for (INT32 index = 0; index < 2; ++index)
        if (ItHasPublicStand[index])
            level.RemoveSector(PublicStands[index].Get());
    Dojo.Reset();
    CombatObserver.Reset();
}
