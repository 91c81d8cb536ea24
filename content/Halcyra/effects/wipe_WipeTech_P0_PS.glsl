#version 130

out vec4 fragColour;

void main()
{
	fragColour = vec4(0.0, 0.0, 0.0, 1.0);
}
