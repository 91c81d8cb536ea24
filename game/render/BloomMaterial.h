#pragma once

#include "NMaterial.h"
#include "NVec4.h"

class HalcyraGame;

// One of the two bloom passes' materials, which share the effect "post_Low.fxo": it reads one
// buffer (the other pass's sampler it leaves unanswered) and spreads its taps by "BloomScale", an
// offset preference in picture heights turned into the same number of pixels both ways.
class BloomMaterial : public NMaterial
{
public:
	~BloomMaterial() override;
	BloomMaterial(const BloomMaterial&) = delete;
	BloomMaterial& operator=(const BloomMaterial&) = delete;

	bool SetParam(NShaderParamMapping* mapping, NHashedString pass, NShaderParamInformant* source) override;

	// (offset x height / width, offset, 0, 0); 0 across for a screen of no width.
	static NVec4 BloomScale(float offset, int width, int height);
	// The menu backdrop's opacity, which darkens the picture and its bloom together.
	static float PauseOpacity();

protected:
	// The buffer the pass reads and the texture it answers with; the sampler of the other pass.
	struct Reading
	{
		const char* technique;
		const char* sampler;
		const char* texture;
		const char* otherSampler;
		// The game's offset preference in picture heights.
		float HalcyraGame::*offset;
	};

	explicit BloomMaterial(const Reading& reading);

private:
	NHashedString sampler;
	NHashedString texture;
	NHashedString otherSampler;
	float HalcyraGame::*offset;
};
