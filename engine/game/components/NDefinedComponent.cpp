/*
 * Keeps the "Event" children of a definition node and runs them as small scripts. RunEvent looks
 * up a stored node and hands it to RunFunction_Internal, which sends each child to the action or
 * the query runner; a query chooses its branches and goes back into RunFunction_Internal, so
 * nesting in the data becomes recursion here. NLogicCore carries out the actions and decides the
 * tests. The vector and rotation readers stand apart from the events and share the number parsing
 * at the top.
 */
#include "NDefinedComponent.h"

#include <cstdlib>

#include "NBlockScope.h"
#include "NLogicCore.h"

namespace
{
const NHashedString& NameKey()
{
	// Local to the function, so the name is built at the first call and does not depend on the
	// order in which source files initialise their statics.
	static const NHashedString Name("Name");
	return Name;
}

const NHashedString& XKey()
{
	static const NHashedString Name("X");
	return Name;
}

const NHashedString& YKey()
{
	static const NHashedString Name("Y");
	return Name;
}

const NHashedString& ZKey()
{
	static const NHashedString Name("Z");
	return Name;
}

// A decimal number from the start of the text; 0 when it does not begin with one.
float ReadNumber(const NString& text)
{
	// Parsing stops at the first character that cannot belong to the number: "2.5m" gives 2.5.
	return static_cast<float>(std::strtod(text.GetText(), nullptr));
}

void ReadComponent(const NDefFileNode& node, const NHashedString& key, float& component)
{
	// An absent key leaves the caller's value, which is what lets AppendVector overlay a partial
	// node: (1, 2, 3) with only "Y" = 5 becomes (1, 5, 3).
	if (node.Pairs.exists(key))
	{
		component = ReadNumber(node.GetKeyValue(key));
	}
}
} // namespace

NDefinedComponent::NDefinedComponent() = default;

NDefinedComponent::~NDefinedComponent() = default;

void NDefinedComponent::ApplyDefinitionData(const NDefFileNode& node)
{
	static const NHashedString EventName("Event");
	for (const NDefFileNode& child : node.Children)
	{
		if (child.Name == EventName && child.Pairs.exists(NameKey()))
		{
			const NHashedString name(child.GetKeyValue(NameKey()).GetText());
			events.insert(std::make_shared<const NDefFileNode>(child), name);
		}
	}
}

void NDefinedComponent::RunEvent(const NHashedString& name, NHandle self, NHandle other)
{
	const auto* const found = events.find(name);
	if (found == nullptr)
	{
		return;
	}
	// Declared before the event pointer, so it ends after it. While it exists, a respawn of the
	// owner is put off instead of removing the components under the running script.
	NBlockScope running(owner);
	// Takes a share before any action runs: found points into the map, and an action may replace
	// that entry.
	const std::shared_ptr<const NDefFileNode> event = found->entry.value;
	RunFunction_Internal(*event, self, other);
}

void NDefinedComponent::RunFunction_Internal(const NDefFileNode& body, NHandle self, NHandle other)
{
	static const NHashedString ActionName("Action");
	static const NHashedString QueryName("Query");
	for (const NDefFileNode& child : body.Children)
	{
		if (child.Name == ActionName)
		{
			RunAction_Internal(child, self, other);
		}
		else if (child.Name == QueryName)
		{
			RunQuery_Internal(child, self, other);
		}
	}
}

void NDefinedComponent::RunAction_Internal(const NDefFileNode& action, NHandle self, NHandle other)
{
	static const NHashedString TextKey("Text");
	static const NHashedString DeferKey("Defer");
	const NString& text = action.GetKeyValue(TextKey);
	if (action.GetKeyValue(DeferKey) ^ "true")
	{
		NLogicCore::DeferAction(text, self, other);
	}
	else
	{
		NLogicCore::Action(text, self, other);
	}
}

void NDefinedComponent::RunQuery_Internal(const NDefFileNode& query, NHandle self, NHandle other)
{
	static const NHashedString TrueName("True");
	static const NHashedString FalseName("False");
	const bool holds = NLogicCore::QueryAmbiguous(query, self, other);
	// A query without a child of the chosen name does nothing.
	const NUtilVector<NDefFileNode> branches = query.GetAllChildrenByName(holds ? TrueName : FalseName);
	for (const NDefFileNode& branch : branches)
	{
		RunFunction_Internal(branch, self, other);
	}
}

NVec3 NDefinedComponent::GetVector(const NDefFileNode& node)
{
	NVec3 vector;
	AppendVector(node, vector);
	return vector;
}

void NDefinedComponent::AppendVector(const NDefFileNode& node, NVec3& vector)
{
	ReadComponent(node, XKey(), vector.x);
	ReadComponent(node, YKey(), vector.y);
	ReadComponent(node, ZKey(), vector.z);
}

NQuat NDefinedComponent::GetQuaternion(const NDefFileNode& node)
{
	static const NHashedString AxisName("Axis");
	static const NHashedString AngleKey("Angle");
	const NVec3 axis = GetVector(node.GetChildByName(AxisName));
	// The angle is a key of the node itself, not of the "Axis" child: an axis with "Z" = 1 and an
	// "Angle" of 1.5708 make a quarter turn about z.
	return NQuat(axis, ReadNumber(node.GetKeyValue(AngleKey)));
}

void NDefinedComponent::AppendQuaternion(const NDefFileNode&, NQuat&) {}
