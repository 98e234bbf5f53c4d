#pragma once

#include <cstdint>
#include <string>

namespace kinvarro {

/// A couple: two persons of the chart, of any sexes, joined as partners.
/// Texts are document text (UTF-8), kept as a GEDCOM file gives them.
struct PartnerLink {
    std::int32_t first = -1;   ///< element index
    std::int32_t second = -1;  ///< element index
    /// The link's place among the partners of `first` and of `second`: a
    /// smaller value comes earlier; equal values keep the table's order.
    std::int32_t firstOrder = 0;
    std::int32_t secondOrder = 0;
    std::string marriageDate;
    std::string marriagePlace;
    std::string endDate;  ///< of the divorce
    std::string endPlace;
    bool ended = false;

    bool joins(int person) const { return first == person || second == person; }
    /// The place among `person`'s partners; `person` is one of the two.
    std::int32_t orderFor(int person) const { return person == first ? firstOrder : secondOrder; }
    /// The other partner of `person`.
    int partnerOf(int person) const { return person == first ? second : first; }
    bool operator==(const PartnerLink &) const = default;
};

}  // namespace kinvarro
