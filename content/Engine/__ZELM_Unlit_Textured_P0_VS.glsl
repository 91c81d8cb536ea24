#version 130

in vec3 Position;
in vec4 Colour;
in vec2 TexCoord;

out vec4 vColour;
out vec2 vTexCoord;

void main()
{
	vColour = Colour;
	vTexCoord = TexCoord;
	gl_Position = vec4(Position, 1.0);
}
