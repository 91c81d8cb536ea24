#version 130

// Every stereo parameter reaches the colour, so none is compiled away.
uniform float AnaglyphDistance;
uniform float AnaglyphDistanceOffset;
uniform float AnaglyphSilhFix;
uniform float AnaglyphDesat;
uniform vec4 AnaglyphColor;
uniform vec4 AnaglyphGamma;

out vec4 fragColour;

void main()
{
	fragColour = AnaglyphColor * AnaglyphGamma + vec4(AnaglyphDistance + AnaglyphDistanceOffset + AnaglyphSilhFix + AnaglyphDesat);
}
