#pragma once

#include "NBoxSweepCull.h"
#include "NCollisionResult.h"
#include "NExpandedCollision.h"
#include "NUtilVector.h"
#include "NVec3.h"

class NAABB;
class NCollisionBox;
class NCollisionInterface;
class NEntity;
class NSpatialComponent;

// The world collision list: every live collision shape in order of enrolment (a flat list; no tree
// stands behind the name), and the only two collision queries there are. Sweeps and overlap queries
// share one scratch list, so a query started from inside another one's callbacks is refused.
class NGameOctree
{
public:
	// Bit 0 of the sweep flags: the move ends at the first blocking contact whatever the response.
	static const unsigned int SWEEP_STOP_AT_FIRST_BLOCK = 1;
	// The blocking contact that ends a sweep where it happens.
	static const int BLOCKING_CONTACTS_LIMIT = 5;

	NGameOctree();
	~NGameOctree();
	NGameOctree(const NGameOctree&) = delete;
	NGameOctree& operator=(const NGameOctree&) = delete;

	// The list, made empty on first use. Shutdown deletes it.
	static NGameOctree* GetInstance();

	// Appends the shape unless it is already listed.
	void AddCollision(NCollisionInterface* shape);
	// Appends a shape that cannot be listed yet, one being made.
	void AddNewCollision(NCollisionInterface* shape);
	// Removes the shape, keeping the others in order; an absent shape is ignored.
	void RemoveCollision(NCollisionInterface* shape);
	// The shapes, each given once, as if each in turn were removed and added again: the others keep
	// their order, and these follow them in the order given, each as a newly listed shape. One pass
	// over the list, for the many shapes a room change makes over.
	void MoveToEnd(const NUtilVector<NCollisionInterface*>& shapes);

	// Moves the mover's reference point from start to end through the listed shapes whose filter
	// type shares a bit with the mask, letting its response turn what is left of the motion at each
	// blocking contact. Appends every contact in the order resolved (each with its time as a fraction
	// of its own pass), then one default entry placed where the move ends. True when no contact was
	// recorded. A start or end that is not finite, or a sweep started from inside the callbacks of
	// another query, records nothing and ends where it starts, with a log line.
	bool Sweep(NUtilVector<NCollisionResult>& results, NCollisionInterface* mover, const NVec3& start,
	           const NVec3& end, unsigned int flags, unsigned int mask);
	// Appends one entry (only its shape set) per listed shape that overlaps the mover placed at the
	// position. True when the results are not empty afterwards. Refused, with a log line, from inside
	// the callbacks of another query.
	bool Intersects(NUtilVector<NCollisionResult>& results, NCollisionInterface* mover, const NVec3& position,
	                unsigned int flags, unsigned int mask);

	static NGameOctree* Instance;

	// Not owned.
	NUtilVector<NCollisionInterface*> collisions;
	// How far in front of every surface a sweep holds the mover.
	float skinWidth = 0.015f;

private:
	// The segment of the present pass and how the sweep stands.
	struct SweepState
	{
		NVec3 start;
		NVec3 end;
		int blockingCount = 0;
		unsigned int passes = 0;
		// Enough passes for every consistent sweep; a shape whose block answers change between
		// accepting and resolving a contact would otherwise meet the mover again without end.
		unsigned int passLimit = 0;
		bool done = false;
	};

	// What stands behind the present query's mover, asked once per query instead of per candidate.
	struct QueryMover
	{
		NSpatialComponent* spatial = nullptr;
		NEntity* entity = nullptr;
		bool carries = false;
	};

	// What the sweeps know of a listed shape without asking it.
	struct ListedShape
	{
		// The shape when it is exactly a box: its outline is judged from its size and position.
		NCollisionBox* box = nullptr;
		// A shape enrols while it is being built, before its class is known; it is classified by
		// the first sweep that meets it.
		bool classified = false;
		// A shape of fixed geometry that expands into one primitive keeps it for the last mover
		// reach it met: the room's lines are asked once per size of mover, not once per pass.
		bool fixedGeometry = false;
		bool kept = false;
		NVec3 keptReach;
		NExpandedCollision keptPrimitive;
		// The kept primitive's bounds for the cull, when it is a line.
		NBoxSweepCull::LineBox keptLine;
	};

	bool BeginQuery(const char* query, NCollisionInterface* mover);
	// A box that the pass cannot meet, or that expands into nothing against this mover.
	bool SweepInner_0_OutOfTheWay(unsigned int index, const NBoxSweepCull* cull);
	const ListedShape& Classify(unsigned int index);
	bool SweepInner_1_CanEarlyOut(NCollisionInterface* mover, NCollisionInterface* candidate,
	                              const NUtilVector<NCollisionResult>& results, const NAABB& query,
	                              unsigned int flags, unsigned int mask);
	bool SharesEntityOrRides(NCollisionInterface* candidate) const;
	// The spatial component that places the shape, if that is what places it.
	static NSpatialComponent* SpatialOf(NCollisionInterface* shape);
	// Gathers the candidate's geometry against the mover into the scratch list, or takes the kept
	// primitive when the mover's reach (null for a mover that is neither a box nor a point) is the
	// one it was kept for; false when the pass can meet none of it.
	bool GatherMeetable(unsigned int index, NCollisionInterface* mover, const NVec3* reach,
	                    const NBoxSweepCull& cull, unsigned int flags, unsigned int mask);
	bool GatherAfresh(unsigned int index, NCollisionInterface* mover, const NVec3* reach,
	                  const NBoxSweepCull& cull, unsigned int flags, unsigned int mask);
	// The mover itself, a shape no query meets, or one the filters leave out.
	static bool Refuses(NCollisionInterface* mover, NCollisionInterface* candidate, unsigned int flags,
	                    unsigned int mask);
	void Keep(ListedShape& shape, const NVec3& reach);
	// Sweeps the pass through the gathered geometry, all of which it may meet.
	void SweepInner_2_TestPrimitive(NCollisionInterface* mover, NCollisionInterface* candidate,
	                                const SweepState& state, NCollisionResult& best,
	                                unsigned int flags);
	void SweepInner_3_ResolveResults(NUtilVector<NCollisionResult>& results, NCollisionInterface* mover,
	                                 SweepState& state, const NCollisionResult& best, unsigned int flags);
	NVec3 Respond(NCollisionInterface* mover, const SweepState& state, const NCollisionResult& best,
	              NVec3& newStart);
	NVec3 Slide(NCollisionInterface* mover, const NVec3& remainder, const NVec3& normal);
	void IntersectionInner_2_TestPrimitive(NUtilVector<NCollisionResult>& results, NCollisionInterface* mover,
	                                       NCollisionInterface* candidate, const NVec3& position);

	QueryMover queryMover;
	// The shapes MoveToEnd takes out, sorted for the pass that finds them.
	NUtilVector<NCollisionInterface*> moving;
	// The present candidate's primitives, gathered against the mover.
	NUtilVector<NExpandedCollision> geometry;
	// One entry per entry of collisions, in the same order.
	NUtilVector<ListedShape> listed;

	// Whether a query is running; shared like the scratch list.
	static bool Querying;
};
