/*
 * Builds a cube texture on the device from six table entries, using the first image of each as one
 * face. Create loads the images under the device lock, CreateFromImages checks all six against
 * entry 0 before it makes the texture, and UploadFace copies each one in. The pixels are unloaded
 * afterwards whether or not this worked. DeviceTexture is 0 unless all faces were filled, so a
 * failed Create can be called again.
 */
#include "MEDIA/COMMON/GRAPHIC/TEXTURE/graphic_cube_map_texture.h"

#include "HOST/DEVICE/host_device_codes.h"
#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_diagnostic.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_system.h"
#include "MEDIA/COMMON/GRAPHIC/TEXTURE/graphic_texture_pool_key.h"

#include <cstring>

namespace
{
// Holds the graphic system's device lock for a scope.
class DEVICE_LOCK
{
public:
    DEVICE_LOCK() { GRAPHIC_SYSTEM::EnterDeviceLock(); }
    ~DEVICE_LOCK() { GRAPHIC_SYSTEM::LeaveDeviceLock(); }
    // A copy would leave the lock twice for one entry.
    DEVICE_LOCK(const DEVICE_LOCK &) = delete;
    DEVICE_LOCK &operator=(const DEVICE_LOCK &) = delete;
};

// A cube texture made by its meta type's reader is created at once.
class GRAPHIC_CUBE_MAP_TEXTURE_TYPE : public META_TYPE
{
public:
    // By the end of reading, the image table is filled, which Create depends on.
    void EndSerialize(void *address) const override
    {
        static_cast<GRAPHIC_CUBE_MAP_TEXTURE *>(address)->Create();
    }
};

// The device format of a face image; 0 for one the cube cannot take.
UINT32 GetFaceDeviceFormat(const RASTER_IMAGE_FORMAT &format)
{
    const RASTER_PIXEL_FORMAT pixel_format = format.PixelFormat;
    // The byte count and the pixel format must agree; a three-channel format stored in 4 bytes per
    // pixel gets 0 and is rejected as a bad face.
    if (format.BytesPerPixel == 3 &&
        (pixel_format == RASTER_PIXEL_FORMAT::RGB_UINT8 || pixel_format == RASTER_PIXEL_FORMAT::BGR_UINT8))
        return HOST_FORMAT_R8G8B8;
    if (format.BytesPerPixel == 4 &&
        (pixel_format == RASTER_PIXEL_FORMAT::RGBA_UINT8 || pixel_format == RASTER_PIXEL_FORMAT::BGRA_UINT8))
        return HOST_FORMAT_A8R8G8B8;
    return 0;
}

// The first image of an entry, null when it has none.
RASTER_IMAGE *GetFirstImage(const RASTER_IMAGE_REF_ARRAY &entry)
{
    // Further images of an entry are loaded and unloaded with the rest but are not uploaded. The
    // cast gives callers a mutable pointer from a constant table.
    return entry.GetItemCount() > 0 ? const_cast<RASTER_IMAGE *>(entry[0].Get()) : nullptr;
}

// The name to report for an entry's image.
const char *GetImageName(const RASTER_IMAGE *image)
{
    return image != nullptr ? image->Name.GetCharacters() : "(none)";
}
} // namespace

GRAPHIC_CUBE_MAP_TEXTURE::GRAPHIC_CUBE_MAP_TEXTURE() : DeviceTexture(0)
{
}

GRAPHIC_CUBE_MAP_TEXTURE::~GRAPHIC_CUBE_MAP_TEXTURE()
{
    HOST_DEVICE *device = GRAPHIC_SYSTEM::GetDevice();
    // The lock is taken only when there is a texture to release and a device to release it on.
    if (DeviceTexture != 0 && device != nullptr)
    {
        DEVICE_LOCK lock;
        device->ReleaseTexture(DeviceTexture);
    }
    DeviceTexture = 0;
}

// Maps a table position to a device face. The entries run in pairs, negative before positive, with
// the Z pair ahead of the Y pair, so entry 2 is negative Z and entry 5 positive Y. The index is
// not checked and must be 0 to 5. Reordering the table would put stored images on the wrong faces.
UINT32 GRAPHIC_CUBE_MAP_TEXTURE::GetFace(INT32 entry)
{
    static const UINT32 faces[6] = {HOST_CUBE_FACE_NEGATIVE_X, HOST_CUBE_FACE_POSITIVE_X,
                                    HOST_CUBE_FACE_NEGATIVE_Z, HOST_CUBE_FACE_POSITIVE_Z,
                                    HOST_CUBE_FACE_NEGATIVE_Y, HOST_CUBE_FACE_POSITIVE_Y};
    return faces[entry];
}

// Visits all images of all entries, skipping null ones, so that loading and unloading cover the
// same set.
template <typename ACTION> void GRAPHIC_CUBE_MAP_TEXTURE::ForEachImage(const ACTION &action)
{
    for (INT32 entry = 0; entry < ImageTable.GetItemCount(); ++entry)
    {
        RASTER_IMAGE_REF_ARRAY &images = ImageTable[entry];
        for (INT32 index = 0; index < images.GetItemCount(); ++index)
        {
            if (!images[index].IsNull())
                action(*images[index]);
        }
    }
}

void GRAPHIC_CUBE_MAP_TEXTURE::Create()
{
    if (DeviceTexture != 0)
        return;
    HOST_DEVICE *device = GRAPHIC_SYSTEM::GetDevice();
    if (device == nullptr)
        return;
    DEVICE_LOCK lock;
    ForEachImage([](RASTER_IMAGE &image) { image.Load(true); });
    // A pending error skips the creation but is not cleared here, so the caller still finds it.
    if (!IsErrorPending())
        CreateFromImages(*device);
    // Runs after success and failure alike, once the uploads have finished with the pixels.
    ForEachImage([](RASTER_IMAGE &image) { image.UnloadPixels(); });
}

void GRAPHIC_CUBE_MAP_TEXTURE::CreateFromImages(HOST_DEVICE &device)
{
    // Entry 0 sets the edge, format and pixel size that the other faces must share.
    const RASTER_IMAGE *first = GetFirstImage(ImageTable[0]);
    if (first == nullptr || first->Format.IsNull())
    {
        ReportErrorInFile(__FILE__, __LINE__, "cube map not created: no image %s", GetImageName(first));
        return;
    }
    const RASTER_IMAGE_FORMAT &description = *first->Format;
    const INT32 edge = description.Width;
    const UINT32 format = GetFaceDeviceFormat(description);
    // Checking all faces before the texture is made means a bad image costs no device work. Entry
    // 0 goes through the same test, which is how a first image that is not square is caught.
    for (INT32 entry = 0; entry < ImageTable.GetItemCount(); ++entry)
    {
        const RASTER_IMAGE *image = GetFirstImage(ImageTable[entry]);
        const bool it_fits =
            image != nullptr && !image->Format.IsNull() && format != 0 && edge > 0 &&
            image->Format->Width == edge && image->Format->Height == edge &&
            image->Format->BytesPerPixel == description.BytesPerPixel &&
            image->Format->PixelFormat == description.PixelFormat &&
            INT64(image->PixelArray.GetItemCount()) >= INT64(edge) * edge * description.BytesPerPixel;
        if (!it_fits)
        {
            ReportErrorInFile(__FILE__, __LINE__, "cube map not created: bad face image %s",
                              GetImageName(image));
            return;
        }
    }
    HOST_TEXTURE_HANDLE texture = 0;
    // The cube gets a single level; no smaller ones are made.
    if (!device.CreateCubeTexture(edge, 1, HOST_USAGE_MANAGED, format, texture))
    {
        ReportErrorInFile(__FILE__, __LINE__, "cube map %s not created: %s", GetImageName(first),
                          device.GetErrorText());
        return;
    }
    // Stored before the faces are filled, because UploadFace locks through the member.
    DeviceTexture = texture;
    for (INT32 entry = 0; entry < ImageTable.GetItemCount(); ++entry)
    {
        // A face that cannot be filled gives up the whole cube, so Select never meets one with
        // only some of its faces.
        if (!UploadFace(device, entry))
        {
            ReportErrorInFile(__FILE__, __LINE__, "cube map face %s not filled: %s",
                              GetImageName(GetFirstImage(ImageTable[entry])), device.GetErrorText());
            device.ReleaseTexture(DeviceTexture);
            DeviceTexture = 0;
            return;
        }
    }
}

bool GRAPHIC_CUBE_MAP_TEXTURE::UploadFace(HOST_DEVICE &device, INT32 entry)
{
    // The pointers are used unchecked here: CreateFromImages has already made sure that each entry
    // has an image, a format and enough pixels.
    const RASTER_IMAGE &image = *GetFirstImage(ImageTable[entry]);
    const RASTER_IMAGE_FORMAT &description = *image.Format;
    const UINT32 face = GetFace(entry);
    // Widened before multiplying, so the sizes are not limited to 32 bits.
    const UINT64 row_byte_count = UINT64(description.Width) * UINT64(description.BytesPerPixel);
    const UINT64 level_byte_count = row_byte_count * UINT64(description.Height);
    void *bytes = nullptr;
    UINT32 byte_count = 0;
    // A level that could not be locked must not be unlocked, hence the direct return.
    if (!device.LockTextureLevel(DeviceTexture, face, 0, bytes, byte_count))
        return false;
    // Compares with the size the device reported for the locked level, so the copy cannot run past
    // its end.
    const bool it_fits = level_byte_count <= byte_count;
    if (it_fits)
    {
        UINT8 *target = static_cast<UINT8 *>(bytes);
        const UINT8 *source = image.PixelArray.GetItemArray();
        // Source and target advance by the same row size, so the rows are written one after
        // another with no padding.
        for (INT32 row = 0; row < description.Height; ++row)
            std::memcpy(target + row * row_byte_count, source + row * row_byte_count, row_byte_count);
        // The device keeps B, G, R (A): R, G, B images have red and blue exchanged.
        if (description.PixelFormat == RASTER_PIXEL_FORMAT::RGB_UINT8 ||
            description.PixelFormat == RASTER_PIXEL_FORMAT::RGBA_UINT8)
        {
            const UINT64 step = UINT64(description.BytesPerPixel);
            // The exchange is done in the device's memory, leaving the image's own pixels as they
            // were. A pixel of 10, 20, 30 becomes 30, 20, 10; a fourth byte stays in place.
            for (UINT64 offset = 0; offset < level_byte_count; offset += step)
                std::swap(target[offset], target[offset + 2]);
        }
    }
    // The unlock stands first so that it also runs when the face did not fit.
    return device.UnlockTextureLevel(DeviceTexture, face, 0) && it_fits;
}

void GRAPHIC_CUBE_MAP_TEXTURE::SetPoolKey(GRAPHIC_TEXTURE_POOL_KEY &key) const
{
    // The key depends on entry 0 alone: cubes whose first image has the same name share a key,
    // whatever their other faces are.
    const RASTER_IMAGE *first = GetFirstImage(ImageTable[0]);
    key.SetKey(
        PRIMITIVE_TEXT::AddCharactersBefore("key ", first != nullptr ? first->Name : PRIMITIVE_TEXT()));
}

// Naming the type class here is what makes a cube read through its meta type create itself.
META_DEFINE_CLASS_BUILDER(GRAPHIC_CUBE_MAP_TEXTURE,
                          META_CLASS_TYPE_OF_<GRAPHIC_CUBE_MAP_TEXTURE, GRAPHIC_CUBE_MAP_TEXTURE_TYPE>)

void GRAPHIC_CUBE_MAP_TEXTURE::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "GRAPHIC_CUBE_MAP_TEXTURE", sizeof(GRAPHIC_CUBE_MAP_TEXTURE),
                        GRAPHIC_TEXTURE::GetStaticMetaType());
}

// The six entries match the six faces of GetFace. The device handle is not registered, since
// Create makes it anew after reading.
void GRAPHIC_CUBE_MAP_TEXTURE::RegisterMetaMembers(META_TYPE &type)
{
    type.AddAttribute("ImageTable", META_FIELD_OFFSET(GRAPHIC_CUBE_MAP_TEXTURE, ImageTable),
                      PRIMITIVE_VECTOR_OF_<RASTER_IMAGE_REF_ARRAY, 6>::GetStaticMetaType(), META_TEXT(),
                      META_ATTRIBUTE_PersistentField);
}
