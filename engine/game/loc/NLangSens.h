#pragma once

// Base of objects that cache text from the string tables: each is enrolled with the
// language registry for its whole life and told when the language changes.
class NLangSens
{
public:
	NLangSens();
	virtual ~NLangSens();
	NLangSens(const NLangSens&);
	NLangSens& operator=(const NLangSens&) = default;

	virtual void OnLanguageChanged() = 0;
};
