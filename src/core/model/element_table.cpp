/*
 * Keeps the element table's parallel vectors (nodes, name extents, selection flags) in step
 * through each insertion, removal and reorder. Every change of index goes through renumberLinks,
 * so mother, father and partner links follow the elements they name. removeSelected compacts the
 * table in one pass, and restoreRemoved undoes it by mapping the survivors back to their old
 * places before merging the removed elements in. Each method that removes, reorders or changes the
 * selection clears the cached selection list, which selectedIndexes rebuilds on its next call.
 */
#include "model/element_table.h"

#include <algorithm>

namespace kinvarro {

template <typename NewIndex>
void ElementTable::renumberLinks(NewIndex newIndex) {
    for (tnode &node : nodes_) {
        node.motherIndex = newIndex(node.motherIndex);
        node.fatherIndex = newIndex(node.fatherIndex);
    }
    // A partner link is dropped once either of its persons maps to a negative index. A parent link
    // that maps to -1 stays -1 on the node.
    std::erase_if(partners_, [&](PartnerLink &link) {
        link.first = newIndex(link.first);
        link.second = newIndex(link.second);
        return link.first < 0 || link.second < 0;
    });
}

int ElementTable::append(tnode node) {
    nodes_.push_back(std::move(node));
    extents_.push_back({});
    selected_.push_back(0);
    // The cached selection list stays valid here because the new element is not selected.
    return NodeCount() - 1;
}

void ElementTable::remove(int d) {
    selectedListValid_ = false;
    nodes_.erase(nodes_.begin() + d);
    extents_.erase(extents_.begin() + d);
    selected_.erase(selected_.begin() + d);
    // Example with d 2: a link 2 becomes -1, 5 becomes 4, and 1 and -1 stay as they are.
    renumberLinks([d](std::int32_t link) { return link == d ? -1 : link > d ? link - 1 : link; });
}

int ElementTable::removeSelected() {
    selectedListValid_ = false;
    const int count = NodeCount();
    // Where each element ends up; -1 for the removed ones.
    std::vector<int> newIndex(std::size_t(count), -1);
    int kept = 0;
    for (int i = 0; i < count; ++i) {
        if (selected_[std::size_t(i)])
            continue;
        newIndex[std::size_t(i)] = kept;
        if (kept != i) {
            nodes_[std::size_t(kept)] = std::move(nodes_[std::size_t(i)]);
            extents_[std::size_t(kept)] = extents_[std::size_t(i)];
        }
        // A survivor is not selected, so writing 0 carries its flag along. Places past `kept` are
        // cut off below.
        selected_[std::size_t(kept)] = 0;
        ++kept;
    }
    nodes_.resize(std::size_t(kept));
    extents_.resize(std::size_t(kept));
    selected_.resize(std::size_t(kept));
    const int removed = count - kept;
    // Removing one at a time leaves negative links alone and moves links past
    // the end down once per removal.
    renumberLinks([&](std::int32_t link) {
        if (link < 0)
            return link;
        // Example: count 5 with 1 and 3 selected gives newIndex [0, -1, 1, -1, 2]. A link 4
        // becomes 2, 3 becomes -1, and 7 becomes 5.
        return link < count ? newIndex[std::size_t(link)] : link - removed;
    });
    return removed;
}

const std::vector<int> &ElementTable::selectedIndexes() const {
    // The list is rebuilt in one scan only after a change has cleared the flag. Between changes,
    // every call returns the same vector.
    if (!selectedListValid_) {
        selectedList_.clear();
        for (int i = 0; i < NodeCount(); ++i) {
            if (selected_[std::size_t(i)])
                selectedList_.push_back(i);
        }
        selectedListValid_ = true;
    }
    return selectedList_;
}

void ElementTable::moveToEnd(int a) {
    selectedListValid_ = false;
    const int last = NodeCount() - 1;
    // Example with four elements and a 1: the order becomes 0 2 3 1, so a link 1 becomes 3, 2
    // becomes 1 and 3 becomes 2.
    std::rotate(nodes_.begin() + a, nodes_.begin() + a + 1, nodes_.end());
    std::rotate(extents_.begin() + a, extents_.begin() + a + 1, extents_.end());
    std::rotate(selected_.begin() + a, selected_.begin() + a + 1, selected_.end());
    renumberLinks([a, last](std::int32_t link) {
        return link == a ? last : link > a ? link - 1 : link;
    });
}

void ElementTable::moveFromEnd(int a) {
    selectedListValid_ = false;
    const int last = NodeCount() - 1;
    std::rotate(nodes_.begin() + a, nodes_.begin() + last, nodes_.end());
    std::rotate(extents_.begin() + a, extents_.begin() + last, extents_.end());
    std::rotate(selected_.begin() + a, selected_.begin() + last, selected_.end());
    renumberLinks([a, last](std::int32_t link) {
        // This is the inverse map of moveToEnd. With a 1 and last 3, a link 3 goes back to 1, and
        // 1 and 2 move up to 2 and 3.
        return link == last ? a : link >= a && link < last ? link + 1 : link;
    });
}

void ElementTable::restoreRemoved(const std::vector<Removed> &removed,
                                  const std::vector<RemovedPartner> &partners) {
    if (removed.empty())
        return;
    selectedListValid_ = false;
    const int kept = NodeCount();
    const int total = kept + int(removed.size());
    // Where each element that stayed goes back to.
    std::vector<int> oldIndex(static_cast<std::size_t>(kept));
    // Example: total 5 with removed indexes 1 and 3 gives oldIndex [0, 2, 4]. This walk relies on
    // `removed` being in ascending index order.
    for (int i = 0, from = 0, next = 0; i < total; ++i) {
        if (std::size_t(next) < removed.size() && removed[std::size_t(next)].index == i)
            ++next;
        else
            oldIndex[std::size_t(from++)] = i;
    }
    // This runs before the merge, while nodes_ holds only the survivors. The restored elements'
    // links, already in the old numbering, are therefore not renumbered.
    renumberLinks([&](std::int32_t link) {
        return link >= 0 && link < kept ? oldIndex[std::size_t(link)] : link;
    });
    std::vector<tnode> nodes;
    std::vector<NameExtent> extents;
    std::vector<std::uint8_t> selected;
    nodes.reserve(std::size_t(total));
    extents.reserve(std::size_t(total));
    selected.reserve(std::size_t(total));
    std::size_t next = 0;
    std::size_t from = 0;
    for (int i = 0; i < total; ++i) {
        if (next < removed.size() && removed[next].index == i) {
            nodes.push_back(removed[next].node);
            extents.push_back(removed[next].extent);
            // Restored elements come back unselected; survivors keep their flags.
            selected.push_back(0);
            ++next;
        } else {
            nodes.push_back(std::move(nodes_[from]));
            extents.push_back(extents_[from]);
            selected.push_back(selected_[from]);
            ++from;
        }
    }
    nodes_ = std::move(nodes);
    extents_ = std::move(extents);
    selected_ = std::move(selected);
    for (const RemovedPartner &gone : partners) {
        // Links are inserted in ascending position order, each after the earlier ones, so each
        // lands at its old place. A position past the end is clamped to an append. Links inserted
        // here keep their pre-removal indexes untouched.
        const auto at = std::min(std::size_t(gone.position), partners_.size());
        partners_.insert(partners_.begin() + std::ptrdiff_t(at), gone.link);
    }
}

bool ElementTable::addPartner(PartnerLink link) {
    const auto person = [this](int i) {
        return isValidIndex(i) && nodes_[std::size_t(i)].isPerson();
    };
    // Self-links are refused, as are links to a non-person or to an index outside the table.
    if (!person(link.first) || !person(link.second) || link.first == link.second)
        return false;
    partners_.push_back(std::move(link));
    return true;
}

std::vector<int> ElementTable::partnersOf(int person) const {
    std::vector<int> links;
    for (int k = 0; k < int(partners_.size()); ++k) {
        if (partners_[std::size_t(k)].joins(person))
            links.push_back(k);
    }
    // The sort is stable, so links with an equal order for `person` keep their order in
    // partners().
    std::stable_sort(links.begin(), links.end(), [&](int a, int b) {
        return partners_[std::size_t(a)].orderFor(person) <
               partners_[std::size_t(b)].orderFor(person);
    });
    return links;
}

void ElementTable::clear() {
    selectedListValid_ = false;
    nodes_.clear();
    extents_.clear();
    selected_.clear();
    // Partner links are cleared as well, since their indexes would name no element.
    partners_.clear();
}

void ElementTable::clearSelection() {
    selectedListValid_ = false;
    std::fill(selected_.begin(), selected_.end(), 0);
}

// Only the per-element vectors are reserved; partner links grow on their own.
void ElementTable::reserve(int count) {
    nodes_.reserve(std::size_t(count));
    extents_.reserve(std::size_t(count));
    selected_.reserve(std::size_t(count));
}

}  // namespace kinvarro
