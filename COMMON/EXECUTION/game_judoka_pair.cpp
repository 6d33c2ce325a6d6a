/*
 * Runs two fighters as one character with a single pose and motion blender, while stamina,
 * configurations and part fields sit in arrays indexed 0 and 1. Initialize loads the bodies,
 * builds the blender, then adds heads and stickers and reads the stamina settings; AttachChart has
 * to follow it, because it hands that blender to the state chart. Move advances the blender first
 * and then the pose, either from the motion's root or from the given velocities. UpdateStamina
 * looks at the chart's current state to choose between mini-game drain and ordinary recovery.
 */
#include "COMMON/EXECUTION/game_judoka_pair.h"

#include "COMMON/EXECUTION/game_archive_mount.h"
#include "COMMON/EXECUTION/game_combat.h"
#include "COMMON/EXECUTION/game_judoka_pair_appearance.h"
#include "COMMON/EXECUTION/game_judoka_pair_state_chart_state_type.h"
#include "COMMON/INFORMATION/COMBAT/PARAMETER/game_combat_parameter_table.h"
#include "COMMON/INFORMATION/game_judoka_configuration.h"
#include "KERNEL/COMMON/MATH/math_matrix_3x3.h"
#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/PERSISTENT/LOGICAL/persistent_system.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_diagnostic.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"
#include "KERNEL/COMMON/SCRIPT/CONFIGURATION/script_file.h"
#include "KERNEL/COMMON/SPATIAL/spatial_dynamic_hierarchy_node.h"
#include "KERNEL/COMMON/VARIABLE/FIELD/variable_stack_table.h"
#include "MEDIA/COMMON/AUDIO/audio_system_fmod.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_dynamic_model.h"

#include <cmath>
#include <cstring>

namespace
{
// The seconds of one motion frame.
constexpr REAL32 FRAME_SECONDS = 0.04f;
// The highest stamina.
constexpr REAL32 MAXIMUM_STAMINA = 100.0f;
// The stamina characteristic among a judoka's six.
constexpr INT32 STAMINA_CHARACTERISTIC_INDEX = GAME_JUDOKA_CONFIGURATION::CHARACTERISTIC_COUNT - 1;

// Reads a boolean parameter and sets it to false; false for a parameter of another type.
bool TakeBoolean(GAME_COMBAT_PARAMETER_TABLE &table, INT32 parameter_index)
{
    // Taking the flag clears it, so one technique counts once: a second read in the same step
    // answers false unless the flag has been set again.
    PRIMITIVE_PROPERTY &property = table.GetProperty(parameter_index);
    if (!property.IsOfType(PRIMITIVE_PROPERTY_TYPE_INDEX_Bool) || !property.GetBoolean())
        return false;
    property.SetBoolean(false);
    return true;
}

// The heading about the vertical axis of a rotation: the angle of its rotated Z axis.
REAL32 GetHeading(const MATH_ROTATION &rotation)
{
    // The arguments are the X and Z components of the rotated Z axis, so the heading is 0 along
    // +Z. A quarter turn about Y (Y = W = 0.7071) gives atan2(1, 0), about 1.571.
    return std::atan2(2.0f * (rotation.X * rotation.Z + rotation.Y * rotation.W),
                      1.0f - 2.0f * (rotation.X * rotation.X + rotation.Y * rotation.Y));
}

// Tells whether the channel's influence is rising and not yet settled at its target.
bool IsBlendingIn(const VARIABLE_MOTION_CHANNEL &channel)
{
    // A zero duration means there is no blend to wait for, and a falling blend, say from 1 to 0,
    // does not count because its target is below its start.
    const VARIABLE_BLENDED_REAL &influence = channel.Influence;
    return influence.Duration.GetSecondCount() != 0.0f && influence.Target > influence.Start;
}

// The unit vector of the value, kept when already of unit length, zero when too short.
MATH_VECTOR_3 GetUnitVector(const MATH_VECTOR_3 &value)
{
    // The tolerance avoids a square root for vectors that are already normal. The second test, a
    // length of about 0.000001 or less, keeps the division away from zero.
    const REAL32 square_length = value.GetSquareLength();
    if (square_length >= 0.999998f && square_length <= 1.000002f)
        return value;
    if (std::fabs(square_length) <= 1e-12f)
        return MATH_VECTOR_3(0.0f, 0.0f, 0.0f);
    return value / std::sqrt(square_length);
}
} // namespace

// The order is binding: ReadStaminaSettings pairs each key with the field at the same index, so a
// key added or moved here needs the same change in its field table.
const char *const GAME_JUDOKA_PAIR::StaminaKeyTable[STAMINA_KEY_COUNT] = {
    "StaminaManagement\\StaminaThresholdOne",
    "StaminaManagement\\StaminaThresholdTwo",
    "StaminaManagement\\StaminaRecoveryFactorOne",
    "StaminaManagement\\StaminaRecoveryFactorTwo",
    "StaminaManagement\\StaminaRecoveryFactorThree",
    "StaminaManagement\\StaminaDecrement",
    "StaminaManagement\\StaminaLossAfterTechnique",
    "StaminaManagement\\StaminaRecoveryAfterCombatLevelOne",
    "StaminaManagement\\StaminaRecoveryAfterCombatLevelTwo",
    "StaminaManagement\\StaminaRecoveryAfterCombatLevelThree",
    "StaminaManagement\\StaminaRecoveryAfterCombatLevelFour",
    "StaminaManagement\\StaminaRecoveryAfterCombatLevelFive",
    "StaminaManagement\\StaminaLossInMinigame"};

META_DEFINE_CLASS_BUILDER(GAME_JUDOKA_PAIR)

void GAME_JUDOKA_PAIR::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "GAME_JUDOKA_PAIR", sizeof(GAME_JUDOKA_PAIR),
                        GAME_CHARACTER::GetStaticMetaType());
}

GAME_JUDOKA_PAIR::GAME_JUDOKA_PAIR()
{
    // Both constructors start from these values, so a new field needs its default in
    // SetInitialValues only.
    SetInitialValues();
    CheckFirstConstruction(this);
}

GAME_JUDOKA_PAIR::GAME_JUDOKA_PAIR(GAME_JUDOKA_CONFIGURATION *judoka_0, GAME_JUDOKA_CONFIGURATION *judoka_1)
    : GroundPosition(VARIABLE_STACK_TABLE::GetInstanceFieldIdentifier("ground_position"),
                     MATH_VECTOR_3(0.0f, 0.0f, 0.0f)),
      GroundOrientation(VARIABLE_STACK_TABLE::GetInstanceFieldIdentifier("ground_orientation"),
                        MATH_ROTATION())
{
    SetInitialValues();
    JudokaConfigurations[0] = judoka_0;
    JudokaConfigurations[1] = judoka_1;
    GAME_JUDOKA_PAIR_APPEARANCE &appearance = GAME_JUDOKA_PAIR_APPEARANCE::GetInstance();
    // The textures belong to the shared appearance instance, so the first pair built this way
    // makes them and later pairs find the table filled.
    if (appearance.BadgeTextures.IsEmpty())
        appearance.BuildAppearanceTextures();
}

GAME_JUDOKA_PAIR::~GAME_JUDOKA_PAIR()
{
    // The chart may have been attached to another pair since. It is unhooked only while it still
    // points here, so that a newer pair keeps its link and blender.
    GAME_JUDOKA_PAIR_STATE_CHART *chart = ChartLink.Get();
    if (chart != nullptr && chart->Pair.Get() == this)
    {
        chart->Pair.Reset();
        chart->SetMotionBlender(nullptr);
    }
}

void GAME_JUDOKA_PAIR::SetInitialValues()
{
    RepresentationName = PRIMITIVE_NAME("judoka_pair_bodies_entity");
    for (INT32 index = 0; index < 2; ++index)
    {
        Stamina[index] = MAXIMUM_STAMINA;
        StaminaCeiling[index] = MAXIMUM_STAMINA;
    }
    // The tuning values stay 0 until ReadStaminaSettings fills them, so before Initialize no
    // stamina is lost or recovered through them.
    StaminaThresholdOne = 0.0f;
    StaminaThresholdTwo = 0.0f;
    StaminaRecoveryFactorOne = 0.0f;
    StaminaRecoveryFactorTwo = 0.0f;
    StaminaRecoveryFactorThree = 0.0f;
    StaminaDecrement = 0.0f;
    StaminaLossAfterTechnique = 0.0f;
    for (REAL32 &recovery : StaminaRecoveryAfterCombatLevel)
        recovery = 0.0f;
    StaminaLossInMinigame = 0.0f;
    RhythmPrecision = 1.0f;
    // Starting as not following makes the first step that applies root motion capture its
    // reference headings.
    ItFollowsRootMotion = false;
    RootMotionPairHeading = 0.0f;
    RootMotionRootHeading = 0.0f;
}

void GAME_JUDOKA_PAIR::Initialize(const PRIMITIVE_TEXT &head_name_0, const PRIMITIVE_TEXT &head_name_1)
{
    // The body archive has to stay mounted while the representation and the shadow entity are
    // fetched. It is unmounted before the heads, which mount archives of their own.
    MountBodyArchive();
    RepresentationName = PRIMITIVE_NAME("judoka_pair_bodies_entity");
    LoadRepresentation();
    AttachRepresentation();
    ShadowObject = GRAPHIC_DYNAMIC_OBJECT::GetByName(PRIMITIVE_TEXT("judoka_pair_shadow_entity"));
    // The shadow is optional: without the entity the pair simply gets no shadow proxy.
    if (!ShadowObject.IsNull())
        SetShadowProxy(*ShadowObject);
    // The blender is created after the bodies are loaded, so it is given the field tables by hand
    // here. InitializeFieldBindings hands them over again whenever it runs later.
    MotionBlender = new GAME_JUDOKA_PAIR_MOTION_BLENDER;
    MotionBlender->FieldArray = FieldBindingTable;
    for (INT32 index = 0; index < 2; ++index)
        MotionBlender->PartFieldArrays[index] = FieldBindingTables[index];
    UnmountBodyArchive();
    // Heads, stickers and medals all look up parts of the pair's loaded model, so they have to
    // come after LoadRepresentation and AttachRepresentation.
    LoadHead(head_name_0, 0);
    LoadHead(head_name_1, 1);
    DressStickers(0, head_name_0);
    DressStickers(1, head_name_1);
    SetMedalVisible(0, false);
    SetMedalVisible(1, false);
    // Any earlier chart link is dropped, because that chart was given the previous blender;
    // AttachChart must be called again.
    ChartLink.Reset();
    // The file has to be read first, since ReadStaminaSettings copies its values out of the
    // property table filled here.
    ReadStaminaConfiguration();
    ReadStaminaSettings();
}

void GAME_JUDOKA_PAIR::AttachChart(GAME_JUDOKA_PAIR_STATE_CHART &chart)
{
    // The link goes both ways, and the destructor relies on chart.Pair to tell whether the chart
    // is still this pair's. Before Initialize the blender handed over would be null.
    ChartLink = &chart;
    chart.Pair = this;
    chart.SetMotionBlender(MotionBlender.Get());
}

// Root and fields.

SPATIAL_DYNAMIC_HIERARCHY_NODE *GAME_JUDOKA_PAIR::GetRootNode() const
{
    // The users in this class check the result for null and then work with an identity rotation.
    return FindModelNode("ground");
}

void GAME_JUDOKA_PAIR::LoadRepresentation()
{
    // The level creates the pair after its body archive went: loading again would lose it.
    if (!HasRepresentation())
        GAME_CHARACTER::LoadRepresentation();
}

void GAME_JUDOKA_PAIR::InitializeFieldBindings()
{
    GAME_CHARACTER::InitializeFieldBindings();
    // A representation loaded again (as the level creates the pair) replaces the fields the
    // blender was given.
    if (!MotionBlender.IsNull())
        MotionBlender->FieldArray = FieldBindingTable;
    // Each fighter's subtree is collected separately, which gives the blender one field table per
    // fighter beside the table of the whole pair.
    const char *const ground_name_table[2] = {"player_1_ground", "player_2_ground"};
    for (INT32 index = 0; index < 2; ++index)
    {
        // Emptying first keeps bindings to a replaced model's nodes from surviving a reload. When
        // the node is missing, the table stays empty.
        FieldBindingTables[index].SetEmpty();
        SPATIAL_DYNAMIC_HIERARCHY_NODE *node = FindModelNode(ground_name_table[index]);
        if (node != nullptr)
            node->CollectFieldBindings(FieldBindingTables[index], PRIMITIVE_TEXT("\\"));
        if (!MotionBlender.IsNull())
            MotionBlender->PartFieldArrays[index] = FieldBindingTables[index];
    }
}

MATH_VECTOR_3 GAME_JUDOKA_PAIR::GetPlayerOneCenter() const
{
    // Without the node the answer is the world origin, which a caller cannot tell from a real
    // position.
    const SPATIAL_DYNAMIC_HIERARCHY_NODE *node = FindModelNode("player_1_center");
    return node != nullptr ? node->GetWorldPosition() : MATH_VECTOR_3(0.0f, 0.0f, 0.0f);
}

MATH_VECTOR_3 GAME_JUDOKA_PAIR::GetPlayerTwoCenter() const
{
    const SPATIAL_DYNAMIC_HIERARCHY_NODE *node = FindModelNode("player_2_center");
    return node != nullptr ? node->GetWorldPosition() : MATH_VECTOR_3(0.0f, 0.0f, 0.0f);
}

MATH_VECTOR_3 GAME_JUDOKA_PAIR::GetDirection(INT32 number) const
{
    // The directions come from the root node's own rotation value, not from the pair's pose.
    const SPATIAL_DYNAMIC_HIERARCHY_NODE *node = GetRootNode();
    const MATH_ROTATION rotation = node != nullptr ? node->Rotation.GetValue() : MATH_ROTATION();
    const REAL32 x = rotation.X, y = rotation.Y, z = rotation.Z, w = rotation.W;
    // These are the Z and X axes turned by the quaternion, written out directly. With an identity
    // rotation they are (0, 0, 1) and (1, 0, 0), so number 0 answers (0, 0, -1).
    const MATH_VECTOR_3 z_axis(2.0f * (x * z + y * w), 2.0f * (y * z - x * w),
                               1.0f - 2.0f * x * x - 2.0f * y * y);
    const MATH_VECTOR_3 x_axis(1.0f - 2.0f * y * y - 2.0f * z * z, 2.0f * (x * y + z * w),
                               2.0f * (x * z - y * w));
    // Numbers 4 to 7 are the opposites of 0 to 3 in the same order: 0 is -Z and 4 is +Z, 2 is -X
    // and 6 is +X.
    switch (number)
    {
    case 0:
    case 5:
        return GetUnitVector(-z_axis);
    case 1:
    case 4:
        return GetUnitVector(z_axis);
    case 2:
    case 7:
        return GetUnitVector(-x_axis);
    case 3:
    case 6:
        return GetUnitVector(x_axis);
    default:
        // A number outside 0 to 7 fails the check and, if execution goes on, gets a zero vector.
        VALIDATE(number >= 0 && number <= 7);
        return MATH_VECTOR_3(0.0f, 0.0f, 0.0f);
    }
}

// Motions.

void GAME_JUDOKA_PAIR::PlayMotion(VARIABLE_MOTION_CHANNEL &channel, INT32 frame_count, bool it_is_forced)
{
    // A channel already at full influence is left alone, so asking for the same motion on every
    // step does not restart it.
    if (MotionBlender.IsNull() || channel.Influence.PeekValue() >= 1.0f)
        return;
    // A silent channel starts from time 0, while one still fading out goes on from where it is,
    // which avoids a visible jump.
    if (!channel.IsAudible())
        channel.Time = PRIMITIVE_TIME();
    // The frame count is the length of the blend, not of the motion: 10 frames make a blend of 0.4
    // s.
    MotionBlender->ActivateChannel(channel, 1.0f, PRIMITIVE_TIME(REAL32(frame_count) * FRAME_SECONDS),
                                   it_is_forced);
}

void GAME_JUDOKA_PAIR::UpdateBlender(REAL32 step)
{
    // DominantChannel is filled by this call. With nothing dominant it is reset, so no channel
    // from an earlier step is kept.
    if (MotionBlender.IsNull() || !MotionBlender->GetDominantChannel(DominantChannel))
    {
        DominantChannel.Reset();
        return;
    }
    // The time is taken before the channels advance; together with the time read afterwards it
    // bounds the stretch of motion played in this step.
    const PRIMITIVE_TIME start_time = DominantChannel->Time;
    MotionBlender->AdvanceChannels(PRIMITIVE_TIME(step));
    MotionBlender->Evaluate();
    const VARIABLE_MOTION *motion = DominantChannel->GetMotion();
    const PRIMITIVE_TIME end_time = DominantChannel->Time;
    // A time that stood still or went back, as when a motion starts over, gives no usable range,
    // so no events are looked up for that step.
    if (motion == nullptr || !(start_time < end_time))
        return;
    PRIMITIVE_INT32_ARRAY event_indices;
    motion->FindEventsInTimeRange(event_indices, start_time, end_time);
    for (INT32 index = 0; index < event_indices.GetItemCount(); ++index)
    {
        // Events of type 0 carry the name of a sound; other types are passed over here. For a step
        // from 0.40 to 0.44 s, an event at exactly 0.40 is skipped, so it is not heard twice.
        const VARIABLE_MOTION_EVENT &event = motion->EventTable[event_indices[index]];
        // An event at the start time was passed by the step before.
        if (event.Type == 0 && start_time < event.Time)
            PlaySound(event.Name);
    }
}

void GAME_JUDOKA_PAIR::Move(REAL32 step, const MATH_VECTOR_3 &translation_velocity,
                            const MATH_VECTOR_4 &rotation_velocity)
{
    // The blender goes first because UpdateRootMotion tests the influences and times this call has
    // just advanced. The vertical velocity is then dropped, so the given translation cannot lift
    // or sink the pair.
    UpdateBlender(step);
    UpdateRootMotion(MATH_VECTOR_3(translation_velocity.X, 0.0f, translation_velocity.Z), rotation_velocity,
                     step);
}

VARIABLE_MOTION_CHANNEL *GAME_JUDOKA_PAIR::FindSingleHeardChannel() const
{
    // Answers null both when nothing is heard and when two or more channels are, since a mixture
    // has no single motion to follow. The caller must make sure that the blender exists.
    VARIABLE_MOTION_CHANNEL *found = nullptr;
    for (INT32 index = 0; index < MotionBlender->ChannelTable.GetItemCount(); ++index)
    {
        VARIABLE_MOTION_CHANNEL *channel = MotionBlender->ChannelTable[index].Get();
        if (channel == nullptr || channel->Influence.PeekValue() <= 0.0f)
            continue;
        if (found != nullptr)
            return nullptr;
        found = channel;
    }
    return found;
}

void GAME_JUDOKA_PAIR::SetCombat(GAME_COMBAT *combat)
{
    CombatLink = combat;
}

GAME_COMBAT *GAME_JUDOKA_PAIR::GetCombat() const
{
    return CombatLink.Get();
}

bool GAME_JUDOKA_PAIR::LeavesLessonArea(const MATH_VECTOR_3 &position) const
{
    // The limit exists only during a lesson. Without a combat, a running lesson or a dojo, every
    // position is accepted.
    const GAME_COMBAT *combat = CombatLink.Get();
    if (combat == nullptr || !combat->IsLessonRunning())
        return false;
    const GAME_DOJO *dojo = combat->GetDojo();
    return dojo != nullptr && dojo->Configuration.IsOutsideInnerArea(position, LESSON_AREA_MARGIN);
}

bool GAME_JUDOKA_PAIR::AppliesRootMotion(VARIABLE_MOTION_CHANNEL *channel) const
{
    // The null test has to come first: a channel is found only when there is a blender, so the
    // name lookup behind it can rely on MotionBlender. Motions with "turning" in their name are
    // left to the velocity path.
    if (channel == nullptr || channel->Influence.PeekValue() != 1.0f || IsBlendingIn(*channel) ||
        std::strstr(MotionBlender->GetMotionName(*channel).GetNameCharacters(), "turning") != nullptr)
        return false;
    // While following, the channel must stay the same and must not fall behind its time at
    // capture. If capture was at 0.20 s and the motion restarts at 0.04 s, this step answers
    // false, and the next step that qualifies captures new headings.
    return !ItFollowsRootMotion || (channel == RootMotionChannel.Get() && !(channel->Time < RootMotionTime));
}

void GAME_JUDOKA_PAIR::UpdateRootMotion(const MATH_VECTOR_3 &translation_velocity,
                                        const MATH_VECTOR_4 &rotation_velocity, REAL32 step)
{
    VARIABLE_MOTION_CHANNEL *channel = MotionBlender.IsNull() ? nullptr : FindSingleHeardChannel();
    const bool it_applies = AppliesRootMotion(channel);
    const SPATIAL_DYNAMIC_HIERARCHY_NODE *root_node = GetRootNode();
    const MATH_ROTATION root_rotation =
        root_node != nullptr ? root_node->Rotation.GetValue() : MATH_ROTATION();
    MATH_POSE pose = GetPose();
    // Reference headings are taken only on the step where following begins. Taking them on every
    // step would cancel the turn worked out from them below.
    if (it_applies && !ItFollowsRootMotion)
    {
        RootMotionPairHeading = GetHeading(pose.Orientation);
        RootMotionRootHeading = GetHeading(root_rotation);
        RootMotionChannel = channel;
        RootMotionTime = channel->Time;
    }
    if (it_applies)
    {
        MATH_MATRIX_3X3 matrix;
        // The velocity is given in the pair's own axes, so the pose's orientation, before this
        // step's turn, brings it into the world.
        pose.Orientation.GetMatrix3x3(matrix);
        MATH_VECTOR_3 displacement;
        displacement.SetProduct(translation_velocity, matrix);
        displacement = displacement * step;
        // The test looks fifty steps ahead at the current pace: with 0.02 units per step it checks
        // a point 1 unit away. If that point is outside, the pair stops moving but still turns.
        if (LeavesLessonArea(pose.Position + displacement * 50.0f))
            displacement = MATH_VECTOR_3(0.0f, 0.0f, 0.0f);
        pose.Position = pose.Position + displacement;
        // The heading is rebuilt from the captured values instead of being added up step by step,
        // so errors do not accumulate. With a pair heading of 1.0 and a root heading that went
        // from 0.2 to 0.5, the result is 1.3. Any tilt in the old orientation is replaced, and the
        // rotation velocity is not used on this path.
        pose.Orientation.SetFromAxisAngle(MATH_VECTOR_3(0.0f, 1.0f, 0.0f), RootMotionPairHeading +
                                                                               GetHeading(root_rotation) -
                                                                               RootMotionRootHeading);
        SetPose(pose);
    }
    else
    {
        // The rotated velocity serves only the boundary test; MoveLocally is given the unrotated
        // one. When the pair has to stay, its translation is dropped but its rotation goes on.
        MATH_MATRIX_3X3 matrix;
        pose.Orientation.GetMatrix3x3(matrix);
        MATH_VECTOR_3 velocity;
        velocity.SetProduct(translation_velocity, matrix);
        const bool it_stays = LeavesLessonArea(pose.Position + velocity * 25.0f);
        MoveLocally(it_stays ? MATH_VECTOR_3(0.0f, 0.0f, 0.0f) : translation_velocity, rotation_velocity,
                    step);
    }
    // This is what the next step compares against. Storing it before the capture test above would
    // prevent the reference headings from ever being taken.
    ItFollowsRootMotion = it_applies;
    if (!it_applies)
        RootMotionChannel.Reset();
}

// Archives and models.

void GAME_JUDOKA_PAIR::MountBodyArchive()
{
    // The returned path is kept because UnmountBodyArchive has to name whichever of the two
    // archives was mounted.
    MountedBodyArchive = MountArchiveFlattenedFirst(PRIMITIVE_TEXT("judoka_body_flattened.pak"),
                                                    PRIMITIVE_TEXT("judoka_body.pak"), true, false);
}

void GAME_JUDOKA_PAIR::UnmountBodyArchive()
{
    // An empty path means nothing is mounted. The path is cleared after unmounting, so a second
    // call does nothing.
    if (MountedBodyArchive.GetCharacterCount() == 0)
        return;
    PERSISTENT_SYSTEM::GetInstance().UnmountArchive(PERSISTENT_FILE_PATH(MountedBodyArchive.GetCharacters()));
    MountedBodyArchive = PRIMITIVE_TEXT();
}

void GAME_JUDOKA_PAIR::LoadHead(const PRIMITIVE_TEXT &head_name, INT32 judoka_index)
{
    // The judoka index is part of the names, so the same head name can lead to different entries
    // for the two fighters.
    const GAME_HEAD_NAMES names = GAME_JUDOKA_PAIR_APPEARANCE::MakeHeadNames(judoka_index, head_name);
    const PRIMITIVE_TEXT mounted_path =
        MountArchiveFlattenedFirst(names.FlattenedArchivePath, names.ArchivePath, true, false);
    // An error pending after the mount ends the load before the entity is looked up, and it stays
    // pending for the caller.
    if (IsErrorPending())
        return;
    const GRAPHIC_DYNAMIC_OBJECT_REF head = GRAPHIC_DYNAMIC_OBJECT::GetByName(names.EntityName);
    if (!head.IsNull())
        AttachHeadModels(*head);
    // The archive is released only after the head has been fetched and attached, and also when no
    // entity was found.
    if (mounted_path.GetCharacterCount() > 0)
        PERSISTENT_SYSTEM::GetInstance().UnmountArchive(PERSISTENT_FILE_PATH(mounted_path.GetCharacters()));
}

void GAME_JUDOKA_PAIR::SetMedalVisible(INT32 judoka_index, bool it_is_visible)
{
    const PRIMITIVE_TEXT name = GAME_JUDOKA_PAIR_APPEARANCE::GetMedalName(judoka_index);
    SPATIAL_DYNAMIC_HIERARCHY_NODE *node = FindModelNode(name.GetCharacters());
    // A model without the medal node is tolerated: a warning is written and nothing changes.
    if (node == nullptr)
    {
        WarnFormatInFile(__FILE__, __LINE__, "the pair's model has no node %s", name.GetCharacters());
        return;
    }
    // Visibility is a real-valued field, so shown and hidden are written as 1 and 0.
    node->Visibility.SetValue(it_is_visible ? 1.0f : 0.0f);
}

void GAME_JUDOKA_PAIR::DressBody(INT32 fighter_index)
{
    GRAPHIC_DYNAMIC_HIERARCHY_MODEL *body =
        FindChildModel(GAME_JUDOKA_PAIR_APPEARANCE::GetBodyPartName("player_%d_mesh_body", fighter_index));
    // Either a missing body part or a missing configuration leaves the model's belt texture as it
    // is.
    const GAME_JUDOKA_CONFIGURATION *judoka = JudokaConfigurations[fighter_index].Get();
    if (body == nullptr || judoka == nullptr)
        return;
    // The change comes at the sixth dan: 5 still gets the black belt, 6 the red and white one.
    const GAME_JUDOKA_PAIR_BELT belt =
        judoka->Dan < 6 ? GAME_JUDOKA_PAIR_BELT_Black : GAME_JUDOKA_PAIR_BELT_RedAndWhite;
    SetModelTexture(*body, PRIMITIVE_NAME("belt"),
                    GAME_JUDOKA_PAIR_APPEARANCE::GetInstance().BeltTextures.GetOrAddValue(belt));
}

void GAME_JUDOKA_PAIR::DressStickers(INT32 fighter_index, const PRIMITIVE_TEXT &first_name)
{
    GAME_JUDOKA_PAIR_APPEARANCE &appearance = GAME_JUDOKA_PAIR_APPEARANCE::GetInstance();
    // One hash selects the badge, the logo and the flag. Initialize passes the head name here, so
    // the three tables have to be keyed by the hash of that same text.
    const UINT32 key = GAME_JUDOKA_PAIR_APPEARANCE::GetNameHash(first_name);
    GRAPHIC_DYNAMIC_HIERARCHY_MODEL *stickers =
        FindChildModel(GAME_JUDOKA_PAIR_APPEARANCE::GetBodyPartName("player_%d_stickers", fighter_index));
    if (stickers == nullptr)
        return;
    SetModelTexture(*stickers, PRIMITIVE_NAME("badge_stub"), appearance.BadgeTextures.GetOrAddValue(key));
    SetModelTexture(*stickers, PRIMITIVE_NAME("logo_stub"), appearance.LogoTextures.GetOrAddValue(key));
    SetModelTexture(*stickers, PRIMITIVE_NAME("flag_stub"), appearance.FlagTextures.GetOrAddValue(key));
}

// Stamina.

void GAME_JUDOKA_PAIR::ReadStaminaConfiguration()
{
    const PRIMITIVE_TEXT path("stamina_configuration.txt");
    // The trap keeps a failed open or script error from reaching the caller. A missing file is no
    // error either; the property table then just keeps what it had.
    EnterErrorTrap();
    COUNTED_REF_TO_<SCRIPT_FILE> script_file(new SCRIPT_FILE);
    if (PERSISTENT_SYSTEM::GetInstance().HasInputFile(path))
    {
        script_file->Open(path);
        if (!IsErrorPending())
        {
            // The table has to be set before Execute, so that the values the script defines end up
            // in the pair's configuration.
            script_file->SetPropertyTable(&StaminaConfiguration);
            script_file->Execute();
            script_file->Close();
        }
    }
    LeaveErrorTrap();
    LogText("PROPERTY TABLE LOADED\n");
}

void GAME_JUDOKA_PAIR::ReadStaminaSettings()
{
    // The order mirrors StaminaKeyTable entry by entry; a swap would load values into the wrong
    // fields without any error.
    REAL32 *const field_table[STAMINA_KEY_COUNT] = {&StaminaThresholdOne,
                                                    &StaminaThresholdTwo,
                                                    &StaminaRecoveryFactorOne,
                                                    &StaminaRecoveryFactorTwo,
                                                    &StaminaRecoveryFactorThree,
                                                    &StaminaDecrement,
                                                    &StaminaLossAfterTechnique,
                                                    &StaminaRecoveryAfterCombatLevel[0],
                                                    &StaminaRecoveryAfterCombatLevel[1],
                                                    &StaminaRecoveryAfterCombatLevel[2],
                                                    &StaminaRecoveryAfterCombatLevel[3],
                                                    &StaminaRecoveryAfterCombatLevel[4],
                                                    &StaminaLossInMinigame};
    // A key absent from the configuration reads as 0, which switches its effect off: with
    // StaminaDecrement at 0, LoseStaminaOnEntry costs nothing.
    for (INT32 index = 0; index < STAMINA_KEY_COUNT; ++index)
        *field_table[index] = StaminaConfiguration.GetReal(PRIMITIVE_TEXT(StaminaKeyTable[index]), 0.0f);
}

void GAME_JUDOKA_PAIR::UpdateStamina(REAL32 step, GAME_COMBAT_PARAMETER_TABLE &table)
{
    // Without a chart or a current state the type is Unset, and both fighters are updated in the
    // ordinary way.
    const GAME_JUDOKA_PAIR_STATE_CHART *chart = ChartLink.Get();
    const GAME_JUDOKA_PAIR_STATE *state = chart != nullptr ? chart->GetCurrentState() : nullptr;
    const INT32 state_type =
        state != nullptr ? state->StateType : INT32(GAME_JUDOKA_PAIR_STATE_CHART_STATE_TYPE_Unset);
    // Reading the state's leading judoka needs no null test here, because these types can only
    // have come from an existing state. This path does not take the technique flags from the
    // table.
    if (state_type == GAME_JUDOKA_PAIR_STATE_CHART_STATE_TYPE_MiniGame ||
        state_type == GAME_JUDOKA_PAIR_STATE_CHART_STATE_TYPE_Last)
        UpdateMiniGameStamina(step, state->LeadingJudokaIndex);
    else
    {
        for (INT32 judoka_index = 0; judoka_index < 2; ++judoka_index)
            UpdateFighterStamina(step, judoka_index, table, state_type);
    }
    // Both paths can carry stamina past its limits, so the clamp comes last. It also turns a
    // negative value into exactly 0, which the exhaustion test in UpdateFighterStamina depends on.
    ClampStamina();
}

void GAME_JUDOKA_PAIR::UpdateMiniGameStamina(REAL32 step, INT32 leading_judoka_index)
{
    VALIDATE(leading_judoka_index == 0 || leading_judoka_index == 1);
    // The index is used to address the array, so a state without a valid leader drains nobody.
    if (leading_judoka_index != 0 && leading_judoka_index != 1)
        return;
    // The leader pays a tenth more. With a loss of 5 and a step of 0.04 s, the other fighter loses
    // 0.2 and the leader 0.22.
    Stamina[1 - leading_judoka_index] -= step * StaminaLossInMinigame;
    Stamina[leading_judoka_index] -= step * StaminaLossInMinigame * 1.1f;
}

void GAME_JUDOKA_PAIR::UpdateFighterStamina(REAL32 step, INT32 judoka_index,
                                            GAME_COMBAT_PARAMETER_TABLE &table, INT32 state_type)
{
    const INT32 attempted_parameter = judoka_index == 0 ? GAME_COMBAT_PARAMETER_PlayerOneAttemptedTechnique
                                                        : GAME_COMBAT_PARAMETER_PlayerTwoAttemptedTechnique;
    const INT32 completed_parameter = judoka_index == 0 ? GAME_COMBAT_PARAMETER_PlayerOneCompletedTechnique
                                                        : GAME_COMBAT_PARAMETER_PlayerTwoCompletedTechnique;
    REAL32 &stamina = Stamina[judoka_index];
    // An attempt costs 5 points of ceiling and a completed technique gives 10 back, so both in one
    // step raise it by 5.
    if (TakeBoolean(table, attempted_parameter))
        StaminaCeiling[judoka_index] -= 5.0f;
    if (TakeBoolean(table, completed_parameter))
    {
        StaminaCeiling[judoka_index] += 10.0f;
        // Stamina is cut to the ceiling at this point only. With a ceiling of 80 and stamina of
        // 95, a completed technique raises the ceiling to 90 and brings stamina down to 90.
        stamina = std::fmin(stamina, StaminaCeiling[judoka_index]);
    }
    // The factor depends on the band stamina lies in, and a value on a threshold belongs to the
    // upper band. With thresholds 30 and 60, 20 takes factor one, 30 takes two and 80 takes three.
    // At exactly 0 there is no recovery, so an exhausted fighter stays there until something else
    // raises it.
    REAL32 factor = StaminaRecoveryFactorThree;
    if (stamina == 0.0f)
        factor = 0.0f;
    else if (stamina < StaminaThresholdOne)
        factor = StaminaRecoveryFactorOne;
    else if (stamina < StaminaThresholdTwo)
        factor = StaminaRecoveryFactorTwo;
    // This return comes after the flags were taken, so the ceiling still changes during a throw or
    // at full stamina; only recovery is skipped.
    if (stamina >= 99.99f || state_type == GAME_JUDOKA_PAIR_STATE_CHART_STATE_TYPE_Throw)
        return;
    const GAME_JUDOKA_CONFIGURATION *judoka = JudokaConfigurations[judoka_index].Get();
    // A missing configuration counts as characteristic 0, and the added 1 lets such a judoka still
    // recover. With a step of 0.04 s, factor 2 and characteristic 4, the gain is 0.04 * 2 * 5 =
    // 0.4.
    const REAL32 characteristic =
        judoka != nullptr ? REAL32(judoka->CharacteristicTable[STAMINA_CHARACTERISTIC_INDEX]) : 0.0f;
    stamina += step * factor * (characteristic + 1.0f);
}

void GAME_JUDOKA_PAIR::LoseStaminaAfterTechnique(REAL32 factor, INT32 score_level, INT32 attacker_index)
{
    // The attacker's opponent pays, so the index must be 0 or 1. The added 2 makes even score
    // level 0 cost something: with a loss of 3 and factor 1, level 1 takes 9 points.
    REAL32 &stamina = Stamina[1 - attacker_index];
    stamina = std::fmax(0.0f, stamina - REAL32(score_level + 2) * StaminaLossAfterTechnique * factor);
}

void GAME_JUDOKA_PAIR::LoseStaminaOnEntry(INT32 judoka_index)
{
    // The floor of 0 matters beyond the range: a fighter brought down to it gets no recovery from
    // UpdateFighterStamina.
    Stamina[judoka_index] = std::fmax(0.0f, Stamina[judoka_index] - StaminaDecrement);
}

void GAME_JUDOKA_PAIR::ClampStamina()
{
    for (REAL32 &stamina : Stamina)
        stamina = std::fmin(MAXIMUM_STAMINA, std::fmax(0.0f, stamina));
}

REAL32 GAME_JUDOKA_PAIR::GetStaminaRecoveryAfterCombat(INT32 level) const
{
    // Levels outside the table use its nearest end: -1 reads the first entry, and a level past the
    // end reads the last.
    const INT32 index = level < 0 ? 0 : (level >= RECOVERY_LEVEL_COUNT ? RECOVERY_LEVEL_COUNT - 1 : level);
    return StaminaRecoveryAfterCombatLevel[index];
}

// Model seams.

void GAME_JUDOKA_PAIR::PlaySound(const PRIMITIVE_NAME &name)
{
    // Without an audio system the sound is dropped silently, so motions can run without audio.
    AUDIO_SYSTEM *system = AUDIO_SYSTEM::GetInstance();
    if (system != nullptr)
        system->PlaySound(name);
}

GRAPHIC_DYNAMIC_HIERARCHY_MODEL *GAME_JUDOKA_PAIR::FindChildModel(const PRIMITIVE_TEXT &name) const
{
    const GRAPHIC_DYNAMIC_MODEL *pair_model = FindPairModel();
    if (pair_model == nullptr)
        return nullptr;
    // The first model with an equal name wins. Child models of attached heads are in this table
    // too, so they can be found the same way.
    const PRIMITIVE_NAME model_name(name.GetCharacters());
    for (INT32 index = 0; index < pair_model->DynamicModelTable.GetItemCount(); ++index)
    {
        GRAPHIC_DYNAMIC_HIERARCHY_MODEL *model = pair_model->DynamicModelTable[index].Get();
        if (model != nullptr && model->Name == model_name)
            return model;
    }
    return nullptr;
}

void GAME_JUDOKA_PAIR::SetModelTexture(GRAPHIC_DYNAMIC_HIERARCHY_MODEL &model,
                                       const PRIMITIVE_NAME &parameter, const GRAPHIC_TEXTURE_REF &texture)
{
    model.SetTextureByName(texture.Get(), PRIMITIVE_TEXT(parameter.GetNameCharacters()));
}

void GAME_JUDOKA_PAIR::SetShadowProxy(GRAPHIC_DYNAMIC_OBJECT &shadow)
{
    GRAPHIC_DYNAMIC_MODEL *pair_model = FindPairModel();
    // The kind is checked before the cast; a shadow object that is not a dynamic model is ignored.
    if (pair_model != nullptr && shadow.GetMetaType()->IsKindOf(GRAPHIC_DYNAMIC_MODEL::GetStaticMetaType()))
        pair_model->SetShadowProxy(&static_cast<GRAPHIC_DYNAMIC_MODEL &>(shadow));
}

void GAME_JUDOKA_PAIR::AttachHeadModels(GRAPHIC_DYNAMIC_OBJECT &head)
{
    // A head needs a loaded representation with a root node to hang from; without one nothing is
    // attached or recorded.
    SPATIAL_DYNAMIC_OBJECT *graphic_object = FindGraphicObject(false);
    if (graphic_object == nullptr || graphic_object->RootNode.IsNull())
        return;
    SPATIAL_DYNAMIC_HIERARCHY_NODE &pair_node = *graphic_object->RootNode;
    GRAPHIC_DYNAMIC_MODEL *pair_model = FindPairModel();
    if (pair_model != nullptr && head.GetMetaType()->IsKindOf(GRAPHIC_DYNAMIC_MODEL::GetStaticMetaType()))
    {
        GRAPHIC_DYNAMIC_MODEL &head_model = static_cast<GRAPHIC_DYNAMIC_MODEL &>(head);
        // The head's skins follow the bodies' bones, before its parts join the pair's table.
        pair_model->BindToSkeleton(head_model);
        for (INT32 model_index = 0; model_index < head_model.DynamicModelTable.GetItemCount(); ++model_index)
        {
            GRAPHIC_DYNAMIC_HIERARCHY_MODEL *child = head_model.DynamicModelTable[model_index].Get();
            if (child == nullptr)
                continue;
            for (INT32 node_index = 0; node_index < child->RenderNodeTable.GetItemCount(); ++node_index)
            {
                GRAPHIC_MESH *mesh = child->RenderNodeTable[node_index]->Mesh.Get();
                // The head's meshes take the transform of the pair's root node, so they move with
                // the bodies.
                if (mesh != nullptr)
                    mesh->BindTransform(pair_node.LocalToWorldTransformMatrix);
            }
            // The part joins the pair's own table, where FindChildModel can reach it, and its node
            // is put under the pair's root.
            pair_model->DynamicModelTable.AppendItem(GRAPHIC_DYNAMIC_HIERARCHY_MODEL_LINK(child));
            child->SetParentNode(&pair_node);
        }
    }
    else if (!head.RootNode.IsNull())
        head.RootNode->SetParentNode(&pair_node);
    // The counted reference keeps the head alive after LoadHead drops its own and unmounts the
    // archive.
    AttachedModelTable.AppendItem(GRAPHIC_DYNAMIC_OBJECT_REF(&head));
}

GRAPHIC_DYNAMIC_MODEL *GAME_JUDOKA_PAIR::FindPairModel() const
{
    SPATIAL_DYNAMIC_OBJECT *graphic_object = FindGraphicObject(false);
    // The type check makes the cast below valid. Callers take null to mean that there is no model
    // to work on.
    if (graphic_object == nullptr ||
        !graphic_object->GetMetaType()->IsKindOf(GRAPHIC_DYNAMIC_MODEL::GetStaticMetaType()))
        return nullptr;
    return static_cast<GRAPHIC_DYNAMIC_MODEL *>(graphic_object);
}
