#pragma once

#include "MeshBuffers.h"
#include "NIndBuf.h"
#include "NMaterialInterface.h"
#include "NMesh.h"
#include "NEntity.h"
#include "NHashedString.h"
#include "NUtilMap.h"
#include "NRenderer.h"
#include "NVertBuf.h"

// Helpers for the drawn things a game makes at start-up and deletes at shut-down.

// Nothing GL can be made without a context; the frame loop draws nothing then.
inline bool RendererReady()
{
	return NRenderer::Instance && NRenderer::Instance->initialised;
}

template <typename T> void Delete(T*& object)
{
	delete object;
	object = nullptr;
}

// For the renderables (fonts, glyph sets, some meshes) that do not own their material.
template <typename T> void DeleteWithMaterial(T*& renderable)
{
	if (!renderable)
	{
		return;
	}
	NMaterialInterface* material = renderable->material;
	Delete(renderable);
	delete material;
}

// Takes the entity filed under the name out of the map and deletes it. Gone already when the map
// was cleared first; an entity of another class filed under the name is not the caller's to delete.
template <typename T> void DeletePersistentEntity(NUtilMap<NEntity*, NHashedString>& entities, NHashedString name)
{
	const auto* entry = entities.find(name);
	T* entity = entry ? Cast<T>(entry->entry.value) : nullptr;
	if (entity)
	{
		entities.remove(name);
		delete entity;
	}
}

// Frees the mesh's buffers; once the renderer has gone, with their GL objects, only the records
// are left to delete.
inline void ReleaseMeshBuffers(NMesh& mesh)
{
	if (RendererReady())
	{
		FreeMeshBuffers(mesh);
		return;
	}
	Delete(mesh.vertexBuffer);
	Delete(mesh.indexBuffer);
}
