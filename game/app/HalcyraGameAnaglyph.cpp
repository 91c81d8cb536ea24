#include "HalcyraGame.h"

// The stereo values the engine's materials ask for. Each hook rewrites one value of its own on
// every call, which the caller reads at once.

float& HalcyraGame::HACK_GetAnaglyphDistance()
{
	static float distance;
	distance = Anaglyph3D ? eyeDistance : 0.0f;
	return distance;
}

float& HalcyraGame::HACK_GetAnaglyphDistanceOffset()
{
	static float offset;
	offset = Anaglyph3D ? eyeDistanceOffset : 0.0f;
	return offset;
}

NVec4& HalcyraGame::HACK_GetAnaglyphColor()
{
	static NVec4 color;
	color = Anaglyph3D ? eyeColor : NVec4(1.0f, 1.0f, 1.0f, 1.0f);
	return color;
}

bool HalcyraGame::HACK_GetAnaglyphSilhFix()
{
	return Anaglyph3D && eyeSilhouetteFix;
}

float& HalcyraGame::HACK_GetAnaglyphDesat()
{
	static float desaturation;
	desaturation = Anaglyph3D ? 1.0f - Desaturation : 1.0f;
	return desaturation;
}

NVec4& HalcyraGame::HACK_GetAnaglyphGamma()
{
	static NVec4 gamma;
	const float value = Anaglyph3D ? 1.0f - Brightness : 1.0f;
	gamma = NVec4(value, value, value, value);
	return gamma;
}
