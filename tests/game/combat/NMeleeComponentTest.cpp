/*
 * Tests a melee swing as a cycle of idle, wind-up, strike and recovery. Attack starts it,
 * OverrideMoveAttempt advances its time and scales the owner's move, and Tick looks for something
 * to hit during the strike. Most tests skip the waiting by writing the phase and its elapsed time
 * directly, then check the health of targets, the hand values or the weapon's matrix. Those writes
 * come after Attack, which sets the durations and zeroes the elapsed times.
 */
#include <cmath>
#include <string>
#include <vector>

#include "NCamera.h"
#include "NCameraComponent.h"
#include "NCollisionComponent.h"
#include "NCollisionSphere.h"
#include "NHealthComponent.h"
#include "NMeleeComponent.h"
#include "NShaderParamMapping.h"
#include "NShieldComponent.h"
#include "SoundWorld.h"

namespace
{
const float Pi = 3.14159265f;
// The strike's progress at which the swing passes straight ahead at full reach: 0.5^(4/3).
const float FullReach = 0.39685026f;

bool Blocks(NCollisionInterface*, NCollisionInterface*)
{
	return true;
}

// An attacker at the origin facing +x, with the "Throw" sound loaded; targets carry a sphere
// primitive, since spheres never meet boxes.
class MeleeStrike : public SoundWorld
{
protected:
	MeleeStrike()
	{
		LoadSounds({"Throw"});
		attacker = Body(At(NVec3()) + "<Melee/>");
		melee = attacker->GetComponent<NMeleeComponent>();
	}

	// A target with health and a blocking sphere of radius 0.1 at the position.
	DrivenBody* Target(const NVec3& position, const std::string& more = "")
	{
		DrivenBody* target = Body(At(position) + "<Collision/><Health/>" + more);
		auto* sphere = new NCollisionSphere();
		sphere->radius = 0.1f;
		// The sphere takes its placement from the target's spatial node, so moving or turning the
		// body carries the shape along.
		sphere->SetController(target->Spatial());
		sphere->SetBlocksCallback(Blocks);
		target->Collision()->AddPrimitive(sphere, NHashedString("Body"));
		return target;
	}
	static int Health(NEntity* target) { return target->GetComponent<NHealthComponent>()->health; }

	// The strike, that far through.
	void StrikeAt(float t)
	{
		// From idle this fills in the phase durations. During a swing it is refused, but the
		// durations are already there and the two writes below still place the strike, so the
		// helper can be called repeatedly.
		melee->Attack();
		melee->swingPhase = NMeleeComponent::Phase_Strike;
		melee->phaseElapsed[NMeleeComponent::Phase_Strike] = t * 0.125f;
	}

	// The point as a row vector through the matrix.
	static NVec3 Through(const NVec3& p, const NMat4& m)
	{
		// Row vectors put the translation in elements 12 to 14, and a matrix applied later stands
		// on the right of a product.
		const float* e = m.m;
		return NVec3(p.x * e[0] + p.y * e[4] + p.z * e[8] + e[12],
		             p.x * e[1] + p.y * e[5] + p.z * e[9] + e[13],
		             p.x * e[2] + p.y * e[6] + p.z * e[10] + e[14]);
	}

	DrivenBody* attacker = nullptr;
	NMeleeComponent* melee = nullptr;
};

void ExpectNear(const NVec3& a, const NVec3& b, float tolerance, const char* what)
{
	EXPECT_NEAR(a.x, b.x, tolerance) << what;
	EXPECT_NEAR(a.y, b.y, tolerance) << what;
	EXPECT_NEAR(a.z, b.z, tolerance) << what;
}
} // namespace

TEST_F(MeleeStrike, ASwingRunsItsThreePhasesOnlyThroughTheMoveAttemptOneBoundaryACall)
{
	NVec3 move(2.0f, 1.0f, 0.0f);
	melee->OverrideMoveAttempt(0.5f, move);
	EXPECT_EQ(move, NVec3(2.0f, 1.0f, 0.0f)) << "idle";

	melee->Attack();
	EXPECT_EQ(melee->swingPhase, 1);
	const float durations[4] = {0.0f, 0.05f, 0.125f, 0.1f};
	for (int i = 0; i < 4; ++i)
	{
		EXPECT_EQ(melee->phaseDuration[i], durations[i]) << i;
		EXPECT_EQ(melee->phaseElapsed[i], 0.0f) << i;
	}
	// Each row holds the state after one call. The first enters the strike and plays the sound,
	// the second enters recovery with the move still held at zero, and the third returns to idle
	// and lets the move through whole.
	const struct
	{
		int phase;
		NVec3 move;
		size_t throws;
	} calls[] = {{2, NVec3(), 1}, {3, NVec3(), 0}, {0, NVec3(2.0f, 1.0f, 0.0f), 0}};
	for (const auto& call : calls)
	{
		move = NVec3(2.0f, 1.0f, 0.0f);
		Later();
		// 0.2 s is longer than wind-up and strike together (0.175 s), yet a call may only move on
		// by one phase; otherwise a long frame could jump over the strike and never hit.
		melee->OverrideMoveAttempt(0.2f, move);
		melee->Attack(); // refused while the swing lasts; the last call ends it, so this starts one
		EXPECT_EQ(move, call.move) << call.phase;
		const std::vector<Voice> heard = NewVoices();
		ASSERT_EQ(heard.size(), call.throws) << call.phase;
		if (call.throws == 1)
		{
			EXPECT_EQ(heard[0].name, "Throw");
			EXPECT_FLOAT_EQ(heard[0].volume, 0.45f);
		}
		// The last row is left out because the Attack just above has already begun a new swing, so
		// the phase reads 1 instead of 0.
		if (call.phase != 0)
		{
			EXPECT_EQ(melee->swingPhase, call.phase);
		}
	}
	EXPECT_EQ(melee->swingPhase, 1) << "a swing restarts only from idle";
}

TEST_F(MeleeStrike, TheMoveFadesOutOverTheWindUpAndBackInOverTheRecovery)
{
	// The factor is 1 - elapsed / 0.05 in the wind-up, 0 in the strike and elapsed / 0.1 in the
	// recovery, so 0.025 s gives 0.5 in the first and 0.25 in the last.
	const struct
	{
		int phase;
		float elapsed;
		float factor;
	} cases[] = {
	    {1, 0.025f, 0.5f}, {1, 0.05f, 0.0f}, {2, 0.0625f, 0.0f}, {3, 0.025f, 0.25f}, {3, 0.075f, 0.75f}};
	for (const auto& c : cases)
	{
		// Attack is refused outside idle, and without its reset the time of the previous row would
		// add to this one.
		melee->swingPhase = 0;
		melee->Attack();
		melee->swingPhase = c.phase;
		NVec3 move(4.0f, -2.0f, 1.0f);
		// Just short of the phase's end, so no boundary is crossed.
		melee->OverrideMoveAttempt(c.elapsed - (c.elapsed >= melee->phaseDuration[c.phase] ? 1e-4f : 0.0f),
		                           move);
		// Stopping 1e-4 s short of 0.05 leaves a factor of 0.002, hence 0.008 of the 4 along x,
		// which the tolerance of 0.01 has to admit.
		ExpectNear(move, NVec3(4.0f, -2.0f, 1.0f) * c.factor, 1e-2f, "fade");
	}
}

TEST_F(MeleeStrike, TheStrikeSweepsAnArcFromLeftToRightReachingFurthestStraightAhead)
{
	const float start = 0.3f * Pi;
	// Targets have a radius of 0.1, so a hit at 3.85 and a miss at 3.95 put the outer edge of the
	// swing between about 3.75 and 3.85. The side targets stand near (0.62, 0.85) and its mirror
	// image; testing both at each end fixes the direction of the sweep.
	const struct
	{
		const char* what;
		float t;
		NVec3 target;
		bool hit;
	} cases[] = {
	    {"start, 54 degrees counter-clockwise", 0.0f,
	     NVec3(1.05f * std::cos(start), 1.05f * std::sin(start), 0.0f), true},
	    {"start, not clockwise", 0.0f, NVec3(1.05f * std::cos(start), -1.05f * std::sin(start), 0.0f), false},
	    {"full reach ahead", FullReach, NVec3(3.85f, 0.0f, 0.0f), true},
	    {"not beyond full reach", FullReach, NVec3(3.95f, 0.0f, 0.0f), false},
	    {"end, 54 degrees clockwise", 1.0f, NVec3(1.05f * std::cos(start), -1.05f * std::sin(start), 0.0f),
	     true},
	    {"end, not counter-clockwise", 1.0f, NVec3(1.05f * std::cos(start), 1.05f * std::sin(start), 0.0f),
	     false},
	};
	for (const auto& c : cases)
	{
		DrivenBody* target = Target(c.target);
		melee->swingPhase = 0;
		StrikeAt(c.t);
		// A tick of zero length still makes the hit test, and the swing stays where StrikeAt put
		// it.
		melee->Tick(0.0f);
		EXPECT_EQ(Health(target), c.hit ? 2 : 3) << c.what;
		// Left in place, this target could stop the blow meant for a later row.
		DeleteBody(target);
	}
}

TEST_F(MeleeStrike, TheOwnersRotationTurnsTheArcAndOnlyTheStrikeHits)
{
	// Turned a quarter turn about +z, the attacker reaches along +y.
	attacker->Spatial()->currentState.rotation = NQuat(NVec3(0.0f, 0.0f, 1.0f), 0.5f * Pi);
	DrivenBody* ahead = Target(NVec3(0.0f, 3.5f, 0.0f));
	for (int phase : {0, 1, 3})
	{
		StrikeAt(FullReach);
		// The strike's elapsed time stays at full reach, so the phase alone must keep the blow
		// from landing.
		melee->swingPhase = phase;
		melee->Tick(0.0f);
		EXPECT_EQ(Health(ahead), 3) << phase;
	}
	StrikeAt(FullReach);
	melee->Tick(0.0f);
	EXPECT_EQ(Health(ahead), 2);
}

TEST_F(MeleeStrike, AShieldFacingTheAttackerTurnsTheBlowAndAFirstShapeWithoutHealthTakesIt)
{
	// The shield faces along the target's z axis, turned here to point back at the attacker.
	DrivenBody* shielded = Target(NVec3(2.0f, 0.0f, 0.0f), "<Shield/>");
	// A turn of -90 degrees about y takes the z axis to (-1, 0, 0), which from x = 2 points at the
	// origin.
	shielded->Spatial()->currentState.rotation = NQuat(NVec3(0.0f, 1.0f, 0.0f), -0.5f * Pi);
	NShieldComponent* shield = shielded->GetComponent<NShieldComponent>();
	shield->SetShielded(true);
	StrikeAt(FullReach);
	melee->Tick(0.0f);
	EXPECT_EQ(Health(shielded), 3);

	shield->SetShielded(false);
	// The strike is still at full reach, so lowering the shield is the only change between the two
	// ticks.
	melee->Tick(0.0f);
	EXPECT_EQ(Health(shielded), 2);
	DeleteBody(shielded);

	// The post has no health component and stands at 2, in front of the target at 3, which is
	// itself within reach.
	DrivenBody* post = Body(At(NVec3(2.0f, 0.0f, 0.0f)) + "<Collision/>");
	auto* sphere = new NCollisionSphere();
	sphere->radius = 0.5f;
	sphere->SetController(post->Spatial());
	sphere->SetBlocksCallback(Blocks);
	post->Collision()->AddPrimitive(sphere, NHashedString("Body"));
	DrivenBody* behind = Target(NVec3(3.0f, 0.0f, 0.0f));
	melee->Tick(0.0f);
	EXPECT_EQ(Health(behind), 3) << "only the first thing met is looked at";
}

TEST_F(MeleeStrike, HandValuesFollowThePhases)
{
	// Starting values that no idle result matches show which outputs are written: progress and
	// weight become 0, while swing keeps its 7.
	float swing = 7.0f;
	float progress = -1.0f;
	float weight = -1.0f;
	melee->SetHandVars(swing, progress, weight);
	EXPECT_EQ(swing, 7.0f);
	EXPECT_EQ(progress, 0.0f) << "idle: 0/0 reads as 0";
	EXPECT_EQ(weight, 0.0f);

	// Progress is elapsed time over the phase's duration, such as 0.025 / 0.1 = 0.25 in recovery.
	// The weight there is 1 - 0.25 = 0.75, and it is full in the strike.
	const struct
	{
		int phase;
		float elapsed;
		float swing, progress, weight;
	} cases[] = {
	    {1, 0.025f, -0.5f, 0.5f, 0.5f}, {2, 0.0625f, 0.0f, 0.5f, 1.0f}, {3, 0.025f, 0.75f, 0.25f, 0.75f}};
	for (const auto& c : cases)
	{
		melee->swingPhase = 0;
		melee->Attack();
		melee->swingPhase = c.phase;
		melee->phaseElapsed[c.phase] = c.elapsed;
		melee->SetHandVars(swing, progress, weight);
		EXPECT_NEAR(swing, c.swing, 1e-5f) << c.phase;
		EXPECT_NEAR(progress, c.progress, 1e-5f) << c.phase;
		EXPECT_NEAR(weight, c.weight, 1e-5f) << c.phase;
	}
}

TEST_F(MeleeStrike, TheWeaponFollowsTheArcInTheStrikeAndCollapsesOutsideIt)
{
	// Only the render state moves; the current state stays at the origin, so the matrix must
	// follow the position that is drawn.
	attacker->Spatial()->renderState.position = NVec3(10.0f, 5.0f, 0.0f);
	StrikeAt(FullReach);
	// The weapon's root lies on the owner; its tip two stretched units further out.
	ExpectNear(Through(NVec3(), melee->GetWorldMat()), NVec3(13.0f, 5.0f, 0.0f), 1e-3f, "root at full reach");
	ExpectNear(Through(NVec3(1.0f, 0.0f, 0.0f), melee->GetWorldMat()), NVec3(15.0f, 5.0f, 0.0f), 1e-3f,
	           "tip");

	StrikeAt(0.0f);
	const NVec3 root = Through(NVec3(), melee->GetWorldMat());
	EXPECT_GT(root.y, 5.0f) << "the strike starts on the left, as the hit test does";

	for (int phase : {0, 1, 3})
	{
		melee->swingPhase = phase;
		const NMat4 world = melee->GetWorldMat();
		// Two different points landing on the same spot show that the matrix has shrunk the weapon
		// to nothing, wherever that spot is.
		ExpectNear(Through(NVec3(), world), Through(NVec3(5.0f, -3.0f, 2.0f), world), 1e-5f, "collapsed");
	}
}

TEST_F(MeleeStrike, WithoutASpatialComponentNothingIsSweptOrPlaced)
{
	DrivenBody* bare = Body("<Melee/>");
	NMeleeComponent* lone = bare->GetComponent<NMeleeComponent>();
	DrivenBody* target = Target(NVec3(1.0f, 0.0f, 0.0f));
	// The strike's elapsed time is left at the 0 Attack gives it, which is why the matrix below is
	// that of the strike's start.
	lone->Attack();
	lone->swingPhase = NMeleeComponent::Phase_Strike;
	lone->Tick(0.0f);
	EXPECT_EQ(Health(target), 3);
	// Placed at the origin, unturned, unscaled: at the strike's start the root lies 1.7 out, 54
	// degrees to the left.
	const float start = 0.3f * Pi;
	ExpectNear(Through(NVec3(), lone->GetWorldMat()),
	           NVec3(1.7f * std::cos(start), 1.7f * std::sin(start), 0.0f), 1e-4f, "placed at the origin");
}

namespace
{
// Keeps the matrix the component hands over; no pass is named, so nothing goes to GL.
struct KeptMatrix : NShaderParamMapping
{
	explicit KeptMatrix(const char* uniform) : NShaderParamMapping(uniform, nullptr, ESPT_MATRIX, 1) {}
	void SetMatrixValue(const NMat4& value) override
	{
		matrix = value;
		set = true;
	}
	NMat4 matrix;
	// Tells a refused parameter from one that was handed a matrix.
	bool set = false;
};
} // namespace

TEST_F(MeleeStrike, TheWeaponsWvpMatIsItsWorldMatrixThroughTheUnshakenCamera)
{
	StrikeAt(FullReach);
	KeptMatrix wvp("wvpMat");
	// Without a camera component the world matrix alone.
	EXPECT_TRUE(melee->SetParam(&wvp, gNullStr, nullptr));
	EXPECT_EQ(wvp.matrix, melee->GetWorldMat());

	DrivenBody* viewer = Body(At(NVec3()) + "<Melee/><Camera/>");
	NCamera camera;
	camera.setPos(NVec3(0.0f, -4.0f, 3.0f));
	viewer->GetComponent<NCameraComponent>()->camera = &camera;
	NMeleeComponent* held = viewer->GetComponent<NMeleeComponent>();
	held->Attack();
	// Outside the strike the world matrix collapses, which would leave little to compare.
	held->swingPhase = NMeleeComponent::Phase_Strike;
	NCameraComponent::Shake.amount = 4.0f;
	NCameraComponent::Shake.offset = NVec3(1.0f, 1.0f, 0.0f);
	KeptMatrix shown("wvpMat");
	EXPECT_TRUE(held->SetParam(&shown, gNullStr, nullptr));
	// The shake is static and shared by all camera components, so it is reset before the checks
	// and cannot reach later tests.
	NCameraComponent::Shake = NCameraShake();
	// World comes first and view-projection second, as row vectors require, and the shake set
	// above must leave no trace in the product.
	EXPECT_EQ(shown.matrix, held->GetWorldMat() * camera.getViewProjMatrix());

	KeptMatrix other("texMat");
	EXPECT_FALSE(held->SetParam(&other, gNullStr, nullptr));
	EXPECT_FALSE(other.set);
}
