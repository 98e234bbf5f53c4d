/*
 * Tests how LanguageChoice picks a language at startup and during a later switch. Each case builds
 * a list of language entries whose files live under /program, a MachineStore holding a remembered
 * name, and a ScriptedPrompt that plays back fixed dialog answers. After the call, the case checks
 * four things: whether the program proceeds or must reload, which language and file are current,
 * what the dialog was asked to pre-select, and what a freshly built MachineStore reads back from
 * the configuration file.
 */
#include <gtest/gtest.h>
#include <QFile>

#include "settings/language_choice.h"
#include "store_fixture.h"

using namespace kinvarro;

namespace {

/// Answers the language dialog from a script and records what it was asked to pre-select.
class ScriptedPrompt : public LanguagePrompt {
  public:
    // Answers are consumed in order, one per dialog the code under test opens; a nullopt answer
    // plays the part of the user cancelling.
    explicit ScriptedPrompt(std::vector<std::optional<int>> answers)
        : answers_(std::move(answers)) {}

    // The pre-selection is recorded before the script is checked, so an unexpected extra dialog
    // both fails the test and still shows up in preselections.
    std::optional<int> askLanguage(const QString &preselected) override {
        preselections.append(preselected);
        if (next_ >= answers_.size()) {
            ADD_FAILURE() << "the dialog was not expected";
            return std::nullopt;
        }
        return answers_[next_++];
    }

    // Pre-selected names in call order; an empty string means the dialog opened with nothing
    // pre-selected, as at a first start.
    QStringList preselections;

  private:
    std::vector<std::optional<int>> answers_;
    // Index of the next scripted answer; reaching the end of answers_ means more dialogs were
    // opened than the case expected.
    std::size_t next_ = 0;
};

// Each entry's file path is /program/<name>.lng and its two remaining members are left
// value-initialised; ChoiceAtStartup rebuilds the same path to check currentLanguageFile().
std::vector<LanguageEntry> languagesNamed(const QStringList &names) {
    std::vector<LanguageEntry> languages;
    for (const QString &name : names)
        languages.push_back(
            {name, QStringLiteral("/program/") + name + QStringLiteral(".lng"), {}, {}});
    return languages;
}

const std::optional<int> kCancel = std::nullopt;

class LanguageChoiceTest : public test::TemporaryConfigHome {};

}  // namespace

TEST_F(LanguageChoiceTest, ChoiceAtStartup) {
    // Worked cases: answer 2 with two languages is out of range and acts as a cancel. A remembered
    // "Deutsch" with no file, and "english" against "English", both count as nothing remembered,
    // so the dialog opens with an empty pre-selection. With no language files, a remembered name
    // stays in the store untouched.
    const struct {
        const char *what;
        QStringList languages;
        QString remembered;
        std::vector<std::optional<int>> answers;
        bool proceeds;
        QString current;
        QStringList preselections;
        QString rememberedAfter;
    } cases[] = {
        {"first start asks and remembers",
         {"English", "Russian"},
         "",
         {1},
         true,
         "Russian",
         {""},
         "Russian"},
        {"cancel at the first start ends the program",
         {"English", "Russian"},
         "",
         {kCancel},
         false,
         "",
         {""},
         ""},
        {"a nonsense answer is a cancel", {"English", "Russian"}, "", {2}, false, "", {""}, ""},
        {"the only language is taken without asking",
         {"English"},
         "",
         {},
         true,
         "English",
         {},
         "English"},
        {"no language file: no dialog, no language", {}, "", {}, true, "", {}, ""},
        {"the remembered language is kept",
         {"English", "Russian"},
         "Russian",
         {},
         true,
         "Russian",
         {},
         "Russian"},
        {"a remembered language without its file counts as none",
         {"English", "Russian"},
         "Deutsch",
         {0},
         true,
         "English",
         {""},
         "English"},
        {"remembered names compare exactly",
         {"English", "Russian"},
         "english",
         {1},
         true,
         "Russian",
         {""},
         "Russian"},
        {"a remembered language with no file left", {}, "English", {}, true, "", {}, "English"},
    };
    for (const auto &c : cases) {
        MachineStore store;
        store.setLanguage(c.remembered);
        ScriptedPrompt prompt(c.answers);
        LanguageChoice choice(languagesNamed(c.languages), store, prompt);

        EXPECT_EQ(choice.chooseAtStartup(), c.proceeds) << c.what;
        EXPECT_EQ(choice.currentLanguage(), c.current) << c.what;
        EXPECT_EQ(prompt.preselections, c.preselections) << c.what;
        // A new MachineStore rereads the file, so this checks what was persisted rather than the
        // state of the store passed to LanguageChoice.
        EXPECT_EQ(MachineStore().language(), c.rememberedAfter) << c.what;
        // The language menu depends only on whether any language file exists, not on whether the
        // startup choice succeeded.
        EXPECT_EQ(choice.languageMenuVisible(), !c.languages.isEmpty()) << c.what;
        const QString expectedFile =
            c.current.isEmpty() ? QString() : QStringLiteral("/program/") + c.current + ".lng";
        EXPECT_EQ(choice.currentLanguageFile(), expectedFile) << c.what;
    }
}

TEST_F(LanguageChoiceTest, SwitchingLanguage) {
    const struct {
        const char *what;
        QStringList languages;
        QString before;
        std::vector<std::optional<int>> answers;
        bool reload;
        QString current;
        QStringList preselections;
        QString written;  // what the switch itself stored
    } cases[] = {
        {"pick another language",
         {"English", "Russian"},
         "English",
         {1},
         true,
         "Russian",
         {"English"},
         "Russian"},
        {"cancel keeps the language and reloads nothing",
         {"English", "Russian"},
         "English",
         {kCancel},
         false,
         "English",
         {"English"},
         ""},
        {"the same language again is reloaded and stored",
         {"English", "Russian"},
         "Russian",
         {1},
         true,
         "Russian",
         {"Russian"},
         "Russian"},
        {"the only language is taken without asking",
         {"English"},
         "English",
         {},
         true,
         "English",
         {},
         "English"},
        {"no language file: nothing to reload", {}, "", {}, false, "", {}, ""},
    };
    for (const auto &c : cases) {
        MachineStore store;
        store.setLanguage(c.before);
        ScriptedPrompt prompt(c.answers);
        LanguageChoice choice(languagesNamed(c.languages), store, prompt);
        ASSERT_TRUE(choice.chooseAtStartup()) << c.what;
        ASSERT_EQ(choice.currentLanguage(), c.before) << c.what;
        // Removing the store file after startup means anything read back below was written by
        // switchLanguage alone; a cancel writes nothing, so it reads back empty.
        QFile::remove(store.filePath());

        // The result tells the caller whether to reload; picking the current language again still
        // counts as a reload and is stored again.
        EXPECT_EQ(choice.switchLanguage(), c.reload) << c.what;
        EXPECT_EQ(choice.currentLanguage(), c.current) << c.what;
        // previousLanguage() holds the language from before the switch, even when a cancel kept it
        // current.
        EXPECT_EQ(choice.previousLanguage(), c.before) << c.what;
        EXPECT_EQ(prompt.preselections, c.preselections) << c.what;
        EXPECT_EQ(MachineStore().language(), c.written) << c.what;
    }
}
