#version 130

// Darker toward the bottom, faded with the text through "BackdropOpacity".
uniform float BackdropOpacity;

in float vHeight;

out vec4 fragColour;

void main()
{
	fragColour = vec4(0.0, 0.0, 0.0, mix(0.75, 0.55, vHeight) * BackdropOpacity);
}
