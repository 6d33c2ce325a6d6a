/*
 * Turns fighter names and indices into the texture, archive and node names that dress the pair,
 * and keeps the resulting textures in one shared instance. GetInstance makes that instance with
 * empty dictionaries, so BuildAppearanceTextures has to run before a lookup can find a texture.
 * Logos, badges and flags are filed under GetNameHash of the lower-case first name, medals and
 * belts under their enumeration value. The functions that make names are static and read none of
 * the dictionaries.
 */
#include "COMMON/EXECUTION/game_judoka_pair_appearance.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/META/module_table.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"
#include "MEDIA/COMMON/GRAPHIC/TEXTURE/graphic_2d_texture.h"

namespace
{
GAME_JUDOKA_PAIR_APPEARANCE *Instance = nullptr;

// A texture of the DDS file of the name, made on the device when there is one. Not while an
// error is pending: the texture's own error trap would take that error for its own.
GRAPHIC_TEXTURE_REF MakeTexture(const PRIMITIVE_TEXT &name)
{
    const COUNTED_REF_TO_<GRAPHIC_2D_TEXTURE> texture = GRAPHIC_2D_TEXTURE::CreateFromDdsFile(name);
    if (!IsErrorPending())
        texture->Create();
    return GRAPHIC_TEXTURE_REF(texture.Get());
}

// The prefix followed by the name.
PRIMITIVE_TEXT MakeName(const char *prefix, const PRIMITIVE_TEXT &name)
{
    PRIMITIVE_TEXT result(prefix);
    result.AppendCharacters(name.GetCharacters(), name.GetCharacterCount());
    return result;
}
} // namespace

REGISTER_MODULE_SHUTDOWN(GAME_JUDOKA_PAIR_APPEARANCE::RemoveInstance, "GAME_JUDOKA_PAIR_APPEARANCE", "MEMORY",
                         "GAME");

// The position in this table ties a name to its country code in CountryCodeTable, so both have to
// be changed together. An entry left out would be a null pointer.
const char *const GAME_JUDOKA_PAIR_APPEARANCE::FirstNameTable[JUDOKA_COUNT] = {
    "akira", "bruno", "carlos", "dastro", "emil", "sorlin", "karl", "kenji", "varek"};
const char *const GAME_JUDOKA_PAIR_APPEARANCE::CountryCodeTable[JUDOKA_COUNT] = {
    "jpn", "bra", "esp", "rus", "ger", "alg", "aut", "jpn", "ita"};
const char *const GAME_JUDOKA_PAIR_APPEARANCE::MedalTextureNameTable[MEDAL_COUNT] = {
    "medal_gold", "medal_silver", "medal_bronze"};
// The loop in BuildAppearanceTextures casts the position to GAME_JUDOKA_PAIR_BELT, so the order
// must follow the enumeration: position 2 is RedAndWhite.
const char *const GAME_JUDOKA_PAIR_APPEARANCE::BeltTextureNameTable[BELT_COUNT] = {
    "belt_black", "belt_red", "belt_red_white", "belt_white"};

META_DEFINE_CLASS_BUILDER(GAME_JUDOKA_PAIR_APPEARANCE)

void GAME_JUDOKA_PAIR_APPEARANCE::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "GAME_JUDOKA_PAIR_APPEARANCE", sizeof(GAME_JUDOKA_PAIR_APPEARANCE),
                        META_OBJECT::GetStaticMetaType());
}

GAME_JUDOKA_PAIR_APPEARANCE &GAME_JUDOKA_PAIR_APPEARANCE::GetInstance()
{
    if (Instance == nullptr)
    {
        Instance = new GAME_JUDOKA_PAIR_APPEARANCE;
        // This reference belongs to the static pointer and keeps the object alive until
        // RemoveInstance gives it back.
        Instance->AddReference();
    }
    return *Instance;
}

void GAME_JUDOKA_PAIR_APPEARANCE::RemoveInstance()
{
    GAME_JUDOKA_PAIR_APPEARANCE *instance = Instance;
    // The pointer is cleared before the release, so it never designates an object that is being
    // destroyed.
    Instance = nullptr;
    if (instance != nullptr)
        instance->Release();
}

void GAME_JUDOKA_PAIR_APPEARANCE::BuildAppearanceTextures()
{
    for (INT32 index = 0; index < JUDOKA_COUNT; ++index)
    {
        const PRIMITIVE_TEXT first_name(FirstNameTable[index]);
        const UINT32 key = GetNameHash(first_name);
        LogoTextures.GetOrAddValue(key) = MakeTexture(MakeName("logo_", first_name));
        PRIMITIVE_TEXT badge_name("badge_");
        // One letter names the badge, so "karl" and "kenji" both ask for "badge_k" but file it
        // under their own keys.
        badge_name.AppendCharacters(first_name.GetCharacters(), 1);
        BadgeTextures.GetOrAddValue(key) = MakeTexture(badge_name);
        FlagTextures.GetOrAddValue(key) =
            MakeTexture(MakeName("flag_", PRIMITIVE_TEXT(CountryCodeTable[index])));
    }
    for (INT32 medal = 0; medal < MEDAL_COUNT; ++medal)
        MedalTextures.GetOrAddValue(GAME_JUDOKA_PAIR_MEDAL(medal)) =
            MakeTexture(PRIMITIVE_TEXT(MedalTextureNameTable[medal]));
    for (INT32 belt = 0; belt < BELT_COUNT; ++belt)
        BeltTextures.GetOrAddValue(GAME_JUDOKA_PAIR_BELT(belt)) =
            MakeTexture(PRIMITIVE_TEXT(BeltTextureNameTable[belt]));
}

UINT32 GAME_JUDOKA_PAIR_APPEARANCE::GetNameHash(const PRIMITIVE_TEXT &name)
{
    UINT32 hash = 2166136261u;
    const char *characters = name.GetCharacters();
    for (INT32 index = 0; index < name.GetCharacterCount(); ++index)
    {
        // The product wraps modulo 2^32. For "a" the first product is 0x050C5D1F, and the
        // exclusive-or with 0x61 gives 0x050C5D7E. Case matters, so a key must come from the
        // lower-case name.
        hash *= 16777619u;
        // Going through UINT8 keeps a character above 127 from being sign-extended into the upper
        // 24 bits.
        hash ^= UINT32(UINT8(characters[index]));
    }
    return hash;
}

GAME_HEAD_NAMES GAME_JUDOKA_PAIR_APPEARANCE::MakeHeadNames(INT32 fighter_index,
                                                           const PRIMITIVE_TEXT &head_name)
{
    const INT32 variant = fighter_index == 1 ? 1 : 2;
    GAME_HEAD_NAMES names;
    names.EntityName = MakeName("head_", head_name);
    // The archive path is copied before the variant is appended, so both variants share it.
    // Fighter 0 with "akira" gets "head_akira.pak", "head_akira_2_entity" and
    // "head_akira_2_flattened.pak".
    names.ArchivePath = names.EntityName;
    names.ArchivePath.AppendCharacters(".pak");
    PRIMITIVE_TEXT suffix;
    suffix.Format(PRIMITIVE_TEXT("_%d"), variant);
    names.EntityName.AppendCharacters(suffix.GetCharacters());
    names.EntityName.AppendCharacters("_entity");
    names.FlattenedArchivePath = MakeName("head_", head_name);
    names.FlattenedArchivePath.AppendCharacters(suffix.GetCharacters());
    names.FlattenedArchivePath.AppendCharacters("_flattened.pak");
    return names;
}

PRIMITIVE_TEXT GAME_JUDOKA_PAIR_APPEARANCE::GetBodyPartName(const char *pattern, INT32 fighter_index)
{
    PRIMITIVE_TEXT name;
    // Fighter 0 gets number 2 and fighter 1 number 1, the reverse of GetMedalName, where fighter 0
    // gets 1.
    name.Format(PRIMITIVE_TEXT(pattern), 2 - fighter_index);
    return name;
}

PRIMITIVE_TEXT GAME_JUDOKA_PAIR_APPEARANCE::GetMedalName(INT32 fighter_index)
{
    PRIMITIVE_TEXT name;
    name.Format(PRIMITIVE_TEXT("player_%d_medal"), fighter_index + 1);
    return name;
}
