/*
 * Checks the text a control prompt shows, both straight from the registry and through a cached
 * prompt object. The fixture gives one control a key and a pad button and leaves a second one
 * unbound; the tests then switch the primary device, the demo settings or the language and read
 * the text again. The string tables have no entries for these inputs, so the expected texts are
 * the "not found" answers, which name the key that was looked up.
 */
#include "ControlFixture.h"
#include "NCachedControlString.h"
#include "NLangMgr.h"

namespace
{
const NHashedString Menus("Menus");
const NHashedString Cancel("Cancel");
const NHashedString Unbound("Unbound");
// The number is the input's code: SDL_SCANCODE_ESCAPE is 41, and the pad's button B is 1, hence
// QELT_XB1 below.
const char* const EscapeText = "[File Input for string Keyboard.QELT_Key41 not found]";
const char* const PadBText = "[File Input for string Xbox.QELT_XB1 not found]";
} // namespace

// Prompt texts, checked against what the string tables answer for keys they lack.
class NControlConfigPromptTest : public ControlFixture
{
protected:
	void SetUp() override
	{
		ControlFixture::SetUp();
		Group("Menus", false, true, {"Cancel", "Unbound"});
		// Escape has to be bound first: the joystick row below matches neither input's family and
		// expects the first one.
		Bind("Menus", "Cancel", NDefinedInput::Button(NDefinedInput::Button_Key, SDL_SCANCODE_ESCAPE));
		Bind("Menus", "Cancel", NDefinedInput::Button(NDefinedInput::Button_Pad, SDL_CONTROLLER_BUTTON_B));
		prompt.group = Menus;
		prompt.control = Cancel;
	}

	NCachedControlString prompt;
};

TEST_F(NControlConfigPromptTest, TheTextIsOfTheBestInputForTheDeviceInUseOrTheDemos)
{
	// demoDevice counts only with demoMode on: the first and third rows share device and
	// demoDevice 2, yet only the third gets the pad button. With demoDevice 0 the fourth row
	// follows the primary device.
	const struct
	{
		const char* what;
		EHighLevelDevice device;
		bool demoMode;
		int demoDevice;
		NHashedString control;
		const char* text;
		bool glyph;
	} cases[] = {
	    {"keyboard", HLD_KeyboardMouse, false, 2, Cancel, EscapeText, false},
	    {"controller", HLD_GameController, false, 1, Cancel, PadBText, true},
	    {"a demo made with a controller", HLD_KeyboardMouse, true, 2, Cancel, PadBText, true},
	    {"a demo without a device of its own", HLD_GameController, true, 0, Cancel, PadBText, true},
	    {"no input of the family: the first input", HLD_Joystick, false, 0, Cancel, EscapeText, false},
	    {"no input at all", HLD_KeyboardMouse, false, 0, Unbound, "[File Input for string NULL.Bad axis 0 not found]",
	     false},
	    {"an unknown control", HLD_KeyboardMouse, false, 0, NHashedString("Missing"), "", false},
	};
	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.what);
		registry->primaryDevice = c.device;
		game->DemoMode = c.demoMode;
		game->DemoModeHLD = c.demoDevice;
		bool glyph = false;
		EXPECT_STREQ(registry->GetStringForControl(glyph, Menus, c.control).GetText(), c.text);
		EXPECT_EQ(glyph, c.glyph);
	}
	// A missing control gives a zeroed input and, above, an empty text, while a known control
	// without inputs still gets a lookup text.
	const NDefinedInput none = registry->GetBestInputForControl(Menus, NHashedString("Missing"));
	EXPECT_EQ(none.kind, 0);
	EXPECT_EQ(none.source, 0);
	EXPECT_EQ(none.code, 0);
}

TEST_F(NControlConfigPromptTest, ACachedPromptIsRebuiltOnlyWhenItsInputOrTheLanguageChanges)
{
	// Brackets go around the whole text, so one that already starts with "[" comes out with "[[".
	prompt.bracketed = true;
	const struct
	{
		const char* what;
		EHighLevelDevice device;
		bool newLanguage;
		const char* text;
		bool changed;
	} steps[] = {
	    {"first", HLD_KeyboardMouse, false, "[[File Input for string Keyboard.QELT_Key41 not found]]", true},
	    {"same input", HLD_KeyboardMouse, false, "[[File Input for string Keyboard.QELT_Key41 not found]]", false},
	    {"a glyph is never bracketed", HLD_GameController, false, PadBText, true},
	    {"same glyph", HLD_GameController, false, PadBText, false},
	    {"new language", HLD_GameController, true, PadBText, true},
	    {"back to the keyboard", HLD_KeyboardMouse, false, "[[File Input for string Keyboard.QELT_Key41 not found]]",
	     true},
	};
	// The steps share one prompt, so each expected flag depends on what the step before left
	// cached. The language step keeps both input and text, yet has to report a change.
	for (const auto& s : steps)
	{
		SCOPED_TRACE(s.what);
		registry->primaryDevice = s.device;
		if (s.newLanguage)
			NLangMgr::Instance->InvalidateAll();
		// Starts as the opposite of the expected answer, so a call that leaves the flag unwritten
		// fails.
		bool changed = !s.changed;
		EXPECT_STREQ(prompt.GetString(&changed).GetText(), s.text);
		EXPECT_EQ(changed, s.changed);
		EXPECT_STREQ(prompt.text.GetText(), s.text);
	}
	EXPECT_STREQ(prompt.GetString().GetText(), "[[File Input for string Keyboard.QELT_Key41 not found]]")
	    << "the flag may be left out";
}

TEST_F(NControlConfigPromptTest, APromptOfAControlWithoutInputsStaysEmpty)
{
	// The registry answers this control with the "Bad axis 0" text; the cached prompt stays empty
	// instead, even after the languages are invalidated.
	prompt.control = Unbound;
	bool changed = true;
	EXPECT_STREQ(prompt.GetString(&changed).GetText(), "");
	EXPECT_FALSE(changed) << "no input is the same input as none";
	NLangMgr::Instance->InvalidateAll();
	EXPECT_STREQ(prompt.GetString(&changed).GetText(), "");
	EXPECT_FALSE(changed);
}
