#version 130

// Atlas texels of the mask colour are not drawn; the rest are graded for the eye being drawn. At
// the neutral values (colour and gamma 1, desaturation 1, no silhouette fix) texels pass unchanged.
uniform sampler2D DiffuseMap;
uniform vec4 MaskColor;
uniform vec4 AnaglyphColor;
uniform float AnaglyphSilhFix;
uniform float AnaglyphDesat;
uniform vec4 AnaglyphGamma;

in vec2 vTexCoord;

out vec4 fragColour;

void main()
{
	vec4 texel = texture(DiffuseMap, vTexCoord);
	if (all(lessThan(abs(texel.rgb - MaskColor.rgb), vec3(0.002))))
		discard;
	float grey = dot(texel.rgb, vec3(0.299, 0.587, 0.114));
	// Desaturation 1 keeps the colour, 0 leaves its grey; the silhouette fix draws the grey alone.
	vec3 graded = mix(vec3(grey), texel.rgb, AnaglyphDesat * (1.0 - AnaglyphSilhFix));
	// Only a gamma other than 1 raises the channels, so the neutral picture stays exact.
	if (any(notEqual(AnaglyphGamma.rgb, vec3(1.0))))
		graded = pow(max(graded, vec3(0.0)), max(AnaglyphGamma.rgb, vec3(0.001)));
	fragColour = vec4(graded, texel.a) * AnaglyphColor;
}
