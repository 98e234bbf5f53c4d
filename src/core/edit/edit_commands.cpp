/*
 * Implements the undo steps that DocumentSession pushes. Each constructor captures what it needs
 * from the document at that moment, such as the old link, the old settings or the removed records,
 * so a command must be built before its change is made. Redo and undo then switch the document's
 * element table, settings or information text between the captured states. Moves from one gesture
 * merge into a single step, and steps that follow the disk change the elements only when the disk
 * step succeeds.
 */
#include "edit/edit_commands.h"

#include <QTextDocument>
#include <algorithm>
#include <unordered_map>

#include "model/document.h"

namespace kinvarro {

BringToFrontCommand::BringToFrontCommand(Document &doc, int index, const QString &text)
    : QUndoCommand(text), doc_(doc), index_(index) {}

void BringToFrontCommand::redo() {
    doc_.NodeTable.moveToEnd(index_);
}

void BringToFrontCommand::undo() {
    doc_.NodeTable.moveFromEnd(index_);
}

MoveElementsCommand::MoveElementsCommand(Document &doc, std::vector<Move> moves, int gesture,
                                         const QString &text)
    : QUndoCommand(text), doc_(doc), moves_(std::move(moves)), gesture_(gesture) {}

void MoveElementsCommand::redo() {
    for (const Move &m : moves_) {
        // Indexes are used unchecked and must be valid in the table as it is when the step runs.
        tnode &node = doc_.NodeTable[m.index];
        node.x = m.newX;
        node.y = m.newY;
    }
}

void MoveElementsCommand::undo() {
    for (const Move &m : moves_) {
        tnode &node = doc_.NodeTable[m.index];
        node.x = m.oldX;
        node.y = m.oldY;
    }
}

// The static_cast relies on QUndoStack merging only commands with the same id(), which is 1 here.
// Each element keeps its first old position and takes the latest new one. For example, element 3
// moved from 0 to 5 and then from 5 to 9 becomes one move from 0 to 9. Elements new to the drag
// are appended. A command from another gesture stays a separate step.
bool MoveElementsCommand::mergeWith(const QUndoCommand *other) {
    const auto *next = static_cast<const MoveElementsCommand *>(other);
    if (next->gesture_ != gesture_)
        return false;
    // A drag moves the same elements at every step: look them up once per merge.
    std::unordered_map<int, std::size_t> at;
    at.reserve(moves_.size());
    for (std::size_t k = 0; k < moves_.size(); ++k)
        at.emplace(moves_[k].index, k);
    for (const Move &m : next->moves_) {
        if (auto found = at.find(m.index); found != at.end()) {
            moves_[found->second].newX = m.newX;
            moves_[found->second].newY = m.newY;
        } else {
            at.emplace(m.index, moves_.size());
            moves_.push_back(m);
        }
    }
    return true;
}

SetParentLinkCommand::SetParentLinkCommand(Document &doc, int index, bool father, int link,
                                           const QString &text)
    : QUndoCommand(text),
      doc_(doc),
      index_(index),
      father_(father),
      old_(father ? doc.NodeTable[index].fatherIndex : doc.NodeTable[index].motherIndex),
      new_(link) {}

void SetParentLinkCommand::set(std::int32_t link) {
    tnode &node = doc_.NodeTable[index_];
    (father_ ? node.fatherIndex : node.motherIndex) = link;
}

void SetParentLinkCommand::redo() {
    set(new_);
}

void SetParentLinkCommand::undo() {
    set(old_);
}

ReplaceElementsCommand::ReplaceElementsCommand(Document &doc, std::vector<Change> changes,
                                               const QString &text)
    : QUndoCommand(text), doc_(doc), changes_(std::move(changes)) {}

void ReplaceElementsCommand::redo() {
    for (const Change &c : changes_) {
        doc_.NodeTable[c.index] = c.after;
        // The name is measured anew after each replacement, while undo restores the stored extent
        // instead of measuring again.
        doc_.MeasureEditedName(c.index);
    }
}

void ReplaceElementsCommand::undo() {
    // Going backwards means that, when an index appears twice, the earliest change's `before` is
    // written last and the original record comes back.
    for (auto c = changes_.rbegin(); c != changes_.rend(); ++c) {
        doc_.NodeTable[c->index] = c->before;
        doc_.NodeTable.nameExtent(c->index) = c->beforeExtent;
    }
}

FollowDiskCommand::FollowDiskCommand(Document &doc,
                                     std::vector<ReplaceElementsCommand::Change> changes,
                                     DiskStep disk, const QString &text)
    : QUndoCommand(text), elements_(doc, std::move(changes), text), disk_(std::move(disk)) {}

// The first redo, run on push, finds diskDone_ true and only applies the elements, because the
// disk change is already made. Every later redo must redo the disk step first. When that fails,
// applied_ stays false, so the elements keep naming what the disk holds.
void FollowDiskCommand::redo() {
    if (applied_)
        return;
    if (!diskDone_ && !disk_(true))
        return;
    diskDone_ = false;
    elements_.redo();
    applied_ = true;
}

void FollowDiskCommand::undo() {
    // When taking back the disk change fails, the elements stay as they are and applied_ stays
    // true, so a later redo does nothing.
    if (!applied_ || !disk_(false))
        return;
    elements_.undo();
    applied_ = false;
}

AddElementCommand::AddElementCommand(Document &doc, tnode node, const QString &text)
    : QUndoCommand(text), doc_(doc), node_(std::move(node)) {}

void AddElementCommand::redo() {
    // append() returns the new element's index, which is used to measure its name.
    const int index = doc_.NodeTable.append(node_);
    doc_.MeasureNameExtent(index);
}

void AddElementCommand::undo() {
    // Nothing links to the last element while it is the newest one: every
    // later link change was undone before this.
    doc_.NodeTable.remove(doc_.NodeTable.NodeCount() - 1);
}

DeleteElementsCommand::DeleteElementsCommand(Document &doc, std::vector<int> indexes,
                                             const QString &text)
    : QUndoCommand(text), doc_(doc) {
    // Sorting and removing duplicates record each element once and in ascending order. Every index
    // must lie within the table, and every link of 0 or more must be below the element count, or
    // `gone` is read out of range.
    std::sort(indexes.begin(), indexes.end());
    indexes.erase(std::unique(indexes.begin(), indexes.end()), indexes.end());
    std::vector<std::uint8_t> gone(std::size_t(doc.NodeTable.NodeCount()), 0);
    for (int i : indexes) {
        gone[std::size_t(i)] = 1;
        removed_.push_back({i, doc.NodeTable[i], doc.NodeTable.nameExtent(i)});
    }
    auto cut = [&](std::int32_t link) { return link >= 0 && gone[std::size_t(link)]; };
    // Only surviving elements whose father or mother pointed at a deleted one are recorded. Their
    // indexes are those before the delete.
    for (int i = 0; i < doc.NodeTable.NodeCount(); ++i) {
        const tnode &node = doc.NodeTable[i];
        if (!gone[std::size_t(i)] && (cut(node.fatherIndex) || cut(node.motherIndex)))
            cutLinks_.push_back({i, node.fatherIndex, node.motherIndex});
    }
    const std::vector<PartnerLink> &partners = doc.NodeTable.partners();
    // Each partner link that touches a deleted element is stored with its position in the partner
    // list.
    for (int k = 0; k < int(partners.size()); ++k) {
        const PartnerLink &link = partners[std::size_t(k)];
        if (cut(link.first) || cut(link.second))
            removedPartners_.push_back({k, link});
    }
}

void DeleteElementsCommand::redo() {
    ElementTable &table = doc_.NodeTable;
    // The table's selection is replaced by exactly the recorded elements, so a delete also leaves
    // nothing else selected.
    table.clearSelection();
    for (const ElementTable::Removed &r : removed_)
        table.setSelected(r.index, true);
    table.removeSelected();
}

void DeleteElementsCommand::undo() {
    ElementTable &table = doc_.NodeTable;
    // The cut links hold pre-delete indexes, so they are written back only after the removed
    // elements and partner links are restored.
    table.restoreRemoved(removed_, removedPartners_);
    for (const CutLink &link : cutLinks_) {
        table[link.index].fatherIndex = link.father;
        table[link.index].motherIndex = link.mother;
    }
}

// before_ is the settings at construction, so the command must be built while the document still
// holds them.
SettingsCommand::SettingsCommand(Document &doc, DocumentSettings after, const QString &text)
    : QUndoCommand(text), doc_(doc), before_(doc.settings), after_(std::move(after)) {}

// The scale is the user's view: an edit of the settings never zooms.
void SettingsCommand::apply(const DocumentSettings &settings) {
    // Names are measured again only when the chart font differs, because their extents depend on
    // it.
    const bool fontChanged = !(settings.chartFont == doc_.settings.chartFont);
    const float scale = doc_.settings.scale;
    doc_.settings = settings;
    doc_.settings.scale = scale;
    if (fontChanged)
        doc_.MeasureAllNames();
}

void SettingsCommand::redo() {
    apply(after_);
}

void SettingsCommand::undo() {
    apply(before_);
}

InfoTextCommand::InfoTextCommand(Document &doc, const QTextDocument &after, const QString &text)
    : QUndoCommand(text), doc_(doc), other_(after.clone()) {}

InfoTextCommand::~InfoTextCommand() = default;

// Redo and undo do the same swap: other_ always holds the text not shown. This works because
// QUndoStack alternates redo and undo.
void InfoTextCommand::redo() {
    doc_.swapInfo(other_);
}

void InfoTextCommand::undo() {
    doc_.swapInfo(other_);
}

}  // namespace kinvarro
