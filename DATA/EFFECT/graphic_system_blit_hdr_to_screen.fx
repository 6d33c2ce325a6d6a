// The HDR frame's passes: the scene scaled down, its average luminance measured through a chain
// of smaller surfaces, the eye's luminance adapted towards it, the bright parts extracted and
// blurred into a glow, and scene and glow tone-mapped into the back buffer.
//
// Every pass draws one full-screen quad whose corners carry Direct3D's half-pixel shift (at
// most one pixel of the size surface); the vertex stages snap them back onto the corners, since
// the GL's pixel centres already meet the texel centres. Textures are read texel by texel with
// their coordinates clamped to the edges, whatever the sampler states.
uniform float MiddleGreyIntensity;
uniform float HighPassTreshold;
uniform float HighPassToFullGlow;
uniform float IntensityAdaptationSpeed;
uniform float MinimumIntensity;
uniform float MaximumIntensity;
uniform float FrameTime;
uniform vec2 AverageSampleOffsets[16];
uniform vec4 AverageSampleWeights[16];
uniform vec2 LogLuminanceSampleOffsets[16];
uniform sampler2D HdrTexture;
uniform sampler2D LogLuminanceTexture;
uniform sampler2D ExpLogLuminanceTexture;
uniform sampler2D CurrentEyeLuminanceTexture;
uniform sampler2D BlurSourceTexture;
uniform sampler2D GlowTexture;

// The quad's corner without the half-pixel shift: left corners lie left of -1, right ones at 0
// or beyond; bottom ones at 0 or below, top ones beyond 1.
vec4 GetQuadCorner(vec3 position)
{
    return vec4(position.x < -0.5 ? -1.0 : 1.0, position.y > 0.5 ? 1.0 : -1.0, 0.0, 1.0);
}

// The texel under the coordinates, clamped to the texture's edges.
vec4 FetchClamped(sampler2D source, vec2 coordinates)
{
    ivec2 size = textureSize(source, 0);
    ivec2 texel = clamp(ivec2(floor(coordinates * vec2(size))), ivec2(0), size - ivec2(1));
    return texelFetch(source, texel, 0);
}

// The four texels around the coordinates, weighted by their distance.
vec4 SampleBilinear(sampler2D source, vec2 coordinates)
{
    vec2 size = vec2(textureSize(source, 0));
    vec2 place = coordinates * size - vec2(0.5);
    vec2 corner = floor(place);
    vec2 fraction = place - corner;
    vec2 texel_size = vec2(1.0) / size;
    vec2 first = (corner + vec2(0.5)) * texel_size;
    vec2 second = first + texel_size;
    vec4 bottom = mix(FetchClamped(source, first), FetchClamped(source, vec2(second.x, first.y)), fraction.x);
    vec4 top = mix(FetchClamped(source, vec2(first.x, second.y)), FetchClamped(source, second), fraction.x);
    return mix(bottom, top, fraction.y);
}

// The luminance of a linear colour.
float GetLuminance(vec3 color)
{
    return dot(color, vec3(0.2125, 0.7154, 0.0721));
}

// The eye's luminance held by the one-pixel texture, kept within the intensity limits.
float GetEyeLuminance(sampler2D source)
{
    return clamp(texelFetch(source, ivec2(0), 0).r, MinimumIntensity, MaximumIntensity);
}

// The colour as the eye sees it: scaled so that the eye's luminance becomes the middle grey.
vec3 ScaleToMiddleGrey(vec3 color, float eye_luminance)
{
    return color * (MiddleGreyIntensity / eye_luminance);
}

// The mean of the 16 log-luminance samples around the coordinates.
float AverageLogLuminance(vec2 coordinates)
{
    float sum = 0.0;
    for (int index = 0; index < 16; ++index)
        sum += FetchClamped(LogLuminanceTexture, coordinates + LogLuminanceSampleOffsets[index]).r;
    return sum / 16.0;
}

technique SimpleBlit
{
    pass P0
    {
        vertex
        {
            in vec3 Position;
            in vec2 TexCoord0;
            out vec2 QuadCoordinates;
            void main()
            {
                gl_Position = GetQuadCorner(Position);
                QuadCoordinates = TexCoord0;
            }
        }
        fragment
        {
            in vec2 QuadCoordinates;
            void main()
            {
                FragmentColor = SampleBilinear(HdrTexture, QuadCoordinates);
            }
        }
    }
}

technique ComputeLogLuminanceFromHDRImage
{
    pass P0
    {
        vertex
        {
            in vec3 Position;
            in vec2 TexCoord0;
            out vec2 QuadCoordinates;
            void main()
            {
                gl_Position = GetQuadCorner(Position);
                QuadCoordinates = TexCoord0;
            }
        }
        fragment
        {
            in vec2 QuadCoordinates;
            void main()
            {
                float sum = 0.0;
                for (int index = 0; index < 9; ++index)
                {
                    vec3 color = SampleBilinear(HdrTexture, QuadCoordinates + AverageSampleOffsets[index]).rgb;
                    sum += log(GetLuminance(color) + 0.0001);
                }
                FragmentColor = vec4(sum / 9.0, 0.0, 0.0, 1.0);
            }
        }
    }
}

technique ScaleLogLuminance
{
    pass P0
    {
        vertex
        {
            in vec3 Position;
            in vec2 TexCoord0;
            out vec2 QuadCoordinates;
            void main()
            {
                gl_Position = GetQuadCorner(Position);
                QuadCoordinates = TexCoord0;
            }
        }
        fragment
        {
            in vec2 QuadCoordinates;
            void main()
            {
                FragmentColor = vec4(AverageLogLuminance(QuadCoordinates), 0.0, 0.0, 1.0);
            }
        }
    }
}

technique ExpScaleLogLuminance
{
    pass P0
    {
        vertex
        {
            in vec3 Position;
            in vec2 TexCoord0;
            out vec2 QuadCoordinates;
            void main()
            {
                gl_Position = GetQuadCorner(Position);
                QuadCoordinates = TexCoord0;
            }
        }
        fragment
        {
            in vec2 QuadCoordinates;
            void main()
            {
                FragmentColor = vec4(exp(AverageLogLuminance(QuadCoordinates)), 0.0, 0.0, 1.0);
            }
        }
    }
}

technique ComputeEyeLuminance
{
    pass P0
    {
        vertex
        {
            in vec3 Position;
            in vec2 TexCoord0;
            out vec2 QuadCoordinates;
            void main()
            {
                gl_Position = GetQuadCorner(Position);
                QuadCoordinates = TexCoord0;
            }
        }
        fragment
        {
            // The eye keeps IntensityAdaptationSpeed of its distance to the measure every
            // thirtieth of a second.
            void main()
            {
                float measured = texelFetch(ExpLogLuminanceTexture, ivec2(0), 0).r;
                float current = texelFetch(CurrentEyeLuminanceTexture, ivec2(0), 0).r;
                float kept = pow(clamp(IntensityAdaptationSpeed, 0.0, 1.0), max(FrameTime, 0.0) * 30.0);
                float adapted = measured + (current - measured) * kept;
                FragmentColor = vec4(clamp(adapted, MinimumIntensity, MaximumIntensity), 0.0, 0.0, 1.0);
            }
        }
    }
}

technique HighpassFilterBlit
{
    pass P0
    {
        vertex
        {
            in vec3 Position;
            in vec2 TexCoord0;
            out vec2 QuadCoordinates;
            void main()
            {
                gl_Position = GetQuadCorner(Position);
                QuadCoordinates = TexCoord0;
            }
        }
        fragment
        {
            // What lies above the threshold, full at HighPassToFullGlow.
            in vec2 QuadCoordinates;
            void main()
            {
                vec3 color = ScaleToMiddleGrey(FetchClamped(HdrTexture, QuadCoordinates).rgb,
                                               GetEyeLuminance(ExpLogLuminanceTexture));
                float range = max(HighPassToFullGlow - HighPassTreshold, 0.0001);
                FragmentColor = vec4(clamp((color - vec3(HighPassTreshold)) / range, 0.0, 1.0), 1.0);
            }
        }
    }
}

technique GaussBlurFilterBlit
{
    pass P0
    {
        vertex
        {
            in vec3 Position;
            in vec2 TexCoord0;
            out vec2 QuadCoordinates;
            void main()
            {
                gl_Position = GetQuadCorner(Position);
                QuadCoordinates = TexCoord0;
            }
        }
        fragment
        {
            in vec2 QuadCoordinates;
            void main()
            {
                vec4 sum = vec4(0.0);
                for (int index = 0; index < 13; ++index)
                    sum += AverageSampleWeights[index] *
                           FetchClamped(BlurSourceTexture, QuadCoordinates + AverageSampleOffsets[index]);
                FragmentColor = sum;
            }
        }
    }
}

technique BloomFilterBlit
{
    pass P0
    {
        vertex
        {
            in vec3 Position;
            in vec2 TexCoord0;
            out vec2 QuadCoordinates;
            void main()
            {
                gl_Position = GetQuadCorner(Position);
                QuadCoordinates = TexCoord0;
            }
        }
        fragment
        {
            in vec2 QuadCoordinates;
            void main()
            {
                vec4 sum = vec4(0.0);
                for (int index = 0; index < 16; ++index)
                    sum += AverageSampleWeights[index] *
                           FetchClamped(BlurSourceTexture, QuadCoordinates + AverageSampleOffsets[index]);
                FragmentColor = sum;
            }
        }
    }
}

technique FinalScenePass
{
    pass P0
    {
        vertex
        {
            in vec3 Position;
            in vec2 TexCoord0;
            out vec2 QuadCoordinates;
            void main()
            {
                gl_Position = GetQuadCorner(Position);
                QuadCoordinates = TexCoord0;
            }
        }
        fragment
        {
            // Reinhard's curve over the scene seen by the adapted eye, the glow added.
            in vec2 QuadCoordinates;
            void main()
            {
                vec3 color = ScaleToMiddleGrey(FetchClamped(HdrTexture, QuadCoordinates).rgb,
                                               GetEyeLuminance(ExpLogLuminanceTexture));
                vec3 glow = SampleBilinear(GlowTexture, QuadCoordinates).rgb;
                FragmentColor = vec4(color / (vec3(1.0) + color) + glow, 1.0);
            }
        }
    }
}
