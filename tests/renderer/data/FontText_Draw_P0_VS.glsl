#version 130

// Text positions are pixels of a 64 x 64 target with y negated: (0, 0) is the top-left corner.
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
	gl_Position = vec4(Position.x / 32.0 - 1.0, Position.y / 32.0 + 1.0, 0.0, 1.0);
}
