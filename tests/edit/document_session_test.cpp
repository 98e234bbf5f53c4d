/*
 * Tests the DocumentSession undo history by comparing the document's native file bytes. Each test
 * builds a Document, wraps it in a session, edits through the session and compares
 * writeNativeDocument output across undo and redo. A seeded chart generator and a random editor
 * cover every kind of edit the history records. Smaller tests pin down gesture grouping, the
 * modified flag and how deletion restores links. Because the whole saved image is compared, any
 * field an edit fails to give back shows up as a byte difference.
 */
#include <gtest/gtest.h>

#include <QTextCursor>
#include <QTextDocument>
#include <random>

#include "edit/document_session.h"
#include "model/grid_snap.h"
#include "persistence/native_format.h"
#include "test_support.h"

using namespace kinvarro;
using kinvarro::test::addPerson;

namespace {

// Serializes the whole document so two states can be compared as one byte array. A failed write
// records a non-fatal test failure, and the function still returns to the caller.
QByteArray saved(const Document &doc) {
    QByteArray bytes;
    EXPECT_TRUE(writeNativeDocument(doc, bytes).ok());
    return bytes;
}

// A chart of `count` persons with parents among the earlier ones.
void generateChart(Document &doc, std::mt19937 &random, int count) {
    // Coordinates span both signs, so negative positions also pass through save, undo and redo.
    std::uniform_int_distribution<int> coordinate(-2000, 2000);
    for (int i = 0; i < count; ++i) {
        // Each parent is present with probability one half and is drawn only from indices below i,
        // so every link points at an earlier person. The i > 0 test comes first, so person 0 gets
        // no parents and the modulo never divides by zero.
        const int father = i > 0 && random() % 2 ? int(random() % unsigned(i)) : -1;
        const int mother = i > 0 && random() % 2 ? int(random() % unsigned(i)) : -1;
        const int index = addPerson(doc, coordinate(random), coordinate(random), mother, father,
                                    "P" + std::to_string(i));
        // The second file name cycles through three values with i % 3, so several persons share a
        // media name.
        doc.NodeTable[index].media = {"a.jpg", "b" + std::to_string(i % 3) + ".jpg"};
        // Measured after the name is set. The extent is part of the element's data, as the JSON
        // export's nameExtent key shows.
        doc.MeasureNameExtent(index);
    }
    // Couples among them, so that deleting, reordering and undoing carry partner links.
    for (int k = 0; k + 1 < count; k += 2) {
        PartnerLink link;
        link.first = k;
        // The partner may be any person, including k itself. The result of addPartner is ignored,
        // so a link it refuses is simply absent. With count 5, couples start only at k = 0 and k =
        // 2, because the loop needs k + 1 < count.
        link.second = int(random() % unsigned(count));
        link.firstOrder = int(random() % 3);
        link.marriageDate = "M" + std::to_string(k);
        link.ended = k % 4 == 0;
        doc.NodeTable.addPartner(link);
    }
    // Gives setInformationText existing text to replace and later restore.
    QTextCursor(&doc.info()).insertText("information");
}

// One random edit of every kind the history holds.
void randomEdit(DocumentSession &session, std::mt19937 &random) {
    // This is a reference to the session's live table. Reads after an edit therefore see that
    // edit, as case 5 relies on.
    const ElementTable &table = session.table();
    const int count = table.NodeCount();
    // Needs count > 0. Every case that calls this runs only when count is at least 3, and case 5
    // guards its own call.
    auto anyElement = [&] { return int(random() % unsigned(count)); };
    // Picks each element with probability one in four, so the list may be empty.
    auto someElements = [&] {
        std::vector<int> chosen;
        for (int i = 0; i < count; ++i)
            if (random() % 4 == 0)
                chosen.push_back(i);
        return chosen;
    };
    // With fewer than three elements, only case 5 runs, so the chart grows before drags and
    // deletions can empty it. For example, count 2 always adds a person. Otherwise random() % 9
    // picks cases 0 to 7, and 8 falls to the default.
    switch (count < 3 ? 5 : random() % 9) {
        case 0: {  // a drag: bring to front, several moves, snap, as one step
            session.beginGesture("drag");
            const int pressed = anyElement();
            session.bringToFront(pressed);
            std::vector<int> moved = someElements();
            // Adding the last element guarantees at least one moved element, though it may then
            // appear twice.
            moved.push_back(count - 1);
            for (int step = 0; step < 3; ++step)
                session.moveElementsBy(moved, int(random() % 50) - 25, int(random() % 50) - 25);
            session.snapToGrid(moved);
            session.endGesture();
            break;
        }
        case 1:
            // The third argument ranges from -1 to count - 1, so -1 clears the chosen parent link.
            session.setParentLink(anyElement(), random() % 2,
                                  int(random() % unsigned(count + 1)) - 1);
            break;
        case 2: {
            const int index = anyElement();
            // A copy: the table changes only through replaceElement, which records the step.
            tnode node = table[index];
            // A line break, markup, a new sex value, a new font and an extra media entry all have
            // to survive the undo round trip.
            node.name += "\r\nedited";
            node.description = "<B>new</B>";
            node.sex = std::uint8_t(random() % 3);
            node.font = {"Times New Roman", 12, 204, 0xFF, kStyleBold};
            node.media.push_back("c.jpg");
            session.replaceElement(index, std::move(node));
            break;
        }
        case 3:
            session.deleteElements(someElements());
            break;
        case 4: {
            // The edit works on a copy, and changeSettings records the whole new value as one step
            // named "settings".
            DocumentSettings settings = session.settings();
            settings.lineWidth = int(random() % 4);
            settings.alignToGrid = random() % 2;
            settings.chartFont.size = 8 + int(random() % 8);
            settings.backgroundColor = TColor(random() & 0xFFFFFF);
            session.changeSettings(settings, "settings");
            break;
        }
        case 5: {
            // Varies the view state that beginNewElement starts from. The view itself is not
            // undone, as a later test checks.
            session.view().LastMouseX = int(random() % 500);
            session.view().LastMouseY = int(random() % 500);
            // The optional is dereferenced without a check, so this relies on beginNewElement
            // succeeding for kPerson.
            const std::optional<int> added = session.beginNewElement(kPerson);
            // Through the live table reference, this reads the element that beginNewElement has
            // just created.
            tnode node = table[*added];
            node.name = "new";
            // count is the size before the addition, so the father is always a pre-existing
            // element.
            node.fatherIndex = count > 0 ? anyElement() : -1;
            session.applyNewElement(std::move(node));
            break;
        }
        case 6: {
            QTextDocument text;
            // The random number makes each replacement text differ from the one before.
            QTextCursor(&text).insertText(QStringLiteral("info %1").arg(random()));
            session.setInformationText(text);
            break;
        }
        case 7: {
            std::vector<std::pair<int, tnode>> renamed;
            // Each pair holds an index and the element's full replacement. All of them form one
            // step named "media", possibly with an empty list.
            for (int i : someElements()) {
                tnode node = table[i];
                node.media.assign(1, "renamed.jpg");
                renamed.emplace_back(i, std::move(node));
            }
            session.replaceElements(renamed, "media");
            break;
        }
        default:
            session.bringToFront(anyElement());
            break;
    }
}

}  // namespace

// Chart sizes are 5 + seed % 30, so seeds 1 to 40 cover 5 to 34 persons. Each seed then runs 5 to
// 29 random edits.
TEST(DocumentSession, UndoingEveryEditGivesBackTheSavedBytesAndRedoingGivesTheEdited) {
    for (unsigned seed = 1; seed <= 40; ++seed) {
        std::mt19937 random(seed);
        Document doc;
        generateChart(doc, random, 5 + int(seed % 30));
        DocumentSession session{doc};
        // The selection is set before the original bytes are taken, so later comparisons include
        // it.
        doc.NodeTable.setSelected(0, true);
        const QByteArray original = saved(doc);

        const int edits = 5 + int(random() % 25);
        for (int e = 0; e < edits; ++e) {
            randomEdit(session, random);
            // Each step undoes and redoes on its own too.
            const QByteArray now = saved(doc);
            session.undoStack().undo();
            session.undoStack().redo();
            ASSERT_EQ(saved(doc), now) << "seed " << seed << ", edit " << e;
        }
        const QByteArray edited = saved(doc);
        // After at least five random edits, the document must count as changed.
        ASSERT_TRUE(doc.DocumentModified);

        while (session.undoStack().canUndo())
            session.undoStack().undo();
        ASSERT_EQ(saved(doc), original) << "seed " << seed;
        EXPECT_FALSE(doc.DocumentModified) << "back at the state the history began with";
        while (session.undoStack().canRedo())
            session.undoStack().redo();
        ASSERT_EQ(saved(doc), edited) << "seed " << seed;
    }
}

// Only the move is a recorded step. The view origin and selection changed afterwards must stay as
// they are when it is undone, and the selection alone must not make the document modified.
TEST(DocumentSession, UndoLeavesTheViewAndTheSelectionAlone) {
    Document doc;
    addPerson(doc, 0, 0);
    addPerson(doc, 100, 0);
    DocumentSession session{doc};
    session.moveElementsBy({0}, 10, 10);
    session.view().ViewOriginX = 77;
    session.setSelected(1, true);
    session.undoStack().undo();
    EXPECT_EQ(doc.NodeTable[0].x, 0);
    EXPECT_EQ(doc.view.ViewOriginX, 77);
    EXPECT_TRUE(doc.NodeTable.selected(1));
    EXPECT_FALSE(doc.DocumentModified) << "selecting is no change to save";
}

// markSaved fixes a clean point in the history. After the save at step 1, a second move is
// modified, undoing to step 1 is clean, and undoing to step 0 is modified again. There are five
// history or flag changes, so at least five changed signals are expected.
TEST(DocumentSession, TheModifiedFlagFollowsTheSavedPlaceInTheHistory) {
    Document doc;
    addPerson(doc, 0, 0);
    DocumentSession session{doc};
    int notices = 0;
    QObject::connect(&session, &DocumentSession::changed, [&] { ++notices; });

    session.moveElementsBy({0}, 5, 0);
    session.markSaved();
    EXPECT_FALSE(doc.DocumentModified);
    session.moveElementsBy({0}, 5, 0);
    EXPECT_TRUE(doc.DocumentModified);
    session.undoStack().undo();
    EXPECT_FALSE(doc.DocumentModified) << "undone back to what the file holds";
    session.undoStack().undo();
    EXPECT_TRUE(doc.DocumentModified) << "before the save differs from the file too";
    EXPECT_GE(notices, 5);

    // An imported chart is unsaved even with an empty history.
    Document imported;
    addPerson(imported, 0, 0);
    // The true argument marks the replacement as imported, which clears the history. The following
    // checks on doc show the session still edits doc.
    session.replaceDocument(imported, true);
    EXPECT_FALSE(session.undoStack().canUndo());
    session.moveElementsBy({0}, 1, 1);
    session.undoStack().undo();
    EXPECT_TRUE(doc.DocumentModified);
}

// Persons start at x = 3, 103, 203 and 303 with y = 7, off the grid, with alignToGrid on. One
// hundred moves, a snap and a bring-to-front must fold into a single step named "drag" whose undo
// restores the exact bytes.
TEST(DocumentSession, ADragOfManyMovesIsOneStepWithItsSnapAndItsBringingToFront) {
    Document doc;
    for (int i = 0; i < 4; ++i)
        addPerson(doc, i * 100 + 3, 7);
    doc.settings.alignToGrid = true;
    DocumentSession session{doc};
    const QByteArray before = saved(doc);
    session.beginGesture("drag");
    session.bringToFront(1);
    for (int step = 0; step < 100; ++step)
        session.moveElementsBy({3, 0}, 1, 2);
    session.snapToGrid({3, 0});
    session.endGesture();
    EXPECT_EQ(session.undoStack().count(), 1);
    EXPECT_EQ(session.undoStack().undoText(), "drag");
    session.undoStack().undo();
    EXPECT_EQ(saved(doc), before);
}

// The last person added is already at the front, so pressing it changes nothing. The gesture then
// records no step and keeps the clean flag set by markSaved.
TEST(DocumentSession, PressingTheFrontElementWithoutMovingItChangesNothing) {
    Document doc;
    for (int i = 0; i < 3; ++i)
        addPerson(doc, i * 100, 7);
    DocumentSession session{doc};
    session.markSaved();
    session.beginGesture("drag");
    session.bringToFront(2);
    session.endGesture();
    EXPECT_EQ(session.undoStack().count(), 0);
    EXPECT_FALSE(doc.DocumentModified);
    // An element further back does come to the front.
    session.beginGesture("drag");
    session.bringToFront(0);
    session.endGesture();
    EXPECT_EQ(session.undoStack().count(), 1);
    EXPECT_TRUE(doc.DocumentModified);
}

// A parent link set inside a gesture splits it into three steps: the drag before, the link named
// from the document's message table, and the drag after. Undoing all three restores the bytes.
TEST(DocumentSession, AParentLinkMadeWhileDraggingIsAStepOfItsOwnName) {
    const std::pair<bool, const char *> cases[] = {{true, "father"}, {false, "mother"}};
    for (const auto &[father, name] : cases) {
        Document doc;
        for (int i = 0; i < 3; ++i)
            addPerson(doc, i * 100, 7);
        MessageTable english;
        english.setText(Msg::mActSetFather, "set father");
        english.setText(Msg::mActSetMother, "set mother");
        doc.setMessages(&english);
        DocumentSession session{doc};
        const QByteArray before = saved(doc);
        session.beginGesture("drag");
        session.bringToFront(0);
        session.setParentLink(2, father, 1);
        session.moveElementsBy({2}, 5, 5);
        session.endGesture();
        ASSERT_EQ(session.undoStack().count(), 3) << name;
        EXPECT_EQ(session.undoStack().text(0), "drag") << name;
        EXPECT_EQ(session.undoStack().text(1), QString("set ") + name);
        EXPECT_EQ(session.undoStack().text(2), "drag") << name;
        EXPECT_EQ(father ? doc.NodeTable[2].fatherIndex : doc.NodeTable[2].motherIndex, 1);
        while (session.undoStack().canUndo())
            session.undoStack().undo();
        EXPECT_EQ(saved(doc), before) << name;
    }
}

// Every link here touches person 0 or 2, so deleting both leaves none. Undo must return the same
// links in the same order, because the vectors are compared whole.
TEST(DocumentSession, DeleteUndoRestoresThePartnerLinksOfTheDeleted) {
    Document doc;
    for (int i = 0; i < 4; ++i)
        addPerson(doc, 0, 0);
    // Each link gets its own endPlace, so a restored link that is swapped or has lost fields fails
    // the comparison.
    for (auto [a, b] : {std::pair{0, 1}, {2, 3}, {1, 2}, {3, 0}}) {
        PartnerLink link;
        link.first = a;
        link.second = b;
        link.endPlace = std::to_string(a) + std::to_string(b);
        ASSERT_TRUE(doc.NodeTable.addPartner(link));
    }
    const std::vector<PartnerLink> before = doc.NodeTable.partners();
    DocumentSession session{doc};
    session.deleteElements({2, 0});
    ASSERT_EQ(doc.NodeTable.NodeCount(), 2);
    EXPECT_TRUE(doc.NodeTable.partners().empty());
    session.undoStack().undo();
    EXPECT_EQ(doc.NodeTable.partners(), before);
    session.undoStack().redo();
    EXPECT_TRUE(doc.NodeTable.partners().empty());
}

// Deleting 0 and 2 renumbers old 1 to 0 and old 3 to 1. Old 1 loses mother 0. Old 3 loses mother
// 2, and its father 1 becomes 0, which is what the checks below expect.
TEST(DocumentSession, DeleteUndoRestoresEveryLinkThatPointedAtTheDeleted) {
    Document doc;
    addPerson(doc, 0, 0);         // 0
    addPerson(doc, 0, 0, 0, -1);  // 1: mother 0
    addPerson(doc, 0, 0, 1, 0);   // 2: mother 1, father 0
    addPerson(doc, 0, 0, 2, 1);   // 3
    DocumentSession session{doc};
    const QByteArray before = saved(doc);
    session.deleteElements({0, 2});
    ASSERT_EQ(doc.NodeTable.NodeCount(), 2);
    EXPECT_EQ(doc.NodeTable[0].motherIndex, -1);
    EXPECT_EQ(doc.NodeTable[1].motherIndex, -1);
    EXPECT_EQ(doc.NodeTable[1].fatherIndex, 0);
    session.undoStack().undo();
    EXPECT_EQ(saved(doc), before);
}
