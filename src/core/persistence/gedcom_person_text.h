#pragma once

#include <optional>
#include <string>
#include <vector>

#include "markup/plain_text_lines.h"

namespace kinvarro {

class MessageTable;

/// One event line the import wrote into a description, as GEDCOM again.
struct GedcomEventLine {
    const char *tag;  ///< "BIRT", "DEAT", "BAPM" or "ENDL"
    bool isPlace;     ///< PLAC, else DATE
    std::string value;
};

/// A person's texts taken apart into what GEDCOM keeps in structures of its
/// own, so that an exported import comes back as it was.
struct GedcomPersonText {
    /// The NAME value when the description starts with a full-name line.
    std::optional<std::string> name;
    PlainTextLines note;  ///< what stays the note; no lines for none
    std::vector<GedcomEventLine> events;
};

/// The labels the import writes before event dates and places, in the
/// interface language and in the built-in one, prepared once for an export.
class GedcomEventLabels {
  public:
    explicit GedcomEventLabels(const MessageTable &messages);
    /// The event of a line "<label>: <value>", if it is one.
    std::optional<GedcomEventLine> match(const std::string &line) const;

  private:
    struct Label {
        std::string prefix;  ///< "<label>: "
        const char *tag;
        bool isPlace;
    };
    std::vector<Label> labels_;
};

/// A GEDCOM name as the chart holds it: the box and the full-name line that
/// heads the description (none for a name without "/").
struct ChartName {
    std::string box;
    std::optional<std::string> fullNameLine;
};

/// The box is the given name before the first "/", or the whole name when
/// that is blank; the full-name line is the name without its slashes, unless
/// that would lose where the surname ends (text after it, or no given name):
/// then the line keeps the name as written.
ChartName ChartNameOf(const std::string &gedcomName);

/// Splits a person's description (its plain lines) as the import built it:
/// a full-name line followed by an empty line gives the NAME, also after the
/// given part of the box was changed with its number of words and first word
/// kept; the labelled date and place lines at its end give the events.
GedcomPersonText SplitPersonText(const std::string &name, PlainTextLines lines,
                                 const GedcomEventLabels &labels);

}  // namespace kinvarro
