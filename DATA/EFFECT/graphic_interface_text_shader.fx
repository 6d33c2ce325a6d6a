// The glyph quads of an interface text. Positions are screen fractions from the bottom-left
// corner of the owner's rectangle, y upward; the glyph texture's alpha shapes each character.
// The output is premultiplied: the text blends ONE over INVSRCALPHA.
uniform vec4 Scale;
uniform vec4 BottomLeftPosition;
// The text's colour, and the colour it takes while the owner lacks focus: the owner's colour
// applies while its alpha is 0. The text sets it to (1, 1, 1, 1) when the effect is made.
uniform vec4 FontColor;
uniform vec4 NonFocusFontColor;
// Multiplies the whole colour, alpha included (fades).
uniform vec4 ModulateColor;
uniform sampler2D Texture0;

technique ShaderModel30
{
    pass P0
    {
        vertex
        {
            in vec4 Position;
            in vec2 TexCoord0;
            out vec2 TexCoord;
            void main()
            {
                vec2 screen = Position.xy * Scale.xy + BottomLeftPosition.xy;
                gl_Position = vec4(screen * 2.0 - 1.0, Position.z, 1.0);
                TexCoord = TexCoord0;
            }
        }
        fragment
        {
            in vec2 TexCoord;
            void main()
            {
                vec4 color = FontColor;
                if (NonFocusFontColor.a == 0.0)
                    color.rgb = NonFocusFontColor.rgb;
                color *= ModulateColor;
                float alpha = texture(Texture0, TexCoord).a * color.a;
                FragmentColor = vec4(color.rgb * alpha, alpha);
            }
        }
    }
}
