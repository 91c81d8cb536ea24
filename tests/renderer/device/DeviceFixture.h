#pragma once

#include <gtest/gtest.h>

#include <SDL.h>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "BoxCapture.h"
#include "NRenderer.h"
#include "NVertStr.h"

class NGLObjectShader;
class NGLObjectTechniquePass;

// The real renderer on a hidden 64 x 64 window, reading content from the engine's
// content as the build makes it and from the tests' data folder. Effects compiled through Compile are
// freed afterwards, and the GL-object registry must end as it began.
class DeviceFixture : public testing::Test
{
protected:
	static constexpr int WIDTH = 64;
	static constexpr int HEIGHT = 64;

	void SetUp() override;
	void TearDown() override;

	// The effect's GL object tree; null (and a failed test) when it yields no pass.
	NGLObjectShader* Compile(const char* key);
	static NGLObjectTechniquePass* PassOf(NGLObjectShader* shader, unsigned technique, unsigned pass);
	// Makes the pass current as the frame walk does when a technique pass begins.
	void UsePass(NGLObjectTechniquePass* pass);

	// Primitives GL generated while the draw ran.
	template <class Draw> static unsigned PrimitivesDrawn(Draw draw)
	{
		unsigned query = BeginPrimitiveCount();
		draw();
		return EndPrimitiveCount(query);
	}
	static unsigned BeginPrimitiveCount();
	static unsigned EndPrimitiveCount(unsigned query);
	static std::array<uint8_t, 4> Pixel(int x, int y);

	static std::string SourcePath(const char* relative);
	static NVertStr Stream(void* data, int elementSize, StreamUsage usage, bool dynamic = false);

	SDL_Window* window = nullptr;
	NRenderer* renderer = nullptr;

private:
	unsigned registryBaseline = 0;
	std::vector<void*> effects;
};
