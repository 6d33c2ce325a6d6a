#pragma once

#include "COMMON/EXECUTION/game_judoka_pair_belt.h"
#include "COMMON/EXECUTION/game_judoka_pair_medal.h"
#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_text.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_dictionary_of_.h"
#include "MEDIA/COMMON/GRAPHIC/TEXTURE/graphic_texture_ref.h"

// Textures by the hash of a judoka's first name.
typedef PRIMITIVE_DICTIONARY_OF_<GRAPHIC_TEXTURE_REF, UINT32> GAME_NAME_TEXTURE_DICTIONARY;
// Textures by medal.
typedef PRIMITIVE_DICTIONARY_OF_<GRAPHIC_TEXTURE_REF, GAME_JUDOKA_PAIR_MEDAL> GAME_MEDAL_TEXTURE_DICTIONARY;
// Textures by belt.
typedef PRIMITIVE_DICTIONARY_OF_<GRAPHIC_TEXTURE_REF, GAME_JUDOKA_PAIR_BELT> GAME_BELT_TEXTURE_DICTIONARY;

// The names of a fighter's head: its entity, its archive and its flattened archive.
struct GAME_HEAD_NAMES
{
    PRIMITIVE_TEXT EntityName;
    PRIMITIVE_TEXT ArchivePath;
    PRIMITIVE_TEXT FlattenedArchivePath;
};

// What dresses the fighters of the pair: the textures of the sponsor logos, club badges and
// national flags of the nine built-in judokas (by the hash of their first names), of the
// medals and of the belts, and the naming rules of the fighters' sub-models and heads. A
// singleton, made on first use.
class GAME_JUDOKA_PAIR_APPEARANCE : public META_COUNTED_OBJECT
{
public:
    // The number of built-in judokas.
    static constexpr INT32 JUDOKA_COUNT = 9;
    // The lower-case first names of the built-in judokas, in roster order; also the head names.
    static const char *const FirstNameTable[JUDOKA_COUNT];
    // Their lower-case three-letter country codes, in the same order.
    static const char *const CountryCodeTable[JUDOKA_COUNT];
    // The number of medals.
    static constexpr INT32 MEDAL_COUNT = 3;
    // The number of belts.
    static constexpr INT32 BELT_COUNT = 4;
    // The texture names of the medals, by medal.
    static const char *const MedalTextureNameTable[MEDAL_COUNT];
    // The texture names of the belts, by belt.
    static const char *const BeltTextureNameTable[BELT_COUNT];

    // "logo_" + first name, by the hash of the first name.
    GAME_NAME_TEXTURE_DICTIONARY LogoTextures;
    // "badge_" + the first letter of the first name, by the hash of the first name.
    GAME_NAME_TEXTURE_DICTIONARY BadgeTextures;
    // "flag_" + country code, by the hash of the first name.
    GAME_NAME_TEXTURE_DICTIONARY FlagTextures;
    // "medal_gold", "medal_silver" and "medal_bronze".
    GAME_MEDAL_TEXTURE_DICTIONARY MedalTextures;
    // "belt_black", "belt_red", "belt_red_white" and "belt_white".
    GAME_BELT_TEXTURE_DICTIONARY BeltTextures;

    // Returns the appearance, making it (with empty tables) on first use.
    static GAME_JUDOKA_PAIR_APPEARANCE &GetInstance();
    // Releases the appearance; the next GetInstance makes an empty one.
    static void RemoveInstance();

    // Fills the five tables with textures of the DDS files of their names, each made on the
    // device when there is one (a missing file is logged and leaves its texture without one).
    void BuildAppearanceTextures();

    // Returns the 32-bit FNV-1 hash of the name's bytes (multiply, then exclusive-or).
    static UINT32 GetNameHash(const PRIMITIVE_TEXT &name);
    // Returns the head names of the fighter (0 or 1) for the head name: fighter 0 uses variant
    // 2, fighter 1 variant 1.
    static GAME_HEAD_NAMES MakeHeadNames(INT32 fighter_index, const PRIMITIVE_TEXT &head_name);
    // Returns the name of the fighter's sub-model of the pattern ("player_%d_mesh_body",
    // "player_%d_stickers") with the number 2 - fighter.
    static PRIMITIVE_TEXT GetBodyPartName(const char *pattern, INT32 fighter_index);
    // Returns the name of the fighter's medal node, "player_%d_medal" with fighter + 1.
    static PRIMITIVE_TEXT GetMedalName(INT32 fighter_index);

    META_DECLARE_CLASS()
};
