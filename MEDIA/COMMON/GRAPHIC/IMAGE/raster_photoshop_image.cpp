/*
 * Loads the layers of a layered image document from a path or an open stream. The bytes left in
 * the stream are copied into one array, and a bounds-checked reader walks them, first the header
 * and then the layer section. One failure flag, a local of Read, is shared by that reader and
 * every section cut from it, so a length that does not fit ends the parse at any depth. Layers are
 * built in a local array and swapped into the object last, so a failed read leaves none behind.
 */
#include "MEDIA/COMMON/GRAPHIC/IMAGE/raster_photoshop_image.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/PERSISTENT/LOGICAL/persistent_system.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_diagnostic.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_uint8_array.h"
#include "MEDIA/COMMON/GRAPHIC/IMAGE/raster_image_format.h"

#include <cstdlib>

namespace
{
// The reserved bytes inside the document header.
constexpr INT64 HEADER_RESERVED_BYTE_COUNT = 6;
// The fewest bytes a layer record takes: rectangle, channel count, blend signature, blend
// mode, extra data length, and in the extra data the mask and ranges lengths and a name.
constexpr INT64 SMALLEST_RECORD_BYTE_COUNT = 46;

// Passes the image resources of the section, each "8BIM", an identifier, a Pascal name padded
// to an even count, a data length and the data padded to an even count.
void PassImageResources(RASTER_PHOTOSHOP_READER &reader)
{
    while (!reader.HasFailed() && reader.CanTake(4))
    {
        // Another signature ends the walk without a failure: the caller's reader already stands
        // after the whole section.
        if (reader.TakeUInt32() != RASTER_PHOTOSHOP_LAYER::SIGNATURE)
            return;
        reader.TakeUInt16();
        const INT64 name_length = reader.TakeUInt8();
        // The length byte counts towards the padding: a name of 4 bytes skips 5, one of 3 bytes
        // skips 3, and an empty name skips 1.
        reader.Skip(name_length + (1 + name_length) % 2);
        const INT64 data_length = reader.TakeUInt32();
        reader.Skip(data_length + data_length % 2);
    }
}
} // namespace

void RASTER_PHOTOSHOP_IMAGE::Load(const PRIMITIVE_TEXT &path)
{
    if (IsErrorPending())
        return;
    PERSISTENT_SYSTEM &system = PERSISTENT_SYSTEM::GetInstance();
    if (!system.HasInputFile(path))
    {
        LogFormat("Error loading %s, is file present?", path.GetCharacters());
        return;
    }
    PERSISTENT_FILE_REF file = system.OpenInputFile(path);
    if (!IsErrorPending())
        file->OpenBinaryInput();
    if (!IsErrorPending())
        Read(*file);
    if (!IsErrorPending())
        file->Close();
}

void RASTER_PHOTOSHOP_IMAGE::Read(META_STREAM &stream)
{
    if (IsErrorPending())
        return;
    LayerCount = 0;
    LayerArray.SetEmpty();
    const INT32 byte_count = stream.GetRemainingByteCount();
    // Every reader below points into this array, so it must live until the parse ends.
    PRIMITIVE_UINT8_ARRAY bytes;
    bytes.SetItemCount(byte_count);
    if (IsErrorPending())
        return;
    stream.ReadBytes(bytes.GetItemArray(), byte_count);
    if (IsErrorPending())
        return;
    bool it_has_failed = false;
    RASTER_PHOTOSHOP_READER reader(bytes.GetItemArray(), byte_count, it_has_failed);
    ReadHeader(reader);
    if (!it_has_failed)
        ReadLayers(reader);
    if (!it_has_failed)
        return;
    LayerCount = 0;
    LayerArray.SetEmpty();
    // An error already pending, such as a refused allocation, is kept instead of the message
    // below.
    if (IsErrorPending())
        return;
    const PRIMITIVE_TEXT message = PRIMITIVE_TEXT::AddCharactersBefore(
        "bad layered image : ", RASTER_IMAGE_FORMAT::GetStreamPath(stream));
    RAISE_ERROR(PRIMITIVE_DATA_ERROR, message.GetCharacters());
}

void RASTER_PHOTOSHOP_IMAGE::ReadHeader(RASTER_PHOTOSHOP_READER &reader)
{
    Signature = reader.TakeUInt32();
    Version = reader.TakeUInt16();
    reader.Skip(HEADER_RESERVED_BYTE_COUNT);
    ChannelCount = reader.TakeUInt16();
    Height = reader.TakeUInt32();
    Width = reader.TakeUInt32();
    Depth = reader.TakeUInt16();
    ColorMode = reader.TakeUInt16();
    ColorModeDataLength = reader.TakeUInt32();
    reader.Skip(ColorModeDataLength);
    // The inner call takes the length before the section is cut. A resource length running past
    // the section still fails the document through the shared flag.
    RASTER_PHOTOSHOP_READER resources = reader.TakeSection(reader.TakeUInt32());
    PassImageResources(resources);
}

void RASTER_PHOTOSHOP_IMAGE::ReadLayers(RASTER_PHOTOSHOP_READER &reader)
{
    const UINT32 section_length = reader.TakeUInt32();
    // An empty section is a valid document without layers. A failed take also answers 0 and
    // returns here, and Read then sees the flag.
    if (section_length == 0)
        return;
    RASTER_PHOTOSHOP_READER section = reader.TakeSection(section_length);
    const UINT32 layer_information_length = section.TakeUInt32();
    if (layer_information_length == 0)
        return;
    RASTER_PHOTOSHOP_READER layers = section.TakeSection(layer_information_length);
    // A negative count says the first alpha channel holds the merged transparency.
    const INT32 layer_count = std::abs(INT32(layers.TakeInt16()));
    // Checked before the count sizes the array: a stored -10 gives 10 layers, which need at least
    // 460 bytes.
    if (reader.HasFailed() || !layers.CanTake(layer_count * SMALLEST_RECORD_BYTE_COUNT))
    {
        reader.Fail();
        return;
    }
    PRIMITIVE_ARRAY_OF_<RASTER_PHOTOSHOP_LAYER> layer_array;
    layer_array.SetItemCount(layer_count);
    // The records of all layers come first, then their channel data in the same order, so two
    // loops are needed. The second relies on the rectangles and channel lengths taken by the
    // first.
    for (INT32 index = 0; index < layer_count && !reader.HasFailed(); ++index)
        layer_array[index].ReadRecord(layers);
    for (INT32 index = 0; index < layer_count && !reader.HasFailed(); ++index)
        layer_array[index].ReadChannelData(layers);
    if (reader.HasFailed() || IsErrorPending())
    {
        // Turns a pending error into a failed parse too, so that Read empties the layers.
        reader.Fail();
        return;
    }
    LayerCount = layer_count;
    LayerArray.SwapItems(layer_array);
}

META_DEFINE_CLASS_BUILDER(RASTER_PHOTOSHOP_IMAGE)

void RASTER_PHOTOSHOP_IMAGE::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "RASTER_PHOTOSHOP_IMAGE", sizeof(RASTER_PHOTOSHOP_IMAGE),
                        META_OBJECT::GetStaticMetaType());
}
