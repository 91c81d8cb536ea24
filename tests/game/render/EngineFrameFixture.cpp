/*
 * Starts an application in a window of known size, draws test quads through the engine's renderer
 * and reads the results back from GL. StartWindow has to come first, since the other helpers use
 * the renderer it starts. Quads share one material, made with the first of them, and both stay
 * with the fixture until TearDown. Pixel reads are turned top row first, and the uniform helpers
 * open a technique's pass, query the GL program and close the pass again.
 */
#include "EngineFrameFixture.h"

#include "MaterialEffect.h"
#include "MeshBuffers.h"
#include "NGLObjectTechnique.h"
#include "NGLObjectTechniquePass.h"
#include "NMaterial.h"
#include "NMesh.h"
#include "NRenderTarget.h"
#include "NRenderer.h"
#include "NShader.h"
#include "NShaderMgr.h"
#include "NTechnique.h"
#include "NTexMgr.h"
#include "NTexture.h"
#include "NVertStr.h"
#include "TextureReadback.h"

namespace
{
// UseEffect and ReleaseEffect must be given the same name, so both take it from here.
const NHashedString QUAD_SHADER("Test Unlit Quads");

NGLObjectTechniquePass* FirstPass(NTechnique* technique)
{
	return static_cast<NGLObjectTechnique*>(technique->handle)->passes[0];
}

// Makes the technique's first pass current and lets the informant set the scope's parameters.
NGLObjectTechniquePass* Assign(NTechnique* technique, NShaderParamInformant& informant, EParamScope scope)
{
	NRenderer* renderer = NRenderer::Instance;
	NGLObjectTechniquePass* pass = FirstPass(technique);
	renderer->setShader(technique->shader);
	renderer->setTechnique(technique->handle);
	renderer->beginTechnique();
	// The pass is left open on return, so a caller queries the program first and then has to call
	// endPass itself.
	renderer->beginPass(0);
	bool assigned = false;
	technique->shader->AssignParams(scope, &informant, NHashedString(), assigned, pass);
	return pass;
}

// GL rows run bottom up.
EngineFrameFixture::Picture Flipped(int width, int height, const std::vector<NColor8>& bottomUp)
{
	EngineFrameFixture::Picture picture;
	picture.width = width;
	picture.height = height;
	picture.pixels.resize(bottomUp.size());
	// With a height of 200, row 0 of the picture comes from row 199 of the GL data and row 199
	// from row 0.
	for (int y = 0; y < height; ++y)
		for (int x = 0; x < width; ++x)
			picture.pixels[(size_t)y * width + x] = bottomUp[(size_t)(height - 1 - y) * width + x];
	return picture;
}
} // namespace

// The quads go before the material they point to, and the base class comes last, so that the mesh
// buffers and the effect are released while the application still stands.
void EngineFrameFixture::TearDown()
{
	for (const std::unique_ptr<NMesh>& quad : quads)
		FreeMeshBuffers(*quad);
	quads.clear();
	// Null when the test added no quad.
	if (quadMaterial)
	{
		ReleaseEffect(*quadMaterial, QUAD_SHADER);
		delete quadMaterial;
		quadMaterial = nullptr;
	}
	StartupFixture::TearDown();
}

void EngineFrameFixture::StartWindow(int width, int height, const std::string& videoLines, StartupGame* application,
                                     const std::string& topLines)
{
	// The file must be written before StartUp for the application to start with it. Lines passed
	// in need their own \r\n at the end, as in "FXAA: 3\r\n".
	WriteUserFile("Config/", "Config.ini",
	              topLines + "\r\n[Video]\r\nWidthWindowed: " + std::to_string(width) + "\r\nHeightWindowed: " +
	                  std::to_string(height) + "\r\nFullscreen: false\r\n" + videoLines);
	StartUp(application ? application : new StartupGame());
	ASSERT_NE(NRenderer::Instance, nullptr);
	ASSERT_TRUE(NRenderer::Instance->initialised);
}

EngineFrameFixture::Picture EngineFrameFixture::DrawFrame()
{
	NRenderer* renderer = NRenderer::Instance;
	renderer->Begin();
	renderer->RenderAll(NHashedString());
	// Read before Present, because GL leaves the back buffer's content undefined after a swap.
	Picture picture = BackBuffer();
	renderer->End();
	renderer->Present();
	return picture;
}

EngineFrameFixture::Picture EngineFrameFixture::BackBuffer()
{
	const int width = NRenderer::Instance->backBufferWidth;
	const int height = NRenderer::Instance->backBufferHeight;
	std::vector<NColor8> bottomUp((size_t)width * height);
	// Four bytes a pixel keep every row a multiple of four, so GL's default pack alignment adds no
	// padding between rows.
	glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
	return Flipped(width, height, bottomUp);
}

EngineFrameFixture::Picture EngineFrameFixture::TargetPicture(NRenderTarget* target)
{
	std::vector<NColor8> bottomUp((size_t)target->width * target->height);
	// The size is given in bytes, four for each pixel.
	target->CopyToBuffer(bottomUp.data(), (unsigned int)(bottomUp.size() * sizeof(NColor8)), NHashedString());
	return Flipped(target->width, target->height, bottomUp);
}

NMesh* EngineFrameFixture::AddQuad(NHashedString group, const float (&corners)[4][2],
                                   const NColor8 (&colours)[4])
{
	if (!quadMaterial)
	{
		quadMaterial = new NMaterial();
		UseEffect(*quadMaterial, "__ZELM_Unlit.fxo", QUAD_SHADER, NHashedString("Coloured"));
	}
	// Zeroed so that z stays 0: corner 2 writes elements 6 and 7 and leaves 8 alone.
	float positions[12] = {};
	NColor8 vertexColours[4];
	for (int corner = 0; corner < 4; ++corner)
	{
		positions[corner * 3] = corners[corner][0];
		positions[corner * 3 + 1] = corners[corner][1];
		vertexColours[corner] = colours[corner];
	}
	// Two triangles share the edge from top right to bottom left. Both run counter-clockwise as
	// long as left is less than right and bottom less than top.
	unsigned short indices[6] = {0, 2, 1, 1, 2, 3};
	NVertStr streams[2];
	streams[0].data = positions;
	// Element sizes are in bytes: three floats for a position, and below it one four-byte colour.
	streams[0].elementSize = 12;
	streams[0].usage = SU_POSITION;
	streams[1].data = vertexColours;
	streams[1].elementSize = 4;
	streams[1].usage = SU_COLOR;
	NMesh* quad = new NMesh();
	SetMeshBuffers(*quad, streams, 2, 4, indices, 6);
	quad->material = quadMaterial;
	// The fixture owns the mesh from here, so the pointer returned to the test is good until
	// TearDown and must not be deleted.
	quads.emplace_back(quad);
	NRenderer::Instance->AddRenderableToRenderGroup(quad, group);
	return quad;
}

NMesh* EngineFrameFixture::AddQuad(NHashedString group, float left, float top, float right, float bottom,
                                   const NColor8 (&colours)[4])
{
	return AddQuad(group, {{left, top}, {right, top}, {left, bottom}, {right, bottom}}, colours);
}

NMesh* EngineFrameFixture::AddQuad(NHashedString group, float left, float top, float right, float bottom,
                                   NColor8 colour)
{
	return AddQuad(group, left, top, right, bottom, {colour, colour, colour, colour});
}

std::vector<float> EngineFrameFixture::UniformValues(NTechnique* technique, NShaderParamInformant& informant,
                                                     EParamScope scope, const char* uniform, int count)
{
	NGLObjectTechniquePass* pass = Assign(technique, informant, scope);
	// The odd filler value survives when the program has no active uniform of that name, which
	// lets a test tell this from a real 0. The count must cover the whole uniform, 16 for a 4x4
	// matrix, because glGetUniformfv writes all its elements.
	std::vector<float> values((size_t)count, -12345.0f);
	const GLint location = glGetUniformLocation(pass->glName, uniform);
	if (location >= 0)
		glGetUniformfv(pass->glName, location, values.data());
	NRenderer::Instance->endPass();
	return values;
}

GLuint EngineFrameFixture::SampledTexture(NTechnique* technique, NShaderParamInformant& informant,
                                          EParamScope scope, const char* uniform)
{
	NGLObjectTechniquePass* pass = Assign(technique, informant, scope);
	GLint unit = -1;
	const GLint location = glGetUniformLocation(pass->glName, uniform);
	GLint bound = 0;
	if (location >= 0)
	{
		// A sampler uniform holds a texture unit, not a texture. With unit 2, GL_TEXTURE2 is made
		// active, its 2D binding is read, and unit 0 is made active again. Without the uniform the
		// result stays 0.
		glGetUniformiv(pass->glName, location, &unit);
		glActiveTexture(GL_TEXTURE0 + unit);
		glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
		glActiveTexture(GL_TEXTURE0);
	}
	NRenderer::Instance->endPass();
	return (GLuint)bound;
}

GLuint EngineFrameFixture::CachedTexture(const char* name)
{
	NTexture* texture = NTexMgr::Instance ? NTexMgr::Instance->get(NHashedString(name)) : nullptr;
	return texture && texture->handle ? TextureName(texture) : 0;
}

float EngineFrameFixture::Uniform(NMaterial& material, const char* uniform)
{
	// The material is its own informant here, asked for its material scope alone.
	return UniformValues(material.defaultTechnique, material, EPS_MATERIAL, uniform, 1)[0];
}

int EngineFrameFixture::EffectUses(const char* shaderName)
{
	const auto* entry = NShaderMgr::GetInstance()->shaders.find(NHashedString(shaderName));
	return entry ? entry->entry.value.count : 0;
}
