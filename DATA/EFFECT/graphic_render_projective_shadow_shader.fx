// A caster's shadow texture projected from its light onto the receivers: the colour drawn is
// the shadow's, which the pass's blending takes away from the frame buffer. Nothing is taken
// behind the light's clip plane nor outside the texture. No fragment is discarded: a discard
// costs the software rasteriser its early tests, about a quarter of a bout's frame.
uniform mat4 CameraProjection;
uniform vec4 ClipPlane;
uniform mat4 TextureProjection;
uniform sampler2D ProjectiveTexture;

technique ShaderModel30
{
    pass P0
    {
        DepthBias = -0.00001;
        vertex
        {
            in vec4 Position;
            out vec4 ShadowPosition;
            out float ClipDistance;
            void main()
            {
                gl_Position = CameraProjection * Position;
                ShadowPosition = TextureProjection * Position;
                ClipDistance = dot(ClipPlane, vec4(Position.xyz, 1.0));
            }
        }
        fragment
        {
            in vec4 ShadowPosition;
            in float ClipDistance;
            void main()
            {
                vec2 place = ShadowPosition.xy / ShadowPosition.w;
                if (ShadowPosition.w <= 0.0 || ClipDistance < 0.0 || place.x < 0.0 || place.x > 1.0 ||
                    place.y < 0.0 || place.y > 1.0)
                    FragmentColor = vec4(0.0);
                else
                    FragmentColor = texture(ProjectiveTexture, place);
            }
        }
    }
}
