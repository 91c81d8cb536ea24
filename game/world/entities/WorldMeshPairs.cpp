/*
 * Keeps two sets of world meshes, each a background and a foreground, and swaps their roles by
 * exchanging names instead of moving meshes. Create must come first, since later lookups go
 * through the register it stores. A room change then runs Cycle, the building of the now current
 * pair, which also shows it, and EndCycle, which hides the pair left behind. While drawing, the
 * meshes' deferred parameters are answered by SetParam, which compares the asking informant with
 * the previous pointers to choose between the two cameras.
 */
#include "WorldMeshPairs.h"

#include <utility>

#include "NBaseGame.h"
#include "NCamera.h"
#include "NCameraComponent.h"
#include "NMesh.h"
#include "NRenderableComponent.h"
#include "NRenderer.h"
#include "NShaderParamMapping.h"
#include "WorldHost.h"
#include "WorldMaterial.h"

namespace
{
// The order must match Names in FindParam, whose index is used as one of these values;
// WorldParamCount, here 7, sizes that table.
enum WorldParam
{
	DistanceParam,
	DistanceOffsetParam,
	ColorParam,
	SilhFixParam,
	DesatParam,
	GammaParam,
	WvpParam,
	WorldParamCount
};

// -1 for a name not among them.
int FindParam(NHashedString name)
{
	static const NHashedString Names[WorldParamCount] = {NHashedString("AnaglyphDistance"),
	                                                     NHashedString("AnaglyphDistanceOffset"),
	                                                     NHashedString("AnaglyphColor"),
	                                                     NHashedString("AnaglyphSilhFix"),
	                                                     NHashedString("AnaglyphDesat"),
	                                                     NHashedString("AnaglyphGamma"),
	                                                     NHashedString("wvpMat")};
	for (int i = 0; i < WorldParamCount; ++i)
	{
		if (Names[i] == name)
			return i;
	}
	return -1;
}

// The stereo values of a plain frame, for when there is no host to ask.
void SetNeutral(NShaderParamMapping* mapping, int param)
{
	const NVec4 one(1.0f, 1.0f, 1.0f, 1.0f);
	switch (param)
	{
	case ColorParam:
	case GammaParam:
		mapping->SetVectorValue(one);
		break;
	case DesatParam:
		mapping->SetFloatValue(1.0f);
		break;
	default:
		mapping->SetFloatValue(0.0f);
		break;
	}
}

// Each parameter must be set with the same type here and in SetNeutral: colour and gamma as
// vectors, the rest as floats. The default case is gamma, because SetParam handles WvpParam
// itself; a new parameter without a case would get the gamma vector.
void SetStereo(NShaderParamMapping* mapping, int param, NBaseGame& game)
{
	switch (param)
	{
	case DistanceParam:
		mapping->SetFloatValue(game.HACK_GetAnaglyphDistance() * 0.5f);
		break;
	case DistanceOffsetParam:
		mapping->SetFloatValue(game.HACK_GetAnaglyphDistanceOffset());
		break;
	case ColorParam:
		mapping->SetVectorValue(game.HACK_GetAnaglyphColor());
		break;
	case SilhFixParam:
		mapping->SetFloatValue(game.HACK_GetAnaglyphSilhFix() ? 1.0f : 0.0f);
		break;
	case DesatParam:
		mapping->SetFloatValue(game.HACK_GetAnaglyphDesat());
		break;
	default:
		mapping->SetVectorValue(game.HACK_GetAnaglyphGamma());
		break;
	}
}

const char* GroupOf(bool foreground)
{
	return foreground ? "World Foreground Group" : "World Background Group";
}
} // namespace

void WorldMeshPairs::Create(NRenderableComponent* registry, NShaderParamInformant* informant, MakeMesh make)
{
	renderables = registry;
	currentBack = NHashedString("Mesh1Back");
	otherBack = NHashedString("Mesh2Back");
	currentFore = NHashedString("Mesh1Fore");
	otherFore = NHashedString("Mesh2Fore");
	const struct
	{
		NHashedString name;
		bool foreground;
		bool shown;
	} meshes[] = {{currentBack, false, true},
	              {otherBack, false, false},
	              {currentFore, true, true},
	              {otherFore, true, false}};
	for (const auto& made : meshes)
	{
		NMesh* mesh = make();
		mesh->material = new WorldMaterial();
		mesh->SetDeferredSPI(informant);
		mesh->visible = made.shown;
		NRenderer::GetInstance()->AddRenderableToRenderGroup(mesh, NHashedString(GroupOf(made.foreground)));
		renderables->AddRenderable(mesh, made.name);
	}
	// Looked up only now, because Find answers null until the meshes are registered.
	previousBack = Find(otherBack);
	previousFore = Find(otherFore);
}

void WorldMeshPairs::Delete()
{
	if (!renderables)
		return;
	// The materials go while the meshes can still be found by name; the pointer is cleared so that
	// no mesh is left holding a deleted material.
	ForEachMesh(
	    [](NRenderableInterface* mesh)
	    {
		    delete mesh->material;
		    mesh->material = nullptr;
	    });
	renderables->DeleteRenderables();
	// SetParam compares against these pointers, so they must not outlive the meshes.
	previousBack = nullptr;
	previousFore = nullptr;
}

NRenderableInterface* WorldMeshPairs::ShowCurrent(bool foreground)
{
	const NHashedString name = foreground ? currentFore : currentBack;
	Show(name, true);
	return Find(name);
}

void WorldMeshPairs::Cycle()
{
	// Only names move: after the first call currentBack is "Mesh2Back" and previousBack points to
	// the mesh "Mesh1Back". Visibility is left alone, so the old pair goes on drawing until
	// EndCycle and the new one appears when ShowCurrent runs.
	std::swap(currentBack, otherBack);
	std::swap(currentFore, otherFore);
	previousBack = Find(otherBack);
	previousFore = Find(otherFore);
}

void WorldMeshPairs::EndCycle()
{
	Show(otherBack, false);
	Show(otherFore, false);
}

void WorldMeshPairs::ShowCurrentPair(bool shown)
{
	Show(currentBack, shown);
	Show(currentFore, shown);
}

void WorldMeshPairs::ToggleVisFromGame(bool shown)
{
	ShowCurrentPair(shown);
	EndCycle();
}

bool WorldMeshPairs::SetParam(NShaderParamMapping* mapping, NShaderParamInformant* informant,
                              NCameraComponent* camera) const
{
	const int param = FindParam(mapping->name);
	if (param < 0)
		return false;
	NBaseGame* const game = NBaseGame::GetRunningInstance();
	WorldHost* const host = WorldHost::OfApplication(game);
	if (param != WvpParam)
	{
		if (host)
			SetStereo(mapping, param, *game);
		else
			SetNeutral(mapping, param);
		return true;
	}
	// The null test matters because the previous pointers are null before Create and after Delete,
	// and a null informant would then match them.
	const bool previous = informant != nullptr && (informant == previousBack || informant == previousFore);
	NCamera* const transition = previous && host ? host->GetTransitionCamera() : nullptr;
	// A previous mesh never falls back to the entity's camera: without a transition camera it gets
	// the identity, even when camera is set.
	if (!previous)
		mapping->SetMatrixValue(camera ? camera->GetModifiedViewProj() : NMat4());
	else if (transition)
		mapping->SetMatrixValue(transition->getViewProjMatrix());
	else
		mapping->SetMatrixValue(NMat4());
	return true;
}

NRenderableInterface* WorldMeshPairs::Find(NHashedString name) const
{
	return renderables ? renderables->GetRenderableByName(name) : nullptr;
}

void WorldMeshPairs::Show(NHashedString name, bool shown) const
{
	if (NRenderableInterface* mesh = Find(name))
		mesh->visible = shown;
}
