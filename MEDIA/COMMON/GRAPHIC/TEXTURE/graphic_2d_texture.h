#pragma once

#include "MEDIA/COMMON/GRAPHIC/IMAGE/raster_image_ref.h"
#include "MEDIA/COMMON/GRAPHIC/IMAGE/raster_raw_image_format_ref.h"
#include "MEDIA/COMMON/GRAPHIC/TEXTURE/graphic_dds_file_ref.h"
#include "MEDIA/COMMON/GRAPHIC/TEXTURE/graphic_texture.h"

// A two-dimensional texture made on the device from, in this order of preference, a DDS
// surface file, an image in main memory, or only an image description. Create uploads the
// source's levels under the device lock and frees the source pixels again.
class GRAPHIC_2D_TEXTURE : public GRAPHIC_TEXTURE
{
public:
    // No sources, no device texture.
    GRAPHIC_2D_TEXTURE();
    // Releases the device texture under the device lock, then drops the sources.
    ~GRAPHIC_2D_TEXTURE() override;

    // The surface file's width, else the image's.
    UINT32 GetWidth() const override;
    // The surface file's height, else the image's.
    UINT32 GetHeight() const override;
    // The base name of the source path; true.
    bool GetTextureName(PRIMITIVE_TEXT &name) const override;
    // Binds the device texture (0 unbinds) to the stage; no lock.
    void Select(INT32 stage) override;
    // Makes and fills the device texture when there is none and its surface file has not failed
    // to read.
    void Create() override;
    // Releases the device texture under the device lock.
    void ReleaseDeviceTexture() override;
    // Hands the key "key " and the source path.
    void SetPoolKey(GRAPHIC_TEXTURE_POOL_KEY &key) const override;
    // The device texture, 0 when not created.
    HOST_TEXTURE_HANDLE GetDeviceTexture() const override { return DeviceTexture; }
    // Takes a region of the texture; nothing.
    virtual void UpdateRegion(INT32 x, INT32 y, INT32 level)
    {
        (void)x;
        (void)y;
        (void)level;
    }

    // The surface file's path, else the image's name.
    PRIMITIVE_TEXT GetSourcePath() const;
    // Makes the path's DDS file the surface file; a path of another extension changes nothing.
    void AttachSurfaceFile(const PRIMITIVE_TEXT &path);

    // A new texture for the DDS file of the name's base name, with the states of interface
    // pictures; not created yet.
    static COUNTED_REF_TO_<GRAPHIC_2D_TEXTURE> CreateFromDdsFile(const PRIMITIVE_TEXT &name);

    GRAPHIC_DDS_FILE_REF SurfaceFile;
    RASTER_IMAGE_REF Image;
    RASTER_RAW_IMAGE_FORMAT_REF ImageFormat;

    META_DECLARE_CLASS()
    // Registers SurfaceFile, Image and ImageFormat.
    static void RegisterMetaMembers(META_TYPE &type);

private:
    // Makes the texture from the surface file's data.
    void CreateFromSurfaceFile(HOST_DEVICE &device);
    // Makes the texture from the image's levels.
    void CreateFromImage(HOST_DEVICE &device);
    // Makes an empty texture of the description.
    void CreateFromDescription(HOST_DEVICE &device);
    // Makes the device texture of the levels; false when the device refuses.
    bool MakeDeviceTexture(HOST_DEVICE &device, INT32 width, INT32 height, INT32 level_count, UINT32 format);
    // Fills a level with the bytes; false when the level cannot be locked or is too small.
    bool UploadLevel(HOST_DEVICE &device, INT32 level, const UINT8 *bytes, UINT64 byte_count);
    // Releases the device texture on the device, which is locked.
    void DropDeviceTexture(HOST_DEVICE &device);
    // Clamps U and V tiling when a side is not a power of two.
    void ClampTilingOfSize(UINT32 width, UINT32 height);

    HOST_TEXTURE_HANDLE DeviceTexture;
    // The surface file could not be read: it is not read, nor reported, again.
    bool ItHasUnreadableFile = false;
};
