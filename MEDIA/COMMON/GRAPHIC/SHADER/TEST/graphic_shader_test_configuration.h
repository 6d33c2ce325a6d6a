#pragma once

#include "KERNEL/COMMON/COUNTED/counted_ref_to_.h"
#include "KERNEL/COMMON/SCRIPT/CONFIGURATION/script_configuration.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_renderstate_shader.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_shader_fake_sunlight_fadeout_constant_evaluator.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_shader_fake_sunlight_halfangle_constant_evaluator.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_shader_fog_parameters_constant_evaluator.h"

// Makes a new, empty configuration the global one for its life, with no evaluator watchers yet;
// then drops the watchers made meanwhile and makes the former configuration global again.
class GRAPHIC_SHADER_TEST_CONFIGURATION
{
public:
    GRAPHIC_SHADER_TEST_CONFIGURATION()
        : Former(SCRIPT_CONFIGURATION::GetInstance()), Configuration(new SCRIPT_CONFIGURATION)
    {
        ReleaseWatchers();
        SCRIPT_CONFIGURATION::RestoreInstance(*Configuration);
    }
    ~GRAPHIC_SHADER_TEST_CONFIGURATION()
    {
        ReleaseWatchers();
        if (!Former.IsNull())
            SCRIPT_CONFIGURATION::RestoreInstance(*Former);
    }

    // The global configuration of the fixture.
    SCRIPT_CONFIGURATION &Get() { return *Configuration; }

private:
    static void ReleaseWatchers()
    {
        GRAPHIC_RENDERSTATE_SHADER::ReleaseConfigurationWatchers();
        GRAPHIC_SHADER_FOG_PARAMETERS_CONSTANT_EVALUATOR::ReleaseConfigurationWatchers();
        GRAPHIC_SHADER_FAKE_SUNLIGHT_FADEOUT_CONSTANT_EVALUATOR::ReleaseConfigurationWatchers();
        GRAPHIC_SHADER_FAKE_SUNLIGHT_HALFANGLE_CONSTANT_EVALUATOR::ReleaseConfigurationWatchers();
    }

    COUNTED_REF_TO_<SCRIPT_CONFIGURATION> Former;
    COUNTED_REF_TO_<SCRIPT_CONFIGURATION> Configuration;
};
