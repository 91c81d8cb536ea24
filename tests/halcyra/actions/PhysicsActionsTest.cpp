#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "GameScriptWorld.h"
#include "HalcyraActionCallbacks.h"
#include "NCameraComponent.h"
#include "NLogicCore.h"
#include "NPhysicsGlobals.h"
#include "NSpatialComponent.h"
#include "NTickableBase.h"

namespace
{
const NVec3 SideViewUp(0.0f, -1.0f, 0.0f);
const NVec3 OverworldUp(0.0f, 0.0f, 1.0f);
const NVec3 StartVelocity(7.0f, 8.0f, 9.0f);
const NVec3 StartAcceleration(1.0f, 2.0f, 3.0f);

std::string Text(NVec3 v)
{
	char text[96];
	// Adding 0 makes a negative zero (a product with the up vector) read as 0.
	snprintf(text, sizeof(text), "(%g, %g, %g)", v.x + 0.0f, v.y + 0.0f, v.z + 0.0f);
	return text;
}

class PhysicsActions : public GameScriptWorld
{
protected:
	~PhysicsActions() override { NPhysicsGlobals::WorldUp = savedUp; }

	// A body in motion whose previous and render copies lag behind its state.
	NSpatialComponent* MovingBody()
	{
		NSpatialComponent* body = Body();
		body->currentState.position = NVec3(5.0f, 5.0f, 0.0f);
		body->currentState.velocity = StartVelocity;
		body->currentState.acceleration = StartAcceleration;
		return body;
	}

	// The handler alone, with tokens as given, for numbers the tokenizer would split.
	static void Run(std::initializer_list<const char*> words, NHandle self)
	{
		NUtilVector<NString> tokens;
		for (const char* word : words)
			tokens.push(NString(word));
		HalcyraActionCallbacks::ExtendedAction(NHashedString(tokens[0].GetText()), tokens, self, NHandle());
	}

	NVec3 savedUp = NPhysicsGlobals::WorldUp;
};

// Each line runs through the logic core for the moving body as self. A line that writes settles the
// body: its previous and render copies take the new state, so the next step starts at rest.
TEST_F(PhysicsActions, MotionLinesWriteTheNamedBodyOrNothing)
{
	const struct
	{
		const char* line;
		NVec3 up;
		NVec3 velocity;
		NVec3 acceleration;
	} cases[] = {
	    {"setvel Self 100 -50", SideViewUp, NVec3(100.0f, -50.0f, 0.0f), StartAcceleration},
	    {"SetVel self -1.5 .25", SideViewUp, NVec3(-1.5f, 0.25f, 0.0f), StartAcceleration},
	    {"SETVEL Context 3 4", SideViewUp, NVec3(3.0f, 4.0f, 0.0f), StartAcceleration},
	    {"setvel Self fast 4", SideViewUp, NVec3(0.0f, 4.0f, 0.0f), StartAcceleration},
	    {"setacc Self -3 4", SideViewUp, StartVelocity, NVec3(-3.0f, 4.0f, 0.0f)},
	    {"killvel Self", SideViewUp, NVec3(), StartAcceleration},
	    {"setgrav Self 300", SideViewUp, StartVelocity, NVec3(0.0f, 300.0f, 0.0f)},
	    {"setgrav Self 10", OverworldUp, StartVelocity, NVec3(0.0f, 0.0f, -10.0f)},
	    {"setgrav Self -20 extra", SideViewUp, StartVelocity, NVec3(0.0f, -20.0f, 0.0f)},
	    // Too few or too many arguments.
	    {"setvel Self 100", SideViewUp, StartVelocity, StartAcceleration},
	    {"setvel Self 100 -50 3", SideViewUp, StartVelocity, StartAcceleration},
	    {"setacc Self 4", SideViewUp, StartVelocity, StartAcceleration},
	    {"setacc Self 1 2 3", SideViewUp, StartVelocity, StartAcceleration},
	    {"killvel", SideViewUp, StartVelocity, StartAcceleration},
	    {"setgrav Self", SideViewUp, StartVelocity, StartAcceleration},
	    // Tokens that name no body here.
	    {"setvel World 1 2", SideViewUp, StartVelocity, StartAcceleration},
	    {"setvel Other 1 2", SideViewUp, StartVelocity, StartAcceleration},
	    {"setvel Player 1 2", SideViewUp, StartVelocity, StartAcceleration},
	    {"killvel Somebody", SideViewUp, StartVelocity, StartAcceleration},
	    // Numbers that are not finite.
	    {"setvel Self nan 2", SideViewUp, StartVelocity, StartAcceleration},
	    {"setvel Self 1 inf", SideViewUp, StartVelocity, StartAcceleration},
	    {"setacc Self -inf 0", SideViewUp, StartVelocity, StartAcceleration},
	    {"setgrav Self NAN", SideViewUp, StartVelocity, StartAcceleration},
	    // Neither table's action.
	    {"wobble Self 1 2", SideViewUp, StartVelocity, StartAcceleration},
	};
	for (const auto& c : cases)
	{
		NPhysicsGlobals::WorldUp = c.up;
		NSpatialComponent* body = MovingBody();
		NLogicCore::Action(NString(c.line), body->owner->GetHandle(), NHandle());
		const SpatialState& state = body->currentState;
		EXPECT_EQ(Text(state.velocity), Text(c.velocity)) << c.line;
		EXPECT_EQ(Text(state.acceleration), Text(c.acceleration)) << c.line;
		const bool wrote = !(c.velocity == StartVelocity && c.acceleration == StartAcceleration);
		for (const SpatialState* copy : {&body->previousState, &body->renderState, &body->previousRenderState})
		{
			EXPECT_EQ(copy->position == state.position, wrote) << c.line;
			if (wrote)
			{
				EXPECT_EQ(Text(copy->velocity) + Text(copy->acceleration),
				          Text(state.velocity) + Text(state.acceleration))
				    << c.line;
			}
		}
	}
}

// Entity tokens pick the body: "Other" is the event's other entity, self stays as it was.
TEST_F(PhysicsActions, TheOtherTokenMovesTheOtherEntity)
{
	NSpatialComponent* self = MovingBody();
	NSpatialComponent* other = MovingBody();
	NLogicCore::Action(NString("setvel Other 6 -6"), self->owner->GetHandle(), other->owner->GetHandle());
	EXPECT_EQ(Text(other->currentState.velocity), Text(NVec3(6.0f, -6.0f, 0.0f)));
	EXPECT_EQ(Text(self->currentState.velocity), Text(StartVelocity));
}

// 1e40 is no float: read as one the speed or gravity would be infinite.
TEST_F(PhysicsActions, NumbersBeyondAFloatChangeNothing)
{
	NPhysicsGlobals::WorldUp = SideViewUp;
	NSpatialComponent* body = MovingBody();
	const NHandle self = body->owner->GetHandle();
	Run({"setvel", "Self", "1e40", "0"}, self);
	Run({"setacc", "Self", "0", "-1e40"}, self);
	Run({"setgrav", "Self", "1e40"}, self);
	EXPECT_EQ(Text(body->currentState.velocity), Text(StartVelocity));
	EXPECT_EQ(Text(body->currentState.acceleration), Text(StartAcceleration));
	Run({"setvel", "Self", "1e30", "0"}, self);
	EXPECT_EQ(body->currentState.velocity.x, 1e30f) << "large but finite";
}

// Every name of the game's table is taken, in any case, even when its handler finds nothing to act
// on; other names are left to whoever comes next.
TEST_F(PhysicsActions, EveryGameActionNameIsTakenAndNoOther)
{
	const char* const names[] = {"teleport", "powerup", "groupset", "groupget", "playsound", "playfx",
	                             "initnpc", "shake", "setgrav", "killvel", "setvel", "setacc",
	                             "fakedelete", "reprop", "trypop", "rejump", "checkach", "speedrun",
	                             "caffeinate", "fullmaphack", "touchmap", "mapfixprep",
	                             "invalidatemaphelper", "speedruncommit", "showleaderboard",
	                             "restartcourse", "setleadingscale", "clearleaderboardghost", "resetspeedrun"};
	const NUtilVector<NString> none;
	for (const char* name : names)
	{
		std::string upper(name);
		for (char& c : upper)
			c = (char)toupper(c);
		EXPECT_TRUE(HalcyraActionCallbacks::ExtendedAction(NHashedString(name), none, NHandle(), NHandle())) << name;
		EXPECT_TRUE(HalcyraActionCallbacks::ExtendedAction(NHashedString(upper.c_str()), none, NHandle(), NHandle()))
		    << upper;
	}
	for (const char* name : {"add", "teleports", "shak", "wobble", "Player"})
		EXPECT_FALSE(HalcyraActionCallbacks::ExtendedAction(NHashedString(name), none, NHandle(), NHandle())) << name;
}

class ShakeActions : public PhysicsActions
{
protected:
	ShakeActions()
	{
		saved = NCameraComponent::Shake;
		NCameraComponent::Shake = Calm();
	}
	~ShakeActions() override { NCameraComponent::Shake = saved; }

	// A record at rest whose time and direction a kick must keep.
	static NCameraShake Calm()
	{
		NCameraShake shake;
		shake.lastUpdate = 0.75f;
		shake.offset = NVec3(0.25f, 0.5f, 0.0f);
		return shake;
	}

	// An entity with a camera component, moving in the plane, and a body when velocity is given.
	NEntity* Camera(const NVec3* velocity)
	{
		NEntity* entity = Entity();
		entity->AddComponent<NCameraComponent>();
		if (velocity)
			entity->AddComponent<NSpatialComponent>()->currentState.velocity = *velocity;
		return entity;
	}

	NCameraShake saved;
};

// A kick sets strength, decay and the update interval of 1/24 s, and keeps the record's time and
// direction; it needs a camera component on the acting entity, finite numbers and, for "impact", a
// planar speed of 128 px/s.
TEST_F(ShakeActions, AKickNeedsACameraAndForAnImpactSpeed)
{
	const NVec3 still;
	const NVec3 slow(127.0f, 0.0f, 500.0f);
	const NVec3 justFast(128.0f, 0.0f, 0.0f);
	const NVec3 diagonal(-100.0f, 100.0f, 0.0f);
	const struct
	{
		const char* line;
		bool camera;
		const NVec3* velocity;
		float amount;
		float decay;
	} cases[] = {
	    {"shake 8 2", true, nullptr, 8.0f, 2.0f},
	    {"Shake 8 2", true, &still, 8.0f, 2.0f},
	    {"shake 8 2 impact", true, &diagonal, 8.0f, 2.0f},
	    {"shake 8 2 IMPACT", true, &justFast, 8.0f, 2.0f},
	    {"shake 6 1.5 impact", true, nullptr, 6.0f, 1.5f},
	    {"shake 8 2 softly", true, &still, 8.0f, 2.0f},
	    {"shake 8 2 impact", true, &still, 0.0f, 3.0f},
	    {"shake 8 2 Impact", true, &slow, 0.0f, 3.0f},
	    {"shake 8 2", false, &still, 0.0f, 3.0f},
	    {"shake 8", true, nullptr, 0.0f, 3.0f},
	    {"shake nan 2", true, nullptr, 0.0f, 3.0f},
	    {"shake 8 inf", true, nullptr, 0.0f, 3.0f},
	    {"shake -inf 2", true, nullptr, 0.0f, 3.0f},
	};
	for (const auto& c : cases)
	{
		NCameraComponent::Shake = Calm();
		NEntity* entity = c.camera ? Camera(c.velocity) : Entity();
		if (!c.camera && c.velocity)
			entity->AddComponent<NSpatialComponent>()->currentState.velocity = *c.velocity;
		NLogicCore::Action(NString(c.line), entity->GetHandle(), NHandle());
		const NCameraShake& shake = NCameraComponent::Shake;
		EXPECT_EQ(shake.amount, c.amount) << c.line;
		EXPECT_EQ(shake.decay, c.decay) << c.line;
		EXPECT_EQ(shake.interval, c.amount > 0.0f ? 0.041666668f : 0.0f) << c.line;
		EXPECT_EQ(shake.lastUpdate, 0.75f) << c.line;
		EXPECT_EQ(Text(shake.offset), Text(NVec3(0.25f, 0.5f, 0.0f))) << c.line;
	}
}

// The camera's next update, an eighth of a second later, takes 3 x 0.125 of the kick away: a strength
// of 0.4 falls below 0.5 and ends, one of 8 goes on in a new direction from the seeded generator.
TEST_F(ShakeActions, TheCamerasNextUpdateEndsAKickTooWeakToSee)
{
	const struct
	{
		const char* line;
		float after;
	} cases[] = {{"shake 0.4 3", 0.0f}, {"shake 8 3", 5.0f}};
	for (const auto& c : cases)
	{
		NCameraComponent::Shake = Calm();
		NCameraComponent::Shake.lastUpdate = 0.875f;
		NEntity* entity = Camera(nullptr);
		NLogicCore::Action(NString(c.line), entity->GetHandle(), NHandle());
		srand(17);
		game.gameTime = 0.875f + 0.125f;
		entity->GetComponent<NCameraComponent>()->Tick_CommitUpdate(0.125f, NTickGroup_Game);
		const NCameraShake& shake = NCameraComponent::Shake;
		EXPECT_EQ(shake.amount, c.after) << c.line;
		EXPECT_EQ(shake.lastUpdate, 1.0f) << c.line;
		EXPECT_NEAR(shake.offset.x * shake.offset.x + shake.offset.y * shake.offset.y, 1.0f, 1e-3f) << c.line;
	}
}
} // namespace
