#version 130

uniform vec4 MatColour;
uniform vec4 InstColour;
uniform vec4 RendColour;
uniform vec4 RendInstColour;

out vec4 fragColour;

void main()
{
	fragColour = MatColour * InstColour + RendColour * RendInstColour;
}
