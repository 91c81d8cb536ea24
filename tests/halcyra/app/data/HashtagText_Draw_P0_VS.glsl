#version 130

uniform vec4 ScreenSize;

in vec3 Position;
in vec2 TexCoord;
in vec2 Cell;
in vec4 Colour;

out vec4 vColour;
out vec2 vTexCoord;

void main()
{
	vColour = Colour + vec4(Cell, 0.0, 0.0) * 0.0;
	vTexCoord = TexCoord;
	gl_Position = vec4(Position.x * 2.0 / ScreenSize.x - 1.0, Position.y * 2.0 / ScreenSize.y + 1.0, 0.0, 1.0);
}
