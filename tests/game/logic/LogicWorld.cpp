/*
 * Gives each logic test its own core and an empty action queue, and creates the entities its lines
 * act on. Variables are written and read through the entity's data component, which Entity() adds.
 */
#include "LogicWorld.h"

#include <algorithm>

#include "NLogicCore.h"

LogicWorld::LogicWorld() : savedCore(NCore::Instance)
{
	NCore::Instance = &game;
	NString::SeedStandardSymbols();
	TestActions::Reset();
	NLogicCore::DeferredActions.clear();
}

LogicWorld::~LogicWorld()
{
	// The queue is static, so an action left in it would outlive this test and its entities.
	NLogicCore::DeferredActions.clear();
	NCore::Instance = savedCore;
}

NEntity* LogicWorld::Entity()
{
	entities.push_back(std::make_unique<NEntity>());
	entities.back()->AddComponent<NDataComponent>();
	return entities.back().get();
}

void LogicWorld::Delete(NEntity* entity)
{
	entities.erase(std::find_if(entities.begin(), entities.end(),
	                            [entity](const std::unique_ptr<NEntity>& kept)
	                            { return kept.get() == entity; }));
}

NDataComponent* LogicWorld::Data(NEntity* entity)
{
	return entity->GetComponent<NDataComponent>();
}

void LogicWorld::Set(NEntity* entity, const char* name, const GenericData& value)
{
	// The variable is created before it is written, so a test need not declare it first.
	Data(entity)->CreateMappedValue(NHashedString(name));
	Data(entity)->SetValue(NHashedString(name), value);
}

GenericData LogicWorld::Get(NEntity* entity, const char* name)
{
	GenericData value;
	Data(entity)->GetValue(NHashedString(name), value);
	return value;
}
