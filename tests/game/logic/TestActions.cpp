/*
 * Supplies one action callback, Take, that branches on the action name and either records the
 * call, runs or queues further lines through NLogicCore, or changes the entity it was given.
 * Results gather in static members that tests read, so Reset has to come before a test that relies
 * on them being empty.
 */
#include "TestActions.h"

#include <algorithm>
#include <cstdio>

#include "NDefinedComponent.h"
#include "NEntity.h"
#include "NLogicApplicator.h"
#include "NLogicCore.h"

std::vector<TestActions::Call> TestActions::Calls;
std::vector<bool> TestActions::Answers;
int TestActions::Counted = 0;

void TestActions::Register(NActionCallback callback)
{
	const NUtilVector<NActionCallback>& callbacks = NLogicApplicator::ActionCallbacks;
	// A callback listed twice could be asked twice for one line, so it is searched for before it
	// is added.
	if (std::find(callbacks.begin(), callbacks.end(), callback) == callbacks.end())
		NLogicApplicator::AddActionCallback(callback);
}

void TestActions::Reset()
{
	Register(Take);
	Calls.clear();
	Answers.clear();
	Counted = 0;
}

std::vector<std::string> TestActions::Lines()
{
	std::vector<std::string> lines;
	for (const Call& call : Calls)
	{
		std::string line;
		for (const std::string& token : call.tokens)
		{
			line += (line.empty() ? "" : "|") + token;
		}
		lines.push_back(line);
	}
	return lines;
}

bool TestActions::Take(const NHashedString& name, const NUtilVector<NString>& tokens, NHandle self,
                       NHandle other)
{
	static const NHashedString RecordName("record");
	static const NHashedString NestName("nest");
	static const NHashedString AskName("ask");
	static const NHashedString DeferName("defer");
	static const NHashedString BurstName("burst");
	static const NHashedString AgainName("again");
	static const NHashedString CountdownName("countdown");
	static const NHashedString StripName("strip");
	static const NHashedString ReplaceName("replace");
	if (name == RecordName)
	{
		Record(tokens, self, other);
	}
	else if (name == NestName)
	{
		NLogicCore::Action(Inner(tokens[1]), self, other);
		Record(tokens, self, other);
	}
	else if (name == AskName)
	{
		Answers.push_back(NLogicCore::Query(Inner(tokens[1]), self, other));
		Record(tokens, self, other);
	}
	else if (name == DeferName)
	{
		NLogicCore::DeferAction(Inner(tokens[1]), self, other);
	}
	else if (name == BurstName)
	{
		// A count of zero or less queues nothing. The tokens are read again in each round, so they
		// must stay intact while the queue grows.
		for (int left = tokens[1].GetInt(); left > 0; --left)
		{
			NLogicCore::DeferAction(Inner(tokens[2]), self, other);
		}
	}
	else if (name == AgainName)
	{
		++Counted;
		// Nothing here ends the recursion; it stops when NLogicCore refuses the nesting.
		NLogicCore::Action("again", self, other);
	}
	else if (name == CountdownName)
	{
		// Counted before the test for zero, so "countdown N" counts N + 1 times in all: 2, 1 and 0
		// make three.
		++Counted;
		const int left = tokens[1].GetInt();
		if (left > 0)
		{
			char line[32];
			snprintf(line, sizeof(line), "countdown %d", left - 1);
			NLogicCore::DeferAction(line, self, other);
		}
	}
	else if (name == StripName)
	{
		NLogicCore::GetEntityFromHandle(self)->RemoveAllComponents();
	}
	else if (name == ReplaceName)
	{
		Replace(tokens[1], self);
	}
	else
	{
		// Declining lets the applicator ask the next callback.
		return false;
	}
	return true;
}

void TestActions::Record(const NUtilVector<NString>& tokens, NHandle self, NHandle other)
{
	// Handles are resolved at the time of the call, so a deleted entity is recorded as null. The
	// pointers kept are not updated later.
	Call call{{}, NLogicCore::GetEntityFromHandle(self), NLogicCore::GetEntityFromHandle(other)};
	for (const NString& token : tokens)
	{
		call.tokens.push_back(token.GetText());
	}
	Calls.push_back(call);
}

void TestActions::Replace(const NString& event, NHandle self)
{
	NDefFileNode definition;
	NDefFileNode& node = definition.AddChild();
	node.Name = NHashedString("Event");
	// The value comes first and its key second. The finished tree is an Event of the given name
	// holding one Action.
	node.Pairs.insert(event, NHashedString("Name"));
	NDefFileNode& action = node.AddChild();
	action.Name = NHashedString("Action");
	action.Pairs.insert(NString("record replacement"), NHashedString("Text"));
	Resolve<NDefinedComponent>(self)->ApplyDefinitionData(definition);
}

NString TestActions::Inner(const NString& token)
{
	// Expects both quotes: 'abc' has 5 bytes, and the 3 from index 1 are kept.
	return token.Mid(1, token.byteLength - 2);
}
