/*
 * Rebuilds an entity in place: drawn and collision objects go first, then the components, and the
 * definition is applied anew before the factory's and the game's post-build steps.
 */
#include "NRespawnComponent.h"

#include "NBaseGame.h"
#include "NBlockScope.h"
#include "NCollisionComponent.h"
#include "NDefinitionApplicator.h"
#include "NEntity.h"
#include "NEntityFactory.h"
#include "NRenderableComponent.h"

NHashedString NRespawnComponent::GetSerialDataTag()
{
	static const NHashedString Tag("Respawn");
	return Tag;
}

void NRespawnComponent::CollateSerialData(NDefFileNode&) {}

void NRespawnComponent::Respawn(NRespawnComponent* component)
{
	if (component == nullptr || component->owner == nullptr || component->definitionName == NHashedString())
	{
		return;
	}
	NEntity* const entity = component->owner;
	// True means that the request now waits for the entity's running blocks, so nothing may be
	// torn down yet.
	if (NBlockScope::DeferRespawn(entity))
	{
		return;
	}
	// A copy: the component goes with the others.
	const NHashedString definition = component->definitionName;
	// Must come before the components are removed, since the register's own end would leave its
	// renderables drawn.
	if (NRenderableComponent* renderables = entity->GetComponent<NRenderableComponent>())
	{
		renderables->DeleteRenderables();
	}
	if (NCollisionComponent* collision = entity->GetComponent<NCollisionComponent>())
	{
		collision->DeletePrimitives();
	}
	// Destroys the component passed in; from here on only the local entity and definition may be
	// used.
	entity->RemoveAllComponents();
	NDefinitionApplicator::ApplyDefinition(entity, definition);
	NEntityFactory::PostBuildEntity(entity, definition, NHandle());
	if (NBaseGame* game = NBaseGame::GetRunningInstance())
	{
		game->GamePostBuildEntity(entity, nullptr);
	}
}
