#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "NDefinitionApplicator.h"
#include "NEntity.h"
#include "NSerialResource.h"
#include "TestGame.h"

// Entities built from the test definitions, cooked from tests/game/logic/definitions at build
// time and read through the stream manager: an application object of the test's own, the
// engine's creation callback alone in the list, and a fresh definition cache and save store.
// Everything is put back as it was when the test ends.
class DefinitionWorld : public testing::Test
{
protected:
	DefinitionWorld();
	~DefinitionWorld() override;

	// A new plain entity, kept until the test ends.
	NEntity* Entity();
	// Takes ownership of an entity built elsewhere, so that it is deleted when the test ends.
	template <typename T> T* Keep(T* entity)
	{
		entities.emplace_back(entity);
		return entity;
	}
	// Deletes a kept entity before the test ends.
	void Delete(NEntity* entity);

	static NSerialResource& Store() { return *NSerialResource::Instance; }

	TestGame game;

private:
	NCore* savedCore;
	NUtilVector<NCreationCallback> savedCallbacks;
	std::vector<std::unique_ptr<NEntity>> entities;
};
