#pragma once

#include <memory>
#include <string>
#include <vector>

#include "CollisionSettings.h"
#include "DefinitionWorld.h"
#include "NLogicApplicator.h"
#include "NGameOctree.h"
#include "NVec3.h"
#include "TempFolder.h"
#include "DrivenBody.h"

// Bodies built through the engine's applicator from definitions the test writes as XML, cooked with
// the engine's writer into a folder of the test's own inside the per-user folder; an application
// object whose game step ticks them; a world collision list of the test's own; the test actions
// registered, for events to record what they saw, followed by the engine's built-in actions. The physics settings and the global hit callback
// are put back afterwards.
class MovementWorld : public DefinitionWorld
{
public:
	// Definition texts.
	static std::string Vector(const char* parent, const NVec3& v);
	// A spatial component at the position.
	static std::string At(const NVec3& position);
	// A body's components at the position with a main box of that half size that blocks others.
	static std::string Solid(const NVec3& position, const NVec3& halfExtents);
	// A collision node with a box of that half size, the keys and children given added.
	static std::string Box(const NVec3& halfExtents, const std::string& keys = "", const std::string& children = "");
	// An event whose one action records its tokens with self and other.
	static std::string Recording(const char* event, const char* words);

protected:
	MovementWorld();
	~MovementWorld() override;

	// The definition of that name: the XML's top element, whose children are the components.
	void Define(const std::string& name, const std::string& xml);
	// A body built from a definition of these components, ticked until it is deleted or the test ends.
	DrivenBody* Body(const std::string& components);
	// The same for an entity of another class, which drives its components its own way.
	template <typename T> T* Build(const std::string& components)
	{
		T* body = new T();
		bodies.emplace_back(body);
		Apply(body, components);
		return body;
	}
	// A body from the components with a main box of the given half size that blocks other shapes.
	DrivenBody* Wall(const NVec3& centre, const NVec3& halfExtents, const std::string& more = "");
	void DeleteBody(NEntity* body);
	// The body is no longer deleted with the test: whoever takes it over deletes it.
	void ReleaseBody(NEntity* body);

	// Game steps through the application's game step, each advancing the game clock by the step
	// length first, and a render tick at the fraction given.
	void Step(int count = 1);
	void Render(float alpha);

	// A binary fraction, so that positions and times add up exactly.
	static constexpr float Dt = 1.0f / 64.0f;

private:
	CollisionSettings settings;

protected:
	NGameOctree* const list = settings.list;

private:
	void Apply(NEntity* body, const std::string& components);
	std::vector<std::unique_ptr<NEntity>>::iterator Owned(NEntity* body);

	TempFolder folder;
	NUtilVector<NActionCallback> savedActions;
	int defined = 0;
	std::vector<std::unique_ptr<NEntity>> bodies;
};
