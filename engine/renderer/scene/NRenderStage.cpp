/*
 * Edits the stage's pass list, which the frame walk follows in order.
 */
#include "NRenderStage.h"

#include "NPointerList.h"

NRenderStage::NRenderStage(NHashedString stageName) : name(stageName) {}

void NRenderStage::AddPass(NRenderPass* pass)
{
	ListAddUnique(passes, pass);
}

void NRenderStage::RemovePass(NRenderPass* pass)
{
	ListRemoveFirst(passes, pass);
}
