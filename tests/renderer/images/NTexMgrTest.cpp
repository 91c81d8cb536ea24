/*
 * Exercises the texture cache as a store keyed by name with a count per entry. Loading or making a
 * texture under a name adds to its count, unloading or freeing takes one away, and the last
 * release drops the entry and its GL texture. The tests follow the count through the cache's tree
 * and the GL side through the number of wrappers in NGLObjMgr. The cache is a singleton shared
 * between tests, so it is emptied after each one.
 */
#include <gtest/gtest.h>

#include <GL/glew.h>

#include "DeviceFixture.h"
#include "ImageFixtures.h"
#include "NGLObjMgr.h"
#include "NGLObjectTexture.h"
#include "NImage.h"
#include "NRenderTarget.h"
#include "NTexMgr.h"
#include "NTexture.h"

namespace
{
// Looks at the tree node directly, so asking does not disturb the count. An absent name gives 0.
int CountOf(const char* name)
{
	auto* node = NTexMgr::GetInstance()->textures.find(NHashedString(name));
	return node ? node->entry.value.count : 0;
}
} // namespace

class TextureCache : public DeviceFixture
{
protected:
	// The two files differ in width, 2 against 4 pixels, so a texture's width tells which of them
	// it came from.
	void SetUp() override
	{
		DeviceFixture::SetUp();
		NImage image;
		image.init(2, 2, 3, -1);
		ASSERT_TRUE(image.saveBMP(content.Path("a.bmp").c_str()));
		image.init(4, 1, 3, -1);
		ASSERT_TRUE(image.saveBMP(content.Path("b.bmp").c_str()));
	}

	void TearDown() override
	{
		cache->freeAll();
		DeviceFixture::TearDown();
	}

	ContentFolder content;
	NTexMgr* cache = NTexMgr::GetInstance();
};

TEST_F(TextureCache, LoadsCountByNameAndTheLastUnloadDeletes)
{
	const unsigned before = NGLObjMgr::GetInstance()->objects.count;
	NTexture* first = cache->loadTexture("a.bmp", NHashedString("Sprite"), nullptr);
	NTexture* second = cache->loadTexture("b.bmp", NHashedString("Sprite"), nullptr);
	EXPECT_EQ(first, second); // the file is not compared
	// The width is that of a.bmp; loading b.bmp would have given 4.
	EXPECT_EQ(second->width, 2);
	EXPECT_EQ(CountOf("Sprite"), 2);
	EXPECT_EQ(cache->get(NHashedString("Sprite")), first);
	// Looking a texture up does not add to its count, so a pointer obtained that way keeps nothing
	// alive.
	EXPECT_EQ(CountOf("Sprite"), 2);

	cache->unloadTexture(NHashedString("Sprite"));
	EXPECT_TRUE(cache->isLoaded(NHashedString("Sprite")));
	EXPECT_EQ(CountOf("Sprite"), 1);
	cache->unloadTexture(NHashedString("Sprite"));
	EXPECT_FALSE(cache->isLoaded(NHashedString("Sprite")));
	EXPECT_EQ(cache->get(NHashedString("Sprite")), nullptr);
	EXPECT_EQ(NGLObjMgr::GetInstance()->objects.count, before);

	// Releasing a name that is no longer cached, or never was, must leave the cache as it is.
	cache->unloadTexture(NHashedString("Sprite"));
	cache->free(NHashedString("Never Loaded"));
	EXPECT_EQ(cache->textures.count, 0u);
}

TEST_F(TextureCache, OneFileUnderTwoNamesGivesTwoTextures)
{
	NTexture* a = cache->loadTexture("a.bmp", NHashedString("One"), nullptr);
	NTexture* b = cache->loadTexture("a.bmp", NHashedString("Two"), nullptr);
	EXPECT_NE(a, b);
	EXPECT_NE(a->handle, b->handle);
	// Without a file name the load returns null and leaves no entry behind.
	EXPECT_EQ(cache->loadTexture(nullptr, NHashedString("Three"), nullptr), nullptr);
	EXPECT_FALSE(cache->isLoaded(NHashedString("Three")));
	EXPECT_EQ(cache->textures.count, 2u);
}

TEST_F(TextureCache, MakeUnderACachedNameReturnsTheCachedTexture)
{
	NTexture* made = cache->makeTexture(8, 8, NTF_RGBA, NHashedString("Atlas"), false, false, false);
	// Size, format and the mipmap flag are ignored once the name exists: the result stays 8 wide
	// with one level.
	NTexture* again = cache->makeTexture(2, 2, NTF_RGB, NHashedString("Atlas"), true, false, false);
	EXPECT_EQ(made, again);
	EXPECT_EQ(again->width, 8);
	EXPECT_EQ(again->levelCount, 1);
	EXPECT_EQ(CountOf("Atlas"), 2);
	// Made and loaded textures share one set of names, so this load also returns the made texture
	// and raises the count to 3.
	EXPECT_EQ(cache->loadTexture("a.bmp", NHashedString("Atlas"), nullptr), made);
	EXPECT_EQ(CountOf("Atlas"), 3);
}

TEST_F(TextureCache, ReRegisteringATargetTextureKeepsOneEntryAndItsCount)
{
	const unsigned before = NGLObjMgr::GetInstance()->objects.count;
	NRenderTarget target(NHashedString("Frame"), 4, 4, NTF_RGBA, false, true);
	ASSERT_EQ(CountOf("Frame"), 1);
	// Any handle will do: a target's texture entry never releases what it wraps.
	ASSERT_TRUE(cache->registerRenderTargetTexture(target.depthStencil, NHashedString("Frame"), &target));
	EXPECT_EQ(cache->textures.count, 1u);
	EXPECT_EQ(CountOf("Frame"), 1);
	NTexture* texture = cache->get(NHashedString("Frame"));
	EXPECT_EQ(texture->handle, target.depthStencil);
	EXPECT_EQ(texture->renderTarget, &target);
	// Registering a target's texture records no size or level count; both stay at -1.
	EXPECT_EQ(texture->width, -1);
	EXPECT_EQ(texture->levelCount, -1);
	EXPECT_FALSE(texture->cubeMap);

	// Replacing a texture of the cache's own releases its GL texture and keeps the count.
	cache->makeTexture(1, 1, NTF_RGBA, NHashedString("Shared"), false, false, false);
	cache->makeTexture(1, 1, NTF_RGBA, NHashedString("Shared"), false, false, false);
	ASSERT_TRUE(cache->registerRenderTargetTexture(target.texture, NHashedString("Shared"), &target));
	EXPECT_EQ(CountOf("Shared"), 2);
	EXPECT_EQ(cache->get(NHashedString("Shared"))->handle, target.texture);
	// Only the target's own three wrappers remain: the made texture's wrapper was released, and
	// registering adds none.
	EXPECT_EQ(NGLObjMgr::GetInstance()->objects.count, before + 3);
}

TEST_F(TextureCache, FreeReleasesTheGLTextureButKeepsTheObject)
{
	const unsigned before = NGLObjMgr::GetInstance()->objects.count;
	cache->loadTexture("a.bmp", NHashedString("Kept"), nullptr);
	cache->loadTexture("a.bmp", NHashedString("Kept"), nullptr);
	NTexture* texture = cache->get(NHashedString("Kept"));
	// The GL name is read now because the final free sets the handle to null.
	const GLuint name = static_cast<NGLObjectTexture*>(texture->handle)->glName;

	// Two loads need two frees. The first only lowers the count and leaves the handle usable.
	cache->free(NHashedString("Kept"));
	EXPECT_EQ(CountOf("Kept"), 1);
	EXPECT_NE(texture->handle, nullptr);
	cache->free(NHashedString("Kept"));
	EXPECT_FALSE(cache->isLoaded(NHashedString("Kept")));
	EXPECT_EQ(texture->handle, nullptr);
	EXPECT_EQ(texture->name, NHashedString());
	EXPECT_FALSE(glIsTexture(name));
	EXPECT_EQ(NGLObjMgr::GetInstance()->objects.count, before);
	delete texture; // the cache no longer holds it
}

TEST_F(TextureCache, FreeAllEmptiesTheCache)
{
	const unsigned before = NGLObjMgr::GetInstance()->objects.count;
	cache->loadTexture("a.bmp", NHashedString("X"), nullptr);
	cache->loadTexture("b.bmp", NHashedString("Y"), nullptr);
	cache->makeTexture(2, 2, NTF_RGBA, NHashedString("Z"), false, false, false);
	cache->freeAll();
	EXPECT_EQ(cache->textures.count, 0u);
	EXPECT_EQ(cache->textures.root, nullptr);
	EXPECT_EQ(NGLObjMgr::GetInstance()->objects.count, before);
}
