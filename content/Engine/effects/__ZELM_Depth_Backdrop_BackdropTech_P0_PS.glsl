#version 130

uniform vec4 BackdropColor;

out vec4 fragColour;

void main()
{
	fragColour = vec4(BackdropColor.rgb, 1.0);
}
