#version 130

uniform vec4 OverColour;

out vec4 fragColour;

void main()
{
	fragColour = OverColour;
}
