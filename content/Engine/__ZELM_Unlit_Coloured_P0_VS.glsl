#version 130

in vec3 Position;
in vec4 Colour;

out vec4 vColour;

void main()
{
	vColour = Colour;
	gl_Position = vec4(Position, 1.0);
}
