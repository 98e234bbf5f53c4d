/*
 * Turns leftover autosave copies into lines for a recovery prompt and asks about them one round at
 * a time. Each round ends in one of four ways: a copy opens and the autosaver takes it over, a
 * copy is discarded, a copy fails to open, or the user puts the question off.
 */
#include "persistence/recovery_offer.h"

#include <QFileInfo>

#include "persistence/autosaver.h"
#include "persistence/file_commands.h"
#include "settings/message_table.h"

namespace kinvarro {

QString recoveryLine(const MessageTable &messages, const AutosaveEntry &entry) {
    // An entry with no original path is named as untitled. Otherwise only the file's own name is
    // shown, without its folders.
    const QString name = entry.originalPath.isEmpty() ? messages.text(Msg::mUntitledChart)
                                                      : QFileInfo(entry.originalPath).fileName();
    const QString line =
        messages.text(Msg::mRecoveryLine)
            .arg(name, entry.time.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm")),
                 QString::number(entry.changes));
    // When the chart's file changed since the copy was made, the whole line goes inside the
    // warning text.
    return chartChangedSinceCopy(entry) ? messages.text(Msg::mRecoveryChartChanged).arg(line)
                                        : line;
}

bool offerRecovery(std::vector<AutosaveEntry> leftovers, RecoveryPrompt &prompt,
                   FileCommands &commands, Autosaver &autosaver, const MessageTable &messages) {
    // The lines are rebuilt every round, so each index the prompt returns matches the list as it
    // is now.
    while (!leftovers.empty()) {
        QStringList lines;
        for (const AutosaveEntry &entry : leftovers)
            lines << recoveryLine(messages, entry);
        const RecoveryChoice choice = prompt.chooseRecovery(
            messages.text(Msg::mRecoveryTitle), messages.text(Msg::mRecoveryText), lines);
        // An index outside the list is handled like Later: nothing is opened or removed.
        if (choice.action == RecoveryChoice::Action::Later || choice.index < 0 ||
            choice.index >= int(leftovers.size()))
            return false;
        const AutosaveEntry entry = leftovers[std::size_t(choice.index)];
        // A copy that cannot be read stays on disk for the user to look at.
        if (choice.action == RecoveryChoice::Action::Recover) {
            if (commands.openRecovered(entry)) {
                autosaver.adopt(entry);
                return true;
            }
        } else {
            removeAutosave(entry.file);
        }
        // A copy that failed to open and a discarded copy both leave the offer. For example, with
        // three leftovers and index 1 discarded, the next round shows two lines, indexed 0 and 1.
        leftovers.erase(leftovers.begin() + choice.index);
    }
    // Reached once every entry has been discarded or has failed to open. An empty list returns
    // here without ever prompting.
    return false;
}

}  // namespace kinvarro
