/*
 * Resolves a GEDCOM file's family records into index links between individuals: father and mother
 * indices for each of the first `used` individuals, and partner links for couples. Both functions
 * build a UsedIndividuals map from each identifier to the last of those individuals that carries
 * it. A pointer that names only an individual outside the first `used` counts as unresolved. The
 * maps hold string_views into the records, so the records must stay alive and unchanged while the
 * functions run.
 */
#include "persistence/gedcom_linking.h"

#include <algorithm>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "persistence/gedcom_gauge.h"

namespace kinvarro {
namespace {

// Counts distinct husband, wife and child pointers that no individual carries, checked against
// every individual in the file and not only the used ones. HUSB and WIFE are checked only when
// their line is present, empty ids and kGedcomVoidPointer are never counted, and a pointer
// repeated in several families counts once.
long long countUndefined(const GedcomRecords &records) {
    std::unordered_set<std::string_view> defined;
    defined.reserve(records.individuals.size());
    for (const GedcomIndividual &person : records.individuals)
        defined.insert(person.id);
    std::unordered_set<std::string_view> missing;
    auto check = [&](bool present, const std::string &id) {
        if (present && !id.empty() && id != kGedcomVoidPointer && !defined.count(id))
            missing.insert(id);
    };
    for (const GedcomFamily &family : records.families) {
        check(family.hasHusband, family.husband);
        check(family.hasWife, family.wife);
        for (const std::string &child : family.children)
            check(true, child);
    }
    return (long long)missing.size();
}

// The last of the first `used` individuals that carries each identifier.
class UsedIndividuals {
  public:
    UsedIndividuals(const GedcomRecords &records, int used) {
        lastWithId_.reserve(std::size_t(used));
        for (int i = 0; i < used; ++i)
            lastWithId_[records.individuals[std::size_t(i)].id] = i;
    }
    /// The individual a HUSB or WIFE line names; -1 without the line or a match.
    int resolve(bool present, const std::string &id) const {
        if (!present)
            return -1;
        const auto found = lastWithId_.find(id);
        // An id held only by an individual past `used` is not in the map and gives -1.
        return found == lastWithId_.end() ? -1 : found->second;
    }

  private:
    std::unordered_map<std::string_view, int> lastWithId_;
};

// Where family `index` stands among the FAMS lines of `person`.
std::int32_t orderAmongSpouseFamilies(const GedcomIndividual &person, const GedcomFamily &family,
                                      int index) {
    // A listed family gets its position among the FAMS lines. An unlisted family, or one with an
    // empty id, gets the list length plus its file index, so it sorts after every listed one. With
    // FAMS F2 and F5, F5 gives 1, and an unlisted family at file index 7 gives 9.
    const std::vector<std::string> &listed = person.spouseFamilies;
    const auto found = std::find(listed.begin(), listed.end(), family.id);
    if (found != listed.end() && !family.id.empty())
        return std::int32_t(found - listed.begin());
    return std::int32_t(listed.size()) + index;
}

}  // namespace

std::vector<PartnerLink> LinkPartners(const GedcomRecords &records, int used) {
    const UsedIndividuals individuals(records, used);
    std::vector<PartnerLink> links;
    for (int f = 0; f < int(records.families.size()); ++f) {
        const GedcomFamily &family = records.families[std::size_t(f)];
        const int husband = individuals.resolve(family.hasHusband, family.husband);
        const int wife = individuals.resolve(family.hasWife, family.wife);
        // A family needs both partners resolved, and to different individuals; a family naming the
        // same person as husband and wife gives no link.
        if (husband < 0 || wife < 0 || husband == wife)
            continue;
        PartnerLink link;
        link.first = husband;
        link.second = wife;
        // Each side gets its own order, taken from its own FAMS lines.
        link.firstOrder =
            orderAmongSpouseFamilies(records.individuals[std::size_t(husband)], family, f);
        link.secondOrder =
            orderAmongSpouseFamilies(records.individuals[std::size_t(wife)], family, f);
        link.marriageDate = family.marriageDate;
        link.marriagePlace = family.marriagePlace;
        link.endDate = family.endDate;
        link.endPlace = family.endPlace;
        link.ended = family.ended;
        links.push_back(std::move(link));
    }
    return links;
}

ParentLinks LinkParents(const GedcomRecords &records, int used, GedcomGauge *gauge) {
    const UsedIndividuals individuals(records, used);
    auto resolve = [&](bool present, const std::string &id) {
        return individuals.resolve(present, id);
    };
    // Families in file order, so a later family's parent replaces an earlier one.
    std::unordered_map<std::string_view, int> fatherOf;
    std::unordered_map<std::string_view, int> motherOf;
    for (const GedcomFamily &family : records.families) {
        // Father and mother resolve independently, so a family without a usable husband leaves an
        // earlier family's father in place.
        const int father = resolve(family.hasHusband, family.husband);
        const int mother = resolve(family.hasWife, family.wife);
        // Children are keyed by their id whether or not it belongs to a used individual; the
        // lookups below only ask for used ones.
        for (const std::string &child : family.children) {
            if (father >= 0)
                fatherOf[child] = father;
            if (mother >= 0)
                motherOf[child] = mother;
        }
    }
    ParentLinks links;
    // Counted over the whole file, separately from the resolution above.
    links.undefinedPersons = countUndefined(records);
    links.father.assign(std::size_t(used), -1);
    links.mother.assign(std::size_t(used), -1);
    for (int l = 0; l < used; ++l) {
        // Individuals that share an id get the same parents.
        const std::string_view id = records.individuals[std::size_t(l)].id;
        if (const auto found = fatherOf.find(id); found != fatherOf.end())
            links.father[std::size_t(l)] = found->second;
        if (const auto found = motherOf.find(id); found != motherOf.end())
            links.mother[std::size_t(l)] = found->second;
        if (gauge) {
            // One gauge step per used individual; on a break the remaining entries stay -1.
            gauge->step();
            if (gauge->cancelled())
                break;  // the import drops the links
        }
    }
    return links;
}

}  // namespace kinvarro
