#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "HalcyraGame.h"
#include "NDefinitionApplicator.h"
#include "NEntity.h"
#include "NLogicApplicator.h"

class NSpatialComponent;

// The game object as the core, not started, with the engine's and then the game's creation and
// action callbacks registered as start-up registers them, the tokenizer's symbols seeded and the
// action tests' cooked definitions as a content source. Everything is put back when the test ends.
class GameScriptWorld : public testing::Test
{
protected:
	GameScriptWorld();
	~GameScriptWorld() override;

	// A new plain entity, kept until the test ends.
	NEntity* Entity();
	// A kept entity with a spatial component, which it returns.
	NSpatialComponent* Body();

	HalcyraGame game;

private:
	NUtilVector<NCreationCallback> savedCreation;
	NUtilVector<NActionCallback> savedActions;
	std::vector<std::unique_ptr<NEntity>> entities;
};
