/*
 * Shows or hides an entity by whether the player has the mask. ShouldBeVisible is asked afresh
 * each time and its answer is not stored; the definition pass and PostLoad both apply it.
 */
#include "HiddenComponent.h"

#include "HalcPowerups.h"
#include "HalcyraGame.h"
#include "NDeleteComponent.h"
#include "NRenderableComponent.h"
#include "Player.h"

void HiddenComponent::ApplyDefinitionData(const NDefFileNode& node)
{
	static const NHashedString FullyKey("Fully");
	NSerialComponent::ApplyDefinitionData(node);
	// Here ^ is a text comparison that ignores case, not an exclusive or.
	if (node.GetKeyValue(FullyKey) ^ "true")
	{
		fullyHidden = true;
	}
	UpdateVisibility();
}

void HiddenComponent::PostLoad()
{
	NSerialComponent::PostLoad();
	// A "Hidden" node before the node that makes the sprite found nothing to hide.
	UpdateVisibility();
	// With no running game or no player the test fails as well, so a fully hidden entity goes on
	// to the deletion then too.
	if (!fullyHidden || ShouldBeVisible())
	{
		return;
	}
	if (NDeleteComponent* deletion = Resolve<NDeleteComponent>(this))
	{
		deletion->TryDelete(EDeletionMode_Delete, NDefFileNode::GetDummyNode());
	}
}

NHashedString HiddenComponent::GetSerialDataTag()
{
	static const NHashedString Tag("Hidden");
	return Tag;
}

void HiddenComponent::CollateSerialData(NDefFileNode&) {}

bool HiddenComponent::ShouldBeVisible()
{
	HalcyraGame* game = HalcyraGame::GetRunningGame();
	return game != nullptr && game->player != nullptr && game->player->HasPowerup(POWERUP_MASK_HIDDEN, false);
}

void HiddenComponent::UpdateVisibility()
{
	if (NRenderableComponent* renderables = Resolve<NRenderableComponent>(this))
	{
		renderables->SetVisibility(ShouldBeVisible());
	}
}
