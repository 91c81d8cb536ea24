#include <gtest/gtest.h>

#include <map>
#include <string>

#include "HalcyraGameFixture.h"
#include "NAudioMgr.h"
#include "NRenderer.h"
#include "NShaderMgr.h"
#include "NTexMgr.h"

// What the game's asset creation holds of the shared caches is given back by its teardown, once:
// a second teardown, or one after a start-up that never made the assets, takes nothing that is
// another holder's.

namespace
{
// Every name the cache holds with its count.
using Counts = std::map<std::string, int>;

struct CacheCounts
{
	Counts textures;
	Counts shaders;
	Counts sounds;

	static CacheCounts Now()
	{
		CacheCounts counts;
		for (auto* node = NTexMgr::GetInstance()->textures.first(); node; node = node->next())
			counts.textures[node->entry.key.getString()] = node->entry.value.count;
		for (auto* node = NShaderMgr::GetInstance()->shaders.first(); node; node = node->next())
			counts.shaders[node->entry.key.getString()] = node->entry.value.count;
		// The audio manager lists no names: the game's own sounds are looked for.
		for (const char* sound : {"Boop", "MultiSynth"})
			if (NAudioMgr::GetInstance()->GetSound(NHashedString(sound)))
				counts.sounds[sound] = 1;
		return counts;
	}
};

std::string Listed(const Counts& counts)
{
	std::string text;
	for (const auto& [name, count] : counts)
		text += name + " (" + std::to_string(count) + ") ";
	return text;
}

// What the engine itself holds until its own shut-down: its targets, fonts and effects, its glyph
// sheets, and the materials it asked the game for (the pre-HUD quad's, the depth backdrop's).
bool EnginesOwn(const std::string& name)
{
	static const char* const hooks[] = {"Halcyra PreHUD_Pass Shader", "Backdrop Shader", "Anaglyph Backdrop Shader",
	                                    "GEN_BUTTONS_GLYPHS", "XBOX_BUTTONS_GLYPHS", "UI_GLYPHS"};
	for (const char* hook : hooks)
		if (name.starts_with(hook))
			return true;
	return name.starts_with("__") || name.starts_with("Font_");
}

class AssetTeardownGL : public HalcyraGameFixture
{
protected:
	// The caches outlive the application: after its whole shut-down they must hold nothing.
	void TearDown() override
	{
		HalcyraGameFixture::TearDown();
		if (!checkShutDown)
			return;
		Counts held;
		const CacheCounts after = CacheCounts::Now();
		for (const Counts* counts : {&after.textures, &after.shaders, &after.sounds})
			for (const auto& [name, count] : *counts)
				if (count > 0)
					held[name] = count;
		EXPECT_TRUE(held.empty()) << "held after shut-down: " << Listed(held);
	}

	bool checkShutDown = false;
};
} // namespace

TEST_F(AssetTeardownGL, TheTeardownGivesBackEverythingTheGameHeldOnceOnly)
{
	StartGame();
	ASSERT_TRUE(NRenderer::Instance && NRenderer::Instance->initialised);
	checkShutDown = true;
	const CacheCounts started = CacheCounts::Now();
	for (const char* name : {"Texture_WorldTiles", "NTSC_LUT_Texture", "Clean Frame", "Downsampled Buffer",
	                         "Upsampled Buffer"})
		EXPECT_TRUE(started.textures.count(name)) << name << " is made at start-up";
	EXPECT_TRUE(started.shaders.count("Post Process Shader"));
	EXPECT_TRUE(started.sounds.count("Boop"));

	halcyra->DeleteAssets();
	const CacheCounts deleted = CacheCounts::Now();
	Counts kept;
	for (const Counts* counts : {&deleted.textures, &deleted.shaders, &deleted.sounds})
		for (const auto& [name, count] : *counts)
			if (!EnginesOwn(name))
				kept[name] = count;
	EXPECT_TRUE(kept.empty()) << "still held: " << Listed(kept);

	halcyra->DeleteAssets();
	const CacheCounts twice = CacheCounts::Now();
	EXPECT_EQ(twice.textures, deleted.textures) << Listed(twice.textures);
	EXPECT_EQ(twice.shaders, deleted.shaders) << Listed(twice.shaders);
	EXPECT_EQ(twice.sounds, deleted.sounds) << Listed(twice.sounds);
}

// Another holder's references to the names the game also loads outlive the game's teardowns.
TEST_F(AssetTeardownGL, ASecondTeardownTakesNothingOfAnotherHolders)
{
	StartGame();
	ASSERT_TRUE(NRenderer::Instance && NRenderer::Instance->initialised);
	halcyra->DeleteAssets();
	const NHashedString tiles("Texture_WorldTiles");
	const NHashedString boop("Boop");
	ASSERT_NE(NRenderer::Instance->loadTexture("blank.bmp", tiles, nullptr), nullptr);
	ASSERT_NE(NAudioMgr::Instance->LoadSound("menu.wav", boop, NHashedString(), false), nullptr);
	halcyra->DeleteAssets();
	EXPECT_NE(NTexMgr::Instance->textures.find(tiles), nullptr) << "the other holder's";
	EXPECT_NE(NAudioMgr::Instance->GetSound(boop), nullptr) << "the other holder's";
	NRenderer::Instance->unloadTexture(tiles);
	NAudioMgr::Instance->UnloadSound(boop);
	EXPECT_EQ(NAudioMgr::Instance->GetSound(boop), nullptr);
}
