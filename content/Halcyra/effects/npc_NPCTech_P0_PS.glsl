#version 130

// The sheet's pure red, green and blue texels take the character's three colours; the rest are
// drawn as they are. Texels of the mask colour, and fully transparent ones, are not drawn.
uniform sampler2D DiffuseMap;
uniform vec4 MaskColor;
uniform vec4 RedColor;
uniform vec4 GreenColor;
uniform vec4 BlueColor;
uniform vec4 AnaglyphColor;

in vec2 vTexCoord;

out vec4 fragColour;

bool Is(vec3 texel, vec3 colour)
{
	return all(lessThan(abs(texel - colour), vec3(0.002)));
}

void main()
{
	vec4 texel = texture(DiffuseMap, vTexCoord);
	if (texel.a == 0.0 || Is(texel.rgb, MaskColor.rgb))
		discard;
	vec3 colour = texel.rgb;
	if (Is(colour, vec3(1.0, 0.0, 0.0)))
		colour = RedColor.rgb;
	else if (Is(colour, vec3(0.0, 1.0, 0.0)))
		colour = GreenColor.rgb;
	else if (Is(colour, vec3(0.0, 0.0, 1.0)))
		colour = BlueColor.rgb;
	fragColour = vec4(colour, texel.a) * AnaglyphColor;
}
