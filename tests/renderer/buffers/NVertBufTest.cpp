/*
 * Checks the vertex and index buffers against a live GL context, by asking GL what size, access,
 * usage and attribute layout each buffer ended up with. The fixture compiles an effect and makes
 * its first pass current, so attribute names can be looked up in that pass's program and
 * setVertexBuffer has a pass to bind for. A test describes its arrays with Stream, builds a buffer
 * from them and compares GL's state with the expected values. The buffers are released with an
 * explicit free() before the test ends, because the fixture's TearDown compares the number of
 * registered GL objects with the number at set-up.
 */
#include <gtest/gtest.h>

#include <GL/glew.h>
#include <cstring>
#include <vector>

#include "DeviceFixture.h"
#include "NGLObjectIndexBuffer.h"
#include "NGLObjectTechniquePass.h"
#include "NGLObjectVertexBuffer.h"
#include "NIndBuf.h"
#include "NVertBuf.h"

namespace
{
// Leaves the target unbound, so whoever queries GL_ELEMENT_ARRAY_BUFFER loses the current index
// buffer binding and must bind again before drawing or reading.
GLint BufferParameter(GLenum target, GLuint buffer, GLenum parameter)
{
	GLint value = 0;
	glBindBuffer(target, buffer);
	glGetBufferParameteriv(target, parameter, &value);
	glBindBuffer(target, 0);
	return value;
}

// The program only supplies the location; the value read is the vertex array state at that index.
// The result starts at -1 and keeps that value if GL rejects the query, as it does for a name the
// program lacks.
GLint Attribute(GLuint program, const char* name, GLenum parameter)
{
	GLint value = -1;
	glGetVertexAttribiv(glGetAttribLocation(program, name), parameter, &value);
	return value;
}

class VertexBuffers : public DeviceFixture
{
protected:
	void SetUp() override
	{
		DeviceFixture::SetUp();
		pass = PassOf(Compile("Streams.fxo"), 0, 0);
		// PassOf gives null when the effect or the pass is missing; stopping here keeps UsePass
		// from dereferencing it.
		ASSERT_NE(pass, nullptr);
		UsePass(pass);
	}

	NGLObjectTechniquePass* pass = nullptr;
};
} // namespace

TEST_F(VertexBuffers, StreamsAreFoundByTheirFirstUsage)
{
	float positions[3 * 3] = {};
	float uvs[3 * 2] = {};
	// Two streams share SU_TEXCOORD0, at indices 1 and 2. The lookup must give 1, the first of
	// them.
	NVertStr streams[] = {Stream(positions, 12, SU_POSITION), Stream(uvs, 8, SU_TEXCOORD0),
	                      Stream(uvs, 8, SU_TEXCOORD0)};
	NVertBuf buffer(streams, 3, 3, false);
	// Takes none of the streams, so a usage that is present in the array must still come back as
	// -1.
	NVertBuf empty(streams, 0, 3, false);
	EXPECT_EQ(buffer.getStreamNumByUsage(SU_POSITION), 0);
	EXPECT_EQ(buffer.getStreamNumByUsage(SU_TEXCOORD0), 1);
	EXPECT_EQ(buffer.getStreamNumByUsage(SU_COLOR), -1);
	EXPECT_EQ(empty.getStreamNumByUsage(SU_POSITION), -1);
	buffer.free();
	empty.free();
}

TEST_F(VertexBuffers, StreamsHoldTheirDataAndMapAsTheBufferIsDynamic)
{
	float positions[3 * 3] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
	float uvs[3 * 2] = {0.5f, 0.25f, 1, 0, 0, 1};
	// One lock of one stream: which streams are dynamic, which stream is locked and whether its
	// contents may be discarded, with the access GL must then report.
	struct Case
	{
		bool firstDynamic;
		bool secondDynamic;
		int stream;
		bool discard;
		GLint access;
	};
	// One dynamic stream makes the whole buffer dynamic: in the second row stream 1 is itself
	// static, yet it maps write-only because stream 0 is dynamic. Write-only takes both a dynamic
	// buffer and a discard; if either is absent the mapping is read-write.
	const Case cases[] = {
	    {true, false, 0, true, GL_WRITE_ONLY},  {true, false, 1, true, GL_WRITE_ONLY},
	    {false, true, 0, true, GL_WRITE_ONLY},  {true, false, 1, false, GL_READ_WRITE},
	    {false, false, 0, true, GL_READ_WRITE}, {false, false, 1, false, GL_READ_WRITE},
	};
	for (const Case& c : cases)
	{
		NVertStr streams[] = {Stream(positions, 12, SU_POSITION, c.firstDynamic),
		                      Stream(uvs, 8, SU_TEXCOORD0, c.secondDynamic)};
		// Three vertices of 12 and 8 bytes give the 36 and 24 bytes checked below.
		NVertBuf buffer(streams, 2, 3, false);
		EXPECT_EQ(buffer.dynamic, c.firstDynamic || c.secondDynamic);
		GLuint name = buffer.streams[c.stream]->glName;
		EXPECT_EQ(BufferParameter(GL_ARRAY_BUFFER, name, GL_BUFFER_SIZE), c.stream == 0 ? 36 : 24);

		void* mapped = buffer.lockStream(c.stream, c.discard, false);
		ASSERT_NE(mapped, nullptr);
		// Asked while the buffer is still mapped, since the access describes the mapping in force.
		EXPECT_EQ(BufferParameter(GL_ARRAY_BUFFER, name, GL_BUFFER_ACCESS), c.access)
		    << c.firstDynamic << c.secondDynamic << " stream " << c.stream << " discard " << c.discard;
		// Contents are compared only for read-write mappings. Reading through a write-only mapping
		// is undefined, and a discard need not keep the old data.
		if (c.access == GL_READ_WRITE)
		{
			const void* data = c.stream == 0 ? static_cast<void*>(positions) : uvs;
			EXPECT_EQ(memcmp(mapped, data, c.stream == 0 ? 36 : 24), 0);
		}
		buffer.unlockStream(c.stream);
		EXPECT_EQ(BufferParameter(GL_ARRAY_BUFFER, name, GL_BUFFER_MAPPED), GL_FALSE);
		buffer.free();
	}
}

TEST_F(VertexBuffers, AFailedMapReturnsNullAndIsNeverWrittenThrough)
{
	float positions[3 * 3] = {};
	NVertStr stream = Stream(positions, 12, SU_POSITION, true);
	NVertBuf buffer(&stream, 1, 3, false);
	ASSERT_NE(buffer.lockStream(0, true, false), nullptr);
	EXPECT_EQ(buffer.lockStream(0, true, false), nullptr) << "a mapped buffer cannot be mapped again";
	// A single unlock suffices, because only the first of the two locks made a mapping.
	buffer.unlockStream(0);

	unsigned short indices[3] = {0, 1, 2};
	NIndBuf mapped(indices, 3, false);
	ASSERT_NE(mapped.lock(), nullptr);
	EXPECT_EQ(mapped.lock(), nullptr);
	mapped.unlock();

	// Nothing can be mapped from buffers without contents; building them must not write.
	NIndBuf noIndices(indices, 0, false);
	NVertBuf noVertices(&stream, 1, 0, false);
	EXPECT_EQ(noIndices.indexCount, 0);
	buffer.free();
	mapped.free();
	noIndices.free();
	noVertices.free();
}

TEST_F(VertexBuffers, IndexBufferHoldsSixteenBitIndices)
{
	unsigned short indices[6] = {0, 1, 2, 2, 1, 3};
	// Passing true as the last argument is what gives the GL_DYNAMIC_DRAW usage checked below. Six
	// indices of two bytes make the 12 bytes.
	NIndBuf buffer(indices, 6, true);
	GLuint name = buffer.buffer->glName;
	EXPECT_EQ(BufferParameter(GL_ELEMENT_ARRAY_BUFFER, name, GL_BUFFER_SIZE), 12);
	EXPECT_EQ(BufferParameter(GL_ELEMENT_ARRAY_BUFFER, name, GL_BUFFER_USAGE), GL_DYNAMIC_DRAW);
	unsigned short stored[6] = {};
	glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, name);
	// Reads the store through GL instead of through lock(), so this check does not depend on the
	// mapping tested further down.
	glGetBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, sizeof(stored), stored);
	glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
	EXPECT_EQ(memcmp(stored, indices, sizeof(stored)), 0);

	unsigned short* locked = static_cast<unsigned short*>(buffer.lock());
	ASSERT_NE(locked, nullptr);
	EXPECT_EQ(BufferParameter(GL_ELEMENT_ARRAY_BUFFER, name, GL_BUFFER_ACCESS), GL_READ_WRITE);
	locked[5] = 9;
	// Must come before the read-back, as GL refuses glGetBufferSubData on a buffer that is mapped.
	// The last index should then have changed from 3 to 9.
	buffer.unlock();
	glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, name);
	glGetBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, sizeof(stored), stored);
	glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
	EXPECT_EQ(stored[5], 9);
	buffer.free();
}

TEST_F(VertexBuffers, StreamsFeedTheAttributesThePassNames)
{
	float positions[4 * 3] = {};
	unsigned char colours[4 * 4] = {};
	unsigned char bones[4 * 4] = {};
	float unnamed[4 * 2] = {};
	float noUsage[4 * 2] = {};
	// Colour stands at index 0 and position at 1, so matching streams to attributes by their order
	// instead of their usage would show up in the buffer bindings checked below.
	NVertStr streams[] = {Stream(colours, 4, SU_COLOR), Stream(positions, 12, SU_POSITION),
	                      Stream(bones, 4, SU_BLENDINDICES), Stream(unnamed, 8, SU_TEXCOORD2),
	                      Stream(noUsage, 8, SU_NONE)};
	NVertBuf buffer(streams, 5, 4, false);
	renderer->setVertexBuffer(&buffer);

	// The layout expected of one attribute. The stream is the index of the stream that must feed
	// it; a negative one means that only the enabled flag is checked.
	struct Case
	{
		const char* attribute;
		GLint size;
		GLint type;
		GLint normalised;
		GLint enabled;
		int stream;
	};
	// Colour and Bones are both four unsigned bytes and differ only in normalisation: a colour
	// byte of 255 reaches the shader as 1.0, while a bone byte of 2 stays 2.
	const Case cases[] = {
	    {"Position", 3, GL_FLOAT, GL_FALSE, GL_TRUE, 1},
	    {"Colour", 4, GL_UNSIGNED_BYTE, GL_TRUE, GL_TRUE, 0},
	    {"Bones", 4, GL_UNSIGNED_BYTE, GL_FALSE, GL_TRUE, 2},
	    // Named for the unrecognised semantic, but a stream without usage has no layout.
	    {"Extra", -1, -1, -1, GL_FALSE, -1},
	};
	GLuint program = pass->glName;
	for (const Case& c : cases)
	{
		// A linker may drop an attribute the shader does not use, and its location is then -1.
		// Stopping here tells that apart from a binding that went wrong.
		ASSERT_NE(glGetAttribLocation(program, c.attribute), -1) << c.attribute;
		EXPECT_EQ(Attribute(program, c.attribute, GL_VERTEX_ATTRIB_ARRAY_ENABLED), c.enabled) << c.attribute;
		if (c.stream < 0)
			continue;
		EXPECT_EQ(Attribute(program, c.attribute, GL_VERTEX_ATTRIB_ARRAY_SIZE), c.size) << c.attribute;
		EXPECT_EQ(Attribute(program, c.attribute, GL_VERTEX_ATTRIB_ARRAY_TYPE), c.type) << c.attribute;
		EXPECT_EQ(Attribute(program, c.attribute, GL_VERTEX_ATTRIB_ARRAY_NORMALIZED), c.normalised)
		    << c.attribute;
		EXPECT_EQ(Attribute(program, c.attribute, GL_VERTEX_ATTRIB_ARRAY_BUFFER_BINDING),
		          static_cast<GLint>(buffer.streams[c.stream]->glName))
		    << c.attribute;
	}
	// Matches the three enabled rows of the table; the SU_TEXCOORD2 and SU_NONE streams add
	// nothing.
	EXPECT_EQ(NRenderer::DebugAttrLocs.count, 3u);
	EXPECT_EQ(renderer->boundVertexCount, 4);
	GLint arrayBuffer = -1;
	glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &arrayBuffer);
	// Each attribute remembers the buffer it was set up with, so GL_ARRAY_BUFFER itself can be
	// left unbound.
	EXPECT_EQ(arrayBuffer, 0);
	buffer.free();
}

TEST_F(VertexBuffers, RebindingIsSkippedUntilANewPassBegins)
{
	float positions[3 * 3] = {};
	unsigned char colours[3 * 4] = {};
	NVertStr both[] = {Stream(positions, 12, SU_POSITION), Stream(colours, 4, SU_COLOR)};
	NVertStr positionOnly = Stream(positions, 12, SU_POSITION);
	NVertBuf full(both, 2, 3, false);
	NVertBuf partial(&positionOnly, 1, 3, false);
	GLint colour = glGetAttribLocation(pass->glName, "Colour");

	renderer->setVertexBuffer(&full);
	// Changes GL without the renderer knowing. If the next call did any binding it would enable
	// the attribute again, so finding it still disabled proves that the call was skipped.
	glDisableVertexAttribArray(colour);
	renderer->setVertexBuffer(&full);
	EXPECT_EQ(Attribute(pass->glName, "Colour", GL_VERTEX_ATTRIB_ARRAY_ENABLED), GL_FALSE)
	    << "binding the bound buffer again made GL calls";

	// UsePass forgets the bound vertex buffer, so the same buffer has to be set up afresh.
	UsePass(pass);
	renderer->setVertexBuffer(&full);
	EXPECT_EQ(Attribute(pass->glName, "Colour", GL_VERTEX_ATTRIB_ARRAY_ENABLED), GL_TRUE);

	// This buffer has no colour stream, so the attribute the full buffer enabled must be switched
	// off again.
	renderer->setVertexBuffer(&partial);
	EXPECT_EQ(Attribute(pass->glName, "Colour", GL_VERTEX_ATTRIB_ARRAY_ENABLED), GL_FALSE)
	    << "a stream of the previous buffer leaked into the next";
	EXPECT_EQ(Attribute(pass->glName, "Position", GL_VERTEX_ATTRIB_ARRAY_ENABLED), GL_TRUE);
	full.free();
	partial.free();
}

TEST_F(VertexBuffers, WorkOnOtherIndexBuffersKeepsTheBoundOneDrawable)
{
	float positions[4 * 3] = {};
	NVertStr stream = Stream(positions, 12, SU_POSITION);
	NVertBuf vertices(&stream, 1, 4, false);
	unsigned short six[6] = {0, 1, 2, 2, 1, 3};
	NIndBuf bound(six, 6, false);
	renderer->setVertexBuffer(&vertices);
	renderer->setIndexBuffer(&bound);

	// Building, locking and unlocking index buffers can each touch the element array binding,
	// while the renderer still records the first buffer as bound. The setIndexBuffer call that
	// follows must leave that buffer bound in GL all the same.
	NIndBuf other(six, 3, true);
	other.lock();
	other.unlock();
	bound.lock();
	bound.unlock();
	renderer->setIndexBuffer(&bound);
	// Six indices make two triangles. Drawing from the other buffer, with its three indices, could
	// give only one.
	EXPECT_EQ(PrimitivesDrawn([&] { renderer->render(-1); }), 2u);
	GLint elementBuffer = 0;
	glGetIntegerv(GL_ELEMENT_ARRAY_BUFFER_BINDING, &elementBuffer);
	EXPECT_EQ(elementBuffer, static_cast<GLint>(bound.buffer->glName));

	bound.free();
	EXPECT_EQ(renderer->boundIndexBuffer, nullptr) << "a freed buffer stayed bound";
	// With its index buffer freed, the renderer must draw nothing instead of using the deleted GL
	// name.
	EXPECT_EQ(PrimitivesDrawn([&] { renderer->render(-1); }), 0u);
	other.free();
	vertices.free();
	EXPECT_EQ(renderer->boundVertexBuffer, nullptr);
}

TEST_F(VertexBuffers, AColouredQuadReachesThePixels)
{
	NGLObjectTechniquePass* coloured = PassOf(Compile("__ZELM_Unlit.fxo"), 0, 0);
	ASSERT_NE(coloured, nullptr);
	UsePass(coloured);
	// Left half of the window, clip space.
	float positions[4 * 3] = {-1, -1, 0, 0, -1, 0, -1, 1, 0, 0, 1, 0};
	// All four corners carry the same colour, so interpolation cannot change the value at the
	// pixel read.
	unsigned char colours[4 * 4] = {255, 128, 0, 255, 255, 128, 0, 255, 255, 128, 0, 255, 255, 128, 0, 255};
	NVertStr streams[] = {Stream(positions, 12, SU_POSITION), Stream(colours, 4, SU_COLOR)};
	NVertBuf vertices(streams, 2, 4, false);
	unsigned short indices[6] = {0, 1, 2, 2, 1, 3};
	NIndBuf quad(indices, 6, false);
	glClearColor(0, 0, 1, 1);
	glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
	renderer->setVertexBuffer(&vertices);
	renderer->setIndexBuffer(&quad);
	renderer->render(-1);

	// Clip-space x from -1 to 0 covers columns 0 to 31 of the 64, so column 16 lies in the quad
	// and column 48 still shows the blue clear.
	std::array<uint8_t, 4> inside = Pixel(WIDTH / 4, HEIGHT / 2);
	EXPECT_EQ(inside[0], 255);
	EXPECT_NEAR(inside[1], 128, 1);
	EXPECT_EQ(inside[2], 0);
	EXPECT_EQ(Pixel(3 * WIDTH / 4, HEIGHT / 2)[2], 255) << "the right half stays clear";
	vertices.free();
	quad.free();
}
