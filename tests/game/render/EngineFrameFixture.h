#pragma once

#include <GL/glew.h>

#include <memory>
#include <string>
#include <vector>

#include "EParamScope.h"
#include "NColor8.h"
#include "NHashedString.h"
#include "NMesh.h"
#include "StartupFixture.h"

class NMaterial;
class NRenderTarget;
class NShaderParamInformant;
class NTechnique;

// A started application drawing whole frames through the engine's passes, with quads of the test's
// own in any render group, and the window, targets and uniforms read back from GL.
class EngineFrameFixture : public StartupFixture
{
public:
	// Pixels top row first.
	struct Picture
	{
		int width = 0;
		int height = 0;
		std::vector<NColor8> pixels;

		NColor8 At(int x, int y) const { return pixels[(size_t)y * width + x]; }
	};

	// What the informant gives the uniform of the technique's first pass when the frame walk asks
	// for the scope's parameters: count floats (a bool reads 0 or 1, a matrix its 16 elements).
	static std::vector<float> UniformValues(NTechnique* technique, NShaderParamInformant& informant,
	                                        EParamScope scope, const char* uniform, int count);
	// The GL texture a sampler uniform reads once the informant has set the scope's parameters.
	static GLuint SampledTexture(NTechnique* technique, NShaderParamInformant& informant, EParamScope scope,
	                             const char* uniform);
	// The GL texture the cache holds under the name; 0 when none (or none could be read).
	static GLuint CachedTexture(const char* name);
	// The one float the material gives the uniform of its own technique.
	static float Uniform(NMaterial& material, const char* uniform);
	// The uses the effect cache counts for the effect of that name; 0 while it holds none.
	static int EffectUses(const char* shaderName);

protected:
	void TearDown() override;

	// Starts the application (the engine's own when none is given) in a window of that size; the
	// lines join the section "Video" of its preferences, the top lines come before it.
	void StartWindow(int width, int height, const std::string& videoLines = "", StartupGame* application = nullptr,
	                 const std::string& topLines = "");
	// One frame through every render pass, and the window as it shows it.
	Picture DrawFrame();
	// The window's back buffer as it stands: with the application's DelayPresentation on, the
	// frame its loop drew last.
	static Picture BackBuffer();
	static Picture TargetPicture(NRenderTarget* target);
	// A quad with corners (x, y) in clip space, top-left, top-right, bottom-left, bottom-right, in
	// their colours, drawn in the group with the engine's unlit effect.
	NMesh* AddQuad(NHashedString group, const float (&corners)[4][2], const NColor8 (&colours)[4]);
	NMesh* AddQuad(NHashedString group, float left, float top, float right, float bottom,
	               const NColor8 (&colours)[4]);
	NMesh* AddQuad(NHashedString group, float left, float top, float right, float bottom, NColor8 colour);

private:
	std::vector<std::unique_ptr<NMesh>> quads;
	NMaterial* quadMaterial = nullptr;
};
