// The crowd on the stands: each spectator (the vertices of one triangle) bobs up and down at its
// own phase and speed, higher as the audience gets excited; coloured by its vertices, unlit.
// TexCoord1 holds the spectator's phase (0 to 9), its speed, then -3 and 6, which turn the
// audience's animation value (TexCoord2, -4 calm to 6 roaring) into an excitement of 0 to 1.
// CameraProjection takes a stored position to the clip space; the lift is a world direction.
uniform mat4 HostView;
uniform mat4 HostProjection;
uniform mat4 CameraProjection;
uniform vec4 CurrentTime;

technique ShaderModel30
{
    pass P0
    {
        vertex
        {
            in vec4 Position;
            in vec4 Color0;
            in vec4 TexCoord1;
            in float TexCoord2;
            out vec4 Color;
            void main()
            {
                float excitement = clamp((TexCoord2 - TexCoord1.z) / TexCoord1.w, 0.0, 1.0);
                float bounce = 0.5 + 0.5 * sin(CurrentTime.x * TexCoord1.y * 0.5 + TexCoord1.x * 0.6283);
                vec4 lift = vec4(0.0, (0.02 + 0.13 * excitement) * bounce, 0.0, 0.0);
                gl_Position = CameraProjection * Position + HostProjection * HostView * lift;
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
