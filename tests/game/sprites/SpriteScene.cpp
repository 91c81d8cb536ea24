/*
 * Sets up a small orthographic scene in which entities built from definition text are drawn with
 * one shared quad, and takes it down again. Start comes first, because it creates the application,
 * the window, the materials and the quad that sprites take as their template. A test then writes
 * sheets, builds entities from XML and looks at render groups or uniforms. The entities list owns
 * what Build returns, and TearDown empties it before it frees the quad and releases the materials.
 */
#include "SpriteScene.h"

#include <algorithm>

#include "DefinitionXml.h"
#include "MaterialEffect.h"
#include "MeshBuffers.h"
#include "NDefinedComponent.h"
#include "NDefinitionApplicator.h"
#include "NImage.h"
#include "NRenderGroup.h"
#include "NRenderableComponent.h"
#include "NRenderer.h"
#include "NStreamMgr.h"

namespace
{
const NHashedString EFFECT("Test Sprites");
const char* const DATA = HALCYRA_SOURCE_DIR "/tests/game/sprites/data/";
} // namespace

SpriteGame::SpriteGame()
{
	ortho.useWorldUp = false;
	ortho.toggleOrthographic(true, 224.0f);
	ortho.setAspectRatio(256.0f / 224.0f);
	// Half of 256 and half of 224, which puts the lower left corner of the view on the world
	// origin.
	ortho.setPos(NVec3(128.0f, 112.0f, 10.0f));
	ortho.setForward(NVec3(0.0f, 0.0f, -1.0f));
	ortho.setUp(NVec3(0.0f, 1.0f, 0.0f));
}

void SpriteScene::Start()
{
	spriteGame = new SpriteGame();
	StartWindow(256, 224, "BackgroundColor: 0.2, 0.4, 0.6, 1.0\r\n", spriteGame);
	NStreamMgr::GetInstance()->AddSourceFolder(DATA);
	UseEffect(draw, "SpriteTest.fxo", EFFECT, NHashedString("Draw"));
	UseEffect(readback, "SpriteTest.fxo", EFFECT, NHashedString("Readback"));
	UseEffect(plain, "SpriteTest.fxo", EFFECT, NHashedString("Plain"));
	float positions[12] = {0, 0, 0, 16, 0, 0, 0, 16, 0, 16, 16, 0};
	float texCoords[8] = {0, 0, 1, 0, 0, 1, 1, 1};
	// The triangles share the edge from corner 1 to corner 2 and wind the same way, so both face
	// the same side.
	unsigned short indices[6] = {0, 1, 2, 1, 3, 2};
	quad = new NMesh();
	SetTexturedQuadBuffers(*quad, positions, texCoords, indices);
	spriteGame->spriteTemplate = quad;
	spriteGame->spriteMaterial = &draw;
}

void SpriteScene::TearDown()
{
	// Sprites clear their effect's parameters as they go, so they go before the effect.
	while (!entities.empty())
		Delete(entities.back().get());
	if (quad)
	{
		FreeMeshBuffers(*quad);
		delete quad;
		quad = nullptr;
	}
	for (NMaterial* material : {&draw, &readback, &plain})
		ReleaseEffect(*material, EFFECT);
	NStreamMgr::GetInstance()->RemoveSourceFolder(DATA);
	EngineFrameFixture::TearDown();
}

NColor8 SpriteScene::CellColour(int column, int row)
{
	// Cell (2, 1) gives (160, 100, 200). Columns and rows 0 to 3 fit a byte; 4 would give 280,
	// which the cast wraps to 24.
	return NColor8((uint8_t)(40 + column * 60), (uint8_t)(40 + row * 60), 200, 255);
}

void SpriteScene::WriteSheet(const char* name, int columns, int rows)
{
	NImage sheet;
	// A failed ASSERT leaves just this function; the calling test goes on.
	ASSERT_TRUE(sheet.init(columns * 16, rows * 16, 3, 24));
	for (int y = 0; y < rows * 16; ++y)
		for (int x = 0; x < columns * 16; ++x)
			sheet.setPixel(x, y, CellColour(x / 16, y / 16));
	ASSERT_TRUE(sheet.saveBMP(content.File(name).c_str()));
}

NEntity* SpriteScene::Build(const std::string& xml)
{
	NEntity* entity = new NEntity();
	entities.emplace_back(entity);
	const NDefFileNode root = DefinitionXml(xml.c_str());
	for (const NDefFileNode& child : root.Children)
	{
		NDefinedComponent* component = NDefinitionApplicator::GetComponent(entity, child.Name);
		// EXPECT, since ASSERT cannot be used in a function that returns a value.
		EXPECT_NE(component, nullptr) << child.Name.getString();
		if (component)
			component->ApplyDefinitionData(child);
	}
	return entity;
}

void SpriteScene::Delete(NEntity* entity)
{
	// As the game's entity classes do, the renderables go before the components.
	if (NRenderableComponent* renderables = entity->GetComponent<NRenderableComponent>())
		renderables->DeleteRenderables();
	// The entity must be in the list, as erase needs a real element. Erasing destroys the entity,
	// so the caller's pointer dangles afterwards.
	entities.erase(std::find_if(entities.begin(), entities.end(),
	                            [entity](const std::unique_ptr<NEntity>& kept) { return kept.get() == entity; }));
}

int SpriteScene::InGroup(NHashedString group, const NRenderableInterface* renderable)
{
	const NRenderGroup* found = NRenderer::Instance->GetRenderGroup(group);
	// An unknown group counts as 0, and a renderable entered twice as 2.
	return found ? (int)std::count(found->renderables.begin(), found->renderables.end(), renderable) : 0;
}

std::vector<float> SpriteScene::Uniform(NMaterial& material, NShaderParamInformant& informant, const char* uniform,
                                        int count)
{
	return UniformValues(material.GetTechniqueForPass(NHashedString()), informant, EPS_RENDINST, uniform, count);
}
