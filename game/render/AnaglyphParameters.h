#pragma once

class NShaderParamMapping;

// The six stereo parameters every game material answers ("AnaglyphDistance", "...DistanceOffset",
// "...Color", "...SilhFix", "...Desat", "...Gamma"), from the running game's eye being drawn, the
// distance times the material's depth factor. Without a running game they take the neutral
// values of a plain picture. False, with the mapping untouched, for any other parameter.
bool SetAnaglyphParameter(NShaderParamMapping* mapping, float depthFactor);
