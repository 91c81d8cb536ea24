/*
 * Sends action lines through NLogicCore and checks how they are split into tokens, offered to
 * callbacks, nested in one another or queued for a later pass. The fixture supplies two entities
 * as self and other, and the test callbacks leave what they saw in the static members of
 * TestActions, which the tests compare afterwards. Deferred lines run only when a test calls
 * RunDeferredActions, so what is queued and what has run can be checked apart. The later tests
 * call the applicator directly and resolve entity tokens, operands and variables through handles.
 */
#include <memory>
#include <string>
#include <vector>

#include "LogCapture.h"
#include "LogicWorld.h"
#include "NAllegianceComponent.h"
#include "NLogicApplicator.h"
#include "NLogicCore.h"
#include "NLogicNesting.h"

using Lines = std::vector<std::string>;

namespace
{
class LogicActions : public LogicWorld
{
protected:
	LogicActions() : self(Entity()), other(Entity()) {}

	void Action(const char* line) { NLogicCore::Action(line, self->GetHandle(), other->GetHandle()); }
	void Defer(const char* line) { NLogicCore::DeferAction(line, self->GetHandle(), other->GetHandle()); }

	// The search resumes one character after a match, so overlapping matches count as well: "aa"
	// is found twice in "aaa".
	static int Occurrences(const std::string& text, const std::string& part)
	{
		int found = 0;
		for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
		{
			++found;
		}
		return found;
	}

	NEntity* self;
	NEntity* other;
};
} // namespace

TEST_F(LogicActions, ALineReachesTheCallbacksAsTokensWithTheNameFirst)
{
	struct Case
	{
		const char* line;
		Lines calls;
	};
	// The name matches in any letter case but is recorded as it was written. An operator ends a
	// token without spaces around it, so "x>=-1.5f" gives three tokens and the minus stays with
	// the number. Quotes stay on their token, an unclosed one included, and a blank line reaches
	// no callback.
	const Case cases[] = {
	    {"record a 1 'x y'", {"record|a|1|'x y'"}},
	    {"RECORD Self", {"RECORD|Self"}},
	    {"record x>=-1.5f", {"record|x|>=|-1.5f"}},
	    {"record &lt; &gt;", {"record|&lt;|&gt;"}},
	    {"record \"unclosed", {"record|\"unclosed"}},
	    {"", {}},
	    {"   ", {}},
	    {"unknown a b", {}},
	};
	for (const Case& c : cases)
	{
		// Calls is static and grows with each recorded line, so without this a row would also see
		// the calls of the rows before it.
		TestActions::Calls.clear();
		Action(c.line);
		EXPECT_EQ(TestActions::Lines(), c.calls) << c.line;
	}
	Action("record");
	EXPECT_EQ(TestActions::Calls.back().self, self);
	EXPECT_EQ(TestActions::Calls.back().other, other);
}

TEST_F(LogicActions, ANestedLineLeavesTheTokensOfTheCallbackThatRanIt)
{
	Set(self, "x", IntValue(1));
	// Two kinds of quotes allow two levels, as each nest strips one pair. The innermost line is
	// recorded first, because nest records its own tokens only after the inner line has returned.
	// Those tokens would come out wrong if the inner line reused the outer line's token storage.
	Action("nest \"nest 'record deep 1'\"");
	Action("ask 'x == 1'");
	EXPECT_EQ(TestActions::Lines(), (Lines{"record|deep|1", "nest|'record deep 1'",
	                                       "nest|\"nest 'record deep 1'\"", "ask|'x == 1'"}));
	EXPECT_EQ(TestActions::Answers, std::vector<bool>{true});
}

TEST_F(LogicActions, ALineNestedTooDeepIsRefusedWithALogLine)
{
	LogCapture log;
	Action("again");
	// The callback counts itself before it nests again, so the count is the number of levels that
	// were really entered. The refused line never reaches the callback, and unwinding must not log
	// it a second time.
	EXPECT_EQ(TestActions::Counted, NLogicNesting::MaxDepth);
	EXPECT_EQ(Occurrences(log.Text(), "refused"), 1) << log.Text();
	EXPECT_NE(log.Text().find("again"), std::string::npos);
	// The levels are free again once the chain has unwound.
	Action("nest 'record after'");
	EXPECT_EQ(TestActions::Lines(), (Lines{"record|after", "nest|'record after'"}));
}

TEST_F(LogicActions, LoggedLinesAreNeverReadAsFormats)
{
	// Capturing starts before the refusal, as the text to look for is written while Action runs.
	LogCapture log;
	// Every level taken, so that the line is refused and logged.
	std::vector<std::unique_ptr<NLogicNesting>> levels;
	// Each object occupies one level for as long as it lives, so keeping MaxDepth of them leaves
	// none for the next line.
	for (int i = 0; i < NLogicNesting::MaxDepth; ++i)
	{
		levels.push_back(std::make_unique<NLogicNesting>("action", "filler"));
	}
	// Used as a format, this text would make the logger read arguments that were never passed, and
	// %n would even write through one. The log has to contain it character for character.
	Action("record 100%s%n%d");
	levels.clear();
	EXPECT_NE(log.Text().find("record 100%s%n%d"), std::string::npos) << log.Text();
	EXPECT_TRUE(TestActions::Calls.empty());
}

TEST_F(LogicActions, DeferredLinesWaitForThePassAndRunInQueueOrder)
{
	Defer("record a");
	// This line queues "record c" while the pass is running. It lands behind "record b", which was
	// already waiting, and still runs in the same pass.
	Defer("defer 'record c'");
	Defer("record b");
	EXPECT_TRUE(TestActions::Calls.empty());
	NLogicCore::RunDeferredActions();
	EXPECT_EQ(TestActions::Lines(), (Lines{"record|a", "record|b", "record|c"}));
	EXPECT_EQ(NLogicCore::DeferredActions.count, 0u);
	// A second pass over the drained queue must not repeat lines, so the count stays at three.
	NLogicCore::RunDeferredActions();
	EXPECT_EQ(TestActions::Calls.size(), 3u);
}

TEST_F(LogicActions, DeferredHandlesAreResolvedWhenTheLineRuns)
{
	// The entity is alive when the line is queued and gone when it runs. The line is still carried
	// out, with a null self, while other resolves as usual.
	NEntity* doomed = Entity();
	NLogicCore::DeferAction("record", doomed->GetHandle(), other->GetHandle());
	Delete(doomed);
	NLogicCore::RunDeferredActions();
	ASSERT_EQ(TestActions::Calls.size(), 1u);
	EXPECT_EQ(TestActions::Calls[0].self, nullptr);
	EXPECT_EQ(TestActions::Calls[0].other, other);
}

TEST_F(LogicActions, AQueueThatGrowsWhileALineRunsKeepsEveryLine)
{
	// The burst appends 300 lines while its own entry is being run, which can move the queue's
	// storage, so the pass must not depend on the entry staying in place. "record before" was
	// queued earlier and comes first: 1 + 300 makes 301 calls, the last at index 300.
	Defer("burst 300 'record x'");
	Defer("record before");
	NLogicCore::RunDeferredActions();
	ASSERT_EQ(TestActions::Calls.size(), 301u);
	EXPECT_EQ(TestActions::Lines()[0], "record|before");
	EXPECT_EQ(TestActions::Lines()[300], "record|x");
}

TEST_F(LogicActions, APassThatKeepsQueueingStopsAndKeepsTheRestForTheNextPass)
{
	LogCapture log;
	const unsigned int cap = NLogicCore::MaxActionsPerPass;
	// Counting from 5000 down to 0 takes 5001 lines, each queueing the next. The first pass stops
	// at the cap with one line waiting, and the second must finish the rest, so this number fits
	// only a cap from 2501 to 5000. The second pass ends with an empty queue and therefore adds no
	// log line.
	Defer("countdown 5000");
	NLogicCore::RunDeferredActions();
	EXPECT_EQ(TestActions::Counted, static_cast<int>(cap));
	EXPECT_EQ(NLogicCore::DeferredActions.count, 1u);
	NLogicCore::RunDeferredActions();
	EXPECT_EQ(TestActions::Counted, 5001);
	EXPECT_EQ(NLogicCore::DeferredActions.count, 0u);
	EXPECT_EQ(Occurrences(log.Text(), "keep queueing"), 1) << log.Text();
}

TEST_F(LogicActions, AFullQueueRefusesLinesAndLogsOnce)
{
	LogCapture log;
	for (unsigned int i = 0; i < NLogicCore::MaxDeferredActions; ++i)
	{
		// "countdown 0" counts itself and queues nothing, so the final count shows exactly how
		// many queued lines ran and that the two refused ones did not.
		Defer("countdown 0");
	}
	Defer("countdown 0");
	Defer("countdown 0");
	EXPECT_EQ(NLogicCore::DeferredActions.count, NLogicCore::MaxDeferredActions);
	// One pass runs at most MaxActionsPerPass lines, so draining a full queue may take several.
	while (NLogicCore::DeferredActions.count > 0)
	{
		NLogicCore::RunDeferredActions();
	}
	EXPECT_EQ(TestActions::Counted, static_cast<int>(NLogicCore::MaxDeferredActions));
	EXPECT_EQ(Occurrences(log.Text(), "refused: countdown 0"), 1) << log.Text();
	// Once drained, the queue takes lines again.
	Defer("record again");
	NLogicCore::RunDeferredActions();
	EXPECT_EQ(TestActions::Lines(), Lines{"record|again"});
}

namespace
{
bool gLateAsked = false;

bool Late(const NHashedString& name, const NUtilVector<NString>&, NHandle, NHandle)
{
	// Set before the name is looked at, so that being asked shows even when the answer is no.
	gLateAsked = true;
	return name == NHashedString("register");
}

// Registers Late while the callbacks are being walked, and declines.
bool Registrar(const NHashedString& name, const NUtilVector<NString>&, NHandle, NHandle)
{
	if (name == NHashedString("register"))
	{
		// Appending here changes the list that RunAction is walking at that moment, possibly
		// moving its storage.
		NLogicApplicator::AddActionCallback(Late);
	}
	return false;
}
} // namespace

TEST_F(LogicActions, TheApplicatorAsksCallbacksInOrderUntilOneTakesTheAction)
{
	// An empty entry in the middle of the list must be passed over, not called and not taken as
	// the end.
	NLogicApplicator::AddActionCallback(nullptr);
	NLogicApplicator::AddActionCallback(Registrar);
	NUtilVector<NString> tokens;
	// The test actions come first and take "record"; nothing after them is asked.
	EXPECT_TRUE(NLogicApplicator::RunAction(NHashedString("record"), tokens, NHandle(), NHandle()));
	// Everyone declines this name. Registrar adds Late only for "register", so Late is not in the
	// list yet and its flag stays false.
	EXPECT_FALSE(
	    NLogicApplicator::RunAction(NHashedString("nobody-takes-this"), tokens, NHandle(), NHandle()));
	EXPECT_FALSE(gLateAsked);
	// Registrar declines after adding Late, and the same walk goes on to reach the new entry,
	// which takes the action.
	EXPECT_TRUE(NLogicApplicator::RunAction(NHashedString("register"), tokens, NHandle(), NHandle()));
	EXPECT_TRUE(gLateAsked);
}

TEST_F(LogicActions, EntityTokensResolveRelativeToSelfAndOther)
{
	struct Case
	{
		const char* token;
		int selfSide; // 0: no allegiance component
		int otherSide;
		NEntity* expected;
	};
	NEntity* const player = Entity();
	// The player is given by a component's handle, while the rows expect the entity that owns it.
	game.player = Data(player)->GetHandle();
	// Enemy fails only when both sides have an allegiance and it is the same, Friend only when
	// both have one and they differ. With either component missing, both tokens give other.
	const Case cases[] = {
	    {"Player", 0, 0, player},    {"player", 1, 2, player},  {"SELF", 0, 0, self},
	    {"self", 0, 0, self},        {"Context", 0, 0, self},   {"Other", 0, 0, other},
	    {"World", 0, 0, nullptr},    {"Nobody", 0, 0, nullptr}, {"Enemy", 0, 0, other},
	    {"Enemy", 1, 0, other},      {"Enemy", 0, 1, other},    {"Enemy", 1, 1, nullptr},
	    {"Enemy", 1, 2, other},      {"Friend", 0, 0, other},   {"Friend", 1, 0, other},
	    {"Friend", 1, 1, other},     {"Friend", 1, 2, nullptr}, {"Friendly", 2, 2, other},
	    {"friendly", 1, 2, nullptr},
	};
	for (const Case& c : cases)
	{
		// New entities for each row, since an allegiance component added for one row would
		// otherwise still be there in the next.
		NEntity* const mine = Entity();
		NEntity* const theirs = Entity();
		if (c.selfSide != 0)
		{
			mine->AddComponent<NAllegianceComponent>()->allegiance = c.selfSide;
		}
		if (c.otherSide != 0)
		{
			theirs->AddComponent<NAllegianceComponent>()->allegiance = c.otherSide;
		}
		// The table names the fixture's self and other merely as markers, which are swapped here
		// for this row's entities; the player and null stand for themselves.
		NEntity* const expected = c.expected == self ? mine : (c.expected == other ? theirs : c.expected);
		// Self is given as a component: tokens resolve to its owner entity.
		EXPECT_EQ(NLogicCore::ResolveEntityFromToken(NHashedString(c.token), Data(mine)->GetHandle(),
		                                             theirs->GetHandle()),
		          expected)
		    << c.token << " " << c.selfSide << " " << c.otherSide;
	}
	// The typed form goes on from the entity to its component, and gives null when the entity has
	// none of that class.
	EXPECT_EQ(NLogicCore::ResolveFromToken<NDataComponent>("Other", self->GetHandle(), other->GetHandle()),
	          Data(other));
	EXPECT_EQ(
	    NLogicCore::ResolveFromToken<NAllegianceComponent>("Other", self->GetHandle(), other->GetHandle()),
	    nullptr);
	EXPECT_EQ(NLogicCore::ResolveEntityFromToken(NHashedString("Other"), self->GetHandle(), NHandle()),
	          nullptr);
}

TEST_F(LogicActions, OperandsAreLiteralsOrVariablesOfSelfThenOtherThenThePlayer)
{
	Set(self, "mine", IntValue(4));
	Set(other, "theirs", StringValue("far"));
	Set(self, "both", IntValue(1));
	Set(other, "both", IntValue(2));
	NEntity* const player = Entity();
	game.player = player->GetHandle();
	Set(player, "both", IntValue(3));
	// The player's value is shadowed by other's string. That string is "far", itself a variable
	// name, and must come back as text without a second lookup.
	Set(player, "theirs", IntValue(3));
	Set(player, "far", BoolValue(true));
	struct Case
	{
		const char* operand;
		int type;
		int intValue;
		float floatValue;
		bool boolValue;
		const char* text;
	};
	// A leading digit or minus makes a number, and reading stops at what does not fit, so "12abc"
	// is 12 and "-" is 0. ".5" starts with neither and is looked up as a name. A row that expects
	// Vec3 is one where nothing was found.
	const Case cases[] = {
	    {"12", GenericData::Int, 12, 0, false, ""},
	    {"-3", GenericData::Int, -3, 0, false, ""},
	    {"-", GenericData::Int, 0, 0, false, ""},
	    {"12abc", GenericData::Int, 12, 0, false, ""},
	    {"1.5", GenericData::Float, 0, 1.5f, false, ""},
	    {"1.5f", GenericData::Float, 0, 1.5f, false, ""},
	    {"-.5", GenericData::Float, 0, -0.5f, false, ""},
	    {"'abc'", GenericData::String, 0, 0, false, "abc"},
	    {"\"q r\"", GenericData::String, 0, 0, false, "q r"},
	    {"''", GenericData::String, 0, 0, false, ""},
	    {"'", GenericData::String, 0, 0, false, ""},
	    {"\"", GenericData::String, 0, 0, false, ""},
	    {"TRUE", GenericData::Bool, 0, 0, true, ""},
	    {"false", GenericData::Bool, 0, 0, false, ""},
	    {"mine", GenericData::Int, 4, 0, false, ""},
	    {"MINE", GenericData::Int, 4, 0, false, ""},
	    {"theirs", GenericData::String, 0, 0, false, "far"},
	    {"both", GenericData::Int, 1, 0, false, ""},
	    {"far", GenericData::Bool, 0, 0, true, ""},
	    {".5", GenericData::Vec3, 0, 0, false, ""},
	    {"missing", GenericData::Vec3, 0, 0, false, ""},
	};
	for (const Case& c : cases)
	{
		// Prepared as a vec3, to show what the reader leaves alone.
		GenericData value;
		value.type = GenericData::Vec3;
		NLogicCore::GetDataFromLiteralOrVariable(self->GetHandle(), other->GetHandle(), c.operand, value);
		EXPECT_EQ(value.type, c.type) << c.operand;
		EXPECT_EQ(value.data.intValue, c.intValue) << c.operand;
		EXPECT_EQ(value.data.floatValue, c.floatValue) << c.operand;
		EXPECT_EQ(value.data.boolValue, c.boolValue) << c.operand;
		EXPECT_STREQ(value.data.stringValue.GetText(), c.text) << c.operand;
	}
}

TEST_F(LogicActions, VariableOperationsGoThroughTheDataComponentOfTheHandle)
{
	const NHandle data = Data(self)->GetHandle();
	const NHashedString hp("hp");
	const NHashedString mp("mp");
	EXPECT_FALSE(NLogicCore::SetDataFromHandle(data, hp, IntValue(1)));
	EXPECT_FALSE(NLogicCore::IncDataFromHandle(data, hp, IntValue(1)));
	// Init creates a missing variable but keeps an existing one, and answers true both times: the
	// 9 is dropped, and 5 + 3 - 1 gives the 7 below. Set and Inc, tried first, refuse a name that
	// does not exist.
	EXPECT_TRUE(NLogicCore::InitDataFromHandle(data, hp, IntValue(5)));
	EXPECT_TRUE(NLogicCore::InitDataFromHandle(data, hp, IntValue(9)));
	EXPECT_EQ(Get(self, "hp"), IntValue(5));
	EXPECT_TRUE(NLogicCore::IncDataFromHandle(self->GetHandle(), hp, IntValue(3)));
	EXPECT_TRUE(NLogicCore::DecDataFromHandle(self->GetHandle(), hp, IntValue(1)));
	EXPECT_EQ(Get(self, "hp"), IntValue(7));
	EXPECT_TRUE(NLogicCore::CreateSetDataFromHandle(data, mp, FloatValue(0.5f)));
	EXPECT_TRUE(NLogicCore::SetDataFromHandle(data, mp, FloatValue(0.25f)));
	// Filled beforehand so that a failed read can be seen to leave the caller's value alone.
	GenericData read = StringValue("untouched");
	EXPECT_FALSE(NLogicCore::GetDataFromHandle(data, NHashedString("sp"), read));
	EXPECT_STREQ(read.data.stringValue.GetText(), "untouched");
	EXPECT_TRUE(NLogicCore::GetDataFromHandle(data, mp, read));
	EXPECT_EQ(read, FloatValue(0.25f));
	EXPECT_TRUE(NLogicCore::ClearDataFromHandle(data));
	EXPECT_EQ(Data(self)->variables.count, 0u);

	// Without a data component behind the handle every operation answers false.
	NEntity bare;
	const NHandle handles[] = {bare.GetHandle(), NHandle()};
	for (const NHandle& handle : handles)
	{
		EXPECT_FALSE(NLogicCore::ClearDataFromHandle(handle));
		EXPECT_FALSE(NLogicCore::InitDataFromHandle(handle, hp, IntValue(1)));
		EXPECT_FALSE(NLogicCore::CreateSetDataFromHandle(handle, hp, IntValue(1)));
		EXPECT_FALSE(NLogicCore::GetDataFromHandle(handle, hp, read));
		EXPECT_EQ(NLogicCore::GetDataComponentFromHandle(handle), nullptr);
	}
}
