#pragma once

#include "NHashedString.h"

class NMaterialInterface;
class NMesh;

// The quad of a picture a menu shows in one of its render groups: corners (-1, 1) to (1, -1) with
// the texture's corners on them, placed on the screen by its material's matrix. It starts hidden;
// the menu shows it while it is on top.
NMesh* NewMenuPictureQuad(NMaterialInterface* material, NHashedString group);
// Deletes the quad (which takes it out of its group) with its material and buffers.
void DeleteMenuPictureQuad(NMesh*& quad);
