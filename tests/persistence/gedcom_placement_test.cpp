/*
 * Tests PlaceGenerations, which turns parent links and box widths into x and y coordinates,
 * against a worked example, an empty chart, charts with cycles, and
 * bench::PlaceGenerationsLiterally on generated and crowded inputs, which must agree exactly.
 * elementsOfGeneratedFile feeds it a realistic input: generated GEDCOM text is read into records,
 * LinkParents resolves parents, and widths come from name lengths. The GedcomLinking tests check
 * LinkParents directly: parents are found by record identifier, later families overwrite earlier
 * ones, and unresolved identifiers are counted.
 */
#include <gtest/gtest.h>
#include <random>

#include "gedcom_generator.h"
#include "gedcom_placement_literal.h"
#include "persistence/gedcom_linking.h"
#include "persistence/gedcom_placement.h"
#include "persistence/gedcom_reader.h"
#include "settings/message_table.h"
#include "text/doc_text.h"

using namespace kinvarro;

namespace {

using Coordinates = std::vector<std::int64_t>;

// The placement input of a generated file: its links, and widths from the
// names' lengths, so that many boxes share a width and some rows crowd.
std::vector<PlacementElement> elementsOfGeneratedFile(int persons, unsigned seed) {
    const std::string text = bench::generateGedcom(persons, seed);
    GedcomRecords records;
    // The generated text must read completely, or the links below would come from a partial record
    // set.
    EXPECT_EQ(ReadGedcomRecords(text, MessageTable(), records), GedcomReadOutcome::Complete);
    const int used = int(records.individuals.size());
    const ParentLinks links = LinkParents(records, used);
    std::mt19937 random(seed);
    std::vector<PlacementElement> elements(static_cast<std::size_t>(used));
    for (std::size_t i = 0; i < elements.size(); ++i) {
        // Six units per character of the decoded name, so a five-character name gives width 30.
        const std::int64_t width =
            6 * std::int64_t(fromDocText(records.individuals[i].name).size());
        // About one element in seven gets width 0; the rest share widths with other names of the
        // same length.
        elements[i] = {links.father[i], links.mother[i], random() % 7 == 0 ? 0 : width};
    }
    return elements;
}

}  // namespace

TEST(GedcomPlacement, LaysOutTheWorkedExample) {
    const std::vector<PlacementElement> elements = {
        {-1, -1, 40}, {-1, -1, 50}, {0, 1, 50}, {-1, 1, 40}, {-1, -1, 40}, {2, -1, 60},
    };
    // Element 2 is the child of 0 and 1, element 5 is 2's child, and 3 has only mother 1, so 5
    // ends up in the bottom row at y 175.
    const PlacementResult placed = PlaceGenerations(elements);
    EXPECT_EQ(placed.x, (Coordinates{25, 90, 125, 25, 125, 120}));
    EXPECT_EQ(placed.y, (Coordinates{75, 75, 125, 125, 25, 175}));
    // No element is its own ancestor here.
    EXPECT_EQ(placed.ownAncestors, 0);
    const PlacementResult literal = bench::PlaceGenerationsLiterally(elements);
    EXPECT_EQ(literal.x, placed.x);
    EXPECT_EQ(literal.y, placed.y);
}

TEST(GedcomPlacement, EmptyChartPlacesNothing) {
    const PlacementResult placed = PlaceGenerations({});
    EXPECT_TRUE(placed.x.empty());
    EXPECT_TRUE(placed.y.empty());
}

TEST(GedcomPlacement, MatchesTheLiteralRulesOnGeneratedFiles) {
    for (unsigned seed = 1; seed <= 40; ++seed) {
        // Sizes run from 100 to 499 persons; seed 1 gives 137, and seed 11 gives 100 plus 407 mod
        // 400, that is 107.
        const int persons = 100 + int(seed * 37 % 400);
        const std::vector<PlacementElement> elements = elementsOfGeneratedFile(persons, seed);
        const PlacementResult fast = PlaceGenerations(elements);
        const PlacementResult literal = bench::PlaceGenerationsLiterally(elements);
        ASSERT_EQ(fast.x, literal.x) << "seed " << seed;
        ASSERT_EQ(fast.y, literal.y) << "seed " << seed;
        EXPECT_EQ(fast.ownAncestors, 0);
    }
}

TEST(GedcomPlacement, MatchesTheLiteralRulesOnCrowdedRows) {
    // Every element in few rows at equal x: long spreading cascades.
    for (unsigned seed = 1; seed <= 20; ++seed) {
        std::mt19937 random(seed);
        std::vector<PlacementElement> elements(200);
        for (std::size_t i = 0; i < elements.size(); ++i) {
            if (i >= 20 && random() % 5 != 0) {
                elements[i].father = int(random() % 20);
                if (random() % 2)
                    elements[i].mother = int(random() % 20);
            }
            // Widths are 0, 40 or 80, so many boxes are equal.
            elements[i].width = std::int64_t(random() % 3) * 40;
        }
        const PlacementResult fast = PlaceGenerations(elements);
        const PlacementResult literal = bench::PlaceGenerationsLiterally(elements);
        ASSERT_EQ(fast.x, literal.x) << "seed " << seed;
        ASSERT_EQ(fast.y, literal.y) << "seed " << seed;
    }
}

TEST(GedcomPlacement, EndsOnCyclesAndCountsOwnAncestors) {
    // 0 and 1 are each other's father, 2 is its own mother, 3 is a child of 0.
    const std::vector<PlacementElement> elements = {
        {1, -1, 30}, {0, -1, 30}, {-1, 2, 30}, {0, -1, 30}, {-1, -1, 30},
    };
    const PlacementResult placed = PlaceGenerations(elements);
    // Elements 0, 1 and 2 lie on cycles; 3 is only a descendant of one and is not counted.
    EXPECT_EQ(placed.ownAncestors, 3);
    // The size check comes first, so the min_element calls below never see an empty vector.
    ASSERT_EQ(placed.x.size(), elements.size());
    // Phase 8 still ran: the top-left corner is at (25, 25).
    EXPECT_EQ(*std::min_element(placed.x.begin(), placed.x.end()), 25);
    EXPECT_EQ(*std::min_element(placed.y.begin(), placed.y.end()), 25);
}

namespace {

GedcomIndividual individual(std::string id) {
    GedcomIndividual person;
    person.id = std::move(id);
    return person;
}

// A family with the given HUSB and WIFE lines (none for nullptr) and children.
GedcomFamily familyRecord(const char *husband, const char *wife,
                          std::vector<std::string> children) {
    // The flags tell a missing HUSB or WIFE line from one with an empty identifier, like the third
    // family's WIFE.
    GedcomFamily family;
    family.hasHusband = husband != nullptr;
    family.hasWife = wife != nullptr;
    family.husband = husband ? husband : "";
    family.wife = wife ? wife : "";
    family.children = std::move(children);
    return family;
}

}  // namespace

TEST(GedcomLinking, LinksByIdentifierWithTheLastFamilyWinning) {
    GedcomRecords records;
    for (const char *id : {"I1", "I2", "I3", "I4", "i1", "I1"})
        records.individuals.push_back(individual(id));
    records.families = {familyRecord("I2", "I3", {"I4", "i1"}),
                        familyRecord("I1", nullptr, {"I4", "Ix"}),
                        familyRecord("nobody", "", {"I4"})};
    // Element 3, I4, gets mother I3 from the first family and father I1, resolved to the later
    // record at index 5, from the second, which has no WIFE; "nobody" and the empty WIFE change
    // nothing.
    const ParentLinks links = LinkParents(records, 6);
    // Element 4, "i1", is not matched by "I1", so its parents come only from the first family.
    EXPECT_EQ(links.father, (std::vector<int>{-1, -1, -1, 5, 1, -1}));
    EXPECT_EQ(links.mother, (std::vector<int>{-1, -1, -1, 2, 2, -1}));
    EXPECT_EQ(links.undefinedPersons, 2);  // "nobody" and "Ix"
    // Individuals past the used ones are not linked as parents.
    EXPECT_EQ(LinkParents(records, 4).father, (std::vector<int>{-1, -1, -1, 0}));
}

TEST(GedcomLinking, LinksEveryChildOfALargeFamily) {
    GedcomRecords records;
    records.individuals.push_back(individual("F"));
    GedcomFamily family = familyRecord("F", nullptr, {});
    for (int i = 0; i < 300; ++i) {
        records.individuals.push_back(individual("C" + std::to_string(i)));
        family.children.push_back("C" + std::to_string(i));
    }
    records.families.push_back(family);
    const ParentLinks links = LinkParents(records, int(records.individuals.size()));
    // All 300 children must get father 0, none being lost however large the family is.
    EXPECT_EQ(std::count(links.father.begin(), links.father.end(), 0), 300);
}
