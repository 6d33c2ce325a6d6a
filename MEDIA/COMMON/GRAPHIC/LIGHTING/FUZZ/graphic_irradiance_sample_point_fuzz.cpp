#include "KERNEL/COMMON/PERSISTENT/LOGICAL/persistent_system.h"
#include "KERNEL/COMMON/PERSISTENT/persistent_file_path.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"
#include "KERNEL/FUZZ/fuzz_folder.h"
#include "KERNEL/FUZZ/fuzz_target.h"
#include "MEDIA/COMMON/GRAPHIC/LIGHTING/graphic_irradiance_sample_point.h"

namespace
{
FUZZ_FOLDER &GetFolder()
{
    static FUZZ_FOLDER folder("graphic_irradiance_sample_point");
    return folder;
}

// Reads the input as the configuration file of a light probe, found by its file name at the
// root of the file system.
void ReadProbeConfiguration(const UINT8 *bytes, size_t byte_count)
{
    FUZZ_FOLDER &folder = GetFolder();
    folder.WriteBytes("fuzz_light_probe.txt", FUZZ_INPUT(bytes, bytes + byte_count));
    PERSISTENT_SYSTEM &file_system = PERSISTENT_SYSTEM::GetInstance();
    file_system.MountInputDirectory("", folder.GetPhysicalPath(), true, true, false, true, false);
    COUNTED_REF_TO_<GRAPHIC_IRRADIANCE_SAMPLE_POINT> probe(new GRAPHIC_IRRADIANCE_SAMPLE_POINT);
    probe->ConfigurationFilePath = "levels\\Fuzz_Light_Probe.txt";
    probe->ReadConfigurationFile();
    ClearPendingError();
    file_system.UnmountDirectory(PERSISTENT_DIRECTORY_PATH(""));
}

// A whole file, a short one with gaps, and one separated by no-break spaces.
void WriteProbeConfigurationSeeds(std::vector<FUZZ_INPUT> &seed_array)
{
    AppendSeedText(seed_array,
                   "light1=255,128,0\r\nlight2=0,255,0\r\nlight3=0,0,255\r\n"
                   "direction1=0,0,1\r\ndirection2=0,2,0\r\ndirection3=1,1,1\r\nambient=16,16,16\r\n");
    AppendSeedText(seed_array, "light1=\nno value\nlight3=1,2\ndirection1=3,0,4\n");
    AppendSeedText(seed_array, "light1=1\xA0"
                               "2\xA0"
                               "3\n");
}
} // namespace

FUZZ_TARGET(graphic_irradiance_sample_point, ReadProbeConfiguration, WriteProbeConfigurationSeeds);
