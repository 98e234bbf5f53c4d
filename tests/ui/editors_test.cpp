/*
 * Drives the element, information and comment editors through ElementEditors the way a user would,
 * and checks what ends up in the Document. Most fixture tests queue a step with whenShown and then
 * call NModifyClick or N51Click, which opens the modal editor. The queued step runs inside that
 * editor's event loop, works its widgets and accepts or rejects, and only after this does the test
 * read the stored element or info markup. ScriptedPrompts is loaded with colour and file answers
 * beforehand and counted or inspected afterwards. MediaPreview clicks and file reading, Tab
 * handling, and the language files for every editor window are checked as well.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QGroupBox>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include "edit/document_session.h"

#include "editors/comment_editor.h"
#include "editors/comment_file.h"
#include "editors/element_editor.h"
#include "editors/element_editors.h"
#include "editors/event_editor.h"
#include "editors/info_editor.h"
#include "editors/media_preview.h"
#include "editors/media_tab.h"
#include "editors/parent_list_search.h"
#include "markup/description_text.h"
#include "scripted_prompts.h"
#include "settings/ini_file.h"
#include "test_support.h"
#include "ui/file_dialog_filter.h"
#include "ui/translate_form.h"

using namespace kinvarro;
using kinvarro::test::addPerson;
using kinvarro::test::ScriptedPrompts;

namespace {

// Members are initialised in declaration order: doc comes before the session built on it, and
// session, prompts, messages and window all come before editors, which takes them. Moving editors
// above any of them would hand it an unconstructed object.
struct EditorsTest : ::testing::Test {
    Document doc;
    DocumentSession session{doc};
    MessageTable messages;
    ScriptedPrompts prompts;
    QWidget window;
    ElementEditors editors{session, prompts, messages, &window};

    /// Runs `step` once the modal editor `dialog` is showing, then closes it.
    void whenShown(QDialog &dialog, std::function<void()> step, bool apply) {
        // A zero-delay single shot fires only once an event loop runs, which here is the modal
        // loop that NModifyClick or N51Click starts after whenShown returns. With the dialog as
        // context object, the call is dropped if the dialog is destroyed first. The step is
        // copied, but what it captures by reference must outlive the editor call.
        QTimer::singleShot(0, &dialog, [&dialog, step, apply] {
            step();
            apply ? dialog.accept() : dialog.reject();
            // A refused apply leaves the editor open: cancel it then.
            if (dialog.isVisible())
                dialog.reject();
        });
    }
};

TEST_F(EditorsTest, PersonEditorShowsParentsAndStoresClickedOptions) {
    // addPerson takes the name and parent indexes; -1 leaves a parent unset. The child is given
    // the father as one of its parents.
    const int father = addPerson(doc, 0, 0, -1, -1, std::string("Пётр"));
    const int child = addPerson(doc, 0, 0, -1, father, std::string("Иван"));
    TForm3 &editor = editors.personEditor();
    // A queued nullopt answers the one colour dialog that ticking the box opens, as if the dialog
    // were cancelled.
    prompts.colours.push_back(std::nullopt);
    whenShown(
        editor,
        [&] {
            // Parent lists hold one row before the elements, so element k sits at row k+1. With
            // two elements the list has 3 rows and the father, index 0, is selected at row 1.
            EXPECT_EQ(editor.fatherList()->count(), doc.NodeTable.NodeCount() + 1);
            EXPECT_EQ(editor.fatherList()->currentIndex(), father + 1);
            // The child's own row shows its stored father's name in parentheses.
            EXPECT_EQ(editor.fatherList()->itemText(child + 1),
                      QString::fromUtf8("Иван (отец: Пётр)"));
            EXPECT_FALSE(editor.colourBox()->isChecked());
            editor.colourBox()->click();
            // Row child+1 picks the child itself as mother, so the stored motherIndex becomes the
            // child's own index.
            editor.motherList()->setCurrentIndex(child + 1);
            editor.nameField()->setPlainText("A\nB");
        },
        true);
    // NModifyClick returns true when the editor was accepted and the changes applied.
    EXPECT_TRUE(editors.NModifyClick(child, false));
    EXPECT_EQ(prompts.colourDialogs, 1);
    // The cancelled colour dialog leaves the element without a colour of its own even though the
    // box was ticked.
    EXPECT_EQ(doc.NodeTable[child].ownColor, kNoOwnColor);
    EXPECT_EQ(doc.NodeTable[child].motherIndex, child);
    // A newline typed in the name field is stored as CR LF.
    EXPECT_EQ(doc.NodeTable[child].name, "A\r\nB");
    EXPECT_TRUE(doc.DocumentModified);
}

// Values that are out of range when read from a file must be shown and written back unchanged
// unless the user picks another. The person has sex 7 and father importance 255, and the event has
// father importance 6.
TEST_F(EditorsTest, OutOfRangeOptionsFromAFileSurviveAnApply) {
    const int person = addPerson(doc, 0, 0);
    doc.NodeTable[person].sex = 7;
    doc.NodeTable[person].fatherImportance = 255;
    doc.NodeTable[person].motherImportance = 9;
    const int event = addPerson(doc, 0, 0);
    doc.NodeTable[event].kind = kHistoricalEvent;
    doc.NodeTable[event].fatherImportance = 6;
    TForm3 &editor = editors.personEditor();
    whenShown(
        editor,
        [&] {
            // The sex list has three fixed entries; the stored 7 is appended as a fourth showing
            // "7" and is selected.
            auto *sex = editor.findChild<QComboBox *>("cbSex");
            EXPECT_EQ(sex->currentText(), "7");
            EXPECT_EQ(sex->count(), 4);
            // Picking row 2 for mother importance stores 2. Father importance is never touched, so
            // its 255 must survive the apply.
            editor.findChild<QComboBox *>("cbMatherImportance")->setCurrentIndex(2);
        },
        true);
    EXPECT_TRUE(editors.NModifyClick(person, false));
    EXPECT_EQ(doc.NodeTable[person].sex, 7);
    EXPECT_EQ(doc.NodeTable[person].fatherImportance, 255);
    EXPECT_EQ(doc.NodeTable[person].motherImportance, 2);
    whenShown(
        editors.eventEditor(),
        [&] {
            // The event editor shows the stored 6 in the same way.
            EXPECT_EQ(
                editors.eventEditor().findChild<QComboBox *>("cbfatherimportance")->currentText(),
                "6");
        },
        true);
    EXPECT_TRUE(editors.NModifyClick(event, false));
    EXPECT_EQ(doc.NodeTable[event].fatherImportance, 6);
    // The next element in range shows the fixed list only.
    doc.NodeTable[person].sex = 1;
    whenShown(
        editor, [&] { EXPECT_EQ(editor.findChild<QComboBox *>("cbSex")->count(), 3); }, false);
    // The editor is cancelled here, so the return value is not checked.
    editors.NModifyClick(person, false);
}

TEST_F(EditorsTest, StoredOwnColourOpensTickedWithoutDialog) {
    const int i = addPerson(doc, 0, 0);
    // A stored colour other than kNoOwnColor must open the box ticked, with no colour dialog, in
    // both the person and the event editor.
    doc.NodeTable[i].ownColor = 0x00FF00;
    const int event = addPerson(doc, 0, 0);
    doc.NodeTable[event].kind = kHistoricalEvent;
    doc.NodeTable[event].ownColor = 0x0000FF;
    whenShown(
        editors.personEditor(),
        [&] { EXPECT_TRUE(editors.personEditor().colourBox()->isChecked()); }, false);
    editors.NModifyClick(i, false);
    whenShown(
        editors.eventEditor(), [&] { EXPECT_TRUE(editors.eventEditor().colourBox()->isChecked()); },
        false);
    editors.NModifyClick(event, false);
    // Both editors are cancelled, so no colour dialog was counted and the document stays
    // unmodified.
    EXPECT_EQ(prompts.colourDialogs, 0);
    EXPECT_FALSE(doc.DocumentModified);
}

TEST_F(EditorsTest, CancellingAJustAddedElementRemovesIt) {
    addPerson(doc, 0, 0);
    // beginNewElement returns an optional index; it is dereferenced directly because adding a
    // person is expected to succeed.
    const int added = *session.beginNewElement(kPerson);
    whenShown(
        editors.personEditor(), [] {}, false);
    // With the just-added flag set, a cancel returns false and removes the element again, so only
    // the first person remains and nothing counts as modified.
    EXPECT_FALSE(editors.NModifyClick(added, true));
    EXPECT_EQ(doc.NodeTable.NodeCount(), 1);
    EXPECT_FALSE(doc.DocumentModified);
}

TEST_F(EditorsTest, AnyLettersApplyWithoutAQuestion) {
    // The media path below lies in the document's folder, /home/u/family. It is stored relative to
    // that folder with a backslash, giving "Fotos Łódź\\Zoë.jpg".
    doc.CurrentFileName = "/home/u/family/tree.kvr";
    const int i = addPerson(doc, 0, 0, -1, -1, std::string("Иван"));
    prompts.fileLists.push_back({QString::fromUtf8("/home/u/family/Fotos Łódź/Zoë.jpg")});
    whenShown(
        editors.personEditor(),
        [&] {
            editors.personEditor().nameField()->setPlainText(QString::fromUtf8("Zoë Müller"));
            // addFiles takes the queued file list from ScriptedPrompts instead of showing a file
            // dialog.
            editors.personEditor().media().addFiles();
        },
        true);
    EXPECT_TRUE(editors.NModifyClick(i, false));
    EXPECT_EQ(doc.NodeTable[i].name, std::string("Zoë Müller"));
    EXPECT_EQ(doc.NodeTable[i].media, std::vector<std::string>{"Fotos Łódź\\Zoë.jpg"});
    // Non-ASCII letters in names and paths raise no question or message.
    EXPECT_TRUE(prompts.asked.isEmpty());
    EXPECT_TRUE(prompts.told.isEmpty());
}

// Qt lays out a run without a place to break again for every line it wraps,
// which took a minute for a megabyte of such a description.
TEST_F(EditorsTest, ADescriptionWithoutBlanksWrapsAnywhereAndTheNextElementAtWords) {
    // The element with no blanks has a 5000-letter name and a million-letter description. The
    // plain one has short Russian text with spaces.
    const int blob = addPerson(doc, 0, 0, -1, -1, std::string(5000, 'n'));
    doc.NodeTable[blob].description = std::string(1000000, 'x');
    const int plain = addPerson(doc, 0, 0, -1, -1, std::string("Иван"));
    doc.NodeTable[plain].description = "Родился в Твери";
    TForm3 &editor = editors.personEditor();
    QTextOption::WrapMode description{}, name{};
    // The same editor is reused for both elements in turn, so the wrap mode has to be set again
    // for each one and must not stick from the first.
    for (const auto &[element, expected] :
         {std::pair{blob, QTextOption::WrapAnywhere},
          std::pair{plain, QTextOption::WrapAtWordBoundaryOrAnywhere}}) {
        whenShown(
            editor,
            [&] {
                // The repaint lays the description out while it is shown, which with a word-wrap
                // mode is what the comment above this test reports as slow.
                editor.descriptionField()->viewport()->repaint();
                // The layout follows the document's option, not the field's own copy of it.
                description = editor.descriptionField()->document()->defaultTextOption().wrapMode();
                name = editor.nameField()->document()->defaultTextOption().wrapMode();
            },
            false);
        // Both steps cancel, so the elements are left unchanged.
        editors.NModifyClick(element, false);
        EXPECT_EQ(description, expected);
        EXPECT_EQ(name, expected);
    }
}

TEST_F(EditorsTest, MediaTabAddsRelativeEntriesToListAndTree) {
    doc.CurrentFileName = "/home/u/family/tree.kvr";
    const int i = addPerson(doc, 0, 0);
    // The two files lie under the document's folder. They are added in the order a.jpg, b.mp3 and
    // stored relative to that folder.
    prompts.fileLists.push_back({"/home/u/family/photos/a.jpg", "/home/u/family/b.mp3"});
    whenShown(
        editors.personEditor(),
        [&] {
            MediaTab &media = editors.personEditor().media();
            media.addFiles();
            // Each added file appears in the tree, and is also stored in the element's media list.
            EXPECT_EQ(media.tree()->topLevelItemCount(), 2);
            // Entry 1 is b.mp3; moving it up gives the stored order b.mp3, then photos\\a.jpg.
            media.selectEntry(1);
            media.moveUp();
        },
        true);
    EXPECT_TRUE(editors.NModifyClick(i, false));
    // Subfolders are joined with a backslash in the stored paths.
    EXPECT_EQ(doc.NodeTable[i].media, (std::vector<std::string>{"b.mp3", "photos\\a.jpg"}));
    EXPECT_TRUE(prompts.told.isEmpty());
}

// Qt delivers a double click as press, release, press, double click, release.
TEST(MediaPreviewClicks, EachClickOrDoubleClickLaunchesOnce) {
    // Each case gives whether one click launches, whether the double click sequence follows, and
    // the launches expected. With click launching, a double click still launches only once.
    // Without it, one click launches nothing and a double click launches once.
    const struct {
        bool launchOnClick;
        bool doubleClick;
        int launches;
    } cases[] = {{true, false, 1}, {true, true, 1}, {false, false, 0}, {false, true, 1}};
    for (const auto &c : cases) {
        MediaPreview preview;
        preview.setLaunchOnClick(c.launchOnClick);
        int launches = 0;
        QObject::connect(&preview, &MediaPreview::launchRequested, [&] { ++launches; });
        // Press and double-click events carry the left button in their button state; release
        // events carry none, as after a real release.
        auto send = [&](QEvent::Type type) {
            QMouseEvent event(type, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton,
                              type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                              Qt::NoModifier);
            // Events go straight to the picture widget inside the preview, the widget that reacts
            // to the mouse.
            QApplication::sendEvent(preview.picture(), &event);
        };
        send(QEvent::MouseButtonPress);
        send(QEvent::MouseButtonRelease);
        if (c.doubleClick) {
            send(QEvent::MouseButtonPress);
            send(QEvent::MouseButtonDblClick);
            send(QEvent::MouseButtonRelease);
        }
        EXPECT_EQ(launches, c.launches) << c.launchOnClick << c.doubleClick;
    }
}

// A picture in a folder of any script previews with its comment, whatever the
// comment file's encoding.
TEST(MediaPreviewFiles, PicturesAndCommentsInFoldersOfAnyScriptShow) {
    QTemporaryDir dir;
    // The folder and file names mix Latin letters with diacritics and a Chinese character.
    ASSERT_TRUE(QDir(dir.path()).mkpath(QString::fromUtf8("Fotos Łódź")));
    const QString picture = dir.filePath(QString::fromUtf8("Fotos Łódź/Zoë 李.png"));
    QImage image(4, 3, QImage::Format_RGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(picture, "PNG"));
    // The comment is written beside the picture, under the picture's full name with ".txt"
    // appended.
    ASSERT_TRUE(
        WriteCommentFile(picture + ".txt", QString::fromUtf8("Zoë, 1952"), MessageTable()).ok());
    MediaPreview preview;
    // The first argument is the stored relative form with a backslash; the second is the real path
    // the picture and comment are read from.
    preview.showFile(QString::fromUtf8("Fotos Łódź\\Zoë 李.png"), picture);
    // A null pixmap would mean the PNG in that folder could not be read.
    EXPECT_FALSE(preview.picture()->pixmap().isNull());
    EXPECT_EQ(preview.commentView()->toPlainText(), QString::fromUtf8("Zoë, 1952"));
}

TEST_F(EditorsTest, FormattingBarAndCutKeyActOnTheDescriptionSelection) {
    const int i = addPerson(doc, 0, 0);
    doc.NodeTable[i].description = "one two three";
    TForm3 &editor = editors.personEditor();
    whenShown(
        editor,
        [&] {
            QTextEdit *field = editor.descriptionField();
            QTextCursor cursor = field->textCursor();
            // Positions 4 to 7 select "two" in "one two three".
            cursor.setPosition(4);
            cursor.setPosition(7, QTextCursor::KeepAnchor);  // "two"
            field->setTextCursor(cursor);
            // The Bold tool button formats only that selection.
            editor.findChild<QToolButton *>("sbBold")->click();
            cursor.setPosition(0);
            cursor.setPosition(4, QTextCursor::KeepAnchor);  // "one "
            field->setTextCursor(cursor);
            // Ctrl+Delete acts as cut here: it removes the selected "one " from the field.
            QKeyEvent cut(QEvent::KeyPress, Qt::Key_Delete, Qt::ControlModifier);
            QApplication::sendEvent(field, &cut);
        },
        true);
    EXPECT_TRUE(editors.NModifyClick(i, false));
    const std::string &stored = doc.NodeTable[i].description;
    // The stored markup must open the bold tag before "two" and close it right after. With "one "
    // cut, "one" must not appear anywhere.
    EXPECT_LT(stored.find("<B>"), stored.find("two")) << stored;
    EXPECT_NE(stored.find("two</B> three"), std::string::npos) << stored;
    EXPECT_EQ(stored.find("one"), std::string::npos) << stored;
}

// The read description is where editing starts: undo at once takes nothing away.
TEST_F(EditorsTest, UndoRightAfterOpeningKeepsTheDescription) {
    const int i = addPerson(doc, 0, 0);
    doc.NodeTable[i].description = "one <B>two</B>\r\nthree";
    TForm3 &editor = editors.personEditor();
    // applied is indexed by the bool: entry 0 holds the plain apply and entry 1 the apply after an
    // undo.
    std::string applied[2];
    for (const bool undo : {false, true}) {
        whenShown(
            editor,
            [&] {
                // The first pass applies the description untouched, as the reference to compare
                // against.
                if (!undo)
                    return;
                QTextEdit *field = editor.descriptionField();
                field->setFocus();
                // Ctrl+Z sent before any edit must find nothing to undo, because loading the
                // description is not itself an undoable step.
                QKeyEvent key(QEvent::KeyPress, Qt::Key_Z, Qt::ControlModifier);
                QApplication::sendEvent(field, &key);
            },
            true);
        EXPECT_TRUE(editors.NModifyClick(i, false));
        applied[undo] = doc.NodeTable[i].description;
    }
    EXPECT_NE(applied[0].find("three"), std::string::npos) << applied[0];
    // Both passes must store the same markup, line break and tags included.
    EXPECT_EQ(applied[1], applied[0]);
}

TEST_F(EditorsTest, TypedSizeAppliesOnlyOnceComplete) {
    const int i = addPerson(doc, 0, 0);
    doc.NodeTable[i].description = "one two";
    TForm3 &editor = editors.personEditor();
    whenShown(
        editor,
        [&] {
            QTextEdit *field = editor.descriptionField();
            QTextCursor cursor = field->textCursor();
            cursor.setPosition(4);
            // Positions 4 to 7 select "two" in "one two".
            cursor.setPosition(7, QTextCursor::KeepAnchor);  // "two"
            field->setTextCursor(cursor);
            auto *size = editor.findChild<QComboBox *>("FontSize");
            QLineEdit *box = size->lineEdit();
            // Selecting the size box's text first makes the typed digits replace it.
            box->selectAll();
            auto type = [&](int key, const QString &text) {
                QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
                QApplication::sendEvent(box, &press);
            };
            type(Qt::Key_1, "1");
            // After one digit the selection keeps its size of 10; a size takes effect only when
            // Return is pressed.
            EXPECT_EQ(box->text(), "1");  // not completed to "10"
            EXPECT_EQ(field->textCursor().selectedText(), "two");
            EXPECT_EQ(field->textCursor().charFormat().fontPointSize(), 10);
            type(Qt::Key_4, "4");
            type(Qt::Key_Return, "\r");
            // Return applies the 14 to the selected "two".
            EXPECT_EQ(field->textCursor().charFormat().fontPointSize(), 14);
            // The size list keeps its 16 entries; the typed 14 is used but not added to it.
            EXPECT_EQ(size->count(), 16);  // the typed size joins no list
        },
        true);
    EXPECT_TRUE(editors.NModifyClick(i, false));
    // The stored markup carries the size as a `S tag right before "two".
    EXPECT_NE(doc.NodeTable[i].description.find("<`S=14>two"), std::string::npos)
        << doc.NodeTable[i].description;
}

TEST_F(EditorsTest, CtrlBIAndUToggleTheStylesOfTheSelectionInBothEditors) {
    const int i = addPerson(doc, 0, 0);
    doc.NodeTable[i].description = "one two";
    // Each press sends Ctrl plus the given key to the field.
    auto press = [](QTextEdit *field, int key) {
        QKeyEvent event(QEvent::KeyPress, key, Qt::ControlModifier);
        QApplication::sendEvent(field, &event);
    };
    auto selectTwo = [](QTextEdit *field) {
        QTextCursor cursor = field->textCursor();
        cursor.setPosition(4);
        cursor.setPosition(7, QTextCursor::KeepAnchor);
        field->setTextCursor(cursor);
    };
    TForm3 &editor = editors.personEditor();
    whenShown(
        editor,
        [&] {
            QTextEdit *field = editor.descriptionField();
            selectTwo(field);
            press(field, Qt::Key_B);
            press(field, Qt::Key_I);
            press(field, Qt::Key_U);
            press(field, Qt::Key_U);  // a second press takes underline off again
            // The Bold button follows the style of the selection after Ctrl+B.
            EXPECT_TRUE(editor.findChild<QToolButton *>("sbBold")->isChecked());
        },
        true);
    EXPECT_TRUE(editors.NModifyClick(i, false));
    const std::string &stored = doc.NodeTable[i].description;
    EXPECT_NE(stored.find("two"), std::string::npos) << stored;
    EXPECT_LT(stored.find("<B>"), stored.find("two")) << stored;
    EXPECT_LT(stored.find("<I>"), stored.find("two")) << stored;
    EXPECT_EQ(stored.find("<U>"), std::string::npos) << stored;
    // "one" stays ahead of the bold tag, so only the selected word was changed.
    EXPECT_LT(stored.find("one"), stored.find("<B>")) << "only the selection changes";

    // The info text is set directly in the document and edited through TForm7, which N51Click
    // opens.
    LoadDescription("one two", doc.info());
    TForm7 &info = editors.infoEditor();
    whenShown(
        info,
        [&] {
            selectTwo(info.field());
            press(info.field(), Qt::Key_U);
        },
        true);
    EXPECT_TRUE(editors.N51Click());
    const std::string infoMarkup = DescriptionMarkup(doc.info());
    EXPECT_LT(infoMarkup.find("<U>"), infoMarkup.find("two")) << infoMarkup;
    // The underline tag must lie after "one" and before "two", so only the selection is
    // underlined.
    EXPECT_GT(infoMarkup.find("<U>"), infoMarkup.find("one")) << infoMarkup;
}

TEST_F(EditorsTest, TypingInAParentSearchHidesTheOtherNamesAndKeepsTheIndexes) {
    // With the row before the elements, the father list holds row 0 empty, row 1 Пётр, row 2 Анна
    // and row 3 Иван Петрович, who is also the child being edited.
    addPerson(doc, 0, 0, -1, -1, std::string("Пётр"));
    addPerson(doc, 0, 0, -1, -1, std::string("Анна"));
    const int child = addPerson(doc, 0, 0, -1, -1, std::string("Иван Петрович"));
    TForm3 &editor = editors.personEditor();
    auto hiddenRows = [](QComboBox *list) {
        std::vector<int> hidden;
        auto *view = qobject_cast<QListView *>(list->view());
        for (int row = 0; row < list->count(); ++row) {
            if (view->isRowHidden(row))
                hidden.push_back(row);
        }
        return hidden;
    };
    whenShown(
        editor,
        [&] {
            EXPECT_TRUE(hiddenRows(editor.fatherList()).empty());
            // The match ignores case: "ПЁТР" keeps only row 1 visible and hides rows 2 and 3,
            // while the row before the elements is never hidden.
            editor.fatherSearch()->setText(QString::fromUtf8("ПЁТР"));
            EXPECT_EQ(hiddenRows(editor.fatherList()), (std::vector<int>{2, 3}));
            EXPECT_TRUE(hiddenRows(editor.motherList()).empty()) << "each list has its own search";
            editor.fatherSearch()->setText(QString::fromUtf8("пет"));
            // "пет" matches "Петрович" but not "Пётр", so rows 1 and 2 are hidden.
            EXPECT_EQ(hiddenRows(editor.fatherList()), (std::vector<int>{1, 2}));
            editor.fatherList()->setCurrentIndex(3);
            // Clearing the search shows every row again and keeps row 3 selected.
            editor.fatherSearch()->clear();
            EXPECT_TRUE(hiddenRows(editor.fatherList()).empty());
            // This search hides the selected row 3, yet the apply still stores that row: hiding
            // rows changes neither the selection nor the row indexes.
            editor.fatherSearch()->setText(QString::fromUtf8("анна"));
        },
        true);
    EXPECT_TRUE(editors.NModifyClick(child, false));
    // Row 3 is element index 2, the child itself.
    EXPECT_EQ(doc.NodeTable[child].fatherIndex, child);
    // Opened again, the search starts empty with the whole list.
    whenShown(
        editor,
        [&] {
            EXPECT_TRUE(editor.fatherSearch()->text().isEmpty());
            EXPECT_TRUE(hiddenRows(editor.fatherList()).empty());
        },
        false);
    // The second opening is cancelled, so NModifyClick returns false.
    EXPECT_FALSE(editors.NModifyClick(child, false));
}

TEST_F(EditorsTest, InformationEditorCancelRestoresFormatting) {
    // The info markup combines size, font, colour, bold and a centred paragraph tag, so that a
    // cancel has all of these to restore.
    const std::string markup = std::string("<`S=14><`F=Arial><`C=255><B>Род</B>\r\n<C>центр");
    LoadDescription(markup, doc.info());
    // The reference is taken after loading, so both sides of the comparison come from
    // DescriptionMarkup.
    const std::string before = DescriptionMarkup(doc.info());
    TForm7 &editor = editors.infoEditor();
    whenShown(
        editor,
        [&] {
            editor.field()->selectAll();
            editor.field()->setFontItalic(true);
            editor.field()->setAlignment(Qt::AlignRight);
        },
        false);
    // Cancelling after italic and right alignment were applied to everything returns false and
    // puts back the exact markup and the unmodified state.
    EXPECT_FALSE(editors.N51Click());
    EXPECT_EQ(DescriptionMarkup(doc.info()), before);
    EXPECT_FALSE(doc.DocumentModified);
    whenShown(
        editor, [] {}, true);
    // Accepting without edits still applies, and it marks the document as modified.
    EXPECT_TRUE(editors.N51Click());
    EXPECT_TRUE(doc.DocumentModified);
}

// Presses Tab and then Ctrl+Tab in `field` of the showing `dialog`: Tab moves the focus
// on and types nothing; Ctrl+Tab types a tab only where `tabIsText`, and switches no page.
template <class Field>
void expectTabKeys(QWidget &dialog, Field *field, bool tabIsText) {
    const std::string name = field->objectName().toStdString();
    auto *pages = dialog.findChild<QTabWidget *>();
    // -1 marks a dialog without a tab widget; the page check at the end is then skipped.
    const int page = pages ? pages->currentIndex() : -1;
    const QString before = field->toPlainText();
    field->setFocus();
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t"));
    QApplication::sendEvent(field, &tab);
    // Tab must neither change the text nor leave the focus in the field.
    EXPECT_EQ(field->toPlainText(), before) << name;
    EXPECT_NE(dialog.focusWidget(), field) << name;
    // The focus is put back in the field, because Tab moved it away.
    field->setFocus();
    QKeyEvent ctrlTab(QEvent::KeyPress, Qt::Key_Tab, Qt::ControlModifier, QStringLiteral("\t"));
    QApplication::sendEvent(field, &ctrlTab);
    // Counting tab characters in the whole text assumes the text held none beforehand.
    EXPECT_EQ(field->toPlainText().count(u'\t'), tabIsText ? 1 : 0) << name;
    EXPECT_EQ(dialog.focusWidget(), field) << name;
    if (pages) {
        EXPECT_EQ(pages->currentIndex(), page) << name;
    }
}

TEST_F(EditorsTest, TabLeavesEveryTextFieldAndCtrlTabTypesATabWhereItIsText) {
    const int i = addPerson(doc, 0, 0, -1, -1, std::string("Иван"));
    TForm3 &editor = editors.personEditor();
    whenShown(
        editor,
        [&] {
            // The name field takes no tab character, while the description field does.
            expectTabKeys(editor, editor.nameField(), false);
            expectTabKeys(editor, editor.descriptionField(), true);
        },
        false);
    editors.NModifyClick(i, false);

    TForm7 &info = editors.infoEditor();
    whenShown(
        info, [&] { expectTabKeys(info, info.field(), true); }, false);
    editors.N51Click();

    // The comment editor lives inside the person editor and is opened through edit(). Its step is
    // queued first, because edit() runs the editor modally.
    Tfcomment *comment = editor.findChild<Tfcomment *>();
    ASSERT_NE(comment, nullptr);
    whenShown(
        *comment,
        [&] { expectTabKeys(*comment, comment->findChild<QPlainTextEdit *>("reComment"), true); },
        false);
    comment->edit(QStringLiteral("note.txt"), QStringLiteral("text"));
}

}  // namespace

namespace {

/// Every text of a window that a language file can replace.
QStringList VisibleTexts(QWidget *window) {
    // The window title comes first. Each button contributes its text and tooltip joined by a bar,
    // so that a change in either one shows up.
    QStringList texts{window->windowTitle()};
    for (QAbstractButton *button : window->findChildren<QAbstractButton *>())
        texts << button->text() + '|' + button->toolTip();
    for (QLabel *label : window->findChildren<QLabel *>())
        texts << label->text();
    for (QGroupBox *group : window->findChildren<QGroupBox *>())
        texts << group->title();
    for (QTabWidget *tabs : window->findChildren<QTabWidget *>())
        for (int i = 0; i < tabs->count(); ++i)
            texts << tabs->tabText(i);
    for (QComboBox *list : window->findChildren<QComboBox *>())
        for (int i = 0; i < list->count(); ++i)
            texts << list->itemText(i);
    for (QAction *action : window->findChildren<QAction *>())
        texts << action->text();
    for (FileDialogFilter *filter : window->findChildren<FileDialogFilter *>())
        texts << filter->filter();
    return texts;
}

TEST(EditorLanguages, RussianRepeatsTheBuiltInTextsAndEnglishTranslates) {
    const QString directory = QCoreApplication::applicationDirPath();
    IniFile russian;
    IniFile english;
    // ASSERT stops the test when either file is missing beside the test binary.
    ASSERT_TRUE(russian.load(directory + "/Russian.lng").ok());
    ASSERT_TRUE(english.load(directory + "/English.lng").ok());
    Document doc;
    DocumentSession session{doc};
    MessageTable messages;
    ScriptedPrompts prompts;
    // The editors get no parent window here, and nothing is shown.
    ElementEditors editors(session, prompts, messages, nullptr);
    for (QWidget *window : editors.windows()) {
        const QStringList before = VisibleTexts(window);
        // Russian.lng must repeat each built-in text exactly, and English.lng must change at least
        // one text in every window.
        TranslateForm(window, russian);
        EXPECT_EQ(VisibleTexts(window), before) << window->objectName().toStdString();
        TranslateForm(window, english);
        EXPECT_NE(VisibleTexts(window), before) << window->objectName().toStdString();
    }
    // The comment editor's own menu and the media add dialog's file types.
    Tfcomment *comment = editors.personEditor().findChild<Tfcomment *>();
    ASSERT_NE(comment, nullptr);
    // The comment editor's Copy, Paste and Cut actions are found by object name and checked for
    // their text and for their Insert or Delete shortcut.
    const struct {
        const char *name;
        const char *text;
        QKeyCombination key;
    } items[] = {{"NCopy", "Copy", Qt::CTRL | Qt::Key_Insert},
                 {"NPaste", "Paste", Qt::SHIFT | Qt::Key_Insert},
                 {"NCut", "Cut", Qt::SHIFT | Qt::Key_Delete}};
    for (const auto &item : items) {
        QAction *action = comment->findChild<QAction *>(item.name);
        ASSERT_NE(action, nullptr) << item.name;
        EXPECT_EQ(action->text(), item.text);
        EXPECT_EQ(action->shortcut(), QKeySequence(item.key));
    }
    for (QWidget *window : {static_cast<QWidget *>(&editors.personEditor()),
                            static_cast<QWidget *>(&editors.eventEditor())}) {
        const QStringList types =
            window->findChild<FileDialogFilter *>("OpenDialog1")->nameFilters();
        // Both the person editor and the event editor offer 16 file type filters, and the second
        // one is the picture filter.
        ASSERT_EQ(types.size(), 16);
        EXPECT_EQ(types[1].left(12), "All pictures");
    }
}

}  // namespace
