// The interface sprite: the unit quad placed on the screen by its rectangle, in screen fractions
// with y up, showing its picture times the modulate colour and the owner's non-focus colour (the
// dimming of a control; all zero, as when no owner gives one, leaves the picture). The picture's
// top row is at the top of the rectangle.
uniform vec4 ModulateColor;
uniform vec4 Dimensions;
uniform vec4 BottomLeftPosition;
uniform vec4 NonFocusColor;
uniform vec4 TextureScale;
uniform vec4 TextureOffset;
uniform sampler2D Texture0;

technique FullImage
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
                vec2 corner = BottomLeftPosition.xy + Position.xy * Dimensions.xy;
                gl_Position = vec4(corner * 2.0 - 1.0, Position.z, 1.0);
                TexCoord = vec2(TexCoord0.x, 1.0 - TexCoord0.y);
            }
        }
        fragment
        {
            in vec2 TexCoord;
            void main()
            {
                vec4 dimming = all(equal(NonFocusColor, vec4(0.0))) ? vec4(1.0) : NonFocusColor;
                FragmentColor = texture(Texture0, TexCoord) * ModulateColor * dimming;
            }
        }
    }
}

technique Other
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
                vec2 corner = BottomLeftPosition.xy + Position.xy * Dimensions.xy;
                gl_Position = vec4(corner * 2.0 - 1.0, Position.z, 1.0);
                TexCoord = vec2(TexCoord0.x, 1.0 - TexCoord0.y) * TextureScale.xy + TextureOffset.xy;
            }
        }
        fragment
        {
            in vec2 TexCoord;
            void main()
            {
                vec4 dimming = all(equal(NonFocusColor, vec4(0.0))) ? vec4(1.0) : NonFocusColor;
                FragmentColor = texture(Texture0, TexCoord) * ModulateColor * dimming;
            }
        }
    }
}
