/*
 * Implements the script actions that change variables. Four of the five hand ChangeVariable an
 * NLogicCore function, and it parses the tokens once for them all; Act_Clear needs only the
 * entity.
 */
#include "NDefaultActionCallbacks.h"

#include "GenericData.h"
#include "NLogicCore.h"

// The variable actions, on the data component of the entity that token 1 names.

namespace
{
typedef bool (*VariableChange)(NHandle entity, NHashedString name, const GenericData& value);

// An entity that does not resolve becomes a default handle, leaving the missing-target case to the
// data component test in NLogicCore.
NHandle EntityHandle(const NString& token, NHandle self, NHandle other)
{
	NEntity* const entity = NLogicCore::ResolveEntityFromToken(NHashedString(token.GetText()), self, other);
	return entity != nullptr ? entity->GetHandle() : NHandle();
}

// "name entity variable value": the value is read before the entity is resolved.
void ChangeVariable(const NUtilVector<NString>& tokens, NHandle self, NHandle other, VariableChange change)
{
	// Token 0 is the action's name, so the value at index 3 needs four tokens; further ones are
	// ignored.
	if (tokens.count < 4)
	{
		return;
	}
	GenericData value;
	NLogicCore::GetDataFromLiteralOrVariable(self, other, tokens[3], value);
	// With entity Self, variable Coins and value 2, change gets self's handle, the name Coins and
	// the integer 2.
	change(EntityHandle(tokens[1], self, other), NHashedString(tokens[2].GetText()), value);
}
} // namespace

void NDefaultActionCallbacks::Act_Inc(const NUtilVector<NString>& tokens, NHandle self, NHandle other)
{
	ChangeVariable(tokens, self, other, NLogicCore::IncDataFromHandle);
}

void NDefaultActionCallbacks::Act_Dec(const NUtilVector<NString>& tokens, NHandle self, NHandle other)
{
	ChangeVariable(tokens, self, other, NLogicCore::DecDataFromHandle);
}

void NDefaultActionCallbacks::Act_CS(const NUtilVector<NString>& tokens, NHandle self, NHandle other)
{
	ChangeVariable(tokens, self, other, NLogicCore::CreateSetDataFromHandle);
}

// Unlike Act_CS, this leaves a variable that already has a value alone.
void NDefaultActionCallbacks::Act_Init(const NUtilVector<NString>& tokens, NHandle self, NHandle other)
{
	ChangeVariable(tokens, self, other, NLogicCore::InitDataFromHandle);
}

void NDefaultActionCallbacks::Act_Clear(const NUtilVector<NString>& tokens, NHandle self, NHandle other)
{
	if (tokens.count >= 2)
	{
		NLogicCore::ClearDataFromHandle(EntityHandle(tokens[1], self, other));
	}
}
