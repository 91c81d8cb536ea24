#version 130

// The picture as it is, faded with the menus by "OpacityColor"; the final pass's brightness then
// acts on it as on everything else.
uniform sampler2D CalibrationTex;
uniform vec4 OpacityColor;

in vec2 vTexCoord;

out vec4 fragColour;

void main()
{
	fragColour = texture(CalibrationTex, vTexCoord) * OpacityColor;
}
