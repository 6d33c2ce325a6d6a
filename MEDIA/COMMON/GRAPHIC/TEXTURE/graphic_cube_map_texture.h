#pragma once

#include "KERNEL/COMMON/PRIMITIVE/primitive_vector_of_.h"
#include "MEDIA/COMMON/GRAPHIC/IMAGE/raster_image_ref_array.h"
#include "MEDIA/COMMON/GRAPHIC/TEXTURE/graphic_texture.h"

// A cube texture made on the device from six images, one per face: entry i of the image table
// goes to the face GetFace(i), and only the first image of each entry is uploaded. It is made
// as soon as it has been read from a stream and stays made.
class GRAPHIC_CUBE_MAP_TEXTURE : public GRAPHIC_TEXTURE
{
public:
    // Empty entries, no device texture.
    GRAPHIC_CUBE_MAP_TEXTURE();
    // Releases the device texture under the device lock, then drops the images.
    ~GRAPHIC_CUBE_MAP_TEXTURE() override;

    // Loads every image, uploads each entry's first one to its face and frees the pixels again;
    // nothing when made already. Faces that differ from entry 0's in edge or format, or a format
    // the device cannot take, make no cube and report the image's name.
    void Create() override;
    // Hands the key "key " and the name of entry 0's first image.
    void SetPoolKey(GRAPHIC_TEXTURE_POOL_KEY &key) const override;
    // The cube texture, 0 when not made.
    HOST_TEXTURE_HANDLE GetDeviceTexture() const override { return DeviceTexture; }

    // The device cube face of an entry of the image table.
    static UINT32 GetFace(INT32 entry);

    PRIMITIVE_VECTOR_OF_<RASTER_IMAGE_REF_ARRAY, 6> ImageTable;

    META_DECLARE_CLASS()
    // Registers ImageTable.
    static void RegisterMetaMembers(META_TYPE &type);

private:
    // Makes and fills the cube from the loaded images on the locked device.
    void CreateFromImages(HOST_DEVICE &device);
    // Copies an entry's first image into its face, rows of the image's own length, red and blue
    // exchanged for R, G, B images; false when the face cannot be locked or written.
    bool UploadFace(HOST_DEVICE &device, INT32 entry);
    // Gives every image of every entry to the action.
    template <typename ACTION> void ForEachImage(const ACTION &action);

    HOST_TEXTURE_HANDLE DeviceTexture;
};
