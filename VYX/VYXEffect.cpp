// VYXEffect.cpp
// Named variables of an engine effect.
#include "VYXEffect.h"

VYXEffect::VYXEffect()
	: type(EF_NULL)
	, object(-1)
{
}

VYXEffect::~VYXEffect() = default;

void VYXEffect::setType(int ef_type)
{
	type = ef_type;
}

int VYXEffect::getType() const
{
	return type;
}

// A linear scan comparing string contents; setVar never adds a second entry of one name, so the
// first match is the only one.
int VYXEffect::findVar(const char* var) const
{
	for (size_t i = 0; i < vars.size(); ++i)
	{
		if (vars[i] == var)
		{
			return static_cast<int>(i);
		}
	}
	return -1;
}

void VYXEffect::setVar(const char* var, float val)
{
	// vars and vals are parallel lists: entry i of one belongs to entry i of the other, and both
	// are changed together here and in delVar.
	int idx = findVar(var);
	if (idx >= 0)
	{
		vals[idx] = val;
		return;
	}
	vars.emplace_back(var);
	vals.push_back(val);
}

float VYXEffect::getVar(const char* var) const
{
	int idx = findVar(var);
	// A missing variable and one stored as 0 give the same result.
	return idx >= 0 ? vals[idx] : 0.0f;
}

void VYXEffect::delVar(const char* var)
{
	int idx = findVar(var);
	if (idx < 0)
	{
		return;
	}
	vars.erase(vars.begin() + idx);
	vals.erase(vals.begin() + idx);
}
