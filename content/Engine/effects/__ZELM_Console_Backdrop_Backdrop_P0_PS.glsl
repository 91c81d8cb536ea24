#version 130

// The menus fade their backdrop in and out through "BackdropOpacity".
uniform float BackdropOpacity;

in vec4 vColour;

out vec4 fragColour;

void main()
{
	fragColour = vec4(vColour.rgb, vColour.a * BackdropOpacity);
}
