#version 130

// The panel texture in nine slices: the corner bands keep their texels at "CornerScale" of the
// panel's height (so corners stay as high whatever the panel's size) and the same length across
// ("AspectRatio" is the panel's width over its height); the middle repeats the texture's middle
// every "CenterScale" corner lengths. Each corner takes "TexSplit" of the texture, which is
// "TexSize" texels wide; the middle's lookups stay half a texel inside the middle, so that no
// repeat blends in a corner's texels.
uniform sampler2D elemTex;
uniform sampler2D modTex;
uniform vec4 modColor;
uniform vec4 OpacityColor;
uniform float TexSize;
uniform float TexSplit;
uniform float CenterScale;
uniform float AspectRatio;
uniform float CornerScale;

in vec2 vTexCoord;

out vec4 fragColour;

// One axis: the texture coordinate for a point, given the share of the panel a corner takes there.
float Slice(float at, float corner, float inset)
{
	if (corner <= 0.0)
		return 0.5;
	if (at < corner)
		return max(at / corner * TexSplit, inset);
	if (at > 1.0 - corner)
		return min(1.0 - (1.0 - at) / corner * TexSplit, 1.0 - inset);
	float middle = (at - corner) / (corner * max(CenterScale, 1.0));
	return TexSplit + inset + (1.0 - 2.0 * (TexSplit + inset)) * fract(middle);
}

void main()
{
	float cornerY = min(CornerScale, 0.5);
	float cornerX = AspectRatio > 0.0 ? min(CornerScale / AspectRatio, 0.5) : 0.0;
	float inset = 0.5 / max(TexSize, 1.0);
	vec2 at = vec2(Slice(vTexCoord.x, cornerX, inset), Slice(vTexCoord.y, cornerY, inset));
	fragColour = texture(elemTex, at) * texture(modTex, vTexCoord) * modColor * OpacityColor;
}
