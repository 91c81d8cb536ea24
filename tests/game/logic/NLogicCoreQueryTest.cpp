/*
 * Runs query lines and query nodes through NLogicCore against variables spread over self, other
 * and the player. A line of three tokens is a comparison, while other counts are looked up as
 * keywords whose answers come from the test's game object. A node is answered from its text or
 * from a tree of conditions, whose expressions are again query lines. The last test counts reads
 * of a variable behind a callback to see which expressions were evaluated at all.
 */
#include <string>

#include "DefinitionXml.h"
#include "LogicWorld.h"
#include "NLogicCore.h"
#include "NSteamworks.h"

namespace
{
class LogicQueries : public LogicWorld
{
protected:
	LogicQueries() : self(Entity()), other(Entity()), player(Entity())
	{
		game.player = player->GetHandle();
		Set(player, "p", IntValue(9));
		// Three different values under one name show which entity a lookup stopped at: 1 is self,
		// 2 is other, 3 is the player. "y" does the same for other, with 5, before the player,
		// with 6.
		Set(player, "shared", IntValue(3));
		Set(player, "y", IntValue(6));
		Set(self, "x", IntValue(1));
		Set(self, "zero", IntValue(0));
		Set(self, "Coins", IntValue(3));
		Set(self, "f", FloatValue(1.5f));
		Set(self, "b", BoolValue(true));
		Set(self, "s", StringValue("abc"));
		Set(self, "n", NameValue("Lantern"));
		// A variable name that looks like a number. Operands starting with a dot are read as
		// names, so ".5 == 7" is true.
		Set(self, ".5", IntValue(7));
		Set(self, "shared", IntValue(1));
		Set(other, "shared", IntValue(2));
		Set(other, "y", IntValue(5));
		Set(other, "m", NameValue("LANTERN"));
	}

	bool Query(const char* line) { return NLogicCore::Query(line, self->GetHandle(), other->GetHandle()); }

	bool QueryNode(const char* xml)
	{
		// The temporary definition lives until the end of this full expression, long enough for
		// the whole query.
		return NLogicCore::QueryAmbiguous(DefinitionXml(xml), self->GetHandle(), other->GetHandle());
	}

	NEntity* self;
	NEntity* other;
	NEntity* player;
};
} // namespace

TEST_F(LogicQueries, ComparisonLinesCompareOperandsByTheLeftType)
{
	struct Case
	{
		const char* line;
		bool expected;
	};
	// The left operand's type decides, so the int x is not equal to 1.0 and "!=" is true. Strings
	// answer false to both operators, even for different texts, and so does a missing left
	// operand. Names compare regardless of letter case. The escaped forms of < and > work as
	// operators, while "=", "=>", "<>" and "===" make the line false.
	const Case cases[] = {
	    {"Coins>=3", true},    {"Coins >= 3", true},  {"Coins>=4", false},     {"coins == 3", true},
	    {"Coins = 3", false},  {"Coins => 3", false}, {"x == 1", true},        {"x == 1.0", false},
	    {"x != 1.0", true},    {"zero > -1", true},   {"zero>-1", true},       {".5 == 7", true},
	    {"f == 1.5", true},    {"f > 1", true},       {"f < 1.5f", false},     {"b == true", true},
	    {"b == TRUE", true},   {"b == 1", false},     {"s == 'abc'", false},   {"s != 'abc'", false},
	    {"s != 'x'", false},   {"'a' != 'b'", false}, {"n == m", true},        {"n != m", false},
	    {"y == 5", true},      {"shared == 1", true}, {"missing != 1", false}, {"missing == missing", false},
	    {"x > missing", true}, {"x &lt; 2", true},    {"x&gt;=1", true},       {"x <> 1", false},
	    {"x === 1", false},
	};
	for (const Case& c : cases)
	{
		EXPECT_EQ(Query(c.line), c.expected) << c.line;
	}
}

TEST_F(LogicQueries, OtherTokenCountsAreKeywordsTheApplicationAnswers)
{
	struct Case
	{
		const char* line;
		bool speedrunBest;
		bool randomizerMode;
		bool expected;
	};
	// The first token is the keyword and further ones are ignored, provided the line does not have
	// three tokens. "x == 1 extra" has four and is false although x is 1. In the speedrun and
	// randomizer rows the two flags are opposites, so reading the wrong one would fail.
	const Case cases[] = {
	    {"", true, true, false},
	    {"   ", true, true, false},
	    {"x", true, true, false},
	    {"hassteam", true, true, false},
	    {"HasSteam", true, true, false},
	    {"speedrunbest", false, true, false},
	    {"speedrunbest", true, false, true},
	    {"SpeedrunBest now", true, false, true},
	    {"speedrunbest is not a comparison", true, false, true},
	    {"israndomizermode", true, false, false},
	    {"IsRandomizerMode", false, true, true},
	    {"x == 1 extra", true, true, false},
	};
	for (const Case& c : cases)
	{
		game.speedrunBest = c.speedrunBest;
		game.randomizerMode = c.randomizerMode;
		EXPECT_EQ(Query(c.line), c.expected) << "'" << c.line << "'";
	}
}

TEST_F(LogicQueries, HasSteamCreatesTheOnlineServiceWrapper)
{
	// An earlier query may already have made the wrapper. Clearing the pointer after the delete is
	// what lets the check below prove that this query creates it, even though the answer is false.
	delete NSteamworks::Instance;
	NSteamworks::Instance = nullptr;
	EXPECT_FALSE(Query("hassteam"));
	EXPECT_NE(NSteamworks::Instance, nullptr);
}

TEST_F(LogicQueries, QueryNodesReadTheirTextOrTheirConditionTree)
{
	struct Case
	{
		const char* xml;
		bool expected;
	};
	// Text on the query wins over its condition tree. In a Condition with two expressions, a false
	// second one does not spoil a true first. An empty AND is true and an empty OR false, whereas
	// a missing or unknown Logic is false whatever it holds. Logic is read in any letter case, and
	// children that are not expressions do not count, even if their text would be true.
	const Case cases[] = {
	    {"<Query Text='x == 1'/>", true},
	    {"<Query Text='x == 2'><Condition><Expression Text='x == 1'/></Condition></Query>", false},
	    {"<Query/>", false},
	    {"<Query><Condition><Expression Text='y == 5'/><Expression Text='x == 2'/></Condition></Query>",
	     true},
	    {"<Query><Condition><Expression/></Condition></Query>", false},
	    {"<Query><Condition><Combination Logic='AND'/></Condition></Query>", true},
	    {"<Query><Condition><Combination Logic='OR'/></Condition></Query>", false},
	    {"<Query><Condition><Combination/></Condition></Query>", false},
	    {"<Query><Condition><Combination Logic='XOR'><Expression Text='x == 1'/></Combination>"
	     "</Condition></Query>",
	     false},
	    {"<Query><Condition><Combination Logic='and'><Expression Text='x == 1'/><Expression Text='y == 5'/>"
	     "</Combination></Condition></Query>",
	     true},
	    {"<Query><Condition><Combination Logic='And'><Expression Text='x == 1'/><Expression Text='y == 6'/>"
	     "</Combination></Condition></Query>",
	     false},
	    {"<Query><Condition><Combination Logic='or'><Expression Text='x == 2'/><Expression Text='y == 5'/>"
	     "</Combination></Condition></Query>",
	     true},
	    {"<Query><Condition><Combination Logic='OR'><Expression Text='x == 2'/><Other Text='x == 1'/>"
	     "</Combination></Condition></Query>",
	     false},
	    // Expressions nest through Conditions of their own.
	    {"<Query><Condition><Combination Logic='OR'><Expression Text='x == 2'/><Expression><Condition>"
	     "<Combination Logic='AND'><Expression Text='Coins &gt;= 3'/><Expression Text='b == true'/>"
	     "</Combination></Condition></Expression></Combination></Condition></Query>",
	     true},
	};
	for (const Case& c : cases)
	{
		EXPECT_EQ(QueryNode(c.xml), c.expected) << c.xml;
	}
}

namespace
{
// "probe" lives behind other's get callback, which counts its reads.
int gProbeReads = 0;

bool ReadProbe(NHandle, NHashedString name, GenericData& out)
{
	// Declining leaves out untouched, so other names are not answered or counted here.
	if (name != NHashedString("probe"))
	{
		return false;
	}
	++gProbeReads;
	out = IntValue(1);
	return true;
}
} // namespace

TEST_F(LogicQueries, AndStopsAtTheFirstFalseAndOrAtTheFirstTrue)
{
	// Self has no "probe", so the lookup moves on to other and arrives at this callback.
	Data(other)->getCallback = ReadProbe;
	Data(other)->callbackContext = other->GetHandle();
	struct Case
	{
		const char* logic;
		const char* first;
		bool expected;
		int probeReads;
	};
	// The probe expression is true whenever it is evaluated, so the first expression alone decides
	// the result. With x at 1, "x == 2" ends AND with no read but makes OR go on to one, and "x ==
	// 1" does the reverse.
	const Case cases[] = {
	    {"AND", "x == 2", false, 0},
	    {"AND", "x == 1", true, 1},
	    {"OR", "x == 1", true, 0},
	    {"OR", "x == 2", true, 1},
	};
	for (const Case& c : cases)
	{
		// The counter is shared by the rows, so it has to start from zero in each.
		gProbeReads = 0;
		const std::string xml = std::string("<Query><Condition><Combination Logic='") + c.logic +
		                        "'><Expression Text='" + c.first +
		                        "'/><Expression Text='probe == 1'/></Combination></Condition></Query>";
		EXPECT_EQ(QueryNode(xml.c_str()), c.expected) << xml;
		EXPECT_EQ(gProbeReads, c.probeReads) << xml;
	}
}
