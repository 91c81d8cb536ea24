/*
 * Checks the registry's listing side: counts, indexes, look-ups by index, recorder channels and
 * the state text. The fixture registers Menus, Hidden and Play in that order, so their indexes are
 * 0, 1 and 2, and the tests rely on these numbers. Channels refer to a control by group index and
 * control index; exporting copies values out of the controls, and importing writes them back. An
 * index or name that finds nothing must leave controls, channels and out values as they were.
 */
#include <limits>

#include "ControlFixture.h"
#include "NControlGroup.h"
#include "NNamedControl.h"

// The registry as the controls menus, the input recorder and the diagnostics list it.
class NControlConfigListsTest : public ControlFixture
{
protected:
	void SetUp() override
	{
		ControlFixture::SetUp();
		ASSERT_NE(registry->RegisterGroup(NHashedString("Menus"), false, false, true, false), nullptr);
		// The last flag hides the group. It gets no controls, which the channel and state tests
		// below use.
		ASSERT_NE(registry->RegisterGroup(NHashedString("Hidden"), false, false, false, true), nullptr);
		ASSERT_NE(registry->RegisterGroup(NHashedString("Play"), false, false, false, false), nullptr);
		for (const char* name : {"Up", "Down"})
			ASSERT_NE(registry->RegisterControl(NHashedString("Menus"), NHashedString(name), false), nullptr);
		// Hidden, and last in Menus: it keeps index 2 but is left out of the visible count.
		ASSERT_NE(registry->RegisterControl(NHashedString("Menus"), NHashedString("Peek"), true), nullptr);
		for (const char* name : {"Jump", "Run"})
			ASSERT_NE(registry->RegisterControl(NHashedString("Play"), NHashedString(name), false), nullptr);
	}

	NNamedControl* Control(const char* group, const char* name)
	{
		// Works only for a registered group, as the group pointer is used without a check.
		return registry->GetGroup(NHashedString(group))->FindControl(NHashedString(name));
	}
};

TEST_F(NControlConfigListsTest, CountsAndIndexesFollowRegistrationOrder)
{
	EXPECT_EQ(registry->GetNumGroups(), 3);
	EXPECT_EQ(registry->GetNumVisibleGroups(), 2);
	EXPECT_EQ(registry->GetNumControls(NHashedString("Menus")), 3);
	EXPECT_EQ(registry->GetNumVisibleControls(NHashedString("Menus")), 2);
	EXPECT_EQ(registry->GetNumControls(NHashedString("Missing")), 0);
	EXPECT_EQ(registry->GetNumVisibleControls(NHashedString("Missing")), 0);
	// The hidden group takes up an index too, so Play is 2 and not 1.
	EXPECT_EQ(registry->FindGroupIndex(NHashedString("Play")), 2);
	EXPECT_EQ(registry->FindGroupIndex(NHashedString("Missing")), -1);
	EXPECT_EQ(registry->FindControlIndex(NHashedString("Menus"), NHashedString("Peek")), 2);
	// Jump exists, but in Play; the search stays within the named group.
	EXPECT_EQ(registry->FindControlIndex(NHashedString("Menus"), NHashedString("Jump")), -1);
	EXPECT_EQ(registry->FindControlIndex(NHashedString("Missing"), NHashedString("Up")), -1);
	// GetControl gives the input list inside the named control, not the named control itself.
	EXPECT_EQ(registry->GetControl(NHashedString("Play"), NHashedString("Run")),
	          &Control("Play", "Run")->input);
	EXPECT_EQ(registry->GetControl(NHashedString("Play"), NHashedString("Up")), nullptr);
}

TEST_F(NControlConfigListsTest, AnIndexOutsideTheListGivesFalseOrTheNullName)
{
	// A null name marks a look-up that must fail. Index 3 is one past the three controls of Menus,
	// and the hidden Peek at 2 can still be reached.
	const struct
	{
		const char* group;
		int index;
		const char* name;
	} cases[] = {
	    {"Menus", 0, "Up"},
	    {"Menus", 2, "Peek"},
	    {"Menus", 3, nullptr},
	    {"Menus", -1, nullptr},
	    {"Play", 1, "Run"},
	    {"Missing", 0, nullptr},
	    {"Play", std::numeric_limits<int>::min(), nullptr},
	};
	for (const auto& c : cases)
	{
		SCOPED_TRACE(testing::Message() << c.group << " " << c.index);
		// A control that none of the successful cases returns, so the checks can tell an untouched
		// out value from a written one.
		NNamedControl* kept = Control("Play", "Jump");
		NNamedControl* control = kept;
		const bool found = registry->GetNextControl(NHashedString(c.group), control, c.index);
		EXPECT_EQ(found, c.name != nullptr);
		EXPECT_EQ(registry->GetControlName(NHashedString(c.group), c.index), NHashedString(c.name));
		if (c.name)
			EXPECT_EQ(control->name, NHashedString(c.name));
		else
			EXPECT_EQ(control, kept) << "a failed look-up leaves the out value alone";
	}
	const struct
	{
		int index;
		const char* name;
	} groups[] = {{0, "Menus"}, {2, "Play"}, {3, nullptr}, {-1, nullptr}};
	for (const auto& g : groups)
	{
		SCOPED_TRACE(g.index);
		NControlGroup* group = nullptr;
		EXPECT_EQ(registry->GetNextGroup(group, g.index), g.name != nullptr);
		EXPECT_EQ(registry->GetGroupName(g.index), NHashedString(g.name));
		EXPECT_EQ(group ? group->name : NHashedString(), NHashedString(g.name));
	}
}

TEST_F(NControlConfigListsTest, RecorderChannelsCoverTheGroupsNotExcluded)
{
	NUtilVector<RecChannel> channels;
	// An old channel is in the list beforehand; the count of 2 below shows that exporting the
	// header empties the list first.
	channels.push(RecChannel{9, 9, 1.0f, 1.0f, 5});
	NUtilVector<NHashedString> excluded;
	// Spelled in lower case on purpose: the exclusion ignores case, like other names.
	excluded.push(NHashedString("menus"));
	registry->ExportRecordableDataHeader(channels, excluded);
	ASSERT_EQ(channels.count, 2u) << "Hidden has no controls; Menus is excluded";
	for (unsigned int i = 0; i < channels.count; ++i)
	{
		EXPECT_EQ(channels[i].groupIndex, 2);
		EXPECT_EQ(channels[i].controlIndex, (int)i);
		EXPECT_EQ(channels[i].value, 0.0f);
		EXPECT_EQ(channels[i].delta, 0.0f);
		EXPECT_EQ(channels[i].cursor, 0);
	}

	NNamedControl* run = Control("Play", "Run");
	// The delta is the value less the previous value: 1 - 0.25 = 0.75. These numbers are exact in
	// binary, so the checks can compare for equality.
	run->previousValue = 0.25f;
	run->value = 1.0f;
	registry->ExportRecordableDataFrameDelta(channels);
	EXPECT_EQ(channels[1].value, 1.0f);
	EXPECT_EQ(channels[1].delta, 0.75f);
	EXPECT_EQ(channels[1].previousValue, 0.25f);

	// Replaces both numbers in the channel, so the control can get them only from the import.
	channels[1].value = 0.5f;
	channels[1].previousValue = 0.125f;
	registry->ImportRecordableDataFrame(channels[1]);
	EXPECT_EQ(run->value, 0.5f);
	EXPECT_EQ(run->previousValue, 0.125f) << "the previous value too, so edges replay";
}

TEST_F(NControlConfigListsTest, AChannelThatNamesNoControlChangesNothing)
{
	NUtilVector<RecChannel> channels;
	// Recorded against other groups, or damaged.
	const RecChannel stale[] = {{-1, 0, 0.0f, 1.0f, 0},
	                            {2, -1, 0.0f, 1.0f, 0},
	                            {3, 0, 0.0f, 1.0f, 0},
	                            {2, 2, 0.0f, 1.0f, 0},
	                            {1, 0, 0.0f, 1.0f, 0}};
	for (const RecChannel& channel : stale)
	{
		registry->ImportRecordableDataFrame(channel);
		channels.push(channel);
	}
	// Exporting meets the same bad indexes and must skip those channels: the value stays 1 and the
	// delta 0.
	registry->ExportRecordableDataFrameDelta(channels);
	for (unsigned int i = 0; i < channels.count; ++i)
	{
		EXPECT_EQ(channels[i].value, 1.0f) << i;
		EXPECT_EQ(channels[i].delta, 0.0f) << i;
	}
	// Hidden has no controls to check, so these two groups cover the registry.
	for (const char* group : {"Menus", "Play"})
		for (unsigned int i = 0; i < registry->GetGroup(NHashedString(group))->controls.count; ++i)
			EXPECT_EQ(registry->GetGroup(NHashedString(group))->controls[i]->value, 0.0f);
}

TEST_F(NControlConfigListsTest, StateStringListsEveryValue)
{
	// Two values are set and the others stay 0. The text has four decimals, so 1/3 appears as
	// 0.3333; the hidden Peek is listed, while the group without controls adds no line.
	Control("Menus", "Down")->value = 0.5f;
	Control("Play", "Run")->value = 1.0f / 3.0f;
	bool flag = false;
	// Names are spelled as the process first interned them ("run" is also a logic action).
	EXPECT_STRCASEEQ(registry->GetInputStateString(flag).GetText(), "Menus.Up: 0.0000 ()\n"
	                                                            "Menus.Down: 0.5000 ()\n"
	                                                            "Menus.Peek: 0.0000 ()\n"
	                                                            "Play.Jump: 0.0000 ()\n"
	                                                            "Play.Run: 0.3333 ()\n");
}
