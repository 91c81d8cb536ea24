/*
 * Ties each object's life to an entry in the handle table and supplies the root of the class-name
 * ancestry. Construction registers the object under a key and destruction removes it, while
 * RenewHandle does both on a living object.
 */
#include "NRTTIBase.h"

#include "NHandleTable.h"

NRTTIBase::NRTTIBase() : handle(NHandleTable::GetInstance()->AddHandle(this)) {}

NRTTIBase::NRTTIBase(const NRTTIBase&) : NRTTIBase() {}

NRTTIBase& NRTTIBase::operator=(const NRTTIBase&)
{
	return *this;
}

NRTTIBase::~NRTTIBase()
{
	// Objects outliving the table at shut-down have nothing left to leave.
	if (!NHandleTable::bShutDown)
	{
		NHandleTable::GetInstance()->RemoveHandle(handle);
	}
}

void NRTTIBase::RenewHandle()
{
	NHandleTable* table = NHandleTable::GetInstance();
	table->RemoveHandle(handle);
	handle = table->AddHandle(this);
}

NHashedString NRTTIBase::GetClassName()
{
	return StaticGetClassName();
}

bool NRTTIBase::IsA(NHashedString name)
{
	return StaticIsA(name);
}

NRTTIClassIds NRTTIBase::GetClassIds()
{
	return StaticAncestry().Ids();
}

NHashedString NRTTIBase::StaticGetClassName()
{
	static NHashedString NRTTIBaseString("NRTTIBase", false);
	return NRTTIBaseString;
}

const NRTTIAncestry<NRTTIBase::StaticDepth>& NRTTIBase::StaticAncestry()
{
	// Built on first use, so a derived class's ancestry can ask for this one at any time, even
	// during static initialization.
	static const NRTTIAncestry<StaticDepth> NRTTIBaseAncestry(&StaticGetClassName);
	return NRTTIBaseAncestry;
}

bool NRTTIBase::StaticIsA(NHashedString name)
{
	return StaticAncestry().Has(name);
}
