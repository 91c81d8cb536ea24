#version 130

// The window's picture into a sixteenth of its size: the mean of eight bilinear taps, four across
// the corners at half the spread and four along the axes at the whole of it ("BloomScale", in
// texture units), so that a bright spot between the buffer's texels is not lost.
uniform sampler2D PreHUDBuffer;
uniform vec4 BloomScale;

in vec2 vTexCoord;

out vec4 fragColour;

void main()
{
	vec2 s = BloomScale.xy;
	vec2 h = 0.5 * s;
	vec3 sum = texture(PreHUDBuffer, vTexCoord + vec2(-h.x, -h.y)).rgb;
	sum += texture(PreHUDBuffer, vTexCoord + vec2(h.x, -h.y)).rgb;
	sum += texture(PreHUDBuffer, vTexCoord + vec2(-h.x, h.y)).rgb;
	sum += texture(PreHUDBuffer, vTexCoord + vec2(h.x, h.y)).rgb;
	sum += texture(PreHUDBuffer, vTexCoord + vec2(-s.x, 0.0)).rgb;
	sum += texture(PreHUDBuffer, vTexCoord + vec2(s.x, 0.0)).rgb;
	sum += texture(PreHUDBuffer, vTexCoord + vec2(0.0, -s.y)).rgb;
	sum += texture(PreHUDBuffer, vTexCoord + vec2(0.0, s.y)).rgb;
	fragColour = vec4(sum * 0.125, 1.0);
}
