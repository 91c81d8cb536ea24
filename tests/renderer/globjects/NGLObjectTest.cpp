/*
 * Checks the parts of the GL wrapper classes that work on text and plain memory: the maps a pass
 * builds from its state file, the registry that owns GL objects, the lock buffer of a texture and
 * the layout of each stream usage. BuildPass feeds text through the same steps for the pass tests,
 * which then look into the resulting maps. The registry and DEBUG_RSM are shared by the whole
 * process, so their tests count from a starting value or use a state name of their own.
 */
#include <gtest/gtest.h>

#include <GL/glew.h>
#include <cstring>
#include <string>

#include "NGLObjMgr.h"
#include "NGLObject.h"
#include "NGLObjectTechniquePass.h"
#include "NGLObjectTexture.h"
#include "NUtilMapIter.h"
#include "StreamUsage.h"

namespace
{
// A pass built from state-file text, as effect compilation builds it.
void BuildPass(NGLObjectTechniquePass& pass, const char* stateText)
{
	// The text has to be parsed first, because the three builders take no arguments and work from
	// what the parse left in the pass.
	pass.stateFile.BuildINIFile(stateText, static_cast<int>(strlen(stateText)), true, true);
	pass.BuildAttributeMap();
	pass.BuildRenderStateMap();
	pass.BuildTextureStateMap();
}

std::string NameText(NHashedString name)
{
	// The string may be null, and a std::string must not be built from a null pointer.
	const char* text = name.getString();
	return text ? text : "";
}

class CountedObject : public NGLObject
{
public:
	// Keeps a reference to the counter, so the int must outlive the object.
	explicit CountedObject(int& deletions) : deletions(deletions) {}
	~CountedObject() override { ++deletions; }

private:
	int& deletions;
};
} // namespace

TEST(TechniquePassAttributes, SemanticsMapToStreamUsagesByPrefix)
{
	struct Case
	{
		const char* semantic;
		StreamUsage usage;
	};
	// A semantic is matched by how it begins, ignoring case, so BINORMAL is not taken for NORMAL.
	// A digit at the end counts only for TEXCOORD, where 3 picks SU_TEXCOORD3 and a missing or
	// unreadable digit gives SU_TEXCOORD0. Anything unknown, even an empty semantic, is filed
	// under SU_NONE.
	const Case cases[] = {
	    {"POSITION", SU_POSITION},
	    {"POSITION0", SU_POSITION},
	    {"position1", SU_POSITION},
	    {"NORMAL", SU_NORMAL},
	    {"BINORMAL", SU_BINORMAL},
	    {"TANGENT0", SU_TANGENT},
	    {"COLOR", SU_COLOR},
	    {"Color1", SU_COLOR},
	    {"BLENDINDICES", SU_BLENDINDICES},
	    {"BLENDWEIGHT0", SU_BLENDWEIGHT},
	    {"TEXCOORD", SU_TEXCOORD0},
	    {"texcoord3", SU_TEXCOORD3},
	    {"TEXCOORD7", SU_TEXCOORD7},
	    {"TEXCOORDx", SU_TEXCOORD0},
	    {"FOG", SU_NONE},
	    {"", SU_NONE},
	};
	for (const Case& c : cases)
	{
		NGLObjectTechniquePass pass;
		BuildPass(pass, (std::string("[Attributes]\nattr = ") + c.semantic + "\n").c_str());
		ASSERT_EQ(pass.attributeMap.count, 1u) << c.semantic;
		ASSERT_TRUE(pass.attributeMap.exists(c.usage)) << c.semantic;
		EXPECT_EQ(NameText(pass.attributeMap[c.usage]), "attr") << c.semantic;
	}
}

TEST(TechniquePassAttributes, AttributeNamesKeepTheirCaseAndUnknownSemanticsShareOneEntry)
{
	NGLObjectTechniquePass pass;
	// FOG and PSIZE both become SU_NONE, so four lines make three entries. The test does not fix
	// which of the two names that entry keeps.
	BuildPass(pass, "[Attributes]\ninPosition = POSITION\nFogA = FOG\nFogB = PSIZE\nuv = TEXCOORD1\n");
	EXPECT_EQ(pass.attributeMap.count, 3u);
	EXPECT_EQ(NameText(pass.attributeMap[SU_POSITION]), "inPosition");
	EXPECT_EQ(NameText(pass.attributeMap[SU_TEXCOORD1]), "uv");
	EXPECT_TRUE(pass.attributeMap.exists(SU_NONE));
}

TEST(TechniquePassStates, SectionsFillTheirOwnMaps)
{
	NGLObjectTechniquePass pass;
	BuildPass(pass, "[Attributes]\npos = POSITION\n"
	                "[Uniforms]\nWorld = matrix,1,rendinst\n"
	                "[RenderStates]\nZEnable = false\nSrcBlend = SrcAlpha\n"
	                "[DiffuseMap]\nAddressU = Clamp\nMinFilter = Point\n"
	                "[renderstates]\nZFunc = Less\n"
	                "[EmptySampler]\n");
	// Just ZEnable and SrcBlend count. ZFunc stands under the lower-case heading, which is read as
	// a sampler's name.
	EXPECT_EQ(pass.renderStateMap.count, 2u);
	EXPECT_EQ(pass.renderStateMap[NHashedString("ZEnable", true)], NHashedString("False", false))
	    << "values are interned ignoring case";
	// The two are DiffuseMap and renderstates. EmptySampler has no entries and so gets no map.
	EXPECT_EQ(pass.textureStateMap.count, 2u) << "any other section with entries names a sampler";
	ASSERT_TRUE(pass.textureStateMap.exists(NHashedString("DiffuseMap", true)));
	NStateMap& sampler = pass.textureStateMap[NHashedString("DiffuseMap", true)];
	EXPECT_EQ(sampler[NHashedString("AddressU", true)], NHashedString("clamp", false));
	EXPECT_TRUE(pass.textureStateMap.exists(NHashedString("renderstates", true)))
	    << "section names are compared case-sensitively";
	for (const char* reserved : {"Uniforms", "Attributes", "RenderStates", "EmptySampler"})
		EXPECT_FALSE(pass.textureStateMap.exists(NHashedString(reserved, true))) << reserved;
}

TEST(TechniquePassStates, RebuildingEmptiesTheMapsFirst)
{
	NGLObjectTechniquePass pass;
	BuildPass(pass, "[Attributes]\npos = POSITION\n[RenderStates]\nZEnable = True\n[S]\nAddressU = Wrap\n");
	// Empty text must clear what the first build left, or states of the old effect would survive a
	// reload.
	BuildPass(pass, "");
	EXPECT_EQ(pass.attributeMap.count, 0u);
	EXPECT_EQ(pass.renderStateMap.count, 0u);
	EXPECT_EQ(pass.textureStateMap.count, 0u);
}

TEST(TechniquePassStates, DebugListHoldsEveryValueGivenToAState)
{
	// DEBUG_RSM is static and gathers states from every pass built in the process, so a state name
	// used nowhere else here keeps the count exact.
	const NHashedString state("DebugListProbeState", false);
	NGLObjectTechniquePass first;
	NGLObjectTechniquePass second;
	NGLObjectTechniquePass third;
	BuildPass(first, "[RenderStates]\nDebugListProbeState = One\n");
	BuildPass(second, "[RenderStates]\nDebugListProbeState = one\n");
	BuildPass(third, "[RenderStates]\nDebugListProbeState = Two\n");
	ASSERT_TRUE(NGLObjectTechniquePass::DEBUG_RSM.exists(state));
	NUtilMap<bool, NHashedString>& values = NGLObjectTechniquePass::DEBUG_RSM[state];
	// Three passes gave two values, because One and one are the same when case is ignored.
	EXPECT_EQ(values.count, 2u);
	EXPECT_TRUE(values[NHashedString("One", false)]);
	EXPECT_TRUE(values[NHashedString("Two", false)]);
}

TEST(GLObjectRegistry, ReleaseUnlistsAndDeletesListedAndUnlistedObjects)
{
	NGLObjMgr* registry = NGLObjMgr::GetInstance();
	EXPECT_EQ(NGLObjMgr::GetInstance(), registry);
	// The registry may already hold objects from elsewhere, so the test counts from here.
	unsigned before = registry->objects.count;
	int deletions = 0;
	CountedObject* listedA = new CountedObject(deletions);
	CountedObject* listedB = new CountedObject(deletions);
	registry->AddObject(listedA);
	registry->AddObject(listedB);
	ASSERT_EQ(registry->objects.count, before + 2);

	registry->ReleaseObject(listedA);
	EXPECT_EQ(deletions, 1);
	ASSERT_EQ(registry->objects.count, before + 1);
	// Removing the first object closes the gap: the second one moves to the index the first one
	// had.
	EXPECT_EQ(registry->objects[before], listedB);

	// An object that was never added is still deleted, and the list keeps its length.
	registry->ReleaseObject(new CountedObject(deletions));
	EXPECT_EQ(deletions, 2);
	EXPECT_EQ(registry->objects.count, before + 1);

	// Null is ignored. The count of deletions goes from 2 to 3 through listedB alone.
	registry->ReleaseObject(nullptr);
	registry->ReleaseObject(listedB);
	EXPECT_EQ(deletions, 3);
	EXPECT_EQ(registry->objects.count, before);
}

TEST(GLObjectTexture, LockGivesAFreshBufferOfTheTextureSize)
{
	NGLObjectTexture texture;
	texture.byteSize = 4 * 3 * 4;
	unsigned char* buffer = texture.Lock();
	ASSERT_NE(buffer, nullptr);
	EXPECT_EQ(texture.lockBuffer, buffer);
	// Fills all 48 bytes, so a buffer shorter than byteSize would be overrun here.
	memset(buffer, 0xAB, texture.byteSize);
	texture.Unlock();
	EXPECT_EQ(texture.lockBuffer, nullptr);
	// Unlocking again without a buffer does nothing.
	texture.Unlock();
	texture.Lock();
	texture.Lock(); // a second lock replaces the buffer instead of losing it
}

TEST(StreamElements, EachUsageDescribesItsElement)
{
	struct Case
	{
		// Held as an int so that the table can also carry numbers such as 15 and -1, for which the
		// functions must answer size 0 and count -1.
		int usage;
		int size;
		int type;
		int count;
		// Normalised bytes reach the shader as 0 to 1, which suits colours. Blend indices are
		// bytes as well but must keep their whole values to pick a bone.
		bool normalised;
	};
	const Case cases[] = {
	    {SU_POSITION, 4, GL_FLOAT, 3, false},     {SU_BINORMAL, 4, GL_FLOAT, 3, false},
	    {SU_COLOR, 1, GL_UNSIGNED_BYTE, 4, true}, {SU_TEXCOORD0, 4, GL_FLOAT, 2, false},
	    {SU_TEXCOORD7, 4, GL_FLOAT, 2, false},    {SU_BLENDINDICES, 1, GL_UNSIGNED_BYTE, 4, false},
	    {SU_BLENDWEIGHT, 4, GL_FLOAT, 4, false},  {15, 0, GL_FLOAT, -1, false},
	    {SU_NONE, 0, GL_FLOAT, -1, false},        {-1, 0, GL_FLOAT, -1, false},
	};
	for (const Case& c : cases)
	{
		StreamUsage usage = static_cast<StreamUsage>(c.usage);
		EXPECT_EQ(GetStreamElementSize(usage), c.size) << c.usage;
		EXPECT_EQ(GetStreamElementType(usage), c.type) << c.usage;
		EXPECT_EQ(GetStreamElementCount(usage), c.count) << c.usage;
		EXPECT_EQ(GetStreamElementNormalization(usage), c.normalised) << c.usage;
	}
}
