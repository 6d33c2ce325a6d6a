// A shadow texture laid from above onto the receivers: the colour drawn multiplies the frame
// buffer, white outside the texture.
uniform mat4 CameraProjection;
uniform mat4 TextureProjection;
uniform sampler2D ShadowTexture;

technique ShaderModel30
{
    pass P0
    {
        vertex
        {
            in vec4 Position;
            out vec4 ShadowPosition;
            void main()
            {
                gl_Position = CameraProjection * Position;
                ShadowPosition = TextureProjection * Position;
            }
        }
        fragment
        {
            in vec4 ShadowPosition;
            void main()
            {
                vec2 place = ShadowPosition.xy / ShadowPosition.w;
                if (place.x < 0.0 || place.x > 1.0 || place.y < 0.0 || place.y > 1.0)
                    FragmentColor = vec4(1.0);
                else
                    FragmentColor = texture(ShadowTexture, place);
            }
        }
    }
}
