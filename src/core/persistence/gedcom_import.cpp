/*
 * Turns a GEDCOM file, or its bytes, into a new chart that replaces the open document.
 * ImportGedcom checks and reads the file and hands the bytes to ImportGedcomData. ImportGedcomData
 * decodes the text, reads the records, links parents and partners, builds one element per used
 * individual, places the generations and snaps each element to the grid. All of this happens on a
 * separate Document, and the open document is only read until adoptLoaded, so any failure or
 * cancel before that leaves it as it was. GedcomReportText and ReadGedcom turn a failure, or a
 * report of what was lost, into a message.
 */
#include "persistence/gedcom_import.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <chrono>
#include <limits>
#include <random>
#include <unordered_set>

#include "common/regular_file.h"
#include "markup/markup_reader.h"
#include "markup/rich_text_document.h"
#include "media/media_paths.h"
#include "model/document.h"
#include "persistence/gedcom_decoding.h"
#include "persistence/gedcom_gauge.h"
#include "persistence/gedcom_linking.h"
#include "persistence/gedcom_person_text.h"
#include "persistence/gedcom_placement.h"
#include "persistence/gedcom_reader.h"
#include "render/view_geometry.h"
#include "text/ascii_upper.h"
#include "text/doc_text.h"

namespace kinvarro {
namespace {

// Files below this size are refused unless they start like GEDCOM.
constexpr qint64 kSmallestGedcomFile = 1280;
// Far above real GEDCOM files; keeps a wrong file from exhausting memory.
constexpr qint64 kLargestGedcomFile = qint64(256) << 20;

// Builds a failure that carries a message to show; cancellations are built directly with their
// fourth field set, so that ReadGedcom stays silent for them.
GedcomImportFailure failure(MessageIcon icon, const QString &caption, const QString &text) {
    return GedcomImportFailure{icon, caption, text};
}

// A small file is still GEDCOM when its first line, trimmed, is "0 HEAD".
bool startsWithHeader(const std::string &text) {
    // Only the first line counts, cut at the first CR or LF. Leading blanks and tabs and trailing
    // blanks are dropped, and case is ignored, so "  0 head" passes while "0 HEADER" does not.
    std::string_view first(text);
    first = first.substr(0, first.find_first_of("\r\n"));
    while (!first.empty() && (first.front() == ' ' || first.front() == '\t'))
        first.remove_prefix(1);
    while (!first.empty() && first.back() == ' ')
        first.remove_suffix(1);
    return UpperAscii(first) == "0 HEAD";
}

// Ids drawn at random, unique among the new elements.
class IdDraw {
  public:
    // Seeds from the random device mixed with the clock, so two imports are unlikely to draw the
    // same sequence.
    IdDraw()
        : generator_(std::uint32_t(std::random_device{}()) ^
                     std::uint32_t(std::chrono::steady_clock::now().time_since_epoch().count())) {}
    // Draws from 0 to 0x7FFFFFFE and draws again whenever the value was already handed out by this
    // object; uniqueness holds only within one IdDraw, which is why the import uses a single one
    // for all new elements.
    std::int32_t next() {
        std::uniform_int_distribution<std::int32_t> draw(0, 0x7FFFFFFE);
        for (;;) {
            const std::int32_t candidate = draw(generator_);
            if (taken_.insert(candidate).second)
                return candidate;
        }
    }

  private:
    std::mt19937 generator_;
    // Every id returned so far; it grows by one entry per call.
    std::unordered_set<std::int32_t> taken_;
};

// A relative path in a GEDCOM file names a file beside it; the chart has no
// folder yet, so the entry becomes the full path.
std::string mediaEntry(const std::string &path, const QString &gedcomFolder) {
    QString file = fromDocText(path);
    // Paths that IsWindowsMediaPath accepts are kept exactly as written, before any separator is
    // changed.
    if (IsWindowsMediaPath(file))
        return path;
    // Backslashes become slashes so that the absolute-path test and the join below see Qt's
    // separator.
    file.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // Without a folder, or for an absolute path or a media address, the entry keeps its original
    // text, backslashes included.
    if (gedcomFolder.isEmpty() || QDir::isAbsolutePath(file) || IsMediaAddress(file))
        return path;
    // For example, "photos\a.jpg" beside "/home/t" gives "/home/t/photos/a.jpg"; cleanPath folds
    // "..", so "../a.jpg" gives "/home/a.jpg".
    return toDocText(QDir::cleanPath(QDir(gedcomFolder).absoluteFilePath(file)));
}

// Builds the element for individual `index` from parent indices that are already resolved; the x
// and y set here are provisional, because the import overwrites both after placement.
tnode personFor(const GedcomIndividual &person, int father, int mother, int index, IdDraw &ids,
                const QString &gedcomFolder) {
    tnode node;
    node.id = ids.next();
    node.kind = kPerson;
    node.sex = person.sex;
    node.fatherIndex = father;
    node.motherIndex = mother;
    node.x = 0;
    node.y = 50 * index;
    // The box shows the given name, the description begins with the full name.
    const ChartName name = ChartNameOf(person.name);
    node.name = name.box;
    // The description takes the layout that SplitPersonText looks for: the full-name line, an
    // empty line, then the note. Without a full-name line it is the note alone.
    node.description =
        name.fullNameLine ? *name.fullNameLine + "\r\n\r\n" + person.note : person.note;
    for (const std::string &path : person.media) {
        // Media past kMaxMedia are dropped and are not counted in the report.
        if (node.media.size() >= std::size_t(kMaxMedia))
            break;
        node.media.push_back(mediaEntry(path, gedcomFolder));
    }
    return node;
}

void setInformation(Document &fresh, const std::string &headerNote) {
    RichTextDocument rich(fresh.info());
    MarkupToRichText(headerNote, rich);
}

// Placement works in 64-bit values; a position beyond the 32-bit range is pinned to the nearest
// end, so 3000000000 becomes 2147483647.
std::int32_t clampToInt32(std::int64_t value) {
    return std::int32_t(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                 std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

// Checks the path and reads the whole file, then passes the bytes and the file's absolute folder
// to ImportGedcomData, which resolves relative media paths against that folder.
std::optional<GedcomImportFailure> ImportGedcom(const QString &path, Document &doc,
                                                ProgressDisplay *progress,
                                                GedcomImportReport *report) {
    const MessageTable &m = doc.messages();
    const QFileInfo info(path);
    if (!info.exists()) {
        // A file that is not found gets a different message when NameLostInDecoding reports that
        // its name was lost.
        const Msg why = NameLostInDecoding(path) ? Msg::mNameNotUtf8 : Msg::mFileNotFound;
        return failure(MessageIcon::Error, m.text(Msg::mError), m.text(why));
    }
    QFile file;
    QString why;
    if (!OpenRegularFile(path, file, m, why)) {
        return failure(MessageIcon::Error, m.text(Msg::mError),
                       m.text(Msg::mCannotReadFile) + QStringLiteral(": ") + why);
    }
    // Checked before reading, so that a huge file is not loaded first.
    if (file.size() > kLargestGedcomFile)
        return failure(MessageIcon::Error, m.text(Msg::mKinvarro), m.text(Msg::mWrongFileSize));
    const QByteArray bytes = file.readAll();
    // readAll returns no failure of its own, so the device's error state is checked after it.
    if (file.error() != QFileDevice::NoError) {
        return failure(MessageIcon::Error, m.text(Msg::mError),
                       m.text(Msg::mCannotReadFile) + QStringLiteral(": ") + file.errorString());
    }
    file.close();
    return ImportGedcomData(bytes, doc, progress, report, info.absolutePath());
}

std::optional<GedcomImportFailure> ImportGedcomData(const QByteArray &bytes, Document &doc,
                                                    ProgressDisplay *progress,
                                                    GedcomImportReport *report,
                                                    const QString &gedcomFolder) {
    const MessageTable &m = doc.messages();
    // Repeated here for callers that pass bytes directly and so skip ImportGedcom's size check.
    if (bytes.size() > kLargestGedcomFile)
        return failure(MessageIcon::Error, m.text(Msg::mKinvarro), m.text(Msg::mWrongFileSize));
    const GedcomText text = decodeGedcomFile(bytes);
    // The size is that of the raw bytes, while the header test runs on the decoded text.
    if (bytes.size() < kSmallestGedcomFile && !startsWithHeader(text.text))
        return failure(MessageIcon::Error, m.text(Msg::mKinvarro), m.text(Msg::mWrongFileSize));

    GedcomGauge gauge(progress, &m);
    // The gauge runs from 0 to 10000 for each phase and is shown again when linking starts.
    gauge.show(m.text(Msg::mReadingGedcom), 0, 10000);
    GedcomRecords records;
    switch (ReadGedcomRecords(text.text, m, records, &gauge)) {
        case GedcomReadOutcome::TooManyIndividuals:
            return failure(MessageIcon::None, m.text(Msg::mNotEnoughResources),
                           m.text(Msg::mTooManyIndi));
        case GedcomReadOutcome::Cancelled:
            // A cancel returns a failure with no message and the cancelled flag set, and
            // ReadGedcom shows nothing for it.
            return GedcomImportFailure{MessageIcon::None, {}, {}, true};
        case GedcomReadOutcome::Complete:
            break;
    }
    // Records without any individual give nothing to chart, so the import stops here with a
    // warning.
    if (records.individuals.empty())
        return failure(MessageIcon::Warning, m.text(Msg::mKinvarro), m.text(Msg::mNoIndividuals));

    Document fresh;
    fresh.setMessages(&doc.messages());
    fresh.settings = doc.settings;  // the reset keeps the picture and the font's character set
    fresh.ResetSettings();
    // Set after ResetSettings so that the reset cannot undo it; AlignToGrid below runs on these
    // settings.
    fresh.settings.alignToGrid = true;
    setInformation(fresh, records.headerNote);

    // Individuals past kMaxNodes are left out; with a limit of 10 and 12 individuals in the file,
    // the last 2 are dropped and counted in the report.
    const int used = int(std::min<std::size_t>(records.individuals.size(), kMaxNodes));
    gauge.show(m.text(Msg::mLinkingGedcom), 0, 10000);
    const ParentLinks links = LinkParents(records, used, &gauge);
    // On cancel, linking stops early with partial links, so the result is discarded here.
    if (gauge.cancelled())
        return GedcomImportFailure{MessageIcon::None, {}, {}, true};
    // The only place the import fills the new table.
    IdDraw ids;
    fresh.NodeTable.reserve(used);
    for (int i = 0; i < used; ++i) {
        // Element i is individual i, so the parent indices from LinkParents address NodeTable
        // directly.
        fresh.NodeTable.append(personFor(records.individuals[std::size_t(i)],
                                         links.father[std::size_t(i)], links.mother[std::size_t(i)],
                                         i, ids, gedcomFolder));
    }
    // Partner links use the same element indices.
    for (PartnerLink &link : LinkPartners(records, used))
        fresh.NodeTable.addPartner(std::move(link));
    // Names are measured first because placement takes each element's name width.
    fresh.MeasureAllNames();

    std::vector<PlacementElement> elements(static_cast<std::size_t>(used));
    for (int i = 0; i < used; ++i) {
        // A negative width counts as 0.
        elements[std::size_t(i)] = {links.father[std::size_t(i)], links.mother[std::size_t(i)],
                                    std::max(0, fresh.NodeTable.nameExtent(i).width)};
    }
    const PlacementResult placed = PlaceGenerations(elements, &gauge);
    if (gauge.cancelled())
        return GedcomImportFailure{MessageIcon::None, {}, {}, true};
    // The one place the import moves the new elements.
    for (int i = 0; i < used; ++i) {
        fresh.NodeTable[i].x = clampToInt32(placed.x[std::size_t(i)]);
        fresh.NodeTable[i].y = clampToInt32(placed.y[std::size_t(i)]);
        // Each element snaps to the grid right after its placed position is stored.
        AlignToGrid(fresh, i);
    }

    // The open document changes only here, after every failure and cancel return above.
    doc.adoptLoaded(fresh);
    doc.MarkModified();
    if (report) {
        report->replacedCharacters = text.replaced;
        // Only individuals beyond the kMaxNodes limit count as dropped.
        report->droppedIndividuals = int(records.individuals.size()) - used;
        report->ownAncestors = placed.ownAncestors;
        // Adds the reader's undefined records to the distinct family pointers that name no
        // individual.
        report->undefinedPointers = records.undefinedRecords + links.undefinedPersons;
        report->controlCharacters = text.controls;
        report->droppedFamilies = records.droppedFamilies;
        // A code page is named only when decoding guessed it; any guessed encoding other than
        // Windows-1252 is reported as Windows-1251.
        if (text.guessedCodePage) {
            report->guessedCodePage = text.encoding == GedcomEncoding::Windows1252
                                          ? QStringLiteral("Windows-1252")
                                          : QStringLiteral("Windows-1251");
        }
    }
    return std::nullopt;
}

// Returns an empty text when nothing was lost. Otherwise it gives a heading, one line per non-zero
// count with the count put into its message through arg, and then the guessed code page if there
// is one.
QString GedcomReportText(const MessageTable &messages, const GedcomImportReport &report) {
    if (report.lostNothing())
        return {};
    QString text = messages.text(Msg::mImportChanged);
    auto line = [&](Msg key, long long count) {
        if (count > 0)
            text += QStringLiteral("\n") + messages.text(key).arg(count);
    };
    line(Msg::mReplacedCharacters, report.replacedCharacters);
    line(Msg::mDroppedIndividuals, report.droppedIndividuals);
    line(Msg::mDroppedFamilies, report.droppedFamilies);
    line(Msg::mOwnAncestors, report.ownAncestors);
    line(Msg::mUndefinedPointers, report.undefinedPointers);
    line(Msg::mControlCharacters, report.controlCharacters);
    if (!report.guessedCodePage.isEmpty())
        text +=
            QStringLiteral("\n") + messages.text(Msg::mGuessedCodePage).arg(report.guessedCodePage);
    return text;
}

bool ReadGedcom(const QString &path, Document &doc, Prompts &prompts, ProgressDisplay *progress) {
    GedcomImportReport report;
    if (const auto failed = ImportGedcom(path, doc, progress, &report)) {
        // A cancelled import returns false without a message; any other failure is shown before
        // returning false.
        if (!failed->cancelled)
            prompts.tell(failed->icon, failed->caption, failed->text);
        return false;
    }
    // A successful import that lost something still returns true, after a warning that lists the
    // losses.
    if (const QString text = GedcomReportText(doc.messages(), report); !text.isEmpty())
        prompts.tell(MessageIcon::Warning, doc.messages().text(Msg::mKinvarro), text);
    return true;
}

}  // namespace kinvarro
