/*
 * Ties a world entity to a pooled representation, which may have a graphic object, a solid object
 * or both, and carries poses between them. Create finds and attaches the representation, then
 * sends Pose to the solid object. Pose remains the starting pose: the current one lives in the
 * graphic object's transform root node, which GetPose, SetPose and Move work on. When both objects
 * exist, UpdatePose overwrites that node from the solid object, so a change made to the node alone
 * lasts only until then. Reset sends Pose to both again.
 */
#include "WORLD/COMMON/VIRTUAL/virtual_positionable.h"

#include "KERNEL/COMMON/GEOMETRIC/geometric_object_array.h"
#include "KERNEL/COMMON/MATH/math_euler.h"
#include "KERNEL/COMMON/MATH/math_matrix_3x3.h"
#include "KERNEL/COMMON/META/TYPE/meta_ancestor.h"
#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/PERSISTENT/LOGICAL/persistent_system.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_diagnostic.h"
#include "KERNEL/COMMON/SPATIAL/spatial_dynamic_object.h"
#include "KERNEL/COMMON/VARIABLE/FIELD/variable_stack_table.h"
#include "PHYSICS/COMMON/SOLID/solid_controllable_object.h"
#include "WORLD/COMMON/VIRTUAL/virtual_dynamic_object_pool.h"

#include <cstdio>
#include <vector>

namespace
{
// The solid object of the representation, null when there is none; with it_is_required a
// missing one is reported.
SOLID_CONTROLLABLE_OBJECT *FindSolidObject(const VIRTUAL_DYNAMIC_OBJECT *representation, bool it_is_required)
{
    // Null is answered even after a report, so callers that require the object still test the
    // result.
    if (representation != nullptr && !representation->SolidObject.IsNull())
        return representation->SolidObject.Get();
    if (it_is_required)
        PRIMITIVE_AbortInFile(__FILE__, __LINE__, "can't validate the entity has a solid object");
    return nullptr;
}

// A class's type information and its pose hooks.
struct POSE_HOOKS_ENTRY
{
    // A pointer is enough, since the objects typeid refers to live until the program ends.
    const std::type_info *ClassType;
    VIRTUAL_POSE_HOOKS Hooks;
};

// The classes whose pose hooks are entered, the positionable's own first.
std::vector<POSE_HOOKS_ENTRY> &GetPoseHooksTable()
{
    // Built at the first call, so AddPoseHooks finds the table ready even when called during
    // static initialization elsewhere.
    static std::vector<POSE_HOOKS_ENTRY> table{
        {&typeid(VIRTUAL_POSITIONABLE), VIRTUAL_POSITIONABLE::GetPoseHooksOf<VIRTUAL_POSITIONABLE>()}};
    return table;
}

// Tells whether the file system has the name followed by ".bin".
bool HasBinaryFile(const char *name)
{
    PRIMITIVE_TEXT path(name);
    path.AppendCharacters(".bin");
    return PERSISTENT_SYSTEM::GetInstance().HasInputFile(path);
}

// The Euler angles of the rotation, in degrees.
MATH_EULER GetDegrees(const MATH_ROTATION &rotation)
{
    MATH_EULER euler;
    euler.SetFromRotation(rotation);
    // 57.295776 is about 180 / pi: a quarter turn of 1.570796 radians becomes 90 degrees.
    return MATH_EULER(euler.X * 57.295776f, euler.Y * 57.295776f, euler.Z * 57.295776f);
}

// The Euler angles of the rotation, in radians.
MATH_EULER GetRadians(const MATH_ROTATION &rotation)
{
    MATH_EULER euler;
    euler.SetFromRotation(rotation);
    return euler;
}

// Appends the formatted line to the text.
template <typename... ARGUMENTS>
void AppendFormat(PRIMITIVE_TEXT &text, const char *format, ARGUMENTS... arguments)
{
    char line[256];
    // The buffer size bounds the output: at most 255 characters and the terminator are kept.
    std::snprintf(line, sizeof(line), format, arguments...);
    text.AppendCharacters(line);
}
} // namespace

// The rotation velocities hold an axis in X, Y, Z and a turning speed in W, the form Move takes.
// Their default is the Z axis at speed 0, a usable axis with no turn.
VIRTUAL_POSITIONABLE::VIRTUAL_POSITIONABLE()
    : GroundInfluence(VARIABLE_STACK_TABLE::GetInstanceFieldIdentifier("ground_influence"), 0.0f),
      GroundTranslationVelocity(
          VARIABLE_STACK_TABLE::GetInstanceFieldIdentifier("ground_translation_velocity"),
          MATH_VECTOR_3(0.0f, 0.0f, 0.0f)),
      GroundRotationVelocity(VARIABLE_STACK_TABLE::GetInstanceFieldIdentifier("ground_rotation_velocity"),
                             MATH_VECTOR_4(0.0f, 0.0f, 1.0f, 0.0f)),
      SolidCenterOffset(0.0f, 0.0f, 0.0f), InitialTranslationVelocity(0.0f, 0.0f, 0.0f),
      InitialRotationVelocity(0.0f, 0.0f, 1.0f, 0.0f)
{
    CheckFirstConstruction(this);
}

// Takes nothing from the source: the copy starts like a newly constructed object, with no
// representation shared.
VIRTUAL_POSITIONABLE::VIRTUAL_POSITIONABLE(const VIRTUAL_POSITIONABLE &) : VIRTUAL_POSITIONABLE()
{
}

void VIRTUAL_POSITIONABLE::Create()
{
    VIRTUAL_ENTITY::Create();
    LoadRepresentation();
    AttachRepresentation();
    // Runs after the attachment, so an override can use the graphic object and the field bindings,
    // and before the push, so a Pose it changes still reaches the solid object.
    OnCreated();
    PushPoseToSolid();
}

void VIRTUAL_POSITIONABLE::Reset()
{
    // Both are written because UpdatePose copies solid to graphic: with only the node reset, the
    // next update would bring the old pose back. Either call does nothing when its object is
    // missing.
    PushPoseToSolid();
    PushPoseToGraphic();
}

void VIRTUAL_POSITIONABLE::Dump(INT32 indent) const
{
    LogIndentation(indent);
    LogFormat("%s(%p) : name=%s, file=%s\n", GetMetaType()->GetName().GetCharacters(),
              static_cast<const void *>(this), Name.GetNameCharacters(),
              RepresentationName.GetNameCharacters());
    const MATH_POSE pose = GetPose();
    const MATH_EULER rotation = GetRadians(pose.Orientation);
    // A missing solid object is reported, then default values are printed in its place.
    const SOLID_CONTROLLABLE_OBJECT *solid_object = FindSolidObject(Representation.Get(), true);
    const MATH_VECTOR_3 solid_position =
        solid_object != nullptr ? solid_object->GetPosition() : MATH_VECTOR_3();
    const MATH_EULER solid_rotation =
        GetRadians(solid_object != nullptr ? solid_object->GetRotation() : MATH_ROTATION());
    LogIndentation(indent + 1);
    // Rotations are in radians here, while WriteScript writes degrees. The last group is the
    // position of the starting Pose, to compare with the current one.
    LogFormat("spatial=(%.2f,%.2f,%.2f) rot(%.2f,%.2f,%.2f), solid=(%.2f,%.2f,%.2f) rot(%.2f,%.2f,%.2f) "
              "offset(%.2f,%.2f,%.2f) initial(%.2f,%.2f,%.2f)\n",
              pose.Position.X, pose.Position.Y, pose.Position.Z, rotation.X, rotation.Y, rotation.Z,
              solid_position.X, solid_position.Y, solid_position.Z, solid_rotation.X, solid_rotation.Y,
              solid_rotation.Z, SolidCenterOffset.X, SolidCenterOffset.Y, SolidCenterOffset.Z,
              Pose.Position.X, Pose.Position.Y, Pose.Position.Z);
}

void VIRTUAL_POSITIONABLE::Update(REAL32 step)
{
    UpdatePose(step);
}

void VIRTUAL_POSITIONABLE::SetRepresentation(VIRTUAL_DYNAMIC_OBJECT *dynamic_object)
{
    // Only stores the reference. The owner, the node's pose and the field bindings are set by
    // AttachRepresentation, which must follow for a new representation to be complete.
    Representation = dynamic_object;
}

SPATIAL_DYNAMIC_HIERARCHY_NODE *VIRTUAL_POSITIONABLE::GetRootNode() const
{
    const SPATIAL_DYNAMIC_OBJECT *graphic_object = FindGraphicObject(false);
    return graphic_object != nullptr ? graphic_object->RootNode.Get() : nullptr;
}

void VIRTUAL_POSITIONABLE::InitializeFieldBindings()
{
    // Emptied first, so that a second run does not keep bindings into the nodes of an earlier
    // representation.
    FieldBindingTable.SetEmpty();
    SPATIAL_DYNAMIC_HIERARCHY_NODE *root_node = GetRootNode();
    // The root path is a single backslash. Without a root node the table still gets the entity's
    // own three fields below.
    if (root_node != nullptr)
        root_node->CollectFieldBindings(FieldBindingTable, PRIMITIVE_TEXT("\\"));
    FieldBindingTable.AddField(GroundInfluence);
    FieldBindingTable.AddField(GroundTranslationVelocity);
    FieldBindingTable.AddField(GroundRotationVelocity);
}

void VIRTUAL_POSITIONABLE::LoadRepresentation()
{
    // A name already set wins. Otherwise the entity's own name is tried, then the class names from
    // the most derived upwards, and the first one with a binary file is taken. An entity named
    // "door" is matched by "door.bin".
    if (RepresentationName.IsEmpty())
    {
        if (!Name.IsEmpty() && HasBinaryFile(Name.GetNameCharacters()))
            RepresentationName = Name;
        else
        {
            const META_TYPE *object_type = META_OBJECT::GetStaticMetaType();
            // Follows the first ancestor only, and ends when there is none or when the type is no
            // longer a kind of META_OBJECT.
            for (const META_TYPE *type = GetMetaType(); type != nullptr && type->IsKindOf(object_type);
                 type = type->GetAncestorCount() > 0 ? type->GetAncestor(0)->GetType() : nullptr)
            {
                if (HasBinaryFile(type->GetName().GetCharacters()))
                {
                    // The result is kept in the field, so a later load skips the search and
                    // WriteScript writes the name.
                    RepresentationName = PRIMITIVE_NAME(type->GetName().GetCharacters());
                    break;
                }
            }
        }
    }
    // The pool is asked even when the search found nothing and the name is still empty.
    Representation = VIRTUAL_DYNAMIC_OBJECT_POOL::GetInstance()->GetDynamicObject(
        PRIMITIVE_TEXT(RepresentationName.GetNameCharacters()));
}

void VIRTUAL_POSITIONABLE::AttachRepresentation()
{
    // With no representation the field bindings are not rebuilt either.
    if (Representation.IsNull())
        return;
    SPATIAL_DYNAMIC_OBJECT *graphic_object = FindGraphicObject(false);
    if (graphic_object != nullptr)
    {
        graphic_object->SetOwnerObject(this);
        // A representation from the pool need not stand where this entity does, so its node is
        // given the starting pose at once.
        SetPose(Pose);
    }
    // Comes after the graphic object is looked up, but does not depend on it: a representation
    // with only a solid object still gets the entity's own fields bound.
    InitializeFieldBindings();
}

// Empty on purpose: a step for derived classes, called by Create.
void VIRTUAL_POSITIONABLE::OnCreated()
{
}

void VIRTUAL_POSITIONABLE::PushPoseToSolid()
{
    // An entity without a solid object is a normal case here, so nothing is reported.
    SOLID_CONTROLLABLE_OBJECT *solid_object = FindSolidObject(Representation.Get(), false);
    if (solid_object == nullptr)
        return;
    WritePoseToSolid(*solid_object);
}

void VIRTUAL_POSITIONABLE::PushPoseToGraphic()
{
    // One look-up of the node, where SetPose would look the graphic object up again.
    if (Representation.IsNull() || Representation->GraphicObject.IsNull())
        return;
    SPATIAL_DYNAMIC_HIERARCHY_NODE *node = Representation->GraphicObject->TransformRootNode.Get();
    if (node == nullptr)
    {
        PRIMITIVE_AbortInFile(__FILE__, __LINE__,
                              "can't validate the graphic object has a transform root node");
        // Keeps the null node from being used if the report returns.
        return;
    }
    WritePoseToNode(*node, Pose);
}

void VIRTUAL_POSITIONABLE::UpdatePose(REAL32)
{
    // Both objects are needed. Without a solid object nothing is copied, and the node keeps what
    // SetPose or Move gave it.
    if (Representation.IsNull() || Representation->GraphicObject.IsNull() ||
        Representation->SolidObject.IsNull())
        return;
    SPATIAL_DYNAMIC_HIERARCHY_NODE *node = Representation->GraphicObject->TransformRootNode.Get();
    if (node == nullptr)
    {
        PRIMITIVE_AbortInFile(__FILE__, __LINE__,
                              "can't validate the graphic object has a transform root node");
        return;
    }
    // The solid object is the source, so whatever was written to the node since the last update is
    // replaced.
    WritePoseToNode(*node, GetSolidPose());
}

void VIRTUAL_POSITIONABLE::WriteScript(PRIMITIVE_TEXT &text, INT32) const
{
    if (!RepresentationName.IsEmpty())
        AppendFormat(text, "RepresentationName = \"%s\"\n", RepresentationName.GetNameCharacters());
    // GetPose reads the node and reports a missing graphic object, so an entity with no
    // representation writes its stored Pose instead.
    const MATH_POSE pose = HasRepresentation() ? GetPose() : Pose;
    const MATH_EULER degrees = GetDegrees(pose.Orientation);
    // Positions keep three decimals and angles two, so a pose read back from the script can differ
    // slightly from the current one.
    AppendFormat(text, "set_position( %.3f, %.3f, %.3f )\n", pose.Position.X, pose.Position.Y,
                 pose.Position.Z);
    AppendFormat(text, "set_orientation( %.2f, %.2f, %.2f )\n", degrees.X, degrees.Y, degrees.Z);
}

MATH_POSE VIRTUAL_POSITIONABLE::GetPose() const
{
    const SPATIAL_DYNAMIC_HIERARCHY_NODE *node = GetTransformRootNode();
    // The missing object or node has already been reported by GetTransformRootNode; a default pose
    // stands in.
    if (node == nullptr)
        return MATH_POSE();
    return MATH_POSE(node->Translation.GetValue(), node->Rotation.GetValue());
}

void VIRTUAL_POSITIONABLE::SetPose(const MATH_POSE &pose)
{
    // Writes the node only. Pose and the solid object keep their values, so Reset still returns to
    // the starting pose.
    SPATIAL_DYNAMIC_HIERARCHY_NODE *node = GetTransformRootNode();
    if (node == nullptr)
        return;
    node->Translation.SetValue(pose.Position);
    node->Rotation.SetValue(pose.Orientation);
}

void VIRTUAL_POSITIONABLE::Move(const MATH_VECTOR_3 &translation_velocity,
                                const MATH_VECTOR_4 &rotation_velocity, REAL32 step)
{
    // Tested before GetPose, so that its default pose is never taken as a place to move from.
    if (GetTransformRootNode() == nullptr)
        return;
    const MATH_POSE pose = GetPose();
    MATH_ROTATION turn;
    // The angle is speed times step: W = 2 over a step of 0.5 turns by 1. The translation scales
    // alike, so a velocity of 4 moves by 2.
    turn.SetFromAxisAngle(MATH_VECTOR_3(rotation_velocity.X, rotation_velocity.Y, rotation_velocity.Z),
                          rotation_velocity.W * step);
    MATH_ROTATION rotation;
    // The order of the factors matters, since rotations about different axes do not commute.
    rotation.SetProduct(pose.Orientation, turn);
    SetPose(MATH_POSE(pose.Position + translation_velocity * step, rotation));
}

void VIRTUAL_POSITIONABLE::MoveLocally(const MATH_VECTOR_3 &translation_velocity,
                                       const MATH_VECTOR_4 &rotation_velocity, REAL32 step)
{
    if (GetTransformRootNode() == nullptr)
        return;
    MATH_MATRIX_3X3 matrix;
    GetPose().Orientation.GetMatrix3x3(matrix);
    MATH_VECTOR_3 rotated_velocity;
    // Turns the velocity from the entity's own axes to those of the node's translation. If the
    // orientation takes X to Y, (3, 0, 0) becomes (0, 3, 0). The rotation velocity is handed on
    // unchanged.
    rotated_velocity.SetProduct(translation_velocity, matrix);
    Move(rotated_velocity, rotation_velocity, step);
}

void VIRTUAL_POSITIONABLE::SetName(const PRIMITIVE_NAME &name)
{
    Name = name;
    SPATIAL_DYNAMIC_OBJECT *graphic_object = FindGraphicObject(false);
    // Without a graphic object only the entity is named; no report is made.
    if (graphic_object != nullptr)
        graphic_object->SetName(name);
}

void VIRTUAL_POSITIONABLE::SetPosition(const MATH_VECTOR_3 &position)
{
    SPATIAL_DYNAMIC_HIERARCHY_NODE *node = GetTransformRootNode();
    // Leaves the rotation as it is, and like SetPose does not touch Pose or the solid object.
    if (node != nullptr)
        node->Translation.SetValue(position);
}

void VIRTUAL_POSITIONABLE::SetRotation(const MATH_ROTATION &rotation)
{
    SPATIAL_DYNAMIC_HIERARCHY_NODE *node = GetTransformRootNode();
    if (node != nullptr)
        node->Rotation.SetValue(rotation);
}

REAL32 VIRTUAL_POSITIONABLE::GetSquaredDistance(const MATH_VECTOR_3 &point) const
{
    // Saves the square root, so compare it with a squared limit: an offset of (3, 4, 0) gives 25
    // here and 5 from GetDistance.
    return (GetPose().Position - point).GetSquareLength();
}

REAL32 VIRTUAL_POSITIONABLE::GetDistance(const MATH_VECTOR_3 &point) const
{
    return (GetPose().Position - point).GetLength();
}

GEOMETRIC_SPHERE VIRTUAL_POSITIONABLE::GetRootBoundingSphere() const
{
    const SPATIAL_DYNAMIC_OBJECT *graphic_object = FindGraphicObject(true);
    // After the report of a missing graphic object, a default sphere is answered, and the overlap
    // tests then work with that.
    return graphic_object != nullptr ? graphic_object->RootBoundingSphere.GetValue() : GEOMETRIC_SPHERE();
}

bool VIRTUAL_POSITIONABLE::OverlapsSphere(const GEOMETRIC_SPHERE &sphere) const
{
    const GEOMETRIC_SPHERE root_sphere = GetRootBoundingSphere();
    const REAL32 radius_sum = root_sphere.Radius + sphere.Radius;
    // Comparing squares avoids a root, and touching counts as overlap: radii 2 and 3 with centers
    // 5 apart give 25 >= 25.
    return radius_sum * radius_sum >= (root_sphere.Center - sphere.Center).GetSquareLength();
}

bool VIRTUAL_POSITIONABLE::OverlapsVolume(const GEOMETRIC_OBJECT &volume) const
{
    return SphereIntersectsVolume(GetRootBoundingSphere(), volume);
}

bool VIRTUAL_POSITIONABLE::IsVisible() const
{
    const SPATIAL_DYNAMIC_OBJECT *graphic_object = FindGraphicObject(true);
    return graphic_object != nullptr && graphic_object->ItIsVisible.GetValue();
}

void VIRTUAL_POSITIONABLE::SetVisibility(REAL32 value)
{
    SPATIAL_DYNAMIC_OBJECT *graphic_object = FindGraphicObject(true);
    if (graphic_object == nullptr)
        return;
    // The value acts as a switch for the object and as an amount for its root node: 0.5 makes the
    // object visible and sets the node's visibility to 0.5.
    graphic_object->ItIsVisible.SetValue(value != 0.0f);
    if (!graphic_object->RootNode.IsNull())
        graphic_object->RootNode->Visibility.SetValue(value);
}

MATH_VECTOR_3 VIRTUAL_POSITIONABLE::GetSolidVelocity() const
{
    // The solid getters share this pattern: a missing solid object is reported, then a zero or
    // default value is answered.
    const SOLID_CONTROLLABLE_OBJECT *solid_object = FindSolidObject(Representation.Get(), true);
    return solid_object != nullptr ? solid_object->GetVelocity() : MATH_VECTOR_3(0.0f, 0.0f, 0.0f);
}

MATH_ROTATION VIRTUAL_POSITIONABLE::GetSolidRotation() const
{
    const SOLID_CONTROLLABLE_OBJECT *solid_object = FindSolidObject(Representation.Get(), true);
    return solid_object != nullptr ? solid_object->GetRotation() : MATH_ROTATION();
}

MATH_VECTOR_3 VIRTUAL_POSITIONABLE::GetSolidVelocityDirection() const
{
    const SOLID_CONTROLLABLE_OBJECT *solid_object = FindSolidObject(Representation.Get(), true);
    return solid_object != nullptr ? solid_object->GetVelocityDirection() : MATH_VECTOR_3(0.0f, 0.0f, 0.0f);
}

REAL32 VIRTUAL_POSITIONABLE::GetSolidSpeed() const
{
    const SOLID_CONTROLLABLE_OBJECT *solid_object = FindSolidObject(Representation.Get(), true);
    return solid_object != nullptr ? solid_object->GetSpeed() : 0.0f;
}

REAL32 VIRTUAL_POSITIONABLE::GetSolidSquaredDistance(const MATH_VECTOR_3 &point) const
{
    // Measures from the solid object, not the node, so it can differ from GetSquaredDistance until
    // UpdatePose has copied the pose.
    return (GetSolidPosition() - point).GetSquareLength();
}

REAL32 VIRTUAL_POSITIONABLE::GetSolidDistance(const MATH_VECTOR_3 &point) const
{
    return (GetSolidPosition() - point).GetLength();
}

bool VIRTUAL_POSITIONABLE::KeepPoseParts(VIRTUAL_POSE_PARTS &parts) const
{
    // Cleared first, so parts of an earlier representation do not linger. Take the parts again
    // whenever the representation or its objects change.
    parts = VIRTUAL_POSE_PARTS();
    parts.Representation = Representation.Get();
    if (parts.Representation == nullptr)
        return false;
    parts.GraphicObject = parts.Representation->GraphicObject.Get();
    parts.SolidObject = parts.Representation->SolidObject.Get();
    if (parts.GraphicObject != nullptr)
        parts.TransformRootNode = parts.GraphicObject->TransformRootNode.Get();
    // True exactly when UpdatePose would have both a source and a target. On false some parts may
    // still be filled, for example the solid object of an entity without graphics, and nothing is
    // reported.
    return parts.SolidObject != nullptr && parts.TransformRootNode != nullptr;
}

VIRTUAL_POSE_HOOKS VIRTUAL_POSITIONABLE::FindPoseHooks(const VIRTUAL_POSITIONABLE &positionable)
{
    // Gives the class of the object itself, not of the reference. The match is exact, so a derived
    // class without an entry does not get its base's hooks.
    const std::type_info &class_type = typeid(positionable);
    for (const POSE_HOOKS_ENTRY &entry : GetPoseHooksTable())
    {
        if (*entry.ClassType == class_type)
            return entry.Hooks;
    }
    // Default hooks tell the caller that the class has no entry.
    return VIRTUAL_POSE_HOOKS();
}

void VIRTUAL_POSITIONABLE::AddPoseHooks(const std::type_info &class_type, const VIRTUAL_POSE_HOOKS &hooks)
{
    for (POSE_HOOKS_ENTRY &entry : GetPoseHooksTable())
    {
        if (*entry.ClassType == class_type)
        {
            // Replaced in place, so a class has one entry and entering it twice leaves the later
            // hooks in force.
            entry.Hooks = hooks;
            return;
        }
    }
    // Stores the address of class_type, so pass the result of typeid itself. Growing the table may
    // move its entries, which is why hooks are handed out by value.
    GetPoseHooksTable().push_back(POSE_HOOKS_ENTRY{&class_type, hooks});
}

SPATIAL_DYNAMIC_OBJECT *VIRTUAL_POSITIONABLE::FindGraphicObject(bool it_is_required) const
{
    if (!Representation.IsNull() && !Representation->GraphicObject.IsNull())
        return Representation->GraphicObject.Get();
    // Callers that can do without graphics pass false; the others get a report and must still
    // handle null.
    if (it_is_required)
        PRIMITIVE_AbortInFile(__FILE__, __LINE__, "can't validate the entity has a graphic object");
    return nullptr;
}

SPATIAL_DYNAMIC_HIERARCHY_NODE *VIRTUAL_POSITIONABLE::GetTransformRootNode() const
{
    // Reports a missing graphic object, so a caller for which that is normal checks first, as
    // AttachRepresentation does before SetPose.
    const SPATIAL_DYNAMIC_OBJECT *graphic_object = FindGraphicObject(true);
    if (graphic_object == nullptr)
        return nullptr;
    if (graphic_object->TransformRootNode.IsNull())
    {
        PRIMITIVE_AbortInFile(__FILE__, __LINE__,
                              "can't validate the graphic object has a transform root node");
        return nullptr;
    }
    return graphic_object->TransformRootNode.Get();
}

META_DEFINE_CLASS_BUILDER(VIRTUAL_POSITIONABLE)

void VIRTUAL_POSITIONABLE::DefineMetaType(META_TYPE &type)
{
    // The ancestor given here links the class to the entity type, the chain LoadRepresentation
    // climbs when it looks for a file by class name.
    DefineClassMetaType(type, "VIRTUAL_POSITIONABLE", sizeof(VIRTUAL_POSITIONABLE),
                        VIRTUAL_ENTITY::GetStaticMetaType());
}

void VIRTUAL_POSITIONABLE::RegisterMetaMembers(META_TYPE &type)
{
    // The short name serves the offset macro below. The ground fields are not entered here; they
    // are reached through FieldBindingTable.
    typedef VIRTUAL_POSITIONABLE POSITIONABLE;
    type.AddAttribute("RepresentationName", META_FIELD_OFFSET(POSITIONABLE, RepresentationName),
                      PRIMITIVE_NAME::GetStaticMetaType(), META_TEXT(), META_ATTRIBUTE_PersistentField);
    type.AddAttribute("Representation", META_FIELD_OFFSET(POSITIONABLE, Representation),
                      VIRTUAL_DYNAMIC_OBJECT_REF::GetStaticMetaType(), META_TEXT(),
                      META_ATTRIBUTE_PersistentField);
    type.AddAttribute("SolidCenterOffset", META_FIELD_OFFSET(POSITIONABLE, SolidCenterOffset),
                      MATH_VECTOR_3::GetStaticMetaType(), META_TEXT(), META_ATTRIBUTE_PersistentField);
    // This is the starting pose. The current pose in the node is not an attribute of the entity,
    // so a move made with SetPose or Move does not change the value registered here.
    type.AddAttribute("Pose", META_FIELD_OFFSET(POSITIONABLE, Pose), MATH_POSE::GetStaticMetaType(),
                      META_TEXT(), META_ATTRIBUTE_PersistentField);
    type.AddAttribute("InitialTranslationVelocity",
                      META_FIELD_OFFSET(POSITIONABLE, InitialTranslationVelocity),
                      MATH_VECTOR_3::GetStaticMetaType(), META_TEXT(), META_ATTRIBUTE_PersistentField);
    type.AddAttribute("InitialRotationVelocity", META_FIELD_OFFSET(POSITIONABLE, InitialRotationVelocity),
                      MATH_VECTOR_4::GetStaticMetaType(), META_TEXT(), META_ATTRIBUTE_PersistentField);
}
