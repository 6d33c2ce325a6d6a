// A camera flash among the spectators: its vertex colour, unlit, white in the middle.
uniform mat4 HostWorld;
uniform mat4 HostView;
uniform mat4 HostProjection;

technique ShaderModel30
{
    pass P0
    {
        vertex
        {
            in vec4 Position;
            in vec4 Color0;
            out vec4 Color;
            void main()
            {
                gl_Position = HostProjection * HostView * HostWorld * Position;
                Color = Color0;
            }
        }
        fragment
        {
            in vec4 Color;
            void main()
            {
                FragmentColor = vec4(Color.rgb, 1.0);
            }
        }
    }
}
