#pragma once

class NShaderParamMapping;

// The six stereo parameters a picture material answers, from the running application's current eye
// (neutral values while the game draws one picture): "AnaglyphDistance" is the eye's distance times
// the material's depth factor, "AnaglyphDistanceOffset", "AnaglyphColor", "AnaglyphDesat" and
// "AnaglyphGamma" are the eye's, "AnaglyphSilhFix" is 0 (no silhouettes). False for any other name,
// and for all but "AnaglyphSilhFix" without a running application.
bool SetStereoParam(NShaderParamMapping* mapping, float depthFactor);
