// A caster's shadow texture projected from its light onto the receivers: the colour drawn is
// the shadow's, which the pass's blending takes away from the frame buffer. Nothing is drawn
// behind the light's clip plane, outside the texture or where the texture holds no shadow, so
// that the stencil marks only the pixels the shadow darkens.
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
                    discard;
                FragmentColor = texture(ProjectiveTexture, place);
                if (FragmentColor.r + FragmentColor.g + FragmentColor.b <= 0.0)
                    discard;
            }
        }
    }
}
