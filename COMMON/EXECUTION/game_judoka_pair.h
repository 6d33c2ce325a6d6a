#pragma once

#include "COMMON/EXECUTION/game_character.h"
#include "COMMON/EXECUTION/game_judoka_pair_motion_blender.h"
#include "COMMON/EXECUTION/game_judoka_pair_state_chart.h"
#include "KERNEL/COMMON/SCRIPT/CONFIGURATION/script_property_table.h"
#include "KERNEL/COMMON/VARIABLE/variable_rotation.h"
#include "KERNEL/COMMON/VARIABLE/variable_translation.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_dynamic_hierarchy_model.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_dynamic_object.h"
#include "MEDIA/COMMON/GRAPHIC/TEXTURE/graphic_texture_ref.h"

class GAME_COMBAT;
class GAME_COMBAT_PARAMETER_TABLE;
class GAME_JUDOKA_CONFIGURATION;
class GRAPHIC_DYNAMIC_MODEL;

// Both fighters of a bout as one character: one model holding both bodies, a shadow model,
// both heads, the stickers and the medals, animated by one motion blender whose pair motions
// move both fighters together. The pair also keeps each fighter's stamina (0 to 100), its
// ceiling and the stamina settings of "stamina_configuration.txt".
//
// The model operations the drawn meshes will serve (sub-models by name, texture parameters,
// the shadow proxy, attached heads) and the sounds go through virtual operations.
class GAME_JUDOKA_PAIR : public GAME_CHARACTER
{
public:
    // The number of stamina keys.
    static constexpr INT32 STAMINA_KEY_COUNT = 13;
    // The stamina keys, in reading order.
    static const char *const StaminaKeyTable[STAMINA_KEY_COUNT];
    // The margin kept from the inner contest area's border in a lesson.
    static constexpr REAL32 LESSON_AREA_MARGIN = 1.0f;
    // The number of after-bout recovery levels.
    static constexpr INT32 RECOVERY_LEVEL_COUNT = 5;

    // "ground_position", the pair's position on the ground; unbound in a reflected pair.
    VARIABLE_TRANSLATION GroundPosition;
    // "ground_orientation", the pair's orientation on the ground; unbound in a reflected pair.
    VARIABLE_ROTATION GroundOrientation;
    // The blender of the pair motions, made by Initialize.
    COUNTED_REF_TO_<GAME_JUDOKA_PAIR_MOTION_BLENDER> MotionBlender;
    // The channel of the greatest influence at the last blender update.
    VARIABLE_MOTION_BLENDER::CHANNEL_REF DominantChannel;
    // The shadow model, "judoka_pair_shadow_entity".
    GRAPHIC_DYNAMIC_OBJECT_REF ShadowObject;
    // The models attached to the pair's model: the heads.
    PRIMITIVE_PLAIN_ARRAY_OF_<GRAPHIC_DYNAMIC_OBJECT_REF> AttachedModelTable;
    // Each fighter's fields, under "player_1_ground" and "player_2_ground".
    VARIABLE_FIELD_BINDING_ARRAY FieldBindingTables[2];
    // Fighter 0's and fighter 1's records, set by the game modes.
    COUNTED_REF_TO_<GAME_JUDOKA_CONFIGURATION> JudokaConfigurations[2];
    // The chart the pair is attached to.
    COUNTED_LINK_TO_<GAME_JUDOKA_PAIR_STATE_CHART> ChartLink;
    // The bout the pair fights.
    COUNTED_LINK_TO_<GAME_COMBAT> CombatLink;
    // Each fighter's stamina, 0 to 100.
    REAL32 Stamina[2];
    // Each fighter's stamina ceiling: lowered by attempts, raised by completions.
    REAL32 StaminaCeiling[2];
    // The stamina settings, 0 when their key is absent.
    REAL32 StaminaThresholdOne;
    REAL32 StaminaThresholdTwo;
    REAL32 StaminaRecoveryFactorOne;
    REAL32 StaminaRecoveryFactorTwo;
    REAL32 StaminaRecoveryFactorThree;
    REAL32 StaminaDecrement;
    REAL32 StaminaLossAfterTechnique;
    REAL32 StaminaRecoveryAfterCombatLevel[RECOVERY_LEVEL_COUNT];
    REAL32 StaminaLossInMinigame;
    // How precisely the player kept the bout's rhythm, which the career's experience rewards:
    // 1.0 from the pair's construction on.
    REAL32 RhythmPrecision;
    // The values of "stamina_configuration.txt".
    SCRIPT_PROPERTY_TABLE StaminaConfiguration;

    // The reflected pair: unbound ground fields, the appearance textures untouched.
    GAME_JUDOKA_PAIR();
    // The match's pair with both fighters' records: bound ground fields; builds the appearance
    // textures while the badge table is empty.
    GAME_JUDOKA_PAIR(GAME_JUDOKA_CONFIGURATION *judoka_0, GAME_JUDOKA_CONFIGURATION *judoka_1);
    // Detaches the pair from its chart.
    ~GAME_JUDOKA_PAIR() override;

    // Set-up of a bout, with the fighters' lower-case first names: mounts the body archive,
    // loads "judoka_pair_bodies_entity" and the shadow, makes the blender, unmounts, loads the
    // heads (fighter 0 then 1), dresses the stickers, hides the medals, empties the chart link
    // and reads the stamina settings.
    void Initialize(const PRIMITIVE_TEXT &head_name_0, const PRIMITIVE_TEXT &head_name_1);
    // The entity's own Initialize stays reachable beside the bout's.
    using GAME_CHARACTER::Initialize;

    // Attaches the pair to the chart: the chart's pair and motion blender, the pair's chart link.
    void AttachChart(GAME_JUDOKA_PAIR_STATE_CHART &chart);
    // Links the bout the pair fights (null for none), and returns it (null when none).
    void SetCombat(GAME_COMBAT *combat);
    GAME_COMBAT *GetCombat() const;

    // Root and fields.

    // Returns the model's node "ground".
    SPATIAL_DYNAMIC_HIERARCHY_NODE *GetRootNode() const override;
    // The positionable's bindings, which the blender gets, then each fighter's under
    // "player_1_ground" and "player_2_ground" when those nodes exist.
    void InitializeFieldBindings() override;
    // Keeps the bodies Initialize loaded while their archive was mounted; loads the
    // representation only when there is none.
    void LoadRepresentation() override;
    // Returns the world translation of "player_1_center" and "player_2_center"; the origin
    // without the node.
    MATH_VECTOR_3 GetPlayerOneCenter() const;
    MATH_VECTOR_3 GetPlayerTwoCenter() const;
    // Returns the unit direction of the number (0 to 7) from the root node's rotation: 0 and 5
    // the negated Z axis, 1 and 4 the Z axis, 2 and 7 the negated X axis, 3 and 6 the X axis.
    MATH_VECTOR_3 GetDirection(INT32 number) const;

    // Motions.

    // Blends the channel in over frames x 0.04 s, restarting it at time 0 when it is not
    // playing; nothing when its influence is already 1.
    void PlayMotion(VARIABLE_MOTION_CHANNEL &channel, INT32 frame_count, bool it_is_forced);
    // With a dominant channel: advances and evaluates the blender, then plays the sound of each
    // kind-0 event of the dominant motion passed in the step. Without one the kept channel is
    // dropped.
    void UpdateBlender(REAL32 step);
    // Updates the blender, then moves the pair by the translation velocity's x and z.
    void Move(REAL32 step, const MATH_VECTOR_3 &translation_velocity, const MATH_VECTOR_4 &rotation_velocity);
    // Follows the root motion of the one channel fully heard, else moves by the velocities in
    // the pair's own frame.
    void UpdateRootMotion(const MATH_VECTOR_3 &translation_velocity, const MATH_VECTOR_4 &rotation_velocity,
                          REAL32 step);
    // Tells whether the pair follows a channel's root motion.
    bool FollowsRootMotion() const { return ItFollowsRootMotion; }

    // Archives and models.

    // Mounts "judoka_body_flattened.pak", else "judoka_body.pak", when it exists.
    void MountBodyArchive();
    // Unmounts the archive MountBodyArchive mounted.
    void UnmountBodyArchive();
    // Loads the head of the fighter from its flattened archive, else its plain archive, and
    // attaches it to the pair's model.
    void LoadHead(const PRIMITIVE_TEXT &head_name, INT32 judoka_index);
    // Shows or hides the fighter's medal node; a model without it is reported.
    void SetMedalVisible(INT32 judoka_index, bool it_is_visible);
    // Sets "belt" on the fighter's body: the red-and-white belt from Dan 6, else the black one.
    void DressBody(INT32 fighter_index);
    // Sets "badge_stub", "logo_stub" and "flag_stub" on the fighter's stickers from the first
    // name's textures; an unknown name adds empty entries and sets empty textures.
    void DressStickers(INT32 fighter_index, const PRIMITIVE_TEXT &first_name);

    // Stamina.

    // Executes "stamina_configuration.txt" into the stamina table and prints
    // "PROPERTY TABLE LOADED\n"; a missing file leaves the table empty.
    void ReadStaminaConfiguration();
    // Reads the thirteen stamina settings from the stamina table, 0 for an absent key.
    void ReadStaminaSettings();
    // One step of the stamina rules for the chart's current state.
    void UpdateStamina(REAL32 step, GAME_COMBAT_PARAMETER_TABLE &table);
    // The defender (1 - attacker) loses (level + 2) x StaminaLossAfterTechnique x factor.
    void LoseStaminaAfterTechnique(REAL32 factor, INT32 score_level, INT32 attacker_index);
    // The fighter loses StaminaDecrement.
    void LoseStaminaOnEntry(INT32 judoka_index);
    // Clamps both staminas into 0 to 100.
    void ClampStamina();
    // Returns the fighter's stamina.
    REAL32 GetStamina(INT32 judoka_index) const { return Stamina[judoka_index]; }
    // Returns the after-bout recovery of the level, the level clamped into 0 to 4.
    REAL32 GetStaminaRecoveryAfterCombat(INT32 level) const;

    // Model seams.

    // Plays the sound.
    virtual void PlaySound(const PRIMITIVE_NAME &name);
    // Returns the first hierarchy model of the pair's model whose node has the name; null when
    // there is none or the pair's model is no dynamic model.
    virtual GRAPHIC_DYNAMIC_HIERARCHY_MODEL *FindChildModel(const PRIMITIVE_TEXT &name) const;
    // Sets the texture parameter of every mesh of the hierarchy model.
    virtual void SetModelTexture(GRAPHIC_DYNAMIC_HIERARCHY_MODEL &model, const PRIMITIVE_NAME &parameter,
                                 const GRAPHIC_TEXTURE_REF &texture);
    // Makes the model the shadow proxy of the pair's model.
    virtual void SetShadowProxy(GRAPHIC_DYNAMIC_OBJECT &shadow);
    // Keeps the head and attaches it below the pair's model: the head's skins follow the bones of
    // the same names of the pair's bodies, each hierarchy model of a head model follows the pair
    // model's node (its meshes bound to that node's world matrix) and is listed among the pair
    // model's hierarchy models; a head of nodes only hangs its root node there.
    virtual void AttachHeadModels(GRAPHIC_DYNAMIC_OBJECT &head);

    META_DECLARE_CLASS()
    // Adds nothing: the pair is made by the match.
    static void RegisterMetaMembers(META_TYPE &) {}

private:
    // Returns the pair's model when it is a dynamic model, else null.
    GRAPHIC_DYNAMIC_MODEL *FindPairModel() const;
    // The values both constructors give.
    void SetInitialValues();
    // The stamina rules of a mini-game state: both lose, the leader 10 % more.
    void UpdateMiniGameStamina(REAL32 step, INT32 leading_judoka_index);
    // Takes the fighter's attempt and completion flags into the ceiling, then recovers.
    void UpdateFighterStamina(REAL32 step, INT32 judoka_index, GAME_COMBAT_PARAMETER_TABLE &table,
                              INT32 state_type);
    // Finds the one channel heard above 0; null when none or several are.
    VARIABLE_MOTION_CHANNEL *FindSingleHeardChannel() const;
    // Tells whether, in a lesson, the position reaches beyond the inner contest area of the
    // bout's dojo with the margin; false outside lessons.
    bool LeavesLessonArea(const MATH_VECTOR_3 &position) const;
    // Tells whether the channel's root motion is to be followed.
    bool AppliesRootMotion(VARIABLE_MOTION_CHANNEL *channel) const;

    // The archive MountBodyArchive mounted, empty for none.
    PRIMITIVE_TEXT MountedBodyArchive;
    // Root motion: whether it is followed, and the pair's heading, the root node's heading,
    // the channel and its time at its start.
    bool ItFollowsRootMotion;
    REAL32 RootMotionPairHeading;
    REAL32 RootMotionRootHeading;
    VARIABLE_MOTION_BLENDER::CHANNEL_REF RootMotionChannel;
    PRIMITIVE_TIME RootMotionTime;
};
