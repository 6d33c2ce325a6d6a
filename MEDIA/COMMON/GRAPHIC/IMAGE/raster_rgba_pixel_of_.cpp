/*
 * Builds the runtime types of the byte and real pixels, through which their channels are reached
 * by name. Each Get owns a static slot that BuildPixelType fills on the first call and returns
 * from afterwards. The same templates serve both pixels, and only the value type differs.
 */
#include "MEDIA/COMMON/GRAPHIC/IMAGE/raster_rgba_pixel_of_.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/META/TYPE/meta_generic_type_of_.h"

namespace
{
// The type of a pixel instance: "RASTER_RGBA_PIXEL_OF_<value>", the value type as template
// argument.
template <typename VALUE>
class RASTER_RGBA_PIXEL_TYPE_OF_ : public META_CLASS_TYPE_OF_<RASTER_RGBA_PIXEL_OF_<VALUE>>
{
public:
    void Define() override
    {
        DefineGenericMetaType(*this, "RASTER_RGBA_PIXEL_OF_", INT32(sizeof(RASTER_RGBA_PIXEL_OF_<VALUE>)),
                              GetStaticMetaTypeOf<VALUE>());
    }
};

template <typename VALUE> void RegisterPixelMembers(META_TYPE &type)
{
    // Offsets are taken from the concrete pixel, so they follow the channel size: 0, 1, 2 and 3
    // for UINT8, and 0, 4, 8 and 12 for REAL32.
    typedef RASTER_RGBA_PIXEL_OF_<VALUE> PIXEL;
    META_TYPE *channel_type = GetStaticMetaTypeOf<VALUE>();
    type.AddAttribute("Red", META_FIELD_OFFSET(PIXEL, Red), channel_type, META_TEXT(),
                      META_ATTRIBUTE_PersistentField);
    type.AddAttribute("Green", META_FIELD_OFFSET(PIXEL, Green), channel_type, META_TEXT(),
                      META_ATTRIBUTE_PersistentField);
    type.AddAttribute("Blue", META_FIELD_OFFSET(PIXEL, Blue), channel_type, META_TEXT(),
                      META_ATTRIBUTE_PersistentField);
    type.AddAttribute("Alpha", META_FIELD_OFFSET(PIXEL, Alpha), channel_type, META_TEXT(),
                      META_ATTRIBUTE_PersistentField);
}

template <typename VALUE> META_TYPE *BuildPixelType(META_TYPE_REF &slot)
{
    // Without this test each call would build another type for the same pixel.
    if (!slot.IsNull())
        return slot.Get();
    return BuildMetaType(
        slot, []() -> META_TYPE * { return new RASTER_RGBA_PIXEL_TYPE_OF_<VALUE>(); }, true,
        &RegisterPixelMembers<VALUE>);
}
} // namespace

META_TYPE *META_TYPE_BUILDER_OF_<RASTER_RGBA_UINT8_PIXEL>::Get()
{
    // A function-local static is created on the first call, so Get also works during the start-up
    // of other units.
    static META_TYPE_REF type_slot;
    return BuildPixelType<UINT8>(type_slot);
}

META_TYPE *META_TYPE_BUILDER_OF_<RASTER_RGBA_REAL_PIXEL>::Get()
{
    static META_TYPE_REF type_slot;
    return BuildPixelType<REAL32>(type_slot);
}
