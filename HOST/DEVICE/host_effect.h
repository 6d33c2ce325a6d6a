#pragma once

#include "HOST/DEVICE/host_device.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// One render state that a pass assigns.
struct HOST_EFFECT_STATE
{
    std::uint32_t State; // HOST_RENDER_STATE_
    std::uint32_t Value;
};

// An effect: the project's ".fx" files, read and run over a device.
//
// The file is GLSL 330 with a small wrapper. Everything outside the techniques is shared by
// every stage of every pass; its "uniform" declarations are the effect's parameters (float,
// vec2-4, mat3, mat4, int, bool, their arrays, and samplers, which take the texture units in
// their order). A technique holds passes, a pass render-state assignments and the bodies of its
// stages:
//     technique Name { pass Name { ZWriteEnable = false; SrcBlend = One; ...
//                                   vertex { GLSL } fragment { GLSL } } }
// A pass without a vertex body gets the device's built-in one. '#include "name"' lines are
// replaced by the text a reader gives for the name. Comments are // and /* */.
class HOST_EFFECT
{
public:
    // Gives the text of an included file; false when there is none.
    typedef bool (*READER)(const char *name, std::string &text, void *context);

    // Where a line of the text with its includes replaced came from.
    struct LINE_ORIGIN
    {
        std::string File;
        int Line;
    };

    HOST_EFFECT() = default;
    // Releases the programs, while their device lives.
    ~HOST_EFFECT();
    HOST_EFFECT(const HOST_EFFECT &) = delete;
    HOST_EFFECT &operator=(const HOST_EFFECT &) = delete;

    // Reads the effect text of the file name and makes a program per pass on the device, whose
    // lock the caller holds. False, with "file(line): message" or the program's log in the error
    // text, when the text is wrong or the GL refuses a pass; nothing is kept then.
    bool Create(HOST_DEVICE &device, const char *file_name, const char *text, READER reader, void *context,
                std::string &error_text);
    // Releases the programs, only forgotten when their device is gone; the effect is empty
    // afterwards.
    void Release();

    // The number of techniques.
    std::int32_t GetTechniqueCount() const { return std::int32_t(TechniqueTable.size()); }
    // The index of a technique by name; -1 when there is none.
    std::int32_t FindTechnique(const char *name) const;
    // Makes a technique the one Begin runs; false when there is none of that name.
    bool SetTechnique(const char *name);
    // Starts the technique: answers its pass count (0 when no technique is set).
    std::int32_t Begin();
    // Binds a pass's program, sends it the parameters changed since it last ran and answers
    // the render states it assigns, for the caller to apply.
    bool BeginPass(std::int32_t pass, std::vector<HOST_EFFECT_STATE> &states);
    // Sends the parameters changed during the pass.
    bool CommitChanges();
    // Ends the pass.
    bool EndPass();
    // Ends the technique.
    bool End();

    // The index of a parameter by name; -1 when there is none.
    std::int32_t FindParameter(const char *name) const;
    // Set a parameter by name from values; false, changing nothing, for a name the effect does
    // not have or values that do not fit it.
    bool SetFloat(const char *name, float value);
    bool SetFloatArray(const char *name, const float *values, std::uint32_t count);
    bool SetInt(const char *name, std::int32_t value);
    bool SetIntArray(const char *name, const std::int32_t *values, std::uint32_t count);
    // Sets a vector parameter from four floats; a smaller one takes the first.
    bool SetVector(const char *name, const float (&values)[4]);
    // Sets a matrix parameter; a mat3 takes the upper left 3 x 3.
    bool SetMatrix(const char *name, const HOST_MATRIX &matrix);
    bool SetMatrixArray(const char *name, const HOST_MATRIX *matrices, std::uint32_t count);
    // Sets a parameter from raw bytes, which must be its size exactly.
    bool SetValue(const char *name, const void *bytes, std::uint32_t byte_count);
    // Binds a texture to a sampler parameter.
    bool SetTexture(const char *name, HOST_TEXTURE_HANDLE texture);

    // The device is about to be reset.
    void OnLostDevice();
    // The device was reset: every parameter is sent again at the next pass.
    void OnResetDevice();

private:
    struct PARAMETER
    {
        std::string Name;
        std::string Type;
        std::uint32_t ComponentCount; // per element; 0 for a sampler
        std::uint32_t ElementCount;
        bool ItIsInteger;
        std::int32_t Unit; // a sampler's texture unit, else -1
        std::vector<float> Floats;
        std::vector<std::int32_t> Integers;
        HOST_TEXTURE_HANDLE Texture;
        std::uint32_t Version;
    };

    struct PASS
    {
        std::string Name;
        std::vector<HOST_EFFECT_STATE> StateTable;
        std::string VertexBody;
        std::string FragmentBody;
        HOST_PROGRAM_HANDLE Program;
        std::vector<std::int32_t> LocationTable; // per parameter
        std::vector<std::uint32_t> VersionTable; // per parameter: the version last sent
    };

    struct TECHNIQUE
    {
        std::string Name;
        std::vector<PASS> PassTable;
    };

    // Reads the text with its includes replaced, whose lines came from the origins, into the
    // shared text, the parameters and the techniques.
    bool Parse(const std::string &text, const std::vector<LINE_ORIGIN> &origins, std::string &error_text);
    PARAMETER *FindParameterByName(const char *name);
    // Sends the changed parameters to the current pass.
    void Flush();
    // The device the programs were made on; null once it is gone.
    HOST_DEVICE *GetLiveDevice() const { return DeviceLife.expired() ? nullptr : Device; }

    HOST_DEVICE *Device = nullptr;
    std::weak_ptr<const void> DeviceLife;
    std::string SharedText;
    std::vector<PARAMETER> ParameterTable;
    std::vector<TECHNIQUE> TechniqueTable;
    std::int32_t CurrentTechnique = -1;
    std::int32_t CurrentPass = -1;
    bool ItHasBegun = false;
};
