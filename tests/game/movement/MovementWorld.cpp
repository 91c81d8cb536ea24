/*
 * Turns component texts into live bodies and runs the game around them. A text is parsed, cooked
 * into a file in the test's folder and applied to a new entity by file name, so the folder must be
 * a stream source before a body is built. Bodies stay in one owning list until they are deleted,
 * released or the world ends. Stepping and rendering go through the application object, which
 * ticks them.
 */
#include "MovementWorld.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "DefinitionXml.h"
#include "NDefFile.h"
#include "NDefaultActionCallbacks.h"
#include "NLogicApplicator.h"
#include "NStreamMgr.h"
#include "TestActions.h"

MovementWorld::MovementWorld()
    : folder("movement-definitions", std::getenv("XDG_DATA_HOME"))
{
	NStreamMgr::GetInstance()->AddSourceFolder((folder.Path() + "/").c_str());
	NString::SeedStandardSymbols();
	TestActions::Reset();
	// Copied before the default action is added, so that the destructor puts back a list without
	// this addition.
	savedActions = NLogicApplicator::ActionCallbacks;
	NLogicApplicator::AddActionCallback(NDefaultActionCallbacks::DefaultAction);
	NSpatialComponent::MyGlobalCallback = nullptr;
	game.stepDelta = Dt;
}

MovementWorld::~MovementWorld()
{
	// Bodies go first, while the action list and the source folder they were built with are still
	// in place.
	bodies.clear();
	NSpatialComponent::MyGlobalCallback = nullptr;
	NLogicApplicator::ActionCallbacks = savedActions;
	NStreamMgr::GetInstance()->RemoveSourceFolder((folder.Path() + "/").c_str());
}

void MovementWorld::Define(const std::string& name, const std::string& xml)
{
	NDefFile file;
	file.Root = DefinitionXml(xml.c_str());
	// A failed assertion returns from this function only; the caller carries on, with the failure
	// recorded.
	ASSERT_TRUE(file.SaveCooked(folder.File(name).c_str())) << name;
}

DrivenBody* MovementWorld::Body(const std::string& components)
{
	return Build<DrivenBody>(components);
}

void MovementWorld::Apply(NEntity* body, const std::string& components)
{
	// The counter gives Body1.ndd, Body2.ndd and so on, so a later body does not overwrite an
	// earlier definition.
	const std::string name = "Body" + std::to_string(++defined) + ".ndd";
	Define(name, "<Body>" + components + "</Body>");
	NDefinitionApplicator::ApplyDefinition(body, NHashedString(name.c_str()));
}

DrivenBody* MovementWorld::Wall(const NVec3& centre, const NVec3& halfExtents, const std::string& more)
{
	return Body(Solid(centre, halfExtents) + more);
}

std::vector<std::unique_ptr<NEntity>>::iterator MovementWorld::Owned(NEntity* body)
{
	return std::find_if(bodies.begin(), bodies.end(),
	                    [body](const std::unique_ptr<NEntity>& kept) { return kept.get() == body; });
}

void MovementWorld::DeleteBody(NEntity* body)
{
	// The body must still be in the list, because erasing the end iterator is undefined.
	bodies.erase(Owned(body));
}

void MovementWorld::ReleaseBody(NEntity* body)
{
	const auto kept = Owned(body);
	// Ownership is given up before the erase, which would otherwise delete the entity.
	kept->release();
	bodies.erase(kept);
}

void MovementWorld::Step(int count)
{
	for (int i = 0; i < count; ++i)
	{
		// The clock goes on before each step, as the frame loop does it.
		game.gameTime += game.stepDelta;
		game.update_game();
	}
}

void MovementWorld::Render(float alpha)
{
	// Set before the render tick, since DrivenBody reads the fraction during it.
	game.interpolationAlpha = alpha;
	game.update_render();
}

std::string MovementWorld::Vector(const char* parent, const NVec3& v)
{
	char text[160];
	// Nine significant digits bring a float back unchanged from its text.
	snprintf(text, sizeof(text), "<%s><Vector X=\"%.9g\" Y=\"%.9g\" Z=\"%.9g\"/></%s>", parent, v.x, v.y, v.z,
	         parent);
	return text;
}

std::string MovementWorld::At(const NVec3& position)
{
	return "<Spatial>" + Vector("Position", position) + "</Spatial>";
}

std::string MovementWorld::Solid(const NVec3& position, const NVec3& halfExtents)
{
	return At(position) + Box(halfExtents, "Blocker=\"true\"");
}

std::string MovementWorld::Box(const NVec3& halfExtents, const std::string& keys, const std::string& children)
{
	return "<Collision " + keys + "><Primitive Type=\"Box\">" + Vector("Extents", halfExtents) + "</Primitive>" +
	       children + "</Collision>";
}

std::string MovementWorld::Recording(const char* event, const char* words)
{
	return std::string("<Event Name=\"") + event + "\"><Action Text=\"record " + words + "\"/></Event>";
}
