// KXOreItem.h
// One kind of ore of the ore catalogue.
#pragma once

#include <memory>
#include <string>

class VYXGLImage;

// An ore as ore.txt describes it. Made and owned by KXOreManager at start-up;
// never changed afterwards.
class KXOreItem
{
public:
	KXOreItem();
	virtual ~KXOreItem();
	KXOreItem(const KXOreItem&) = delete;
	KXOreItem& operator=(const KXOreItem&) = delete;

	// Texts ("None" until set); the setters keep a copy.
	const char* getName() const { return name.c_str(); }
	void setName(const char* n) { name = n ? n : ""; }
	const char* getDescription() const { return description.c_str(); }
	void setDescription(const char* d) { description = d ? d : ""; }
	// Kilograms per unit.
	int getWeight() const { return weight; }
	void setWeight(int w) { weight = w; }
	// Credits; nothing reads it.
	int getPrice() const { return price; }
	void setPrice(int p) { price = p; }
	// The ore's share of the random pick, as a fraction of 1.
	float getRarity() const { return rarity; }
	void setRarity(float r) { rarity = r; }
	// The icon, owned by the ore; null until set.
	VYXGLImage* getIcon() const { return icon.get(); }
	void setIcon(VYXGLImage* image);
	void setIcon(std::unique_ptr<VYXGLImage> image);

private:
	std::string name = "None";
	std::string description = "None";
	int weight = 0;
	int price = 0;
	float rarity = 1.0f;
	std::unique_ptr<VYXGLImage> icon;
};
