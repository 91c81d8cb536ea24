/*
 * Checks the component that holds an entity's named, typed variables: how they are declared by
 * Datum nodes, written back to such nodes, changed in place and answered by callbacks. The fixture
 * gives a test one entity with a data component. Tables of cases then apply a definition or a
 * write and compare the text from Describe, which shows the type as well as the value. The last
 * test has hooks append to one shared log, which it clears before each stretch it compares,
 * because the order of the calls matters there.
 */
#include <memory>
#include <string>
#include <vector>

#include "DefinitionXml.h"
#include "LogicWorld.h"
#include "TestValues.h"

using Lines = std::vector<std::string>;

namespace
{
// The keys of a saved "Datum", as Name/Type/Value with "-" for a missing key.
std::string SavedKeys(const NDefFileNode& datum)
{
	std::string keys;
	for (const char* key : {"Name", "Type", "Value"})
	{
		const NHashedString name(key);
		keys += keys.empty() ? "" : "/";
		// The dash marks an absent key, so a datum saved with a type but no value reads v/quat/-.
		keys += datum.Pairs.exists(name) ? datum.GetKeyValue(name).GetText() : "-";
	}
	return keys;
}

class DataComponent : public LogicWorld
{
protected:
	DataComponent() : entity(Entity()), data(Data(entity)) {}

	void Apply(const std::string& xml) { data->ApplyDefinitionData(DefinitionXml(xml.c_str())); }

	bool Has(const char* name) { return data->HasValue(NHashedString(name)); }

	// Declared before data, because members are initialised in the order of declaration and data
	// is taken from this entity.
	NEntity* entity;
	NDataComponent* data;
};
} // namespace

TEST_F(DataComponent, DatumChildrenDeclareTypedVariables)
{
	struct Case
	{
		const char* datum;
		const char* expected; // null: no variable is made
	};
	// Type names ignore case, and blanks around a number are accepted. Text that does not start
	// with a number gives 0, as x12 does, and a missing vector component becomes 0. Quat, Handle,
	// Callback and unknown types still make the variable but leave it as type 0, while a datum
	// with no Type makes none.
	const Case cases[] = {
	    {"Type='Int' Value='3'", "int 3"},
	    {"Type='int' Value='-3'", "int -3"},
	    {"Type='INT' Value=' 42 '", "int 42"},
	    {"Type='Int'", "int 0"},
	    {"Type='Int' Value='x12'", "int 0"},
	    {"Type='Float' Value='0.5'", "float 0.5"},
	    {"Type='Bool' Value='yes'", "bool true"},
	    {"Type='bool' Value='Off'", "bool false"},
	    {"Type='Bool' Value='2'", "bool true"},
	    {"Type='Vec2' Value='1 2'", "vec2 1 2"},
	    {"Type='Vec3' Value='1 2'", "vec3 1 2 0"},
	    {"Type='vec4' Value='1 2 3 4'", "vec4 1 2 3 4"},
	    {"Type='String' Value='100%s%n'", "string 100%s%n"},
	    {"Type='String'", "string "},
	    {"Type='HashedString' Value='lantern'", "name Lantern"},
	    {"Type='Quat' Value='1 0 0 0'", "type 0"},
	    {"Type='Handle' Value='5'", "type 0"},
	    {"Type='Callback'", "type 0"},
	    {"Type='Bogus' Value='1'", "type 0"},
	    {"Value='3'", nullptr},
	};
	// Interned first, so that the name keeps this spelling.
	const NHashedString lantern("Lantern");
	for (const Case& c : cases)
	{
		// Emptied so that a variable from the case before cannot pass for one this case failed to
		// make.
		data->variables.clear();
		Apply(std::string("<Data><Datum Name='v' ") + c.datum + "/></Data>");
		ASSERT_EQ(Has("v"), c.expected != nullptr) << c.datum;
		if (c.expected != nullptr)
		{
			EXPECT_EQ(Describe(Get(entity, "v")), c.expected) << c.datum;
		}
	}
	// A datum without a name makes no variable either.
	Apply("<Data><Datum Type='Int' Value='1'/></Data>");
	EXPECT_EQ(data->variables.count, 0u);
}

TEST_F(DataComponent, ALaterDatumOverwritesAndNoneRemovesAVariable)
{
	Set(entity, "kept", IntValue(9));
	// The names a and A are the same, so the second datum replaces both the value and the type.
	// The Quat datum has nothing to store, so b keeps its 5. The event goes into the events and
	// not among the variables.
	Apply("<Data>"
	      "<Datum Name='a' Type='Int' Value='1'/><Datum Name='A' Type='String' Value='two'/>"
	      "<Datum Name='b' Type='Int' Value='5'/><Datum Name='b' Type='Quat'/>"
	      "<Event Name='OnTouch'/>"
	      "</Data>");
	EXPECT_EQ(Describe(Get(entity, "a")), "string two");
	EXPECT_EQ(Describe(Get(entity, "b")), "int 5");
	EXPECT_EQ(Describe(Get(entity, "kept")), "int 9");
	EXPECT_EQ(data->events.count, 1u);
}

TEST_F(DataComponent, VariablesAreWrittenAsDatumChildrenByType)
{
	GenericData vec2;
	vec2.type = GenericData::Vec2;
	vec2.data.vec2Value = NVec2(1.5f, -2);
	GenericData vec3;
	vec3.type = GenericData::Vec3;
	vec3.data.vec3Value = NVec3(1, 2, 3);
	GenericData vec4;
	vec4.type = GenericData::Vec4;
	vec4.data.vec4Value = NVec4(1, 2, 3, 4);
	GenericData handle;
	handle.type = GenericData::Handle;
	handle.data.handleValue = entity->GetHandle();
	struct Case
	{
		GenericData value;
		// Put over the value's own type before the insert, for types listed without a stored
		// value; 0 leaves the value's type alone.
		int type;
		const char* saved;
	};
	// Floats are written with six decimals, so 0.1234567 becomes 0.123457. Handle, Quat, VoidPtr
	// and Callback save their type name without a value, and Matrix and Empty save the variable's
	// name alone.
	const Case cases[] = {
	    {IntValue(-3), 0, "v/int/-3"},
	    {FloatValue(0.1234567f), 0, "v/float/0.123457"},
	    {BoolValue(true), 0, "v/bool/true"},
	    {BoolValue(false), 0, "v/bool/false"},
	    {vec2, 0, "v/vec2/1.500000 -2.000000"},
	    {vec3, 0, "v/vec3/1.000000 2.000000 3.000000"},
	    {vec4, 0, "v/vec4/1.000000 2.000000 3.000000 4.000000"},
	    {StringValue("100%s%n"), 0, "v/string/100%s%n"},
	    {NameValue("Lantern"), 0, "v/hashedstring/Lantern"},
	    {handle, 0, "v/handle/-"},
	    {GenericData(), GenericData::Quat, "v/quat/-"},
	    {GenericData(), GenericData::VoidPtr, "v/voidptr/-"},
	    {GenericData(), GenericData::Callback, "v/callback/-"},
	    {GenericData(), GenericData::Matrix, "v/-/-"},
	    {GenericData(), GenericData::Empty, "v/-/-"},
	};
	for (const Case& c : cases)
	{
		data->variables.clear();
		GenericData value = c.value;
		if (c.type != 0)
		{
			value.type = c.type;
		}
		// SetValue refuses a name that does not exist yet, so the variable goes straight into the
		// map.
		data->variables.insert(value, NHashedString("v"));
		NDefFileNode node;
		data->CollateSerialData(node);
		ASSERT_EQ(node.Children.count, 1u) << c.saved;
		EXPECT_EQ(node.Children[0].Name, NHashedString("Datum"));
		EXPECT_EQ(SavedKeys(node.Children[0]), c.saved);
	}
}

TEST_F(DataComponent, SavedVariablesComeBackThroughTheDefinitionReader)
{
	GenericData handle;
	handle.type = GenericData::Handle;
	handle.data.handleValue = entity->GetHandle();
	Set(entity, "count", IntValue(3));
	Set(entity, "ratio", FloatValue(0.1234567f));
	Set(entity, "motto", StringValue("100%s%n"));
	Set(entity, "target", handle);
	Set(entity, "where", NameValue("Lantern"));
	// This variable has no value yet, so it is saved without a Type. A datum without a Type makes
	// no variable on loading, which is why the copy lacks it.
	data->CreateMappedValue(NHashedString("blank"));
	NDefFileNode saved;
	data->SaveToSerialData(saved);

	NEntity* const copy = Entity();
	Data(copy)->LoadFromSerialData(saved);
	EXPECT_EQ(Describe(Get(copy, "count")), "int 3");
	// Compared with the rounded number, since the saved text keeps six decimals.
	EXPECT_EQ(Get(copy, "ratio").data.floatValue, 0.123457f);
	EXPECT_EQ(Describe(Get(copy, "motto")), "string 100%s%n");
	EXPECT_EQ(Describe(Get(copy, "where")), "name Lantern");
	EXPECT_TRUE(Data(copy)->HasValue(NHashedString("target")));
	// The saved datum names the type but carries no value, so the variable's name survives the
	// round trip and its target does not.
	EXPECT_EQ(Get(copy, "target").type, GenericData::Empty);
	EXPECT_FALSE(Data(copy)->HasValue(NHashedString("blank")));
}

TEST_F(DataComponent, DatumChildrenFollowTheOrderOfTheNamesIds)
{
	const char* const names[] = {"zulu-order", "alpha-order", "mike-order"};
	for (const char* name : names)
	{
		Set(entity, name, IntValue(1));
	}
	NDefFileNode node;
	data->CollateSerialData(node);
	ASSERT_EQ(node.Children.count, 3u);
	for (unsigned int i = 1; i < node.Children.count; ++i)
	{
		// The id is found by hashing the saved name again, so the check depends neither on the
		// alphabet nor on the order in which the variables were set.
		const NHashedString before(node.Children[i - 1].GetKeyValue(NHashedString("Name")).GetText());
		const NHashedString after(node.Children[i].GetKeyValue(NHashedString("Name")).GetText());
		EXPECT_LT(before.id, after.id);
	}
}

TEST_F(DataComponent, WritesChangeOnlyExistingVariablesByTheirOwnType)
{
	struct Case
	{
		const char* what;
		GenericData start; // type 0 with no name: the variable is missing
		bool exists;
		const char* operation;
		GenericData given;
		bool answer;
		const char* after;
	};
	// A set replaces value and type together, while inc and dec work in the variable's own type:
	// int 4 stays 4 when given float 1.5, and 1.5 less 0.25 is 1.25. Incrementing a string leaves
	// it as type 0. The answer says whether the variable was there, not whether the sum made
	// sense, so the mismatched cases also return true.
	const Case cases[] = {
	    {"set missing", GenericData(), false, "set", IntValue(1), false, nullptr},
	    {"set float into int", IntValue(4), true, "set", FloatValue(1.5f), true, "float 1.5"},
	    {"inc int by int", IntValue(4), true, "inc", IntValue(1), true, "int 5"},
	    {"inc int by float", IntValue(4), true, "inc", FloatValue(1.5f), true, "int 4"},
	    {"dec float by float", FloatValue(1.5f), true, "dec", FloatValue(0.25f), true, "float 1.25"},
	    {"inc string", StringValue("a"), true, "inc", StringValue("b"), true, "type 0"},
	    {"inc empty", GenericData(), true, "inc", IntValue(1), true, "type 0"},
	    {"dec missing", GenericData(), false, "dec", IntValue(1), false, nullptr},
	};
	for (const Case& c : cases)
	{
		data->variables.clear();
		if (c.exists)
		{
			data->variables.insert(c.start, NHashedString("v"));
		}
		const NHashedString name("v");
		const std::string operation = c.operation;
		const bool answer = operation == "set"   ? data->SetValue(name, c.given)
		                    : operation == "inc" ? data->IncValue(name, c.given)
		                                         : data->DecValue(name, c.given);
		EXPECT_EQ(answer, c.answer) << c.what;
		EXPECT_EQ(Has("v"), c.after != nullptr) << c.what;
		if (c.after != nullptr)
		{
			EXPECT_EQ(Describe(Get(entity, "v")), c.after) << c.what;
		}
	}
	data->variables.clear();
	data->CreateMappedValue(NHashedString("v"));
	EXPECT_TRUE(data->SetValue(NHashedString("v"), IntValue(2)));
	// Creating a name that already exists must leave its value as it was.
	data->CreateMappedValue(NHashedString("v"));
	EXPECT_EQ(Describe(Get(entity, "v")), "int 2");
}

namespace
{
// Mapped storage behind a data component: answers for names that begin with "hooked" and
// keeps a log of what it was asked and what the write callback heard.
Lines gHeard;

bool Hooked(NHashedString name)
{
	// A search from the end that may start no later than position 0 can match only at the
	// beginning, so this tests for a prefix.
	return std::string(name.getString()).rfind("hooked", 0) == 0;
}

// Logs the question before answering, so that names it declines appear in the log too.
bool HookHas(NHandle, NHashedString name)
{
	gHeard.push_back(std::string("has ") + name.getString());
	return Hooked(name);
}

// Fills out only for a name it answers for; a false answer leaves the matter to the component's
// own map.
bool HookGet(NHandle, NHashedString name, GenericData& out)
{
	gHeard.push_back(std::string("get ") + name.getString());
	if (Hooked(name))
	{
		out = IntValue(77);
	}
	return Hooked(name);
}

// Ignores the value: returning true is enough to claim the write, and the component's map then
// stays untouched.
bool HookSet(NHandle, NHashedString name, const GenericData&)
{
	gHeard.push_back(std::string("set ") + name.getString());
	return Hooked(name);
}

bool HookInc(NHandle, NHashedString name, const GenericData&)
{
	gHeard.push_back(std::string("inc ") + name.getString());
	return Hooked(name);
}

bool HookDec(NHandle, NHashedString name, const GenericData&)
{
	gHeard.push_back(std::string("dec ") + name.getString());
	return Hooked(name);
}

// Lets the test see which entity the write callback was given: the one that owns the data
// component, not the callbacks' context.
NEntity* gWrittenOwner = nullptr;

// Hears of a write after a hook or the map has accepted it, and returns nothing, so it cannot
// refuse one.
void HookWrite(NEntity* owner, NHashedString name)
{
	gWrittenOwner = owner;
	gHeard.push_back(std::string("wrote ") + name.getString());
}
} // namespace

TEST_F(DataComponent, MappedCallbacksAnswerFirstWhileTheirContextLives)
{
	// Held by pointer so that the test can destroy it halfway through, while the component keeps
	// its handle.
	auto context = std::make_unique<NEntity>();
	data->hasCallback = HookHas;
	data->getCallback = HookGet;
	data->setCallback = HookSet;
	data->incCallback = HookInc;
	data->decCallback = HookDec;
	data->writeCallback = HookWrite;
	data->callbackContext = context->GetHandle();
	// Names no other test interns, so they keep these spellings however the tests are ordered.
	Set(entity, "ordinary", IntValue(1));
	// The hooks were already in place when ordinary was stored, so what they logged then is
	// dropped.
	gHeard.clear();

	GenericData out;
	EXPECT_TRUE(data->HasValue(NHashedString("hooked")));
	EXPECT_TRUE(data->GetValue(NHashedString("hooked"), out));
	EXPECT_EQ(Describe(out), "int 77");
	EXPECT_TRUE(data->SetValue(NHashedString("hooked"), IntValue(5)));
	// The hook declines this name, so the map does the sum, 1 + 2 = 3, and the write callback is
	// told all the same.
	EXPECT_TRUE(data->IncValue(NHashedString("ordinary"), IntValue(2)));
	EXPECT_TRUE(data->DecValue(NHashedString("hooked"), IntValue(2)));
	// Neither the hook nor the map has this name, so the log shows the attempt but no write after
	// it.
	EXPECT_FALSE(data->SetValue(NHashedString("absentee"), IntValue(2)));
	EXPECT_EQ(gHeard, (Lines{"has hooked", "get hooked", "set hooked", "wrote hooked", "inc ordinary",
	                         "wrote ordinary", "dec hooked", "wrote hooked", "set absentee"}));
	EXPECT_FALSE(data->variables.exists(NHashedString("hooked")));
	EXPECT_EQ(Describe(Get(entity, "ordinary")), "int 3");
	EXPECT_EQ(gWrittenOwner, entity);

	// Once the context is gone only the map answers; the write callback still hears.
	context.reset();
	gHeard.clear();
	EXPECT_FALSE(data->HasValue(NHashedString("hooked")));
	EXPECT_FALSE(data->SetValue(NHashedString("hooked"), IntValue(5)));
	EXPECT_TRUE(data->SetValue(NHashedString("ordinary"), IntValue(8)));
	EXPECT_EQ(gHeard, Lines{"wrote ordinary"});

	// A "Datum" is stored through the same path.
	gHeard.clear();
	// The int is written and reported once. The Handle datum has no value to store, so no write is
	// reported for it.
	Apply("<Data><Datum Name='ordinary' Type='Int' Value='4'/><Datum Name='loose' Type='Handle'/></Data>");
	EXPECT_EQ(gHeard, Lines{"wrote ordinary"});
}
