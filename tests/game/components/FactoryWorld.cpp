/*
 * Builds entities from definitions written on the spot, runs action lines on them and reads the
 * save store back as text.
 */
#include "FactoryWorld.h"

#include "NEntityFactory.h"
#include "NFileHelpers.h"
#include "NLogicCore.h"
#include "NodeDump.h"

FactoryWorld::~FactoryWorld()
{
	game.ClearDynamicEntities(false);
}

NEntity* FactoryWorld::Spawn(const char* name, const std::string& components)
{
	const std::string definition = std::string(name) + ".ndd";
	Define(definition, "<Thing>" + components + "</Thing>");
	NEntity* entity = NEntityFactory::BuildEntity<NEntity>(NHashedString(definition.c_str()), NHandle());
	if (entity)
		game.dynamicEntities.push(entity);
	return entity;
}

void FactoryWorld::Run(const char* line, NEntity* self)
{
	NLogicCore::Action(NString(line), self->GetHandle(), NHandle());
}

std::string FactoryWorld::Saved(unsigned int guid)
{
	if (!Store().HasSerialData(guid))
		return "(none)";
	const std::string dump = NodeDump(Store().GetSerialData(guid));
	// The dump begins with the node's name, so cutting at the first bracket leaves forms such as
	// "(){}".
	return dump.substr(dump.find('('));
}

void FactoryWorld::Reload()
{
	NString path;
	ASSERT_TRUE(NSerialResource::GetSaveFilePath(path));
	ASSERT_TRUE(Store().SaveToDisk(path.GetText()));
	// Emptied between writing and reading, so that what the store holds afterwards came from the
	// file.
	Store().Clear();
	Store().LoadFromDisk(path.GetText());
}
