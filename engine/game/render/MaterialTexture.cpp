#include "MaterialTexture.h"

#include "NLogger.h"
#include "NRenderer.h"
#include "NStringMgr.h"
#include "NTexMgr.h"
#include "NTexture.h"

bool UseTexture(const char* file, NHashedString name)
{
	const NTexture* texture = NRenderer::GetInstance()->loadTexture(file, name, nullptr);
	if (texture && texture->handle && texture->width > 0 && texture->height > 0)
		return true;
	NLogger::Log(Text("The texture %s could not be read; what it draws is black", file ? file : "(none)"));
	return false;
}

void ReleaseTexture(NHashedString name)
{
	if (NTexMgr::Instance)
		NTexMgr::Instance->unloadTexture(name);
}
