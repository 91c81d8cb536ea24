/*
 * Runs the action lines and answers the queries of the logic language. An action line is tokenised
 * and offered to the NLogicApplicator callbacks, at once through Action or later through
 * DeferAction and RunDeferredActions, which share one static queue. A query is a comparison or a
 * keyword, and condition nodes join several with AND or OR. Queries and actions use the same
 * helpers, which resolve tokens to entities and operands to literals or variables. NLogicNesting
 * can refuse a line; a refused action does nothing and a refused query is false.
 */
#include "NLogicCore.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "NAllegianceComponent.h"
#include "NBaseGame.h"
#include "NDataComponent.h"
#include "NDefFileNode.h"
#include "NLogger.h"
#include "NLogicApplicator.h"
#include "NLogicNesting.h"
#include "NSteamworks.h"

NUtilVector<LogicCoreAction> NLogicCore::DeferredActions;
// Each flag limits its message to one log line until the queue has run empty.
bool NLogicCore::PassCapLogged = false;
bool NLogicCore::QueueCapLogged = false;

namespace
{
// A function-local static is built at the first call, so it does not depend on the order in which
// files initialise their globals.
const NHashedString& TextKey()
{
	static const NHashedString Name("Text");
	return Name;
}

const NHashedString& PlayerToken()
{
	static const NHashedString Name("Player");
	return Name;
}

bool IsEmpty(const NString& line)
{
	return line.GetText()[0] == 0;
}
} // namespace

void NLogicCore::Action(const NString& line, NHandle self, NHandle other)
{
	if (IsEmpty(line))
	{
		return;
	}
	// The tokens are borrowed from this object, so it has to stay in scope until the callbacks
	// have read them.
	NLogicNesting nesting("action", line);
	if (nesting.IsRefused())
	{
		return;
	}
	NUtilVector<NString>& tokens = nesting.Tokens();
	line.Tokenize(tokens);
	// A line can have characters and still yield no token, and tokens[0] must exist below.
	if (tokens.count == 0)
	{
		return;
	}
	const NHashedString name(tokens[0].GetText());
	NLogicApplicator::RunAction(name, tokens, self, other);
}

// Queues the line for RunDeferredActions. At MaxDeferredActions the new line is dropped and the
// queued ones are kept.
void NLogicCore::DeferAction(const NString& line, NHandle self, NHandle other)
{
	if (DeferredActions.count >= MaxDeferredActions)
	{
		if (!QueueCapLogged)
		{
			char text[512];
			snprintf(text, sizeof(text), "NLogicCore: %u deferred actions are queued; refused: %s",
			         DeferredActions.count, line.GetText());
			NLogger::Log(text);
			QueueCapLogged = true;
		}
		return;
	}
	// Filled in place, so that queueing copies the line once and reuses the slots' storage.
	DeferredActions.noShrink = true;
	DeferredActions.setSize(DeferredActions.count + 1);
	LogicCoreAction& entry = DeferredActions[DeferredActions.count - 1];
	// All three fields are written, because a reused slot may still hold those of an earlier
	// action.
	entry.line = line;
	entry.self = self;
	entry.other = other;
}

// Runs the queue in the order it was filled. The count is read again on each turn, so actions
// queued by a running action join the same pass, up to MaxActionsPerPass. With a cap of 3 and 5
// entries, indexes 0 to 2 run, 3 entries are erased and 2 wait at the front.
void NLogicCore::RunDeferredActions()
{
	unsigned int index = 0;
	for (; index < DeferredActions.count; ++index)
	{
		if (index == MaxActionsPerPass)
		{
			if (!PassCapLogged)
			{
				char text[160];
				snprintf(text, sizeof(text),
				         "NLogicCore: deferred actions keep queueing; %u wait for the next step",
				         DeferredActions.count - index);
				NLogger::Log(text);
				PassCapLogged = true;
			}
			break;
		}
		// The queue may grow and move while the action runs: take the entry out first.
		LogicCoreAction& entry = DeferredActions[index];
		const NHandle self = entry.self;
		const NHandle other = entry.other;
		const NString line(std::move(entry.line));
		Action(line, self, other);
	}
	// Finished entries leave only here, in one step, so during the pass they still count towards
	// MaxDeferredActions.
	DeferredActions.erase(0, index);
	// While entries are left over the flags stay set, so a lasting overload does not log again at
	// every pass.
	if (DeferredActions.count == 0)
	{
		PassCapLogged = false;
		QueueCapLogged = false;
	}
}

// Exactly three tokens make a comparison, as in Coins >= 10; for any other count the first token
// is taken as a keyword and the rest are ignored. Three tokens with an unknown operator are false
// and are not tried as a keyword.
bool NLogicCore::Query(const NString& line, NHandle self, NHandle other)
{
	NLogicNesting nesting("query", line);
	if (nesting.IsRefused())
	{
		return false;
	}
	NUtilVector<NString>& tokens = nesting.Tokens();
	TokenizeQuery(line, tokens);
	if (tokens.count == 3)
	{
		return CompareOperands(tokens, self, other);
	}
	return tokens.count > 0 && QueryKeyword(tokens[0]);
}

// "&lt;" and "&gt;" let comparisons stand inside XML attributes.
void NLogicCore::TokenizeQuery(const NString& line, NUtilVector<NString>& tokens)
{
	const char* const text = line.GetText();
	// Most of the work is saved for lines without escapes, which are tokenised directly and not
	// copied by Replace.
	if (std::strstr(text, "&lt;") == nullptr && std::strstr(text, "&gt;") == nullptr)
	{
		line.Tokenize(tokens);
		return;
	}
	line.Replace("&lt;", "<").Replace("&gt;", ">").Tokenize(tokens);
}

bool NLogicCore::CompareOperands(const NUtilVector<NString>& tokens, NHandle self, NHandle other)
{
	struct Operator
	{
		const char* text;
		// A pointer to the GenericData comparison, called on the left operand with the right one
		// as its argument.
		bool (GenericData::*holds)(const GenericData&) const;
	};
	static const Operator Operators[] = {{"==", &GenericData::operator== },
	                                      {"!=", &GenericData::operator!= },
	                                       {"<", &GenericData::operator<},
	                                        {"<=", &GenericData::operator<= },
	                                         {">", &GenericData::operator> },
	                                          {
	                                              ">=",
	                                              &GenericData::operator>= },
	                                         };
	for (const Operator& op : Operators)
	{
		if (tokens[1] ^ op.text)
		{
			// Both start as default values, and an operand that names no known variable stays that
			// way for the comparison.
			GenericData left;
			GenericData right;
			GetDataFromLiteralOrVariable(self, other, tokens[0], left);
			GetDataFromLiteralOrVariable(self, other, tokens[2], right);
			return (left.*op.holds)(right);
		}
	}
	return false;
}

bool NLogicCore::QueryKeyword(const NString& keyword)
{
	if (keyword ^ "hassteam")
	{
		NSteamworks::GetInstance();
		return false;
	}
	NBaseGame* const game = NBaseGame::GetInstance();
	if (keyword ^ "speedrunbest")
	{
		return game != nullptr && game->HACK_IsSpeedrunBest();
	}
	if (keyword ^ "israndomizermode")
	{
		return game != nullptr && game->HACK_IsRandomizerMode();
	}
	return false;
}

// Text on the node itself wins, and a Condition child is looked at only without it. A node with
// neither is false.
bool NLogicCore::QueryAmbiguous(const NDefFileNode& node, NHandle self, NHandle other)
{
	static const NHashedString ConditionName("Condition");
	if (node.Pairs.exists(TextKey()))
	{
		return Query(node.GetKeyValue(TextKey()), self, other);
	}
	const NDefFileNode& condition = node.GetChildByName(ConditionName);
	return !condition.isDummy && QueryConditionNode(condition, self, other);
}

// An Expression child decides alone and a Combination beside it is ignored. The Combination needs
// a Logic of AND or OR; otherwise the answer is false.
bool NLogicCore::QueryConditionNode(const NDefFileNode& condition, NHandle self, NHandle other)
{
	static const NHashedString ExpressionName("Expression");
	static const NHashedString CombinationName("Combination");
	static const NHashedString LogicKey("Logic");
	const NDefFileNode& expression = condition.GetChildByName(ExpressionName);
	if (!expression.isDummy)
	{
		return expression.Pairs.exists(TextKey()) && Query(expression.GetKeyValue(TextKey()), self, other);
	}
	const NDefFileNode& combination = condition.GetChildByName(CombinationName);
	if (combination.isDummy || !combination.Pairs.exists(LogicKey))
	{
		return false;
	}
	const NString& logic = combination.GetKeyValue(LogicKey);
	const bool all = logic ^ "AND";
	if (!all && !(logic ^ "OR"))
	{
		return false;
	}
	// AND stops at the first false, OR at the first true; with no Expression AND holds.
	bool answer = all;
	for (const NDefFileNode& child : combination.Children)
	{
		if (child.Name == ExpressionName)
		{
			// Going through QueryAmbiguous lets an Expression hold a Condition of its own, so
			// combinations can nest. For OR the answer starts false: a false child changes
			// nothing, and the first true one differs from it and ends the loop.
			answer = QueryAmbiguous(child, self, other);
			if (answer != all)
			{
				break;
			}
		}
	}
	return answer;
}

// Self and Context mean the same entity. World and unknown tokens both give null, so a caller
// cannot tell them apart.
NEntity* NLogicCore::ResolveEntityFromToken(NHashedString token, NHandle self, NHandle other)
{
	static const NHashedString Self("Self");
	static const NHashedString Context("Context");
	static const NHashedString Other("Other");
	static const NHashedString World("World");
	static const NHashedString Enemy("Enemy");
	static const NHashedString Friend("Friend");
	static const NHashedString Friendly("Friendly");
	if (token == Self || token == Context)
	{
		return GetEntityFromHandle(self);
	}
	if (token == Other)
	{
		return GetEntityFromHandle(other);
	}
	if (token == PlayerToken())
	{
		return GetEntityFromHandle(PlayerHandle());
	}
	if (token == World)
	{
		return nullptr;
	}
	if (token == Enemy)
	{
		return SideOfOther(self, other, true);
	}
	if (token == Friend || token == Friendly)
	{
		return SideOfOther(self, other, false);
	}
	return nullptr;
}

// Other's entity, unless both sides have an allegiance and it fails the test.
NEntity* NLogicCore::SideOfOther(NHandle self, NHandle other, bool enemies)
{
	NEntity* const selfEntity = GetEntityFromHandle(self);
	NEntity* const otherEntity = GetEntityFromHandle(other);
	NAllegianceComponent* const mine = Resolve<NAllegianceComponent>(selfEntity);
	NAllegianceComponent* const theirs = Resolve<NAllegianceComponent>(otherEntity);
	// With no allegiance on either side there is nothing to compare, so other resolves as Enemy
	// and as Friend alike.
	if (mine == nullptr || theirs == nullptr)
	{
		return otherEntity;
	}
	const bool passes = enemies ? NAllegianceComponent::IsEnemy(mine, theirs)
	                            : NAllegianceComponent::IsFriendly(mine, theirs);
	return passes ? otherEntity : nullptr;
}

NHandle NLogicCore::PlayerHandle()
{
	NBaseGame* const game = NBaseGame::GetInstance();
	return game != nullptr ? game->GetPlayerHandle() : NHandle();
}

// The first character picks the kind: 3.5 is a float, -4 an integer, a quoted word a string, and
// true or false a boolean. Anything else is a variable name, including .5, which starts with
// neither digit nor minus. If no entity has the variable, out keeps what the caller put in it.
void NLogicCore::GetDataFromLiteralOrVariable(NHandle self, NHandle other, const NString& operand,
                                              GenericData& out)
{
	const char* const text = operand.GetText();
	// The cast is needed because isdigit is undefined for negative char values, which bytes above
	// 127 can be.
	if (std::isdigit(static_cast<unsigned char>(text[0])) || text[0] == '-')
	{
		if (std::strchr(text, '.') != nullptr)
		{
			out.type = GenericData::Float;
			out.data.floatValue = static_cast<float>(std::strtod(text, nullptr));
		}
		else
		{
			out.type = GenericData::Int;
			// Parsing stops at the first character that is not a digit, so 12abc gives 12.
			out.data.intValue = static_cast<int>(std::strtol(text, nullptr, 10));
		}
		return;
	}
	if (text[0] == '"' || text[0] == '\'')
	{
		// Between the first and the last character; a lone quote holds nothing.
		const int length = operand.byteLength;
		out.type = GenericData::String;
		// For 'hi' the length is 4, and Mid(1, 2) leaves hi.
		out.data.stringValue = length >= 2 ? operand.Mid(1, length - 2) : NString();
		return;
	}
	const bool isTrue = operand ^ "true";
	if (isTrue || (operand ^ "false"))
	{
		out.type = GenericData::Bool;
		out.data.boolValue = isTrue;
		return;
	}
	const NHashedString name(text);
	// Self's variable hides one of the same name on other, and both hide the player's.
	if (GetDataFromHandle(self, name, out) || GetDataFromHandle(other, name, out))
	{
		return;
	}
	NEntity* const player = ResolveEntityFromToken(PlayerToken(), self, other);
	if (player != nullptr)
	{
		GetDataFromHandle(player->GetHandle(), name, out);
	}
}

NEntity* NLogicCore::GetEntityFromHandle(NHandle handle)
{
	return Resolve<NEntity>(handle);
}

NDataComponent* NLogicCore::GetDataComponentFromHandle(NHandle handle)
{
	return Resolve<NDataComponent>(handle);
}

// False means that there was no data component, not that it held no variables.
bool NLogicCore::ClearDataFromHandle(NHandle handle)
{
	NDataComponent* const data = GetDataComponentFromHandle(handle);
	if (data == nullptr)
	{
		return false;
	}
	data->variables.clear();
	return true;
}

bool NLogicCore::InitDataFromHandle(NHandle handle, NHashedString name, const GenericData& value)
{
	NDataComponent* const data = GetDataComponentFromHandle(handle);
	if (data == nullptr)
	{
		return false;
	}
	// An existing value is kept and counts as success: initialising Coins to 0 when it is 7 leaves
	// 7.
	if (data->HasValue(name))
	{
		return true;
	}
	data->CreateMappedValue(name);
	return data->SetValue(name, value);
}

bool NLogicCore::CreateSetDataFromHandle(NHandle handle, NHashedString name, const GenericData& value)
{
	NDataComponent* const data = GetDataComponentFromHandle(handle);
	if (data == nullptr)
	{
		return false;
	}
	// The entry is created before the value is set, and a value already there is overwritten,
	// unlike in InitDataFromHandle.
	data->CreateMappedValue(name);
	return data->SetValue(name, value);
}

// Does not create the variable first, so the result for a new name is whatever SetValue answers.
bool NLogicCore::SetDataFromHandle(NHandle handle, NHashedString name, const GenericData& value)
{
	NDataComponent* const data = GetDataComponentFromHandle(handle);
	return data != nullptr && data->SetValue(name, value);
}

bool NLogicCore::IncDataFromHandle(NHandle handle, NHashedString name, const GenericData& amount)
{
	NDataComponent* const data = GetDataComponentFromHandle(handle);
	return data != nullptr && data->IncValue(name, amount);
}

bool NLogicCore::DecDataFromHandle(NHandle handle, NHashedString name, const GenericData& amount)
{
	NDataComponent* const data = GetDataComponentFromHandle(handle);
	return data != nullptr && data->DecValue(name, amount);
}

// GetDataFromLiteralOrVariable relies on the result to decide whether to try the next entity; with
// no data component out is left untouched.
bool NLogicCore::GetDataFromHandle(NHandle handle, NHashedString name, GenericData& out)
{
	NDataComponent* const data = GetDataComponentFromHandle(handle);
	return data != nullptr && data->GetValue(name, out);
}
