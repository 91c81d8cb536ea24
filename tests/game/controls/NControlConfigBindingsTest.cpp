/*
 * Checks how the registry registers groups and controls, binds inputs to them and clears them
 * again. The fixture registers groups G and H; tests bind through Bind and read the result back as
 * text through Inputs, such as "key 4" or "none". Binding takes an input away from the other
 * controls of the same group unless a mutual rule names both controls. Rules outlast the clearing
 * of inputs, so table cases that add rules start from a new registry.
 */
#include "ControlFixture.h"
#include "NControlGroup.h"
#include "NInputControl.h"
#include "NNamedControl.h"

namespace
{
// The sign of the direction is part of an input's identity, so these two can sit on different
// controls. Inputs prints them as "axis 34+" and "axis 34-".
const NDefinedInput LeftStickRight = NDefinedInput::Axis(NDefinedInput::Axis_XboxLSX, 1.0f);
const NDefinedInput LeftStickLeft = NDefinedInput::Axis(NDefinedInput::Axis_XboxLSX, -1.0f);
} // namespace

class NControlConfigBindingsTest : public ControlFixture
{
protected:
	void SetUp() override
	{
		ControlFixture::SetUp();
		Register();
	}

	void Register()
	{
		Group("G", false, true, {"A", "B", "C"});
		Group("H", false, true, {"A", "B"});
	}

	// A registry of its own for each case, as mutual rules are never removed.
	void Fresh()
	{
		// Group and control pointers taken from the old registry are dead after this. GetInstance
		// then supplies a new, empty one, which needs its groups registered again before a case
		// can bind.
		delete registry;
		registry = NControlConfig::GetInstance();
		Register();
	}

	void Share(const char* group, std::initializer_list<const char*> controls)
	{
		NUtilVector<NHashedString> names;
		for (const char* control : controls)
			names.push(NHashedString(control));
		// Asserts the result because a rule that failed to register would make the sharing cases
		// test plain binding instead.
		ASSERT_NE(registry->RegisterMutualInputRule(NHashedString(group), names), nullptr);
	}
};

TEST_F(NControlConfigBindingsTest, ASecondRegistrationGivesNullAndTheFirstStays)
{
	// Taken before the repeated registrations, so that the comparisons below show the same objects
	// survived and were not replaced by equal ones.
	NControlGroup* group = registry->GetGroup(NHashedString("G"));
	NNamedControl* control = group->FindControl(NHashedString("A"));
	NUtilVector<NHashedString> names;
	EXPECT_EQ(registry->RegisterGroup(NHashedString("g"), true, true, false, true), nullptr)
	    << "names ignore case";
	EXPECT_EQ(registry->RegisterControl(NHashedString("G"), NHashedString("A"), true), nullptr);
	EXPECT_EQ(registry->RegisterControl(NHashedString("Missing"), NHashedString("A"), false), nullptr);
	EXPECT_EQ(registry->RegisterControl2D(NHashedString("Missing"), NHashedString("A"), NHashedString("B"),
	                                      NHashedString("C"), NHashedString("D")),
	          nullptr);
	EXPECT_EQ(registry->RegisterMutualInputRule(NHashedString("Missing"), names), nullptr);
	EXPECT_EQ(registry->GetGroup(NHashedString("G")), group);
	EXPECT_FALSE(group->blockable) << "the first registration's flags";
	EXPECT_FALSE(group->hidden);
	EXPECT_EQ(group->FindControl(NHashedString("A")), control);
	EXPECT_FALSE(control->hidden);
	// The refused calls added nothing: still G and H, and still A, B and C in G.
	EXPECT_EQ(registry->GetNumGroups(), 2);
	EXPECT_EQ(registry->GetNumControls(NHashedString("G")), 3);
}

TEST_F(NControlConfigBindingsTest, BindingKeepsOneInputOnOneControlOfAGroupUnlessARuleLetsThemShare)
{
	// One binding under test: before prepares the registry, then input is bound to control in G,
	// and a and b are what G's controls A and B must hold afterwards.
	struct Case
	{
		const char* what;
		std::function<void()> before;
		const char* control;
		NDefinedInput input;
		const char* a;
		const char* b;
	};
	const Case cases[] = {
	    {"a key of another control moves", [&] { Bind("G", "A", Key(4)); }, "B", Key(4), "none", "key 4"},
	    {"a mutual rule keeps it on both",
	     [&]
	     {
		     Share("G", {"A", "B"});
		     Bind("G", "A", Key(4));
	     },
	     "B", Key(4), "key 4", "key 4"},
	    {"the same input twice stays once", [&] { Bind("G", "B", Key(4)); }, "B", Key(4), "none", "key 4"},
	    {"a rule keeps no duplicate on the control itself",
	     [&]
	     {
		     Share("G", {"A", "B"});
		     Bind("G", "B", Key(4));
	     },
	     "B", Key(4), "none", "key 4"},
	    {"adjacent copies all go",
	     [&]
	     {
		     // Pushed straight onto the control, as binding would not leave duplicates. A holds 4,
		     // 4, 5, 4, and binding 4 to B must leave just 5; a removal that skipped the element
		     // after a removed one would leave a 4 behind.
		     NInputControl* a = registry->GetControl(NHashedString("G"), NHashedString("A"));
		     a->push(Key(4));
		     a->push(Key(4));
		     a->push(Key(5));
		     a->push(Key(4));
	     },
	     "B", Key(4), "key 5", "key 4"},
	    {"a rule that names one of the two does not apply",
	     [&]
	     {
		     Share("G", {"A", "C"});
		     Bind("G", "A", Key(4));
	     },
	     "B", Key(4), "none", "key 4"},
	    {"a rule of another group does not apply",
	     [&]
	     {
		     Share("H", {"A", "B"});
		     Bind("G", "A", Key(4));
	     },
	     "B", Key(4), "none", "key 4"},
	    {"an axis of the same direction is the same input", [&] { Bind("G", "A", LeftStickRight); }, "B",
	     NDefinedInput::Axis(NDefinedInput::Axis_XboxLSX, 0.5f), "none", "axis 34+"},
	    {"the other direction is another input", [&] { Bind("G", "A", LeftStickLeft); }, "B", LeftStickRight,
	     "axis 34-", "axis 34+"},
	    {"a key and a pad button of one code differ", [&] { Bind("G", "A", Key(0)); }, "B",
	     NDefinedInput::Button(NDefinedInput::Button_Pad, 0), "key 0", "pad 0"},
	    {"binding to an unknown control changes nothing", [&] { Bind("G", "A", Key(4)); }, "Missing", Key(4),
	     "key 4", "none"},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.what);
		Fresh();
		c.before();
		NDefinedInput input = c.input;
		// The time of the last change is no part of an input's identity: with 3 set here, the
		// input must still match the copy that before bound.
		input.lastChangeTime = 3.0f;
		Bind("G", c.control, input);
		EXPECT_EQ(Inputs("G", "A"), c.a);
		EXPECT_EQ(Inputs("G", "B"), c.b);
	}
}

// An input is unique within its group, not across the registry, so the second binding leaves the
// first alone.
TEST_F(NControlConfigBindingsTest, TheSameKeyMayServeAControlOfEachGroup)
{
	Bind("H", "A", Key(41));
	Bind("G", "B", Key(41));
	EXPECT_EQ(Inputs("H", "A"), "key 41");
	EXPECT_EQ(Inputs("G", "B"), "key 41");
}

TEST_F(NControlConfigBindingsTest, ClearingEmptiesOnlyWhatItNames)
{
	// Of the three groups, this is the one registered as clearable, so ClearAll empties it and
	// leaves G and H as they were.
	ASSERT_NE(registry->RegisterGroup(NHashedString("Utility"), false, true, true, false), nullptr);
	ASSERT_NE(registry->RegisterControl(NHashedString("Utility"), NHashedString("A"), false), nullptr);
	// Reset clears first and then applies these defaults, so afterwards H's B holds key 9 and the
	// other controls are empty.
	game->defaults = [&] { Bind("H", "B", Key(9)); };
	auto bindAll = [&]
	{
		Bind("G", "A", Key(4));
		Bind("G", "B", Key(5));
		Bind("H", "A", Key(6));
		Bind("Utility", "A", Key(7));
	};
	// The five strings are the expected inputs of G's A and B, H's A and B, and Utility's A after
	// clear has run.
	const struct
	{
		const char* what;
		std::function<void()> clear;
		const char* ga;
		const char* gb;
		const char* ha;
		const char* hb;
		const char* utility;
	} cases[] = {
	    {"one control",
	     [&] { registry->RemoveAllInputsFromControlInGroup(NHashedString("G"), NHashedString("A")); }, "none",
	     "key 5", "key 6", "none", "key 7"},
	    {"a control of an unknown group",
	     [&] { registry->RemoveAllInputsFromControlInGroup(NHashedString("Missing"), NHashedString("A")); },
	     "key 4", "key 5", "key 6", "none", "key 7"},
	    {"clear-all empties the clearable groups", [&] { registry->ClearAll(); }, "key 4", "key 5", "key 6",
	     "none", "none"},
	    {"every group", [&] { registry->RemoveAllInputs(false); }, "none", "none", "none", "none", "none"},
	    {"reset to defaults", [&] { registry->ResetToDefaults(); }, "none", "none", "none", "key 9", "none"},
	};
	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.what);
		// Gives each case the same start. H's B is not bound by bindAll, so a key 9 there can come
		// only from the defaults.
		registry->RemoveAllInputs(false);
		bindAll();
		c.clear();
		EXPECT_EQ(Inputs("G", "A"), c.ga);
		EXPECT_EQ(Inputs("G", "B"), c.gb);
		EXPECT_EQ(Inputs("H", "A"), c.ha);
		EXPECT_EQ(Inputs("H", "B"), c.hb);
		EXPECT_EQ(Inputs("Utility", "A"), c.utility);
	}
	// Only the reset asked the game for its defaults; ClearAll and the repeated
	// RemoveAllInputs(false) did not.
	EXPECT_EQ(game->defaultBindingCalls, 1);
}

TEST_F(NControlConfigBindingsTest, AGroupIsAllBoundWhenNoControlLacksAnInput)
{
	ASSERT_NE(registry->RegisterGroup(NHashedString("Empty"), false, false, true, false), nullptr);
	ASSERT_NE(registry->RegisterControl(NHashedString("H"), NHashedString("Secret"), true), nullptr);
	Bind("H", "A", Key(4));
	Bind("H", "B", Key(5));
	// A group that does not exist and one without controls have no unbound control, so both count
	// as all bound.
	EXPECT_TRUE(registry->AreAllControlsBoundInGroup(NHashedString("Missing")));
	EXPECT_TRUE(registry->AreAllControlsBoundInGroup(NHashedString("Empty")));
	// A and B have keys by now, so Secret alone makes the answer false.
	EXPECT_FALSE(registry->AreAllControlsBoundInGroup(NHashedString("H"))) << "the hidden control counts too";
	Bind("H", "Secret", Key(6));
	EXPECT_TRUE(registry->AreAllControlsBoundInGroup(NHashedString("H")));
}
