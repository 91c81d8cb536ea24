#pragma once

#include <string>
#include <vector>

#include "NHandle.h"
#include "NHashedString.h"
#include "NLogicApplicator.h"
#include "NString.h"
#include "NUtilVector.h"

class NEntity;

// Action callbacks for tests, registered with the logic applicator while it lacks them (an
// application's shut-down empties its list). Each records what it
// was given; some run further lines first, to show what nesting does to their own tokens.
//   record ...          records its tokens
//   nest 'line'         runs the line as an action, then records its own tokens
//   ask 'line'          runs the line as a query, records the answer, then its own tokens
//   defer 'line'        queues the line
//   burst N 'line'      queues the line N times
//   again               counts itself and runs "again" once more, without end
//   countdown N         counts itself and, while N > 0, queues "countdown N-1"
//   strip               deletes every component of self's entity, the running one included
//   replace Event       gives self's component an event of that name that runs "record replacement"
class TestActions
{
public:
	struct Call
	{
		std::vector<std::string> tokens;
		NEntity* self;
		NEntity* other;
	};

	// Adds the callback unless the logic applicator has it already.
	static void Register(NActionCallback callback);
	// Registers the test actions when missing and forgets earlier calls.
	static void Reset();

	// The tokens of each recorded call, joined by "|".
	static std::vector<std::string> Lines();

	static std::vector<Call> Calls;
	static std::vector<bool> Answers;
	static int Counted;

private:
	static bool Take(const NHashedString& name, const NUtilVector<NString>& tokens, NHandle self,
	                 NHandle other);
	static void Record(const NUtilVector<NString>& tokens, NHandle self, NHandle other);
	static void Replace(const NString& event, NHandle self);
	// A quoted token without its quotes.
	static NString Inner(const NString& token);
};
