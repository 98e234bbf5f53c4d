/*
 * Converts between a GEDCOM name and what a chart element shows, and splits an element's
 * description back into a name, a note and event lines. ChartNameOf splits a GEDCOM name into the
 * box text and an optional full-name line. SplitPersonText recognises such a line as the first
 * description line and uses nameFromSlashedLine or nameFromPlainLine to rebuild a slashed GEDCOM
 * name from it. It then takes trailing lines that GedcomEventLabels matches as event dates and
 * places. The labels come from both the given message table and a default-constructed one, so a
 * label from either table is recognised.
 */
#include "persistence/gedcom_person_text.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "settings/message_table.h"
#include "text/doc_text.h"

namespace kinvarro {
namespace {

// One event line kind: the message giving its label, the GEDCOM event tag, and whether the value
// is a place rather than a date.
struct EventLabel {
    Msg key;
    const char *tag;
    bool isPlace;
};

// Each entry is turned into two label prefixes by the GedcomEventLabels constructor.
constexpr std::array<EventLabel, 6> kEventLabels = {{
    {Msg::mDateOfBirth, "BIRT", false},
    {Msg::mPlaceOfBirth, "BIRT", true},
    {Msg::mDateOfDeath, "DEAT", false},
    {Msg::mPlaceOfDeath, "DEAT", true},
    {Msg::mBaptized, "BAPM", false},
    {Msg::mDateOfEndowment, "ENDL", false},
}};

}  // namespace

// Each event gets two prefixes, the label from `messages` and the label from a default-constructed
// MessageTable, each followed by ": ". The given table's prefix is added first, so match tries it
// first.
GedcomEventLabels::GedcomEventLabels(const MessageTable &messages) {
    const MessageTable builtIn;
    for (const EventLabel &label : kEventLabels) {
        for (const MessageTable *table : {&messages, &builtIn})
            labels_.push_back({toDocText(table->text(label.key)) + ": ", label.tag, label.isPlace});
    }
}

std::optional<GedcomEventLine> GedcomEventLabels::match(const std::string &line) const {
    for (const Label &label : labels_) {
        // The line must be longer than the prefix, so a label with an empty value is not an event
        // line; the first matching label wins.
        if (line.size() > label.prefix.size() &&
            line.compare(0, label.prefix.size(), label.prefix) == 0)
            return GedcomEventLine{label.tag, label.isPlace, line.substr(label.prefix.size())};
    }
    return std::nullopt;
}

namespace {

bool isBlank(std::string_view text) {
    // Also true for an empty text.
    return text.find_first_not_of(' ') == std::string_view::npos;
}

std::string_view trimmed(std::string_view text) {
    const std::size_t begin = text.find_first_not_of(' ');
    if (begin == std::string_view::npos)
        return {};
    return text.substr(begin, text.find_last_not_of(' ') + 1 - begin);
}

std::string_view withoutTrailingBlanks(std::string_view text) {
    // For an all-blank text, find_last_not_of gives npos, and npos + 1 wraps to 0, which gives an
    // empty view.
    return text.substr(0, text.find_last_not_of(' ') + 1);
}

std::string withoutSlashes(std::string_view text) {
    std::string out;
    for (const char c : text) {
        if (c != '/')
            out += c;
    }
    return out;
}

// The blank-separated words of a text.
std::vector<std::string_view> wordsOf(std::string_view text) {
    std::vector<std::string_view> words;
    for (std::size_t at = text.find_first_not_of(' '); at != std::string_view::npos;) {
        // std::min handles the last word, where find returns npos.
        const std::size_t end = std::min(text.find(' ', at), text.size());
        words.push_back(text.substr(at, end - at));
        at = text.find_first_not_of(' ', end);
    }
    return words;
}

// Whether the box is the given part `given` with only its words changed:
// as many words, the first one the same.
bool sameGivenShape(std::string_view box, std::string_view given) {
    const std::vector<std::string_view> a = wordsOf(box), b = wordsOf(given);
    return !a.empty() && a.size() == b.size() && a.front() == b.front();
}

// A full-name line that kept its slashes: "Given /Surname/ suffix" or "/Surname/".
std::optional<std::string> nameFromSlashedLine(const std::string &box, const std::string &line) {
    // The caller passes only lines that contain a slash; a second slash is required as well.
    const std::size_t slash = line.find('/');
    if (line.find('/', slash + 1) == std::string::npos)
        return std::nullopt;
    const std::string_view given = std::string_view(line).substr(0, slash);
    const std::string_view rest = std::string_view(line).substr(slash);
    // With nothing before the first slash, the line is accepted only when it equals the box once
    // slashes and outer blanks are removed, so box "Smith" accepts "/Smith/".
    if (isBlank(given)) {
        if (trimmed(box) == trimmed(withoutSlashes(line)))
            return line;
        return std::nullopt;
    }
    // Box "John " with line "John /Smith/ Jr" returns the line unchanged.
    if (box == given)
        return line;
    if (!sameGivenShape(box, given))
        return std::nullopt;
    // For box "John Paul" and line "John Peter /Smith/", the box replaces the given part and keeps
    // that part's trailing blank, giving "John Paul /Smith/".
    const std::string_view kept = withoutTrailingBlanks(box);
    return std::string(kept) + std::string(given.substr(withoutTrailingBlanks(given).size())) +
           std::string(rest);
}

// A full-name line without slashes: the given part followed by the surname.
std::optional<std::string> nameFromPlainLine(const std::string &box, const std::string &line) {
    // Box "John " with line "John Smith" gives "John /Smith/".
    if (line.compare(0, box.size(), box) == 0) {
        const std::string_view surname = std::string_view(line).substr(box.size());
        // "Ivan" with a line "Ivan was born..." is a paragraph, not a name.
        if (!surname.empty() && !box.empty() && box.back() != ' ' && surname.front() == ' ')
            return std::nullopt;
        return box + '/' + std::string(surname) + '/';
    }
    // The box's given part was changed: the line's first words are the old one.
    const std::vector<std::string_view> words = wordsOf(line);
    // For box "Anna Maria" and line "Anna Marie Lind": there are two given words, the first word
    // is the same and the line has more words, so the result is "Anna Maria /Lind/". The blanks
    // between the old given part and the surname are kept.
    const std::size_t count = wordsOf(box).size();
    if (count == 0 || words.size() <= count || words.front() != wordsOf(box).front())
        return std::nullopt;
    // A sentence is no name either.
    if (std::string_view(".!?:;,").find(words.back().back()) != std::string_view::npos)
        return std::nullopt;
    // Offsets come from where the word views sit inside `line`.
    const std::size_t givenEnd =
        std::size_t(words[count - 1].data() + words[count - 1].size() - line.data());
    const std::size_t surname = std::size_t(words[count].data() - line.data());
    return std::string(withoutTrailingBlanks(box)) + line.substr(givenEnd, surname - givenEnd) +
           '/' + line.substr(surname) + '/';
}

}  // namespace

ChartName ChartNameOf(const std::string &gedcomName) {
    const std::size_t slash = gedcomName.find('/');
    // With no slash, the whole name is the box and there is no full-name line.
    if (slash == std::string::npos)
        return {gedcomName, std::nullopt};
    const std::string_view name(gedcomName);
    const std::string_view given = name.substr(0, slash);
    const std::size_t close = name.find('/', slash + 1);
    const std::string_view surname =
        name.substr(slash + 1, close == std::string_view::npos ? close : close - slash - 1);
    const std::string_view after =
        close == std::string_view::npos ? std::string_view() : name.substr(close + 1);
    const std::string plain = withoutSlashes(gedcomName);
    // With nothing after the surname, the box is the given part as written and the line drops the
    // slashes: "John /Smith/" gives box "John " and line "John Smith".
    if (isBlank(after) && (!isBlank(given) || isBlank(surname)))
        return {std::string(given), plain};
    // An empty box is no name to show: a name without a given part shows the rest.
    const std::string box = isBlank(given) ? std::string(trimmed(plain)) : std::string(given);
    // Otherwise the line keeps its slashes and loses its leading blanks: "/Smith/" gives box
    // "Smith" and line "/Smith/", and "John /Smith/ Jr" gives box "John " and line "John /Smith/
    // Jr".
    return {box, std::string(name.substr(name.find_first_not_of(' ')))};
}

GedcomPersonText SplitPersonText(const std::string &name, PlainTextLines lines,
                                 const GedcomEventLabels &labels) {
    GedcomPersonText text;
    std::size_t begin = 0;
    // A name line is looked for only when the second line is empty, the first is not, and the box
    // text has no line break or slash; this is the layout the import writes.
    if (lines.size() >= 2 && lines[1].empty() && !lines[0].empty() &&
        name.find_first_of("\r\n/") == std::string::npos) {
        // A line written by ChartNameOf comes back as the GEDCOM name, so "John Smith" with box
        // "John " gives "John /Smith/".
        text.name = lines[0].find('/') != std::string::npos ? nameFromSlashedLine(name, lines[0])
                                                            : nameFromPlainLine(name, lines[0]);
        if (text.name)
            begin = 2;
    }
    std::size_t end = lines.size();
    std::vector<GedcomEventLine> reversed;
    // Event lines are taken from the end, stopping at the first line that no label matches or at
    // the name lines.
    while (end > begin) {
        auto event = labels.match(lines[end - 1]);
        if (!event)
            break;
        reversed.push_back(std::move(*event));
        --end;
    }
    text.events.assign(reversed.rbegin(), reversed.rend());
    // The import puts a line break before each event line, so a person
    // without a note leaves one empty line before them.
    if (!text.events.empty() && end == begin + 1 && lines[begin].empty())
        end = begin;
    // The note is whatever lies between the name lines and the event lines.
    text.note.assign(lines.begin() + std::ptrdiff_t(begin), lines.begin() + std::ptrdiff_t(end));
    return text;
}

}  // namespace kinvarro
