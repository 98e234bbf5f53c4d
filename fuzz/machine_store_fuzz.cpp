// Any bytes as the per-machine store: every value reads within its bounds, and
// values written read back unchanged.
#include <cstdint>

#include "fuzz_support.h"
#include "persistence/autosaver.h"
#include "settings/machine_store.h"

using namespace kinvarro;

// Runs once before any input. It points the per-user config location at a scratch folder, so the
// store file this target overwrites lies inside that folder. It also clears
// KINVARRO_AUTOSAVE_SECONDS before the application starts, so no value from the caller's
// environment takes part in a run.
extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv) {
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(fuzz::Scratch().path()));
    qunsetenv("KINVARRO_AUTOSAVE_SECONDS");
    fuzz::StartApplication(argc, argv);
    return 0;
}

namespace {

// The window placement is stored only as a whole; a part missing reads as unset.
void checkPlacement(MachineStore &store) {
    const StoredPlacement placement = store.placement();
    // A placement with any of its four parts missing reads as unset, so there is nothing to write
    // back and compare.
    if (!placement.x || !placement.y || !placement.width || !placement.height)
        return;
    // Writes back exactly what was read; the reread must match part for part, including which
    // parts are set.
    store.setPlacement(*placement.x, *placement.y, *placement.width, *placement.height);
    const StoredPlacement again = store.placement();
    if (again.x != placement.x || again.y != placement.y || again.width != placement.width ||
        again.height != placement.height)
        fuzz::Broken("the window placement reads back otherwise");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    MachineStore store;
    // The store's folder may not exist yet in the scratch config, so it is created first. The
    // input then replaces the whole file, and the truncation keeps no tail of an earlier, longer
    // input.
    QDir().mkpath(QFileInfo(store.filePath()).path());
    QFile file(store.filePath());
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        fuzz::Broken("cannot write the store");
    file.write(fuzz::Bytes(data, size));
    file.close();

    // Every reader runs on the fuzzed file. Each history entry must be at most kMaxHistoryLength
    // characters, and the effective autosave interval must lie between 0 and 86400 seconds, one
    // day.
    const auto history = store.history();
    for (const QString &path : history) {
        if (path.size() > MachineStore::kMaxHistoryLength)
            fuzz::Broken("a recent file is longer than the limit");
    }
    const int interval = autosaveIntervalSeconds(store.autosaveSeconds());
    if (interval < 0 || interval > 24 * 60 * 60)
        fuzz::Broken("the autosave interval is out of its range");
    const QString language = store.language();
    const QString folder = store.lastFolder();
    const bool arrange = store.arrangeImports();
    (void)store.ansiGedcomWarned();
    checkPlacement(store);

    // Each value read from arbitrary bytes is written back and read again; it must come back
    // equal, so the writers store everything the readers can yield.
    store.setHistory(history);
    store.setLastFolder(folder);
    store.setLanguage(language);
    store.setArrangeImports(arrange);
    if (store.history() != history || store.lastFolder() != folder ||
        store.language() != language || store.arrangeImports() != arrange)
        fuzz::Broken("stored values read back otherwise");
    // Whatever the file held before, setting the warned flag must make it read true afterwards.
    store.setAnsiGedcomWarned();
    if (!store.ansiGedcomWarned())
        fuzz::Broken("the GEDCOM warning is asked for again");
    return 0;
}
