/*
 * Looks up the technique's GL object once, while the technique is constructed.
 */
#include "NTechnique.h"

#include "NRenderer.h"

NTechnique::NTechnique(NShader* owner, const char* techniqueName)
    : shader(owner), name(techniqueName),
      handle(NRenderer::GetInstance()->getShaderTechniqueHandle(owner, techniqueName))
{
}
