#version 130

// The box texture as a nine-slice: its corners (the outer "TexSplit" of the texture each way)
// keep their size in pixels, "CornerScale" of the box's height and that over "AspectRatio" of its
// width; the edges and the middle stretch between them. Magenta is keyed out. The fill is
// translucent unless "BackdropOpacity" makes it opaque; "AnaglyphColor" tints it for one eye.
uniform sampler2D BackdropTexture;
uniform float AspectRatio;
uniform float TexSize;
uniform float TexSplit;
uniform float CornerScale;
uniform float CenterScale;
uniform vec4 MaskColor;
uniform float BackdropOpacity;
uniform vec4 AnaglyphColor;

in vec2 vTexCoord;

out vec4 fragColour;

// One axis: the box coordinate to the texture's, the corner of that axis taking a share of the box.
float Slice(float t, float corner)
{
	if (corner <= 0.0)
		return 0.5;
	if (t < corner)
		return t / corner * TexSplit;
	if (t > 1.0 - corner)
		return 1.0 - (1.0 - t) / corner * TexSplit;
	// The middle repeats the texture's middle, CenterScale times across a box of corners' width.
	float middle = (t - corner) / max(1.0 - 2.0 * corner, 1.0 / TexSize);
	return TexSplit + fract(middle * CenterScale) * (1.0 - 2.0 * TexSplit);
}

void main()
{
	float cornerV = min(CornerScale, 0.5);
	float cornerU = AspectRatio > 0.0 ? min(CornerScale / AspectRatio, 0.5) : 0.5;
	vec2 uv = vec2(Slice(vTexCoord.x, cornerU), Slice(vTexCoord.y, cornerV));
	vec4 texel = texture(BackdropTexture, uv);
	if (all(lessThan(abs(texel.rgb - MaskColor.rgb), vec3(0.002))))
		discard;
	fragColour = vec4(texel.rgb, mix(0.8, 1.0, BackdropOpacity)) * AnaglyphColor;
}
