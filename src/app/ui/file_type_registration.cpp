/*
 * Registers the chart file type with a freedesktop desktop. It writes a shared-mime-info package
 * and a .desktop entry under the user's data folder, and skips any file whose content is already
 * identical. RegisterFileType reports which files were rewritten. DesktopDatabaseRefreshes turns
 * that report into runs of the database update tools, one per rewritten file whose tool can be
 * found. RegisterFileTypeWithDesktop chains the two at start-up and starts the runs without
 * waiting.
 */
#include "ui/file_type_registration.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSaveFile>
#include <QStandardPaths>

#include "common/regular_file.h"
#include "settings/write_cause.h"

namespace kinvarro {
namespace {

// Unchanged is kept apart from Written so that callers refresh a desktop database only when its
// file really changed.
enum class Written { Unchanged, Written, Failed };

// When the existing file already has exactly this content it is left alone, so its modification
// time does not move. Otherwise the parent folders are created and the content goes through
// QSaveFile, which only replaces the target when the save is committed.
Written writeFile(const QString &path, const QByteArray &content) {
    QFile existing;
    if (OpenRegularFile(path, existing) && existing.readAll() == content)
        return Written::Unchanged;
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return Written::Failed;
    QSaveFile file(path);
    const bool ok = file.open(QIODevice::WriteOnly) && file.write(content) == content.size() &&
                    CommitSave(file);
    return ok ? Written::Written : Written::Failed;
}

}  // namespace

FileTypeRegistration RegisterFileType(const QString &program, const QString &data) {
    // An empty data folder gives a default result and no file is touched.
    if (data.isEmpty())
        return {};
    const QByteArray mime =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
        "  <mime-type type=\"application/x-kinvarro\">\n"
        "    <comment>Kinvarro family-tree chart</comment>\n"
        "    <glob pattern=\"*.kvr\"/>\n"
        "  </mime-type>\n"
        "</mime-info>\n";
    // Double quotes in the program path are backslash-escaped so that the quoted Exec argument
    // stays whole; for example /opt/a"b becomes /opt/a\"b.
    QString quoted = program;
    quoted.replace(QLatin1Char('"'), QLatin1String("\\\""));
    const QByteArray desktop =
        "[Desktop Entry]\n"
        "Type=Application\n"
        "Name=Kinvarro\n"
        "Comment=Family-tree chart editor\n"
        "Exec=\"" +
        quoted.toUtf8() +
        "\" %f\n"
        "MimeType=application/x-kinvarro;\n"
        "Categories=Office;\n";
    const Written mimeFile = writeFile(data + QStringLiteral("/mime/packages/kinvarro.xml"), mime);
    const Written entryFile =
        writeFile(data + QStringLiteral("/applications/kinvarro.desktop"), desktop);
    FileTypeRegistration result;
    // Unchanged counts as success: complete is false only when one of the two writes failed.
    result.complete = mimeFile != Written::Failed && entryFile != Written::Failed;
    result.mimeWritten = mimeFile == Written::Written;
    result.entryWritten = entryFile == Written::Written;
    return result;
}

std::vector<DesktopToolRun> DesktopDatabaseRefreshes(
    const FileTypeRegistration &registration, const QString &data,
    const std::function<QString(const QString &)> &findTool) {
    std::vector<DesktopToolRun> runs;
    // A tool runs only for a rewritten file and only when findTool finds it. Its one argument is
    // the matching folder, for example data + "/mime" for update-mime-database.
    auto add = [&](bool needed, const char *tool, const char *folder) {
        if (!needed)
            return;
        const QString program = findTool(QLatin1String(tool));
        if (!program.isEmpty())
            runs.push_back({program, {data + QLatin1Char('/') + QLatin1String(folder)}});
    };
    add(registration.mimeWritten, "update-mime-database", "mime");
    add(registration.entryWritten, "update-desktop-database", "applications");
    return runs;
}

void RegisterFileTypeWithDesktop(const QString &program) {
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    // When the data location is empty, RegisterFileType returns at once without writing.
    const FileTypeRegistration registration = RegisterFileType(program, data);
    const auto find = [](const QString &tool) { return QStandardPaths::findExecutable(tool); };
    // Start-up does not wait for the databases: they serve other programs.
    for (const DesktopToolRun &run : DesktopDatabaseRefreshes(registration, data, find))
        QProcess::startDetached(run.program, run.arguments);
}

}  // namespace kinvarro
