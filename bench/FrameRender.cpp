/*
 * Builds a sprite scene on a real renderer in a hidden window and times RenderAll over it.
 * SpriteScene makes materials, then sprites, then the pass, and that order matters because each
 * step uses what the one before created. Instances point to meshes and meshes to materials through
 * plain pointers, while the scene's vectors own them. The benchmark runs one untimed frame before
 * it starts counting allocations, and the scene's destructor takes everything down even when Start
 * failed halfway.
 */
#include <benchmark/benchmark.h>

#include <GL/glew.h>
#include <SDL.h>

#include <memory>
#include <vector>

#include "AllocationCount.h"
#include "NHashedString.h"
#include "NIndBuf.h"
#include "NMaterial.h"
#include "NMesh.h"
#include "NRenderPass.h"
#include "NRenderTarget.h"
#include "NRenderableInst.h"
#include "NRenderer.h"
#include "NShaderMgr.h"
#include "NShaderParamMapping.h"
#include "NStreamMgr.h"
#include "NVertBuf.h"

// One frame of a sprite scene: 1,000 small quads in two materials spread over
// three groups, drawn by one pass into a 256 x 224 target. Sorting the groups
// and walking them is the CPU cost per frame. Every C++ allocation of the
// program is counted, so the frame reports the heap allocations made from
// engine code per frame (Mesa allocates with malloc and is not counted).

namespace
{
const int SPRITES = 1000;
const int GROUPS = 3;
const char* const GROUP_NAMES[GROUPS] = {"Back", "Middle", "Front"};

// A material answering the texture of the textured technique.
class SpriteMaterial : public NMaterial
{
public:
	// Answers only the diffuse map, with the name of the texture that MakeMaterials creates; other
	// parameters go to the base class. The two names must stay equal, since the link between
	// material and texture is made by name alone.
	bool SetParam(NShaderParamMapping* mapping, NHashedString pass, NShaderParamInformant* source) override
	{
		if (mapping->name != diffuse)
			return NMaterial::SetParam(mapping, pass, source);
		mapping->SetStringValue(texture);
		return true;
	}

	NHashedString diffuse = NHashedString("DiffuseMap");
	NHashedString texture = NHashedString("BenchSpriteTexture");
};

// A sprite-sized quad with position, colour and texture coordinates.
class SpriteMesh : public NMesh
{
public:
	SpriteMesh()
	{
		float positions[12] = {-0.02f, -0.02f, 0, 0.02f, -0.02f, 0, 0.02f, 0.02f, 0, -0.02f, 0.02f, 0};
		unsigned char colours[16] = {255, 255, 255, 255, 255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255};
		float texCoords[8] = {0, 0, 1, 0, 1, 1, 0, 1};
		// Two triangles share the diagonal from corner 0 to corner 2, so four vertices are enough
		// for six indices.
		unsigned short indices[6] = {0, 1, 2, 0, 2, 3};
		NVertStr streams[3];
		// The second value is the size of one vertex in bytes: three floats make 12, four colour
		// bytes 4, two floats 8.
		streams[0] = {positions, 12, SU_POSITION, false};
		streams[1] = {colours, 4, SU_COLOR, false};
		streams[2] = {texCoords, 8, SU_TEXCOORD0, false};
		vertexBuffer = new NVertBuf(streams, 3, 4, false);
		indexBuffer = new NIndBuf(indices, 6, false);
	}

	// Both buffers are freed before they are deleted, and SpriteScene clears its meshes while the
	// renderer still exists.
	~SpriteMesh() override
	{
		vertexBuffer->free();
		indexBuffer->free();
		delete vertexBuffer;
		delete indexBuffer;
	}
};

class SpriteScene
{
public:
	// On false the scene may be half built; the caller just lets it go out of scope and the
	// destructor does the rest.
	bool Start()
	{
		if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
			return false;
		window = SDL_CreateWindow("bench", 0, 0, 64, 64, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
		int width = 64;
		int height = 64;
		bool unusedA = false;
		bool unusedB = false;
		NUtilVector<NHashedString> warnings;
		if (!window || !NRenderer::GetInstance()->init(window, width, height, unusedA, unusedB, warnings))
			return false;
		NStreamMgr::GetInstance()->AddSourceFolder(HALCYRA_ENGINE_CONTENT);
		MakeMaterials();
		MakeSprites();
		MakePass();
		return true;
	}

	// The vectors are cleared by hand because members are destroyed only after this body has run,
	// when the renderer and window would already be gone. Users go before what they point to:
	// instances, then meshes, then materials. The target, the texture and the shader manager also
	// go before the renderer, and the window goes after it.
	~SpriteScene()
	{
		instances.clear();
		templates.clear();
		delete target;
		NRenderer::GetInstance()->unloadTexture(NHashedString("BenchSpriteTexture"));
		materials.clear();
		delete NShaderMgr::Instance;
		NShaderMgr::Instance = nullptr;
		delete NRenderer::Instance;
		NRenderer::Instance = nullptr;
		if (window)
			SDL_DestroyWindow(window);
		SDL_QuitSubSystem(SDL_INIT_VIDEO);
	}

private:
	void MakeMaterials()
	{
		NShader* effect =
		    NRenderer::GetInstance()->loadShader("__ZELM_Unlit.fxo", NHashedString("BenchUnlit"));
		NRenderer::GetInstance()->makeTexture(8, 8, NTF_RGBA, NHashedString("BenchSpriteTexture"), false,
		                                      false, false);
		const char* techniques[2] = {"Coloured", "Textured"};
		for (const char* technique : techniques)
		{
			materials.push_back(std::make_unique<SpriteMaterial>());
			materials.back()->SetDefaultTechnique(effect, NHashedString(technique));
		}
	}

	void MakeSprites()
	{
		for (auto& material : materials)
		{
			templates.push_back(std::make_unique<SpriteMesh>());
			// The plain pointer stays valid when the vector of materials grows, because only the
			// unique_ptr moves, not the material.
			templates.back()->material = material.get();
		}
		NRenderer* renderer = NRenderer::GetInstance();
		for (const char* group : GROUP_NAMES)
			renderer->CreateRenderGroup(NHashedString(group));
		// Mesh and group are chosen by different remainders, so materials alternate inside a
		// group: "Back" receives sprites 0, 3, 6, 9 with meshes 0, 1, 0, 1. Sorting by material
		// therefore has real work to do. The groups hold 334, 333 and 333 sprites.
		for (int i = 0; i < SPRITES; ++i)
		{
			instances.push_back(std::make_unique<NRenderableInst>());
			instances.back()->SetTemplate(templates[static_cast<size_t>(i % 2)].get());
			renderer->AddRenderableToRenderGroup(instances.back().get(),
			                                     NHashedString(GROUP_NAMES[i % GROUPS]));
		}
	}

	void MakePass()
	{
		target = new NRenderTarget(NHashedString("BenchFrame"), 256, 224, NTF_RGBA, false, true);
		NRenderer* renderer = NRenderer::GetInstance();
		NRenderPass* pass = renderer->CreateRenderPass(NHashedString("World"));
		// The pass gets a plain pointer to the target; the scene keeps it as well and deletes it
		// in its destructor.
		pass->targets.push(target);
		pass->clearColorFlag = true;
		// The groups must already exist, which is why MakeSprites runs first.
		for (const char* group : GROUP_NAMES)
			renderer->AddGroupToRenderPass(NHashedString(group), NHashedString("World"));
	}

	SDL_Window* window = nullptr;
	NRenderTarget* target = nullptr;
	std::vector<std::unique_ptr<SpriteMaterial>> materials;
	std::vector<std::unique_ptr<SpriteMesh>> templates;
	std::vector<std::unique_ptr<NRenderableInst>> instances;
};

void BM_SpriteFrame(benchmark::State& state)
{
	SpriteScene scene;
	if (!scene.Start())
	{
		state.SkipWithError("no OpenGL display");
		return;
	}
	NRenderer* renderer = NRenderer::GetInstance();
	// One frame first, so that storage kept from frame to frame has grown.
	renderer->RenderAll(NHashedString());
	const long before = AllocationCount();
	for (auto _ : state)
	{
		renderer->RenderAll(NHashedString());
		// Without this wait, GL could still be drawing when the iteration ends, and the time would
		// cover little more than issuing the commands.
		glFinish();
	}
	const long made = AllocationCount() - before;
	state.counters["allocs_per_frame"] = static_cast<double>(made) / static_cast<double>(state.iterations());
	// One item is one sprite, so the reported rate is sprites per second rather than frames.
	state.SetItemsProcessed(state.iterations() * SPRITES);
}
BENCHMARK(BM_SpriteFrame)->Unit(benchmark::kMicrosecond);
} // namespace
