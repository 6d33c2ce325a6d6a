/*
 * Stores an image as five 32-bit fields followed by the bytes of its mip chain, and restores it
 * from them. Write and Read depend on the same field order, and both, like Allocate, check the
 * size and the chain's byte count before they touch pixel data. Read collects the fields in a
 * local description, and the members take them over only once the pixel bytes have been read
 * without error.
 */
#include "MEDIA/COMMON/GRAPHIC/IMAGE/raster_raw_image_format.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/PERSISTENT/persistent_file.h"
#include "KERNEL/COMMON/PERSISTENT/persistent_file_path.h"
#include "MEDIA/COMMON/GRAPHIC/IMAGE/raster_image_ref.h"

#include <initializer_list>

RASTER_RAW_IMAGE_FORMAT::RASTER_RAW_IMAGE_FORMAT() : MipmapCount(1)
{
}

PRIMITIVE_TEXT RASTER_RAW_IMAGE_FORMAT::GetExtension() const
{
    return PRIMITIVE_TEXT(".raw");
}

void RASTER_RAW_IMAGE_FORMAT::Write(const PRIMITIVE_UINT8_ARRAY &pixel_array, const PRIMITIVE_UINT8_ARRAY &,
                                    PERSISTENT_FILE &file)
{
    if (IsErrorPending())
        return;
    const INT32 byte_count = GetByteCount();
    // The count is -1 for a bad description, which the comparison with the array alone would let
    // through. An array larger than the chain is accepted.
    if (!HasValidSize() || byte_count < 0 || byte_count > pixel_array.GetItemCount())
    {
        RaiseBadDescription(file);
        return;
    }
    // This order is the file's layout, and the fields array in Read must match it.
    for (const INT32 field : {Width, Height, BytesPerPixel, INT32(PixelFormat), MipmapCount})
    {
        file.WriteUINT32(UINT32(field));
        if (IsErrorPending())
            return;
    }
    // The count is the array's own, so bytes beyond the chain are written too; Read takes only the
    // count it derives from the fields.
    file.WriteBytes(pixel_array.GetItemArray(), pixel_array.GetItemCount());
}

void RASTER_RAW_IMAGE_FORMAT::Read(PRIMITIVE_UINT8_ARRAY &pixel_array, PRIMITIVE_UINT8_ARRAY &,
                                   META_STREAM &stream, bool)
{
    // The 20 bytes of the five fields must be there before the first one is read.
    if (IsErrorPending() || !CheckRemainingBytes(stream, 5 * 4))
        return;
    RASTER_RAW_IMAGE_FORMAT description;
    // The null entry marks the place of the pixel format, which is an enum and cannot be filled
    // through an INT32 pointer; the loop converts that value instead.
    INT32 *fields[] = {&description.Width, &description.Height, &description.BytesPerPixel, nullptr,
                       &description.MipmapCount};
    for (INT32 *field : fields)
    {
        const INT32 value = stream.ReadInt32();
        if (IsErrorPending())
            return;
        if (field != nullptr)
            *field = value;
        else
            description.PixelFormat = RASTER_PIXEL_FORMAT(value);
    }
    const INT32 byte_count = description.GetByteCount();
    if (!description.HasValidSize() || byte_count < 0)
    {
        RaiseBadFile(stream);
        return;
    }
    // The count comes from the file's own fields, so it is compared with the bytes left before
    // memory is requested for it.
    if (!CheckRemainingBytes(stream, byte_count))
        return;
    // A block the allocator refuses leaves "out of memory" pending.
    pixel_array.SetItemCount(byte_count);
    if (IsErrorPending())
        return;
    stream.ReadBytes(pixel_array.GetItemArray(), byte_count);
    if (IsErrorPending())
        return;
    // Reached only when no error is pending, so a failed read leaves the previous description and
    // loaded flag as they were.
    Width = description.Width;
    Height = description.Height;
    BytesPerPixel = description.BytesPerPixel;
    PixelFormat = description.PixelFormat;
    MipmapCount = description.MipmapCount;
    ItIsLoaded = true;
}

void RASTER_RAW_IMAGE_FORMAT::Allocate(PRIMITIVE_UINT8_ARRAY &pixel_array)
{
    if (IsErrorPending())
        return;
    // The count follows from the current fields, so they and MipmapCount must be set before the
    // call.
    const INT32 byte_count = GetByteCount();
    if (!HasValidSize() || byte_count < 0)
    {
        RAISE_ERROR(PRIMITIVE_DATA_ERROR, "bad image description");
        return;
    }
    pixel_array.SetItemCount(byte_count);
}

// This is an overload beside the base's CopyFrom: an argument typed as the base class selects the
// base version, which leaves MipmapCount unchanged.
void RASTER_RAW_IMAGE_FORMAT::CopyFrom(const RASTER_RAW_IMAGE_FORMAT &other)
{
    RASTER_IMAGE_FORMAT::CopyFrom(other);
    MipmapCount = other.MipmapCount;
}

RASTER_IMAGE_REF RASTER_RAW_IMAGE_FORMAT::LoadImage(const PRIMITIVE_TEXT &path)
{
    // The comparison ignores case, so both "a.raw" and "A.RAW" are accepted; other paths return a
    // null reference before a format is created.
    if (!IsEqualIgnoringCase(PERSISTENT_FILE_PATH::GetExtension(path).GetCharacters(), ".raw"))
        return RASTER_IMAGE_REF();
    RASTER_IMAGE_FORMAT_REF format(new RASTER_RAW_IMAGE_FORMAT());
    return RASTER_IMAGE::CreateLoaded(path, format);
}

META_DEFINE_CLASS_BUILDER(RASTER_RAW_IMAGE_FORMAT)

void RASTER_RAW_IMAGE_FORMAT::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "RASTER_RAW_IMAGE_FORMAT", sizeof(RASTER_RAW_IMAGE_FORMAT),
                        RASTER_IMAGE_FORMAT::GetStaticMetaType());
}

// Adds only the field this class declares; the base class type is linked as the parent in
// DefineMetaType.
void RASTER_RAW_IMAGE_FORMAT::RegisterMetaMembers(META_TYPE &type)
{
    type.AddAttribute("MipmapCount", META_FIELD_OFFSET(RASTER_RAW_IMAGE_FORMAT, MipmapCount),
                      GetStaticMetaTypeOf<INT32>(), META_TEXT(), META_ATTRIBUTE_PersistentField);
}
