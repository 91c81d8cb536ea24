#pragma once

#include "NUtilVector.h"

class NLangSens;

// Registry of the language-sensitive objects alive, in enrolment order; it does not own them.
class NLangMgr
{
public:
	virtual ~NLangMgr();

	void Register(NLangSens* object);
	// Removes the first occurrence; an absent object is ignored.
	void Unregister(NLangSens* object);
	// Tells every enrolled object, in enrolment order, that the language changed.
	void InvalidateAll();

	NUtilVector<NLangSens*> objects;

	static NLangMgr* Instance;
};
