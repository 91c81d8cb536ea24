#include "HalcyraGame.h"

#include <cmath>

#include "NColor32f.h"
#include "NRenderer.h"

// The eye set-up before each drawing of the frame: a plain frame, or one eye of the stereo pair
// with its shift, its tint and its background.

namespace
{
constexpr float EYE_DISTANCE = 0.0078125f;

// Values from outside the sliders must not turn a channel negative or the colour into NaN.
float Channel(float value)
{
	if (!(value > 0.0f))
		return 0.0f;
	return value < 1.0f ? value : 1.0f;
}

float Finite(float value)
{
	return std::isfinite(value) ? value : 0.0f;
}

// The red frame shows the left eye, the blue one the right, unless EyeSwap trades them.
void BeginFrame(bool red)
{
	HalcyraGame* game = HalcyraGame::GetRunningGame();
	if (!game)
		return;
	if (!game->Anaglyph3D)
		game->SetUpNormal();
	else if (game->EyeSwap == red)
		game->SetUpRightEye(red);
	else
		game->SetUpLeftEye(red);
}
} // namespace

void HalcyraGame::BeganRegularFrame(void*)
{
	BeginFrame(true);
}

void HalcyraGame::BeganAnaglyphFrame(void*)
{
	BeginFrame(false);
}

void HalcyraGame::SetUpNormal()
{
	eyeDistance = 0.0f;
	eyeDistanceOffset = 0.0f;
	eyeColor = NVec4(1.0f, 1.0f, 1.0f, 1.0f);
	SetClearPassColour(roomClearColour);
	if (NRenderer::Instance)
		NRenderer::Instance->clearDrawQueues = true;
}

void HalcyraGame::SetUpLeftEye(bool red)
{
	SetUpEye(-EYE_DISTANCE, red);
}

void HalcyraGame::SetUpRightEye(bool red)
{
	SetUpEye(EYE_DISTANCE, red);
}

void HalcyraGame::SetUpEye(float distance, bool red)
{
	eyeDistance = distance;
	eyeDistanceOffset = 0.0f;
	eyeColor = EyeTint(red);
	SetClearPassColour(roomClearColour * EyeBackground());
	// The first drawing keeps the queued text and glyphs for the second.
	if (NRenderer::Instance)
		NRenderer::Instance->clearDrawQueues = !red;
}

NVec4 HalcyraGame::EyeTint(bool red) const
{
	if (red)
		return RedTint < 0.0f ? NVec4(1.0f, 0.0f, -RedTint, 1.0f) : NVec4(1.0f, RedTint, 0.0f, 1.0f);
	return BlueTint < 0.0f ? NVec4(0.0f, -BlueTint, 1.0f, 1.0f) : NVec4(BlueTint, 0.0f, 1.0f, 1.0f);
}

NColor32f HalcyraGame::EyeBackground()
{
	const NColor32f c(roomClearColour);
	const float grey = 0.333f * c.r + 0.333f * c.g + 0.333f * c.b;
	const float s = HACK_GetAnaglyphDesat();
	const float e = HACK_GetAnaglyphGamma().x;
	const float dim = 1.0f - BackgroundDimming;
	auto shade = [&](float channel, float tint, bool gamma) {
		float value = Channel(grey + s * (channel - grey));
		if (gamma)
			value = std::pow(value, e);
		return Finite(value * tint * dim);
	};
	return NColor32f(shade(c.r, eyeColor.x, true), shade(c.g, eyeColor.y, true), shade(c.b, eyeColor.z, true),
	                 shade(c.a, eyeColor.w, false));
}
