#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "MeshFixture.h"
#include "NMaterial.h"
#include "NMaterialInst.h"
#include "NRenderableInst.h"
#include "NShaderParamMapping.h"
#include "NVec4.h"

class NCore;
class NRenderTarget;
class NShader;

// A supplier that answers vector and texture uniforms from its own tables by
// name and counts every request it is offered, answered or not.
template <class Base> class PictureAnswering : public Base
{
public:
	bool SetParam(NShaderParamMapping* mapping, NHashedString pass, NShaderParamInformant* source) override
	{
		const std::string uniform = mapping->name.getString();
		++asked[uniform];
		passes.push_back(pass);
		auto texture = textures.find(uniform);
		if (texture != textures.end())
		{
			mapping->SetStringValue(NHashedString(texture->second.c_str()));
			return true;
		}
		auto found = values.find(uniform);
		if (found == values.end())
			return Base::SetParam(mapping, pass, source);
		mapping->SetVectorValue(found->second);
		return true;
	}

	std::map<std::string, NVec4> values;
	std::map<std::string, std::string> textures;
	std::map<std::string, int> asked;
	std::vector<NHashedString> passes;
};

typedef PictureAnswering<NMaterial> PictureMaterial;
typedef PictureAnswering<NMaterialInst> PictureMaterialInst;
typedef PictureAnswering<NRenderableInst> PictureRenderableInst;

// A mesh that counts its draws.
class PictureMesh : public PictureAnswering<NMesh>
{
public:
	void RenderWith(NRenderer* renderer, NRenderableInst* instance) override
	{
		++draws;
		drawnFor.push_back(instance);
		NMesh::RenderWith(renderer, instance);
	}

	int draws = 0;
	std::vector<NRenderableInst*> drawnFor;
};

// The mesh fixture with the effect cache, the render passes and groups, and
// full-screen quads and render targets that the fixture frees at the end.
class PictureFixture : public MeshFixture
{
protected:
	void TearDown() override;

	NShader* Load(const char* key);
	// A mesh holding a full-screen quad, owned by the fixture.
	PictureMesh* Quad();
	// Gives the mesh a full-screen quad whose buffers the fixture frees.
	void FillQuad(NMesh& mesh, bool flipV = false);
	NRenderTarget* Target(const char* name, int width, int height);
	static std::array<uint8_t, 4> TargetPixel(NRenderTarget* target, int x, int y);
	// A material drawing every pass with the technique of the effect; owned by the fixture.
	PictureMaterial* Material(NShader* effect, const char* technique);

private:
	std::vector<std::unique_ptr<PictureMesh>> meshes;
	std::vector<std::unique_ptr<PictureMaterial>> materials;
	std::vector<NRenderTarget*> targets;
};

