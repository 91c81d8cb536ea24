#version 130

// The full-screen quad (-1..1 both ways) narrowed to the middle "WidthFraction" of the screen and
// lowered to rise "HeightFraction" of it from the bottom edge.
uniform float WidthFraction;
uniform float HeightFraction;

in vec3 Position;
in vec2 TexCoord;

out float vHeight;

void main()
{
	vHeight = TexCoord.y;
	gl_Position = vec4(Position.x * WidthFraction, -1.0 + (Position.y + 1.0) * HeightFraction, 0.0, 1.0);
}
