/*
 * Turns GEDCOM text into GedcomRecords in two passes: ReadGedcomRecords feeds each line to a
 * RecordReader, then resolves note and multimedia pointers once the whole file has been read,
 * since a record may point to one further down. RecordReader's state follows the current level-0
 * record, and its event context follows the current level-1 structure. It also keeps a pointer to
 * the note text that CONT and CONC lines extend, with the trailing blanks of that text's last
 * piece; each record start clears the pointer and openNote sets it. An individual's dates and
 * places become labelled lines placed after the person's notes, while a family's fill the couple's
 * own fields. Doubled "@" in values is undone only in the final pass.
 */
#include "persistence/gedcom_reader.h"

#include "persistence/gedcom_gauge.h"
#include "persistence/gedcom_lines.h"
#include "settings/message_table.h"
#include "text/ascii_upper.h"
#include "text/doc_text.h"

namespace kinvarro {
namespace {

// None makes line() ignore every line until the next level-0 line, which is how unknown records
// and families over the limit are skipped.
enum class RecordState { None, Header, Individual, Family, NoteRecord, MediaRecord };
// The level-1 structure that level-2 lines belong to: it picks the label for an individual's DATE
// and PLAC, the field for a family's, and whether a FILE is an inline media path.
enum class EventContext { None, Note, Birth, Death, Baptism, Endowment, Media, Marriage, Divorce };

// Used between CONT pieces, between joined notes and before each labelled event line.
constexpr std::string_view kLineBreak = "\r\n";

bool startsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

// "2 CONT" matches "2 CONT" and "2 CONT text", not "2 CONTX".
bool isTag(std::string_view upper, std::string_view tag) {
    return startsWith(upper, tag) && (upper.size() == tag.size() || upper[tag.size()] == ' ');
}

// A line's text after "<level> <tag> ", or nothing when the tag ends the line.
std::string_view textAfter(std::string_view line, std::size_t tagLength) {
    // tagLength counts "<level> <tag>", and the + 1 skips the separating blank, so "1 NAME" and "1
    // NAME " both give an empty view.
    return line.size() > tagLength + 1 ? line.substr(tagLength + 1) : std::string_view();
}

// A level-1 line's text after "1 TAG ".
std::string_view textAfterTag(std::string_view line) {
    // 6 is the length of "1 NAME" and of every other four-letter level-1 tag; SNOTE lines call
    // textAfter with 7 instead.
    return textAfter(line, 6);
}

// A level-2 line's text after "2 TAG", starting with the separating blank.
std::string_view valueOf(std::string_view line) {
    // The blank is kept so that appendLabelled writes "<label>: <value>"; "2 DATE 1900" gives "
    // 1900".
    return line.size() > 6 ? line.substr(6) : std::string_view();
}

// "@N1@" alone: a pointer to a record; anything else is text.
std::string pointerIn(std::string_view value) {
    // Trailing blanks are dropped first. "@N1@" gives "N1" and "@VOID@" gives "VOID", while "@@",
    // "@A B@" or "@A@B@" stay text and give an empty string.
    while (!value.empty() && value.back() == ' ')
        value.remove_suffix(1);
    if (value.size() < 3 || value.front() != '@' || value.back() != '@' ||
        value.substr(1, value.size() - 2).find_first_of("@ ") != std::string_view::npos)
        return {};
    return std::string(value.substr(1, value.size() - 2));
}

// The parts of a level-0 line "0 [@ID@ ]TAG [text]".
struct RecordStart {
    std::string_view id;
    std::string tag;  ///< upper-cased
    std::string_view text;
};

// Trace "0 @I1@ INDI": rest is "@I1@ INDI", the '@' at 3 gives id "I1", and after the blanks the
// tag is "INDI". Without a closing '@' the tag starts with '@' and matches no record. id and text
// are views into line.
RecordStart splitRecordStart(std::string_view line) {
    RecordStart start;
    std::string_view rest = line.substr(2);
    if (!rest.empty() && rest.front() == '@') {
        const std::size_t close = rest.find('@', 1);
        if (close != std::string_view::npos) {
            start.id = rest.substr(1, close - 1);
            rest.remove_prefix(close + 1);
        }
    }
    while (!rest.empty() && rest.front() == ' ')
        rest.remove_prefix(1);
    const std::size_t blank = rest.find(' ');
    start.tag = UpperAscii(rest.substr(0, blank));
    if (blank != std::string_view::npos)
        start.text = rest.substr(blank + 1);
    return start;
}

// Everything goes into records_, and the entry being filled is always the last individual, the
// last family or the media record named by mediaRecordId_.
class RecordReader {
  public:
    RecordReader(const MessageTable &messages, GedcomRecords &records)
        : records_(records),
          dateOfBirth_(toDocText(messages.text(Msg::mDateOfBirth))),
          dateOfDeath_(toDocText(messages.text(Msg::mDateOfDeath))),
          baptized_(toDocText(messages.text(Msg::mBaptized))),
          dateOfEndowment_(toDocText(messages.text(Msg::mDateOfEndowment))),
          placeOfBirth_(toDocText(messages.text(Msg::mPlaceOfBirth))),
          placeOfDeath_(toDocText(messages.text(Msg::mPlaceOfDeath))) {}

    /// `line` is trimmed; `untrimmed` keeps its trailing blanks.
    GedcomReadOutcome line(std::string_view line, std::string_view untrimmed) {
        // Tags are tested on the trimmed, upper-cased copy; values are taken from line or
        // untrimmed_, so their case is kept.
        upper_ = UpperAscii(line);
        untrimmed_ = untrimmed;
        if (startsWith(line, "0 "))
            return startRecord(untrimmed);
        // Checked for individuals only, before the switch; like "1 SEX F", it neither ends the
        // open note nor changes the event context.
        if (state_ == RecordState::Individual && upper_ == "1 SEX M") {
            records_.individuals.back().sex = 1;
            return GedcomReadOutcome::Complete;
        }
        switch (state_) {
            case RecordState::Header:
                headerLine();
                break;
            case RecordState::Individual:
                individualLine(line);
                break;
            case RecordState::Family:
                familyLine(line);
                break;
            case RecordState::NoteRecord:
                noteRecordLine();
                break;
            case RecordState::MediaRecord:
                if (isTag(upper_, "1 FILE"))
                    addFile(records_.mediaRecords[mediaRecordId_], textAfterTag(line));
                break;
            case RecordState::None:
                break;
        }
        return GedcomReadOutcome::Complete;
    }

  private:
    // The note pointer is cleared first, because emplace_back below may move the vector storage it
    // points into.
    GedcomReadOutcome startRecord(std::string_view line) {
        context_ = EventContext::None;
        currentNote_ = nullptr;
        const RecordStart start = splitRecordStart(line);
        if (start.tag == "HEAD") {
            state_ = RecordState::Header;
            records_.headerNotes.clear();
        } else if (start.tag == "INDI") {
            // Checked before adding, so kMaxGedcomIndividuals records are read and one more stops
            // the whole read.
            if (records_.individuals.size() >= kMaxGedcomIndividuals)
                return GedcomReadOutcome::TooManyIndividuals;
            GedcomIndividual &person = records_.individuals.emplace_back();
            state_ = RecordState::Individual;
            person.id = std::string(start.id);
        } else if (start.tag == "FAM") {
            // A family over the limit is counted and its lines are skipped through state None; the
            // read goes on.
            if (records_.families.size() >= kMaxGedcomFamilies) {
                ++records_.droppedFamilies;
                state_ = RecordState::None;
            } else {
                records_.families.emplace_back().id = start.id;
                state_ = RecordState::Family;
                marriages_ = 0;
            }
        } else if ((start.tag == "NOTE" || start.tag == "SNOTE") && !start.id.empty()) {
            state_ = RecordState::NoteRecord;
            // operator[] creates or reuses the entry, and clear() makes a later record with the
            // same id replace the earlier text. The text on the 0 line is the first piece, and
            // references into an unordered_map stay valid across later insertions.
            std::string &text = records_.noteRecords[std::string(start.id)];
            text.clear();
            appendPiece(text, start.text);
            currentNote_ = &text;
        } else if (start.tag == "OBJE" && !start.id.empty()) {
            state_ = RecordState::MediaRecord;
            mediaRecordId_ = start.id;
            // Creates an empty entry, so that a pointer to a record without FILE lines resolves to
            // no paths instead of being counted as undefined; a repeated id adds its paths to the
            // earlier ones.
            records_.mediaRecords[mediaRecordId_];
        } else {
            state_ = RecordState::None;
        }
        return GedcomReadOutcome::Complete;
    }

    static void addFile(std::vector<std::string> &files, std::string_view path) {
        if (!path.empty())
            files.emplace_back(path);
    }

    void headerLine() {
        if (startsWith(upper_, "1 ")) {
            context_ = EventContext::None;
            currentNote_ = nullptr;
            if (isTag(upper_, "1 NOTE"))
                openNote(records_.headerNotes, textAfterTag(untrimmed_));
            else if (isTag(upper_, "1 SNOTE"))
                openNote(records_.headerNotes, textAfter(untrimmed_, 7));
        }
        continuation("2 ");
    }

    void individualLine(std::string_view line) {
        GedcomIndividual &person = records_.individuals.back();
        if (upper_ == "1 SEX F") {
            person.sex = 2;
            return;
        }
        if (startsWith(upper_, "1 ")) {
            context_ = EventContext::None;
            currentNote_ = nullptr;
            if (isTag(upper_, "1 NAME")) {
                // GEDCOM lists the preferred name first.
                if (!person.hasName) {
                    person.name = textAfterTag(line);
                    person.hasName = true;
                }
            } else if (isTag(upper_, "1 NOTE")) {
                openNote(person.notes, textAfterTag(untrimmed_));
            } else if (isTag(upper_, "1 SNOTE")) {
                openNote(person.notes, textAfter(untrimmed_, 7));
            } else if (isTag(upper_, "1 FAMS")) {
                // StripXref removes the '@' around the pointer, so "1 FAMS @F1@" stores "F1".
                person.spouseFamilies.push_back(StripXref(textAfterTag(line)));
            } else if (isTag(upper_, "1 OBJE")) {
                // A pointer links to a multimedia record; anything else makes this OBJE inline,
                // and its level-2 FILE lines add paths directly.
                GedcomReference link;
                link.pointer = pointerIn(textAfterTag(line));
                if (!link.pointer.empty())
                    person.mediaLinks.push_back(std::move(link));
                else
                    context_ = EventContext::Media;
            } else if (startsWith(upper_, "1 BIRT")) {
                // Only these four events get a context; any other level-1 line leaves it None, so
                // its DATE and PLAC lines are dropped.
                context_ = EventContext::Birth;
            } else if (startsWith(upper_, "1 DEAT")) {
                context_ = EventContext::Death;
            } else if (startsWith(upper_, "1 BAPL") || startsWith(upper_, "1 BAPM")) {
                context_ = EventContext::Baptism;
            } else if (startsWith(upper_, "1 ENDL")) {
                context_ = EventContext::Endowment;
            }
        }
        // Runs for every line, but it changes something only for level-2 CONT and CONC under an
        // open text note.
        continuation("2 ");
        if (context_ == EventContext::Media && isTag(upper_, "2 FILE")) {
            const std::string_view path = textAfter(line, 6);
            if (!path.empty())
                person.mediaLinks.push_back(GedcomReference{std::string(path), {}});
        } else if (startsWith(upper_, "2 DATE ")) {
            if (const std::string *label = dateLabel())
                appendLabelled(person.events, *label, valueOf(line));
        } else if (startsWith(upper_, "2 PLAC ")) {
            // Only birth and death places have a label; a baptism or endowment place is dropped.
            if (const std::string *label = placeLabel())
                appendLabelled(person.events, *label, valueOf(line));
        }
    }

    void familyLine(std::string_view line) {
        GedcomFamily &family = records_.families.back();
        // Family notes are not read: a line below level 1 counts only as a marriage or divorce
        // date or place.
        if (!startsWith(upper_, "1 ")) {
            coupleEventLine(family, line);
            return;
        }
        context_ = EventContext::None;
        // Traces: DIV then MARR leaves ended true (count 1), MARR, DIV, MARR leaves it false, and
        // MARR, MARR, DIV leaves it true.
        if (isTag(upper_, "1 MARR")) {
            context_ = EventContext::Marriage;
            // Files write the divorce before or after the marriage: only a
            // second marriage after it says the couple went on.
            if (++marriages_ > 1)
                family.ended = false;
        } else if (isTag(upper_, "1 DIV") && upper_ != "1 DIV N") {
            context_ = EventContext::Divorce;
            family.ended = true;
            family.endDate.clear();
            family.endPlace.clear();
        } else if (startsWith(upper_, "1 HUSB ")) {
            family.husband = StripXref(textAfterTag(line));
            family.hasHusband = true;
        } else if (startsWith(upper_, "1 WIFE ")) {
            family.wife = StripXref(textAfterTag(line));
            family.hasWife = true;
        } else if (startsWith(upper_, "1 CHIL ")) {
            family.children.push_back(StripXref(textAfterTag(line)));
        }
    }

    // The date and place of the first marriage and of the last divorce.
    void coupleEventLine(GedcomFamily &family, std::string_view line) {
        // Unlike an individual's event, the value here loses its separating blank; a bare "2 DATE"
        // writes an empty value and leaves the field open for a later line.
        const bool date = isTag(upper_, "2 DATE");
        if (!date && !isTag(upper_, "2 PLAC"))
            return;
        std::string *text = nullptr;
        // marriages_ == 1 keeps to the first MARR, and the empty test keeps its first DATE and
        // first PLAC.
        if (context_ == EventContext::Marriage && marriages_ == 1)
            text = date ? &family.marriageDate : &family.marriagePlace;
        else if (context_ == EventContext::Divorce)
            text = date ? &family.endDate : &family.endPlace;
        if (text && text->empty())
            *text = textAfter(line, 6);
    }

    // A note record continues at level 1, one below its 0 line.
    void noteRecordLine() { continuation("1 "); }

    // A NOTE line opens a note that its CONT and CONC lines continue; a
    // pointer to a note record has no continuation of its own.
    void openNote(std::vector<GedcomReference> &notes, std::string_view value) {
        // Only openNote adds to a note vector, and it sets currentNote_ after emplace_back, so the
        // pointer never refers into storage the vector has left.
        GedcomReference &note = notes.emplace_back();
        note.pointer = pointerIn(value);
        context_ = EventContext::Note;
        currentNote_ = nullptr;
        if (note.pointer.empty()) {
            appendPiece(note.text, value);
            currentNote_ = &note.text;
        }
    }

    // A line's trailing blanks belong to the text only when a CONC goes on
    // from them; they are held back until the next line says.
    void appendPiece(std::string &note, std::string_view piece) {
        // find_last_not_of gives npos for an empty or all-blank piece, and npos + 1 wraps to 0, so
        // every blank is then held. "Hello  " appends "Hello" and holds two blanks.
        const std::string_view kept = piece.substr(0, piece.find_last_not_of(' ') + 1);
        note += kept;
        heldBlanks_ = piece.substr(kept.size());
    }

    // GEDCOM's value starts after the one blank that follows the tag: a CONC
    // joins inside a word, and its own blanks are kept.
    void continuation(std::string_view level) {
        // level.size() + 4 is the length of "<level>CONT" or "<level>CONC", so textAfter skips one
        // blank only. After "1 NOTE Hello  ", "2 CONC world" gives "Hello  world", and "2 CONT
        // world" gives "Hello", CR LF, "world", with the held blanks dropped.
        if (!currentNote_ || !startsWith(upper_, level))
            return;
        const std::string_view tag = std::string_view(upper_).substr(level.size());
        if (isTag(tag, "CONT")) {
            *currentNote_ += kLineBreak;
            appendPiece(*currentNote_, textAfter(untrimmed_, level.size() + 4));
        } else if (isTag(tag, "CONC")) {
            *currentNote_ += heldBlanks_;
            appendPiece(*currentNote_, textAfter(untrimmed_, level.size() + 4));
        }
    }

    const std::string *dateLabel() const {
        switch (context_) {
            case EventContext::Birth:
                return &dateOfBirth_;
            case EventContext::Death:
                return &dateOfDeath_;
            case EventContext::Baptism:
                return &baptized_;
            case EventContext::Endowment:
                return &dateOfEndowment_;
            default:
                return nullptr;
        }
    }

    const std::string *placeLabel() const {
        if (context_ == EventContext::Birth)
            return &placeOfBirth_;
        if (context_ == EventContext::Death)
            return &placeOfDeath_;
        return nullptr;
    }

    // Each event line starts with CR LF, so the events stand as lines of their own after the
    // notes, and a person without notes gets a description that begins with a line break.
    static void appendLabelled(std::string &note, const std::string &label,
                               std::string_view value) {
        note += kLineBreak;
        note += label;
        note += ':';
        note += value;
    }

    GedcomRecords &records_;
    const std::string dateOfBirth_;
    const std::string dateOfDeath_;
    const std::string baptized_;
    const std::string dateOfEndowment_;
    const std::string placeOfBirth_;
    const std::string placeOfDeath_;
    RecordState state_ = RecordState::None;
    EventContext context_ = EventContext::None;
    std::string *currentNote_ = nullptr;  ///< the text CONT and CONC lines continue
    std::string_view heldBlanks_;         ///< the trailing blanks of its last line
    std::string mediaRecordId_;
    int marriages_ = 0;  ///< MARR lines of the current family so far
    std::string upper_;
    std::string_view untrimmed_;
};

// The notes of one record, note records resolved, one after another.
std::string joinNotes(const std::vector<GedcomReference> &notes, GedcomRecords &records) {
    // A VOID pointer is skipped silently, and a pointer to no record is counted and skipped. An
    // inline note with empty text still takes its place between the line breaks.
    std::string joined;
    bool first = true;
    for (const GedcomReference &note : notes) {
        const std::string *text = &note.text;
        if (note.pointer == kGedcomVoidPointer)
            continue;
        if (!note.pointer.empty()) {
            const auto found = records.noteRecords.find(note.pointer);
            if (found == records.noteRecords.end()) {
                ++records.undefinedRecords;
                continue;
            }
            text = &found->second;
        }
        if (!first)
            joined += kLineBreak;
        joined += *text;
        first = false;
    }
    return joined;
}

// A value's "@@" stands for one "@".
void undoubleAt(std::string &text) {
    // Compacts in place from the first "@@": an '@' followed by another is copied once and the
    // second is skipped. "a@@b" becomes "a@b", and "@@@" becomes "@@".
    std::size_t at = text.find("@@");
    if (at == std::string::npos)
        return;
    std::size_t out = at;
    for (std::size_t in = at; in < text.size(); ++in) {
        text[out++] = text[in];
        if (text[in] == '@' && in + 1 < text.size() && text[in + 1] == '@')
            ++in;
    }
    text.resize(out);
}

// Note records may stand after the records that point to them.
void resolveNotes(GedcomRecords &records) {
    // "@@" is undone after joining, so the note-record texts pulled in are undone too.
    records.headerNote = joinNotes(records.headerNotes, records);
    undoubleAt(records.headerNote);
    for (GedcomIndividual &person : records.individuals) {
        // The events follow the joined notes. The notes, and below the media links, are emptied
        // once their content has moved into note and media.
        person.note = joinNotes(person.notes, records) + person.events;
        person.notes.clear();
        person.notes.shrink_to_fit();
        for (const GedcomReference &link : person.mediaLinks) {
            // A link without a pointer is an inline FILE path, a found record adds its paths in
            // their order, and a missing record is counted.
            if (link.pointer.empty()) {
                person.media.push_back(link.text);
            } else if (link.pointer == kGedcomVoidPointer) {
                continue;
            } else if (const auto found = records.mediaRecords.find(link.pointer);
                       found != records.mediaRecords.end()) {
                person.media.insert(person.media.end(), found->second.begin(), found->second.end());
            } else {
                ++records.undefinedRecords;
            }
        }
        person.mediaLinks.clear();
        undoubleAt(person.name);
        undoubleAt(person.note);
        for (std::string &path : person.media)
            undoubleAt(path);
    }
}

// A couple's texts are values too: "@@" stands for one "@".
void resolveFamilyTexts(GedcomRecords &records) {
    for (GedcomFamily &family : records.families) {
        for (std::string *text :
             {&family.marriageDate, &family.marriagePlace, &family.endDate, &family.endPlace})
            undoubleAt(*text);
    }
}

}  // namespace

// Only the ends are stripped: "@F1@ " gives "F1", and an '@' inside stays.
std::string StripXref(std::string_view text) {
    const auto isJunk = [](char c) { return c == ' ' || c == '@'; };
    while (!text.empty() && isJunk(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isJunk(text.back()))
        text.remove_suffix(1);
    return std::string(text);
}

GedcomReadOutcome ReadGedcomRecords(std::string_view text, const MessageTable &messages,
                                    GedcomRecords &records, GedcomGauge *gauge) {
    RecordReader reader(messages, records);
    GedcomLines lines(text);
    // stepsMade catches up to lines.count() / 128, so the gauge takes one step per 128 lines, and
    // cancellation is checked at each step before the line is handled.
    long long stepsMade = 0;
    std::string_view line;
    while (lines.next(line)) {
        if (gauge) {
            for (; stepsMade < lines.count() / 128; ++stepsMade) {
                gauge->step();
                if (gauge->cancelled())
                    return GedcomReadOutcome::Cancelled;
            }
        }
        // Any outcome other than Complete returns at once, leaving records with what was read,
        // pointers unresolved and "@@" not undone.
        if (const GedcomReadOutcome outcome = reader.line(line, lines.withTrailingBlanks());
            outcome != GedcomReadOutcome::Complete)
            return outcome;
    }
    resolveNotes(records);
    // Family texts hold no pointers; they only need "@@" undone.
    resolveFamilyTexts(records);
    return GedcomReadOutcome::Complete;
}

}  // namespace kinvarro
