// The arena: its texture times the vertex colour, the kind's palette, unlit.
uniform mat4 HostWorld;
uniform mat4 HostView;
uniform mat4 HostProjection;
uniform sampler2D DiffuseTexture;

technique ShaderModel30
{
    pass P0
    {
        vertex
        {
            in vec4 Position;
            in vec4 Color0;
            in vec2 TexCoord0;
            out vec4 Color;
            out vec2 TexCoord;
            void main()
            {
                gl_Position = HostProjection * HostView * HostWorld * Position;
                Color = Color0;
                TexCoord = TexCoord0;
            }
        }
        fragment
        {
            in vec4 Color;
            in vec2 TexCoord;
            void main()
            {
                FragmentColor = vec4(texture(DiffuseTexture, TexCoord).rgb * Color.rgb, 1.0);
            }
        }
    }
}
