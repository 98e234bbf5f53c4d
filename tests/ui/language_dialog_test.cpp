/*
 * Exercises the language dialog Tflanguage through its combo box and OK button, which it finds by
 * object name. Each test builds a dialog from a LanguageEntry list. Before each modal askLanguage
 * call, a zero-delay timer is queued to act as the user inside the dialog's event loop, and the
 * returned optional index is then checked. The helpers below make flag images, and entries that
 * differ only in their flags.
 */
#include <gtest/gtest.h>
#include <QAbstractItemView>
#include <QComboBox>
#include <QPushButton>
#include <QTimer>

#include "ui/language_dialog.h"

using namespace kinvarro;

namespace {

// Returns a solid blue image of the given size to serve as a language flag.
QImage flag(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::blue);
    return image;
}

// Names the entries Language0, Language1 and so on, one per image, so that only the flags vary
// between them.
std::vector<LanguageEntry> languagesWithFlags(const std::vector<QImage> &flags) {
    std::vector<LanguageEntry> languages;
    for (std::size_t i = 0; i < flags.size(); ++i)
        languages.push_back({QStringLiteral("Language%1").arg(i), QString(), flags[i], {}});
    return languages;
}

}  // namespace

TEST(Tflanguage, PreselectsByExactNameAndReturnsTheChoice) {
    const std::vector<LanguageEntry> languages = {
        {"Alpha", {}, {}, {}}, {"Beta", {}, {}, {}}, {"Gamma", {}, {}, {}}};
    Tflanguage dialog(languages);
    auto *box = dialog.findChild<QComboBox *>(QStringLiteral("ComboBox1"));
    auto *ok = dialog.findChild<QPushButton *>(QStringLiteral("BitBtn1"));
    ASSERT_TRUE(box && ok);

    // The steps run in order on the same dialog, so each one starts from the selection the
    // previous step left behind.
    const struct {
        const char *preselected;
        int userSelects;  // -1: the user leaves the selection alone
        bool pressOk;     // otherwise the window is closed
        std::optional<int> result;
    } steps[] = {
        {"", -1, true, 0},  // nothing to pre-select: the first entry
        {"Gamma", -1, true, 2},
        {"gamma", -1, true, 2},  // no exact match: the selection stays
        {"Alpha", 1, false, std::nullopt},
        {"Zeta", -1, true, 1},  // stays where the cancelled dialog left it
        {"Alpha", 2, true, 2},
    };
    for (const auto &step : steps) {
        // The zero-delay timer fires only once askLanguage has entered its modal loop, so the
        // user's action happens while the dialog is open; capturing step by reference works
        // because the lambda runs before this iteration ends.
        QTimer::singleShot(0, &dialog, [&] {
            if (step.userSelects >= 0)
                box->setCurrentIndex(step.userSelects);
            if (step.pressOk)
                ok->click();
            else
                dialog.close();
        });
        EXPECT_EQ(dialog.askLanguage(QString::fromLatin1(step.preselected)), step.result)
            << step.preselected;
    }
}

// The list shows each language's name for itself; the choice is still the file's language.
TEST(Tflanguage, ShowsOwnNamesAndChoosesByFileName) {
    const std::vector<LanguageEntry> languages = {
        {"English", {}, {}, "English"}, {"Russian", {}, {}, "Русский"}, {"Plain", {}, {}, {}}};
    Tflanguage dialog(languages);
    auto *box = dialog.findChild<QComboBox *>(QStringLiteral("ComboBox1"));
    auto *ok = dialog.findChild<QPushButton *>(QStringLiteral("BitBtn1"));
    ASSERT_TRUE(box && ok);
    EXPECT_EQ(box->itemText(0), QStringLiteral("English"));
    EXPECT_EQ(box->itemText(1), QStringLiteral("Русский"));
    EXPECT_EQ(box->itemText(2), QStringLiteral("Plain"));
    for (const char *preselected : {"Russian", "Plain"}) {
        QTimer::singleShot(0, &dialog, [&] { ok->click(); });
        const std::optional<int> chosen = dialog.askLanguage(QString::fromLatin1(preselected));
        ASSERT_TRUE(chosen.has_value()) << preselected;
        // The returned index points into the entry list, so its name must be the preselected one
        // even though the box shows the entry's own name.
        EXPECT_EQ(languages[std::size_t(*chosen)].name, QString::fromLatin1(preselected));
    }
}

TEST(Tflanguage, TallFlagsSetTheItemHeight) {
    Tflanguage withoutFlags(languagesWithFlags({QImage(), QImage()}));
    const int textRow = withoutFlags.findChild<QComboBox *>()->view()->sizeHintForRow(0);

    Tflanguage small(languagesWithFlags({flag(4, 3), QImage()}));
    // A 4 by 3 flag is shorter than a text row, so it leaves the row height unchanged.
    EXPECT_EQ(small.findChild<QComboBox *>()->view()->sizeHintForRow(0), textRow);

    Tflanguage tall(languagesWithFlags({QImage(), flag(20, 40), flag(30, 14)}));
    auto *box = tall.findChild<QComboBox *>();
    // The icon size takes the widest flag width (30) and the tallest flag height (40), even though
    // they come from different flags.
    EXPECT_EQ(box->iconSize(), QSize(30, 40));
    for (int row = 0; row < box->count(); ++row) {
        // With a 40-pixel tallest flag, every row, including the flagless first one, is expected
        // to be 41 pixels tall.
        EXPECT_EQ(box->view()->sizeHintForRow(row), 41) << row;
        // A language without a flag gets a blank one, so the names stay aligned.
        EXPECT_FALSE(box->itemIcon(row).isNull()) << row;
    }
}
