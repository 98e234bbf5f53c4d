/*
 * Groups a chart's elements into GEDCOM families. The constructor passes over the table twice: the
 * first pass counts each parent's children and makes one family per distinct (father, mother)
 * pair, numbered by first child; the second fills the flat childList_ through prefix sums in
 * childStart_. addPartnerFamilies then gives each partner link the family of its children, or
 * appends a childless family keyed "P<k>". Both steps share familyOfPair.
 */
#include "persistence/gedcom_families.h"

namespace kinvarro {
namespace {

std::uint64_t pairKey(int father, int mother) {
    // Packs both indices into one 64-bit key; -1 becomes 0xFFFFFFFF in its half, so (3, -1) never
    // collides with a real pair.
    return (std::uint64_t(std::uint32_t(father)) << 32) | std::uint32_t(mother);
}

}  // namespace

// For example, (4, -1) gives "4_", (-1, 7) gives "_7" and (4, 7) gives "4_7".
std::string FamilyKey(int father, int mother) {
    if (father == -1 && mother == -1)
        return {};
    std::string key = father == -1 ? std::string() : std::to_string(father);
    key += '_';
    if (mother != -1)
        key += std::to_string(mother);
    return key;
}

GedcomFamilies::GedcomFamilies(const ElementTable &table) {
    const int count = table.NodeCount();
    familyOf_.assign(std::size_t(count), -1);
    std::unordered_map<std::uint64_t, int> familyOfPair;
    // One extra slot: each parent's count is stored at parent + 1, so the later prefix sum leaves
    // each range's start at parent.
    childStart_.assign(std::size_t(count) + 1, 0);
    auto isElement = [count](int index) { return index >= 0 && index < count; };
    // Only persons have records: families of persons only, so that no line
    // points to a record that does not exist.
    auto personOrNone = [&](int index) {
        return isElement(index) && table[index].isPerson() ? index : -1;
    };
    auto fatherOf = [&](int c) {
        return table[c].isPerson() ? personOrNone(table[c].fatherIndex) : -1;
    };
    auto motherOf = [&](int c) {
        return table[c].isPerson() ? personOrNone(table[c].motherIndex) : -1;
    };

    for (int c = 0; c < count; ++c) {
        const int father = fatherOf(c);
        const int mother = motherOf(c);
        if (isElement(father))
            ++childStart_[std::size_t(father) + 1];
        // A person given as both parents is counted, and later listed, once.
        if (isElement(mother) && mother != father)
            ++childStart_[std::size_t(mother) + 1];
        // An element with no person as parent gets no family; its familyOf_ stays -1.
        if (father == -1 && mother == -1)
            continue;
        // Only an unseen pair is added, taking the next family number.
        auto [it, added] = familyOfPair.try_emplace(pairKey(father, mother), int(families_.size()));
        if (added)
            families_.push_back(Family{father, mother, FamilyKey(father, mother), {}, -1});
        families_[std::size_t(it->second)].children.push_back(c);
        familyOf_[std::size_t(c)] = it->second;
    }

    // Prefix sum: counts [0, 2, 1] become [0, 2, 3], so element 0 owns childList_ 0..2 and element
    // 1 owns 2..3.
    for (int i = 0; i < count; ++i)
        childStart_[std::size_t(i) + 1] += childStart_[std::size_t(i)];
    childList_.resize(std::size_t(childStart_[std::size_t(count)]));
    // Each parent's write cursor starts at its range start; since c ascends, every list comes out
    // ascending.
    std::vector<int> next(childStart_.begin(), childStart_.end() - 1);
    for (int c = 0; c < count; ++c) {
        const int father = fatherOf(c);
        const int mother = motherOf(c);
        if (isElement(father))
            childList_[std::size_t(next[std::size_t(father)]++)] = c;
        if (isElement(mother) && mother != father)
            childList_[std::size_t(next[std::size_t(mother)]++)] = c;
    }
    addPartnerFamilies(table, familyOfPair);
}

// A couple's children are those whose parents are its two persons, either
// way round; the first link of a couple takes them. Children of the other
// way round keep a family of their own, as another link of the same couple
// would take them.
void GedcomFamilies::addPartnerFamilies(const ElementTable &table,
                                        std::unordered_map<std::uint64_t, int> &familyOfPair) {
    const std::vector<PartnerLink> &links = table.partners();
    familyOfLink_.assign(links.size(), -1);
    for (int k = 0; k < int(links.size()); ++k) {
        const PartnerLink &couple = links[std::size_t(k)];
        // Both orders are tried so that children whose parents are recorded swapped still match;
        // break keeps the first free match.
        for (const std::uint64_t pair :
             {pairKey(couple.first, couple.second), pairKey(couple.second, couple.first)}) {
            const auto found = familyOfPair.find(pair);
            // A family already claimed by an earlier link of the same couple is left to that link.
            if (found != familyOfPair.end() && families_[std::size_t(found->second)].link < 0) {
                families_[std::size_t(found->second)].link = k;
                familyOfLink_[std::size_t(k)] = found->second;
                break;
            }
        }
    }
    for (int k = 0; k < int(links.size()); ++k) {
        if (familyOfLink_[std::size_t(k)] >= 0)
            continue;
        const PartnerLink &couple = links[std::size_t(k)];
        const std::uint8_t firstSex = table[couple.first].sex;
        const std::uint8_t secondSex = table[couple.second].sex;
        // A woman listed first beside a non-woman, or a man listed second, swaps the order; with
        // neither sex known, the link's order stands.
        const bool womanFirst = (firstSex == kSexWoman && secondSex != kSexWoman) ||
                                (secondSex == kSexMan && firstSex != kSexMan);
        const int husband = womanFirst ? couple.second : couple.first;
        const int wife = womanFirst ? couple.first : couple.second;
        // Childless couples are numbered after every parent-pair family.
        familyOfLink_[std::size_t(k)] = int(families_.size());
        families_.push_back(Family{husband, wife, "P" + std::to_string(k), {}, k});
    }
}

}  // namespace kinvarro
