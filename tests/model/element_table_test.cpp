/*
 * Checks that ElementTable keeps its data attached to the right elements through renumbering:
 * removing one element, moving one to the end and back, and removing the whole selection. Mother
 * and father indexes, name extents, selection flags, the list of selected indexes and partner
 * links must all follow their elements, and links to a removed element become -1 or are dropped.
 * Small hand-built tables pin exact numbers. Seeded random charts compare the batch operations
 * against one-by-one removal or a plain scan. Partner links are compared by element id, which
 * survives renumbering, rather than by index.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>

#include "model/element_table.h"

using namespace kinvarro;

namespace {

// Builds count elements with id 1000 + i and name extent {i, i}, so each survivor's former index
// can be read from either. Odd indexes are selected (i % 2), for example 1, 3 and 5 of six.
ElementTable tableOf(int count) {
    ElementTable table;
    for (int i = 0; i < count; ++i) {
        tnode node;
        node.id = 1000 + i;
        table.append(node);
        table.nameExtent(i) = {i, i};
        table.setSelected(i, i % 2);
    }
    return table;
}

}  // namespace

TEST(ElementTable, DeletingAMotherUnlinksAllHerChildrenAndShiftsLaterLinks) {
    ElementTable table = tableOf(6);
    // 1 is the mother of 3, 4, 5; 2 is the father of 5.
    for (int child : {3, 4, 5})
        table[child].motherIndex = 1;
    table[5].fatherIndex = 2;
    // After remove(1), former 3, 4 and 5 sit at 2, 3 and 4 and have no mother. Former 5 keeps its
    // father, renumbered from 2 to 1. Former 2 moves into slot 1 with its id, extent and
    // unselected state.
    table.remove(1);
    ASSERT_EQ(table.NodeCount(), 5);
    for (int child : {2, 3, 4})
        EXPECT_EQ(table[child].motherIndex, -1);
    EXPECT_EQ(table[4].fatherIndex, 1);
    EXPECT_EQ(table[1].id, 1002);
    EXPECT_EQ(table.nameExtent(1), (NameExtent{2, 2}));
    EXPECT_FALSE(table.selected(1));
}

TEST(ElementTable, DeletingTheLastElementOnlyRenumbers) {
    ElementTable table = tableOf(3);
    table[0].fatherIndex = 2;
    table[1].motherIndex = 0;
    // Removing the highest index shifts nobody, so only links to it change: the father link to 2
    // becomes -1 while the mother link to 0 stays.
    table.remove(2);
    EXPECT_EQ(table.NodeCount(), 2);
    EXPECT_EQ(table[0].fatherIndex, -1);
    EXPECT_EQ(table[1].motherIndex, 0);
}

TEST(ElementTable, MovingElementZeroToTheEndRenumbersEveryLink) {
    ElementTable table = tableOf(5);
    table[1].fatherIndex = 0;
    table[2].motherIndex = 3;
    // moveToEnd(0) shifts every later element down by one, so a link to 0 becomes 4 and a link to
    // 3 becomes 2. The selection flag and name extent travel with their element.
    table.moveToEnd(0);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(table[i].id, 1001 + i);
    EXPECT_EQ(table[4].id, 1000);
    EXPECT_EQ(table[0].fatherIndex, 4);  // former 1 pointed to 0
    EXPECT_EQ(table[1].motherIndex, 2);  // former 2 pointed to 3
    EXPECT_EQ(table.nameExtent(4), (NameExtent{0, 0}));
    EXPECT_TRUE(table.selected(0));  // former 1 was selected
    EXPECT_FALSE(table.selected(4));
}

namespace {

// A chart with random links and a random selection of about `density`.
ElementTable randomChart(std::mt19937 &random, int count, double density) {
    ElementTable table;
    // Links are drawn from -1 to count - 1, so a chart may hold missing parents and elements that
    // name themselves as parent.
    std::uniform_int_distribution<int> link(-1, count - 1);
    std::bernoulli_distribution pick(density);
    for (int i = 0; i < count; ++i) {
        tnode node;
        node.id = i;
        node.name = "N" + std::to_string(i);
        node.motherIndex = link(random);
        node.fatherIndex = link(random);
        table.append(node);
        table.nameExtent(i) = {i, 2 * i};
        table.setSelected(i, pick(random));
    }
    // std::max keeps the range valid when count is 0.
    std::uniform_int_distribution<int> person(0, std::max(0, count - 1));
    for (int k = 0; k < count / 2; ++k) {
        PartnerLink link;
        link.first = person(random);
        link.second = person(random);
        link.firstOrder = k % 3;
        link.secondOrder = -k;
        link.marriageDate = "M" + std::to_string(k);
        // The result is not checked, so links that addPartner refuses, such as a person paired
        // with itself, are simply left out of the chart.
        table.addPartner(link);
    }
    return table;
}

// The reference answer: scans every flag instead of relying on selectedIndexes.
std::vector<int> scanSelected(const ElementTable &table) {
    std::vector<int> selected;
    for (int i = 0; i < table.NodeCount(); ++i) {
        if (table.selected(i))
            selected.push_back(i);
    }
    return selected;
}

}  // namespace

TEST(ElementTable, RemovingTheSelectionAtOnceEqualsRemovingItOneByOne) {
    // The fixed seed makes the random charts the same on every run. The counts include the empty,
    // one- and two-element tables, and the densities include an empty and a full selection.
    std::mt19937 random(7);
    for (int count : {0, 1, 2, 60, 700}) {
        for (double density : {0.0, 0.1, 0.5, 1.0}) {
            ElementTable once = randomChart(random, count, density);
            ElementTable oneByOne = once;
            const int selected = int(scanSelected(once).size());
            EXPECT_EQ(once.removeSelected(), selected);
            // The model always removes the lowest selected index, rescanning after each removal
            // because every later index shifts down.
            while (!scanSelected(oneByOne).empty())
                oneByOne.remove(scanSelected(oneByOne).front());

            // Both ways must end with the same elements, extents and partner list, and the batch
            // removal must leave no selection.
            ASSERT_EQ(once.NodeCount(), oneByOne.NodeCount()) << count << " " << density;
            for (int i = 0; i < once.NodeCount(); ++i) {
                ASSERT_EQ(once[i], oneByOne[i]) << "element " << i;
                ASSERT_EQ(once.nameExtent(i), oneByOne.nameExtent(i));
                ASSERT_FALSE(once.selected(i));
            }
            ASSERT_EQ(once.partners(), oneByOne.partners()) << count << " " << density;
        }
    }
}

TEST(ElementTable, TheListOfSelectedIndexesFollowsEveryChange) {
    std::mt19937 random(11);
    ElementTable table = randomChart(random, 40, 0.3);
    // Indexes stay below 30 because every step keeps the table at 40 elements: moveToEnd keeps the
    // count, each remove is followed by an append, and removeSelected is followed by refilling to
    // 40.
    std::uniform_int_distribution<int> anyIndex(0, 29);
    for (int step = 0; step < 200; ++step) {
        const int i = anyIndex(random);
        switch (step % 5) {
            case 0:
                table.setSelected(i, !table.selected(i));
                break;
            case 1:
                table.moveToEnd(i);
                break;
            case 2:
                table.remove(i);
                table.append(tnode{});
                break;
            case 3:
                // Combined with step % 5 == 3, this fires every 35 steps, at 3, 38, 73 and so on.
                // Case 4 likewise fires every 45 steps, from step 4.
                if (step % 35 == 3)
                    table.clearSelection();
                break;
            case 4:
                if (step % 45 == 4) {
                    table.removeSelected();
                    while (table.NodeCount() < 40)
                        table.append(tnode{});
                }
                break;
        }
        // Compares the maintained list with a full scan after every single change, so the failing
        // step is the first one that lets them drift apart.
        ASSERT_EQ(table.selectedIndexes(), scanSelected(table)) << "step " << step;
    }
}

namespace {

// A partner link as the ids of its persons see it, so that it can be compared
// across a renumbering.
struct CoupleById {
    std::int32_t first, second, firstOrder, secondOrder;
    std::string marriageDate, endPlace;
    bool ended;
    bool operator==(const CoupleById &) const = default;
};

// Replaces each link's two indexes with the ids of those elements and keeps the other fields in
// list order, so tables can be compared after renumbering. Both indexes must be valid.
std::vector<CoupleById> couplesById(const ElementTable &table) {
    std::vector<CoupleById> couples;
    for (const PartnerLink &link : table.partners()) {
        couples.push_back({table[link.first].id, table[link.second].id, link.firstOrder,
                           link.secondOrder, link.marriageDate, link.endPlace, link.ended});
    }
    return couples;
}

// Six persons (ids 1000..1005): 1 married 0, then 2, then 3; 4 and 5 are a
// couple of the same sex that ended.
ElementTable chartWithCouples() {
    // The links are added in the order 3, 0, 2, while firstOrder ranks them 2, 0, 1, so a person's
    // own order differs from the list order. The date depends on a + b, so each link differs:
    // couple(1, 3) gets "1 JAN 1914".
    ElementTable table = tableOf(6);
    auto couple = [&](int a, int b, int orderA, bool ended) {
        PartnerLink link;
        link.first = a;
        link.second = b;
        link.firstOrder = orderA;
        link.marriageDate = "1 JAN 19" + std::to_string(10 + a + b);
        link.endPlace = ended ? "Kyiv" : "";
        link.ended = ended;
        EXPECT_TRUE(table.addPartner(link));
    };
    couple(1, 3, 2, false);
    couple(1, 0, 0, true);
    couple(1, 2, 1, true);
    table[4].sex = table[5].sex = kSexWoman;
    couple(4, 5, 0, true);
    return table;
}

// Drops each couple in which either id appears, which is the expected effect of removing those
// persons.
std::vector<CoupleById> without(std::vector<CoupleById> couples, std::vector<std::int32_t> ids) {
    std::erase_if(couples, [&](const CoupleById &c) {
        return std::count(ids.begin(), ids.end(), c.first) ||
               std::count(ids.begin(), ids.end(), c.second);
    });
    return couples;
}

}  // namespace

TEST(ElementTable, PartnerLinksFollowTheirPersonsThroughEveryRenumbering) {
    const ElementTable original = chartWithCouples();
    const std::vector<CoupleById> couples = couplesById(original);
    struct Case {
        const char *name;
        std::function<void(ElementTable &)> change;
        std::vector<CoupleById> expected;
    };
    // Element 0 is in a couple, so removing it both drops a link and shifts every other link down
    // by one. tableOf selects 1, 3 and 5, and those three together take every couple with them.
    const Case cases[] = {
        {"delete a partner of three", [](ElementTable &t) { t.remove(1); },
         without(couples, {1001})},
        {"delete the last", [](ElementTable &t) { t.remove(5); }, without(couples, {1005})},
        {"delete one before every couple", [](ElementTable &t) { t.remove(0); },
         without(couples, {1000})},
        {"delete selected (1, 3, 5)", [](ElementTable &t) { t.removeSelected(); },
         without(couples, {1001, 1003, 1005})},
        {"move to end", [](ElementTable &t) { t.moveToEnd(1); }, couples},
        {"move to end and back", [](ElementTable &t) { t.moveToEnd(2), t.moveFromEnd(2); },
         couples},
        {"move from end", [](ElementTable &t) { t.moveFromEnd(0); }, couples},
    };
    for (const Case &c : cases) {
        ElementTable table = original;
        c.change(table);
        EXPECT_EQ(couplesById(table), c.expected) << c.name;
        for (const PartnerLink &link : table.partners()) {
            // Beyond matching by id, every remaining link must hold two valid indexes.
            EXPECT_TRUE(table.isValidIndex(link.first) && table.isValidIndex(link.second))
                << c.name;
        }
    }
}

TEST(ElementTable, RestoringRemovedElementsPutsTheirPartnerLinksBackInPlace) {
    ElementTable original = chartWithCouples();
    original.setSelected(1, false);  // 3 and 5 go: the first and the last link with them
    ElementTable table = original;
    // What a delete keeps for its undo: the elements and the links they take along.
    std::vector<ElementTable::Removed> removed;
    std::vector<ElementTable::RemovedPartner> partners;
    // The records are taken before removeSelected, while the indexes and list positions still
    // exist. Each element keeps its index, data and name extent, and each partner link keeps its
    // position k in the list.
    for (int i : table.selectedIndexes())
        removed.push_back({i, table[i], table.nameExtent(i)});
    for (int k = 0; k < int(table.partners().size()); ++k) {
        const PartnerLink &link = table.partners()[std::size_t(k)];
        if (table.selected(link.first) || table.selected(link.second))
            partners.push_back({k, link});
    }
    table.removeSelected();
    ASSERT_EQ(table.partners().size(), 2u);
    table.restoreRemoved(removed, partners);
    // Restoring must put links back at their old positions, so the whole list, order included,
    // equals the original.
    EXPECT_EQ(table.partners(), original.partners());
}

TEST(ElementTable, APersonsPartnersComeInItsOwnOrder) {
    const ElementTable table = chartWithCouples();
    std::vector<int> partnersOfOne;
    // partnersOf(1) yields list positions, and partnerOf(1) names the other person. The result 0,
    // 2, 3 follows firstOrder, not the order of the addPartner calls.
    for (int k : table.partnersOf(1))
        partnersOfOne.push_back(table.partners()[std::size_t(k)].partnerOf(1));
    EXPECT_EQ(partnersOfOne, (std::vector<int>{0, 2, 3}));
    ASSERT_EQ(table.partnersOf(4).size(), 1u);
    // The couple 4 and 5 has a single link, and both persons list that same link.
    EXPECT_EQ(table.partnersOf(5), table.partnersOf(4));
}

TEST(ElementTable, APartnerLinkJoinsTwoDifferentPersonsOfTheTable) {
    ElementTable table = tableOf(3);
    table[2].kind = kHistoricalEvent;
    // Each pair is refused: the same person twice, index 3 past the end of a three-element table,
    // -1, and element 2, which is a historical event rather than a person.
    for (auto [a, b] : {std::pair{0, 0}, {0, 3}, {-1, 1}, {0, 2}}) {
        PartnerLink link;
        link.first = a;
        link.second = b;
        EXPECT_FALSE(table.addPartner(link)) << a << " " << b;
    }
    EXPECT_TRUE(table.partners().empty());
}
