#version 130

// "ModColor" runs from black to white and back as the logo fades in and out; the logo is as
// opaque as it is bright, so that a faded logo leaves what lies behind it.
uniform sampler2D ZUPTexture;
uniform vec4 ModColor;

in vec2 vTexCoord;

out vec4 fragColour;

void main()
{
	vec4 logo = texture(ZUPTexture, vTexCoord);
	fragColour = vec4(logo.rgb * ModColor.rgb, logo.a * ModColor.a * ModColor.g);
}
