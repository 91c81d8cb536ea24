#include <X11/keysym.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "ConsoleFixture.h"
#include "HeldClock.h"
#include "NDefaultFont.h"
#include "NTickableManager.h"

namespace
{
// A band of rows of a picture: the lit pixels in it.
struct Band
{
	int lit = 0;
	int left = -1;
	int right = -1;
	// The brightest channel value of each lit pixel.
	std::set<int> levels;
};

// The console drawn over a white or black screen and read back from the window.
class ConsoleDrawGL : public ConsoleFixture
{
protected:
	void SetUp() override
	{
		StartWithKeys();
		lineHeight = game->GetDefaultConsoleFont()->lineHeight;
		ASSERT_GT(lineHeight, 0);
	}

	// One frame's console alone at the held time: the queued text of the frames before goes, as the
	// engine's frame tick takes it away, and the console is drawn through every pass.
	Picture DrawnAt(HeldClock& clock, double seconds)
	{
		clock.Set(seconds);
		NTickableManager* ticks = NTickableManager::GetInstance();
		ticks->Tick_CalcUpdate(0.0f, 1);
		ticks->Tick_CommitUpdate(0.0f, 1);
		Console().Draw();
		return DrawFrame();
	}

	// The pixels of the rows from top to bottom and the columns from left to right (both ends
	// exclusive) brighter than the threshold in any channel.
	static Band Lit(const Picture& picture, int top, int bottom, int threshold = 40, int from = 0,
	                int to = 1 << 30)
	{
		Band band;
		for (int y = std::max(0, top); y < std::min(bottom, picture.height); ++y)
			for (int x = std::max(0, from); x < std::min(to, picture.width); ++x)
			{
				const NColor8 c = picture.At(x, y);
				const int level = std::max({(int)c.r, (int)c.g, (int)c.b});
				if (level <= threshold)
					continue;
				++band.lit;
				band.left = band.left < 0 ? x : std::min(band.left, x);
				band.right = std::max(band.right, x);
				band.levels.insert(level);
			}
		return band;
	}

	// Rows of text line i of what the console draws from its top margin.
	Band Line(const Picture& picture, int i)
	{
		return Lit(picture, (i + 1) * lineHeight, (i + 2) * lineHeight);
	}

	// Where text drawn after the text at the left margin starts, in the console font.
	int After(const char* text)
	{
		float width = 0.0f;
		float height = 0.0f;
		game->GetDefaultConsoleFont()->MeasureText(text, (int)strlen(text), width, height, 1.0f, 1.0f, 0.0f,
		                                           0.0f);
		return lineHeight + (int)width;
	}

	int lineHeight = 0;
};
} // namespace

// The output and the input line in the console font from one line down and one in; the backdrop
// hangs down to the rows the console fills, three more than its lines of output.
TEST_F(ConsoleDrawGL, TheBackdropHangsOverTheLinesAndTheTextStartsOneLineInAndDown)
{
	AddQuad(game->GetDefaultGroupName(), -1, 1, 1, -1, NColor8(255, 255, 255, 255));
	Console().ClearMemory();
	Console().ConsoleLog("hello");
	ToggleWithKey();
	TypeText("abc");
	const Picture frame = DrawFrame();
	// The right edge is clear of text: dark down to the backdrop's foot, white below it.
	int foot = -1;
	for (int y = 0; y < frame.height && foot < 0; ++y)
		if (frame.At(frame.width - 1, y).r > 200)
			foot = y;
	const int rows = 3 + 5;
	EXPECT_NEAR(foot, rows * lineHeight, 1);
	for (int y = 0; y + 1 < foot; ++y)
		ASSERT_LT(frame.At(frame.width - 1, y).r, 128) << "row " << y;

	HeldClock clock;
	Console().lastEditTime = 100.0f;
	const Picture shown = DrawnAt(clock, 100.0);
	const int lastRow = rows * lineHeight;
	EXPECT_EQ(Lit(shown, 0, lineHeight, 200).lit, 0) << "a blank line above the text";
	EXPECT_GE(Lit(shown, 0, lastRow, 200).left, lineHeight) << "a blank margin left of the text";
	for (int line = 0; line < 6; ++line)
	{
		const Band text = Lit(shown, (line + 1) * lineHeight, (line + 2) * lineHeight, 200);
		// Line 3 is the banner's closing blank.
		EXPECT_EQ(text.lit > 0, line != 3) << "line " << line;
	}
}

// Drawn right after an edit, the caret shows for a quarter of its period on either side of each
// whole one, and is gone in between: at 8 radians a second, one turn takes about 0.785 s.
TEST_F(ConsoleDrawGL, TheCaretBlinksFromTheLastEditAndFollowsTheCursor)
{
	AddQuad(game->GetDefaultGroupName(), -1, 1, 1, -1, NColor8(0, 0, 0, 255));
	ToggleWithKey();
	TypeText("abc");
	Console().ClearMemory();
	HeldClock clock;
	Console().lastEditTime = 50.0f;
	const int inputLine = 4;
	const struct
	{
		double since;
		bool shown;
	} times[] = {{0.0, true}, {0.125, true}, {0.25, false}, {0.5, false}, {0.75, true}};
	const Band hidden = Line(DrawnAt(clock, 50.25), inputLine);
	for (const auto& t : times)
	{
		const Band input = Line(DrawnAt(clock, 50.0 + t.since), inputLine);
		EXPECT_EQ(input.lit > hidden.lit, t.shown) << t.since << " s after the edit";
	}
	// The caret is what a shown frame adds, at the cursor.
	auto caretLeft = [&](int cursor)
	{
		Console().cursor = cursor;
		const Picture on = DrawnAt(clock, 50.0);
		const Picture off = DrawnAt(clock, 50.25);
		int left = -1;
		for (int y = (inputLine + 1) * lineHeight; y < (inputLine + 3) * lineHeight; ++y)
			for (int x = 0; x < on.width; ++x)
				if (on.At(x, y).r != off.At(x, y).r && (left < 0 || x < left))
					left = x;
		return left;
	};
	const int atStart = caretLeft(0);
	const int afterB = caretLeft(2);
	const int atEnd = caretLeft(3);
	EXPECT_GE(atStart, lineHeight);
	EXPECT_LT(atStart, afterB);
	EXPECT_LT(afterB, atEnd);
}

// The grey hint follows the caret; below the input, a line per match: the name in light grey and
// its help in grey, each with a black shadow.
TEST_F(ConsoleDrawGL, TheHintAndTheMatchesAreDrawnInGreyBelowTheInput)
{
	AddQuad(game->GetDefaultGroupName(), -1, 1, 1, -1, NColor8(0, 0, 0, 255));
	game->consoleCommands.clear();
	game->RegisterConsoleCommand(NHashedString("set"), nullptr, NString("[section] variable value"), false);
	game->RegisterConsoleCommand(NHashedString("setres"), nullptr, NString("width x height"), false);
	Console().ClearMemory();
	ToggleWithKey();
	TypeText("se");
	HeldClock clock;
	Console().lastEditTime = 10.0f;
	// The caret hidden, the input line holds "> se" in white and the hint "t" in grey.
	const Picture frame = DrawnAt(clock, 10.25);
	const int rows = 3 + 4;
	const int inputTop = 5 * lineHeight;
	EXPECT_EQ(*Lit(frame, inputTop, inputTop + lineHeight, 40, 0, After("> se")).levels.rbegin(), 255);
	EXPECT_EQ(*Lit(frame, inputTop, inputTop + lineHeight, 40, After("> se")).levels.rbegin(), 128)
	    << "the hint";
	const char* names[] = {"set ", "setres "};
	for (int match = 0; match < 2; ++match)
	{
		const int top = (rows + 1 + match) * lineHeight;
		const int help = After(names[match]);
		EXPECT_EQ(*Lit(frame, top, top + lineHeight, 40, 0, help).levels.rbegin(), 192) << names[match];
		EXPECT_EQ(*Lit(frame, top, top + lineHeight, 40, help).levels.rbegin(), 128)
		    << names[match] << "help";
		EXPECT_GE(Lit(frame, top, top + lineHeight).left, lineHeight);
	}
	EXPECT_EQ(Lit(frame, (rows + 3) * lineHeight, frame.height).lit, 0) << "two matches, two lines";
	EXPECT_EQ(Lit(frame, rows * lineHeight, (rows + 1) * lineHeight).lit, 0) << "a blank line before them";
}
