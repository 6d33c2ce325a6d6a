/*
 * Makes, fills, binds and releases the device texture of a two-dimensional texture. Create picks
 * one source, and the matching CreateFrom method makes the texture through MakeDeviceTexture and,
 * where there are pixels, fills it level by level with UploadLevel. DeviceTexture is the shared
 * state: 0 means not created, and a failed upload sets it back to 0. The private helpers do not
 * lock for themselves; Create, ReleaseDeviceTexture and the destructor take the device lock before
 * calling them.
 */
#include "MEDIA/COMMON/GRAPHIC/TEXTURE/graphic_2d_texture.h"

#include "HOST/DEVICE/host_device_codes.h"
#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/PERSISTENT/persistent_file_path.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_diagnostic.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"
#include "MEDIA/COMMON/GRAPHIC/IMAGE/raster_raw_image_format.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_system.h"
#include "MEDIA/COMMON/GRAPHIC/TEXTURE/graphic_texture_pool_key.h"

namespace
{
// Holds the graphic system's device lock for a scope.
class DEVICE_LOCK
{
public:
    DEVICE_LOCK() { GRAPHIC_SYSTEM::EnterDeviceLock(); }
    ~DEVICE_LOCK() { GRAPHIC_SYSTEM::LeaveDeviceLock(); }
    // A copy would leave the lock a second time for one entry, so copying is ruled out.
    DEVICE_LOCK(const DEVICE_LOCK &) = delete;
    DEVICE_LOCK &operator=(const DEVICE_LOCK &) = delete;
};

// Tells whether the side is not a power of two.
bool IsNotPowerOfTwo(UINT32 side)
{
    // Subtracting 1 flips the lowest set bit and those below it: 8 & 7 is 0, while 6 & 5 is 4. A
    // side of 0 also gives 0 and so counts as a power of two.
    return (side & (side - 1)) != 0;
}

// The device format of an image's pixel format when it fills a texture; 0 for none.
UINT32 GetImageDeviceFormat(RASTER_PIXEL_FORMAT pixel_format, bool it_is_description_only)
{
    if (pixel_format == RASTER_PIXEL_FORMAT::SIGNED_RG_INT16)
        return HOST_FORMAT_V16U16;
    // Luminance is accepted only for a texture made without pixels; an image in this format gets
    // 0, and CreateFromImage then makes nothing.
    if (it_is_description_only && pixel_format == RASTER_PIXEL_FORMAT::LUMINANCE_UINT8)
        return HOST_FORMAT_L8;
    return 0;
}
} // namespace

GRAPHIC_2D_TEXTURE::GRAPHIC_2D_TEXTURE() : DeviceTexture(0)
{
}

GRAPHIC_2D_TEXTURE::~GRAPHIC_2D_TEXTURE()
{
    HOST_DEVICE *device = GRAPHIC_SYSTEM::GetDevice();
    // Without a device there is nothing to release the handle on, so only the sources are dropped.
    if (DeviceTexture != 0 && device != nullptr)
    {
        DEVICE_LOCK lock;
        DropDeviceTexture(*device);
    }
    ImageFormat = nullptr;
    Image = nullptr;
    SurfaceFile = nullptr;
}

UINT32 GRAPHIC_2D_TEXTURE::GetWidth() const
{
    // A surface file settles the answer even when an image is present too. ImageFormat is not
    // consulted, so a texture that has only a description reports 0.
    if (!SurfaceFile.IsNull())
        return SurfaceFile->Header.Width;
    if (!Image.IsNull() && !Image->Format.IsNull())
        return UINT32(Image->Format->Width);
    return 0;
}

UINT32 GRAPHIC_2D_TEXTURE::GetHeight() const
{
    if (!SurfaceFile.IsNull())
        return SurfaceFile->Header.Height;
    if (!Image.IsNull() && !Image->Format.IsNull())
        return UINT32(Image->Format->Height);
    return 0;
}

bool GRAPHIC_2D_TEXTURE::GetTextureName(PRIMITIVE_TEXT &name) const
{
    name = PERSISTENT_FILE_PATH::GetBaseName(GetSourcePath());
    return true;
}

void GRAPHIC_2D_TEXTURE::Select(INT32 stage)
{
    // Select does not create: a texture whose Create has not run or has failed is bound as 0.
    if (HOST_DEVICE *device = GRAPHIC_SYSTEM::GetDevice())
        device->SetTexture(UINT32(stage), DeviceTexture);
}

void GRAPHIC_2D_TEXTURE::Create()
{
    // Makes repeated calls cheap, and keeps a file that failed once from being read and reported
    // on each call.
    if (DeviceTexture != 0 || ItHasUnreadableFile)
        return;
    HOST_DEVICE *device = GRAPHIC_SYSTEM::GetDevice();
    if (device == nullptr)
        return;
    // Held to the end of the method, so reading the source happens under the lock as well as the
    // device calls.
    DEVICE_LOCK lock;
    // Only the first source present is tried. When a surface file fails, the image and the
    // description are not used in its place.
    if (!SurfaceFile.IsNull())
        CreateFromSurfaceFile(*device);
    else if (!Image.IsNull())
        CreateFromImage(*device);
    else if (!ImageFormat.IsNull())
        CreateFromDescription(*device);
}

void GRAPHIC_2D_TEXTURE::ReleaseDeviceTexture()
{
    HOST_DEVICE *device = GRAPHIC_SYSTEM::GetDevice();
    if (device == nullptr)
        return;
    // The sources stay attached, so a later Create can build the texture again.
    DEVICE_LOCK lock;
    DropDeviceTexture(*device);
}

void GRAPHIC_2D_TEXTURE::SetPoolKey(GRAPHIC_TEXTURE_POOL_KEY &key) const
{
    // Textures with the same source path hand over the same key.
    key.SetKey(PRIMITIVE_TEXT::AddCharactersBefore("key ", GetSourcePath()));
}

PRIMITIVE_TEXT GRAPHIC_2D_TEXTURE::GetSourcePath() const
{
    if (!SurfaceFile.IsNull())
        return SurfaceFile->FilePath;
    if (!Image.IsNull())
        return Image->Name;
    return PRIMITIVE_TEXT();
}

void GRAPHIC_2D_TEXTURE::AttachSurfaceFile(const PRIMITIVE_TEXT &path)
{
    // The case of the extension does not matter: ".DDS" passes as well as ".dds".
    if (!IsEqualIgnoringCase(PERSISTENT_FILE_PATH::GetExtension(path).GetCharacters(), ".dds"))
        return;
    // Nothing is read here; Create does that. A device texture that already exists stays in use
    // until it is released, since Create returns early while there is one.
    SurfaceFile = new GRAPHIC_DDS_FILE();
    SurfaceFile->SetFilePath(path);
}

COUNTED_REF_TO_<GRAPHIC_2D_TEXTURE> GRAPHIC_2D_TEXTURE::CreateFromDdsFile(const PRIMITIVE_TEXT &name)
{
    COUNTED_REF_TO_<GRAPHIC_2D_TEXTURE> texture(new GRAPHIC_2D_TEXTURE());
    PRIMITIVE_TEXT path = PERSISTENT_FILE_PATH::GetBaseName(name);
    // The appended extension is what lets the path pass the test in AttachSurfaceFile.
    path.AppendCharacters(".dds");
    texture->AttachSurfaceFile(path);
    GRAPHIC_TEXTURE_STATES &states = texture->TextureStates;
    states.MimificationFilter = GRAPHIC_TEXTURE_FILTER_MODE(1);
    states.MagnificationFilter = GRAPHIC_TEXTURE_FILTER_MODE(1);
    states.Compress = false;
    states.Load8BitPerComponent = true;
    // Mode 2 on both axes is only a starting value: creating the texture changes it to 1 when a
    // side is not a power of two.
    states.UTilingMode = GRAPHIC_TEXTURE_TILING_MODE(2);
    states.VTilingMode = GRAPHIC_TEXTURE_TILING_MODE(2);
    return texture;
}

void GRAPHIC_2D_TEXTURE::CreateFromSurfaceFile(HOST_DEVICE &device)
{
    GRAPHIC_DDS_FILE &file = *SurfaceFile;
    // The trap keeps a read error inside this method, where it becomes a report and a flag instead
    // of reaching the caller of Create.
    EnterErrorTrap();
    file.ReadAll();
    if (IsErrorPending())
    {
        // The message comes from the pending error, so the report is made before the trap is left.
        ReportErrorInFile(__FILE__, __LINE__, "texture %s not created: %s", file.FilePath.GetCharacters(),
                          GetPendingError()->GetMessage());
        file.FreeData();
        ItHasUnreadableFile = true;
    }
    LeaveErrorTrap();
    if (file.GetData() == nullptr)
        return;
    const UINT32 width = file.Header.Width;
    const UINT32 height = file.Header.Height;
    // A header count of 0 still means one level, the full-size picture.
    const INT32 level_count = file.Header.MipmapCount > 0 ? INT32(file.Header.MipmapCount) : 1;
    if (MakeDeviceTexture(device, INT32(width), INT32(height), level_count, file.GetDeviceFormat()))
    {
        for (INT32 level = 0; level < level_count; ++level)
        {
            const UINT8 *bytes = file.GetLevelOffset(level);
            // One missing or refused level gives up the whole texture, so a partly filled one is
            // never left for Select to bind.
            if (bytes == nullptr || !UploadLevel(device, level, bytes, file.GetLevelByteCountOf(level)))
            {
                DropDeviceTexture(device);
                break;
            }
        }
        // The handle is 0 here if a level failed; the tiling then keeps its values.
        if (DeviceTexture != 0)
            ClampTilingOfSize(width, height);
    }
    // The level pointers lead into this data, so it is freed only after the last upload, and also
    // when the device refused the texture. A later Create reads the file again.
    file.FreeData();
}

void GRAPHIC_2D_TEXTURE::CreateFromImage(HOST_DEVICE &device)
{
    RASTER_IMAGE &image = *Image;
    image.Load(false);
    if (image.Format.IsNull())
        return;
    // Holds its own reference, so the description stays valid for the whole method, whatever
    // happens to the image's own reference.
    const RASTER_IMAGE_FORMAT_REF description = image.Format;
    INT32 level_count = 1;
    // The level count is taken from a raw format only; an image of another format class is
    // uploaded as a single level.
    if (const RASTER_RAW_IMAGE_FORMAT *raw = dynamic_cast<const RASTER_RAW_IMAGE_FORMAT *>(description.Get()))
        level_count = raw->MipmapCount > 0 ? raw->MipmapCount : 1;
    // With false, only signed two-channel images yield a format. For the others the texture stays
    // uncreated and the image is just unloaded.
    const UINT32 format = GetImageDeviceFormat(description->PixelFormat, false);
    if (format != 0 &&
        MakeDeviceTexture(device, description->Width, description->Height, level_count, format))
    {
        for (INT32 level = 0; level < level_count; ++level)
        {
            const INT64 byte_count = description->GetMipmapByteCount(level);
            const UINT8 *bytes = description->GetMipmapByteOffset(level, image.PixelArray);
            // The level must lie wholly inside the pixel array before the device copies from it.
            // In an array of 100 bytes, a level at offset 80 may have 20 bytes, ending exactly at
            // 100, but not 21.
            if (bytes == nullptr || byte_count < 0 ||
                bytes + byte_count > image.PixelArray.GetItemArray() + image.PixelArray.GetItemCount() ||
                !UploadLevel(device, level, bytes, UINT64(byte_count)))
            {
                DropDeviceTexture(device);
                break;
            }
        }
        if (DeviceTexture != 0)
            ClampTilingOfSize(UINT32(description->Width), UINT32(description->Height));
    }
    image.Unload();
}

void GRAPHIC_2D_TEXTURE::CreateFromDescription(HOST_DEVICE &device)
{
    // With true, luminance is allowed besides the signed two-channel format.
    const UINT32 format = GetImageDeviceFormat(ImageFormat->PixelFormat, true);
    if (format == 0)
        return;
    const INT32 level_count = ImageFormat->MipmapCount > 0 ? ImageFormat->MipmapCount : 1;
    // No level is filled and the tiling is not adjusted. If the device refuses, DeviceTexture
    // simply stays 0 and a later Create tries again.
    MakeDeviceTexture(device, ImageFormat->Width, ImageFormat->Height, level_count, format);
}

bool GRAPHIC_2D_TEXTURE::MakeDeviceTexture(HOST_DEVICE &device, INT32 width, INT32 height, INT32 level_count,
                                           UINT32 format)
{
    // The device writes to a local handle, so DeviceTexture changes only on success.
    HOST_TEXTURE_HANDLE texture = 0;
    if (!device.CreateTexture(width, height, level_count, HOST_USAGE_MANAGED, format, texture))
        return false;
    DeviceTexture = texture;
    return true;
}

bool GRAPHIC_2D_TEXTURE::UploadLevel(HOST_DEVICE &device, INT32 level, const UINT8 *bytes, UINT64 byte_count)
{
    // The device takes a 32-bit count. A level above 4294967295 bytes is refused before the cast
    // could cut its size short.
    return byte_count <= UINT64(UINT32(-1)) &&
           device.FillTextureLevel(DeviceTexture, 0, level, bytes, UINT32(byte_count));
}

void GRAPHIC_2D_TEXTURE::DropDeviceTexture(HOST_DEVICE &device)
{
    if (DeviceTexture == 0)
        return;
    device.ReleaseTexture(DeviceTexture);
    // Zero makes a second drop do nothing and lets Create make a new texture.
    DeviceTexture = 0;
}

void GRAPHIC_2D_TEXTURE::ClampTilingOfSize(UINT32 width, UINT32 height)
{
    // One odd side is enough to change both axes: 256 by 100 sets U and V to mode 1, 256 by 128
    // leaves them alone. The change is made in TextureStates itself and stays after the texture is
    // released.
    if (IsNotPowerOfTwo(width) || IsNotPowerOfTwo(height))
    {
        TextureStates.UTilingMode = GRAPHIC_TEXTURE_TILING_MODE(1);
        TextureStates.VTilingMode = GRAPHIC_TEXTURE_TILING_MODE(1);
    }
}

META_DEFINE_CLASS_BUILDER(GRAPHIC_2D_TEXTURE)

void GRAPHIC_2D_TEXTURE::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "GRAPHIC_2D_TEXTURE", sizeof(GRAPHIC_2D_TEXTURE),
                        GRAPHIC_TEXTURE::GetStaticMetaType());
}

// Only the three sources are registered. The device handle and the read-failure flag belong to the
// running object and are left out.
void GRAPHIC_2D_TEXTURE::RegisterMetaMembers(META_TYPE &type)
{
    type.AddAttribute("SurfaceFile", META_FIELD_OFFSET(GRAPHIC_2D_TEXTURE, SurfaceFile),
                      GRAPHIC_DDS_FILE_REF::GetStaticMetaType(), META_TEXT(), META_ATTRIBUTE_PersistentField);
    type.AddAttribute("Image", META_FIELD_OFFSET(GRAPHIC_2D_TEXTURE, Image),
                      RASTER_IMAGE_REF::GetStaticMetaType(), META_TEXT(), META_ATTRIBUTE_PersistentField);
    type.AddAttribute("ImageFormat", META_FIELD_OFFSET(GRAPHIC_2D_TEXTURE, ImageFormat),
                      RASTER_RAW_IMAGE_FORMAT_REF::GetStaticMetaType(), META_TEXT(),
                      META_ATTRIBUTE_PersistentField);
}
