/*
 * Exercises the registry that finds a glyph set by a set name and a variant name. The fixture owns
 * two empty sets, and the tests register them through the singleton by plain pointer, so ownership
 * stays with the fixture. Several tests also read the nested tables' counts, which reveal entries
 * that a lookup's result alone would not.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "FontFixture.h"
#include "NGlyphSet.h"
#include "NGlyphSetMgr.h"

namespace
{
class GlyphSetRegistry : public FontFixture
{
protected:
	void SetUp() override
	{
		FontFixture::SetUp();
		sets.emplace_back(new NGlyphSet());
		sets.emplace_back(new NGlyphSet());
		first = sets[0].get();
		second = sets[1].get();
	}

	void TearDown() override
	{
		// The sets go while the base fixture still stands, because destroying a set also changes
		// the registry.
		sets.clear();
		FontFixture::TearDown();
	}

	NGlyphSetMgr* registry() { return NGlyphSetMgr::GetInstance(); }

	std::vector<std::unique_ptr<NGlyphSet>> sets;
	// Borrowed from sets: this pointer dangles once sets[0] is reset.
	NGlyphSet* first = nullptr;
	NGlyphSet* second = nullptr;
	NHashedString xbox{"xbox"};
	NHashedString hud{"xbox_hud"};
	NHashedString menu{"xbox_menu"};
};
} // namespace

TEST_F(GlyphSetRegistry, FindsASetOnlyUnderItsSetAndVariantNames)
{
	registry()->AddGlyphSet(first, xbox, hud);
	registry()->AddGlyphSet(second, xbox, menu);
	EXPECT_EQ(registry()->GetGlyphSet(xbox, hud), first);
	EXPECT_EQ(registry()->GetGlyphSet(xbox, menu), second);
	EXPECT_EQ(registry()->GetGlyphSet(xbox, NHashedString("xbox_console")), nullptr);
	// The variant name exists, but only under the other set name, so both names have to match.
	EXPECT_EQ(registry()->GetGlyphSet(NHashedString("gen"), hud), nullptr);
	EXPECT_EQ(registry()->GetGlyphSet(xbox, NHashedString()), nullptr);
}

TEST_F(GlyphSetRegistry, ASecondSetUnderTheSameNamesReplacesTheFirst)
{
	registry()->AddGlyphSet(first, xbox, hud);
	registry()->AddGlyphSet(second, xbox, hud);
	EXPECT_EQ(registry()->GetGlyphSet(xbox, hud), second);
	EXPECT_EQ(registry()->glyphSets[xbox].count, 1u);
}

TEST_F(GlyphSetRegistry, FailedLookupsAddNothing)
{
	EXPECT_EQ(registry()->GetGlyphSet(xbox, hud), nullptr);
	// A lookup that created its entry on a miss would still return null, but would show up in this
	// count.
	EXPECT_EQ(registry()->glyphSets.count, 0u);
	registry()->AddGlyphSet(first, xbox, hud);
	EXPECT_EQ(registry()->GetGlyphSet(xbox, menu), nullptr);
	EXPECT_EQ(registry()->glyphSets.count, 1u);
	EXPECT_EQ(registry()->glyphSets[xbox].count, 1u);
}

TEST_F(GlyphSetRegistry, ClearForgetsEverySetAndLeavesTheSetsAlone)
{
	first->AddGlyph(NGlyph{}, NHashedString("a"));
	registry()->AddGlyphSet(first, xbox, hud);
	registry()->AddGlyphSet(second, NHashedString("gen"), hud);
	registry()->Clear();
	EXPECT_EQ(registry()->GetGlyphSet(xbox, hud), nullptr);
	EXPECT_EQ(registry()->glyphSets.count, 0u);
	// Reading the glyph back shows that Clear dropped only the registry's pointers, not the set or
	// its contents.
	EXPECT_EQ(first->glyphs.count, 1u);
}

// Fonts look sets up while they draw: a set that is gone must not be found, under any of its names.
TEST_F(GlyphSetRegistry, ADeletedSetLeavesEveryNameItWasRegisteredUnder)
{
	registry()->AddGlyphSet(first, xbox, hud);
	registry()->AddGlyphSet(first, xbox, menu);
	registry()->AddGlyphSet(second, NHashedString("gen"), hud);
	// Destroying the set must remove both of its entries. The second set shares the variant name
	// hud and stays, so removal goes by the set and not by the name.
	sets[0].reset();
	EXPECT_EQ(registry()->GetGlyphSet(xbox, hud), nullptr);
	EXPECT_EQ(registry()->GetGlyphSet(xbox, menu), nullptr);
	EXPECT_EQ(registry()->GetGlyphSet(NHashedString("gen"), hud), second);
}
