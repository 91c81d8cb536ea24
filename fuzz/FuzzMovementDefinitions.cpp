// libFuzzer target: any XML text read as entity definitions (each top-level child one entity, its
// children the components through the engine's creation tags) must build, switch collision, step
// (bodies with platformer physics in the generic actor's call order), sweep, land, push, render and
// delete without fault, also when the entities' events strip entities of their components or run the
// built-in actions ("collision" and "initphysics" among them) from inside the moves and overlap
// reports.

#include <cstdint>
#include <memory>
#include <vector>

#include "FuzzDefinitions.h"
#include "NBaseGame.h"
#include "NCollisionComponent.h"
#include "NDefaultActionCallbacks.h"
#include "NDefaultCreationCallbacks.h"
#include "NDefinitionApplicator.h"
#include "NEntity.h"
#include "NLogicApplicator.h"
#include "NLogicCore.h"
#include "NPhysicsComponent.h"
#include "NSpatialComponent.h"

namespace
{
const float Step = 1.0f / 64.0f;

// "strip" takes every component from self's entity.
bool Strip(const NHashedString& name, const NUtilVector<NString>&, NHandle self, NHandle)
{
	static const NHashedString StripName("strip");
	NEntity* entity = NLogicCore::GetEntityFromHandle(self);
	if (name != StripName || entity == nullptr)
	{
		return false;
	}
	entity->RemoveAllComponents();
	return true;
}

bool Prepare()
{
	static NBaseGame game;
	game.stepDelta = Step;
	NCore::Instance = &game;
	NString::SeedStandardSymbols();
	NDefinitionApplicator::AddCreationCallback(NDefaultCreationCallbacks::DefaultCreation);
	NLogicApplicator::AddActionCallback(Strip);
	NLogicApplicator::AddActionCallback(NDefaultActionCallbacks::DefaultAction);
	return true;
}

// The generic actor's game step of a body with physics; a plain integration of any other. Each
// component is looked up afresh after the move, whose events may have stripped it.
void CalculateStep(NEntity* entity)
{
	if (NPhysicsComponent* physics = entity->GetComponent<NPhysicsComponent>())
	{
		physics->Function1_NeedsName(false);
		physics->Function1_5_LOL_NonSentient();
		physics->Function2_NeedsName(false);
	}
}

void CommitStep(NEntity* entity)
{
	NPhysicsComponent* physics = entity->GetComponent<NPhysicsComponent>();
	if (physics == nullptr)
	{
		if (NSpatialComponent* spatial = entity->GetComponent<NSpatialComponent>())
		{
			spatial->Integrate(Step);
		}
		return;
	}
	physics->Function3_Commit_Upkeep(Step);
	physics->Function3_5_Integrate(Step);
	if ((physics = entity->GetComponent<NPhysicsComponent>()) != nullptr)
	{
		physics->Function4_Apply_Terminal_Velocity();
		physics->Function5_TickGracePeriods(Step);
	}
}

// Each live entity's spatial component, looked up afresh since events may have stripped it.
template <class Visit> void ForEachSpatial(std::vector<std::unique_ptr<NEntity>>& entities, Visit visit)
{
	for (std::unique_ptr<NEntity>& entity : entities)
	{
		if (NSpatialComponent* spatial = entity->GetComponent<NSpatialComponent>())
		{
			visit(spatial);
		}
	}
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
	static const bool Ready = Prepare();
	(void)Ready;
	const NDefFileNode root = FuzzDefinitions::Parse(reinterpret_cast<const char*>(data), size);

	std::vector<std::unique_ptr<NEntity>> entities;
	for (const NDefFileNode& definition : root.Children)
	{
		entities.push_back(std::make_unique<NEntity>());
		FuzzDefinitions::Apply(entities.back().get(), definition);
	}
	for (std::unique_ptr<NEntity>& entity : entities)
	{
		if (NCollisionComponent* collision = entity->GetComponent<NCollisionComponent>())
		{
			collision->SetCollision(true);
		}
	}
	for (int step = 0; step < 4; ++step)
	{
		for (std::unique_ptr<NEntity>& entity : entities)
		{
			CalculateStep(entity.get());
		}
		for (std::unique_ptr<NEntity>& entity : entities)
		{
			CommitStep(entity.get());
		}
		ForEachSpatial(entities,
		               [](NSpatialComponent* spatial)
		               {
			               spatial->Interpolate(0.5f);
			               spatial->GetWorldMatrixQuantized(true, NVec3(0.25f, 0.75f, 0));
		               });
		NLogicCore::RunDeferredActions();
	}
	return 0;
}
