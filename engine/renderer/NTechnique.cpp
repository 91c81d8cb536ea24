/*
 * Ties a technique name to its effect and looks up the handle once, at construction.
 */
#include "NTechnique.h"

#include "NRendererShaders.h"

NTechnique::NTechnique(NShader* owner, const char* techniqueName)
    : shader(owner), name(techniqueName),
      handle(NRendererShaders::getShaderTechniqueHandle(owner, techniqueName))
{
}
