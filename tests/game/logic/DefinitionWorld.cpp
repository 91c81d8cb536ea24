/*
 * Swaps the engine's process-wide state for a private set before each test, and puts the previous
 * core and creation callbacks back afterwards.
 */
#include "DefinitionWorld.h"

#include <algorithm>

#include "NDefMgr.h"
#include "NDefaultCreationCallbacks.h"
#include "NStreamMgr.h"

DefinitionWorld::DefinitionWorld()
    : savedCore(NCore::Instance), savedCallbacks(NDefinitionApplicator::CreationCallbacks)
{
	NCore::Instance = &game;
	NStreamMgr::GetInstance()->AddSourceFolder(HALCYRA_TEST_DEFINITIONS);
	NDefMgr::GetInstance()->Clear();
	delete NSerialResource::Instance;
	NSerialResource::Instance = new NSerialResource();
	NDefinitionApplicator::CreationCallbacks.clear();
	NDefinitionApplicator::AddCreationCallback(NDefaultCreationCallbacks::DefaultCreation);
}

DefinitionWorld::~DefinitionWorld()
{
	// Emptied here by hand so that entity destructors still run with the test's core installed.
	// Left to the member's own destruction, they would run after the old core is back.
	entities.clear();
	NDefinitionApplicator::CreationCallbacks = savedCallbacks;
	delete NSerialResource::Instance;
	NDefMgr::GetInstance()->Clear();
	NStreamMgr::GetInstance()->RemoveSourceFolder(HALCYRA_TEST_DEFINITIONS);
	NCore::Instance = savedCore;
}

NEntity* DefinitionWorld::Entity()
{
	return Keep(new NEntity());
}

void DefinitionWorld::Delete(NEntity* entity)
{
	// The entity must be one still kept here, because erase needs a real element and not end().
	entities.erase(std::find_if(entities.begin(), entities.end(),
	                            [entity](const std::unique_ptr<NEntity>& kept)
	                            { return kept.get() == entity; }));
}
