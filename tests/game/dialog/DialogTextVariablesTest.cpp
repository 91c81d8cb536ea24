/*
 * Feeds texts with bracketed variables and braced control references through the provider's parser
 * and compares the result. The fixture writes the string files, gives the talker and the player
 * their variables and joins the talker to the listener, since without a partner the parser leaves
 * a text as it is. Formats and play-time texts count as untrusted input, so many cases check that
 * a bad one falls back to a fixed text or a bare number. The last tests cover control names, image
 * markers and the nested texts of a query.
 */
#include <gtest/gtest.h>

#include <SDL_scancode.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "DefinitionXml.h"
#include "DialogNumberFormat.h"
#include "DialogWorld.h"
#include "NControlConfig.h"
#include "NDefinedInput.h"
#include "NLocMgr.h"
#include "NLocProxyComponent.h"

namespace
{
// A talker with variables of each kind, in conversation with the listener, whose player is a
// third entity with variables of its own; "General" with good play-time texts, "Input" with the
// name of the Up key.
class DialogTextVariables : public DialogWorld
{
protected:
	DialogTextVariables()
	{
		strings.Write("General.txt", "[DialogHints]\nHours=%d:\nMinutes=%02d:\nSeconds=%02d\n");
		strings.Write("Input.txt", "[Keyboard]\nQELT_Key82=Up\n");
		// The first "secret" stands before any section header and so belongs to the null section;
		// the second is found through a proxy that names Secrets. Line A carries a variable of its
		// own for the test that opens a tree.
		strings.Write("Talk.txt",
		              "secret=Top secret\n[Secrets]\nsecret=Hidden gem\n[Chat]\nA=Coins: [coins]\n");
		NLocMgr* loc = NLocMgr::GetInstance();
		loc->AddStringFile("General.txt");
		loc->AddStringFile("Input.txt");
		loc->SetDefaultPath("", false);
		talker = Entity();
		provider = talker->AddComponent<NDialogProviderComponent>();
		provider->partner = consumer->GetHandle();
		Set(talker, "coins", IntValue(12));
		Set(talker, "n", IntValue(7));
		Set(talker, "level", IntValue(4));
		Set(talker, "flag", BoolValue(true));
		Set(talker, "who", NameValue("Bob"));
		Set(talker, "said", StringValue("[coins]"));
		Set(talker, "ratio", FloatValue(0.25f));
		Set(talker, "x", FloatValue(1.5f));
		Set(talker, "t", FloatValue(3725.5f));
		NEntity* player = Entity();
		Set(player, "lives", IntValue(3));
		// "lives" is set on the player alone, so a text that shows it proves the lookup goes
		// beyond the talker.
		game.player = player->GetHandle();
	}

	std::string Parsed(const char* text)
	{
		// The parser rewrites the string in place. The result is copied by its byte length because
		// an image marker holds raw ids, whose bytes may be zero and would cut a C string short.
		NString line(text);
		provider->ParseVariables(line);
		return std::string(line.GetText(), (size_t)line.byteLength);
	}

	NEntity* talker;
	NDialogProviderComponent* provider;
};

const std::string Gone = "['gone' not found]";
} // namespace

TEST_F(DialogTextVariables, AVariableBecomesItsValueFormattedByItsKind)
{
	// The bracket closes at the first "]", so "[[a]]" looks up "[a" and leaves one "]" behind. In
	// "%-+4d|" the value 7 takes its sign and is padded on the right to four characters before the
	// bar. The time 3725.5 is 1 hour, 2 minutes and 5 whole seconds.
	const struct
	{
		const char* text;
		std::string shown;
	} cases[] = {
	    {"[coins]", "12"},
	    {"[n:%03d]", "007"},
	    {"[n:%-+4d|]", "+7  |"},
	    {"[n:%x%%]", "7%"},
	    {"[level:roman]", "IV"},
	    {"[level:ROMAN]", "IV"},
	    {"[flag]", "true"},
	    {"[who]", "Bob"},
	    {"[ratio:%.2f]", "0.25"},
	    {"[x]", "1.500000"},
	    {"[t:time]", "1:02:05"},
	    {"[lives] left", "3 left"},
	    {"[7] and [\"quoted\"]", "7 and quoted"},
	    {"[gone]", Gone},
	    {"[gone:%d]", Gone},
	    {"[[a]]", "['[a' not found]]"},
	    {"a [coins b", "a [coins b"},
	    {"[coins] then [n]", "12 then 7"},
	    // A replacement is not scanned again.
	    {"[said]", "[coins]"},
	};
	for (const auto& c : cases)
		EXPECT_EQ(Parsed(c.text), c.shown) << c.text;
}

// Formats come from files: only one conversion of the value's kind, with short widths, is used.
TEST_F(DialogTextVariables, AFormatThatCouldReadOrWritePastItsValueShowsTheNotFoundText)
{
	// The expected name is cut from between the bracket and the colon: "[n:%s]" must show "['n'
	// not found]".
	for (const char* text : {"[n:%s]", "[n:%n]", "[n:%d%d]", "[n:%100d]", "[n:%.100d]", "[n:%ld]", "[n:%*d]",
	                         "[n:%f]", "[x:%d]", "[x:%s]", "[x:%Lf]", "[n:%]", "[n:abc%]", "[x:%n]"})
		EXPECT_EQ(Parsed(text), std::string("['") +
		                            std::string(text).substr(1, std::string(text).find(':') - 1) +
		                            "' not found]")
		    << text;
	// The second argument says whether the value is a float. Width and precision may have two
	// digits, so 99 passes here where 100 was refused above, and a text without a conversion is
	// accepted as it stands.
	for (const char* format : {"%d", "%5i", "%-3u", "%#x", "%X", "%o", "%c", "%99d", "%.99d", "no number"})
		EXPECT_TRUE(DialogNumberFormat::Accepts(format, false)) << format;
	for (const char* format : {"%f", "%+08.3F", "%e", "%E", "%g", "%G", "%a", "%A"})
		EXPECT_TRUE(DialogNumberFormat::Accepts(format, true)) << format;
}

TEST_F(DialogTextVariables, PlayTimeTextsFromTranslatorsAreCheckedAndOddTimesStayInRange)
{
	// Not-a-number counts as zero. For the infinities each part is held within int before it is
	// split: 2147483647 % 60 is 7 and -2147483648 % 60 is -8, which gives the odd minutes and
	// seconds.
	const float infinity = std::numeric_limits<float>::infinity();
	const struct
	{
		float seconds;
		const char* shown;
	} times[] = {
	    {3725.5f, "1:02:05"},
	    {59.99f, "0:00:59"},
	    {std::nanf(""), "0:00:00"},
	    {infinity, "2147483647:07:07"},
	    {-infinity, "-2147483648:-8:-8"},
	};
	for (const auto& t : times)
	{
		Set(talker, "t", FloatValue(t.seconds));
		EXPECT_EQ(Parsed("[t:time]"), t.shown) << t.seconds;
	}
	strings.Write("General.txt", "[DialogHints]\nHours=%s\nMinutes=%n:\nSeconds=%d%d\n");
	// Setting the path again makes the manager read the rewritten file; the texts loaded by the
	// fixture would otherwise stay in use.
	NLocMgr::GetInstance()->SetDefaultPath("", false);
	Set(talker, "t", FloatValue(3725.5f));
	// The parts are 1, 2 and 5. A refused text is dropped whole, so the colon after "%n" and the
	// zero padding are missing too.
	EXPECT_EQ(Parsed("[t:time]"), "125") << "each hostile text gives its bare number";
}

TEST_F(DialogTextVariables, ALocVariableReadsTheDialogFileInTheSectionTheProxyNames)
{
	EXPECT_EQ(Parsed("[secret:loc]"), "Top secret") << "without a proxy, the null section";
	NLocProxyComponent* proxy = talker->AddComponent<NLocProxyComponent>();
	proxy->ApplyDefinitionData(DefinitionXml("<Loc Key='secret' Text='Hidden' Section='Chat'/>"));
	proxy->ApplyDefinitionData(DefinitionXml("<Loc Key='secret' Text='Hidden' Section='Secrets'/>"));
	proxy->ApplyDefinitionData(DefinitionXml("<Loc Key='secret' Section='Nowhere'/>"));
	proxy->ApplyDefinitionData(DefinitionXml("<Loc Text='x' Section='Nowhere'/>"));
	proxy->ApplyDefinitionData(DefinitionXml("<LocProxy Key='untold' Text='Untold'/>"));
	EXPECT_EQ(proxy->sections.count, 1u) << "nodes without all three keys add nothing";
	EXPECT_EQ(Parsed("[secret:loc]"), "Hidden gem") << "the later section of one key";
	EXPECT_EQ(Parsed("[SECRET:Loc]"), "Hidden gem");
	// A key the proxy does not hold falls back to the null section, which the not-found text
	// writes as NULL.
	EXPECT_EQ(Parsed("[untold:loc]"), "[String Talk.NULL.untold not found]");
	NDefFileNode saved;
	proxy->SaveToSerialData(saved);
	EXPECT_EQ(saved.Children.count, 0u) << "the table is never saved";
}

TEST_F(DialogTextVariables, WithoutAConversationVariablesStayAsWritten)
{
	provider->partner = NHandle();
	EXPECT_EQ(Parsed("[coins] [n:%s] [[x]"), "[coins] [n:%s] [[x]");
	// A line of a tree shows its variables once the conversation is open.
	provider->ApplyDefinitionData(
	    DefinitionXml("<DialogProvider><Dialog Text='A' Section='Chat'/></DialogProvider>"));
	// The partner must be set before the tree is started, because the first line is parsed during
	// that call.
	provider->partner = consumer->GetHandle();
	ASSERT_TRUE(provider->TryInitFromTemplate());
	EXPECT_EQ(provider->text, NString("Coins: 12"));
}

TEST_F(DialogTextVariables, AControlReferenceBecomesItsInputsTextAndAnImageItsMarker)
{
	NControlConfig* registry = NControlConfig::GetInstance();
	const NHashedString gameplay("Gameplay"), enter("Enter");
	registry->RegisterGroup(gameplay, false, false, false, false);
	registry->RegisterControl(gameplay, enter, false);
	// The Up key has scancode 82, which is how the control finds the text under QELT_Key82 in the
	// Input file.
	registry->AddInputForControl(gameplay, enter,
	                             NDefinedInput::Button(NDefinedInput::Button_Key, SDL_SCANCODE_UP));
	// The control's text is taken for the device in use, so the keyboard is chosen here to match
	// the bound key.
	registry->primaryDevice = HLD_KeyboardMouse;
	EXPECT_EQ(Parsed("Press {Gameplay:Enter}!"), "Press Up!");
	// Both references vanish, and the blank between them stays.
	EXPECT_EQ(Parsed("{Nothing} {Gameplay:Unknown}|"), " |") << "no such control: no text";
	EXPECT_EQ(Parsed("{Gameplay:Enter"), "{Gameplay:Enter") << "an open brace ends the scan";

	// A marker is 9 bytes: 0x7F, then the ids of the set and the glyph at 4 bytes each. The full
	// stop makes 10. The ids start at offsets 1 and 5, not aligned for an int, hence the copies.
	const std::string image = Parsed("{img:UI:s_l}.");
	ASSERT_EQ(image.size(), 10u);
	EXPECT_EQ((unsigned char)image[0], 0x7Fu);
	int set = 0, glyph = 0;
	std::memcpy(&set, image.data() + 1, 4);
	std::memcpy(&glyph, image.data() + 5, 4);
	EXPECT_EQ(set, NHashedString("UI").id);
	EXPECT_EQ(glyph, NHashedString("s_l").id);
	EXPECT_EQ(image[9], '.');
	EXPECT_EQ(Parsed("{IMG:gen:a}").size(), 9u) << "the group img in any case";
}

TEST_F(DialogTextVariables, AQuerysTextsAreResolvedBeforeItIsAsked)
{
	NDefFileNode query =
	    DefinitionXml("<Query Text='coins == [n]'><Condition><Expression Text='[coins]'/></Condition>"
	                  "<True Text='[n]'/></Query>");
	// The call goes down through all children and rewrites the value under the given key. "coins"
	// outside the brackets stays a name for the query to look up later.
	provider->RecParseVariables(query, NHashedString("Text"));
	EXPECT_EQ(query.GetKeyValue(NHashedString("Text")), NString("coins == 7"));
	EXPECT_EQ(query.Children[0].Children[0].GetKeyValue(NHashedString("Text")), NString("12"));
	EXPECT_EQ(query.Children[1].GetKeyValue(NHashedString("Text")), NString("7"));
}
