#pragma once

#include "GenericData.h"
#include "LogicCoreAction.h"
#include "NEntity.h"
#include "NHandle.h"
#include "NHashedString.h"
#include "NString.h"
#include "NUtilVector.h"

class NDataComponent;
class NDefFileNode;

// The interpreter of the logic language that definitions use for behaviour. An action line is
// a name and arguments, handed to the action callbacks of NLogicApplicator; a query line is two
// operands around a comparison, or one keyword. Every line runs for two handles, self and
// other, from which entity tokens ("Self", "Other", "Player", ...) and variable operands are
// resolved. Unknown words fail silently: the language is read by content authors, not checked.
class NLogicCore
{
public:
	// Runs one action line now; an empty line or one without tokens does nothing.
	static void Action(const NString& line, NHandle self, NHandle other);
	// Queues one action line for the next RunDeferredActions.
	static void DeferAction(const NString& line, NHandle self, NHandle other);
	// Runs the queue in order, actions queued meanwhile included, up to MaxActionsPerPass;
	// what is left stays queued for the next pass.
	static void RunDeferredActions();

	static bool Query(const NString& line, NHandle self, NHandle other);
	// A query node: its "Text" key as a query line, else its first "Condition" child.
	static bool QueryAmbiguous(const NDefFileNode& node, NHandle self, NHandle other);
	// A condition node: its first "Expression", else a "Combination" under "AND" or "OR".
	static bool QueryConditionNode(const NDefFileNode& condition, NHandle self, NHandle other);

	static NEntity* ResolveEntityFromToken(NHashedString token, NHandle self, NHandle other);

	// The entity of an entity token, or its object of class T.
	template <typename T> static T* ResolveFromToken(const NString& token, NHandle self, NHandle other)
	{
		return Resolve<T>(ResolveEntityFromToken(NHashedString(token.GetText()), self, other));
	}

	// A number, a quoted string, True or False, else the variable of that name on self, other
	// or the player, in that order; out is left as it was when nothing supplies the operand.
	static void GetDataFromLiteralOrVariable(NHandle self, NHandle other, const NString& operand,
	                                         GenericData& out);

	// Deletes a when a is collectable and b collects; the handler tries both ways round.
	static void TryCollection(NEntity* a, NEntity* b);
	static void GlobalCollisionHandler(NEntity* a, NEntity* b);

	static NEntity* GetEntityFromHandle(NHandle handle);
	static NDataComponent* GetDataComponentFromHandle(NHandle handle);

	// The variable operations answer false when the handle leads to no data component.
	static bool ClearDataFromHandle(NHandle handle);
	// Creates and sets the variable only when it is missing; true when it existed.
	static bool InitDataFromHandle(NHandle handle, NHashedString name, const GenericData& value);
	static bool CreateSetDataFromHandle(NHandle handle, NHashedString name, const GenericData& value);
	static bool SetDataFromHandle(NHandle handle, NHashedString name, const GenericData& value);
	static bool IncDataFromHandle(NHandle handle, NHashedString name, const GenericData& amount);
	static bool DecDataFromHandle(NHandle handle, NHashedString name, const GenericData& amount);
	static bool GetDataFromHandle(NHandle handle, NHashedString name, GenericData& out);

	// Content whose deferred actions keep queueing more must not hold a game step forever, nor
	// fill memory: each pass and the queue itself are bounded, and each bound is logged once
	// until the queue has drained.
	static constexpr unsigned int MaxActionsPerPass = 4096;
	static constexpr unsigned int MaxDeferredActions = 65536;

	static NUtilVector<LogicCoreAction> DeferredActions;

private:
	static void TokenizeQuery(const NString& line, NUtilVector<NString>& tokens);
	static bool CompareOperands(const NUtilVector<NString>& tokens, NHandle self, NHandle other);
	static bool QueryKeyword(const NString& keyword);
	static NEntity* SideOfOther(NHandle self, NHandle other, bool enemies);
	static NHandle PlayerHandle();

	static bool PassCapLogged;
	static bool QueueCapLogged;
};
