#pragma once

#include "NCollisionInterfaceController.h"
#include "NCollisionResult.h"
#include "NMat4.h"
#include "NSerialComponent.h"
#include "NUtilVector.h"
#include "SpatialState.h"

class NEntity;

// An entity's place in the world and its motion, kept in four copies: the simulated state, the
// state at the start of the latest game step, and the render state with its previous copy, so that
// fixed game steps render smoothly. The owner drives it: Integrate in its game step's commit phase,
// Interpolate in its render tick. It is also the controller that places the entity's collision
// shapes. Its state is never saved.
class NSpatialComponent : public NSerialComponent, public NCollisionInterfaceController
{
	NRTTI_DECLARE(NSpatialComponent, NSerialComponent)

public:
	NSpatialComponent();

	// Called for every hit of a swept move with the owner entity.
	typedef void (*CollisionCallback)(NEntity* owner, const NCollisionResult& hit);
	// Called after every hit of every swept move with the moving entity and the entity it hit.
	typedef void (*GlobalCallback)(NEntity* mover, NEntity* hit);

	// Events; then "Position", "Velocity", "Acceleration" and "Scale" replace the components their
	// "Vector" child names, and "Rotation" the whole rotation; then Init.
	void ApplyDefinitionData(const NDefFileNode& node) override;
	NHashedString GetSerialDataTag() override;
	void CollateSerialData(NDefFileNode& node) override;
	virtual void SetCollisionCallback(CollisionCallback callback);
	virtual CollisionCallback GetCollisionCallback();

	// The controller of the entity's shapes: the current state, and this component as owner. The
	// two adjustments are the physics component's, when the entity has one. The position is the
	// current state's, which the world sweeps read in place.
	NVec3 GetPosition() final;
	NQuat GetRotation() override;
	NVec3 GetScale() override;
	NRTTIBase* GetCollisionOwner() override;
	void OverrideCollisionResult(NCollisionResult& result) override;
	void OverrideSlideAlphas(float& horizontal, float& vertical, bool fromSweptMove) override;

	// Makes the current state every other copy, so that the next step and frame start at rest.
	// Whoever places a body or changes its motion outside the game step calls it afterwards; a hit
	// callback that does so ends the body's swept move where it placed the body.
	void Init();
	// One game step: a velocity-Verlet step that averages the previous step's acceleration with the
	// present one, then, when the body moved, the swept move between the physics hooks, the pushes
	// it queued and the riders it carries.
	void Integrate(float dt);
	// Moves the main collision shape from one point to the other through the world and settles
	// what it hit. Refused, with a log line, from inside another swept move's callbacks. A hit
	// event that places the body anew (a teleport) ends the move: the rest of it belongs to the
	// place the body left.
	void DoSweptMove(const NVec3& from, const NVec3& to);
	// The render state, the fraction alpha of the way from the previous to the current state;
	// the rotation is not interpolated.
	void Interpolate(float alpha);
	// Marks the body moved by another before its own step: its step then renders from here.
	void PreserveState();
	// The entity behind a shape: its controller's collision owner's entity; null when any is missing.
	static NEntity* ResolveEntityFromCollisionInterface(NCollisionInterface* shape);

	// World matrices of the render state, for row vectors.
	NMat4 GetWorldMatrix();
	// Scale, rotation and the position snapped to whole units; with quantize the position first
	// takes the reference's fraction, so that it snaps in step with a scrolling camera.
	NMat4 GetWorldMatrixQuantized(bool quantize, NVec3 reference);
	// Scale, rotation, the matrix given, translation.
	NMat4 GetWorldMatrixRotInj(NMat4 m);

	SpatialState previousState;
	SpatialState currentState;
	SpatialState previousRenderState;
	SpatialState renderState;
	bool preserved = false;
	SpatialState preservedState;
	// When a swept move is blocked: the body goes to where the sweep came to rest.
	bool moveToContact = true;
	// When a swept move is blocked: the velocity follows the main shape's response.
	bool respondToHits = true;
	CollisionCallback collisionCallback = nullptr;

	static GlobalCallback MyGlobalCallback;
	// Shared by every swept move: its contacts, and a handle to each contact's shape, through
	// which the move finds out whether a callback deleted it.
	static NUtilVector<NCollisionResult> Results;
	static NUtilVector<NHandle> PrimitiveFixupHandles;

private:
	// Integrate's parts after the body moved; each answers whether this component still exists.
	bool MoveWithPhysicsHooks(NHandle self);
	void ApplyPushes();
	bool CarryRiders(NHandle self, float dt);
	void CarryHeldRider(NSpatialComponent* rider, const NVec3& delta, const NVec3& attachOffset, float dt);

	// Set by Init, cleared as a swept move starts: whether the body was placed anew since.
	bool placedAnew = false;

	// The swept move's steps after the sweep; the notifying ones answer whether this component
	// outlived their callbacks (the hits' notices also whether none of them placed it anew).
	bool SweptMove_NotifyHits(NHandle self, NHandle main);
	bool SweptMove_Base(NHandle self, NCollisionInterface* main, const NCollisionResult& hit);
	void SweptMove_Respond(NHandle main);
	void SweptMove_Bend(NCollisionInterface* main, const NVec3& normal);
	bool SweptMove_FloorsAndWalls(NHandle self, NHandle main);
	bool SweptMove_FloorsOrWalls(NHandle self, NHandle main, bool floors);
	bool SweptMove_NotifyAndPush(NHandle self, NHandle main, float speed);
	void SweptMove_QueuePush(NEntity* target, const NCollisionResult& hit, float speed);

	// After a callback: false when this component is gone; otherwise every contact's shape is
	// looked up again from its handle, and one that is gone leaves its contact without a shape.
	static bool Settle(NHandle self);
	static NCollisionInterface* ShapeOf(NHandle handle);

	// The handle table's removals when the contacts' shapes were last looked up: while it stands,
	// nothing looked up can have gone.
	static unsigned int SettledRemovals;
	static bool Sweeping;
};
