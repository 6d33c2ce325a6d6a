#pragma once

#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_text.h"
#include "TOOLS/DATA/CHECKER/data_texture_checker.h"

#include <map>
#include <string>
#include <vector>

class DATA_PACK_LIST;
class DATA_PENDING_LIST;
class DATA_REPORT;
class DATA_SOURCES;
struct DATA_PACK;

// Checks a run folder against what the data folder makes, reading it as the game does: from
// inside the folder, the installed files tested as the start-up tests them, the folders and
// archives mounted as the game application mounts them, every entry read back through the file
// system. Leaves the current directory, the mounts and the save directory as it found them.
class DATA_RUN_CHECKER
{
public:
    // The checker of a run folder (a physical path), which the sources describe.
    DATA_RUN_CHECKER(const PRIMITIVE_TEXT &run_folder_path, const DATA_SOURCES &sources);

    // Reports every fault: an installed file missing and not pending, or pending and present;
    // a file of the PC folder that packs.txt does not make, or one it makes that is missing or
    // differs; an archive whose table is not the one packs.txt gives; a logical file name found
    // twice across the PC folder and the archives; a file the game must never find; a failed
    // mount; a start-up archive that adds files; an entry that does not read back equal to its
    // staged file; a dictionary that does not load as the label table says (DATA_DICTIONARY_
    // CHECKER); a configuration file that does not read as keys.txt says (DATA_CONFIGURATION_
    // CHECKER); technique data that the game's loaders do not read as the technique table says
    // (DATA_TECHNIQUE_CHECKER); a motion list that the motion table does not load as the motions
    // say (DATA_MOTION_CHECKER); a motion that does not read as judo, sample by sample, by its
    // phases, or across the graph's states (DATA_MOTION_JUDO_CHECKER); a font that the game's pool does not
    // read as baked, lacks a glyph of a text or measures otherwise than its pixels (DATA_FONT_CHECKER); a
    // texture that does not read back as its recipe draws it, or a texture the code asks for that the game
    // does not find as it should (DATA_TEXTURE_CHECKER); an effect file that does
    // not compile through the engine's effect (DATA_EFFECT_CHECKER); an interface layout that
    // breaks the layout reader's rules or lacks a control the code names (DATA_LAYOUT_CHECKER);
    // a text of any language that does not fit where it is shown (DATA_TEXT_FIT_CHECKER);
    // when the game finds
    // "state_chart.txt", a pair-state graph or training paths that the game's readers do not read whole
    // (DATA_GRAPH_CHECKER); when the game finds "roster.txt", a roster, profile, delay file or
    // opponent script that the game's readers do not read as the judokas say (DATA_JUDOKA_
    // CHECKER); when the game finds the pair's bodies, a model that the world's pool does not
    // load whole, or whose parts, bones, shaders or textures the game does not find
    // (DATA_MODEL_CHECKER); sounds that the audio system does not read, load or find where the
    // game plays them (DATA_SOUND_CHECKER); lessons that do not load whole, or name a text, a
    // voice, a transition, a state, a number or a HUD control the game lacks (DATA_LESSON_CHECKER).
    // False when there was any.
    bool Check(DATA_REPORT &report);
    // The checks of the mounted files that CheckMounted can run alone.
    enum MOUNTED_CHECK : UINT32
    {
        MOUNTED_CONFIGURATION = 1,
        MOUNTED_LAYOUT = 2,
        // The graph and the motions' judo across its states.
        MOUNTED_GRAPH = 4,
        MOUNTED_JUDOKA = 8,
        MOUNTED_TURN_BASED_SCRIPT = 16,
        // The texts of every language where they are shown.
        MOUNTED_TEXT_FIT = 32,
        // The packed effects, compiled through the engine's effect.
        MOUNTED_EFFECT = 64,
        MOUNTED_ALL = 0xFFFFFFFF
    };
    // Mounts the folder as Check does and runs only the given checks of the mounted files (a
    // sum of MOUNTED_CHECK), as Check runs them; false when one reported a fault.
    bool CheckMounted(DATA_REPORT &report, UINT32 checks);

private:
    // Steps of Check, run from inside the run folder.
    void CheckInstalledFiles(DATA_REPORT &report);
    void CheckPcFolder(DATA_REPORT &report);
    void CheckArchiveTables(DATA_REPORT &report);
    void CheckNames(DATA_REPORT &report);
    void CheckMountedFiles(DATA_REPORT &report, UINT32 checks = MOUNTED_ALL);
    // Reads every entry of the pack back through the mounted file system.
    void CheckEntries(DATA_REPORT &report, const DATA_PACK &pack);
    // Undoes the archive mounts CheckMountedFiles adds to the game's.
    void Unmount();

    PRIMITIVE_TEXT RunFolderPath;
    const DATA_SOURCES &Sources;
    const DATA_PACK_LIST &PackList;
    const DATA_PENDING_LIST &PendingList;
    // The files found below PC, as paths below the run folder ("PC\AUDIO\x.pak").
    std::vector<std::string> FoundFiles;
    // Each archive's logical paths as its table holds them, by its path below PC.
    std::map<std::string, std::vector<std::string>> ArchiveTables;
    // Every file the game finds by name, loose below PC or in an archive.
    std::vector<DATA_FOUND_FILE> FoundNames;
    // The archives CheckMountedFiles mounts beside the game's mounts, by file name.
    std::vector<std::string> MountedArchives;
};
