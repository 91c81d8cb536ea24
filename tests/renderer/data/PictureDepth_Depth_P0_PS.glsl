#version 130

uniform vec4 FlatColour;

out vec4 fragColour;

void main()
{
	fragColour = FlatColour;
}
