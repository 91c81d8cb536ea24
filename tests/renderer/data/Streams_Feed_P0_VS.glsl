#version 130

in vec3 Position;
in vec4 Colour;
in vec4 Bones;
in vec2 Extra;

out vec4 vColour;

void main()
{
	vColour = Colour + Bones * 0.001 + vec4(Extra, 0.0, 0.0) * 0.001;
	gl_Position = vec4(Position, 1.0);
}
