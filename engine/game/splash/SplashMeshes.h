#pragma once

#include "NHashedString.h"

class NMaterial;
class NMesh;
class NShaderParamInformant;

// Both need the running application and its renderer.

// The flat logo: a quad over clip space (-1..1) with its texture upright, drawn with a new
// NZUPMaterial that asks the splash for what it does not answer, in the title-screen group.
NMesh* CreateLogoQuad(NShaderParamInformant* splash);
// Puts the mesh in the render group with the material, which asks the splash for what it does not
// answer.
void ShowSplashMesh(NMesh& mesh, NMaterial* material, NShaderParamInformant* splash, NHashedString group);
// Takes the mesh out of every render group, deletes its material and buffers and the mesh; null
// afterwards. Nothing happens for null.
void DestroySplashMesh(NMesh*& mesh);
