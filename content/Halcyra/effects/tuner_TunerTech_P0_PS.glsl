#version 130

// Magenta texels are left out: the ball is round over the backdrop.
uniform sampler2D DiffuseMap;

in vec2 vTexCoord;

out vec4 fragColour;

void main()
{
	vec4 texel = texture(DiffuseMap, vTexCoord);
	if (all(lessThan(abs(texel.rgb - vec3(1.0, 0.0, 1.0)), vec3(0.002))))
		discard;
	fragColour = vec4(texel.rgb, 1.0);
}
