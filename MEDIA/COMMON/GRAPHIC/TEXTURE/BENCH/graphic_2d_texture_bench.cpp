// Creating a 1024 x 1024 texture from its DDS file (A8R8G8B8 with its chain, and DXT1 with its
// chain) on the GL device of the offscreen driver, against read() of the same file and bare GL
// uploads of its levels.

#include "HOST/BENCH/host_bench_texture_upload.h"
#include "HOST/DEVICE/host_gl_adapter.h"
#include "HOST/WINDOW/host_window.h"
#include "KERNEL/BENCH/bench_comparison.h"
#include "KERNEL/BENCH/bench_temporary_folder.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_system.h"
#include "MEDIA/COMMON/GRAPHIC/TEXTURE/graphic_2d_texture.h"

#include <cstdlib>
#include <string>
#include <vector>

namespace
{
constexpr UINT32 SIDE = 1024;
// 1024 is 2 to the power of 10, so halving down to 1 x 1 gives 10 + 1 levels.
constexpr INT32 LEVEL_COUNT = 11;
// The magic word and the header before the levels.
constexpr std::size_t HEADER_BYTE_COUNT = 4 + GRAPHIC_DDS_HEADER::BYTE_COUNT;

// A window with the graphic system's GL device, its lock held by the benchmark thread, and the
// two DDS files in a temporary folder mounted under "SURFACES\".
class BENCH_TEXTURE_DATA
{
public:
    // The first call builds the window, device and files; later calls share them, and the
    // destructor runs at program exit.
    static BENCH_TEXTURE_DATA &GetInstance()
    {
        static BENCH_TEXTURE_DATA data;
        return data;
    }

    ~BENCH_TEXTURE_DATA()
    {
        // The constructor takes the lock only after a device exists, so the same test decides
        // whether there is a lock to leave. It is left before the device is dropped, and the
        // window goes last because the device was created on it.
        if (GRAPHIC_SYSTEM::GetDevice() != nullptr)
            GRAPHIC_SYSTEM::LeaveDeviceLock();
        GRAPHIC_SYSTEM::SetDevice(nullptr);
        if (Window != nullptr)
            DestroyHostWindow(Window);
    }

    // The physical path of the file of the format.
    std::string GetFilePath(bool it_is_dxt1) const
    {
        return Folder.GetFilePath(it_is_dxt1 ? "dxt1.dds" : "color.dds");
    }
    bool IsValid() const { return ItIsValid; }

private:
    BENCH_TEXTURE_DATA()
    {
        // The final 0 keeps a driver already chosen in the environment. This must come before the
        // window is created, or the choice has no effect on it.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        Window = CreateHostWindow("bench", "DizaBench", 64, 64);
        std::string error_text;
        if (Window != nullptr)
            GRAPHIC_SYSTEM::SetDevice(CreateHostGlDevice(Window, HOST_PRESENTATION(), error_text));
        // Leaving here keeps ItIsValid false, and the benchmarks then skip with an error instead
        // of running without a device.
        if (GRAPHIC_SYSTEM::GetDevice() == nullptr)
            return;
        // Entered once and held until the destructor, so the timed loops here do not enter or
        // leave it themselves.
        GRAPHIC_SYSTEM::EnterDeviceLock();
        WriteFile(Folder.GetDrivePath("color.dds").c_str(), false);
        WriteFile(Folder.GetDrivePath("dxt1.dds").c_str(), true);
        // One check covers both writes, as an error from either stays pending. If one is, the
        // folder is not mounted at all.
        ItIsValid = !IsErrorPending() && Folder.MountAs("SURFACES\\");
        // A failure is already recorded in ItIsValid; clearing it keeps it from being taken for an
        // error of a later call.
        ClearPendingError();
    }

    static void WriteFile(const char *path, bool it_is_dxt1)
    {
        COUNTED_REF_TO_<GRAPHIC_DDS_FILE> file(new GRAPHIC_DDS_FILE());
        file->Header.Width = SIDE;
        file->Header.Height = SIDE;
        // The arguments are bits per pixel, alpha and compressed: the DXT1 file passes 0 bits, the
        // other one 32 bits with alpha.
        if (it_is_dxt1)
            file->SetPixelFormat(0, false, true, 0);
        else
            file->SetPixelFormat(32, true, false, 0);
        // Size, format and level count are set before AllocateData because the block size follows
        // from them. The full chain takes 5,592,404 bytes at 4 bytes per pixel and 699,064 bytes
        // as DXT1.
        file->SetMipmapCount(LEVEL_COUNT);
        file->AllocateData();
        // Each format passes its own fixed number, so nothing here makes the file contents differ
        // from run to run.
        BENCH_RANDOM random(it_is_dxt1 ? 71 : 67);
        for (INT32 index = 0; index < file->GetDataByteCount(); ++index)
            file->GetData()[index] = UINT8(random.GetNext());
        file->SaveTo(path);
    }

    HOST_WINDOW *Window = nullptr;
    // A member, so it is destroyed after the destructor's body, when device and window are already
    // gone.
    BENCH_TEMPORARY_FOLDER Folder{'U', "texture"};
    bool ItIsValid = false;
};

void CreateTexture(benchmark::State &state, bool it_is_dxt1)
{
    if (!BENCH_TEXTURE_DATA::GetInstance().IsValid())
    {
        state.SkipWithError("no device or no surface file");
        return;
    }
    // The object and its attached path are made outside the loop, so the timing covers Create and
    // the release of its result.
    COUNTED_REF_TO_<GRAPHIC_2D_TEXTURE> texture(new GRAPHIC_2D_TEXTURE());
    texture->AttachSurfaceFile(it_is_dxt1 ? "SURFACES\\dxt1.dds" : "SURFACES\\color.dds");
    for (auto _ : state)
    {
        texture->Create();
        if (texture->GetDeviceTexture() == 0)
        {
            state.SkipWithError("the texture is not created");
            return;
        }
        // Releasing inside the loop makes the next pass start without a device texture; otherwise
        // Create would not begin from the same state.
        texture->ReleaseDeviceTexture();
    }
}

void UploadTheSameBytes(benchmark::State &state, bool it_is_dxt1)
{
    const BENCH_TEXTURE_DATA &data = BENCH_TEXTURE_DATA::GetInstance();
    // Compressed support matters for DXT1 alone, and it is asked after IsValid, so never without a
    // device.
    if (!data.IsValid() || (it_is_dxt1 && !HasHostBenchCompressedTextures()))
    {
        state.SkipWithError("no device, no surface file or no compressed textures");
        return;
    }
    const std::string path = data.GetFilePath(it_is_dxt1);
    // Declared outside the loop so that its storage can be reused by later passes.
    std::vector<std::uint8_t> bytes;
    for (auto _ : state)
    {
        if (!UploadHostBenchTextureFile(path.c_str(), bytes, HEADER_BYTE_COUNT, INT32(SIDE), INT32(SIDE),
                                        LEVEL_COUNT, it_is_dxt1))
        {
            state.SkipWithError("the file does not read");
            return;
        }
    }
}

// The comparison takes functions of the state alone, so these wrappers fix the format.
void CreateColorTexture(benchmark::State &state)
{
    CreateTexture(state, false);
}

void UploadColorBytes(benchmark::State &state)
{
    UploadTheSameBytes(state, false);
}

void CreateDxt1Texture(benchmark::State &state)
{
    CreateTexture(state, true);
}

void UploadDxt1Bytes(benchmark::State &state)
{
    UploadTheSameBytes(state, true);
}
} // namespace

BENCH_COMPARISON(TextureCreateColor, "Create of a 1024 x 1024 A8R8G8B8 DDS with its chain",
                 "read()+glTexImage2D", 1.3, CreateColorTexture, UploadColorBytes);
BENCH_COMPARISON(TextureCreateDxt1, "Create of a 1024 x 1024 DXT1 DDS with its chain",
                 "read()+glCompressedTexImage2D", 1.3, CreateDxt1Texture, UploadDxt1Bytes);
