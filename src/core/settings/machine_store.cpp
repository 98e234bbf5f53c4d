/*
 * Stores per-machine values as top-level keys of one INI-format file read through QSettings. Each
 * accessor makes its own QSettings on filePath_, reads or writes its keys, and lets the object
 * write back when it goes out of scope. Missing or non-numeric integers fall back to each getter's
 * own default through readInt.
 */
#include "settings/machine_store.h"

#include <QSettings>
#include <QStandardPaths>

namespace kinvarro {
namespace {

// Absent and unconvertible values both give nullopt, so a damaged value acts like one never
// stored.
std::optional<int> readInt(const QSettings &settings, const QString &name) {
    if (!settings.contains(name))
        return std::nullopt;
    bool ok = false;
    const int value = settings.value(name).toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

QString historyName(int index) {
    // Index 0 gives "History1", matching the one-based key names.
    return QStringLiteral("History%1").arg(index + 1);
}

}  // namespace

// The directory is looked up once, here, so a later change to the environment does not move the
// store.
MachineStore::MachineStore()
    : filePath_(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                QLatin1String("/kinvarro/kinvarro.conf")) {}

QString MachineStore::language() const {
    const QSettings settings(filePath_, QSettings::IniFormat);
    return settings.value(QStringLiteral("Language")).toString();
}

void MachineStore::setLanguage(const QString &language) {
    QSettings settings(filePath_, QSettings::IniFormat);
    settings.setValue(QStringLiteral("Language"), language);
}

StoredPlacement MachineStore::placement() const {
    const QSettings settings(filePath_, QSettings::IniFormat);
    // Each of the four values is optional on its own, so a half-stored placement shows which parts
    // are missing.
    return StoredPlacement{
        readInt(settings, QStringLiteral("X")), readInt(settings, QStringLiteral("Y")),
        readInt(settings, QStringLiteral("dX")), readInt(settings, QStringLiteral("dY"))};
}

void MachineStore::setPlacement(int x, int y, int width, int height) {
    QSettings settings(filePath_, QSettings::IniFormat);
    settings.setValue(QStringLiteral("X"), x);
    settings.setValue(QStringLiteral("Y"), y);
    settings.setValue(QStringLiteral("dX"), width);
    settings.setValue(QStringLiteral("dY"), height);
}

std::array<QString, MachineStore::kHistorySize> MachineStore::history() const {
    const QSettings settings(filePath_, QSettings::IniFormat);
    std::array<QString, kHistorySize> paths;
    for (int i = 0; i < kHistorySize; ++i)
        paths[std::size_t(i)] = settings.value(historyName(i)).toString().left(kMaxHistoryLength);
    return paths;
}

void MachineStore::setHistory(const std::array<QString, kHistorySize> &paths) {
    QSettings settings(filePath_, QSettings::IniFormat);
    // Old keys are removed before all five are set, even the empty ones.
    for (int i = 0; i < kHistorySize; ++i)
        settings.remove(historyName(i));
    for (int i = 0; i < kHistorySize; ++i)
        settings.setValue(historyName(i), paths[std::size_t(i)]);
}

QString MachineStore::lastFolder() const {
    const QSettings settings(filePath_, QSettings::IniFormat);
    return settings.value(QStringLiteral("LastFolder")).toString().left(kMaxHistoryLength);
}

void MachineStore::setLastFolder(const QString &folder) {
    QSettings settings(filePath_, QSettings::IniFormat);
    settings.setValue(QStringLiteral("LastFolder"), folder);
}

bool MachineStore::arrangeImports() const {
    const QSettings settings(filePath_, QSettings::IniFormat);
    // Defaults to 1 when never stored, and any nonzero value means true.
    return readInt(settings, QStringLiteral("ArrangeImports")).value_or(1) != 0;
}

void MachineStore::setArrangeImports(bool arrange) {
    QSettings settings(filePath_, QSettings::IniFormat);
    settings.setValue(QStringLiteral("ArrangeImports"), arrange ? 1 : 0);
}

bool MachineStore::ansiGedcomWarned() const {
    const QSettings settings(filePath_, QSettings::IniFormat);
    return readInt(settings, QStringLiteral("AnsiGedcomWarned")).value_or(0) != 0;
}

void MachineStore::setAnsiGedcomWarned() {
    QSettings settings(filePath_, QSettings::IniFormat);
    settings.setValue(QStringLiteral("AnsiGedcomWarned"), 1);
}

int MachineStore::autosaveSeconds() const {
    const QSettings settings(filePath_, QSettings::IniFormat);
    // Defaults to 60 when missing or non-numeric; a stored value is returned without a range
    // check.
    return readInt(settings, QStringLiteral("AutosaveSeconds")).value_or(60);
}

}  // namespace kinvarro
