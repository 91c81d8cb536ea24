/*
 * Makes the quads, materials and render targets of the picture tests and frees them again. What is
 * made goes into a list of the fixture and the test gets a plain pointer, valid until TearDown.
 */
#include "PictureFixture.h"

#include "NColor8.h"
#include "NCore.h"
#include "NPrimGen.h"
#include "NRenderTarget.h"
#include "NShaderMgr.h"

void PictureFixture::TearDown()
{
	// Users go before what they use: meshes before the materials they may point to, and materials
	// before the effect cache.
	meshes.clear();
	materials.clear();
	for (NRenderTarget* target : targets)
		delete target;
	delete NShaderMgr::Instance;
	// Cleared so that no later test finds the deleted cache.
	NShaderMgr::Instance = nullptr;
	MeshFixture::TearDown();
}

NShader* PictureFixture::Load(const char* key)
{
	return renderer->loadShader(key, NHashedString(key));
}

PictureMesh* PictureFixture::Quad()
{
	meshes.push_back(std::make_unique<PictureMesh>());
	FillQuad(*meshes.back());
	return meshes.back().get();
}

void PictureFixture::FillQuad(NMesh& mesh, bool flipV)
{
	NPrimGen::CreateFullscreenQuad(mesh, 0, 0, flipV);
	Keep(mesh);
}

NRenderTarget* PictureFixture::Target(const char* name, int width, int height)
{
	targets.push_back(new NRenderTarget(NHashedString(name), width, height, NTF_RGBA, false, true));
	return targets.back();
}

std::array<uint8_t, 4> PictureFixture::TargetPixel(NRenderTarget* target, int x, int y)
{
	std::vector<NColor8> pixels(static_cast<size_t>(target->width * target->height));
	target->CopyToBuffer(pixels.data(), static_cast<unsigned int>(pixels.size() * 4), NHashedString());
	// Rows follow one another without gaps: at width 8, pixel (4, 4) is entry 4 * 8 + 4 = 36.
	const NColor8& pixel = pixels[static_cast<size_t>(y * target->width + x)];
	return {pixel.r, pixel.g, pixel.b, pixel.a};
}

PictureMaterial* PictureFixture::Material(NShader* effect, const char* technique)
{
	materials.push_back(std::make_unique<PictureMaterial>());
	materials.back()->SetDefaultTechnique(effect, NHashedString(technique));
	return materials.back().get();
}

