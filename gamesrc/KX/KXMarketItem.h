// KXMarketItem.h
// One trade good of the goods catalogue.
#pragma once

#include <memory>
#include <string>
#include <vector>

class VYXGLImage;

// A good as market.txt describes it: name, weight, base price, contraband and
// life-support flags, price factors by tech and law type, icon. Made and
// owned by KXMarketManager at start-up; never changed afterwards.
class KXMarketItem
{
public:
	KXMarketItem();
	virtual ~KXMarketItem();
	KXMarketItem(const KXMarketItem&) = delete;
	KXMarketItem& operator=(const KXMarketItem&) = delete;

	// Texts ("None" until set); the setters keep a copy.
	const char* getName() const { return name.c_str(); }
	void setName(const char* n) { name = n ? n : ""; }
	const char* getDescription() const { return description.c_str(); }
	void setDescription(const char* d) { description = d ? d : ""; }
	// Kilograms per unit.
	int getWeight() const { return weight; }
	void setWeight(int w) { weight = w; }
	// Base price per unit in whole credits, before a system's modifiers.
	int getPrice() const { return price; }
	void setPrice(int p) { price = p; }
	// Contraband is priced but never stocked.
	bool isContraband() const { return contraband; }
	void setContraband(bool c) { contraband = c; }
	// Stored; nothing reads it.
	bool requiresLifeSupport() const { return lifeSupport; }
	void setLifeSupport(bool l) { lifeSupport = l; }
	// The icon, owned by the good; null until set.
	VYXGLImage* getIcon() const { return icon.get(); }
	void setIcon(VYXGLImage* image);
	void setIcon(std::unique_ptr<VYXGLImage> image);

	// Price factors by tech type (0 to 4) and law type (0 to 2), appended in
	// order; 0.0 for an index out of range.
	void addTechModifier(float m) { techModifiers.push_back(m); }
	void addLawModifier(float m) { lawModifiers.push_back(m); }
	int getNumTechModifiers() const { return static_cast<int>(techModifiers.size()); }
	int getNumLawModifiers() const { return static_cast<int>(lawModifiers.size()); }
	float getTechModifier(int i) const;
	float getLawModifier(int i) const;

private:
	std::string name = "None";
	std::string description = "None";
	int weight = 0;
	int price = 0;
	bool contraband = false;
	bool lifeSupport = false;
	std::vector<float> techModifiers;
	std::vector<float> lawModifiers;
	std::unique_ptr<VYXGLImage> icon;
};
