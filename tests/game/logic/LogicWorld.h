#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "GenericData.h"
#include "NDataComponent.h"
#include "NEntity.h"
#include "TestActions.h"
#include "TestGame.h"
#include "TestValues.h"

// Real entities with real data components for logic lines to run on, an application object
// of the test's own, the tokenizer's symbols seeded as at start-up, the test actions registered
// and an empty deferred queue.
class LogicWorld : public testing::Test
{
protected:
	LogicWorld();
	~LogicWorld() override;

	// A new entity with a data component, kept until the test ends.
	NEntity* Entity();
	// Deletes an entity before the test ends, so that handles to it resolve to nothing.
	void Delete(NEntity* entity);

	static NDataComponent* Data(NEntity* entity);
	// Creates or overwrites a variable of the entity's data component.
	static void Set(NEntity* entity, const char* name, const GenericData& value);
	// The variable's value; the empty value when it is missing.
	static GenericData Get(NEntity* entity, const char* name);

	TestGame game;

private:
	NCore* savedCore;
	std::vector<std::unique_ptr<NEntity>> entities;
};
