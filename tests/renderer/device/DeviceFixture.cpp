/*
 * Starts the real renderer on a hidden window for each test, takes it down again, and supplies
 * helpers to compile effects, select passes, count primitives and read pixels. SetUp records how
 * many GL objects are registered, and TearDown compares that with the number left once the
 * compiled effects are freed. A test must therefore release the other GL objects it made before
 * TearDown reaches that check.
 */
#include "DeviceFixture.h"

#include <GL/glew.h>

#include "NGLObjMgr.h"
#include "NGLObjectShader.h"
#include "NGLObjectTechnique.h"
#include "NGLObjectTechniquePass.h"
#include "NStreamMgr.h"

void DeviceFixture::SetUp()
{
	ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
	window = SDL_CreateWindow("device", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, WIDTH, HEIGHT,
	                          SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
	ASSERT_NE(window, nullptr) << SDL_GetError();
	renderer = NRenderer::GetInstance();
	int width = WIDTH;
	int height = HEIGHT;
	bool unusedA = false;
	bool unusedB = false;
	NUtilVector<NHashedString> warnings;
	ASSERT_TRUE(renderer->init(window, width, height, unusedA, unusedB, warnings));
	glViewport(0, 0, WIDTH, HEIGHT);
	// Taken after init, so objects registered by then count as part of the baseline.
	registryBaseline = NGLObjMgr::GetInstance()->objects.count;
	NStreamMgr::GetInstance()->AddSourceFolder(HALCYRA_ENGINE_CONTENT);
	NStreamMgr::GetInstance()->AddSourceFolder(SourcePath("tests/renderer/data").c_str());
}

void DeviceFixture::TearDown()
{
	// Effects are freed through the renderer, so this has to come before the count is checked and
	// the renderer deleted.
	for (void* effect : effects)
		renderer->FreeShader(effect);
	NStreamMgr::GetInstance()->CloseAllSources();
	EXPECT_EQ(NGLObjMgr::GetInstance()->objects.count, registryBaseline) << "GL-object wrappers left behind";
	delete NRenderer::Instance;
	NRenderer::Instance = nullptr;
	if (window)
		SDL_DestroyWindow(window);
	SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

NGLObjectShader* DeviceFixture::Compile(const char* key)
{
	void* handle = nullptr;
	renderer->CompileShader(key, handle);
	EXPECT_NE(handle, nullptr) << key;
	if (handle)
		effects.push_back(handle);
	return static_cast<NGLObjectShader*>(handle);
}

NGLObjectTechniquePass* DeviceFixture::PassOf(NGLObjectShader* shader, unsigned technique, unsigned pass)
{
	if (!shader || technique >= shader->techniques.count ||
	    pass >= shader->techniques[technique]->passes.count)
		return nullptr;
	return shader->techniques[technique]->passes[pass];
}

void DeviceFixture::UsePass(NGLObjectTechniquePass* pass)
{
	glUseProgram(pass->glName);
	renderer->currentTechniquePass = pass;
	// Attribute locations can differ between programs. Forgetting the buffer makes the next
	// setVertexBuffer set its attributes up for this pass.
	renderer->boundVertexBuffer = nullptr;
	renderer->UpdateRenderStates();
}

unsigned DeviceFixture::BeginPrimitiveCount()
{
	GLuint query = 0;
	glGenQueries(1, &query);
	glBeginQuery(GL_PRIMITIVES_GENERATED, query);
	return query;
}

unsigned DeviceFixture::EndPrimitiveCount(unsigned query)
{
	glEndQuery(GL_PRIMITIVES_GENERATED);
	GLuint count = 0;
	// GL_QUERY_RESULT waits until the GPU has finished, so the count is final.
	glGetQueryObjectuiv(query, GL_QUERY_RESULT, &count);
	glDeleteQueries(1, &query);
	return count;
}

std::array<uint8_t, 4> DeviceFixture::Pixel(int x, int y)
{
	std::array<uint8_t, 4> pixel = {};
	glFinish();
	// GL counts y from the bottom row of the framebuffer.
	glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel.data());
	return pixel;
}

std::string DeviceFixture::SourcePath(const char* relative)
{
	return std::string(HALCYRA_SOURCE_DIR) + "/" + relative;
}

NVertStr DeviceFixture::Stream(void* data, int elementSize, StreamUsage usage, bool dynamic)
{
	NVertStr stream;
	// Stores the pointer and not the contents, so the array must live until a buffer has been
	// built from the stream.
	stream.data = data;
	stream.elementSize = elementSize;
	stream.usage = usage;
	stream.dynamic = dynamic;
	return stream;
}
