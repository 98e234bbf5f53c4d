/*
 * Tests the language-file layer: turning a file name into a language name, scanning a folder into
 * a list of LanguageEntry with flag bitmaps and display names, filling a MessageTable from an
 * IniFile, and loading a language file with a translated problem message. Files are written into
 * temporary folders. Named pipes made with mkfifo and directories with .lng or .bmp names check
 * that entries which are not regular files neither block the scan nor break it.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <algorithm>

#include "settings/language_files.h"
#include "test_support.h"

using namespace kinvarro;

namespace {

// A failing ASSERT inside this void helper only returns from the helper, so the calling test goes
// on and fails later on the missing file.
void writeFile(const QString &path, const std::string &bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(bytes.data(), qint64(bytes.size()));
}

// The flag is saved as BMP by explicit format, whatever the path's extension.
void writeFlag(const QString &path, int width, int height) {
    QImage flag(width, height, QImage::Format_RGB32);
    flag.fill(Qt::red);
    ASSERT_TRUE(flag.save(path, "BMP")) << path.toStdString();
}

}  // namespace

// The cases show that the name ends at the first ".lng" found anywhere in the file name, matched
// without regard to case, even where it begins a longer extension such as ".lngx"; a name without
// ".lng" is kept whole.
TEST(LanguageFiles, LanguageNameIsTheFileNameUpToItsExtension) {
    const struct {
        const char *file;
        const char *name;
    } cases[] = {
        {"English.lng", "English"},
        {"ENGLISH.LNG", "ENGLISH"},
        {"Русский.lng", "Русский"},
        {"a.lng.lng", "a"},       // the first occurrence counts
        {"My.LNG.lng", "My"},     // found without regard to case
        {"Old.lngx.lng", "Old"},  // also inside a longer extension
        {"no extension", "no extension"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(LanguageNameOf(QString::fromUtf8(c.file)), QString::fromUtf8(c.name)) << c.file;
}

TEST(LanguageFiles, ListsLanguagesByNameWithTheirOwnFlags) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Only three of these become languages: files not ending in .lng, the bare ".lng", and the
    // Folder.lng directory made below are all left out of the list.
    for (const char *file :
         {"Russian.lng", "ENGLISH.LNG", "deutsch.lng", ".lng", "notes.txt", "Russian.lng.bak"})
        writeFile(dir.filePath(QString::fromLatin1(file)), "[APP_MSG]\r\n");
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("Folder.lng")));
    writeFlag(dir.filePath(QStringLiteral("Russian.bmp")), 20, 14);
    // english.bmp still attaches to ENGLISH.LNG, so flags are paired with languages without regard
    // to letter case.
    writeFlag(dir.filePath(QStringLiteral("english.bmp")), 16, 11);  // other letter case
    // deutsch has no flag: the flags after it must stay with their own names.

    const std::vector<LanguageEntry> languages = FillLanguageList(dir.path());
    ASSERT_EQ(languages.size(), 3u);
    // The expected order deutsch, ENGLISH, Russian is sorted without regard to case; plain
    // code-unit order would put ENGLISH before deutsch.
    const struct {
        const char *name;
        const char *file;
        QSize flag;
    } expected[] = {
        {"deutsch", "deutsch.lng", QSize(0, 0)},  // a null image: no flag
        {"ENGLISH", "ENGLISH.LNG", QSize(16, 11)},
        {"Russian", "Russian.lng", QSize(20, 14)},
    };
    for (std::size_t i = 0; i < languages.size(); ++i) {
        EXPECT_EQ(languages[i].name, QString::fromLatin1(expected[i].name)) << i;
        EXPECT_EQ(languages[i].filePath, dir.filePath(QString::fromLatin1(expected[i].file))) << i;
        // A language without a flag carries a null image, whose size is 0 x 0.
        EXPECT_EQ(languages[i].flag.size(), expected[i].flag) << i;
    }
}

// A pipe would block the start for ever; the GIF reports a 1 x 514 frame and
// decodes 62977 pixels wide.
TEST(LanguageFiles, UnusableFlagsAreLeftOut) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The list comes back sorted, so indices 0 to 4 are Broken, Huge, Pipe, Tall and Wide.
    for (const char *name : {"Broken", "Huge", "Pipe", "Tall", "Wide"})
        writeFile(dir.filePath(QString::fromLatin1(name) + QStringLiteral(".lng")), "");
    writeFile(dir.filePath(QStringLiteral("Broken.bmp")), "BM\x10\0\0\0 not a picture");
    // One pixel wider than kMaxFlagSide is refused, while Tall below is exactly kMaxFlagSide high
    // and is kept, so the limit includes its own value.
    writeFlag(dir.filePath(QStringLiteral("Huge.bmp")), kMaxFlagSide + 1, 10);
    ASSERT_EQ(
        ::mkfifo(QFile::encodeName(dir.filePath(QStringLiteral("Pipe.bmp"))).constData(), 0600), 0);
    writeFlag(dir.filePath(QStringLiteral("Tall.bmp")), 10, kMaxFlagSide);
    // GIF content under a .bmp name: the flag is decoded by content, so the wide-canvas check
    // applies here too.
    writeFile(dir.filePath(QStringLiteral("Wide.bmp")), test::wideCanvasGif().toStdString());

    const std::vector<LanguageEntry> languages = FillLanguageList(dir.path());
    ASSERT_EQ(languages.size(), 5u);
    // Indices 0, 1, 2 and 4 are Broken, Huge, Pipe and Wide; only Tall keeps its flag.
    for (const int unusable : {0, 1, 2, 4})
        EXPECT_TRUE(languages[unusable].flag.isNull()) << unusable;
    EXPECT_EQ(languages[3].flag.size(), QSize(10, kMaxFlagSide));
}

// The list shows each language by its own name; a file that does not give one, or
// that cannot be read as text, shows its file's name.
TEST(LanguageFiles, EachLanguageHasItsOwnName) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The cases show that a Name made only of spaces and tabs falls back to the file name, that
    // section and key match without regard to case, that quotes inside the value are kept as
    // written, and that a file with no Language section falls back as well.
    const struct {
        const char *file;
        std::string content;
        const char *ownName;
    } cases[] = {
        {"Blank.lng", "[Language]\r\nName=  \t \r\n", "Blank"},
        {"Deutsch.lng", "[APP_MSG]\r\n[language]\r\nname=Deutsch \"Hochdeutsch\"\r\n",
         "Deutsch \"Hochdeutsch\""},
        {"Plain.lng", "[APP_MSG]\r\nmKinvarro=Kinvarro\r\n", "Plain"},
        {"Russian.lng", "[Language]\r\nName=\xD0\xF3\xF1\xF1\xEA\xE8\xE9\x01\r\n", "Русский"},
        {"Utf8.lng", "\xEF\xBB\xBF[Language]\r\nName=\xD0\xA3\xD0\xBA\xD1\x80\r\n", "Укр"},
    };
    for (const auto &c : cases)
        writeFile(dir.filePath(QString::fromLatin1(c.file)), c.content);
    // The pipe still counts as a language (one more than the cases), but its content is never
    // read, so it shows its file's name.
    ASSERT_EQ(
        ::mkfifo(QFile::encodeName(dir.filePath(QStringLiteral("Pipe.lng"))).constData(), 0600), 0);

    const std::vector<LanguageEntry> languages = FillLanguageList(dir.path());
    ASSERT_EQ(languages.size(), std::size(cases) + 1);
    for (const auto &c : cases) {
        const QString name = LanguageNameOf(QString::fromLatin1(c.file));
        // Entries are looked up by name because this test does not assert their order.
        const auto found = std::find_if(languages.begin(), languages.end(),
                                        [&](const LanguageEntry &e) { return e.name == name; });
        ASSERT_NE(found, languages.end()) << c.file;
        EXPECT_EQ(found->ownName, QString::fromUtf8(c.ownName)) << c.file;
    }
    const auto pipe = std::find_if(languages.begin(), languages.end(), [](const LanguageEntry &e) {
        return e.name == QLatin1String("Pipe");
    });
    ASSERT_NE(pipe, languages.end());
    EXPECT_EQ(pipe->ownName, QStringLiteral("Pipe"));
}

TEST(LanguageFiles, MissingDirectoryGivesNoLanguages) {
    EXPECT_TRUE(FillLanguageList(QStringLiteral("/nonexistent/kinvarro")).empty());
}

// Every message first gets a marker text, so a message left untouched would show the marker. The
// checks show that keys in APP_MSG are matched without regard to case (MFATHER), that a key found
// only under another section (mMother under Form1) gets its built-in default, and that keys absent
// from the file get theirs too.
TEST(LoadMessages, MissingKeysGetTheirBuiltInDefaults) {
    MessageTable messages;
    for (int i = 0; i < kMessageCount; ++i)
        messages.setText(Msg(i), QStringLiteral("previous language"));

    const IniFile file =
        IniFile::fromBytes(QByteArray::fromStdString(std::string("[APP_MSG]\r\n"
                                                                 "mError=Error\r\n"
                                                                 "MFATHER=father\r\n"
                                                                 "[Form1]\r\n"
                                                                 "mMother=mother\r\n")));
    LoadMessages(messages, file);
    EXPECT_EQ(messages.text(Msg::mError), QStringLiteral("Error"));
    EXPECT_EQ(messages.text(Msg::mFather), QStringLiteral("father"));
    EXPECT_EQ(messages.text(Msg::mMother), QString::fromUtf8("мать"));
    EXPECT_EQ(messages.text(Msg::mSaveChanges), QString::fromUtf8("Сохранить изменения"));
}

TEST(LoadMessages, MissingFileGivesAllDefaults) {
    MessageTable messages;
    messages.setText(Msg::mKinvarro, QStringLiteral("changed"));
    IniFile missing;
    // Loading a missing file reports ok and leaves the IniFile empty, so every message falls back
    // to MessageTable::defaultText.
    ASSERT_TRUE(missing.load(QStringLiteral("/nonexistent/English.lng")).ok());
    LoadMessages(messages, missing);
    for (int i = 0; i < kMessageCount; ++i)
        EXPECT_EQ(messages.text(Msg(i)), MessageTable::defaultText(Msg(i))) << i;
}

// The message templates are set here so each expected problem can be spelled out: %1 of
// mLanguageFileProblem is the path in native separators and %2 the specific problem.
TEST(LoadLanguageFile, ABrokenFileIsNamedWithWhereItBreaks) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    MessageTable english;
    english.setText(Msg::mLanguageFileProblem, "file %1: %2");
    english.setText(Msg::mLanguageFileBinary, "binary on line %1");
    english.setText(Msg::mLanguageFileUnclosedSection, "open header on line %1");
    english.setText(Msg::mLanguageFileTooLarge, "over %1 MiB");
    const std::string good = "[APP_MSG]\r\nmYes=Yes\r\n";
    struct Case {
        const char *name;
        std::string bytes;
        const char *problem;  // after the path; empty when the file is read
    };
    const Case cases[] = {
        {"good.lng", good, ""},
        {"binary.lng", good + std::string("mNo=N\0o\r\n", 9), "binary on line 3"},
        {"elf.lng",
         std::string("\x7F"
                     "ELF\x02\x01\x01\0\0",
                     9),
         "binary on line 1"},
        {"header.lng", "[APP_MSG]\r\nmYes=Yes\r\n[Form1\r\nNLanguage=x\r\n",
         "open header on line 3"},
        {"large.lng", good + std::string(1024 * 1024, ' '), "over 1 MiB"},
    };
    for (const Case &c : cases) {
        const QString path = dir.filePath(QString::fromLatin1(c.name));
        writeFile(path, c.bytes);
        IniFile file;
        const QString problem = LoadLanguageFile(path, file, english);
        if (*c.problem == '\0') {
            EXPECT_TRUE(problem.isEmpty()) << c.name << problem.toStdString();
            EXPECT_EQ(file.readString(u"APP_MSG", u"mYes", QString()), "Yes");
        } else {
            EXPECT_EQ(problem, "file " + QDir::toNativeSeparators(path) + ": " + c.problem);
            // After a refused file, nothing can be read from the IniFile, so the caller's default
            // is returned.
            EXPECT_EQ(file.readString(u"APP_MSG", u"mYes", "unread"), "unread") << c.name;
        }
    }
    IniFile file;
    // A missing language file is not a problem: the message is empty.
    EXPECT_TRUE(LoadLanguageFile(dir.filePath("missing.lng"), file, english).isEmpty());

    // A pipe or a folder in place of the file would block open() or read nothing.
    english.setText(Msg::mNotARegularFile, "no regular file");
    const QString pipe = dir.filePath("pipe.lng");
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder.lng"));
    for (const QString &path : {pipe, dir.filePath("folder.lng")}) {
        EXPECT_EQ(LoadLanguageFile(path, file, english),
                  "file " + QDir::toNativeSeparators(path) + ": no regular file");
        // IniFile::load refuses these paths on its own as well, not only through LoadLanguageFile.
        EXPECT_FALSE(file.load(path));
    }
}
