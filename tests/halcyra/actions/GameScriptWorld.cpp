/*
 * Builds a process-wide game environment around a test and unwinds it afterwards. The constructor
 * copies the two callback tables before refilling them; the destructor drops the entities, then
 * puts the copies back. Tests borrow entity pointers that the fixture owns.
 */
#include "GameScriptWorld.h"

#include "HalcyraActionCallbacks.h"
#include "HalcyraCreationCallbacks.h"
#include "NDefMgr.h"
#include "NDefaultActionCallbacks.h"
#include "NDefaultCreationCallbacks.h"
#include "NLogicCore.h"
#include "NSpatialComponent.h"
#include "NStreamMgr.h"
#include "NSubroutineMgr.h"
#include "NTickableManager.h"

// Members initialise in declaration order, so game is already constructed when the two tables are
// copied.
GameScriptWorld::GameScriptWorld()
    : savedCreation(NDefinitionApplicator::CreationCallbacks), savedActions(NLogicApplicator::ActionCallbacks)
{
	NCore::Instance = &game;
	NString::SeedStandardSymbols();
	NStreamMgr::GetInstance()->AddSourceFolder(HALCYRA_TEST_ACTION_DEFINITIONS);
	NDefMgr::GetInstance()->Clear();
	NDefinitionApplicator::CreationCallbacks.clear();
	NDefinitionApplicator::AddCreationCallback(NDefaultCreationCallbacks::DefaultCreation);
	NDefinitionApplicator::AddCreationCallback(HalcyraCreationCallbacks::ExtendedCreation);
	NLogicApplicator::ActionCallbacks.clear();
	NLogicApplicator::AddActionCallback(NDefaultActionCallbacks::DefaultAction);
	NLogicApplicator::AddActionCallback(HalcyraActionCallbacks::ExtendedAction);
	NLogicCore::DeferredActions.clear();
}

GameScriptWorld::~GameScriptWorld()
{
	// Entities go first, while the core instance and the managers deleted below still exist for
	// their destructors.
	entities.clear();
	NLogicCore::DeferredActions.clear();
	NLogicApplicator::ActionCallbacks = savedActions;
	NDefinitionApplicator::CreationCallbacks = savedCreation;
	NDefMgr::GetInstance()->Clear();
	NStreamMgr::GetInstance()->RemoveSourceFolder(HALCYRA_TEST_ACTION_DEFINITIONS);
	delete NSubroutineMgr::Instance;
	delete NTickableManager::Instance;
	NCore::Instance = nullptr;
}

NEntity* GameScriptWorld::Entity()
{
	// Growing the vector moves only the owning pointers, so entities returned earlier stay where
	// they are.
	entities.push_back(std::make_unique<NEntity>());
	return entities.back().get();
}

NSpatialComponent* GameScriptWorld::Body()
{
	return Entity()->AddComponent<NSpatialComponent>();
}
