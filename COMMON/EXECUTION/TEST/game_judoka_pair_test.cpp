/*
 * Checks a pair of fighters from loading to motion: the models, heads, stickers and belts it takes
 * from archives and a shared appearance, the stamina it gains and loses by chart state, and the
 * root motion and sounds that its blender drives. A recording subclass turns model and sound
 * operations into log lines, so set-up can be compared as text, while other tests run the real
 * operations on small hand-made models. The appearance and chart singletons, the model provider
 * and the pending error outlive a single test, so the fixtures and tests put them back. The last
 * test reads the stamina through Lua.
 */
#include "COMMON/EXECUTION/game_judoka.h"
#include "COMMON/EXECUTION/game_judoka_pair.h"
#include "COMMON/EXECUTION/game_judoka_pair_appearance.h"
#include "COMMON/EXECUTION/game_judoka_pair_state_chart_state_type.h"
#include "COMMON/INFORMATION/COMBAT/PARAMETER/game_combat_parameter_table.h"
#include "COMMON/INFORMATION/TEST/information_test_files.h"
#include "COMMON/INFORMATION/game_judoka_configuration.h"
#include "KERNEL/COMMON/META/OBJECT/TEST/meta_lua_test_state.h"
#include "KERNEL/COMMON/META/STREAM/TEST/meta_test_memory_stream.h"
#include "KERNEL/COMMON/META/TEST/meta_test_registration.h"
#include "KERNEL/COMMON/PARSED/GRAMMAR/parsed_grammar.h"
#include "KERNEL/COMMON/PERSISTENT/TEST/persistent_test_archive.h"
#include "KERNEL/COMMON/PRIMITIVE/TEST/primitive_test_diagnostics.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"
#include "KERNEL/COMMON/SPATIAL/spatial_dynamic_hierarchy_node.h"
#include "KERNEL/COMMON/VARIABLE/MOTION/BLENDER/TEST/variable_blender_test_support.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/TEST/graphic_test_skin.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_dynamic_model.h"
#include "MEDIA/COMMON/GRAPHIC/TEXTURE/TEST/graphic_test_dds_file.h"
#include "MEDIA/COMMON/GRAPHIC/TEXTURE/TEST/graphic_test_recording_device.h"
#include "MEDIA/COMMON/GRAPHIC/TEXTURE/graphic_texture.h"
#include "WORLD/COMMON/VIRTUAL/virtual_dynamic_object.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

namespace
{
typedef COUNTED_REF_TO_<GAME_JUDOKA_CONFIGURATION> CONFIGURATION_REF;

// A node of the name below the parent (none for a root).
SPATIAL_DYNAMIC_HIERARCHY_NODE *AddNode(const char *name, SPATIAL_DYNAMIC_HIERARCHY_NODE *parent)
{
    SPATIAL_DYNAMIC_HIERARCHY_NODE *node = new SPATIAL_DYNAMIC_HIERARCHY_NODE;
    node->SetName(PRIMITIVE_NAME(name));
    // A root is left without a parent; MakeModel hands it to the model instead.
    if (parent != nullptr)
        node->SetParentNode(parent);
    return node;
}

// A drawable model whose root node has the name, with the named nodes below "ground" when
// asked.
GRAPHIC_DYNAMIC_OBJECT *MakeModel(const char *root_name,
                                  const std::vector<const char *> &ground_children = {})
{
    GRAPHIC_DYNAMIC_OBJECT *model = new GRAPHIC_DYNAMIC_OBJECT;
    SPATIAL_DYNAMIC_HIERARCHY_NODE *root = AddNode(root_name, nullptr);
    model->SetRootNode(root);
    // Without children there is no "ground" node either, so MakeModel("head_akira_2") is a single
    // root. With {"player_1_center"} the tree has three levels: the root, "ground" and
    // player_1_center. The pair takes "ground" as its root node, so a model for motion tests needs
    // at least one child here.
    if (!ground_children.empty())
    {
        SPATIAL_DYNAMIC_HIERARCHY_NODE *ground = AddNode("ground", root);
        for (const char *name : ground_children)
            AddNode(name, ground);
    }
    return model;
}

// The meta stream of a dynamic object holding the model, as the pool reads it.
std::string WriteDynamicObject(GRAPHIC_DYNAMIC_OBJECT *model)
{
    VIRTUAL_DYNAMIC_OBJECT_REF dynamic_object(new VIRTUAL_DYNAMIC_OBJECT);
    dynamic_object->GraphicObject = model;
    TEST_MEMORY_STREAM stream;
    stream.OpenMetaOutput(false);
    // What is serialised is the reference, not the object behind it, hence the meta type of the
    // reference class and the address of the local variable. The bytes are copied after Close,
    // when the output is complete.
    VIRTUAL_DYNAMIC_OBJECT_REF::GetStaticMetaType()->Serialize(&dynamic_object, stream);
    stream.Close();
    return std::string(stream.Bytes.begin(), stream.Bytes.end());
}

// The name a texture was made from, "" for none.
std::string GetTextureName(const GRAPHIC_TEXTURE_REF &texture)
{
    PRIMITIVE_TEXT name;
    // A missing texture and a texture without a name give the same empty text. In the log this
    // shows as a line that ends in a blank, such as "texture player_1_stickers badge_stub ".
    if (texture.IsNull() || !texture->GetTextureName(name))
        return "";
    return name.GetCharacters();
}

// A pair whose model operations and sounds are written to a log; its sub-models are models
// of the fixture, found by name.
class RECORDING_PAIR : public GAME_JUDOKA_PAIR
{
public:
    using GAME_JUDOKA_PAIR::GAME_JUDOKA_PAIR;

    void PlaySound(const PRIMITIVE_NAME &name) override
    {
        // The base method is not called, so the tests need no sound output.
        Log.push_back(std::string("sound ") + name.GetNameCharacters());
    }
    GRAPHIC_DYNAMIC_HIERARCHY_MODEL *FindChildModel(const PRIMITIVE_TEXT &name) const override
    {
        // The lookup goes to the fixture's map instead of the pair's model, so dressing can be
        // tested before a model exists. An unknown name gives null, as the real method does, and
        // the map keeps ownership of what is returned.
        const auto found = SubModels.find(name.GetCharacters());
        return found != SubModels.end() ? found->second.Get() : nullptr;
    }
    void SetModelTexture(GRAPHIC_DYNAMIC_HIERARCHY_MODEL &model, const PRIMITIVE_NAME &parameter,
                         const GRAPHIC_TEXTURE_REF &texture) override
    {
        // The line holds the model, the shader parameter and the texture name in that order.
        // Nothing is put on the model, so the sub-models need no meshes or shaders.
        Log.push_back(std::string("texture ") + model.Name.GetNameCharacters() + " " +
                      parameter.GetNameCharacters() + " " + GetTextureName(texture));
    }
    void SetShadowProxy(GRAPHIC_DYNAMIC_OBJECT &shadow) override
    {
        Log.push_back(std::string("shadow ") + shadow.RootNode->Name.GetNameCharacters());
    }
    void AttachHeadModels(GRAPHIC_DYNAMIC_OBJECT &head) override
    {
        // The bodies' archive is gone and the blender made by the time the heads come.
        const bool it_has_body =
            PERSISTENT_SYSTEM::GetInstance().HasInputFile(PRIMITIVE_TEXT("judoka_pair_bodies_entity.bin"));
        // The markers are added when the order of loading is wrong. A correct run logs "head
        // head_akira_2"; if the bodies' archive were still mounted, the line would read "head
        // head_akira_2 (body mounted)" and the comparison of the log would fail.
        Log.push_back(std::string("head ") + head.RootNode->Name.GetNameCharacters() +
                      (it_has_body ? " (body mounted)" : "") +
                      (MotionBlender.IsNull() ? " (no blender)" : ""));
        // Unlike the other recording overrides this one goes on to the base method, so the heads
        // really join the pair's model and a test can check their parent node.
        GAME_JUDOKA_PAIR::AttachHeadModels(head);
    }

    // All the recording overrides append to the same log in the order of the calls, so comparing
    // the whole vector also checks the order of the steps.
    std::vector<std::string> Log;
    // Filled by MakePair after construction, and so before a test calls Initialize or one of the
    // dressing methods.
    std::map<std::string, COUNTED_REF_TO_<GRAPHIC_DYNAMIC_HIERARCHY_MODEL>> SubModels;
};

// The fighters' models in archives mounted as the game finds them, the world's model provider,
// and an empty appearance; everything is put back afterwards.
class GameJudokaPairTest : public testing::Test
{
protected:
    // The configuration scripts' grammar needs the ready-made rules.
    static void SetUpTestSuite() { PARSED_GRAMMAR::DefineReadyMadeRules(); }
    void SetUp() override
    {
        // Without the old appearance the first pair of the test has to build the textures anew,
        // whatever an earlier test left.
        GAME_JUDOKA_PAIR_APPEARANCE::RemoveInstance();
        // Setting a provider returns the one it replaces, which is kept for TearDown. The module's
        // init function runs after that, so what it sets up is not overwritten by the null.
        PreviousProvider = GRAPHIC_DYNAMIC_OBJECT::SetDynamicObjectProvider(nullptr);
        FindModuleEntry("VIRTUAL_DYNAMIC_OBJECT")->RunInitFunction();
        // New configurations for each test, so that a Dan set by one test does not reach the next.
        for (CONFIGURATION_REF &judoka : Judokas)
            judoka = new GAME_JUDOKA_CONFIGURATION;
    }
    void TearDown() override
    {
        // Tests check for a pending error with ASSERT_FALSE, so one left over here would fail a
        // later test that did nothing wrong.
        ClearPendingError();
        GRAPHIC_DYNAMIC_OBJECT::SetDynamicObjectProvider(PreviousProvider);
        GAME_JUDOKA_PAIR_APPEARANCE::RemoveInstance();
    }

    // Writes the archive of the entries (file name, content) and mounts it as a file.
    void WriteArchive(const char *name, const std::vector<std::pair<const char *, std::string>> &entries)
    {
        std::vector<TEST_ARCHIVE_ENTRY> archive_entries;
        for (const auto &entry : entries)
            archive_entries.push_back({"", entry.first, entry.second});
        // An ASSERT in a helper returns from the helper only: when the write fails the mount is
        // skipped, but the calling test goes on.
        ASSERT_TRUE(WriteTestArchiveFile(Files.GetPhysicalPath(name), archive_entries));
        Files.Mount(name);
    }
    // The body archive with both bodies and the shadow, and the heads of akira and karl.
    void WriteModels()
    {
        // The head numbers are crossed against the fighters: akira is fighter 0 and has
        // head_akira_2, karl is fighter 1 and has head_karl_1. With the numbers the other way
        // round Initialize would look for entries that are not in the archives.
        WriteArchive(
            "judoka_body.pak",
            {{"judoka_pair_bodies_entity.bin",
              WriteDynamicObject(
                  MakeModel("judoka_pair", {"player_1_center", "player_2_center", "player_1_ground",
                                            "player_2_ground", "player_1_medal", "player_2_medal"}))},
             {"judoka_pair_shadow_entity.bin", WriteDynamicObject(MakeModel("judoka_pair_shadow"))}});
        WriteArchive("head_akira.pak",
                     {{"head_akira_2_entity.bin", WriteDynamicObject(MakeModel("head_akira_2"))}});
        WriteArchive("head_karl.pak",
                     {{"head_karl_1_entity.bin", WriteDynamicObject(MakeModel("head_karl_1"))}});
    }
    // A pair of the fixture's judokas, with stickers for both fighters.
    COUNTED_REF_TO_<RECORDING_PAIR> MakePair()
    {
        COUNTED_REF_TO_<RECORDING_PAIR> pair(new RECORDING_PAIR(Judokas[0].Get(), Judokas[1].Get()));
        // The stickers and body meshes follow the same crossed numbering, so the player_2_ parts
        // belong to fighter 0. These four names are the parts that DressStickers and DressBody are
        // tested with; a part missing here would be reported to the pair as null.
        for (const char *name :
             {"player_1_stickers", "player_2_stickers", "player_1_mesh_body", "player_2_mesh_body"})
        {
            pair->SubModels[name] = new GRAPHIC_DYNAMIC_HIERARCHY_MODEL;
            pair->SubModels[name]->SetName(PRIMITIVE_NAME(name));
        }
        return pair;
    }
    // The node of the pair's model.
    static SPATIAL_DYNAMIC_HIERARCHY_NODE &Node(const GAME_JUDOKA_PAIR &pair, const char *name)
    {
        // The name has to exist in the pair's model; on failure the message names the node that
        // was asked for.
        SPATIAL_DYNAMIC_HIERARCHY_NODE *node = pair.FindModelNode(name);
        EXPECT_NE(node, nullptr) << name;
        return *node;
    }

    INFORMATION_TEST_FILES Files;
    // Collects warnings and errors as text, so that a test can compare what was reported as well
    // as what was done.
    TEST_DIAGNOSTICS Diagnostics;
    CONFIGURATION_REF Judokas[2];
    GRAPHIC_DYNAMIC_OBJECT_PROVIDER PreviousProvider = nullptr;
};
} // namespace

// Runs Initialize with the models of both fighters present and checks its results in turn: the
// logged order of the operations, the model with its medals, heads and blender, the stamina rules
// from the configuration script, and the release of the archives.
TEST_F(GameJudokaPairTest, InitializeSetsUpTheBoutInOrder)
{
    WriteModels();
    // Four values are given and the others left out, so the checks below can tell a value that was
    // read from one that is absent and reads as 0.
    Files.Write("stamina_configuration.txt", "define\n"
                                             "    StaminaManagement\n"
                                             "        StaminaThresholdOne = 30.0\n"
                                             "        StaminaDecrement = 3.0\n"
                                             "        StaminaRecoveryAfterCombatLevelFive = 30.0\n"
                                             "        StaminaLossInMinigame = 4.0\n");
    COUNTED_REF_TO_<RECORDING_PAIR> pair = MakePair();
    // The local reference keeps this chart alive to the end of the test. The null ChartLink
    // checked below therefore comes from Initialize dropping the link and not from the chart going
    // away.
    const COUNTED_REF_TO_<GAME_JUDOKA_PAIR_STATE_CHART> chart(
        new GAME_JUDOKA_PAIR_STATE_CHART("no_such_list.txt"));
    pair->ChartLink = chart.Get();
    pair->Initialize(PRIMITIVE_TEXT("akira"), PRIMITIVE_TEXT("karl"));
    // The message is put together only when the assertion fails, so GetPendingError is not called
    // in the normal case, where there is no error to ask.
    ASSERT_FALSE(IsErrorPending()) << GetPendingError()->GetMessage();

    // The shadow comes first, then both heads, then the stickers of fighter 0 and of fighter 1.
    // Akira is fighter 0, so his badge, logo and flag go on player_2_stickers, while karl's go on
    // player_1_stickers.
    EXPECT_EQ(pair->Log,
              std::vector<std::string>({"shadow judoka_pair_shadow", "head head_akira_2", "head head_karl_1",
                                        "texture player_2_stickers badge_stub badge_a",
                                        "texture player_2_stickers logo_stub logo_akira",
                                        "texture player_2_stickers flag_stub flag_jpn",
                                        "texture player_1_stickers badge_stub badge_k",
                                        "texture player_1_stickers logo_stub logo_karl",
                                        "texture player_1_stickers flag_stub flag_aut"}));
    ASSERT_TRUE(pair->HasRepresentation());
    // The pair's root node is "ground", one level below the root of the drawn model. That is why
    // the parent of the head is compared with the RootNode of the graphic object further down and
    // not with GetRootNode.
    EXPECT_STREQ(pair->GetRootNode()->Name.GetNameCharacters(), "ground");
    EXPECT_EQ(Node(*pair, "player_1_medal").Visibility.GetValue(), 0.0f);
    EXPECT_EQ(Node(*pair, "player_2_medal").Visibility.GetValue(), 0.0f);
    EXPECT_EQ(Node(*pair, "head_akira_2").GetParentNode(),
              pair->GetRepresentation()->GraphicObject.Get()->RootNode.Get())
        << "the head follows the pair's model";
    ASSERT_FALSE(pair->MotionBlender.IsNull());
    // The blender holds one field for each binding, so a binding added without a blender field, or
    // the reverse, would show here.
    EXPECT_EQ(pair->MotionBlender->FieldArray.GetCount(), pair->FieldBindingTable.GetCount());
    EXPECT_EQ(pair->ChartLink.Get(), nullptr);
    for (const VARIABLE_FIELD_BINDING_ARRAY &table : pair->FieldBindingTables)
        EXPECT_EQ(table.GetCount(), 3) << "visibility, translation and rotation of the fighter's ground";

    EXPECT_EQ(pair->Stamina[0], 100.0f);
    EXPECT_EQ(pair->Stamina[1], 100.0f);
    EXPECT_EQ(pair->StaminaThresholdOne, 30.0f);
    EXPECT_EQ(pair->StaminaThresholdTwo, 0.0f) << "absent";
    EXPECT_EQ(pair->StaminaRecoveryFactorThree, 0.0f) << "absent";
    EXPECT_EQ(pair->StaminaDecrement, 3.0f);
    // The level counts from 0, so level five of the script is index 4. A level of 9 is clamped to
    // 4 and gives the same 30, while -1 is clamped to 0, whose recovery the script leaves out and
    // which therefore gives 0.
    EXPECT_EQ(pair->GetStaminaRecoveryAfterCombat(4), 30.0f);
    EXPECT_EQ(pair->GetStaminaRecoveryAfterCombat(9), 30.0f) << "the level is clamped";
    EXPECT_EQ(pair->GetStaminaRecoveryAfterCombat(-1), 0.0f) << "the level is clamped";
    EXPECT_EQ(pair->StaminaLossInMinigame, 4.0f);

    PERSISTENT_SYSTEM &system = PERSISTENT_SYSTEM::GetInstance();
    // The archives are needed while the models load and must not stay mounted, or their entries
    // could be found in a later bout. The shadow lies in the same archive as the bodies, so it
    // needs no check of its own.
    for (const char *name :
         {"judoka_pair_bodies_entity.bin", "head_akira_2_entity.bin", "head_karl_1_entity.bin"})
        EXPECT_FALSE(system.HasInputFile(PRIMITIVE_TEXT(name))) << name << " is unmounted again";
}

// Makes a flattened and a plain archive that hold different models under the same entry name, and
// reads from the log which of them Initialize took the head from.
TEST_F(GameJudokaPairTest, AHeadComesFromItsFlattenedArchiveFirst)
{
    WriteModels();
    // The flattened archive of fighter 1's head, made as the data tool makes it: by loading the
    // head once from the plain archive while it generates.
    PERSISTENT_SYSTEM &system = PERSISTENT_SYSTEM::GetInstance();
    const PRIMITIVE_TEXT plain_path = Files.GetPhysicalPath("head_bruno.pak");
    ASSERT_TRUE(WriteTestArchiveFile(
        plain_path, {{"", "head_bruno_1_entity.bin", WriteDynamicObject(MakeModel("head_bruno_1"))}}));
    // The archive is mounted together with the name of the flattened file to generate, so the load
    // that follows is what writes the head into it.
    system.MountInputArchive(plain_path, true, true, false, true,
                             PRIMITIVE_TEXT("head_bruno_1_flattened.pak"));
    // The load is done for its effect on the flattened archive; the object is dropped as soon as
    // it was found not to be null.
    ASSERT_FALSE(GRAPHIC_DYNAMIC_OBJECT::GetByName(PRIMITIVE_TEXT("head_bruno_1_entity")).IsNull());
    system.UnmountArchive(PERSISTENT_FILE_PATH(plain_path.GetCharacters()));
    // The plain archive is written again with a root called "plain_head" under the unchanged entry
    // name. If the head came from here, the log would say "head plain_head" instead of "head
    // head_bruno_1". The old archive had to be unmounted before its file could be replaced.
    WriteArchive("head_bruno.pak",
                 {{"head_bruno_1_entity.bin", WriteDynamicObject(MakeModel("plain_head"))}});
    Files.Mount("head_bruno_1_flattened.pak");
    ASSERT_FALSE(IsErrorPending()) << GetPendingError()->GetMessage();

    COUNTED_REF_TO_<RECORDING_PAIR> pair = MakePair();
    pair->Initialize(PRIMITIVE_TEXT("akira"), PRIMITIVE_TEXT("bruno"));
    ASSERT_FALSE(IsErrorPending()) << GetPendingError()->GetMessage();
    // Entry 0 of the log is the shadow, so the heads of fighters 0 and 1 are entries 1 and 2.
    // Akira has no flattened archive in this test, which covers the fallback in the same run.
    EXPECT_EQ(pair->Log[1], "head head_akira_2") << "the plain archive when there is no flattened one";
    EXPECT_EQ(pair->Log[2], "head head_bruno_1") << "the flattened archive wins";
    EXPECT_FALSE(system.HasInputFile(PRIMITIVE_TEXT("head_bruno_1_entity.bin")));
}

// WriteModels is not called, so Initialize finds no archive at all. It has to come through with an
// empty representation, no shadow and a null root node, and to warn about each medal node it
// cannot hide.
TEST_F(GameJudokaPairTest, AMissingModelLeavesThePairWithoutModelOrMedals)
{
    COUNTED_REF_TO_<RECORDING_PAIR> pair = MakePair();
    pair->Initialize(PRIMITIVE_TEXT("akira"), PRIMITIVE_TEXT("karl"));
    EXPECT_FALSE(pair->HasRepresentation());
    EXPECT_TRUE(pair->ShadowObject.IsNull());
    EXPECT_EQ(pair->GetRootNode(), nullptr);
    // The separator follows each text, also the last one, hence the "|" at the end of the expected
    // string.
    EXPECT_EQ(Diagnostics.GetJoinedTexts(DIAGNOSTIC_KIND::Warning, "|"),
              "the pair's model has no node player_1_medal|the pair's model has no node player_2_medal|");
    // The failed loading may leave an error pending, which is not what this test is about.
    ClearPendingError();
}

TEST_F(GameJudokaPairTest, OnlyTheFirstPairBuildsTheAppearanceTextures)
{
    GAME_JUDOKA_PAIR_APPEARANCE &appearance = GAME_JUDOKA_PAIR_APPEARANCE::GetInstance();
    // A pair made with the default constructor has no fighters. Reflection creates such pairs, and
    // they must not start the loading of textures.
    const COUNTED_REF_TO_<GAME_JUDOKA_PAIR> reflected(new GAME_JUDOKA_PAIR);
    EXPECT_TRUE(appearance.BadgeTextures.IsEmpty()) << "the reflection's pair builds nothing";
    const COUNTED_REF_TO_<RECORDING_PAIR> first = MakePair();
    const UINT32 akira = GAME_JUDOKA_PAIR_APPEARANCE::GetNameHash(PRIMITIVE_TEXT("akira"));
    // GetOrAddValue enters an empty value for an unknown key, so a lookup proves nothing until the
    // result is checked against null. The raw pointer is kept because an equal pointer after the
    // second pair shows that the texture was not built again.
    const GRAPHIC_TEXTURE *badge = appearance.BadgeTextures.GetOrAddValue(akira).Get();
    ASSERT_NE(badge, nullptr);
    const COUNTED_REF_TO_<RECORDING_PAIR> second = MakePair();
    EXPECT_EQ(appearance.BadgeTextures.GetOrAddValue(akira).Get(), badge);
    // The count also proves that the lookups above added no key: akira was already among the
    // judokas entered by the first pair.
    EXPECT_EQ(appearance.BadgeTextures.GetItemCount(), GAME_JUDOKA_PAIR_APPEARANCE::JUDOKA_COUNT);

    const UINT32 karl = GAME_JUDOKA_PAIR_APPEARANCE::GetNameHash(PRIMITIVE_TEXT("karl"));
    const UINT32 kenji = GAME_JUDOKA_PAIR_APPEARANCE::GetNameHash(PRIMITIVE_TEXT("kenji"));
    // Karl and kenji use the same badge picture, but the dictionary is keyed by the hash of the
    // judoka's name, so each of them has a texture object of his own.
    EXPECT_EQ(GetTextureName(appearance.BadgeTextures.GetOrAddValue(karl)), "badge_k");
    EXPECT_EQ(GetTextureName(appearance.BadgeTextures.GetOrAddValue(kenji)), "badge_k");
    EXPECT_NE(appearance.BadgeTextures.GetOrAddValue(karl).Get(),
              appearance.BadgeTextures.GetOrAddValue(kenji).Get())
        << "a shared badge name keeps one texture per judoka";
    // Medals and belts are keyed by their enumeration values instead of a name hash.
    EXPECT_EQ(GetTextureName(appearance.MedalTextures.GetOrAddValue(GAME_JUDOKA_PAIR_MEDAL_Bronze)),
              "medal_bronze");
    EXPECT_EQ(GetTextureName(appearance.BeltTextures.GetOrAddValue(GAME_JUDOKA_PAIR_BELT_White)),
              "belt_white");
    EXPECT_STREQ(appearance.BeltTextures.GetMetaType()->GetName().GetCharacters(),
                 "PRIMITIVE_DICTIONARY_OF_<GRAPHIC_TEXTURE_REF,GAME_JUDOKA_PAIR_BELT>");
}

TEST_F(GameJudokaPairTest, NamesOfTheAppearance)
{
    EXPECT_EQ(GAME_JUDOKA_PAIR_APPEARANCE::GetNameHash(PRIMITIVE_TEXT("")), 0x811C9DC5u);
    // FNV-1 multiplies by the prime first and then mixes in the byte with XOR; FNV-1a does it the
    // other way round. A name of one letter is enough to tell the two apart.
    EXPECT_EQ(GAME_JUDOKA_PAIR_APPEARANCE::GetNameHash(PRIMITIVE_TEXT("a")), 0x050C5D7Eu)
        << "FNV-1, not FNV-1a";
    struct CASE
    {
        INT32 Fighter;
        const char *Entity;
        const char *Flattened;
        const char *Body;
        const char *Medal;
    };
    // The two cases show the numbering: head and body use 2 minus the fighter's index, so fighter
    // 0 has head 2 and player_2_mesh_body, while the medal uses the index plus 1, so the same
    // fighter has player_1_medal. Making all three alike would put heads or medals on the wrong
    // fighter.
    const CASE cases[] = {
        {0, "head_emil_2_entity", "head_emil_2_flattened.pak", "player_2_mesh_body", "player_1_medal"},
        {1, "head_emil_1_entity", "head_emil_1_flattened.pak", "player_1_mesh_body", "player_2_medal"}};
    for (const CASE &test : cases)
    {
        const GAME_HEAD_NAMES names =
            GAME_JUDOKA_PAIR_APPEARANCE::MakeHeadNames(test.Fighter, PRIMITIVE_TEXT("emil"));
        EXPECT_STREQ(names.EntityName.GetCharacters(), test.Entity);
        // The plain archive carries the name alone because it serves both sides; the entity and
        // the flattened archive are made for one side and carry its number.
        EXPECT_STREQ(names.ArchivePath.GetCharacters(), "head_emil.pak");
        EXPECT_STREQ(names.FlattenedArchivePath.GetCharacters(), test.Flattened);
        EXPECT_STREQ(
            GAME_JUDOKA_PAIR_APPEARANCE::GetBodyPartName("player_%d_mesh_body", test.Fighter).GetCharacters(),
            test.Body);
        EXPECT_STREQ(GAME_JUDOKA_PAIR_APPEARANCE::GetMedalName(test.Fighter).GetCharacters(), test.Medal);
    }
}

TEST_F(GameJudokaPairTest, TheDanChoosesTheBeltAndAnUnknownNameDressesNothing)
{
    COUNTED_REF_TO_<RECORDING_PAIR> pair = MakePair();
    // The belt changes between 5 and 6: a Dan of 5 still gives the black belt, 6 gives the red and
    // white one, and 8 stays with it. The part dressed is player_2_mesh_body, as fighter 0 wears
    // the parts numbered 2.
    const struct
    {
        INT32 Dan;
        const char *Line;
    } cases[] = {{5, "texture player_2_mesh_body belt belt_black"},
                 {6, "texture player_2_mesh_body belt belt_red_white"},
                 {8, "texture player_2_mesh_body belt belt_red_white"}};
    for (const auto &test : cases)
    {
        // Emptied for each case, so the comparison covers the single line that one DressBody call
        // writes.
        pair->Log.clear();
        Judokas[0]->Dan = test.Dan;
        pair->DressBody(0);
        EXPECT_EQ(pair->Log, std::vector<std::string>({test.Line})) << test.Dan;
    }
    pair->Log.clear();
    GAME_JUDOKA_PAIR_APPEARANCE &appearance = GAME_JUDOKA_PAIR_APPEARANCE::GetInstance();
    // Taken before the unknown name is looked up, because that lookup itself adds an entry.
    const INT32 count = appearance.LogoTextures.GetItemCount();
    pair->DressStickers(1, PRIMITIVE_TEXT("nobody"));
    // An unknown name still goes through the three sticker parameters, but with no texture, so the
    // lines end in a blank.
    EXPECT_EQ(pair->Log, std::vector<std::string>({"texture player_1_stickers badge_stub ",
                                                   "texture player_1_stickers logo_stub ",
                                                   "texture player_1_stickers flag_stub "}));
    EXPECT_EQ(appearance.LogoTextures.GetItemCount(), count + 1) << "an empty entry under the name's hash";
}

namespace
{
// A shader that keeps the last texture put on a parameter of the name.
class BELT_SHADER : public GRAPHIC_SHADER
{
public:
    void ReplaceTexture(GRAPHIC_TEXTURE *texture, const PRIMITIVE_TEXT &name) override
    {
        // Other parameters are ignored, so Belt changes only when a belt is put on.
        if (name == PRIMITIVE_TEXT("belt"))
            Belt = texture;
    }

    // A plain pointer that does not keep the texture alive. It is good for comparisons as long as
    // the appearance holds the texture.
    GRAPHIC_TEXTURE *Belt = nullptr;
};

// A hierarchy model of the name below the node, listed by the model, with a mesh of the shader.
GRAPHIC_DYNAMIC_HIERARCHY_MODEL &AddHierarchyModel(GRAPHIC_DYNAMIC_MODEL &model, const char *name,
                                                   SPATIAL_DYNAMIC_HIERARCHY_NODE &node,
                                                   GRAPHIC_SHADER *shader)
{
    // The local reference ends with the function. The child returned lives on through the node and
    // the table it was entered in, so the model has to outlive the use of the result.
    COUNTED_REF_TO_<GRAPHIC_DYNAMIC_HIERARCHY_MODEL> child(new GRAPHIC_DYNAMIC_HIERARCHY_MODEL);
    child->SetName(PRIMITIVE_NAME(name));
    child->SetParentNode(&node);
    COUNTED_REF_TO_<GRAPHIC_MESH> mesh(new GRAPHIC_MESH);
    // The shader may be null, as for the stickers in the tests, which are found by name but never
    // drawn.
    mesh->Shader = shader;
    child->AddMesh(*mesh);
    model.DynamicModelTable.AppendItem(GRAPHIC_DYNAMIC_HIERARCHY_MODEL_LINK(child.Get()));
    return *child;
}

// A hierarchy model of the name below the model's root, listed by the model, with a skin over
// bones of its own of the names.
GRAPHIC_SKIN &AddSkinnedModel(GRAPHIC_DYNAMIC_MODEL &model, const char *name,
                              const std::vector<std::string> &bones)
{
    COUNTED_REF_TO_<GRAPHIC_DYNAMIC_HIERARCHY_MODEL> child(new GRAPHIC_DYNAMIC_HIERARCHY_MODEL);
    child->SetName(PRIMITIVE_NAME(name));
    child->SetParentNode(model.RootNode.Get());
    // The bones are made for this skin, so two models given the same bone names still have
    // different bone nodes. The test of the attached heads depends on that difference.
    GRAPHIC_SKIN &skin = AddTestSkin(*child, bones);
    model.DynamicModelTable.AppendItem(GRAPHIC_DYNAMIC_HIERARCHY_MODEL_LINK(child.Get()));
    return skin;
}
} // namespace

// Uses a plain GAME_JUDOKA_PAIR instead of the recording one, so that the methods which find a
// part, set a texture and attach a head run for real on a model with two parts.
TEST_F(GameJudokaPairTest, OnDrawnModelsTheSeamsFindPartsDressThemAndAttachHeads)
{
    COUNTED_REF_TO_<GAME_JUDOKA_PAIR> pair(new GAME_JUDOKA_PAIR(Judokas[0].Get(), Judokas[1].Get()));
    EXPECT_EQ(pair->FindChildModel(PRIMITIVE_TEXT("player_2_mesh_body")), nullptr) << "no model yet";
    GRAPHIC_DYNAMIC_MODEL *pair_model = new GRAPHIC_DYNAMIC_MODEL;
    pair_model->SetRootNode(AddNode("judoka_pair", nullptr));
    COUNTED_REF_TO_<BELT_SHADER> belt_shader(new BELT_SHADER);
    // The stickers are listed ahead of the body, so finding the body shows that the search goes by
    // name and does not take the first entry.
    AddHierarchyModel(*pair_model, "player_2_stickers", *pair_model->RootNode, nullptr);
    GRAPHIC_DYNAMIC_HIERARCHY_MODEL &body =
        AddHierarchyModel(*pair_model, "player_2_mesh_body", *pair_model->RootNode, belt_shader.Get());
    VIRTUAL_DYNAMIC_OBJECT_REF representation(new VIRTUAL_DYNAMIC_OBJECT);
    representation->GraphicObject = pair_model;
    pair->SetRepresentation(representation.Get());

    EXPECT_EQ(pair->FindChildModel(PRIMITIVE_TEXT("player_2_mesh_body")), &body);
    EXPECT_EQ(pair->FindChildModel(PRIMITIVE_TEXT("player_1_mesh_body")), nullptr);

    // Dressed twice, the body shows the second belt.
    GAME_JUDOKA_PAIR_APPEARANCE &appearance = GAME_JUDOKA_PAIR_APPEARANCE::GetInstance();
    // New textures replace the stored ones, so the two belts are known to be different objects and
    // a comparison of pointers can tell them apart.
    appearance.BeltTextures.GetOrAddValue(GAME_JUDOKA_PAIR_BELT_Black) = new GRAPHIC_TEXTURE;
    appearance.BeltTextures.GetOrAddValue(GAME_JUDOKA_PAIR_BELT_RedAndWhite) = new GRAPHIC_TEXTURE;
    // A Dan of 3 lies below the limit of 6 and gives black, 7 lies above it and gives red and
    // white. Both rounds use the same shader, so the second belt has to replace the first.
    for (const INT32 dan : {3, 7})
    {
        Judokas[0]->Dan = dan;
        pair->DressBody(0);
        EXPECT_EQ(belt_shader->Belt, appearance.BeltTextures
                                         .GetOrAddValue(dan < 6 ? GAME_JUDOKA_PAIR_BELT_Black
                                                                : GAME_JUDOKA_PAIR_BELT_RedAndWhite)
                                         .Get())
            << dan;
    }

    // The head's parts follow the pair's node and join its model's table.
    GRAPHIC_DYNAMIC_MODEL_REF head(new GRAPHIC_DYNAMIC_MODEL);
    head->SetRootNode(AddNode("head_akira_2", nullptr));
    GRAPHIC_DYNAMIC_HIERARCHY_MODEL &face =
        AddHierarchyModel(*head, "face", *head->RootNode, belt_shader.Get());
    // The parts of the head leave their own root: they are hung below the pair's root node and
    // listed in the pair's model, where FindChildModel then finds them like the body.
    pair->AttachHeadModels(*head);
    SPATIAL_DYNAMIC_HIERARCHY_NODE &pair_node = *pair_model->RootNode;
    EXPECT_EQ(face.GetParentNode(), &pair_node);
    // The mesh reads its transform through a pointer to a matrix field. Changing the parent alone
    // would leave it on the matrix of the head's old root, and the face would not move with the
    // pair.
    EXPECT_EQ(face.RenderNodeTable[0]->Mesh->Transform.GetField(), &pair_node.LocalToWorldTransformMatrix);
    // The stickers and the body were listed before, so the face is the third entry, at index 2.
    ASSERT_EQ(pair_model->DynamicModelTable.GetItemCount(), 3);
    EXPECT_EQ(pair_model->DynamicModelTable[2].Get(), &face);
    EXPECT_EQ(pair->FindChildModel(PRIMITIVE_TEXT("face")), &face);
}

// Gives each fighter a skinned body and then attaches two heads that bring bones of the same
// names. Afterwards the skins of the heads have to point at the bones of the bodies, or the faces
// would stay still while the fighters move.
TEST_F(GameJudokaPairTest, AnAttachedHeadFollowsTheBonesOfItsFighterNotItsOwn)
{
    COUNTED_REF_TO_<GAME_JUDOKA_PAIR> pair(new GAME_JUDOKA_PAIR(Judokas[0].Get(), Judokas[1].Get()));
    GRAPHIC_DYNAMIC_MODEL *pair_model = new GRAPHIC_DYNAMIC_MODEL;
    pair_model->SetRootNode(AddNode("ground", nullptr));
    // Mesh and bone numbers are crossed here as well: player_2_mesh_body hangs on the player_1_
    // bones and belongs to fighter 0.
    const GRAPHIC_SKIN &first_body =
        AddSkinnedModel(*pair_model, "player_2_mesh_body", {"player_1_center", "player_1_atlas"});
    const GRAPHIC_SKIN &second_body =
        AddSkinnedModel(*pair_model, "player_1_mesh_body", {"player_2_center", "player_2_atlas"});
    VIRTUAL_DYNAMIC_OBJECT_REF representation(new VIRTUAL_DYNAMIC_OBJECT);
    representation->GraphicObject = pair_model;
    pair->SetRepresentation(representation.Get());

    // Each head brings a copy of its fighter's skeleton; the second one comes after the first
    // joined the pair's table.
    for (const INT32 fighter : {0, 1})
    {
        const GRAPHIC_SKIN &body = fighter == 0 ? first_body : second_body;
        // Bones use the fighter's index plus 1, so fighter 0 gives "player_1_center" and
        // "player_1_atlas", the names of the bones under first_body.
        const std::string prefix = "player_" + std::to_string(fighter + 1) + "_";
        GRAPHIC_DYNAMIC_MODEL_REF head(new GRAPHIC_DYNAMIC_MODEL);
        head->SetRootNode(AddNode("head_root", nullptr));
        const GRAPHIC_SKIN &face = AddSkinnedModel(*head, "face", {prefix + "center", prefix + "atlas"});
        pair->AttachHeadModels(*head);
        for (const INT32 bone : {0, 1})
            EXPECT_EQ(face.SkinningMatrixTable->BoneTable[bone].Get(),
                      body.SkinningMatrixTable->BoneTable[bone].Get())
                << "fighter " << fighter << ", bone " << bone;
    }
}

TEST_F(GameJudokaPairTest, OnADeviceTheBeltIsMadeAndBoundAndAMissingPictureIsLoggedOnce)
{
    // The device has to exist before the pair is made, as the first pair builds the textures in
    // its constructor and they get their device textures from the device present at that moment.
    GRAPHIC_TEST_RECORDING_DEVICE device;
    // One belt picture is provided and the white one is left out, so a single build shows both
    // outcomes: a texture with a handle, and one that reports an error and keeps the handle 0.
    WriteTestDdsPicture(Files.GetPhysicalPath("belt_black.dds"), 2, 2, 0x40);
    Files.Mount("belt_black.dds");

    TEST_DIAGNOSTICS diagnostics;
    COUNTED_REF_TO_<GAME_JUDOKA_PAIR> pair(new GAME_JUDOKA_PAIR(Judokas[0].Get(), Judokas[1].Get()));
    GAME_JUDOKA_PAIR_APPEARANCE &appearance = GAME_JUDOKA_PAIR_APPEARANCE::GetInstance();
    GRAPHIC_TEXTURE *black = appearance.BeltTextures.GetOrAddValue(GAME_JUDOKA_PAIR_BELT_Black).Get();
    ASSERT_NE(black, nullptr);
    const HOST_TEXTURE_HANDLE handle = black->GetDeviceTexture();
    EXPECT_NE(handle, 0u);
    EXPECT_EQ(appearance.BeltTextures.GetOrAddValue(GAME_JUDOKA_PAIR_BELT_White)->GetDeviceTexture(), 0u)
        << "no picture, no device texture";
    const std::vector<std::string> texts = diagnostics.GetTexts(DIAGNOSTIC_KIND::Error);
    // The exact count matters: the missing picture must be reported, but not again by a later step
    // of the build. The picture that exists must not be reported at all.
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "Error loading belt_white.dds, is file present?"), 1)
        << diagnostics.GetJoinedTexts("\n");
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "Error loading belt_black.dds, is file present?"), 0);

    // The body wears the made texture and binds its device texture.
    GRAPHIC_DYNAMIC_MODEL *pair_model = new GRAPHIC_DYNAMIC_MODEL;
    pair_model->SetRootNode(AddNode("judoka_pair", nullptr));
    COUNTED_REF_TO_<BELT_SHADER> belt_shader(new BELT_SHADER);
    AddHierarchyModel(*pair_model, "player_2_mesh_body", *pair_model->RootNode, belt_shader.Get());
    VIRTUAL_DYNAMIC_OBJECT_REF representation(new VIRTUAL_DYNAMIC_OBJECT);
    representation->GraphicObject = pair_model;
    pair->SetRepresentation(representation.Get());
    Judokas[0]->Dan = 3;
    pair->DressBody(0);
    ASSERT_EQ(belt_shader->Belt, black);
    // The lines recorded while the textures were made are dropped, so the comparison below sees
    // the binding alone.
    device->ClearLines();
    belt_shader->Belt->Select(0);
    EXPECT_EQ(device->GetLineArray(), std::vector<std::string>({"SetTexture 0 " + std::to_string(handle)}));
    // The pictures that were not mounted may leave an error pending, which must not reach the next
    // test.
    ClearPendingError();
}

// Builds the textures while an error is already pending and no picture is mounted. The earlier
// error has to survive with its own message, and the build must not add errors to the log.
TEST_F(GameJudokaPairTest, AnErrorPendingWhileTheAppearanceIsBuiltStaysPendingAndItsOwn)
{
    GRAPHIC_TEST_RECORDING_DEVICE device;
    TEST_DIAGNOSTICS diagnostics;
    RAISE_ERROR(PRIMITIVE_DATA_ERROR, "earlier fault");
    GAME_JUDOKA_PAIR_APPEARANCE::GetInstance().BuildAppearanceTextures();
    ASSERT_TRUE(IsErrorPending());
    EXPECT_STREQ(GetPendingError()->GetMessage(), "earlier fault");
    EXPECT_EQ(diagnostics.GetCount(DIAGNOSTIC_KIND::Error), 0) << diagnostics.GetJoinedTexts("\n");
    ClearPendingError();
}

namespace
{
// A pair with set stamina rules on a chart whose current state is of the type and leader.
class GameJudokaPairStaminaTest : public testing::Test
{
protected:
    // Sets the stamina rules by hand instead of through Initialize, so the tests need neither
    // archives nor a script and can use round numbers.
    GameJudokaPairStaminaTest()
    {
        Judoka = new GAME_JUDOKA_CONFIGURATION;
        // The last characteristic is the one that governs stamina. With the value 2 fighter 1
        // recovers 1 + 2 = 3 times as fast.
        Judoka->CharacteristicTable[GAME_JUDOKA_CONFIGURATION::CHARACTERISTIC_COUNT - 1] = 2;
        // Fighter 0 has no configuration and so recovers at the plain rate. The tests use him as
        // the reference for fighter 1.
        Pair = new GAME_JUDOKA_PAIR(nullptr, Judoka.Get());
        Pair->StaminaThresholdOne = 30.0f;
        Pair->StaminaThresholdTwo = 70.0f;
        Pair->StaminaRecoveryFactorOne = 1.0f;
        Pair->StaminaRecoveryFactorTwo = 2.0f;
        Pair->StaminaRecoveryFactorThree = 3.0f;
        Pair->StaminaLossInMinigame = 10.0f;
        Pair->StaminaDecrement = 3.0f;
        Pair->StaminaLossAfterTechnique = 2.0f;
        Chart = new GAME_JUDOKA_PAIR_STATE_CHART("no_such_list.txt");
        Pair->AttachChart(*Chart);
        // Making a chart from a list that does not exist may leave messages; they are dropped so
        // that a test counts only its own.
        Diagnostics.Clear();
    }
    ~GameJudokaPairStaminaTest() override
    {
        // The pair goes before its chart because it detaches itself from the chart when it is
        // destroyed.
        Pair.Reset();
        Chart.Reset();
        GAME_JUDOKA_PAIR_APPEARANCE::RemoveInstance();
        ClearPendingError();
    }
    // Makes the state of the name current, with its type and leader.
    GAME_JUDOKA_PAIR_STATE &Enter(const char *name, INT32 state_type, INT32 leader)
    {
        // The state is made current directly and not through EnterState, so no stamina is charged
        // for entering it and a test sees the effect of UpdateStamina alone.
        GAME_JUDOKA_PAIR_STATE &state = Chart->FindOrAddState(PRIMITIVE_NAME(name));
        state.StateType = state_type;
        state.LeadingJudokaIndex = leader;
        Chart->SetCurrentState(&state);
        return state;
    }

    TEST_DIAGNOSTICS Diagnostics;
    CONFIGURATION_REF Judoka;
    COUNTED_REF_TO_<GAME_JUDOKA_PAIR> Pair;
    COUNTED_REF_TO_<GAME_JUDOKA_PAIR_STATE_CHART> Chart;
    // Carries the flags for attempted and completed techniques, which UpdateStamina reads and sets
    // back to false.
    GAME_COMBAT_PARAMETER_TABLE Table;
};
} // namespace

TEST_F(GameJudokaPairStaminaTest, OneSecondOfStaminaByStateAndLevel)
{
    // Fighter 1's stamina characteristic is 2: his recovery counts three times.
    const struct
    {
        const char *Name;
        INT32 Type;
        INT32 Leader;
        REAL32 Start;
        // Indexed by fighter; the two values differ by the characteristic of fighter 1 or by who
        // leads the mini-game.
        REAL32 Expected[2];
    } cases[] = {{"exactly 0 never recovers", 0, -1, 0.0f, {0.0f, 0.0f}},
                 {"0.01 recovers with factor one", 0, -1, 0.01f, {1.01f, 3.01f}},
                 {"below threshold two, factor two", 4, -1, 30.0f, {32.0f, 36.0f}},
                 {"from threshold two, factor three", 0, -1, 70.0f, {73.0f, 79.0f}},
                 {"clamped to 100", 0, -1, 99.0f, {100.0f, 100.0f}},
                 {"full enough not to recover", 0, -1, 99.995f, {99.995f, 99.995f}},
                 {"no recovery in a throw", 8, -1, 50.0f, {50.0f, 50.0f}},
                 {"mini-game led by 0", 9, 0, 50.0f, {39.0f, 40.0f}},
                 {"mini-game led by 1", 11, 1, 50.0f, {40.0f, 39.0f}},
                 {"mini-game loss stops at 0", 9, 0, 5.0f, {0.0f, 0.0f}}};
    // Recovery in one second is the factor of the band times 1 for fighter 0 and times 3 for
    // fighter 1. From 30 with factor two that is 30 + 2 = 32 and 30 + 6 = 36. A threshold belongs
    // to the band above it, so 30 already takes factor two and 70 factor three. In a mini-game the
    // follower loses 10, from 50 to 40, and the leader 11, down to 39.
    for (const auto &test : cases)
    {
        Enter(test.Name, test.Type, test.Leader);
        Pair->Stamina[0] = Pair->Stamina[1] = test.Start;
        Pair->UpdateStamina(1.0f, Table);
        EXPECT_NEAR(Pair->Stamina[0], test.Expected[0], 1e-4f) << test.Name;
        EXPECT_NEAR(Pair->Stamina[1], test.Expected[1], 1e-4f) << test.Name;
    }
    // Checked before the next state, whose missing leader is reported.
    EXPECT_TRUE(Diagnostics.GetDiagnostics().empty());

    // A mini-game needs a leader to share out the losses. With -1 nothing is taken from either
    // fighter and the state is reported once.
    Enter("mini-game without leader", 9, -1);
    Pair->Stamina[0] = Pair->Stamina[1] = 50.0f;
    Pair->UpdateStamina(1.0f, Table);
    EXPECT_EQ(Pair->Stamina[0], 50.0f);
    EXPECT_EQ(Pair->Stamina[1], 50.0f);
    EXPECT_EQ(Diagnostics.GetCount(DIAGNOSTIC_KIND::Abort), 1) << "reported";
}

TEST_F(GameJudokaPairStaminaTest, AttemptsLowerTheCeilingAndACompletionRaisesAndClips)
{
    // Without recovery in the top band, a stamina of 99 moves only through the ceiling.
    Pair->StaminaRecoveryFactorThree = 0.0f;
    Enter("FREE", 0, -1);
    Pair->Stamina[0] = 99.0f;
    // Each attempt lowers the ceiling by 5, so three take it from 100 over 95 and 90 to 85. The
    // flag has to be set again in each round because UpdateStamina clears it; if it stayed set,
    // one attempt would be charged on every update.
    for (INT32 attempt = 0; attempt < 3; ++attempt)
    {
        Table.GetProperty(GAME_COMBAT_PARAMETER_PlayerOneAttemptedTechnique).SetBoolean(true);
        Pair->UpdateStamina(0.04f, Table);
        EXPECT_FALSE(Table.GetProperty(GAME_COMBAT_PARAMETER_PlayerOneAttemptedTechnique).GetBoolean());
    }
    EXPECT_EQ(Pair->StaminaCeiling[0], 85.0f);
    EXPECT_EQ(Pair->Stamina[0], 99.0f) << "an attempt alone does not touch the stamina";
    EXPECT_EQ(Pair->StaminaCeiling[1], 100.0f);
    // The completion gives 10 back, 85 + 10 = 95, and now the stamina of 99 is cut to the new
    // ceiling.
    Table.GetProperty(GAME_COMBAT_PARAMETER_PlayerOneCompletedTechnique).SetBoolean(true);
    Pair->UpdateStamina(0.04f, Table);
    EXPECT_EQ(Pair->StaminaCeiling[0], 95.0f);
    EXPECT_EQ(Pair->Stamina[0], 95.0f);
    EXPECT_FALSE(Table.GetProperty(GAME_COMBAT_PARAMETER_PlayerOneCompletedTechnique).GetBoolean());
}

TEST_F(GameJudokaPairStaminaTest, LossesAfterATechniqueAndOnEnteringATimedState)
{
    // The last argument names the fighter who did the technique, and the other one pays: 3 x 2 x
    // 0.5 = 3, which leaves 97.
    Pair->LoseStaminaAfterTechnique(0.5f, 1, 0);
    EXPECT_EQ(Pair->Stamina[1], 97.0f) << "(1 + 2) x 2 x 0.5 from the defender";
    EXPECT_EQ(Pair->Stamina[0], 100.0f);
    // With only 1 left the loss is larger than what remains, so the result shows the lower limit
    // of 0.
    Pair->Stamina[0] = 1.0f;
    Pair->LoseStaminaAfterTechnique(1.0f, 2, 1);
    EXPECT_EQ(Pair->Stamina[0], 0.0f) << "not below 0";

    GAME_JUDOKA_PAIR_STATE &timed = Chart->FindOrAddState(PRIMITIVE_NAME("TIMED"));
    timed.StateType = GAME_JUDOKA_PAIR_STATE_CHART_STATE_TYPE_TimedFinishing;
    timed.LeadingJudokaIndex = 1;
    // EnterState is what makes the leader pay on arrival: fighter 1 goes from 97 to 97 - 3 = 94.
    Chart->EnterState(timed, Table);
    EXPECT_EQ(Pair->Stamina[1], 94.0f) << "the leader pays the decrement";
    // The chart has no stamina of its own to show; it answers for the pair attached to it.
    EXPECT_EQ(Chart->GetStamina(1), 94.0f);
    EXPECT_EQ(Chart->GetStamina(0), 0.0f);
    // This was the last reference, so the pair is destroyed here while the chart lives on, and the
    // chart must answer 0 instead of reaching for the pair.
    Pair.Reset();
    EXPECT_EQ(Chart->GetStamina(1), 0.0f) << "the pair detached itself";
}

namespace
{
// A pair whose model is a root "judoka_pair" with "ground" below it, and a blender on its
// fields; sounds are logged.
class GameJudokaPairMotionTest : public testing::Test
{
protected:
    // The model is handed over and attached directly, without Initialize, so no archives are
    // needed. The blender starts without channels that are heard; the tests add the ones they
    // want.
    GameJudokaPairMotionTest()
    {
        Pair = new RECORDING_PAIR(nullptr, nullptr);
        VIRTUAL_DYNAMIC_OBJECT *dynamic_object = new VIRTUAL_DYNAMIC_OBJECT;
        dynamic_object->GraphicObject = MakeModel("judoka_pair", {"player_1_center"});
        Pair->SetRepresentation(dynamic_object);
        Pair->AttachRepresentation();
        Pair->MotionBlender = new GAME_JUDOKA_PAIR_MOTION_BLENDER;
    }
    ~GameJudokaPairMotionTest() override
    {
        Pair.Reset();
        GAME_JUDOKA_PAIR_APPEARANCE::RemoveInstance();
        ClearPendingError();
    }
    // The channel of the motion name, at the influence, settled.
    VARIABLE_MOTION_CHANNEL &Channel(const char *name, REAL32 influence)
    {
        // Asking twice for the same name gives the same channel, so a test can fetch it again to
        // change it. SetValue puts the influence there at once, without a blend, which matters to
        // root motion: it accepts a channel at 1 only when it did not blend in.
        VARIABLE_MOTION_CHANNEL &channel = Pair->MotionBlender->GetChannel(PRIMITIVE_NAME(name));
        channel.Influence.SetValue(influence);
        return channel;
    }
    // Rotates the root node "ground" about the axis by the angle.
    void RotateRoot(const MATH_VECTOR_3 &axis, REAL32 angle)
    {
        // This turns the "ground" node, as a playing motion would, and leaves the pose of the pair
        // alone. The root motion tests depend on the two being separate.
        MATH_ROTATION rotation;
        rotation.SetFromAxisAngle(axis, angle);
        Pair->GetRootNode()->Rotation.SetValue(rotation);
    }

    TEST_DIAGNOSTICS Diagnostics;
    COUNTED_REF_TO_<RECORDING_PAIR> Pair;
};

void ExpectNear(const MATH_VECTOR_3 &value, const MATH_VECTOR_3 &expected, const char *what)
{
    // Rotations and sines are rounded, so the components are compared with a small tolerance
    // instead of exactly.
    EXPECT_NEAR(value.X, expected.X, 1e-5f) << what;
    EXPECT_NEAR(value.Y, expected.Y, 1e-5f) << what;
    EXPECT_NEAR(value.Z, expected.Z, 1e-5f) << what;
}
} // namespace

TEST_F(GameJudokaPairMotionTest, TheCharacterAndThePairAnswerTheirRootsAndCentres)
{
    const COUNTED_REF_TO_<GAME_CHARACTER> character(new GAME_CHARACTER);
    VIRTUAL_DYNAMIC_OBJECT *dynamic_object = new VIRTUAL_DYNAMIC_OBJECT;
    dynamic_object->GraphicObject = MakeModel("referee", {"player_1_center"});
    character->SetRepresentation(dynamic_object);
    // The same kind of model gives different roots: a plain character follows the centre of player
    // one, while the pair follows "ground", which carries both fighters.
    EXPECT_STREQ(character->GetRootNode()->Name.GetNameCharacters(), "player_1_center");
    EXPECT_STREQ(Pair->GetRootNode()->Name.GetNameCharacters(), "ground");
    MATH_POSE pose;
    pose.Position = MATH_VECTOR_3(1.0f, 2.0f, 3.0f);
    character->SetPose(pose);
    character->Update(0.04f);
    ExpectNear(character->GetPose().Position, pose.Position, "the drawn model keeps its pose");

    Pair->SetPose(pose);
    Pair->FindModelNode("player_1_center")->Translation.SetValue(MATH_VECTOR_3(0.5f, 0.0f, 0.0f));
    // The world matrices are worked out in the model's update. Before it, the new pose and
    // translation would not show in the centre, which is 1 + 0.5 = 1.5 along X.
    Pair->GetRepresentation()->GraphicObject->Update();
    ExpectNear(Pair->GetPlayerOneCenter(), MATH_VECTOR_3(1.5f, 2.0f, 3.0f),
               "player one's centre in the world");
    // The fixture's model has no player_2_center, and the answer is then the origin and not the
    // position of the pair.
    ExpectNear(Pair->GetPlayerTwoCenter(), MATH_VECTOR_3(0.0f, 0.0f, 0.0f), "no node: the origin");

    EXPECT_STREQ(GAME_CHARACTER::GetStaticMetaType()->GetName().GetCharacters(), "GAME_CHARACTER");
    EXPECT_STREQ(GAME_JUDOKA_PAIR::GetStaticMetaType()->GetName().GetCharacters(), "GAME_JUDOKA_PAIR");
    EXPECT_TRUE(GAME_JUDOKA_PAIR::GetStaticMetaType()->IsKindOf(VIRTUAL_POSITIONABLE::GetStaticMetaType()));
    EXPECT_STREQ(GAME_JUDOKA::GetStaticMetaType()->GetName().GetCharacters(), "GAME_JUDOKA");
    EXPECT_EQ(GAME_JUDOKA::GetStaticMetaType()->GetByteCount(), INT32(sizeof(GAME_JUDOKA)));
}

TEST_F(GameJudokaPairMotionTest, DirectionsComeFromTheRootRotation)
{
    RotateRoot(MATH_VECTOR_3(0.0f, 1.0f, 0.0f), 0.5f);
    // Codes 0 and 5 are backwards, 1 and 4 forwards, 3 is the X axis and 2 its opposite. Turning
    // by 0.5 about Y takes the Z axis to (sin 0.5, 0, cos 0.5), and code 0 is its negative.
    const MATH_VECTOR_3 back = Pair->GetDirection(0);
    ExpectNear(back, MATH_VECTOR_3(-std::sin(0.5f), 0.0f, -std::cos(0.5f)), "0: the negated Z axis");
    ExpectNear(Pair->GetDirection(5), back, "5 = 0");
    ExpectNear(Pair->GetDirection(4), -back, "4 = -0");
    ExpectNear(Pair->GetDirection(1), -back, "1 = 4");
    ExpectNear(Pair->GetDirection(3), MATH_VECTOR_3(std::cos(0.5f), 0.0f, -std::sin(0.5f)), "3: the X axis");
    ExpectNear(Pair->GetDirection(7), -Pair->GetDirection(6), "7 = -6");

    MATH_ROTATION scaled;
    scaled.SetFromAxisAngle(MATH_VECTOR_3(1.0f, 0.0f, 0.0f), 1.0f);
    // A rotation about X has no Y and Z part, so doubling X and W scales the whole rotation. Used
    // without normalising, it would give a direction that is not of length 1.
    scaled.X *= 2.0f;
    scaled.W *= 2.0f;
    Pair->GetRootNode()->Rotation.SetValue(scaled);
    EXPECT_NEAR(Pair->GetDirection(1).GetSquareLength(), 1.0f, 1e-5f) << "normalised";
    // A rotation of zero length cannot be normalised. It counts as no rotation, so code 2 gives
    // the plain negative X axis.
    Pair->GetRootNode()->Rotation.SetValue(MATH_ROTATION(0.0f, 0.0f, 0.0f, 0.0f));
    ExpectNear(Pair->GetDirection(2), MATH_VECTOR_3(-1.0f, 0.0f, 0.0f),
               "a zero rotation gives the bare axes");
}

TEST_F(GameJudokaPairMotionTest, PlayMotionRestartsWhatIsNotPlayingAndBlendsOverFrames)
{
    VARIABLE_MOTION_CHANNEL &idle = Channel("idle", 0.0f);
    // A time other than 0, so that the restart can be seen.
    idle.Time = PRIMITIVE_TIME(2.0f);
    Pair->PlayMotion(idle, 5, false);
    EXPECT_EQ(idle.Time.GetSecondCount(), 0.0f) << "restarted";
    EXPECT_EQ(idle.Influence.Target, 1.0f);
    EXPECT_NEAR(idle.Influence.Duration.GetSecondCount(), 0.2f, 1e-6f) << "5 frames of 0.04 s";

    // An influence of 0.5 means the motion is already heard. Restarting it would make the movement
    // jump, so its time stays at 1 and only the influence goes on to 1.
    VARIABLE_MOTION_CHANNEL &walk = Channel("walk", 0.5f);
    walk.Time = PRIMITIVE_TIME(1.0f);
    Pair->PlayMotion(walk, 10, false);
    EXPECT_EQ(walk.Time.GetSecondCount(), 1.0f) << "playing: not restarted";
    EXPECT_EQ(walk.Influence.Target, 1.0f);

    VARIABLE_MOTION_CHANNEL &full = Channel("full", 1.0f);
    full.Time = PRIMITIVE_TIME(1.0f);
    Pair->PlayMotion(full, 10, true);
    // The channel is already at its target, so no blend is started and the duration stays 0.
    EXPECT_EQ(full.Influence.Duration.GetSecondCount(), 0.0f) << "fully heard: untouched";
}

TEST_F(GameJudokaPairMotionTest, TheDominantMotionPlaysTheSoundsOfItsEventsPassed)
{
    BLENDER_TEST_CHARACTER character;
    VARIABLE_MOTION_REF motion = MakeBlenderTestMotion("step", std::vector<REAL32>(26, 0.0f), false);
    const struct
    {
        REAL32 Time;
        INT32 Type;
        const char *Name;
    } events[] = {
        {0.1f, 0, "step_left"}, {0.1f, 1, "not_a_sound"}, {0.3f, 0, "step_right"}, {0.5f, 0, "later"}};
    for (const auto &event : events)
    {
        VARIABLE_MOTION_EVENT added;
        added.Time = PRIMITIVE_TIME(event.Time);
        // Type 0 marks a sound; the event of type 1 at the same time of 0.1 must be passed over.
        added.Type = event.Type;
        added.Name = PRIMITIVE_NAME(event.Name);
        motion->EventTable.AppendItem(added);
    }
    VARIABLE_MOTION_CHANNEL &quiet = AddBlenderTestChannel(*Pair->MotionBlender, *motion, character, 0, 0.3f);
    VARIABLE_MOTION_CHANNEL &dominant =
        AddBlenderTestChannel(*Pair->MotionBlender, *motion, character, 0, 0.7f);
    // The quiet channel runs from 0.2 to 0.4 in the first update and passes "step_right" at 0.3.
    // Its absence from the first log shows that events of a channel that is not dominant are not
    // played.
    quiet.Time = PRIMITIVE_TIME(0.2f);
    Pair->UpdateBlender(0.2f);
    EXPECT_EQ(Pair->DominantChannel.Get(), &dominant);
    EXPECT_EQ(Pair->Log, std::vector<std::string>({"sound step_left"}));
    // The dominant channel goes from 0.2 to 0.3 and reaches "step_right". "step_left" is behind it
    // and must not sound again, and "later" at 0.5 is still ahead.
    Pair->UpdateBlender(0.1f);
    EXPECT_EQ(Pair->Log, std::vector<std::string>({"sound step_left", "sound step_right"}))
        << "the dominant channel's events only, each once";

    // With nothing heard there is no dominant channel, and the pair must not keep the one from the
    // update before.
    dominant.Influence.SetValue(0.0f);
    quiet.Influence.SetValue(0.0f);
    Pair->UpdateBlender(0.1f);
    EXPECT_EQ(Pair->DominantChannel.Get(), nullptr) << "dropped without a dominant channel";
    character.Fields.SetCount(0);
}

TEST_F(GameJudokaPairMotionTest, RootMotionFollowsOneFullyHeardChannel)
{
    const MATH_VECTOR_3 velocity(0.0f, 0.0f, 1.0f);
    // The first three components are the axis and the fourth is the speed of the turn, so half a
    // second turns by 0.5 about Y.
    const MATH_VECTOR_4 turn(0.0f, 1.0f, 0.0f, 1.0f);
    const struct
    {
        const char *Name;
        const char *Channels[2];
        REAL32 Influence;
        bool ItBlendsIn;
        bool ItFollows;
    } cases[] = {{"one channel at 1", {"walk", nullptr}, 1.0f, false, true},
                 {"below 1", {"walk", nullptr}, 0.9f, false, false},
                 {"blending in", {"walk", nullptr}, 1.0f, true, false},
                 {"a turning motion", {"turning_left", nullptr}, 1.0f, false, false},
                 {"two channels heard", {"walk", "other"}, 1.0f, false, false}};
    for (const auto &test : cases)
    {
        // A new blender for each case, as channels left from the case before would count as heard
        // as well.
        Pair->MotionBlender = new GAME_JUDOKA_PAIR_MOTION_BLENDER;
        Pair->SetPose(MATH_POSE());
        for (const char *name : test.Channels)
            if (name != nullptr)
                Channel(name, test.Influence);
        VARIABLE_MOTION_CHANNEL &channel = Channel(test.Channels[0], test.Influence);
        if (test.ItBlendsIn)
        {
            // The influence reaches 1 by the end of the blend, yet the channel does not carry the
            // root motion, because it was blended in. The value alone does not decide.
            channel.Influence.SetValue(0.5f);
            channel.Influence.MoveTo(1.0f, PRIMITIVE_TIME(0.2f));
            channel.Influence.Age(PRIMITIVE_TIME(0.2f));
        }
        Pair->UpdateRootMotion(velocity, turn, 0.5f);
        EXPECT_EQ(Pair->FollowsRootMotion(), test.ItFollows) << test.Name;
        const MATH_POSE pose = Pair->GetPose();
        // The velocity moves the pair in each case, 1 x 0.5 along Z; root motion decides only who
        // does the turning.
        ExpectNear(pose.Position, MATH_VECTOR_3(0.0f, 0.0f, 0.5f), test.Name);
        // W is the cosine of half the angle, cos(0.25) for a turn of 0.5. The absolute value is
        // taken because a rotation and its negative are the same.
        EXPECT_NEAR(std::fabs(pose.Orientation.W), test.ItFollows ? 1.0f : std::cos(0.25f), 1e-5f)
            << test.Name << ": the turn is used without root motion only";
    }
}

TEST_F(GameJudokaPairMotionTest, RootMotionTurnsWithTheRootAndEndsWhenTheChannelRestarts)
{
    MATH_POSE start;
    start.Orientation.SetFromAxisAngle(MATH_VECTOR_3(0.0f, 1.0f, 0.0f), 0.5f);
    Pair->SetPose(start);
    VARIABLE_MOTION_CHANNEL &walk = Channel("walk", 1.0f);
    walk.Time = PRIMITIVE_TIME(1.0f);
    RotateRoot(MATH_VECTOR_3(0.0f, 1.0f, 0.0f), 0.25f);
    const MATH_VECTOR_4 no_turn(0.0f, 1.0f, 0.0f, 0.0f);
    // The first call starts to follow the channel and notes the rotation of the root, 0.25, and
    // the channel's time, 1. The velocity is meant along the pair's own heading of 0.5, so 2 along
    // Z becomes 2 sin 0.5 along X and 2 cos 0.5 along Z.
    Pair->UpdateRootMotion(MATH_VECTOR_3(0.0f, 0.0f, 2.0f), no_turn, 1.0f);
    ASSERT_TRUE(Pair->FollowsRootMotion());
    ExpectNear(Pair->GetPose().Position, MATH_VECTOR_3(2.0f * std::sin(0.5f), 0.0f, 2.0f * std::cos(0.5f)),
               "moved along the pair's heading");

    // The root has turned from 0.25 to 0.55 since the start, and the pair takes over the
    // difference of 0.3 on top of its heading of 0.5, which gives 0.8. Taking the root's rotation
    // as it is would make the pair jump when the following starts.
    RotateRoot(MATH_VECTOR_3(0.0f, 1.0f, 0.0f), 0.55f);
    Pair->UpdateRootMotion(MATH_VECTOR_3(0.0f, 0.0f, 0.0f), no_turn, 0.04f);
    MATH_ROTATION expected;
    expected.SetFromAxisAngle(MATH_VECTOR_3(0.0f, 1.0f, 0.0f), 0.8f);
    EXPECT_NEAR(Pair->GetPose().Orientation.Y, expected.Y, 1e-5f) << "0.5 + 0.55 - 0.25";
    EXPECT_NEAR(Pair->GetPose().Orientation.W, expected.W, 1e-5f);

    // A time before the noted start means that the motion began again, so the noted rotation no
    // longer fits. One update ends the following and the next one starts it with new values.
    walk.Time = PRIMITIVE_TIME(0.5f);
    Pair->UpdateRootMotion(MATH_VECTOR_3(0.0f, 0.0f, 0.0f), no_turn, 0.04f);
    EXPECT_FALSE(Pair->FollowsRootMotion()) << "the channel went back before its start";
    Pair->UpdateRootMotion(MATH_VECTOR_3(0.0f, 0.0f, 0.0f), no_turn, 0.04f);
    EXPECT_TRUE(Pair->FollowsRootMotion()) << "and starts anew";

    const MATH_VECTOR_3 before = Pair->GetPose().Position;
    Pair->Move(1.0f, MATH_VECTOR_3(0.0f, 7.0f, 0.0f), no_turn);
    ExpectNear(Pair->GetPose().Position, before, "Move drops the vertical velocity");
}

namespace
{
// Adds nothing to the Lua test state; it gives the test a suite name of its own.
class GameJudokaPairLuaTest : public META_LUA_TEST_STATE
{
};
} // namespace

TEST_F(GameJudokaPairLuaTest, ScriptsReadTheStaminaOfTheAttachedPair)
{
    // The singleton is made anew so that no pair is attached to it at the start.
    GAME_JUDOKA_PAIR_STATE_CHART::RemoveInstance();
    GAME_JUDOKA_PAIR_STATE_CHART &chart = GAME_JUDOKA_PAIR_STATE_CHART::GetInstance();
    GAME_JUDOKA_PAIR_STATE &state = chart.FindOrAddState(PRIMITIVE_NAME("FREE"));
    state.PushToLua(State);
    // Makes the state just pushed available to the scripts under this name.
    SetGlobal("state");
    // Run gives back the error text, so an empty result means that the assertions in the script
    // held.
    EXPECT_EQ(Run("assert(state:GetStamina(0) == 0)"), "") << "no pair";
    {
        // The block ends the life of the pair while the chart and the script's state live on, so
        // the next script can check that the stamina reads as 0 again.
        const COUNTED_REF_TO_<GAME_JUDOKA_PAIR> pair(new GAME_JUDOKA_PAIR);
        pair->AttachChart(chart);
        // The value 42.5 is exact in binary, so the script can compare it with ==.
        pair->Stamina[1] = 42.5f;
        EXPECT_EQ(Run("assert(state:GetStamina(1) == 42.5) assert(state:GetStamina(0) == 100)"), "");
    }
    // The script gives up its state and the collection then releases it, before the chart that it
    // belongs to is removed.
    EXPECT_EQ(Run("assert(state:GetStamina(1) == 0) state = nil"), "");
    Collect();
    GAME_JUDOKA_PAIR_STATE_CHART::RemoveInstance();
}
