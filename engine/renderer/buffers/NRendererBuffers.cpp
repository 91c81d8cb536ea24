/*
 * Makes, maps, deletes and binds GL buffers for NRenderer, and connects vertex streams to shader
 * attributes. Buffers travel as void pointers to NGLObject wrappers registered with NGLObjMgr. The
 * local helpers that bind a buffer leave its target at 0 afterwards, so the index-buffer methods
 * then bind the drawing buffer again. For a draw, setVertexBuffer needs a current technique pass:
 * it matches stream usages to attribute names, and FeedStream points each matched location at its
 * buffer. Both set methods keep the bound counts that limit draws.
 */
#include "NRenderer.h"

#include <GL/glew.h>

#include "NGLObjMgr.h"
#include "NGLObjectIndexBuffer.h"
#include "NGLObjectTechniquePass.h"
#include "NGLObjectVertexBuffer.h"
#include "NGLObjectVertexDeclaration.h"
#include "NIndBuf.h"
#include "NVertBuf.h"

// Filled on every vertex-buffer bind: it never shrinks, so binding allocates nothing
// once it has held the most locations a pass uses.
NUtilVector<int> NRenderer::DebugAttrLocs = []
{
	NUtilVector<int> locations;
	locations.noShrink = true;
	return locations;
}();

namespace
{
const int MAX_ATTRIBUTE_LOCATIONS = 16;

template <class Wrapper> Wrapper* MakeBuffer(GLenum target, unsigned int bytes, bool dynamic)
{
	Wrapper* wrapper = new Wrapper();
	glGenBuffers(1, &wrapper->glName);
	glBindBuffer(target, wrapper->glName);
	// Null data only reserves the storage; its contents are undefined until the buffer is mapped
	// and written.
	glBufferData(target, bytes, nullptr, dynamic ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW);
	glBindBuffer(target, 0);
	wrapper->isDynamic = dynamic;
	NGLObjMgr::GetInstance()->AddObject(wrapper);
	return wrapper;
}

// The mapping belongs to the buffer object, not to the target, so the pointer outlives the
// unbinding here and ends with UnmapBuffer.
void* MapBuffer(GLenum target, void* buffer, GLenum access)
{
	glBindBuffer(target, static_cast<NGLObject*>(buffer)->glName);
	void* mapped = glMapBuffer(target, access);
	glBindBuffer(target, 0);
	return mapped;
}

void UnmapBuffer(GLenum target, void* buffer)
{
	glBindBuffer(target, static_cast<NGLObject*>(buffer)->glName);
	glUnmapBuffer(target);
	glBindBuffer(target, 0);
}

void DeleteBuffer(void* buffer)
{
	NGLObject* wrapper = static_cast<NGLObject*>(buffer);
	if (!wrapper)
		return;
	// The GL name is read from the wrapper, so this comes before the wrapper is released.
	glDeleteBuffers(1, &wrapper->glName);
	NGLObjMgr::GetInstance()->ReleaseObject(wrapper);
}

// Components of one element: bytes for colours and blend indices, floats for the
// other usages, none for a stream without a usage.
int ComponentCount(const NVertStr& element)
{
	// A colour of 4 bytes has 4 components, a position of 12 bytes has 12 / 4 = 3. SU_NONE (16)
	// lies above SU_BLENDWEIGHT (14) and gives 0, which makes FeedStream skip the stream.
	if (element.usage == SU_COLOR || element.usage == SU_BLENDINDICES)
		return element.elementSize;
	return element.usage <= SU_BLENDWEIGHT ? element.elementSize / 4 : 0;
}

bool IsListed(const NUtilVector<int>& locations, int location)
{
	for (int listed : locations)
	{
		if (listed == location)
			return true;
	}
	return false;
}
} // namespace

void NRenderer::CreateVertexBuffer(unsigned int bytes, bool dynamic, bool, void*& out)
{
	out = MakeBuffer<NGLObjectVertexBuffer>(GL_ARRAY_BUFFER, bytes, dynamic);
}

void NRenderer::CreateIndexBuffer(unsigned int bytes, bool, bool dynamic, void*& out)
{
	out = MakeBuffer<NGLObjectIndexBuffer>(GL_ELEMENT_ARRAY_BUFFER, bytes, dynamic);
	// MakeBuffer left the element target at 0, and glDrawElements takes its indices from the
	// buffer bound there.
	BindElementBufferOf(boundIndexBuffer);
}

void* NRenderer::LockVertexBuffer(void* buffer, unsigned int, unsigned int, bool writeOnly, bool)
{
	return MapBuffer(GL_ARRAY_BUFFER, buffer, writeOnly ? GL_WRITE_ONLY : GL_READ_WRITE);
}

void* NRenderer::LockIndexBuffer(void* buffer, unsigned int, unsigned int)
{
	void* mapped = MapBuffer(GL_ELEMENT_ARRAY_BUFFER, buffer, GL_READ_WRITE);
	BindElementBufferOf(boundIndexBuffer);
	return mapped;
}

void NRenderer::UnlockVertexBuffer(void* buffer)
{
	UnmapBuffer(GL_ARRAY_BUFFER, buffer);
}

void NRenderer::UnlockIndexBuffer(void* buffer)
{
	UnmapBuffer(GL_ELEMENT_ARRAY_BUFFER, buffer);
	BindElementBufferOf(boundIndexBuffer);
}

void NRenderer::FreeVertexBuffer(void*& buffer)
{
	DeleteBuffer(buffer);
}

void NRenderer::FreeIndexBuffer(void*& buffer)
{
	DeleteBuffer(buffer);
}

// Work on other index buffers must not take away the one bound for drawing.
void NRenderer::BindElementBufferOf(NIndBuf* ib)
{
	glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ib ? ib->buffer->glName : 0);
}

void NRenderer::CreateVertexDeclaration(NVertStr* streams, int count, void*& out)
{
	NGLObjectVertexDeclaration* declaration = new NGLObjectVertexDeclaration();
	// Elements keep the order of the streams, because FeedStream looks up both with the same
	// index.
	for (int i = 0; i < count; ++i)
		declaration->elements.push(streams[i]);
	NGLObjMgr::GetInstance()->AddObject(declaration);
	out = declaration;
}

void NRenderer::FreeVertexDeclaration(void*& declaration)
{
	NGLObjMgr::GetInstance()->ReleaseObject(static_cast<NGLObject*>(declaration));
}

void NRenderer::setIndexBuffer(NIndBuf* ib)
{
	if (ib == boundIndexBuffer && ib)
		return;
	if (!ib || ib->indexCount < 1)
	{
		// Nothing to draw from: the next draw must not use the previous buffer's count.
		boundIndexBuffer = nullptr;
		boundIndexCount = 0;
		return;
	}
	boundIndexBuffer = ib;
	glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ib->buffer->glName);
	boundIndexCount = ib->indexCount;
}

void NRenderer::setVertexBuffer(NVertBuf* vb)
{
	// A buffer already bound is not fed again; code that needs new attribute pointers clears
	// boundVertexBuffer first, as reset does.
	if (vb == boundVertexBuffer && vb)
		return;
	if (!vb || vb->vertexCount <= 0 || !currentTechniquePass)
	{
		boundVertexBuffer = nullptr;
		boundVertexCount = 0;
		return;
	}
	boundVertexBuffer = vb;
	DebugAttrLocs.clear();
	NUtilMap<NHashedString, StreamUsage>& attributes = currentTechniquePass->attributeMap;
	for (int i = 0; i < vb->streamCount; ++i)
	{
		if (auto* attribute = attributes.find(vb->usages[i]))
			FeedStream(vb, i, currentTechniquePass->glName, attribute->entry.value.getString());
	}
	for (int location = 0; location < MAX_ATTRIBUTE_LOCATIONS; ++location)
	{
		// An attribute left enabled from an earlier buffer would still be fetched during the draw.
		if (!IsListed(DebugAttrLocs, location))
			glDisableVertexAttribArray(location);
	}
	boundVertexCount = vb->vertexCount;
}

void NRenderer::FeedStream(NVertBuf* vb, int stream, unsigned int program, const char* attribute)
{
	glBindBuffer(GL_ARRAY_BUFFER, vb->streams[stream]->glName);
	const NVertStr& element = vb->declaration->elements[stream];
	int components = ComponentCount(element);
	// GL answers -1 for a name that is not an active attribute of the program.
	int location = attribute ? glGetAttribLocation(program, attribute) : -1;
	if (location != -1 && components > 0)
	{
		StreamUsage usage = vb->usages[stream];
		DebugAttrLocs.push(location);
		glEnableVertexAttribArray(location);
		// Stride 0 means tightly packed, and the null pointer is offset 0 in the bound array
		// buffer. Colours are normalised, so byte 255 reaches the shader as 1.0, while blend index
		// 3 arrives as 3.0.
		glVertexAttribPointer(location, components, GetStreamElementType(usage),
		                      GetStreamElementNormalization(usage) ? GL_TRUE : GL_FALSE, 0, nullptr);
	}
	// The attribute pointer remembers its array buffer, so unbinding here does not disturb the
	// draw.
	glBindBuffer(GL_ARRAY_BUFFER, 0);
}
