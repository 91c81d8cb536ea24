/*
 * Edits the pass's group list, whose order is the drawing order.
 */
#include "NRenderPass.h"

#include "NPointerList.h"

NRenderPass::NRenderPass(NHashedString passName) : name(passName) {}

void NRenderPass::AddGroup(NRenderGroup* group)
{
	ListAddUnique(groups, group);
}

void NRenderPass::RemoveGroup(NRenderGroup* group)
{
	ListRemoveFirst(groups, group);
}
