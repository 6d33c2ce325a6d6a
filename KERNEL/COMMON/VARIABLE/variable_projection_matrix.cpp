/*
 * Holds the parameters shared by the projections and manages where their viewport size comes from.
 * The derived classes read the pixel counts through two bindings, which point at the object's own
 * default fields or at fields owned elsewhere. Rebinding also moves the supplier registration from
 * the old field to the new one. The bindings must stay bound while the projection is in use,
 * because the count getters dereference the bound field without a check.
 */
#include "KERNEL/COMMON/VARIABLE/variable_projection_matrix.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"

VARIABLE_PROJECTION_MATRIX::VARIABLE_PROJECTION_MATRIX() : VARIABLE_PROJECTION_MATRIX(NO_IDENTIFIER)
{
}

VARIABLE_PROJECTION_MATRIX::VARIABLE_PROJECTION_MATRIX(UINT16 identifier)
    : VARIABLE_TRANSFORM_MATRIX(identifier), PixelAspectRatio(1.0f), NearPlaneDistance(0.1f),
      FarPlaneDistance(1.0f)
{
    // Members are constructed in declaration order and the bindings come before the default
    // fields, so binding waits for the body, when both exist.
    ViewportXPixelCount.Bind(DefaultViewportXPixelCount);
    ViewportYPixelCount.Bind(DefaultViewportYPixelCount);
}

VARIABLE_PROJECTION_MATRIX &VARIABLE_PROJECTION_MATRIX::operator=(const VARIABLE_PROJECTION_MATRIX &other)
{
    PixelAspectRatio.SetValue(other.PixelAspectRatio.Value);
    NearPlaneDistance.SetValue(other.NearPlaneDistance.Value);
    FarPlaneDistance.SetValue(other.FarPlaneDistance.Value);
    DefaultViewportXPixelCount.SetValue(other.DefaultViewportXPixelCount.Value);
    DefaultViewportYPixelCount.SetValue(other.DefaultViewportYPixelCount.Value);
    // The viewport follows the other's bound fields, not the defaults copied above. If the other
    // uses its own default of 640 and later changes it to 800, this projection reads 800 too.
    // Those fields must therefore outlive the binding, or UseDefaultViewportXPixelCount and its Y
    // twin must be called first.
    BindViewportXPixelCount(other.GetViewportXPixelCount());
    BindViewportYPixelCount(other.GetViewportYPixelCount());
    return *this;
}

VARIABLE_PROJECTION_MATRIX::~VARIABLE_PROJECTION_MATRIX()
{
    // Members are destroyed in reverse order, the default fields before the bindings, so the
    // bindings let go here while their fields still exist.
    ViewportXPixelCount.Unbind();
    ViewportYPixelCount.Unbind();
}

REAL32 VARIABLE_PROJECTION_MATRIX::GetFocalDistance() const
{
    return 0.0f;
}

void VARIABLE_PROJECTION_MATRIX::UpdateMatrix()
{
}

void VARIABLE_PROJECTION_MATRIX::BindViewportXPixelCount(VARIABLE_INTEGER &field)
{
    // The old field must be removed before Bind, since afterwards the getter returns the new
    // field.
    RemoveSupplier(GetViewportXPixelCount());
    ViewportXPixelCount.Bind(field);
    AddSupplier(field);
}

void VARIABLE_PROJECTION_MATRIX::BindViewportYPixelCount(VARIABLE_INTEGER &field)
{
    RemoveSupplier(GetViewportYPixelCount());
    ViewportYPixelCount.Bind(field);
    AddSupplier(field);
}

META_DEFINE_CLASS_BUILDER(VARIABLE_PROJECTION_MATRIX)

void VARIABLE_PROJECTION_MATRIX::DefineMetaType(META_TYPE &type)
{
    // The virtual table comes first: the matrix field follows it.
    constexpr uintptr_t ADDRESS = 0x1000;
    // The cast from derived to base adds the base's offset, and nothing is read at the address. It
    // must not be 0, because a null pointer stays null in such a cast and the offset would come
    // out as 0. With an 8-byte table pointer, 0x1000 becomes 0x1008 and the offset is 8.
    const INT32 field_offset = INT32(reinterpret_cast<uintptr_t>(static_cast<VARIABLE_TRANSFORM_MATRIX *>(
                                         reinterpret_cast<VARIABLE_PROJECTION_MATRIX *>(ADDRESS))) -
                                     ADDRESS);
    DefineClassMetaType(type, "VARIABLE_PROJECTION_MATRIX", INT32(sizeof(VARIABLE_PROJECTION_MATRIX)),
                        nullptr);
    // The ancestor is added by hand, with its offset, instead of being passed to
    // DefineClassMetaType above.
    type.AddAncestor(field_offset, VARIABLE_TRANSFORM_MATRIX::GetStaticMetaType());
}

void VARIABLE_PROJECTION_MATRIX::RegisterMetaMembers(META_TYPE &type)
{
    typedef VARIABLE_PROJECTION_MATRIX PROJECTION;
    struct ATTRIBUTE
    {
        const char *Name;
        uintptr_t Offset;
        META_TYPE *Type;
    };
    const ATTRIBUTE attributes[] = {
        {"PixelAspectRatio", META_FIELD_OFFSET(PROJECTION, PixelAspectRatio),
         VARIABLE_REAL::GetStaticMetaType()},
        {"NearPlaneDistance", META_FIELD_OFFSET(PROJECTION, NearPlaneDistance),
         VARIABLE_REAL::GetStaticMetaType()},
        {"FarPlaneDistance", META_FIELD_OFFSET(PROJECTION, FarPlaneDistance),
         VARIABLE_REAL::GetStaticMetaType()},
        {"DefaultViewportXPixelCount", META_FIELD_OFFSET(PROJECTION, DefaultViewportXPixelCount),
         VARIABLE_INTEGER::GetStaticMetaType()},
        {"DefaultViewportYPixelCount", META_FIELD_OFFSET(PROJECTION, DefaultViewportYPixelCount),
         VARIABLE_INTEGER::GetStaticMetaType()}};
    for (const ATTRIBUTE &attribute : attributes)
        type.AddAttribute(attribute.Name, attribute.Offset, attribute.Type, META_TEXT(),
                          META_ATTRIBUTE_PersistentField);
}
