#version 130

// Sheet pixels of the mask colour, and fully transparent ones, are not drawn.
uniform sampler2D DiffuseMap;
uniform vec4 MaskColor;

in vec2 vTexCoord;

out vec4 fragColour;

void main()
{
	vec4 texel = texture(DiffuseMap, vTexCoord);
	if (texel.a == 0.0 || all(lessThan(abs(texel.rgb - MaskColor.rgb), vec3(0.002))))
		discard;
	fragColour = texel;
}
