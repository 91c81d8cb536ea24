#pragma once

#include <memory>
#include <string>
#include <vector>

#include "EngineFrameFixture.h"
#include "NCamera.h"
#include "NEntity.h"
#include "NMaterial.h"

// An application that draws sprites with the test sprite effect through an orthographic camera
// showing the world from (0, 0) to (256, 224), y upwards, in a 256 x 224 window; the sprite
// template is a 16 x 16 quad from the origin.
class SpriteGame : public StartupGame
{
public:
	SpriteGame();
	NRenderable* GetSpriteRenderableTemplate() override { return spriteTemplate; }
	NMaterialInterface* GetSpriteRenderableMaterial() override { return spriteMaterial; }
	NCamera* GetDefaultCameraForComponents() override { return &ortho; }
	NCamera* GetCameraForPass(NHashedString) override { return &ortho; }
	float& HACK_GetAnaglyphDistance() override { return anaglyphDistance; }
	float& HACK_GetAnaglyphDistanceOffset() override { return anaglyphOffset; }
	NVec4& HACK_GetAnaglyphColor() override { return anaglyphColor; }
	bool HACK_GetAnaglyphSilhFix() override { return true; }
	float& HACK_GetAnaglyphDesat() override { return anaglyphDesat; }
	NVec4& HACK_GetAnaglyphGamma() override { return anaglyphGamma; }

	NCamera ortho;
	// Not owned.
	NRenderable* spriteTemplate = nullptr;
	NMaterialInterface* spriteMaterial = nullptr;
	float anaglyphDistance = 0.0f;
	float anaglyphOffset = 0.0f;
	NVec4 anaglyphColor;
	float anaglyphDesat = 0.0f;
	NVec4 anaglyphGamma;
};

// Sprites of entities built from definition text through the engine's creation tags, drawn and read
// back. The sheets are BMPs in the content folder written by the engine's image writer.
class SpriteScene : public EngineFrameFixture
{
protected:
	void TearDown() override;

	// Starts the application and makes the template and the materials.
	void Start();
	// A BMP of 16 x 16 cells, cell (column, row) counted from the top left in CellColour.
	void WriteSheet(const char* name, int columns, int rows);
	static NColor8 CellColour(int column, int row);
	// An entity whose components the XML's top element lists, applied in order; kept until the
	// test ends unless Delete takes it.
	NEntity* Build(const std::string& xml);
	// Deletes its renderables, then the entity.
	void Delete(NEntity* entity);
	// How often the renderable is in the group.
	static int InGroup(NHashedString group, const NRenderableInterface* renderable);
	// What the informant gives the uniform of a technique of the effect.
	std::vector<float> Uniform(NMaterial& material, NShaderParamInformant& informant, const char* uniform, int count);

	SpriteGame* spriteGame = nullptr;
	// Techniques "Draw", "Readback" and "Plain" of the test effect.
	NMaterial draw;
	NMaterial readback;
	NMaterial plain;
	NMesh* quad = nullptr;

private:
	std::vector<std::unique_ptr<NEntity>> entities;
};
