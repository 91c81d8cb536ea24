#include <string>
#include <vector>

#include "DefinitionXml.h"
#include "MovementWorld.h"
#include "NBasingComponent.h"
#include "NPusherComponent.h"

namespace
{
using SpatialComponent = MovementWorld;

const float EPSILON = 1e-4f;

void ExpectStatesEqual(const SpatialState& a, const SpatialState& b)
{
	EXPECT_EQ(a.position, b.position);
	EXPECT_EQ(a.rotation, b.rotation);
	EXPECT_EQ(a.scale, b.scale);
	EXPECT_EQ(a.velocity, b.velocity);
	EXPECT_EQ(a.acceleration, b.acceleration);
}

// A point taken as a row vector through a world matrix.
NVec3 Place(const NVec3& p, const NMat4& m)
{
	return NVec3(p.x * m.m[0] + p.y * m.m[4] + p.z * m.m[8] + m.m[12],
	             p.x * m.m[1] + p.y * m.m[5] + p.z * m.m[9] + m.m[13],
	             p.x * m.m[2] + p.y * m.m[6] + p.z * m.m[10] + m.m[14]);
}

// What the riders' callbacks saw, in order.
std::vector<std::string> moves;

void BeforeCarry(NEntity* rider, NEntity* base)
{
	moves.push_back("pre " + std::to_string(rider->GetComponent<NSpatialComponent>()->currentState.position.x) +
	                (base != nullptr ? " on base" : ""));
}

void AfterCarry(NEntity* rider, NEntity*)
{
	moves.push_back("post " + std::to_string(rider->GetComponent<NSpatialComponent>()->currentState.position.x));
}

// Callbacks that take the components of other entities away while their base carries them.
NEntity* Stripped = nullptr;

void StripAnother(NEntity*, NEntity*)
{
	Stripped->RemoveAllComponents();
}

void StripTheBase(NEntity*, NEntity* base)
{
	base->RemoveAllComponents();
}
} // namespace

TEST_F(SpatialComponent, DefinitionReplacesOnlyTheComponentsItNamesAndStartsAtRest)
{
	DrivenBody* body = Body("<Spatial>"
	                      "<Position><Vector X=\"3\" Z=\"-2\"/></Position>"
	                      "<Velocity><Vector Y=\"4\"/></Velocity>"
	                      "<Acceleration><Vector X=\"0.5\" Y=\"-8\" Z=\"1\"/></Acceleration>"
	                      "<Scale><Vector Y=\"2\"/></Scale>"
	                      "<Rotation><Vector Angle=\"1.5\"><Axis Z=\"1\"/></Vector></Rotation>"
	                      "</Spatial>");
	NSpatialComponent* spatial = body->Spatial();
	const SpatialState& state = spatial->currentState;
	EXPECT_EQ(state.position, NVec3(3, 0, -2));
	EXPECT_EQ(state.velocity, NVec3(0, 4, 0));
	EXPECT_EQ(state.acceleration, NVec3(0.5f, -8, 1));
	EXPECT_EQ(state.scale, NVec3(1, 2, 1));
	EXPECT_EQ(state.rotation, NQuat(NVec3(0, 0, 1), 1.5f));
	ExpectStatesEqual(spatial->previousState, state);
	ExpectStatesEqual(spatial->previousRenderState, state);
	ExpectStatesEqual(spatial->renderState, state);

	// A second node adds to the first; a rotation without its vector is no rotation.
	spatial->ApplyDefinitionData(DefinitionXml("<Space><Position><Vector Y=\"7\"/></Position><Rotation/></Space>"));
	EXPECT_EQ(state.position, NVec3(3, 7, -2));
	EXPECT_EQ(state.velocity, NVec3(0, 4, 0));
	EXPECT_EQ(state.rotation, NQuat());
	ExpectStatesEqual(spatial->renderState, state);

	// Restoring from saved data finds nothing of it there, and changes nothing.
	spatial->LoadFromSerialData(NDefFileNode());
	EXPECT_EQ(state.position, NVec3(3, 7, -2));
}

TEST_F(SpatialComponent, IntegrationAveragesThePreviousStepsAccelerationWithThePresentOne)
{
	DrivenBody* body = Body("<Spatial/>");
	NSpatialComponent* spatial = body->Spatial();

	Step();
	ExpectStatesEqual(spatial->previousState, spatial->currentState);
	EXPECT_EQ(spatial->currentState.position, NVec3());

	// Pulled from rest: the first step only gains half the pull in speed.
	spatial->currentState.acceleration = NVec3(0, -64, 128);
	Step();
	EXPECT_EQ(spatial->currentState.position, NVec3());
	EXPECT_EQ(spatial->currentState.velocity, NVec3(0, -0.5f, 1));
	EXPECT_EQ(spatial->previousState.velocity, NVec3());

	// From the second step on the position term uses the whole pull.
	Step();
	EXPECT_EQ(spatial->currentState.position, NVec3(0, -0.5f * Dt + 0.5f * -64 * Dt * Dt, Dt + 0.5f * 128 * Dt * Dt));
	EXPECT_EQ(spatial->currentState.velocity, NVec3(0, -1.5f, 3));
	EXPECT_EQ(spatial->previousState.position, NVec3());

	// Released, the body keeps the speed it had plus half the last pull's share.
	spatial->currentState.acceleration = NVec3();
	Step();
	EXPECT_EQ(spatial->currentState.velocity, NVec3(0, -2, 4));
}

TEST_F(SpatialComponent, ABodyThatDoesNotMoveLeavesItsQueuedPushesForItsNextMove)
{
	DrivenBody* target = Body(At(NVec3(10, 0, 0)) + Box(NVec3(1, 1, 0)));
	DrivenBody* pusher = Body("<Spatial/><Pusher CanPush=\"true\"/>");
	pusher->GetComponent<NPusherComponent>()->QueuePushAttempt(target->GetHandle(), NVec3(2, 0, 0));

	Step();
	ExpectStatesEqual(pusher->Spatial()->previousState, pusher->Spatial()->currentState);
	EXPECT_EQ(pusher->GetComponent<NPusherComponent>()->pushAttempts.count, 1u);
	EXPECT_EQ(target->Position(), NVec3(10, 0, 0));

	pusher->Velocity() = NVec3(0, 64, 0);
	Step();
	EXPECT_EQ(pusher->GetComponent<NPusherComponent>()->pushAttempts.count, 0u);
	EXPECT_EQ(target->Position(), NVec3(12, 0, 0));
}

TEST_F(SpatialComponent, RenderingInterpolatesEverythingButTheRotation)
{
	DrivenBody* body = Body("<Spatial><Scale><Vector X=\"2\"/></Scale></Spatial>");
	NSpatialComponent* spatial = body->Spatial();
	spatial->currentState.velocity = NVec3(64, 0, 0);
	spatial->currentState.acceleration = NVec3(0, 128, 0);
	Step();
	spatial->currentState.scale = NVec3(4, 1, 1);
	spatial->currentState.acceleration = NVec3(0, 256, 0);
	spatial->currentState.rotation = NQuat(NVec3(0, 0, 1), 1.0f);

	const struct
	{
		float alpha;
		NVec3 position;
		NVec3 velocity;
		NVec3 acceleration;
		NVec3 scale;
	} cases[] = {
	    {0.0f, NVec3(0, 0, 0), NVec3(64, 0, 0), NVec3(0, 128, 0), NVec3(2, 1, 1)},
	    {0.25f, NVec3(0.25f, 0, 0), NVec3(64, 0.25f, 0), NVec3(0, 160, 0), NVec3(2.5f, 1, 1)},
	    {1.0f, NVec3(1, 0, 0), NVec3(64, 1, 0), NVec3(0, 256, 0), NVec3(4, 1, 1)},
	};
	SpatialState last = spatial->renderState;
	for (const auto& c : cases)
	{
		Render(c.alpha);
		EXPECT_EQ(spatial->renderState.position, c.position) << c.alpha;
		EXPECT_EQ(spatial->renderState.velocity, c.velocity) << c.alpha;
		EXPECT_EQ(spatial->renderState.acceleration, c.acceleration) << c.alpha;
		EXPECT_EQ(spatial->renderState.scale, c.scale) << c.alpha;
		EXPECT_EQ(spatial->renderState.rotation, NQuat()) << c.alpha;
		ExpectStatesEqual(spatial->previousRenderState, last);
		last = spatial->renderState;
	}
	spatial->Init();
	EXPECT_EQ(spatial->renderState.rotation, NQuat(NVec3(0, 0, 1), 1.0f));
}

TEST_F(SpatialComponent, WorldMatricesScaleThenRotateThenPlaceTheRenderState)
{
	DrivenBody* body = Body("<Spatial>" + Vector("Position", NVec3(5, 6, 7)) + Vector("Scale", NVec3(2, 3, 4)) +
	                      "<Rotation><Vector Angle=\"1.5707963\"><Axis Z=\"1\"/></Vector></Rotation></Spatial>");
	NSpatialComponent* spatial = body->Spatial();

	// The plain matrix leaves the rotation out.
	EXPECT_EQ(Place(NVec3(1, 1, 1), spatial->GetWorldMatrix()), NVec3(7, 9, 11));
	// A quarter turn about z takes the scaled x axis to y before the injected matrix moves it.
	const NVec3 injected = Place(NVec3(1, 0, 0), spatial->GetWorldMatrixRotInj(CreateTranslationMatrix(NVec3(0, 0, 10))));
	EXPECT_NEAR(injected.x, 5, EPSILON);
	EXPECT_NEAR(injected.y, 8, EPSILON);
	EXPECT_NEAR(injected.z, 17, EPSILON);
	const NVec3 quantized = Place(NVec3(1, 0, 0), spatial->GetWorldMatrixQuantized(false, NVec3()));
	EXPECT_NEAR(quantized.x, 5, EPSILON);
	EXPECT_NEAR(quantized.y, 8, EPSILON);
}

TEST_F(SpatialComponent, QuantizedPositionsSnapInStepWithTheReference)
{
	const struct
	{
		float position;
		float reference;
		bool quantize;
		float placed;
	} cases[] = {
	    // The reference's fraction replaces the body's before rounding.
	    {10.2f, 10.7f, true, 11},
	    {10.2f, 3.1f, true, 10},
	    {-10.2f, -10.7f, true, -11},
	    // Fractions more than half a unit apart: the whole part moves towards the body's side.
	    {10.9f, 3.1f, true, 11},
	    {10.1f, 3.9f, true, 10},
	    // Without quantizing, the body's own position is rounded.
	    {10.2f, 10.7f, false, 10},
	    {10.5f, 0.0f, false, 11},
	    {-10.5f, 0.0f, false, -10},
	};
	DrivenBody* body = Body("<Spatial/>");
	NSpatialComponent* spatial = body->Spatial();
	for (const auto& c : cases)
	{
		spatial->currentState.position = NVec3(c.position, c.position, 0);
		spatial->Init();
		const NMat4 world = spatial->GetWorldMatrixQuantized(c.quantize, NVec3(c.reference, c.reference, 0));
		EXPECT_EQ(world.m[12], c.placed) << c.position << " against " << c.reference;
		EXPECT_EQ(world.m[13], c.placed) << c.position << " against " << c.reference;
	}
}

TEST_F(SpatialComponent, ABaseCarriesItsRidersHeldOnesRigidlyStandingOnesThroughTheirOwnSweeps)
{
	moves.clear();
	DrivenBody* base = Body("<Spatial/>");
	DrivenBody* held = Body(At(NVec3(0, 3, 0)));
	DrivenBody* standing = Body(At(NVec3(2, 1, 0)) + Box(NVec3(0.5f, 0.5f, 0)));
	DrivenBody* still = Body("<Spatial/>");
	// A wall that stops the standing rider half a unit on: against it the rider's centre stops at x = 2.5,
	// held the skin width in front.
	Wall(NVec3(3.5f, 1, 0), NVec3(0.5f, 4, 0));
	for (DrivenBody* body : {base, held, standing, still})
	{
		body->AddComponent<NBasingComponent>();
	}
	NBasingComponent* baseBasing = base->GetComponent<NBasingComponent>();
	baseBasing->children.push(held);
	baseBasing->children.push(standing);
	baseBasing->children.push(still);
	for (DrivenBody* body : {held, still})
	{
		NBasingComponent* holding = body->GetComponent<NBasingComponent>();
		holding->parent = base;
		holding->attached = true;
		holding->attachOffset = NVec3(0, 2, 0);
	}
	NBasingComponent* standingBasing = standing->GetComponent<NBasingComponent>();
	standingBasing->parent = base;
	standingBasing->preBaseMovedCallback = BeforeCarry;
	standingBasing->postBaseMovedCallback = AfterCarry;
	standing->Spatial()->currentState.rotation = NQuat(NVec3(0, 0, 1), 1.0f);

	base->Velocity() = NVec3(64, 0, 0);
	base->SetPriority(-1);
	Step();
	EXPECT_EQ(base->Position(), NVec3(1, 0, 0));
	// Moved with the base, then pulled a third of the way (20 per second of 1/64 s) from 3 towards 2.
	EXPECT_NEAR(held->Position().x, 1, EPSILON);
	EXPECT_NEAR(held->Position().y, 3 - 20 * Dt, EPSILON);
	// A held rider right on its base has no direction to be pulled in, and stays on it.
	EXPECT_EQ(still->Position(), NVec3(1, 0, 0));
	// The standing rider swept by the base's displacement, between its callbacks.
	EXPECT_NEAR(standing->Position().x, 2.5f - 0.015f, EPSILON);
	EXPECT_EQ(moves, (std::vector<std::string>{"pre 2.000000 on base", "post 2.485000"}));
	EXPECT_EQ(standing->Spatial()->currentState.rotation, NQuat());
}

TEST_F(SpatialComponent, CarryingPassesOverRidersAndBasesThatTheRidersCallbacksStrip)
{
	DrivenBody* base = Body("<Spatial/>");
	base->SetPriority(-1);
	NBasingComponent* carrying = base->AddComponent<NBasingComponent>();
	DrivenBody* riders[3];
	for (int i = 0; i < 3; ++i)
	{
		riders[i] = Body(At(NVec3(0, -2.0f * (i + 1), 0)) + Box(NVec3(0.5f, 0.5f, 0)));
		riders[i]->AddComponent<NBasingComponent>()->parent = base;
		carrying->children.push(riders[i]);
	}
	// The first rider's callbacks strip the second rider before its turn, then the base itself.
	Stripped = riders[1];
	riders[0]->GetComponent<NBasingComponent>()->preBaseMovedCallback = StripAnother;
	riders[0]->GetComponent<NBasingComponent>()->postBaseMovedCallback = StripTheBase;

	base->Velocity() = NVec3(64, 0, 0);
	Step();
	EXPECT_EQ(riders[0]->Position(), NVec3(1, -2, 0));
	EXPECT_EQ(riders[1]->Spatial(), nullptr);
	EXPECT_EQ(base->Spatial(), nullptr);
	// The base was gone before the third rider's turn.
	EXPECT_EQ(riders[2]->Position(), NVec3(0, -6, 0));
}

// The world's sweeps read a controller's position in place: a copy, or a component assigned
// another's state, must read its own current position, never the one it was made from.
TEST_F(SpatialComponent, AsAControllerItAnswersItsOwnCurrentPositionAfterACopyOrAnAssignment)
{
	NSpatialComponent original;
	original.currentState.position = NVec3(1.0f, 2.0f, 0.0f);
	NSpatialComponent copy(original);
	copy.currentState.position = NVec3(5.0f, 6.0f, 0.0f);
	NSpatialComponent assigned;
	assigned = original;
	assigned.currentState.position = NVec3(7.0f, 8.0f, 0.0f);
	for (NSpatialComponent* body : {&original, &copy, &assigned})
	{
		NCollisionInterfaceController& controller = *body;
		EXPECT_EQ(controller.Position(), body->currentState.position);
		EXPECT_EQ(controller.Position(), controller.GetPosition());
	}
}
