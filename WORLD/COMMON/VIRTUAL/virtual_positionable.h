#pragma once

#include "KERNEL/COMMON/GEOMETRIC/geometric_sphere.h"
#include "KERNEL/COMMON/MATH/math_pose.h"
#include "KERNEL/COMMON/MATH/math_vector_4.h"
#include "KERNEL/COMMON/SPATIAL/spatial_dynamic_object.h"
#include "KERNEL/COMMON/VARIABLE/FIELD/variable_field_binding_array.h"
#include "KERNEL/COMMON/VARIABLE/variable_real.h"
#include "KERNEL/COMMON/VARIABLE/variable_rotation_velocity.h"
#include "KERNEL/COMMON/VARIABLE/variable_translation_velocity.h"
#include "PHYSICS/COMMON/SOLID/solid_controllable_object.h"
#include "WORLD/COMMON/VIRTUAL/virtual_dynamic_object_ref.h"
#include "WORLD/COMMON/VIRTUAL/virtual_entity.h"

#include <type_traits>
#include <typeinfo>

class GEOMETRIC_OBJECT;
class PRIMITIVE_TEXT;
class SPATIAL_DYNAMIC_HIERARCHY_NODE;

// The pose hooks a positionable class leaves as the positionable's own, which a caller may then
// run without a virtual call.
struct VIRTUAL_POSE_HOOKS
{
    // Update and UpdatePose are the positionable's.
    bool ItUpdatesPlainly = false;
    // Reset, PushPoseToSolid and PushPoseToGraphic are the positionable's.
    bool ItResetsPlainly = false;
};

// The parts of a positionable's representation that its plain pose hooks write, kept by a
// caller that walks many positionables so that it reaches them in one step. Null where a part
// is missing; checked against the positionable before each use.
struct VIRTUAL_POSE_PARTS
{
    const VIRTUAL_DYNAMIC_OBJECT *Representation = nullptr;
    const SPATIAL_DYNAMIC_OBJECT *GraphicObject = nullptr;
    SOLID_CONTROLLABLE_OBJECT *SolidObject = nullptr;
    SPATIAL_DYNAMIC_HIERARCHY_NODE *TransformRootNode = nullptr;
};

// An entity with a place in the world: a pose and a representation loaded by name from the
// dynamic object pool, whose graphic object is drawn and whose solid object is the physics body.
// It attaches the representation, offers its animated fields to motion blenders and copies poses
// between the body and the drawn node tree.
//
// The operations that read the graphic or the solid object are meant for entities whose
// representation has it; without it they give a check report and do nothing, and queries answer
// the origin, the identity rotation or 0.
class VIRTUAL_POSITIONABLE : public VIRTUAL_ENTITY
{
public:
    // Name of the dynamic object to load.
    PRIMITIVE_NAME RepresentationName;
    // The loaded dynamic object.
    VIRTUAL_DYNAMIC_OBJECT_REF Representation;
    // "ground_influence", 0.
    VARIABLE_REAL GroundInfluence;
    // "ground_translation_velocity", (0, 0, 0).
    VARIABLE_TRANSLATION_VELOCITY GroundTranslationVelocity;
    // "ground_rotation_velocity", (0, 0, 1, 0): axis and angular speed.
    VARIABLE_ROTATION_VELOCITY GroundRotationVelocity;
    // The named fields of the representation's node tree, then the three ground fields.
    VARIABLE_FIELD_BINDING_ARRAY FieldBindingTable;
    // Added to the pose's position when the pose is given to the solid object.
    MATH_VECTOR_3 SolidCenterOffset;
    // The initial pose.
    MATH_POSE Pose;
    // Velocity given to the solid object.
    MATH_VECTOR_3 InitialTranslationVelocity;
    // Angular velocity given to the solid object: axis and angular speed.
    MATH_VECTOR_4 InitialRotationVelocity;

    // No representation, the pose at the origin with the identity rotation, zero offset and
    // velocities, rotation velocities about (0, 0, 1) at speed 0.
    VIRTUAL_POSITIONABLE();
    // As the default constructor: the reflection's copy takes nothing of the positionable part.
    VIRTUAL_POSITIONABLE(const VIRTUAL_POSITIONABLE &);

    // The entity's Create, then LoadRepresentation, AttachRepresentation, OnCreated and
    // PushPoseToSolid.
    void Create() override;
    // Tells whether Representation is set. The three queries of the representation are final, so
    // that the world's position queries read them without a virtual call.
    bool HasRepresentation() const final { return !Representation.IsNull(); }
    // Returns Representation.
    VIRTUAL_DYNAMIC_OBJECT *GetRepresentation() const final { return Representation.Get(); }
    // Tells whether position queries may find the entity: HasRepresentation.
    bool IsLocatable() const final { return !Representation.IsNull(); }
    // PushPoseToSolid, then PushPoseToGraphic.
    void Reset() override;
    // The entity line with ", file=<representation name>", then one indent deeper the drawn
    // and solid translations and rotations, the solid centre offset and the pose's position.
    void Dump(INT32 indent) const override;
    // UpdatePose with the step.
    void Update(REAL32 step) override;
    // Takes the dynamic object as Representation.
    void SetRepresentation(VIRTUAL_DYNAMIC_OBJECT *dynamic_object) override;

    // Returns the root node of the representation's graphic object; null when there is none.
    virtual SPATIAL_DYNAMIC_HIERARCHY_NODE *GetRootNode() const;
    // Empties the field bindings, appends the root node's subtree from the path "\", then the
    // ground influence, translation velocity and rotation velocity fields.
    virtual void InitializeFieldBindings();
    // Finds the representation name (RepresentationName; else Name when Name + ".bin" exists;
    // else the own type's name, then each ancestor's while it is a META_OBJECT, the first whose
    // name + ".bin" exists) and loads it from the dynamic object pool.
    virtual void LoadRepresentation();
    // When there is a representation: its graphic object takes the entity as owner and the Pose,
    // then InitializeFieldBindings. A representation without graphic object only gets the
    // bindings.
    virtual void AttachRepresentation();
    // Called at the end of Create's set-up: nothing here.
    virtual void OnCreated();
    // Gives the solid object, when there is one, the pose's position plus SolidCenterOffset, the
    // pose's rotation and the initial velocities.
    virtual void PushPoseToSolid();
    // Writes Pose into the graphic object, when there is one, as SetPose does.
    virtual void PushPoseToGraphic();
    // Copies the solid pose (GetSolidPose) onto the graphic object when both exist.
    virtual void UpdatePose(REAL32 step);
    // Appends the entity's script lines: the representation name when set, then
    // "set_position( x, y, z )" and "set_orientation( x, y, z )" in degrees, of the drawn pose
    // when there is a representation, else of Pose. The indent is not used.
    virtual void WriteScript(PRIMITIVE_TEXT &text, INT32 indent) const;

    // Returns the pose of the drawn transform root node.
    MATH_POSE GetPose() const;
    // Writes the translation and the rotation into the transform root node, each marked
    // modified only when it differs.
    void SetPose(const MATH_POSE &pose);
    // Moves by the translation velocity times the step and turns by the rotation velocity (axis,
    // angular speed) times the step, on the right of the drawn rotation.
    void Move(const MATH_VECTOR_3 &translation_velocity, const MATH_VECTOR_4 &rotation_velocity, REAL32 step);
    // As Move, the translation velocity taken in the entity's own frame.
    void MoveLocally(const MATH_VECTOR_3 &translation_velocity, const MATH_VECTOR_4 &rotation_velocity,
                     REAL32 step);
    // Returns the solid object's pose: the origin and the identity rotation, as no physics
    // engine stands behind the solid object.
    MATH_POSE GetSolidPose() const { return MATH_POSE(); }
    // Sets Name and, when there is a graphic object, that object's name.
    void SetName(const PRIMITIVE_NAME &name);
    // Writes the translation of the transform root node, marked only when it differs.
    void SetPosition(const MATH_VECTOR_3 &position);
    // Writes the rotation of the transform root node, marked only when it differs.
    void SetRotation(const MATH_ROTATION &rotation);
    // The squared distance and the distance from the drawn translation to the point.
    REAL32 GetSquaredDistance(const MATH_VECTOR_3 &point) const;
    REAL32 GetDistance(const MATH_VECTOR_3 &point) const;
    // Returns the graphic object's bounding sphere in world space.
    GEOMETRIC_SPHERE GetRootBoundingSphere() const;
    // Tells whether the root bounding sphere overlaps the sphere: the sum of the radii squared
    // is at least the squared distance of the centres.
    bool OverlapsSphere(const GEOMETRIC_SPHERE &sphere) const;
    // Tells whether the root bounding sphere meets the volume: false.
    bool OverlapsVolume(const GEOMETRIC_OBJECT &volume) const;
    // Tells whether the graphic object's "it_is_visible" is set.
    bool IsVisible() const;
    // Sets "it_is_visible" to value != 0 and the root node's visibility to the value, each
    // marked only when it changes.
    void SetVisibility(REAL32 value);
    // The solid object's position, rotation, velocity, velocity direction and speed.
    MATH_VECTOR_3 GetSolidVelocity() const;
    MATH_ROTATION GetSolidRotation() const;
    MATH_VECTOR_3 GetSolidVelocityDirection() const;
    REAL32 GetSolidSpeed() const;
    // The squared distance and the distance from the solid object's position to the point.
    REAL32 GetSolidSquaredDistance(const MATH_VECTOR_3 &point) const;
    REAL32 GetSolidDistance(const MATH_VECTOR_3 &point) const;

    // The hooks the class leaves as the positionable's, told from the class's own declarations.
    template <typename CLASS> static constexpr VIRTUAL_POSE_HOOKS GetPoseHooksOf();
    // Enters the class's hooks in the table FindPoseHooks reads; the positionable's own class is
    // entered from the start.
    template <typename CLASS> static void RegisterPoseHooks()
    {
        AddPoseHooks(typeid(CLASS), GetPoseHooksOf<CLASS>());
    }
    // The hooks entered for the positionable's exact class; none plain for a class not entered.
    static VIRTUAL_POSE_HOOKS FindPoseHooks(const VIRTUAL_POSITIONABLE &positionable);
    // The positionable's own Update, without the virtual calls, for a class whose hooks say so:
    // through the kept parts when they are still the representation's, else after keeping them
    // again.
    inline void UpdatePlainly(REAL32 step, VIRTUAL_POSE_PARTS &parts);
    // The positionable's own Reset in the same way.
    inline void ResetPlainly(VIRTUAL_POSE_PARTS &parts);

    META_DECLARE_CLASS()
    // Adds RepresentationName, Representation, SolidCenterOffset, Pose, InitialTranslationVelocity
    // and InitialRotationVelocity.
    static void RegisterMetaMembers(META_TYPE &type);

protected:
    // The graphic object of the representation, null when there is none; with it_is_required a
    // missing one is reported.
    SPATIAL_DYNAMIC_OBJECT *FindGraphicObject(bool it_is_required) const;
    // The transform root node of the graphic object, null (reported) when there is none.
    SPATIAL_DYNAMIC_HIERARCHY_NODE *GetTransformRootNode() const;

private:
    // Tells whether the parts are whole (a solid object and a transform root node) and still
    // those of the representation.
    inline bool HoldsPoseParts(const VIRTUAL_POSE_PARTS &parts) const;
    // Keeps the representation's parts; answers whether they are whole.
    bool KeepPoseParts(VIRTUAL_POSE_PARTS &parts) const;
    // Puts the solid object at the pose with the initial velocities.
    inline void WritePoseToSolid(SOLID_CONTROLLABLE_OBJECT &solid_object) const;
    // Puts the transform node at the pose.
    static inline void WritePoseToNode(SPATIAL_DYNAMIC_HIERARCHY_NODE &node, const MATH_POSE &pose);
    // Enters the hooks of the class of the type information.
    static void AddPoseHooks(const std::type_info &class_type, const VIRTUAL_POSE_HOOKS &hooks);
    // Tells whether the member function found in the class is declared by the positionable.
    template <typename OWNER, typename RESULT, typename... ARGUMENTS>
    static constexpr bool IsOwnHook(RESULT (OWNER::*)(ARGUMENTS...))
    {
        return std::is_same_v<OWNER, VIRTUAL_POSITIONABLE>;
    }
};

inline void VIRTUAL_POSITIONABLE::UpdatePlainly(REAL32 step, VIRTUAL_POSE_PARTS &parts)
{
    if (!HoldsPoseParts(parts) && !KeepPoseParts(parts)) [[unlikely]]
    {
        VIRTUAL_POSITIONABLE::UpdatePose(step);
        return;
    }
    WritePoseToNode(*parts.TransformRootNode, GetSolidPose());
}

inline void VIRTUAL_POSITIONABLE::ResetPlainly(VIRTUAL_POSE_PARTS &parts)
{
    if (!HoldsPoseParts(parts) && !KeepPoseParts(parts)) [[unlikely]]
    {
        VIRTUAL_POSITIONABLE::PushPoseToSolid();
        VIRTUAL_POSITIONABLE::PushPoseToGraphic();
        return;
    }
    WritePoseToSolid(*parts.SolidObject);
    WritePoseToNode(*parts.TransformRootNode, Pose);
}

inline void VIRTUAL_POSITIONABLE::WritePoseToSolid(SOLID_CONTROLLABLE_OBJECT &solid_object) const
{
    solid_object.SetPosition(Pose.Position + SolidCenterOffset);
    solid_object.SetRotation(Pose.Orientation);
    solid_object.SetVelocity(InitialTranslationVelocity);
    solid_object.SetAngularVelocity(InitialRotationVelocity);
}

inline void VIRTUAL_POSITIONABLE::WritePoseToNode(SPATIAL_DYNAMIC_HIERARCHY_NODE &node, const MATH_POSE &pose)
{
    node.Translation.SetValue(pose.Position);
    node.Rotation.SetValue(pose.Orientation);
}

inline bool VIRTUAL_POSITIONABLE::HoldsPoseParts(const VIRTUAL_POSE_PARTS &parts) const
{
    // Each part is read only through one just found to be the representation's, but the
    // addresses all come from the kept parts, so that the reads need not wait for each other.
    return parts.SolidObject != nullptr && parts.TransformRootNode != nullptr &&
           Representation.Get() == parts.Representation &&
           parts.Representation->GraphicObject.Get() == parts.GraphicObject &&
           parts.Representation->SolidObject.Get() == parts.SolidObject &&
           parts.GraphicObject->TransformRootNode.Get() == parts.TransformRootNode;
}

template <typename CLASS> constexpr VIRTUAL_POSE_HOOKS VIRTUAL_POSITIONABLE::GetPoseHooksOf()
{
    static_assert(std::is_base_of_v<VIRTUAL_POSITIONABLE, CLASS>);
    VIRTUAL_POSE_HOOKS hooks;
    hooks.ItUpdatesPlainly = IsOwnHook(&CLASS::Update) && IsOwnHook(&CLASS::UpdatePose);
    hooks.ItResetsPlainly = IsOwnHook(&CLASS::Reset) && IsOwnHook(&CLASS::PushPoseToSolid) &&
                            IsOwnHook(&CLASS::PushPoseToGraphic);
    return hooks;
}
