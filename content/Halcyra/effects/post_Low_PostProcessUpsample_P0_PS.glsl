#version 130

// The small buffer back up to window size through a tent: four bilinear taps half the spread
// ("BloomScale", in texture units) away across the corners, averaged.
uniform sampler2D DownsampleBuffer;
uniform vec4 BloomScale;

in vec2 vTexCoord;

out vec4 fragColour;

void main()
{
	vec2 h = 0.5 * BloomScale.xy;
	vec3 sum = texture(DownsampleBuffer, vTexCoord + vec2(-h.x, -h.y)).rgb;
	sum += texture(DownsampleBuffer, vTexCoord + vec2(h.x, -h.y)).rgb;
	sum += texture(DownsampleBuffer, vTexCoord + vec2(-h.x, h.y)).rgb;
	sum += texture(DownsampleBuffer, vTexCoord + vec2(h.x, h.y)).rgb;
	fragColour = vec4(sum * 0.25, 1.0);
}
