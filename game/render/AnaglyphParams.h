#pragma once

class NShaderParamMapping;

// The six stereo parameters every game material answers ("AnaglyphDistance",
// "AnaglyphDistanceOffset", "AnaglyphColor", "AnaglyphSilhFix", "AnaglyphDesat",
// "AnaglyphGamma"), from the running game's eye, the distance times the material's depth factor
// and the silhouette fix off; without a game, the values of a plain frame.
class AnaglyphParams
{
public:
	// False for any other parameter.
	static bool Answer(NShaderParamMapping* mapping, float depthFactor);
};
