/*
 * Tests that GEDCOM import turns each FAM record naming two existing persons into a partner link
 * carrying its marriage and divorce texts, and that export writes one family per couple which
 * reads back as the same links. gedcomOf wraps bare INDI and FAM records in a header and trailer,
 * and imported parses them while reporting any failure. couplesOf turns a table's links into
 * sorted name pairs, so comparisons ignore link order and which person is first. partnerOrders
 * lists each person's partners in the order partnersOf yields, so per-person order is checked
 * separately from the link set.
 */
#include <gtest/gtest.h>
#include <QStringDecoder>
#include <algorithm>
#include <random>
#include <tuple>

#include "persistence/gedcom_import.h"
#include "persistence/gedcom_writer.h"
#include "test_support.h"

using namespace kinvarro;
using kinvarro::test::addPerson;

namespace {

// Wraps record lines in a GEDCOM 7.0 header and a trailer, so each case writes only its INDI and
// FAM records.
QByteArray gedcomOf(const char *records) {
    QByteArray bytes("0 HEAD\n1 GEDC\n2 VERS 7.0\n");
    bytes += records;
    bytes += "0 TRLR\n";
    return bytes;
}

// The third argument is passed as nullptr; a failure is reported with its text, but the document
// is still returned so the case's later expectations also run.
Document imported(const QByteArray &bytes) {
    Document doc;
    const auto failure = ImportGedcomData(bytes, doc, nullptr);
    EXPECT_FALSE(failure.has_value()) << (failure ? failure->text.toStdString() : "");
    return doc;
}

// A couple by its persons' names, the first name the smaller, with its texts.
struct Couple {
    std::string a, b;
    std::string marriageDate, marriagePlace, endDate, endPlace;
    bool ended = false;
    // The defaulted equality compares every field, so comparing couple vectors also checks all
    // four texts and the ended flag.
    bool operator==(const Couple &) const = default;
};

Couple couple(std::string a, std::string b, std::string marriageDate = {},
              std::string marriagePlace = {}, std::string endDate = {}, std::string endPlace = {},
              bool ended = false) {
    return {std::move(a),
            std::move(b),
            std::move(marriageDate),
            std::move(marriagePlace),
            std::move(endDate),
            std::move(endPlace),
            ended};
}

// Lets gtest print a mismatched couple; the bars keep empty texts visible, so "A+B [||1910||1]"
// shows a missing marriage date and place.
std::ostream &operator<<(std::ostream &out, const Couple &c) {
    return out << c.a << "+" << c.b << " [" << c.marriageDate << "|" << c.marriagePlace << "|"
               << c.endDate << "|" << c.endPlace << "|" << c.ended << "]";
}

// Names the two ends of each link by their persons' names, so links from different tables can be
// compared.
std::vector<Couple> couplesOf(const ElementTable &table) {
    std::vector<Couple> couples;
    for (const PartnerLink &link : table.partners()) {
        std::string a = table[link.first].name, b = table[link.second].name;
        // Puts the smaller name first, so a link with first Maria and second Ivan becomes the pair
        // Ivan, Maria.
        if (b < a)
            std::swap(a, b);
        couples.push_back(
            {a, b, link.marriageDate, link.marriagePlace, link.endDate, link.endPlace, link.ended});
    }
    // Sorting on every field makes the result independent of the order in which the table holds
    // its links.
    std::sort(couples.begin(), couples.end(), [](const Couple &x, const Couple &y) {
        return std::tie(x.a, x.b, x.marriageDate, x.marriagePlace, x.endDate, x.endPlace, x.ended) <
               std::tie(y.a, y.b, y.marriageDate, y.marriagePlace, y.endDate, y.endPlace, y.ended);
    });
    return couples;
}

// Each person's partners by name, in the person's order.
std::vector<std::string> partnerOrders(const ElementTable &table) {
    std::vector<std::string> orders;
    // One line per node: partnersOf(p) gives indices into partners(), and partnerOf(p) gives the
    // other end of each link; a node with no links yields just "K:".
    for (int p = 0; p < table.NodeCount(); ++p) {
        std::string line = table[p].name + ":";
        for (int k : table.partnersOf(p))
            line += " " + table[table.partners()[std::size_t(k)].partnerOf(p)].name;
        orders.push_back(line);
    }
    return orders;
}

}  // namespace

TEST(GedcomPartners, FamiliesWithTwoPartnersBecomePartnerLinks) {
    struct Case {
        const char *what;
        const char *records;
        std::vector<Couple> couples;
        std::vector<std::string> orders;
    } cases[] = {
        {"childless couple",
         "0 @I1@ INDI\n1 NAME A\n1 SEX M\n1 FAMS @F1@\n0 @I2@ INDI\n1 NAME B\n1 SEX F\n"
         "0 @F1@ FAM\n1 HUSB @I1@\n1 WIFE @I2@\n",
         {couple("A", "B")},
         {"A: B", "B: A"}},
        // The first marriage's texts; a marriage after the divorce: not ended.
        {"remarriage in the order of the FAMS lines",
         "0 @I1@ INDI\n1 NAME A\n1 SEX M\n1 FAMS @F2@\n1 FAMS @F1@\n"
         "0 @I2@ INDI\n1 NAME B\n1 SEX F\n1 FAMS @F1@\n"
         "0 @I3@ INDI\n1 NAME C\n1 SEX F\n1 FAMS @F2@\n"
         "0 @F1@ FAM\n1 HUSB @I1@\n1 WIFE @I2@\n1 MARR\n2 DATE 1 APR 1911\n1 DIV\n"
         "2 DATE 2 MAY 1912\n1 MARR\n2 DATE 4 JUL 1914\n"
         "0 @F2@ FAM\n1 HUSB @I1@\n1 WIFE @I3@\n1 MARR\n2 DATE 3 JUN 1913\n",
         {couple("A", "B", "1 APR 1911", "", "2 MAY 1912"), couple("A", "C", "3 JUN 1913")},
         {"A: C B", "B: A", "C: A"}},
        {"divorce with dates and places",
         "0 @I1@ INDI\n1 NAME A\n0 @I2@ INDI\n1 NAME B\n0 @I3@ INDI\n1 NAME K\n"
         "0 @F1@ FAM\n1 HUSB @I1@\n1 WIFE @I2@\n1 CHIL @I3@\n1 MARR Y\n2 PLAC Kyiv\n"
         "2 DATE ABT 1900\n1 DIV\n2 DATE 1910\n2 PLAC Paris @@ home\n",
         {couple("A", "B", "ABT 1900", "Kyiv", "1910", "Paris @ home", true)},
         {"A: B", "B: A", "K:"}},
        // "DIV N" says there was none; a divorce written before the marriage still ends it.
        {"divorce flags before the marriage",
         "0 @I1@ INDI\n1 NAME A\n0 @I2@ INDI\n1 NAME B\n0 @I3@ INDI\n1 NAME C\n"
         "0 @F1@ FAM\n1 HUSB @I1@\n1 WIFE @I2@\n1 DIV N\n1 MARR\n2 DATE 1840\n"
         "0 @F2@ FAM\n1 HUSB @I1@\n1 WIFE @I3@\n1 DIV Y\n1 MARR\n2 DATE 1960\n",
         {couple("A", "B", "1840"), couple("A", "C", "1960", "", "", "", true)},
         {"A: B C", "B: A", "C: A"}},
        {"same-sex couple",
         "0 @I1@ INDI\n1 NAME John\n1 SEX M\n1 FAMS @F1@\n0 @I2@ INDI\n1 NAME Richard\n1 SEX M\n"
         "1 FAMS @F1@\n0 @F1@ FAM\n1 HUSB @I1@\n1 WIFE @I2@\n",
         {couple("John", "Richard")},
         {"John: Richard", "Richard: John"}},
        {"family with one partner",
         "0 @I1@ INDI\n1 NAME M\n1 SEX F\n0 @I2@ INDI\n1 NAME K\n"
         "0 @F1@ FAM\n1 WIFE @I1@\n1 CHIL @I2@\n",
         {},
         {"M:", "K:"}},
        {"family whose partner record is missing",
         "0 @I1@ INDI\n1 NAME M\n1 SEX F\n0 @I2@ INDI\n1 NAME K\n"
         "0 @F1@ FAM\n1 HUSB @I9@\n1 WIFE @I1@\n1 CHIL @I2@\n",
         {},
         {"M:", "K:"}},
    };
    // Each case is imported on its own; streaming c.what names the failing case.
    for (const Case &c : cases) {
        const Document doc = imported(gedcomOf(c.records));
        EXPECT_EQ(couplesOf(doc.NodeTable), c.couples) << c.what;
        EXPECT_EQ(partnerOrders(doc.NodeTable), c.orders) << c.what;
    }
    // Children keep their parents beside the couple.
    const Document divorce = imported(gedcomOf(cases[2].records));
    // K is the third INDI record, index 2; its family also made A and B a couple, yet A stays its
    // father and B its mother.
    EXPECT_EQ(divorce.NodeTable[2].fatherIndex, 0);
    EXPECT_EQ(divorce.NodeTable[2].motherIndex, 1);
    // HUSB points at @I9@, which has no record, so no link is made and the father stays -1 while
    // the mother M, index 0, is kept.
    const Document missing = imported(gedcomOf(cases[6].records));
    EXPECT_EQ(missing.NodeTable[1].fatherIndex, -1);
    EXPECT_EQ(missing.NodeTable[1].motherIndex, 0);
}

namespace {

// 0 Ivan and 1 Maria are a couple with child 2; 1 and 4 Olga are a childless
// couple that ended; 3 Anna is 1's child without a partner link; 5 is a
// historical event.
Document coupleChart() {
    // The nodes are added in the order of the indices named in the comment above.
    Document doc;
    addPerson(doc, 0, 0, -1, -1, "Ivan");
    addPerson(doc, 0, 0, -1, -1, "Maria");
    addPerson(doc, 0, 0, 1, 0, "Pyotr");
    addPerson(doc, 0, 0, 1, -1, "Anna");
    addPerson(doc, 0, 0, -1, -1, "Olga");
    addPerson(doc, 0, 0, -1, -1, "1812");
    doc.NodeTable[1].sex = doc.NodeTable[3].sex = doc.NodeTable[4].sex = kSexWoman;
    doc.NodeTable[5].kind = kHistoricalEvent;
    // Maria's order 1 puts this link after her link with Olga, whose secondOrder is 0; the
    // export's FAMS lines show that order.
    PartnerLink married;
    married.first = 1;
    married.second = 0;
    married.firstOrder = 1;
    married.marriageDate = "1 JAN 1900";
    married.marriagePlace = "Москва";
    // addPartner reports whether it took the link; the test expects both links to be taken so the
    // chart is as described.
    EXPECT_TRUE(doc.NodeTable.addPartner(married));
    // This link has end texts but no marriage texts, so its family gets a DIV and no MARR.
    PartnerLink ended;
    ended.first = 4;
    ended.second = 1;
    ended.secondOrder = 0;
    ended.endDate = "1890";
    ended.endPlace = "Kyiv";
    ended.ended = true;
    EXPECT_TRUE(doc.NodeTable.addPartner(ended));
    return doc;
}

}  // namespace

TEST(GedcomPartners, TheExportWritesOneFamilyPerCoupleAndReadsBackTheSameLinks) {
    const Document doc = coupleChart();
    // Both encodings must write the same records; SCOPED_TRACE tags any failure with the encoding.
    for (GedcomEncoding encoding : {GedcomEncoding::Ansi, GedcomEncoding::Utf8}) {
        SCOPED_TRACE(encoding == GedcomEncoding::Utf8 ? "UTF-8" : "ANSI");
        const QByteArray bytes = GedcomFileImage(doc, QStringLiteral("chart.ged"), encoding);
        // The ANSI bytes are decoded as windows-1251, so the Cyrillic place can be compared as
        // text.
        const QString text = encoding == GedcomEncoding::Utf8
                                 ? QString::fromUtf8(bytes)
                                 : QStringDecoder("windows-1251").decode(bytes);
        // The couple with a child keeps its family; the childless one gets its own.
        EXPECT_TRUE(
            text.contains("0 @F0_1@ FAM\r\n1 HUSB @I0@\r\n1 WIFE @I1@\r\n1 CHIL @I2@\r\n"
                          "1 MARR\r\n2 DATE 1 JAN 1900\r\n2 PLAC Москва\r\n"))
            << text.toStdString();
        // Anna's family has only Maria and no partner link; the trailing "0 " checks that the
        // record ends after the CHIL line.
        EXPECT_TRUE(text.contains("0 @F_1@ FAM\r\n1 WIFE @I1@\r\n1 CHIL @I3@\r\n0 "));
        // The ended couple has no marriage texts, so no MARR line is written; DIV carries the end
        // date and place.
        EXPECT_TRUE(
            text.contains("0 @FP1@ FAM\r\n1 HUSB @I4@\r\n1 WIFE @I1@\r\n1 DIV\r\n"
                          "2 DATE 1890\r\n2 PLAC Kyiv\r\n0 "));
        // Three families: Ivan and Maria with Pyotr, Maria alone with Anna, and Maria with Olga;
        // the couple with a child is not written a second time.
        EXPECT_EQ(text.count(" FAM\r\n"), 3) << "no couple twice";
        // Maria's couples in her order, then the family without a partner.
        EXPECT_TRUE(text.contains("1 FAMS @FP1@\r\n1 FAMS @F0_1@\r\n1 FAMS @F_1@\r\n"));

        // The bytes are read back without decoding, so the import has to handle each encoding
        // itself.
        const Document back = imported(bytes);
        EXPECT_EQ(couplesOf(back.NodeTable), couplesOf(doc.NodeTable));
        std::vector<std::string> orders = partnerOrders(doc.NodeTable);
        // "1812:" is the last line because the event is the last node.
        orders.pop_back();  // the historical event is not exported
        EXPECT_EQ(partnerOrders(back.NodeTable), orders);
        EXPECT_EQ(back.NodeTable[2].fatherIndex, 0);
        EXPECT_EQ(back.NodeTable[2].motherIndex, 1);
        // Anna's mother link comes back through the family that has no partner link.
        EXPECT_EQ(back.NodeTable[3].motherIndex, 1);
    }
}

// A couple that divorced and married again keeps its first marriage and
// reads back as not ended.
TEST(GedcomPartners, ADivorceFollowedByAMarriageComesBackNotEnded) {
    Document doc = coupleChart();
    // partners() gives const links, so the cast is what lets the test clear ended on the Maria and
    // Olga link in place.
    const_cast<PartnerLink &>(doc.NodeTable.partners()[1]).ended = false;
    const QByteArray bytes =
        GedcomFileImage(doc, QStringLiteral("chart.ged"), GedcomEncoding::Utf8);
    // An empty MARR, then DIV with the end texts, then a second empty MARR: the marriage after the
    // divorce is what reads back as not ended.
    EXPECT_TRUE(bytes.contains("1 MARR\r\n1 DIV\r\n2 DATE 1890\r\n2 PLAC Kyiv\r\n1 MARR\r\n0 "));
    EXPECT_EQ(couplesOf(imported(bytes).NodeTable), couplesOf(doc.NodeTable));
}

// Charts in which the parents of every child with two parents are a couple,
// as every imported chart is.
TEST(GedcomPartners, RandomChartsWithCouplesReadBackWithTheSameCouplesAndOrders) {
    // A fixed seed gives the same 20 charts on each run.
    std::mt19937 random(5);
    for (int round = 0; round < 20; ++round) {
        Document doc;
        // Between 2 and 41 persons, so every modulo by count below is non-zero.
        const int count = 2 + int(random() % 40);
        for (int i = 0; i < count; ++i) {
            const int index = addPerson(doc, 0, 0, -1, -1, "P" + std::to_string(i));
            // Sex takes the values 0, 1 or 2.
            doc.NodeTable[index].sex = std::uint8_t(random() % 3);
        }
        // Parents one way round only: a couple's family has one HUSB and one WIFE.
        for (int i = 0; i < count; ++i) {
            tnode &child = doc.NodeTable[i];
            if (random() % 2)
                child.fatherIndex = int(random() % unsigned(count));
            if (random() % 2)
                child.motherIndex = int(random() % unsigned(count));
            // When both parents are set, the smaller index becomes the father, so a pair such as 7
            // and 3 is always stored as father 3 and mother 7.
            if (child.fatherIndex > child.motherIndex && child.motherIndex >= 0)
                std::swap(child.fatherIndex, child.motherIndex);
        }
        // Random links may join a person to itself or repeat a couple; addPartner's result is
        // ignored, so a link it refuses is simply not in the chart that is compared.
        for (int k = 0; k < count / 2; ++k) {
            PartnerLink link;
            link.first = int(random() % unsigned(count));
            link.second = int(random() % unsigned(count));
            link.firstOrder = int(random() % 5);
            link.secondOrder = int(random() % 5);
            if (random() % 2)
                link.marriageDate = "Y" + std::to_string(k);
            if (random() % 3 == 0)
                link.endPlace = "E" + std::to_string(k);
            link.ended = random() % 2;
            doc.NodeTable.addPartner(link);
        }
        // The import makes a couple of every two parents, so the chart has them as couples.
        for (int i = 0; i < count; ++i) {
            const tnode &child = doc.NodeTable[i];
            const auto &links = doc.NodeTable.partners();
            const bool linked = std::any_of(links.begin(), links.end(), [&](const PartnerLink &l) {
                return l.joins(child.fatherIndex) && l.joins(child.motherIndex);
            });
            // The added link has default orders and no texts, matching the couple the import would
            // make for those two parents.
            if (child.fatherIndex >= 0 && child.motherIndex >= 0 && !linked) {
                PartnerLink link;
                link.first = child.fatherIndex;
                link.second = child.motherIndex;
                doc.NodeTable.addPartner(link);
            }
        }
        const QByteArray bytes =
            GedcomFileImage(doc, QStringLiteral("chart.ged"), GedcomEncoding::Utf8);
        const Document back = imported(bytes);
        // ASSERT stops the test at the first failing round, and the round number is printed.
        ASSERT_EQ(couplesOf(back.NodeTable), couplesOf(doc.NodeTable)) << round;
        ASSERT_EQ(partnerOrders(back.NodeTable), partnerOrders(doc.NodeTable)) << round;
        for (int i = 0; i < count; ++i) {
            ASSERT_EQ(back.NodeTable[i].fatherIndex, doc.NodeTable[i].fatherIndex) << round;
            ASSERT_EQ(back.NodeTable[i].motherIndex, doc.NodeTable[i].motherIndex) << round;
        }
    }
}
