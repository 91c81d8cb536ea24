#pragma once

#include <memory>

#include "NComponent.h"
#include "NDefFileNode.h"
#include "NHandle.h"
#include "NHashedString.h"
#include "NQuat.h"
#include "NUtilMap.h"
#include "NVec3.h"

// Base of every component that a definition node configures. It keeps the node's "Event"
// children, scripted reactions of actions and queries, and runs them by name through the logic
// core; subclasses read the rest of their node after this base has read its events.
class NDefinedComponent : public NComponent
{
	NRTTI_DECLARE(NDefinedComponent, NComponent)

public:
	NDefinedComponent();
	~NDefinedComponent() override;

	// Keeps a copy of each "Event" child with a "Name" key; a later event of the same name
	// replaces an earlier one, from this node or an earlier call.
	virtual void ApplyDefinitionData(const NDefFileNode& node);

	// Runs the event of that name, if there is one. An action of the event may delete or
	// rebuild this component: the event's node stays alive until the run ends, and nothing of
	// the component is touched once its actions have begun.
	void RunEvent(const NHashedString& name, NHandle self, NHandle other);

	// The runners use no state of a component; the body must outlive the run.
	// Runs the body's "Action" and "Query" children in document order.
	static void RunFunction_Internal(const NDefFileNode& body, NHandle self, NHandle other);
	// Runs now, or queues when its "Defer" key is "true" in any case.
	static void RunAction_Internal(const NDefFileNode& action, NHandle self, NHandle other);
	// Runs every "True" or every "False" child, as the test decides; the chosen branches are
	// copied before any of them runs.
	static void RunQuery_Internal(const NDefFileNode& query, NHandle self, NHandle other);

	// Keys "X", "Y", "Z"; a missing key gives 0.
	NVec3 GetVector(const NDefFileNode& node);
	// Only the components whose key the node has are replaced.
	void AppendVector(const NDefFileNode& node, NVec3& vector);
	// Child "Axis" (a vector) and key "Angle" in radians; neither gives the identity.
	NQuat GetQuaternion(const NDefFileNode& node);
	// Leaves the rotation as it is: rotations are only ever read whole, with GetQuaternion.
	void AppendQuaternion(const NDefFileNode& node, NQuat& rotation);

	// Shared, so that a running event outlives its replacement or the component's end.
	NUtilMap<std::shared_ptr<const NDefFileNode>, NHashedString> events;
};
