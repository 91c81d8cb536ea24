#pragma once

#include <initializer_list>

#include "NHashedString.h"
#include "RECT.h"

class HalcyraWorld;
class NCameraComponent;
class NMesh;
class NRenderableComponent;
class NRenderableInterface;
class NShaderParamInformant;
class NShaderParamMapping;

// The two mesh pairs (background and foreground) of a world entity and the parameters their meshes
// defer to it. During a scroll one pair keeps drawing the room being left, through the transition
// camera, while the next room is built into the other. Meshes are found through the entity's
// renderable component by name; a name it does not hold is passed over.
class WorldMeshPairs
{
public:
	using MakeMesh = NMesh* (*)();

	// Makes "Mesh1Back", "Mesh2Back", "Mesh1Fore", "Mesh2Fore" in that order, each with a world
	// material of its own, deferring to informant, in its world group and registered under its
	// name; the first pair shown, the second hidden and previous.
	void Create(NRenderableComponent* registry, NShaderParamInformant* informant, MakeMesh make);
	// Deletes each mesh's material, then every renderable of the register.
	void Delete();

	// Shows the current background and foreground meshes, of the entity's Mesh class, and builds
	// them for the rooms.
	template <typename Mesh> void BuildCurrent(const HalcyraWorld& world, RECT rooms)
	{
		for (bool foreground : {false, true})
		{
			if (NRenderableInterface* mesh = ShowCurrent(foreground))
				static_cast<Mesh*>(mesh)->ConstructWorldMesh(world, rooms, foreground);
		}
	}
	// The current and other pairs swap roles; the pair that was current becomes the previous one.
	void Cycle();
	// Hides the other (previous) pair.
	void EndCycle();
	void ShowCurrentPair(bool shown);
	// The current pair as asked, the other pair hidden.
	void ToggleVisFromGame(bool shown);
	// Visits the current background, current foreground, other background and other foreground
	// meshes that exist.
	template <typename Visit> void ForEachMesh(Visit visit)
	{
		for (NHashedString name : {currentBack, currentFore, otherBack, otherFore})
		{
			if (NRenderableInterface* mesh = Find(name))
				visit(mesh);
		}
	}

	// The table of parameters the world meshes leave to their entity: the stereo values of the
	// running host (neutral without one) and "wvpMat": the host's transition camera's
	// view-projection for a previous mesh, else the camera component's shaken one; the identity
	// without a camera. False for any other parameter.
	bool SetParam(NShaderParamMapping* mapping, NShaderParamInformant* informant,
	              NCameraComponent* camera) const;

	NHashedString currentBack;
	NHashedString otherBack;
	NHashedString currentFore;
	NHashedString otherFore;
	NRenderableInterface* previousBack = nullptr;
	NRenderableInterface* previousFore = nullptr;

private:
	// Shows the current mesh of the layer and answers it; null when it is missing.
	NRenderableInterface* ShowCurrent(bool foreground);
	NRenderableInterface* Find(NHashedString name) const;
	void Show(NHashedString name, bool shown) const;

	NRenderableComponent* renderables = nullptr;
};
