// The parts after a chart's media lists, fuzzed behind a fixed chart of five
// elements: what the reader accepts writes, reads back with the same partner
// links, and writes again to the same bytes.
#include <cstdint>

#include "fuzz_support.h"
#include "model/document.h"
#include "persistence/native_format.h"

using namespace kinvarro;

namespace {

// The chart's file up to its parts: four persons and a historical event.
const QByteArray &chartBeforeParts() {
    static const QByteArray prefix = [] {
        Document doc;
        for (int i = 0; i < 5; ++i) {
            tnode node;
            node.id = 0x100 + i;
            node.name = "P" + std::to_string(i);
            node.sex = std::uint8_t(i % 3);
            node.kind = i == 4 ? kHistoricalEvent : kPerson;
            node.media = {"m" + std::to_string(i) + ".jpg"};
            doc.NodeTable.append(node);
        }
        PartnerLink link;
        link.first = 0;
        link.second = 1;
        doc.NodeTable.addPartner(link);
        QByteArray bytes;
        if (!writeNativeDocument(doc, bytes).ok())
            fuzz::Broken("the fixed chart does not write");
        return bytes.left(bytes.indexOf(QByteArray(kPartnerPartTag.data(), 4)));
    }();
    return prefix;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv) {
    fuzz::StartApplication(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    Document doc;
    if (!readNativeDocument(chartBeforeParts() + fuzz::Bytes(data, size), doc).ok())
        return 0;
    QByteArray written;
    if (!writeNativeDocument(doc, written).ok())
        fuzz::Broken("an accepted chart does not write");
    Document reread;
    if (!readNativeDocument(written, reread).ok())
        fuzz::Broken("a written chart does not read back");
    if (reread.NodeTable.partners() != doc.NodeTable.partners())
        fuzz::Broken("partner links change on the way through the file");
    QByteArray again;
    if (!writeNativeDocument(reread, again).ok() || again != written)
        fuzz::Broken("a chart read back writes otherwise");
    return 0;
}
