/*
 * Tests the theme file round trip: WriteTheme saves a document's settings as a key=value file with
 * a picture beside it under the theme's name plus .bmp, and ReadTheme loads such a file into an
 * output object, starting from the current document's settings. Each test works in the fixture's
 * own temporary folder, and apply writes raw bytes to t.thm before reading them, so malformed or
 * binary input can be fed in directly. Results are mostly compared through carried(), while the
 * zoom and the picture are checked on their own. Failing reads are expected to leave the output as
 * it was.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <optional>

#include "render/picture_limits.h"
#include "settings/ini_file.h"
#include "test_support.h"
#include "text/doc_text.h"
#include "theme_support.h"
#include "themes/theme_file.h"

using namespace kinvarro;
using namespace kinvarro::test;

namespace {

// Each test gets a fresh temporary folder, so names such as user_theme1.thm can be reused by every
// test without an earlier test's file making WriteTheme refuse to save.
class ThemeFile : public ::testing::Test {
  protected:
    // The folder and every file in it are removed when the fixture goes, so tests never clean up.
    QString path(const QString &name) const { return QDir(dir_.path()).filePath(name); }

    // The settings a document with `current` has after applying a theme file of `text`.
    Status apply(const QByteArray &text, const DocumentSettings &current, DocumentSettings &out) {
        // Always the same name, so a picture a test places at t.thm.bmp is the one this theme's
        // read looks for.
        const QString theme = path(QStringLiteral("t.thm"));
        // A failed write is only reported, not fatal: the read still runs and the test then fails
        // on what ReadTheme returns.
        EXPECT_TRUE(writeBytes(theme, text));
        return ReadTheme(theme, current, messages_, out);
    }

    QTemporaryDir dir_;
    // The error texts the tests expect are taken from this same table, so they match the messages
    // ReadTheme builds from it.
    MessageTable messages_;
};

// The baseline for missing keys and for failed loads: a failed read must leave an output that
// started like this unchanged.
DocumentSettings resetSettings() {
    DocumentSettings s;
    s.reset();
    return s;
}

// The file already holds other text, so WriteTheme must fail and leave every byte as it was: a
// save never overwrites.
TEST_F(ThemeFile, AnExistingThemeFileIsNeverReplaced) {
    const QString theme = path(QStringLiteral("user_theme1.thm"));
    ASSERT_TRUE(writeBytes(theme, "[General]\r\nName=first\r\n"));
    EXPECT_FALSE(WriteTheme(theme, QStringLiteral("second"), resetSettings(), messages_).ok());
    QFile file(theme);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("[General]\r\nName=first\r\n"));
}

// The current settings' zoom of 0.5 lets the check below tell whether the loaded zoom came from
// the current document rather than from the file.
TEST_F(ThemeFile, SavedThemeLoadsBackWithWhatItCarries) {
    const DocumentSettings saved = unusualSettings();
    const QString theme = path(QStringLiteral("user_theme1.thm"));
    ASSERT_TRUE(WriteTheme(theme, QStringLiteral("Осень"), saved, messages_).ok());

    DocumentSettings current;
    current.scale = 0.5f;
    DocumentSettings loaded;
    ASSERT_TRUE(ReadTheme(theme, current, messages_, loaded).ok());
    EXPECT_EQ(carried(loaded), carried(saved));
    // The picture travels through the separate .bmp file; its size and one pixel show it was
    // written and read back.
    EXPECT_EQ(loaded.backgroundPicture.size(), saved.backgroundPicture.size());
    EXPECT_EQ(loaded.backgroundPicture.pixel(0, 0), saved.backgroundPicture.pixel(0, 0));
    // Not carried: the zoom stays, the grid intervals and the font style are reset.
    EXPECT_EQ(loaded.scale, 0.5f);
    // 25 and 15 are what the test expects the reset intervals to be, whatever the saved settings
    // held.
    EXPECT_EQ(loaded.hGridInterval, 25);
    EXPECT_EQ(loaded.vGridInterval, 15);
    EXPECT_EQ(loaded.chartFont.style, 0);
}

// Lines counted on LF equal lines counted on CR LF only when there is no bare LF, so every line
// must end with CR LF.
TEST_F(ThemeFile, IsWindows1251WithEveryKeyInOrder) {
    const QString theme = path(QStringLiteral("user_theme1.thm"));
    ASSERT_TRUE(WriteTheme(theme, QStringLiteral("Осень"), unusualSettings(), messages_).ok());
    QFile file(theme);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_TRUE(bytes.contains(QByteArray("Name=") + docTextToCp1251("Осень").c_str()));
    EXPECT_EQ(bytes.count('\n'), bytes.count("\r\n"));

    QStringList keys;
    // mid(1) skips the section line; lines split on LF keep their CR, which is harmless because
    // only the text before the first '=' is taken as the key.
    for (const QByteArray &line : bytes.split('\n').mid(1))
        if (line.contains('='))
            keys << QString::fromLatin1(line.left(line.indexOf('=')));
    // Order and spelling, mixed case included, are part of the format: a reordered or renamed key
    // fails this comparison.
    const QStringList expected = {"Name",
                                  "Nnopicture",
                                  "NAsIs",
                                  "NTile",
                                  "NStretch",
                                  "NLineWidth1",
                                  "colordialogbackground",
                                  "colordialoglines_Color",
                                  "colordialogtimelines_Color",
                                  "NtimeLinesShow",
                                  "colordialogMatherlines_Color",
                                  "colordialogselectedlines_Color",
                                  "colordialognodeback_Color",
                                  "colordialognodebackMan_Color",
                                  "colordialognodebackWoman_Color",
                                  "ColorDialogShadow_Color",
                                  "NShowShadow",
                                  "Canvas_Color",
                                  "Canvas_Size",
                                  "Canvas_Font_Name",
                                  "npositionlines",
                                  "NShowHLines",
                                  "NShowVLines",
                                  "ColorDialogHVLines_Color",
                                  "NGridAlign"};
    EXPECT_EQ(keys, expected);
    EXPECT_TRUE(bytes.startsWith("[General]\r\n"));
    EXPECT_TRUE(bytes.contains("\r\ncolordialogbackground=1056816\r\n"));  // 0x102030
    EXPECT_TRUE(bytes.contains("\r\nNTile=1\r\n"));
    // The picture is saved under the theme's path plus .bmp.
    EXPECT_TRUE(QFileInfo::exists(theme + ".bmp"));
}

// Font faces are named in any script: a theme that needs a character
// Windows-1251 lacks is UTF-8 with a byte-order mark; older themes read as before.
TEST_F(ThemeFile, FaceNamesOfAnyScriptSurviveAndOlderThemesStillRead) {
    // A character Windows-1251 lacks, in either the theme name or the face, makes the whole file
    // UTF-8 with a byte-order mark; only the first case fits Windows-1251 throughout.
    const struct {
        const char *themeName;
        const char *face;
        bool utf8;
    } cases[] = {
        {"Осень", "Тимес", false},
        {"Zoë", "Arial", true},
        {"Осень", "微软雅黑", true},
        {"Σωκράτης", "Noto Sans Greek 𐌰", true},
    };
    int n = 0;
    for (const auto &c : cases) {
        DocumentSettings saved = unusualSettings();
        saved.chartFont.name = c.face;
        // ++n gives each case a file of its own, since WriteTheme refuses to replace an existing
        // one.
        const QString theme = path(QStringLiteral("face%1.thm").arg(++n));
        ASSERT_TRUE(WriteTheme(theme, QString::fromUtf8(c.themeName), saved, messages_).ok());
        QFile file(theme);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        EXPECT_EQ(bytes.startsWith("\xEF\xBB\xBF"), c.utf8) << c.face;
        // The face's bytes in the file are its UTF-8 form in a UTF-8 theme and its Windows-1251
        // form otherwise.
        const std::string expected = c.utf8 ? std::string(c.face) : docTextToCp1251(c.face);
        EXPECT_TRUE(bytes.contains(QByteArray("Canvas_Font_Name=") + expected.c_str())) << c.face;
        DocumentSettings loaded;
        ASSERT_TRUE(ReadTheme(theme, DocumentSettings{}, messages_, loaded).ok());
        EXPECT_EQ(loaded.chartFont.name, c.face);
    }
}

// The file carries only whether the width is one: widths 0, 2 and 3 all load as kNoLineWidth.
TEST_F(ThemeFile, OnlyWidthOneIsCarried) {
    for (int width : {0, 1, 2, 3}) {
        DocumentSettings s;
        s.lineWidth = width;
        const QString theme = path(QStringLiteral("w%1.thm").arg(width));
        ASSERT_TRUE(WriteTheme(theme, QStringLiteral("w"), s, messages_).ok());
        DocumentSettings loaded;
        ASSERT_TRUE(ReadTheme(theme, DocumentSettings{}, messages_, loaded).ok());
        EXPECT_EQ(loaded.lineWidth, width == 1 ? 1 : kNoLineWidth) << width;
    }
}

TEST_F(ThemeFile, MissingOrUnusableKeysGiveResetValues) {
    DocumentSettings current = unusualSettings();
    // The expectation is reset() applied to a copy of current, the same starting point ReadTheme
    // is given, so whatever reset() leaves untouched is expected unchanged too.
    const DocumentSettings reset = [&] {
        DocumentSettings s = current;
        s.reset();
        return s;
    }();
    // Taken with sizeof minus the terminator, so the embedded NUL bytes stay in the text instead
    // of cutting it short.
    static const char kBinary[] = "\x00\x01\xFF[General\r\n=\r\n==\r\n[\r\n\x00NTile=1";
    // No keys, no file content, no section, values that cannot be parsed (letters, zero, a
    // negative, blanks), values too large, and binary bytes: each must still load successfully and
    // give only reset values.
    for (const QByteArray &text : {
             QByteArray("[General]\r\nName=x\r\n"),
             QByteArray(),
             QByteArray("no section at all\r\ncolordialogbackground=5\r\n"),
             QByteArray("[General]\r\ncolordialogbackground=abc\r\nCanvas_Size=0\r\n"
                        "NtimeLinesShow=yes\r\ncolordialoglines_Color=-5\r\n"
                        "Canvas_Font_Name=   \r\n"),
             QByteArray("[General]\r\nCanvas_Size=100000\r\ncolordialogbackground=99999999999\r\n"),
             QByteArray(kBinary, sizeof kBinary - 1),
         }) {
        DocumentSettings loaded;
        ASSERT_TRUE(apply(text, current, loaded).ok()) << text.toHex().toStdString();
        EXPECT_EQ(carried(loaded), carried(reset)) << text.toHex().toStdString();
        // In every case the zoom comes from the current settings, never from the file.
        EXPECT_EQ(loaded.scale, current.scale);
    }
}

// Found by fuzzing: a CR inside a font name's line was kept on loading but
// saved as a blank, so the saved theme loaded to another font.
TEST_F(ThemeFile, WhatLoadsSavesBackToAnEqualTheme) {
    // A CR inside, at the end and at the start of the name, and a plain name as control.
    const QByteArray names[] = {"Times\rRoman", "Arial\r", "\rArial", "Arial Cyr"};
    for (const QByteArray &name : names) {
        DocumentSettings loaded;
        ASSERT_TRUE(
            apply("[General]\r\nCanvas_Font_Name=" + name + "\r\n", DocumentSettings{}, loaded)
                .ok());
        // Saving never replaces a theme, so each name gets a file of its own.
        const QString saved = path(QString::fromLatin1(name.toHex()) + QStringLiteral(".thm"));
        // The loaded name is saved unchanged, so the second read shows whether saving kept it
        // exactly.
        ASSERT_TRUE(WriteTheme(saved, QStringLiteral("n"), loaded, messages_).ok());
        DocumentSettings again;
        ASSERT_TRUE(ReadTheme(saved, DocumentSettings{}, messages_, again).ok());
        EXPECT_EQ(again.chartFont.name, loaded.chartFont.name) << name.toHex().toStdString();
        // Comparing the whole settings catches any other field the round trip changed.
        EXPECT_TRUE(again == loaded) << name.toHex().toStdString();
    }
}

// U+0958 composes to two characters: a name at the length limit grows by it,
// and is cut at once rather than on the next load.
TEST_F(ThemeFile, ANameThatGrowsWhenComposedIsCutOnLoading) {
    // kMaxValueLength characters in UTF-8, three bytes each, a name exactly at the limit before it
    // grows.
    QByteArray name;
    for (qsizetype i = 0; i < IniFile::kMaxValueLength; ++i)
        name += "\xE0\xA5\x98";
    DocumentSettings loaded;
    // The byte-order mark makes the file read as UTF-8, so each three bytes form one character.
    ASSERT_TRUE(apply("\xEF\xBB\xBF[General]\r\nCanvas_Font_Name=" + name + "\r\n",
                      DocumentSettings{}, loaded)
                    .ok());
    // Each character turns into two, so the grown name would be twice the limit; it must arrive
    // already cut to exactly the limit.
    EXPECT_EQ(fromDocText(loaded.chartFont.name).size(), IniFile::kMaxValueLength);
    const QString saved = path(QStringLiteral("long.thm"));
    // Saving and reading the cut name again must give the same name: no second cut waits for the
    // next load.
    ASSERT_TRUE(WriteTheme(saved, QStringLiteral("n"), loaded, messages_).ok());
    DocumentSettings again;
    ASSERT_TRUE(ReadTheme(saved, DocumentSettings{}, messages_, again).ok());
    EXPECT_EQ(again.chartFont.name, loaded.chartFont.name);
}

TEST_F(ThemeFile, PictureFlagsActAsOneChoice) {
    const struct {
        const char *flags;
        PictureMode mode;
    } cases[] = {
        {"", PictureMode::None},
        {"NStretch=1\r\n", PictureMode::Stretch},
        {"NAsIs=1\r\nNTile=1\r\n", PictureMode::Tile},  // the later flag wins
        {"Nnopicture=0\r\n", PictureMode::None},        // nothing chosen shows nothing
        {"Nnopicture=1\r\nNAsIs=1\r\nNAsIs=0\r\n", PictureMode::AsIs},  // first key wins
    };
    // A real picture at the path the t.thm theme looks for, so that a chosen mode loads instead of
    // failing on a missing picture.
    QImage picture(3, 3, QImage::Format_RGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(path(QStringLiteral("t.thm.bmp")), "BMP"));
    for (const auto &c : cases) {
        DocumentSettings loaded;
        ASSERT_TRUE(apply(QByteArray("[General]\r\n") + c.flags, DocumentSettings{}, loaded).ok())
            << c.flags;
        // Compared as int so a failure prints the numbers of both modes.
        EXPECT_EQ(int(loaded.pictureMode), int(c.mode)) << c.flags;
    }
}

// No .bmp lies in this folder, yet the load succeeds: with no picture chosen none is read, and the
// loaded settings keep the current picture though nothing shows it.
TEST_F(ThemeFile, WithoutPictureModeKeepsThePictureInMemory) {
    DocumentSettings current = unusualSettings();
    DocumentSettings loaded;
    ASSERT_TRUE(apply("[General]\r\nNnopicture=1\r\nNTile=0\r\n", current, loaded).ok());
    EXPECT_EQ(int(loaded.pictureMode), int(PictureMode::None));
    EXPECT_EQ(loaded.backgroundPicture, current.backgroundPicture);
}

// A theme that asks for a stretched picture is read beside a different bad t.thm.bmp, or none,
// each time; the whole read must fail, naming the reason and the picture's path, and leave the
// output as it was.
TEST_F(ThemeFile, APictureItCannotReadFailsTheWholeTheme) {
    QBuffer png;
    png.open(QIODevice::WriteOnly);
    // A valid PNG, which under a .bmp name is still refused.
    QImage(4, 4, QImage::Format_RGB32).save(&png, "PNG");
    // A BMP header that claims a picture larger than memory, and then stops.
    QByteArray giant("BM");
    giant += QByteArray::fromHex(
        "3600000000000000360000002800000000ffff0000ffff0001001800"
        "000000000000000000000000000000000000000000000000");
    // A 4 x 4 picture of 24-bit pixels whose last row is missing.
    QByteArray cut("BM");
    cut += QByteArray::fromHex(
        "660000000000000036000000280000000400000004000000010018000000000030000000"
        "00000000000000000000000000000000");
    // A 4-pixel row of 24-bit pixels takes 12 bytes, so these 36 bytes hold three of the four
    // rows.
    cut += QByteArray(36, '\x7f');
    // A header size the decoder reads as the old 16-bit header: it took this
    // 87-byte file (pixels past its end) for 9984 x 3084 pixels of leftover memory.
    QByteArray unknownHeader("BM");
    unknownHeader += QByteArray::fromHex("5a007f0000280000000400000003000000270c0c01001800");
    unknownHeader += QByteArray(61, '\x20');
    const QString cannotRead = messages_.text(Msg::mCannotReadFile);
    const struct {
        const char *what;
        std::optional<QByteArray> picture;
        QString reason;
    } cases[] = {
        {"missing", std::nullopt, messages_.text(Msg::mFileNotFound)},
        {"PNG named .bmp", png.data(), cannotRead},
        {"garbage", QByteArray(5000, 'x'), cannotRead},
        {"empty", QByteArray(), cannotRead},
        {"giant header", giant, PictureTooLargeText(messages_)},
        {"cut short", cut, messages_.text(Msg::mPictureTruncated)},
        {"header of an unknown size", unknownHeader, messages_.text(Msg::mPictureHeaderUnreadable)},
    };
    for (const auto &c : cases) {
        // Removing first makes the missing case find nothing and keeps each case from reading the
        // previous case's picture.
        QFile::remove(path(QStringLiteral("t.thm.bmp")));
        if (c.picture) {
            ASSERT_TRUE(writeBytes(path(QStringLiteral("t.thm.bmp")), *c.picture));
        }
        const DocumentSettings current = unusualSettings();
        // The output starts as reset values, so the final check shows that a failed read wrote
        // nothing into it.
        DocumentSettings loaded = resetSettings();
        const Status st = apply("[General]\r\nNnopicture=0\r\nNStretch=1\r\n", current, loaded);
        ASSERT_FALSE(st.ok()) << c.what;
        // The reason must lead the message; the picture's path is checked separately below.
        EXPECT_TRUE(st.message().startsWith(c.reason))
            << c.what << ": " << st.message().toStdString();
        EXPECT_TRUE(st.message().contains(QStringLiteral("t.thm.bmp"))) << c.what;
        EXPECT_EQ(carried(loaded), carried(resetSettings())) << c.what << ": output untouched";
    }
}

// A pipe would block the reading for good: it is named as no regular file.
TEST_F(ThemeFile, AnOversizedOrMissingThemeFileIsRefused) {
    // kMaxFileSize blanks after the section line put the file just past the size limit.
    const QString huge = path(QStringLiteral("huge.thm"));
    ASSERT_TRUE(writeBytes(huge, "[General]\r\n" + QByteArray(IniFile::kMaxFileSize, ' ')));
    const QString pipe = path(QStringLiteral("pipe.thm"));
    // A named pipe: opening it to read would wait for a writer, so it must be refused before it is
    // opened.
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    for (const auto &[file, reason] :
         {std::pair{huge, messages_.text(Msg::mThemeFileTooLarge).arg(1)},
          std::pair{path(QStringLiteral("gone.thm")), messages_.text(Msg::mFileNotFound)},
          std::pair{pipe, messages_.text(Msg::mCannotReadFile) + ": " +
                              messages_.text(Msg::mNotARegularFile)}}) {
        DocumentSettings loaded = resetSettings();
        const Status st = ReadTheme(file, unusualSettings(), messages_, loaded);
        ASSERT_FALSE(st.ok()) << file.toStdString();
        EXPECT_TRUE(st.message().startsWith(reason)) << st.message().toStdString();
    }
}

// Tile is chosen but no picture is held, so the saved theme must need no .bmp and load as showing
// no picture.
TEST_F(ThemeFile, AChartWithoutPictureSavesAThemeThatNeedsNone) {
    DocumentSettings s;
    s.pictureMode = PictureMode::Tile;  // chosen, but nothing to show
    const QString theme = path(QStringLiteral("user_theme1.thm"));
    ASSERT_TRUE(WriteTheme(theme, QStringLiteral("n"), s, messages_).ok());
    // No picture file is written when there is no picture to save.
    EXPECT_FALSE(QFileInfo::exists(theme + ".bmp"));
    DocumentSettings loaded;
    ASSERT_TRUE(ReadTheme(theme, s, messages_, loaded).ok());
    EXPECT_EQ(int(loaded.pictureMode), int(PictureMode::None));
}

}  // namespace
