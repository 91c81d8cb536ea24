#version 130

// The logo in "OpacityColor": it turns opaque before it turns fully bright as the menus fade in.
uniform sampler2D TitleTex;
uniform vec4 OpacityColor;

in vec2 vTexCoord;

out vec4 fragColour;

void main()
{
	fragColour = texture(TitleTex, vTexCoord) * OpacityColor;
}
